// Score tables from a sample score file, score changes, the win bonus and the
// final lift to the first star.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "match/ScoreCtrl.h"

namespace {

const char* kSampleScoreData = R"({
  "CollapseShapeData": {
    "Score": 20,
    "CustomDatas": [
      {"ShapeGroup": "Resource", "Score": 30,
       "CustomDatas": [{"ShapeType": "S~", "Score": 40}, {"ShapeType": "Sand", "Score": 45},
                       {"ShapeType": "NoSuchType", "Score": 999}]},
      {"ShapeGroup": "Super", "Score": 10,
       "ChildrenShapeData": [{"Score": 7, "CustomDatas": [{"ShapeGroup": "Resource", "Score": 8}]},
                             {"Score": 999}]},
      {"ShapeGroup": "Bonus", "Score": 60},
      {"ShapeGroup": "NoSuchGroup", "Score": 999}
    ]
  },
  "CollapseBlockerData": {"Score": 5},
  "SpawnShapeData": {"Score": 0, "CustomDatas": [{"ShapeGroup": "Super", "Score": 300}]},
  "CollapseMatchData": {"ComboScore": 25, "SuperComboScore": 50},
  "UseBoostData": {"Score": 500},
  "UnusedMoveScore": 100
})";

std::shared_ptr<ScoreData> Sample() {
  return std::make_shared<ScoreData>(nlohmann::json::parse(kSampleScoreData).get<ScoreRawData>());
}

struct Recorder : ScoreCtrl::IObserver {
  std::vector<int32_t> changes;
  void OnChangeScore(ScoreCtrl&, int32_t change) override { changes.push_back(change); }
};

TEST(ScoreData, SampleWithPrefixTypesBuildsTheTables) {
  auto data = Sample();
  const auto& shape = data->CollapseShapeData();
  EXPECT_EQ(shape.GetScore(ShapeType::Stone, std::nullopt), 40);      // from "S~"
  EXPECT_EQ(shape.GetScore(ShapeType::Slagstone, std::nullopt), 40);  // from "S~"
  EXPECT_EQ(shape.GetScore(ShapeType::Sand, std::nullopt), 45);       // the exact entry overrides the prefix
  EXPECT_EQ(shape.GetScore(ShapeType::Timber, std::nullopt), 30);     // the group default
  EXPECT_EQ(shape.GetScore(ShapeType::ScotchH, std::nullopt), 10);
  // A piece removed by a super piece: the first child table; by a bonus (no child table): 0.
  EXPECT_EQ(shape.GetScore(ShapeType::ScotchH, ShapeType::Timber), 8);
  EXPECT_EQ(shape.GetScore(ShapeType::ScotchH, ShapeType::Crystal), 7);
  EXPECT_EQ(shape.GetScore(ShapeType::Box, ShapeType::Timber), 0);
  // A group without an entry answers the table default, with a child too.
  EXPECT_EQ(shape.GetScore(ShapeType::Crystal, ShapeType::Timber), 20);
  ASSERT_TRUE(shape.ShapeGroupToGroupData());
  EXPECT_EQ(shape.ShapeGroupToGroupData()->size(), 3u);  // the unknown group is skipped
  EXPECT_EQ(data->GetSpawnShapeScore(ShapeType::ScotchV), 300);
  EXPECT_EQ(data->GetComboScore(), 25);
  EXPECT_EQ(data->GetUnusedMoveScore(), 100);
}

TEST(ScoreCtrl, ChangeScoreClampsAndNotifiesOnlyRealChanges) {
  ScoreCtrl ctrl(Sample());
  Recorder rec;
  ctrl.AddObserver(&rec);
  EXPECT_EQ(rec.changes, std::vector<int32_t>{0});
  EXPECT_EQ(ctrl.ChangeScore(-50), 0);
  EXPECT_EQ(rec.changes.size(), 1u);
  EXPECT_EQ(ctrl.ChangeScore(30), 30);
  EXPECT_EQ(ctrl.ChangeScore(-50), -30);
  EXPECT_EQ(ctrl.GetScore(), 0);
  ctrl.ChangeScore(std::numeric_limits<int32_t>::max() - 7);
  EXPECT_EQ(ctrl.ChangeScore(10), 7);
  EXPECT_EQ(ctrl.ChangeScore(10), 0);
  EXPECT_EQ(ctrl.GetScore(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(rec.changes, (std::vector<int32_t>{0, 30, -30, std::numeric_limits<int32_t>::max() - 7, 7}));
}

TEST(ScoreCtrl, ApproximationOfTheWinSequence) {
  ScoreRawData raw;
  raw.CollapseShapeData.Score = 10;
  raw.UnusedMoveScore = 100;
  raw.CollapseMatchData.SuperComboScore = 50;
  ScoreData data(raw);
  EXPECT_EQ(GetUnusedMovesScoreApproximation(data, 8, 10, 5, 2), 1100);
  // No moves per iteration: one iteration, never a division by zero.
  EXPECT_EQ(GetUnusedMovesScoreApproximation(data, 8, 10, 0, 0), 0);
}

TEST(ScoreCtrl, WinBonusLetsTheRemainingMovesReachTheFirstStar) {
  LevelData::ScoreData stars;
  stars.ScoreToStageIdx = std::vector<int32_t>{5000, 8000, 12000};
  ScoreCtrl ctrl(Sample());
  ctrl.ChangeScore(1000);
  // line = 8 * 1.25 * 10 = 100; iterations 10/5 = 2; A = 2 * (2*100 + 3*100 + 50) = 1100.
  ctrl.OnFinishWin(stars, 1, 8, 10, 5, 2);
  EXPECT_EQ(ctrl.UnusedMoveBonusScore(), (5000 - 1000 - 1100) / 3);
  ctrl.OnUnusedMoveDecrementing();
  EXPECT_EQ(ctrl.GetScore(), 1000 + 100 + (5000 - 1000 - 1100) / 3);

  // M == S: the bonus is 1.
  ctrl.OnFinishWin(stars, 1, 8, 10, 2, 2);
  EXPECT_EQ(ctrl.UnusedMoveBonusScore(), 1);
  // Reached already: no bonus.
  ctrl.ChangeScore(5000);
  ctrl.OnFinishWin(stars, 1, 8, 10, 5, 2);
  EXPECT_EQ(ctrl.UnusedMoveBonusScore(), 0);
  // A level without thresholds: no bonus, no crash.
  ctrl.OnFinishWin(LevelData::ScoreData{}, 1, 8, 10, 5, 2);
  EXPECT_EQ(ctrl.UnusedMoveBonusScore(), 0);
}

TEST(ScoreCtrl, AlignLiftsALowScoreIntoTheFirstStarRange) {
  LevelData::ScoreData stars;
  stars.ScoreToStageIdx = std::vector<int32_t>{1000, 2000};
  engine::RandomStream random;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    random.Seed(seed);
    ScoreCtrl ctrl(Sample());
    ctrl.ChangeScore(400);
    ctrl.Align(stars, 1, &random);
    EXPECT_GE(ctrl.GetScore(), 1000);
    EXPECT_LT(ctrl.GetScore(), 1000 + ScoreCtrl::AlignRandomBound);
  }
  ScoreCtrl exact(Sample());
  exact.ChangeScore(1000);
  exact.Align(stars, 1, &random);
  EXPECT_EQ(exact.GetScore(), 1000);
  exact.Align(LevelData::ScoreData{}, 1, &random);  // no thresholds: nothing
  EXPECT_EQ(exact.GetScore(), 1000);
}

TEST(ScoreCtrl, BoostsScoreOnlyForBoostItems) {
  ScoreCtrl ctrl(Sample());
  ctrl.OnBoosterItemUsed(Item(ItemType::Tool, std::nullopt, 1));
  EXPECT_EQ(ctrl.GetScore(), 0);
  ctrl.OnBoosterItemUsed(Item(ItemType::Boost, std::nullopt, 1));
  EXPECT_EQ(ctrl.GetScore(), 500);
}

}  // namespace
