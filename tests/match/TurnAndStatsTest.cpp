// Turn records, the spendable modes and the level statistics.
#include <gtest/gtest.h>

#include <vector>

#include "items/Item.h"
#include "match/LevelStats.h"
#include "match/TurnProcessData.h"

namespace {

using Mode = TurnStarter::TurnMode;

// Checks which turn modes cost a move, how a turn record is copied, and how the level statistics
// tally items, moves and supers. Each test builds its own objects and shares no state, so the
// tests can run in any order.
TEST(TurnUtils, OnlySwapsAndTheBotSpendMoves) {
  EXPECT_TRUE(TurnUtils::IsSpendable(Mode::Swap));
  EXPECT_TRUE(TurnUtils::IsSpendable(Mode::Bot));
  for (auto mode : {Mode::ShiftMove, Mode::ShiftSwap, Mode::BoostGetResources, Mode::BoostDynamite, Mode::Tool})
    EXPECT_FALSE(TurnUtils::IsSpendable(mode)) << framework::EnumToString(mode);
}

TEST(TurnProcessData, CopyKeepsTheFieldsAndIsIndependent) {
  TurnProcessData fresh;
  EXPECT_EQ(fresh.MatchesCount, 0);
  EXPECT_TRUE(fresh.FirstGameStep);
  EXPECT_FALSE(fresh.PlayerStepOver);
  fresh.FirstGameStep = false;
  fresh.MatchesCount = 2;
  // Both fields were moved off their defaults first (true to false, 0 to 2), so a copy that merely
  // started afresh would fail here.
  TurnProcessData copy(fresh);
  EXPECT_FALSE(copy.FirstGameStep);
  EXPECT_EQ(copy.MatchesCount, 2);
  copy.MatchesCount = 5;
  copy.PlayerStepOver = true;
  EXPECT_EQ(fresh.MatchesCount, 2);
  EXPECT_FALSE(fresh.PlayerStepOver);
}

TEST(LevelStats, ItemsAreCountedByTheirRootType) {
  LevelStats stats;
  const std::vector<Item> items{Item(ItemType::Boost, "Dynamite", 1), Item(ItemType::Crystal, std::nullopt, 50),
                                Item(ItemType::Life, std::nullopt, 1), Item(ItemType::MovesPack_5, std::nullopt, 2),
                                Item(ItemType::Tool, "Collect", 3)};
  stats.OnItemsUsed(items);
  // A second call adds to the first: Dynamite goes from 1 to 2.
  stats.OnItemsUsed(std::vector<Item>{Item(ItemType::Boost, "Dynamite", 1)});
  EXPECT_EQ(stats.BoostsUsed.at(BoostsManager::BoostType::Dynamite), 2);
  // Packs are counted, not the moves in them: two packs of MovesPack_5 give 2.
  EXPECT_EQ(stats.MovePacksUsed.at(ItemType::MovesPack_5), 2);
  EXPECT_EQ(stats.ToolsUsed.at(ToolsManager::ToolType::Collect), 3);
  EXPECT_EQ(stats.MovePacksUsed.size(), 1u) << "crystals and lives change nothing";
}

TEST(LevelStats, DamagedItemIsSkipped) {
  LevelStats stats;
  // The unknown boost name comes first, so the Net counted after it shows that a bad item does not
  // stop the rest of the list.
  stats.OnItemsUsed(std::vector<Item>{Item(ItemType::Boost, "NoSuchBoost", 1), Item(ItemType::Tool, "Net", 1)});
  EXPECT_TRUE(stats.BoostsUsed.empty());
  EXPECT_EQ(stats.ToolsUsed.at(ToolsManager::ToolType::Net), 1);
}

TEST(LevelStats, ClearKeepsMovesLeft) {
  LevelStats stats;
  stats.AddTotalRecievedMoves(20);
  stats.AddTotalRecievedMoves(5);
  stats.IncTotalMovesSpent();
  stats.IncShifts();
  stats.IncMovesPackUsedWhenFailed();
  stats.AddSuperUsed(ShapeType::Firework);
  stats.AddSuperUsed(ShapeType::Firework);
  // MovesLeft is a plain field set from outside, unlike the tallies built up through the calls
  // above; Clear empties those and leaves the 7.
  stats.MovesLeft = 7;
  // Received moves add up over calls: 20 + 5 = 25.
  EXPECT_EQ(stats.TotalRecievedMoves(), 25);
  EXPECT_EQ(stats.SuperUsed.at(ShapeType::Firework), 2);
  stats.Clear();
  EXPECT_EQ(stats.TotalRecievedMoves(), 0);
  EXPECT_EQ(stats.TotalMovesSpent(), 0);
  EXPECT_EQ(stats.ShiftsUsed(), 0);
  EXPECT_EQ(stats.MovesPackUsedWhenFailed(), 0);
  EXPECT_TRUE(stats.SuperUsed.empty());
  EXPECT_EQ(stats.MovesLeft, 7);
}

}  // namespace
