// The global tables (super-bundle unlocks, fortune, score data) and the
// level reward tables.

#include <gtest/gtest.h>

#include "content/JsonUtilities.h"
#include "content/LevelRewardData.h"
#include "content/ZoneDataManager.h"
#include "ContentTestSupport.h"

namespace {

using content_test::ContentTest;
using content_test::ScratchChain;

class Tables : public ContentTest {};

TEST_F(Tables, SuperBundleUnlocks) {
  EXPECT_TRUE(ZoneDataManager::IsSuperBundleEnabled(SuperBundleType::ScotchXFirework));
  EXPECT_FALSE(ZoneDataManager::IsSuperBundleEnabled(SuperBundleType::RailsXPropeller));
  // Vectors compare element by element, so the order of the enabled types is checked along with
  // their number.
  EXPECT_EQ(ZoneDataManager::GetEnabledSuperTypes(),
            (std::vector{SuperBundleType::ScotchXFirework, SuperBundleType::PropellerXPropeller}));
  // The unlock level itself counts: ScotchXFirework is closed at 1 and open at 2. A type without
  // an unlock stays closed even at 100, and 0, which names no level, opens nothing.
  EXPECT_FALSE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::ScotchXFirework, 1));
  EXPECT_TRUE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::ScotchXFirework, 2));
  EXPECT_FALSE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::RailsXPropeller, 100));
  EXPECT_FALSE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::ScotchXFirework, 0));
  // King number -1 of zone 0 counts as the zone's last non-king level, number 8.
  EXPECT_TRUE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::ScotchXFirework, -1));
  // PropellerXPropeller is closed at 8 and open at 19, so the two king numbers give different
  // answers for the same bundle.
  EXPECT_FALSE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::PropellerXPropeller, -1));
  // King number -3 lives in zone 1, whose last non-king level is number 19.
  EXPECT_TRUE(ZoneDataManager::IsSuperBundleUnlocked(SuperBundleType::PropellerXPropeller, -3));

  LevelData level;
  // The default is the whole list of enabled types, hence the same count of two as in the list
  // above.
  ZoneDataManager::XmlLoader().FillSuperBundlesDefault(level);
  EXPECT_EQ(level.AvailableSuperBundleTypes.size(), 2u);
}

TEST_F(Tables, GlobalFortuneAndScoreData) {
  auto fortune = ZoneDataManager::GlobalFortuneData();
  ASSERT_TRUE(fortune);
  EXPECT_EQ(fortune->MissTriggerCount(), 3);
  // The float comparison allows for rounding, as 0.05 and 0.1 have no exact binary form.
  EXPECT_FLOAT_EQ(fortune->MissDelta(), 0.05f);
  EXPECT_EQ(fortune->HitTriggerCount(), 2);
  EXPECT_FLOAT_EQ(fortune->HitDelta(), 0.1f);
  EXPECT_EQ(fortune->ActiveTurnRefillMaxCount(), 6);

  auto score = ZoneDataManager::ScoreData();
  ASSERT_TRUE(score);
  EXPECT_EQ(score->GetComboScore(), 40);
  EXPECT_EQ(score->GetSuperComboScore(), 80);
  EXPECT_EQ(score->GetUseBoosterScore(), 100);
  EXPECT_EQ(score->GetUnusedMoveScore(), 200);
  EXPECT_EQ(score->GetCollapseShapeScore(ShapeType::Timber, std::nullopt), 10);
  EXPECT_EQ(score->GetCollapseShapeScore(ShapeType::ScotchV, std::nullopt), 30);  // "Scotch~"
  EXPECT_EQ(score->GetCollapseShapeScore(ShapeType::Firework, std::nullopt), 20);
  // An entry for the second shape takes precedence over the general score: 15 with Timber, 20
  // without a second shape.
  EXPECT_EQ(score->GetCollapseShapeScore(ShapeType::Firework, ShapeType::Timber), 15);
  EXPECT_EQ(score->GetSpawnShapeScore(ShapeType::RailsH), 50);
}

TEST_F(Tables, PetSkinUnlocks) {
  auto pet = ZoneDataManager::PetLevelRewardDataCollection();
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->GetSkinUnlockLevelNumber(PetSkinType::Shaman), 25);
  EXPECT_EQ(pet->GetSkinUnlockLevelNumber(PetSkinType::Adept), 5);
  // Positive level numbers start at 1 and kings are negative, so 0 can stand for a skin that has
  // no unlock level.
  EXPECT_EQ(pet->GetSkinUnlockLevelNumber(PetSkinType::TheKing), 0);
  std::vector<Item> rewards;
  // Level 25 is the unlock level read for Shaman above; the same table also yields the skin as a
  // two-star reward item.
  pet->TakeStageRewardsTo(25, 2, rewards);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].Type, ItemType::PetSkin);
  EXPECT_EQ(rewards[0].Subtype, "Shaman");
}

TEST_F(Tables, ZoneLevelRewards) {
  auto rewards = ZoneDataManager::GetZoneLevelRewardDataCollection(1);
  ASSERT_TRUE(rewards);
  EXPECT_EQ(rewards->ZoneId(), 1);
  std::vector<Item> items;
  rewards->TakeStageRewardsTo(9, 1, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Type, ItemType::Crystal);
  EXPECT_EQ(items[0].Count, 2);
  // Cleared between reads, so the size checks hold whether or not the call appends to what the
  // vector already has.
  items.clear();
  rewards->TakeStageRewardsTo(9, 2, items);  // no star 2 rewards
  EXPECT_TRUE(items.empty());
  rewards->TakeStageRewardsTo(9, 3, items);  // the unknown type is skipped, the rest stays
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Type, ItemType::Boost);
  EXPECT_EQ(items[0].Subtype, "AddMoves");
  // The message is matched literally, with its odd apostrophe, and the next check wants the
  // refused type and count in the log as well.
  EXPECT_NE(Log().find("LevelRewardData : CAN`T generate item reward ItemRawData{"), std::string::npos);
  EXPECT_NE(Log().find("Type=NoSuchThing Count=1}"), std::string::npos);
  items.clear();
  rewards->TakeStageRewardsTo(10, 2, items);  // Count 0 gives 1
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Count, 1);
  items.clear();
  rewards->TakeStageRewardsTo(10, 1, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Count, 5);
  // This compares handles, not contents: a second request must return the same collection object.
  EXPECT_EQ(ZoneDataManager::GetZoneLevelRewardDataCollection(1), rewards);

  // A zone without a reward file: empty, but remembered for its zone.
  auto none = ZoneDataManager::GetZoneLevelRewardDataCollection(0);
  EXPECT_EQ(none->ZoneId(), 0);
  EXPECT_FALSE(none->LevelNumberToRewardData());
  EXPECT_EQ(ZoneDataManager::GetZoneLevelRewardDataCollection(0), none);
}

TEST(LevelRewardDataTest, StarsOutsideOneToThreeAndInvalidRecords) {
  // No stage list at all makes the record invalid, and in that case the callback may be null.
  LevelRewardData invalid(std::nullopt, nullptr);
  EXPECT_FALSE(invalid.IsValid());
  std::vector<StageRewardRawData> stages(2);
  // Stage 4 lies outside the one to three stars a level can give, so its Crystal must be dropped
  // without making the whole record invalid.
  stages[0].Stage = 4;
  stages[0].Rewards = std::vector<ItemRawData>{{"Crystal", 1}};
  stages[1].Stage = 3;
  stages[1].Rewards = std::vector<ItemRawData>{{"Crystal", 3}, {"Feather", 2}};
  int generated = 0;
  // The callback runs once for each item generated and adds that item's stage. The two items of
  // stage 3 give 3 + 3 = 6; had the stage 4 item been generated, the sum would be 10.
  LevelRewardData data(stages, [&](int32_t stage, const Item&) { generated += stage; });
  EXPECT_TRUE(data.IsValid());
  EXPECT_EQ(generated, 6);
  std::vector<Item> out;
  // Asking for a star outside the range is no error and leaves the vector as it was.
  data.TakeStageRewardsTo(4, out);
  data.TakeStageRewardsTo(0, out);
  EXPECT_TRUE(out.empty());
  data.TakeStageRewardsTo(3, out);
  ASSERT_EQ(out.size(), 2u);
  // The raw type "Feather" becomes an item of type Tool, so raw names need not match the ItemType
  // members. The two items keep the order of the record.
  EXPECT_EQ(out[1].Type, ItemType::Tool);
}

TEST(JsonUtilitiesTest, ArraysOnlyAndErrorsLogged) {
  EXPECT_FALSE(JsonUtilities::ArrayFromJson<LevelRewardRawData>(std::nullopt));
  EXPECT_FALSE(JsonUtilities::ArrayFromJson<LevelRewardRawData>(std::string("[{")));
  // Pasted behind {"Array": and closed with a brace, this text would parse. Taken alone it has
  // characters after the closing bracket, so it is refused.
  EXPECT_FALSE(JsonUtilities::ArrayFromJson<LevelRewardRawData>(std::string("[], \"Array\": [{}]")));
  EXPECT_FALSE(JsonUtilities::ArrayFromJson<LevelRewardRawData>(std::string("{\"LevelNumber\": 1}")));
  // One member of the wrong type discards the whole array, not just the record that holds it.
  EXPECT_FALSE(JsonUtilities::ArrayFromJson<LevelRewardRawData>(std::string("[{\"LevelNumber\": \"one\"}]")));
  auto ok = JsonUtilities::ArrayFromJson<LevelRewardRawData>(std::string("[{\"LevelNumber\": 3}]"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->at(0).LevelNumber, 3);
  // An absent member is no error; it stays empty.
  EXPECT_FALSE(ok->at(0).StageRewards);
}

TEST_F(Tables, AMalformedRewardTableGivesNoRewardsAndNamesTheFile) {
  ScratchChain chain;
  chain.Put("Zones/zone1/level_reward_data.json", "[{\"LevelNumber\": 9,");
  UseRoot(chain.Root());
  auto rewards = ZoneDataManager::GetZoneLevelRewardDataCollection(1);
  // The collection itself still exists and just has no table, so callers can ask it for rewards
  // without a null check.
  EXPECT_FALSE(rewards->LevelNumberToRewardData());
  EXPECT_NE(Log().find("Zones/zone1/level_reward_data: the level reward table is malformed"), std::string::npos);
}

// Values the reward table's format rules out: the table is malformed, its
// file and the member are named, and no reward of it is given.
struct RewardValueCase {
  const char* name;
  const char* json;
  // The start of the expected message, looked for in the log; it holds the member's name and the
  // rule that was broken.
  const char* member;
};
// The parameter comes through WithParamInterface, because TestWithParam would bring in a second
// testing::Test base beside the one ContentTest already has.
class RewardTableValues : public ContentTest, public ::testing::WithParamInterface<RewardValueCase> {};

TEST_P(RewardTableValues, MakeTheTableMalformedNamingTheMember) {
  ScratchChain chain;
  chain.Put("Zones/zone1/level_reward_data.json", GetParam().json);
  UseRoot(chain.Root());
  auto rewards = ZoneDataManager::GetZoneLevelRewardDataCollection(1);
  // A bad zone reward table is logged and the zone goes without rewards; a bad global table,
  // tested further down, throws instead.
  EXPECT_FALSE(rewards->LevelNumberToRewardData());
  EXPECT_NE(Log().find("Zones/zone1/level_reward_data: the level reward table is malformed"), std::string::npos)
      << Log();
  EXPECT_NE(Log().find(GetParam().member), std::string::npos) << Log();
}

// The argument must be a string literal, as the pieces are joined by the compiler. Passing the
// number as text also permits values such as 1.5 that an integer could not carry.
#define REWARD_STAGE(stage) "[{\"LevelNumber\": 9, \"StageRewards\": [{\"Stage\": " stage ", \"Rewards\": []}]}]"
// The level number, stage and type around it are valid, so the count is the only thing that can be
// refused.
#define REWARD_COUNT(count)                                                                   \
  "[{\"LevelNumber\": 9, \"StageRewards\": [{\"Stage\": 1, \"Rewards\": [{\"Type\": \"Crystal\", " \
  "\"Count\": " count "}]}]}]"
// The large values are chosen to look valid once cut to 32 bits: 4294967297 is 2^32 + 1 and would
// turn into star 1, 4294967307 is 2^32 + 11 and would turn into 11. Likewise 11.9 would round down
// to 11. So the check has to come before any narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTableValues,
    ::testing::Values(RewardValueCase{"stage 0", REWARD_STAGE("0"), "member 'Stage' must be the star reached"},
                      RewardValueCase{"stage 4", REWARD_STAGE("4"), "member 'Stage' must be the star reached"},
                      RewardValueCase{"stage -1", REWARD_STAGE("-1"), "member 'Stage' must be the star reached"},
                      RewardValueCase{"stage beyond 32 bits", REWARD_STAGE("4294967297"),
                                      "member 'Stage' must be a whole number"},
                      RewardValueCase{"stage not whole", REWARD_STAGE("1.5"), "member 'Stage' must be a whole number"},
                      RewardValueCase{"count beyond 32 bits", REWARD_COUNT("4294967307"),
                                      "member 'Count' must be a whole number"},
                      RewardValueCase{"count not whole", REWARD_COUNT("11.9"), "member 'Count' must be a whole number"},
                      RewardValueCase{"count below zero", REWARD_COUNT("-2"), "member 'Count': a reward of -2"},
                      RewardValueCase{"level number 0", "[{\"LevelNumber\": 0, \"StageRewards\": []}]",
                                      "member 'LevelNumber' 0 names no level"}),
    [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });
#undef REWARD_STAGE
#undef REWARD_COUNT

TEST_F(Tables, AGlobalTableMissingOrMalformedStopsTheFacade) {
  const struct {
    const char* resource;
    const char* text;  // nullptr: removed
    // A part of the exception text. The longer entries also give the path to the member, with list
    // positions counted from zero: CustomDatas/1 is the second entry.
    const char* expected;
  } cases[] = {
      {"Zones/fortune.xml", nullptr, "Zones/fortune: the file is missing"},
      {"Zones/fortune.xml", "<fortune><win_sequence miss_trigger_count=\"3\"/></fortune>",
       "<fortune>: element <fail_sequence> is missing"},
      {"Zones/super_bundles_unlock.xml",
       "<unlocks><unlock level_number=\"2\" bundle_type=\"ScotchXFirework\"/>"
       "<unlock level_number=\"3\" bundle_type=\"ScotchXFirework\"/></unlocks>",
       "ScotchXFirework is listed twice"},
      {"Zones/super_bundles_unlock.xml", "<unlocks><unlock level_number=\"2\" bundle_type=\"Scotch\"/></unlocks>",
       "'Scotch' is no SuperBundleType member"},
      {"Zones/score_data.json", "{\"UnusedMoveScore\": \"many\"}",
       "Zones/score_data: malformed score data in member 'UnusedMoveScore'"},
      {"Zones/score_data.json",
       "{\"CollapseShapeData\": {\"Score\": 20, \"CustomDatas\": [{\"ShapeGroup\": \"Crystal\", \"Score\": 3},"
       " {\"ShapeGroup\": \"Super\", \"Score\": \"lots\"}]}}",
       "Zones/score_data: malformed score data in member 'CollapseShapeData/CustomDatas/1/Score'"},
      {"Zones/score_data.json", "{\"UnusedMoveScore\": ", "Zones/score_data: malformed score data: "},
      // Integers beyond 32 bits or not whole are no score: 4294967307 and 11.9 are not 11.
      {"Zones/score_data.json", "{\"UnusedMoveScore\": 4294967307}",
       "Zones/score_data: malformed score data in member 'UnusedMoveScore': "},
      {"Zones/score_data.json", "{\"CollapseMatchData\": {\"ComboScore\": 11.9}}",
       "malformed score data in member 'CollapseMatchData/ComboScore': [json.exception.out_of_range.406] member "
       "'ComboScore' must be a whole number from -2147483648 to 2147483647, not 11.9"},
      {"Zones/score_data.json", "{\"UseBoostData\": {\"Score\": 18446744073709551615}}",
       "malformed score data in member 'UseBoostData/Score'"},
      {"Zones/score_data.json", nullptr, "Zones/score_data: the file is missing"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy and changes one file, so an error can only come from that
    // file.
    ScratchChain chain;
    if (c.text) chain.Put(c.resource, c.text);
    else chain.Remove(c.resource);
    UseRoot(chain.Root());
    // The second attempt must fail like the first: a failed load may not leave the facade looking
    // ready, with some tables missing.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        // Zone 0 is not at fault here. Its request brings up the global tables first, and their
        // error is thrown to the caller, whereas an error in a zone's own files gives null.
        ZoneDataManager::GetZoneData(0);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test through the framework.
        ADD_FAILURE() << c.resource << " should stop the facade";
      } catch (const content::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << "got: " << e.what();
      }
    }
  }
}

}  // namespace
