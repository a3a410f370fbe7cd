#pragma once
// Game-specific routines several subsystems share: the chest content
// reader, the enum parser with name-prefix wildcards, weighted rolls, the
// common analytics fields, sprite names and paths, and the text of the
// message that lists items that cannot be taken.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Random.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "items/Item.h"
#include "meta/ChestsManager.h"
#include "online/AnalyticsEventData.h"

class Player;
class SaveManager;
namespace pugi {
class xml_node;
}
enum class ShapeType : int32_t;

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace framework {

class TimeMeter;

using AnalyticsBody = OrderedMap<std::string, AnalyticsValue>;

class ProjectUtilities {
 public:
  static constexpr const char* ZonesDirectory = "Zones/";
  static constexpr const char* ChipFileName = "Zones/level_icon_chip";
  static constexpr const char* PlotsDirectory = "Zones/Plots/";
  static constexpr const char* PlotsInitDirectoryName = "Init";
  static constexpr const char* PlotsDoneDirectoryName = "Done";
  static constexpr const char* PlotFileNameFormat = "Zones/Plots/{0}/plot_{1}";
  static constexpr const char* ChipFileNameDoneSuffix = "_done";
  static constexpr const char* ChipFileNameLockedSuffix = "_locked";
  static constexpr const char* ChipFileNameUnlockedSuffix = "_unlocked";
  static constexpr const char* ChipFileNameDummySuffix = "_dummy";
  static constexpr const char* ChipFileNameDifficultSuffix = "_difficult";
  static constexpr char GenericTypeMark = '~';
  static constexpr const char* OutputItemsSeparator = ", ";
  static constexpr const char* ChestContentResource = "chest_content";

  // ---- content
  // Appends the groups of "chest_content"; a broken resource throws
  // (content::ContentError) and keeps the groups read before the fault.
  static void FillChestContent(std::vector<ChestsManager::ChestContentGroup>& chestContentGroups);
  static void FillChestContentFromText(std::string_view xmlText,
                                       std::vector<ChestsManager::ChestContentGroup>& chestContentGroups);

  // "Name" calls the action once for that member; "Prefix~" once for every
  // member whose name starts with the prefix, in value order. False when a
  // name or the action failed (what was done stays done).
  template <NamedEnum T>
  static bool TryParseGenericEnum(std::string_view value, const std::function<void(T)>& onParsedAction) {
    try {
      if (!value.empty() && value.back() == GenericTypeMark) {
        std::string_view rest = value;
        while (!rest.empty() && rest.back() == GenericTypeMark) rest.remove_suffix(1);
        if (rest.empty()) return true;
        for (T member : GetEnumValuesStartsWith<T>(rest)) onParsedAction(member);
        return true;
      }
      onParsedAction(ParseEnum<T>(value));
      return true;
    } catch (...) {
      return false;
    }
  }

  // A key drawn by weight from the map's order; excluded keys never. The
  // default of T when the walk ends without a key.
  template <typename T, typename Map>
  static T RollItem(const Map& itemToWeight, const std::set<T>* exclude, int32_t totalWeight = -1) {
    int64_t total = totalWeight;
    if (totalWeight == -1) {
      total = 0;
      for (const auto& [key, w] : itemToWeight)
        if (!exclude || !exclude->contains(key)) total += w;
    }
    const int64_t r = engine::Random::Range(0, static_cast<int32_t>(total));
    int64_t sum = 0;
    for (const auto& [key, w] : itemToWeight) {
      if (exclude && exclude->contains(key)) continue;
      sum += w;
      if (r < sum) return key;
    }
    return T{};
  }
  template <typename T, typename Map>
  static T RollItemByChance(const Map& itemToChance, const std::set<T>& exclude, float totalChance = -1) {
    float total = totalChance;
    if (totalChance == -1) {
      total = 0;
      for (const auto& [key, c] : itemToChance)
        if (!exclude.contains(key)) total += c;
    }
    const float r = engine::Random::Value() * total;
    float sum = 0;
    for (const auto& [key, c] : itemToChance) {
      if (exclude.contains(key)) continue;
      sum += c;
      if (r <= sum) return key;
    }
    return T{};
  }

  // ---- analytics
  static void AddAnalyticsCommonData(AnalyticsBody* analytics, Player& player, SaveManager& saveManager,
                                     bool writeItems);
  static void WriteUTMParamsIntoAnalyticsBody(AnalyticsBody& body);
  static AnalyticsEventData TryRemoveDeniedParameters(const AnalyticsEventData& inputEventData,
                                                      const std::vector<std::string>& deniedParameters);
  static double GetEventTimeInSeconds(const TimeMeter& timeMeter, const std::string& eventName);

  // ---- names and paths
  static std::string GetResourceSpriteName(ShapeType type);
  static std::string GetCompositeResourceSpriteName(ShapeType type);
  static std::string GetItemEffectSpriteName(ItemType type);
  static std::string GenerateLevelPlotSpriteName(std::string_view plotDirectoryName, int64_t plotLevelNumber);

  using SpriteMap = OrderedMap<std::string, std::shared_ptr<engine::Sprite>>;
  using AtlasMap = OrderedMap<std::string, std::shared_ptr<engine::SpriteAtlas>>;
  // "Sprites/" + name, stored under the name (also when missing); a name
  // already in the map throws.
  static std::shared_ptr<engine::Sprite> LoadSpriteTo(const std::string& name, SpriteMap& nameToSprite);
  // The atlas at the path as given, stored (also when missing); its sprite
  // of that name or none. A missing atlas throws at that last step.
  static std::shared_ptr<engine::Sprite> LoadSpriteAndStoreAtlasTo(const std::string& spriteName,
                                                                   const std::string& atlasName,
                                                                   AtlasMap& nameToAtlas);
  static void LoadLevelMenuChipSpritesTo(SpriteMap& nameToSprite);

  // ---- messages
  // Without items: the text without its item-list placeholder (whole
  // characters, never a throw); with items: their names joined by ", "
  // into the placeholder.
  static std::string PrepareCantAdmitDialogMessage(const LanguageManager& languageManager,
                                                   LanguageManager::TextPlace textPlace,
                                                   const std::vector<Item>* items);
  static std::string PrepareCantAdmitMessageFromText(std::string_view text, const std::vector<std::string>* names);

 private:
  static void ReadChestGroups(const pugi::xml_node& root,
                              std::vector<ChestsManager::ChestContentGroup>& chestContentGroups);
};

}  // namespace framework
