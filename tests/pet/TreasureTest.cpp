// The treasure chest: the adaptive-weight draw, the found chest kept in the
// save, opening group by group.

#include <fstream>

#include "content/ContentError.h"
#include "engine/Random.h"
#include "PetTestSupport.h"
#include "pet/SearchingTreasureHelper.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

using Helper = SearchingTreasureHelper;

class TreasureTest : public PetFixture {
 protected:
  void TearDown() override {
    // The chest holder is one static instance shared by all tests; left in place, it would hand
    // this test's chests to the next one.
    Helper::ChestsInfoHolder::ResetInstance();
    PetFixture::TearDown();
  }
  void Chests(const std::string& json) { Helper::ChestsInfoHolder::LoadFromText(json); }
  // Needs a saved map; at() throws for a chest without an entry instead of adding one, so a
  // missing weight is not mistaken for 0.
  int32_t Weight(int32_t id) { return pet_save::Record(*env->save).TreasureChestIdToWeight->at(id); }
};

// A decrease of 0 puts a drawn chest back at its base of 10, and a restore of 5 is what the other
// chest gains per draw.
constexpr const char* kTwoChests = R"({"Collection": [
  {"Id": 1, "ChestRarity": "Common", "BaseWeight": 10, "WeightDecreaseWhenRolled": 0, "WeightRestoreWhenNotRolled": 5,
   "List": [{"Chance": 100, "List": [{"Type": "Crystal", "Count": 5, "Weight": 1}]}]},
  {"Id": 2, "ChestRarity": "Epic", "BaseWeight": 10, "WeightDecreaseWhenRolled": 0, "WeightRestoreWhenNotRolled": 5,
   "List": []}]})";

TEST_F(TreasureTest, TheDrawnChestFallsBackAndTheOthersGain) {
  Chests(kTwoChests);
  // Force chest 1 twice: an empty saved map means base weights 10 and 10.
  pet_save::Record(*env->save).TreasureChestIdToWeight.emplace();
  // With 10 against 0, chest 2 has no share of the draw, so the result does not depend on the
  // random state.
  pet_save::Record(*env->save).TreasureChestIdToWeight->insert_or_assign(1, 10);
  pet_save::Record(*env->save).TreasureChestIdToWeight->insert_or_assign(2, 0);
  EXPECT_EQ(Helper::RollTreasureChestIdAndUpdateSave(*env->save), 1);
  EXPECT_EQ(Weight(1), 10);
  // The undrawn chest gains its restore step: 0 + 5 = 5.
  EXPECT_EQ(Weight(2), 5);
  // Read from the file, so the roll itself must have saved the found chest.
  EXPECT_EQ(env->FilePlayer().PlayerPetData->FoundTreasureChestID, 1);
}

TEST_F(TreasureTest, TwoEqualChestsDrawnByTheirWeights) {
  Chests(kTwoChests);
  // From an empty saved map each chest comes up about half the time.
  engine::Random::Seed(3);
  std::map<int32_t, int> seen;
  for (int i = 0; i < 400; ++i) {
    // Dropping the map puts both weights back to 10 for the next draw; otherwise each result would
    // shift the odds of the one after it.
    pet_save::Record(*env->save).TreasureChestIdToWeight.reset();
    ++seen[Helper::RollTreasureChestIdAndUpdateSave(*env->save)];
    ASSERT_EQ(pet_save::Record(*env->save).TreasureChestIdToWeight->size(), 2u);  // every chest gets an entry
  }
  // About 200 of the 400 draws should fall to each chest with a standard deviation of 10, so 150
  // lies five deviations below. The fixed seed makes every run give the same counts.
  EXPECT_GT(seen[1], 150);
  EXPECT_GT(seen[2], 150);
}

TEST_F(TreasureTest, DrawingTheSameChestTwiceKeepsRaisingTheOther) {
  Chests(kTwoChests);
  // A seed whose first two draws are chest 1.
  for (uint64_t seed = 1;; ++seed) {
    engine::Random::Seed(seed);
    // Seed, weights and found chest are all set afresh, so a seed that failed leaves nothing
    // behind for the next.
    pet_save::Record(*env->save).TreasureChestIdToWeight.reset();
    pet_save::Record(*env->save).FoundTreasureChestID.reset();
    if (Helper::RollTreasureChestIdAndUpdateSave(*env->save) != 1) continue;
    EXPECT_EQ(Weight(1), 10);
    EXPECT_EQ(Weight(2), 15);
    if (Helper::RollTreasureChestIdAndUpdateSave(*env->save) != 1) continue;
    EXPECT_EQ(Weight(1), 10);
    // Two draws of chest 1 take chest 2 from 10 to 15 and then to 20. The gain is not capped at
    // the base weight.
    EXPECT_EQ(Weight(2), 20);
    break;
  }
}

TEST_F(TreasureTest, TheSeededDrawIsRepeatable) {
  Chests(kTwoChests);
  auto draws = [&] {
    engine::Random::Seed(11);
    // The weights feed the draw as much as the seed does, so both must start equal for two runs to
    // match. Within a run they carry over, which tests the changing odds as well.
    pet_save::Record(*env->save).TreasureChestIdToWeight.reset();
    std::vector<int32_t> out;
    for (int i = 0; i < 12; ++i) out.push_back(Helper::RollTreasureChestIdAndUpdateSave(*env->save));
    return out;
  };
  EXPECT_EQ(draws(), draws());
}

TEST_F(TreasureTest, AFoundChestIsReturnedAgainAndCountedOnce) {
  Chests(kTwoChests);
  const auto first = Helper::TryRollTreasureChestIdAndUpdateSave(*env->save, *meta);
  // The first call leaves the chest's id in the save; this one hands it back without a new draw
  // and without a second event.
  const auto second = Helper::TryRollTreasureChestIdAndUpdateSave(*env->save, *meta);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(analytics.Count("event_th_completed"), 1);
}

TEST_F(TreasureTest, OpeningGrantsOneItemPerPassingGroupAsOneGrant) {
  Chests(R"({"Collection": [{"Id": 7, "ChestRarity": "Rare", "BaseWeight": 1, "WeightDecreaseWhenRolled": 0,
    "WeightRestoreWhenNotRolled": 0, "List": [
      {"Chance": 100, "List": [{"Type": "Crystal", "Count": 5, "Weight": 1}, {"Type": "NoSuchThing", "Count": 1, "Weight": 100}]},
      {"Chance": 0, "List": [{"Type": "Life", "Count": 1, "Weight": 1}]},
      {"Chance": 100, "List": [{"Type": "Shaman", "Count": 1, "Weight": 1}]},
      {"Chance": 100, "List": [{"Type": "PetHeal", "Count": 2, "Weight": 0}]}]}]})");
  const int32_t crystals = player->GetItemCount(ItemType::Crystal);
  // Drops what the setup logged, so only the opening is left to compare.
  journal->entries.clear();
  const auto items = Helper::RollAndGiveTreasures(*player, 7);
  // The unknown type has weight 100 against 1 for Crystal, so without the filter it would win
  // about 99 times in 100. The group with Chance 0 stays closed, and the one whose sole entry
  // weighs 0 opens but yields nothing.
  ASSERT_EQ(items.size(), 2u);  // no unknown type, no closed group, no zero-weight pick
  EXPECT_EQ(items[0].Type, ItemType::Crystal);
  EXPECT_EQ(items[1].Type, ItemType::PetSkin);
  EXPECT_EQ(player->GetItemCount(ItemType::Crystal), crystals + 5);
  EXPECT_EQ(player->GetItemCount(PetSkinType::Shaman), 1);
  // Two items, but a single journal entry: the items are gathered first and granted together.
  EXPECT_EQ(journal->Types(), std::vector{InventoryEventType::GrantTreasuresFromPet});

  // A skin owned is no longer admissible: that group yields nothing.
  const auto again = Helper::RollAndGiveTreasures(*player, 7);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Type, ItemType::Crystal);
}

TEST_F(TreasureTest, NoChestGivesNothing) {
  Chests(kTwoChests);
  journal->entries.clear();
  EXPECT_TRUE(Helper::RollAndGiveTreasures(*player, std::nullopt).empty());
  EXPECT_TRUE(journal->entries.empty());
}

TEST_F(TreasureTest, ChestPicturesFollowRarity) {
  Chests(kTwoChests);
  // Chest 1 is Common and chest 2 Epic; the picture depends on that field and not on the id.
  EXPECT_EQ(Helper::GetChestSpriteById(1).Name, "chest_day1");
  EXPECT_EQ(Helper::GetChestSpriteById(2).Name, "chest_day5");
  EXPECT_EQ(Helper::GetChestSpriteById(2).Atlas, "Sprites/chests");
}

TEST_F(TreasureTest, BrokenChestFilesRaiseClearErrors) {
  // In turn: a repeated id, text cut off halfway, an id of the wrong type, and a Collection that
  // is no list. Callers get the same error type for all four.
  EXPECT_THROW(Chests(R"({"Collection": [{"Id": 1}, {"Id": 1}]})"), content::ContentError);
  EXPECT_THROW(Chests(R"({"Collection": [)"), content::ContentError);
  EXPECT_THROW(Chests(R"({"Collection": [{"Id": "one"}]})"), content::ContentError);
  EXPECT_THROW(Chests(R"({"Collection": 5})"), content::ContentError);
}

TEST_F(TreasureTest, TheExampleFileReadsBackAsOneEpicChest) {
  test_support::TempFolder folder("pet_treasures");
  Helper::GenerateJSONFile(folder.Path().string());
  // The helper takes a folder and picks the file name itself, without an extension.
  std::ifstream in(folder.Path() / "pet_treasures");
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Chests(text);
  const auto& chest = Helper::ChestsInfoHolder::GetInstance()[0];
  EXPECT_EQ(chest.ChestRarity, "Epic");
  EXPECT_EQ(chest.BaseWeight, 100);
  ASSERT_EQ(chest.List.size(), 1u);
  EXPECT_EQ(chest.List[0].List[0].Type, "ScotchXFirework");
}

TEST_F(TreasureTest, TheShippedChestsLoadAndOpen) {
  // With no instance set, GetInstance loads the shipped file, so this must come before it.
  Helper::ChestsInfoHolder::ResetInstance();
  const auto& chests = Helper::ChestsInfoHolder::GetInstance().ChestIdToTreasureChest();
  ASSERT_GE(chests.size(), 3u);
  for (const auto& [id, chest] : chests) {
    EXPECT_NO_THROW(Helper::GetChestSpriteById(id)) << id;
    for (const auto& group : chest.List)
      for (const auto& entry : group.List) {
        ItemType root{};
        std::optional<ItemSubtype> sub;
        // An unknown type is dropped without an error when a chest is opened, so a typo in the
        // shipped file would go unnoticed there.
        EXPECT_TRUE(ItemUtils::TryDefineItemRootAndSubtype(entry.Type, root, sub)) << entry.Type;
      }
  }
}

}  // namespace
}  // namespace pet_test
