#pragma once
// The treasure chest found at the end of a search: drawn by weights the save
// adapts after every draw, kept in the save until opened, opened group by
// group into items.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/PetContent.h"
#include "framework/collections/OrderedMap.h"
#include "items/Item.h"

class GameMetaCtrl;
class Player;
class SaveManager;

class SearchingTreasureHelper {
 public:
  using TreasureEntry = pet_content::TreasureEntry;
  using TreasureChestGroup = pet_content::TreasureChestGroup;
  using TreasureCollection = pet_content::TreasureCollection;

  struct TreasureChest : pet_content::TreasureChestRecord {
    enum class Rarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, SuperRare = 3, Epic = 4 };
    static constexpr int32_t MaxItemsCanBeRolled = 1;
    std::vector<Item> RollRewards(Player& player) const;
  };

  // The chests of "pet_treasures" by id, read on first use and kept.
  class ChestsInfoHolder {
   public:
    static constexpr std::string_view TreasurePath = pet_content::TreasurePath;
    static ChestsInfoHolder& GetInstance();
    static void ResetInstance();
    // Tests and tools: the chests of a given text (a repeated id raises).
    static void LoadFromText(const std::string& json);

    const framework::OrderedMap<int32_t, TreasureChest>& ChestIdToTreasureChest() const { return chests_; }
    // A chest id no file defines raises std::out_of_range.
    const TreasureChest& operator[](int32_t id) const;

   private:
    explicit ChestsInfoHolder(const TreasureCollection& collection);
    framework::OrderedMap<int32_t, TreasureChest> chests_;
  };

  struct ChestSprite {
    static constexpr std::string_view ChestsAtlas = "Sprites/chests";
    std::string Atlas;
    std::string Name;
  };

  // The found chest when the save holds one; else a new draw (and the
  // meta controller's found-treasure record).
  static std::optional<int32_t> TryRollTreasureChestIdAndUpdateSave(SaveManager& saveManager, GameMetaCtrl& meta);
  static int32_t RollTreasureChestIdAndUpdateSave(SaveManager& saveManager);
  // Grants what the chest gives as one grant; no chest gives nothing.
  static std::vector<Item> RollAndGiveTreasures(Player& player, std::optional<int32_t> chestId);
  static ChestSprite GetChestSpriteById(int32_t chestId);
  // Developer aid: an example collection as indented JSON, written to a file
  // named "pet_treasures" in `folder`. The game never calls it.
  static void GenerateJSONFile(const std::string& folder);
};

GAME_ENUM_NAMES(SearchingTreasureHelper::TreasureChest::Rarity, Common, Uncommon, Rare, SuperRare, Epic)
