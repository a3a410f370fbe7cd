// Spawn limits of the counted pieces and the shape generator's bookkeeping.

#include <gtest/gtest.h>

#include "BoardText.h"
#include "framework/utilities/Errors.h"

namespace {

using namespace board_test;

// The default -1 leaves the loot limit or the step period out of play: the dealing test below gets
// pieces with both settings at -1. A period of 0 is different and stops dealing altogether.
content::TypePopData Record(ShapeType type, int32_t maxCount, int32_t maxLoot = -1, int32_t period = -1,
                            float chance = -1.0f, bool refill = false) {
  content::TypePopData d;
  d.Type = type;
  d.MaxCount = maxCount;
  d.MaxLootCount = maxLoot;
  d.StepsPeriod = period;
  d.Chance = chance;
  d.StepIsRefill = refill;
  return d;
}

content::GroupPopData Group(std::vector<content::TypePopData> records, int32_t maxTotal = 10) {
  content::GroupPopData g;
  // Records are keyed by their own type, so a second record of the same type replaces the first.
  for (const auto& r : records) g.TypeToTypePopData[r.Type] = r;
  g.MaxTotalCount = maxTotal;
  return g;
}

TEST(PopCtrl, WithoutGroupDataNothingIsRegisteredOrDealt) {
  BonusPopCtrl ctrl;
  // A null group is a valid setup. The controller registers no types, and each query still gives a
  // harmless answer: false, an empty list or Undefined.
  ctrl.Init(nullptr, {});
  EXPECT_TRUE(ctrl.RegisteredShapeTypes().empty());
  EXPECT_FALSE(ctrl.CanPop(ShapeType::Gul));
  ctrl.OnStep(false);
  EXPECT_TRUE(ctrl.GetDealingTypes(false).empty());
  EXPECT_EQ(ctrl.GetRandomType(), ShapeType::Undefined);
}

TEST(PopCtrl, CountLimitsAndSession) {
  CrystalPopCtrl ctrl;
  auto record = Record(ShapeType::Crystal, 2);
  // Both limits are 2, so after two pushes either would refuse a third. Removing one piece lowers
  // the board count to 1 but not the session count, which leaves the session limit as the only
  // thing refusing.
  record.MaxCountInSession = 2;
  auto group = Group({record});
  ctrl.Init(&group, {});
  ctrl.OnPush(ShapeType::Crystal);
  ctrl.OnPush(ShapeType::Crystal);
  EXPECT_FALSE(ctrl.CanPop(ShapeType::Crystal));
  ctrl.OnRemove(ShapeType::Crystal);
  EXPECT_FALSE(ctrl.CanPop(ShapeType::Crystal)) << "the session limit holds";
  EXPECT_EQ(ctrl.GetCount(ShapeType::Crystal), 1);
  EXPECT_EQ(ctrl.TotalCount(), 1);
}

TEST(PopCtrl, LootLimitCountsPiecesOnTheBoard) {
  CrystalPopCtrl ctrl;
  auto group = Group({Record(ShapeType::Crystal, 5, 3)});
  ctrl.Init(&group, {{ShapeType::Crystal, -4}});
  EXPECT_EQ(ctrl.GetGlobalLootCount(ShapeType::Crystal), 0) << "a negative stored count starts at 0";
  ctrl.OnPush(ShapeType::Crystal);
  ctrl.OnLoot(ShapeType::Crystal);
  ctrl.OnLoot(ShapeType::Crystal);
  // Pieces on the board count against the loot limit along with those already collected. OnLoot
  // does not take the piece off the board, so 1 present plus 2 looted reaches the limit of 3, and
  // one more OnLoot throws.
  EXPECT_FALSE(ctrl.IsLootable(ShapeType::Crystal));
  EXPECT_FALSE(ctrl.CanPop(ShapeType::Crystal));
  EXPECT_THROW(ctrl.OnLoot(ShapeType::Crystal), framework::ArgumentException);
}

TEST(PopCtrl, RecordOutsideItsGroupIsRefused) {
  CrystalPopCtrl ctrl;
  // The record's type is not a crystal, and Init checks this up front, so a misplaced record never
  // gets as far as dealing.
  auto group = Group({Record(ShapeType::Gul, 1)});
  EXPECT_THROW(ctrl.Init(&group, {}), framework::ArgumentException);
}

TEST(PopCtrl, DealingPeriodsAndOneDrawPerCall) {
  BonusPopCtrl ctrl;
  auto periodic = Group({Record(ShapeType::Gul, 5, -1, 3, 1.0f)});
  ctrl.Init(&periodic, {});
  std::vector<int> dealtAt;
  // OnStep advances the counter before the question is asked. With period 3 and chance 1, steps 3
  // and 6 of the seven deal.
  for (int step = 1; step <= 7; ++step) {
    ctrl.OnStep(false);
    if (!ctrl.GetDealingTypes(false).empty()) dealtAt.push_back(step);
  }
  EXPECT_EQ(dealtAt, (std::vector<int>{3, 6}));
  EXPECT_TRUE(ctrl.GetDealingTypes(true).empty()) << "player steps deal only player-step types";

  // The chance is 1 here, so only the period can be what prevents dealing.
  auto never = Group({Record(ShapeType::Gul, 5, -1, 0, 1.0f)});
  ctrl.Init(&never, {});
  ctrl.OnStep(false);
  EXPECT_TRUE(ctrl.GetDealingTypes(false).empty()) << "period 0 never deals";

  // Chances 0.3 and 0.6 against one draw: find seeds whose first draw is 0.5 and 0.2 apart.
  auto both = Group({Record(ShapeType::Gul, 5, -1, -1, 0.3f), Record(ShapeType::Box, 5, -1, -1, 0.6f)});
  for (uint64_t seed = 1; seed < 200; ++seed) {
    // The first draw is read, then the same seed is set again so that the controller's own draw
    // gives the same value. This works only while Init draws no random number.
    engine::Random::Seed(seed);
    const float v = engine::Random::Value();
    engine::Random::Seed(seed);
    ctrl.Init(&both, {});
    const auto dealt = ctrl.GetDealingTypes(false);
    // One draw is compared with each type's chance. A draw of 0.2 passes both limits, 0.5 passes
    // only 0.6 and so deals the box alone, and 0.9 passes neither. With a separate draw for each
    // type the count would not follow v.
    const std::size_t expected = v <= 0.3f ? 2u : v <= 0.6f ? 1u : 0u;
    ASSERT_EQ(dealt.size(), expected) << v;
    if (expected == 1u) {
      EXPECT_EQ(dealt[0], ShapeType::Box);
    }
  }
}

class Generator : public BoardTest {};

// Four crystals placed by the level with a loot limit of 3: every one is
// counted and comes from its controller, over the limit too, and collecting
// all four plays through.
TEST_F(Generator, SettingShapesOfARegisteredTypeAreAllCounted) {
  // The first string is the top row, so the crystals stand in row 2 of this three-row board.
  auto p = PartFromText({"KKKK", "....", "...."});
  p.GroupToGroupPopData[ShapeGroup::Crystal] = Group({Record(ShapeType::Crystal, 10, 3)});
  Build(std::move(p));
  auto& pop = *ctrl->ShapeGenerator().PopCtrlOf(ShapeGroup::Crystal);
  EXPECT_EQ(pop.GetCount(ShapeType::Crystal), 4);
  EXPECT_FALSE(pop.CanPop(ShapeType::Crystal)) << "none more at random";
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(At(2, c).IsShapeFromPopCtrl()) << c;
  for (int c = 0; c < 4; ++c) {
    auto& cell = At(2, c);
    // Loot is reported before the piece is removed, because the type, group and pop flag are read
    // from the cell and RemoveShape empties it.
    EXPECT_NO_THROW(ctrl->ShapeGenerator().OnLootShape(cell.ShapeType(), cell.ShapeGroup(), cell.IsShapeFromPopCtrl()));
    ctrl->RemoveShape(cell);
  }
  EXPECT_EQ(pop.GetCount(ShapeType::Crystal), 0);
  EXPECT_GE(pop.TotalCount(), 0);
}

TEST_F(Generator, LootPastTheLimitIsNotCountedAndDoesNotThrow) {
  auto p = PartFromText({"K...", "....", "...."});
  p.GroupToGroupPopData[ShapeGroup::Crystal] = Group({Record(ShapeType::Crystal, 10, 1)});
  Build(std::move(p));
  auto& gen = ctrl->ShapeGenerator();
  auto& pop = *gen.PopCtrlOf(ShapeGroup::Crystal);
  // The limit is 1 and one crystal is already on the board, so the controller itself would throw
  // on OnLoot. The generator has to ask first and skip the count, which stays 0.
  ASSERT_FALSE(pop.IsLootable(ShapeType::Crystal));
  EXPECT_NO_THROW(gen.OnLootShape(ShapeType::Crystal, ShapeGroup::Crystal, true));
  EXPECT_EQ(pop.GetLootCount(ShapeType::Crystal), 0);
}

TEST_F(Generator, ReplaceShapeTellsTheGeneratorAndClearsThePopFlag) {
  auto p = PartFromText({"K...", "....", "...."});
  p.GroupToGroupPopData[ShapeGroup::Crystal] = Group({Record(ShapeType::Crystal, 10)});
  Build(std::move(p));
  auto& pop = *ctrl->ShapeGenerator().PopCtrlOf(ShapeGroup::Crystal);
  ASSERT_EQ(pop.GetCount(ShapeType::Crystal), 1);
  auto& cell = At(2, 0);
  // Replacing the crystal reports its removal, which takes the count from 1 to 0. The pop flag
  // must go with it, or removing the firework below would count the same crystal again.
  ctrl->ReplaceShape(cell, ShapeType::Firework);
  EXPECT_EQ(pop.GetCount(ShapeType::Crystal), 0);
  EXPECT_FALSE(cell.IsShapeFromPopCtrl());
  ctrl->RemoveShape(cell);
  EXPECT_EQ(pop.GetCount(ShapeType::Crystal), 0) << "never negative, never twice";
  EXPECT_EQ(pop.TotalCount(), 0);
}

TEST_F(Generator, GroupPushWithoutRegisteredTypesAnswersFalse) {
  Build({"...", "..."});
  // This part has no group data. A controller without registered types and a group without any
  // controller both end in a plain false.
  EXPECT_FALSE(ctrl->ShapeGenerator().TryPushPopToStackForGrid(ShapeGroup::Bonus));
  EXPECT_FALSE(ctrl->ShapeGenerator().TryPushPopToStackForGrid(ShapeGroup::Super)) << "no controller for it";
}

TEST_F(Generator, GroupPushDealsARegisteredTypeWithItsAxes) {
  auto p = PartFromText({"...", "..."});
  auto group = Group({Record(ShapeType::Gul, 3), Record(ShapeType::Box, 3)});
  // The axis list travels from the group to the stacked piece, so it may enter on column 1 but not
  // on column 0.
  group.SpawnAxes = {1};
  p.GroupToGroupPopData[ShapeGroup::Bonus] = group;
  Build(std::move(p));
  auto& gen = ctrl->ShapeGenerator();
  ASSERT_TRUE(gen.TryPushPopToStackForGrid(ShapeGroup::Bonus));
  EXPECT_EQ(gen.ShapesStack->Count(), 1u);
  EXPECT_FALSE(gen.ShapesStack->ContainsValidPop(0));
  EXPECT_TRUE(gen.ShapesStack->ContainsValidPop(1));
  // A piece counts towards the total as soon as it is stacked, before it enters the board, so
  // waiting pieces already use up the limits.
  EXPECT_EQ(gen.PopCtrlOf(ShapeGroup::Bonus)->TotalCount(), 1);
}

TEST_F(Generator, StackedPiecesEnterOnTheirAxisOnly) {
  Build({"...", "...", "..."});
  auto& gen = ctrl->ShapeGenerator();
  gen.PushToStackForGrid(ShapeType::Gul, false, {2});
  // The whole board is emptied so that every column refills and the stacked piece could show up in
  // a wrong one.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      view->DetachShape(At(r, c), false, true);
      ctrl->RemoveShape(At(r, c));
    }
  Run(ctrl->Refill());
  int guls = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) EXPECT_NE(At(r, c).ShapeType(), ShapeType::Gul);
    guls += At(r, 2).ShapeType() == ShapeType::Gul ? 1 : 0;
  }
  // Exactly one is found and the stack is empty afterwards, so the stacked piece was used once and
  // then taken off.
  EXPECT_EQ(guls, 1);
  EXPECT_EQ(gen.ShapesStack->Count(), 0u);
}

TEST_F(Generator, GenericIdsShareOneTypePerPart) {
  // Two separate even draws from three types would still agree about one time in three, so a
  // single build would prove little. Thirty seeds make such a coincidence practically impossible.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::Seed(seed);
    CurrentLevel::ResetInstance();
    auto p = PartFromText({"...", "...", "..."});
    (*p.GenericIdToShapeSpawnTypes)[4] = {ShapeType::Gold, ShapeType::Iron, ShapeType::Oil};
    ShapeSpawnData g;
    g.Type = ShapeType::Generic;
    // Both corners use the same id, so the type chosen for one has to be reused for the other
    // within this build.
    g.GenericTypeId = 4;
    (*p.RowToColumnToShapeSpawnData)[0][0] = g;
    (*p.RowToColumnToShapeSpawnData)[2][2] = g;
    Build(std::move(p));
    ASSERT_EQ(At(0, 0).ShapeType(), At(2, 2).ShapeType());
    EXPECT_TRUE(At(0, 0).ShapeType() == ShapeType::Gold || At(0, 0).ShapeType() == ShapeType::Iron ||
                At(0, 0).ShapeType() == ShapeType::Oil);
  }
}

TEST_F(Generator, FinishWinSupersGiveEqualChances) {
  Build({"..."});
  auto& gen = ctrl->ShapeGenerator();
  gen.InitFinishWinSupers({ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water});
  // The four types given replace whatever the part was using, and the chance is split evenly: 1 /
  // 4 = 0.25 each.
  ASSERT_EQ(gen.CurrentShapesGenerateData.size(), 4u);
  for (const auto& [t, chance] : gen.CurrentShapesGenerateData) EXPECT_FLOAT_EQ(chance, 0.25f);
  EXPECT_EQ(gen.FortuneCtrl.FortuneData(), FortuneData::TotalMissData());
}

}  // namespace
