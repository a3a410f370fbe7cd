// The first fill, the refill replay and the move routines of the board controller.

#include <gtest/gtest.h>

#include "BoardText.h"

namespace {

using namespace board_test;

std::string GravityName(const ::testing::TestParamInfo<GravityDirect>& info) {
  return std::string(framework::EnumToString(info.param));
}

class FirstFill : public BoardTest, public ::testing::WithParamInterface<GravityDirect> {};

// With only three types to draw from, a filled 9x9 board never holds a ready
// line of three, over a thousand seeds.
TEST_P(FirstFill, NoReadyLineOverAThousandSeeds) {
  auto part = PartFromText(std::vector<std::string>(9, "........."), {}, GetParam(),
                           {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand});
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    engine::Random::Seed(seed);
    CurrentLevel::ResetInstance();
    Build(part);
    ASSERT_FALSE(HasReadyLine(ctrl->Model())) << "seed " << seed;
    ASSERT_TRUE(ctrl->Model().EmptyCells().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Gravities, FirstFill,
                         ::testing::Values(GravityDirect::Bottom, GravityDirect::Top, GravityDirect::Left,
                                           GravityDirect::Right),
                         GravityName);

TEST_F(BoardTest, SettingShapesAroundAreKeptOutOfLines) {
  // Timber placed at (r, c+1) and (r, c+2) keeps Timber out of (r, c).
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    CurrentLevel::ResetInstance();
    Build(PartFromText({".TT"}, {}, GravityDirect::Bottom, {ShapeType::Timber, ShapeType::Dirt}));
    ASSERT_EQ(At(0, 0).ShapeType(), ShapeType::Dirt) << "seed " << seed;
  }
}

TEST_F(BoardTest, NoPieceOfTypeUndefinedEvenWhenEveryTypeIsExcluded) {
  // One generated type only: lines cannot be avoided, but no cell is left typeless.
  Build(PartFromText(std::vector<std::string>(4, "...."), {}, GravityDirect::Bottom, {ShapeType::Timber}));
  ctrl->Model().ForEachCell([](ICellCtrl& c) {
    EXPECT_NE(c.ShapeType(), ShapeType::Undefined);
    EXPECT_NE(c.ShapeType(), ShapeType::Empty);
  });
}

class RefillReplay : public BoardTest, public ::testing::WithParamInterface<GravityDirect> {};

// After removing pieces anywhere, the replayed refill leaves no available,
// free cell empty, the view shows a piece wherever the model has one, and the
// pictures of the board's pieces are never lost or doubled.
TEST_P(RefillReplay, LeavesNoMovableHole) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    CurrentLevel::ResetInstance();
    FreshView();
    Build(PartFromText({"..#....", ".......", "...#...", ".......", "#......", "......."}, {}, GetParam()));
    std::vector<ICellCtrl*> removed;
    ctrl->Model().ForEachCell([&](ICellCtrl& c) {
      if (c.IsAvailable() && engine::Random::Range(0, 3) == 0) removed.push_back(&c);
    });
    for (auto* c : removed) {
      view->DetachShape(*c, false, true);
      ctrl->RemoveShape(*c);
    }
    Run(ctrl->Refill());
    ctrl->Model().ForEachCell([&](ICellCtrl& c) {
      if (!c.IsAvailable()) return;
      ASSERT_FALSE(c.IsEmpty()) << "seed " << seed << " at " << c.Position().ToString();
      ASSERT_TRUE(c.ContainsShapeView());
      EXPECT_EQ(c.ShapeView()->Type(), c.ShapeType());
    });
    EXPECT_EQ(view->LiveShapeViews(), ctrl->Model().AvailableCellCount);
  }
}

INSTANTIATE_TEST_SUITE_P(Gravities, RefillReplay,
                         ::testing::Values(GravityDirect::Bottom, GravityDirect::Top, GravityDirect::Left,
                                           GravityDirect::Right),
                         GravityName);

// The refill simulation runs the gravity switch on every refill: boards whose
// stop cells have no route (a one-row board, holes in the stop line) refill
// under every gravity.
TEST_P(RefillReplay, OneRowAndHoledStopLines) {
  for (const auto& board : {std::vector<std::string>{"......"}, std::vector<std::string>{"#..#", "....", ".##."}}) {
    FreshView();
    CurrentLevel::ResetInstance();
    Build(PartFromText(board, {}, GravityDirect::Bottom));
    ctrl->SetGravityDefault(GetParam());
    for (int round = 0; round < 3; ++round) {
      ctrl->Model().ForEachCell([&](ICellCtrl& c) {
        if (c.IsAvailable() && (c.Position().Column + round) % 2 == 0) {
          view->DetachShape(c, false, true);
          ctrl->RemoveShape(c);
        }
      });
      ASSERT_NO_THROW(Run(ctrl->Refill()));
      ctrl->Model().ForEachCell([](ICellCtrl& c) {
        if (c.IsAvailable()) {
          EXPECT_FALSE(c.IsEmpty()) << c.Position().ToString();
        }
      });
    }
  }
}

TEST_F(BoardTest, RefillOfAColumnTakesOneFramePerCell) {
  Build({"T", "D", "S", "W", "O"});
  view->DetachShape(At(0, 0), false, true);
  ctrl->RemoveShape(At(0, 0));
  ctrl->GridMovesGenerator().MakeMoves();
  auto frames = ctrl->GridMovesGenerator().FramesCommandQueue();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].size(), 5u) << "four moves and one spawn";
  for (auto* c : frames[1]) EXPECT_EQ(c->Type, GridMovesCommand::TypeCommand::Stop);
}

TEST_F(BoardTest, RefillWithNothingToMoveStillTellsTheBlockers) {
  Build({"...", "..."});
  EXPECT_EQ(Run(ctrl->Refill()), 0) << "ends in its first step";
}

TEST_F(BoardTest, OneTypeRefillServesExactlyOneRefill) {
  Build({"...", "...", "..."});
  ctrl->SetShapeTypeForOneRefill(ShapeType::Water);
  for (int c = 0; c < 3; ++c) {
    view->DetachShape(At(0, c), false, true);
    ctrl->RemoveShape(At(0, c));
  }
  Run(ctrl->Refill());
  for (int c = 0; c < 3; ++c) EXPECT_EQ(At(2, c).ShapeType(), ShapeType::Water);
}

TEST_F(BoardTest, SwapWaitsTheGestureTimeOverTheSpeedFactor) {
  framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal,
                                                            false);
  Build({"TD", "SW"});
  std::vector<ICellCtrl*> cells{&At(0, 0), &At(0, 1)};
  // 0.2 s at normal speed, halved: 0.1 s is the 6th frame at 60 frames a second.
  EXPECT_EQ(Run(ctrl->SwapShapes(cells, -1.0f, 2.0f, true)), 6);
  EXPECT_EQ(At(0, 0).ShapeType(), ShapeType::Water);
  EXPECT_EQ(At(0, 1).ShapeType(), ShapeType::Sand);
  EXPECT_EQ(At(0, 0).ShapeView()->Type(), ShapeType::Water);
  ctrl->SwapShapesInstantly(cells);
  EXPECT_EQ(At(0, 0).ShapeType(), ShapeType::Sand);
}

TEST_F(BoardTest, WeddingLeavesOneCellEmptyAndThePairingInTheOther) {
  Build({"TDS", "RFW"});
  std::vector<ICellCtrl*> cells{&At(0, 0), &At(0, 1)};
  Run(ctrl->WedShapes(cells, ShapeType::RailsHFirework));
  EXPECT_TRUE(At(0, 0).IsEmpty());
  EXPECT_TRUE(ctrl->Model().EmptyCells().contains(&At(0, 0)));
  EXPECT_FALSE(At(0, 0).ContainsShapeView());
  EXPECT_EQ(At(0, 1).ShapeType(), ShapeType::RailsHFirework);
  EXPECT_EQ(At(0, 1).ShapeView()->Type(), ShapeType::RailsHFirework);
}

TEST_F(BoardTest, RotationMovesPiecesAlongTheLine) {
  Build({"TDSWOK"});
  std::vector<ICellCtrl*> row;
  for (int c = 0; c < 6; ++c) row.push_back(&At(0, c));
  Run(ctrl->ShiftMoveShapes(row, 2, {2.0f, 0.0f}));
  EXPECT_EQ(Picture()[0], "OKTDSW");
  for (int c = 0; c < 6; ++c) EXPECT_EQ(At(0, c).ShapeView()->Type(), At(0, c).ShapeType());
  Run(ctrl->ShiftMoveShapes(row, 6, {1.0f, 0.0f}));
  EXPECT_EQ(Picture()[0], "OKTDSW");
  // Pictures already in place: nothing to wait for, and the line still rotates.
  EXPECT_EQ(Run(ctrl->ShiftMoveShapes(row, 2, {0.0f, 0.0f})), 0);
  EXPECT_EQ(Picture()[0], "SWOKTD");
  for (int c = 0; c < 6; ++c) EXPECT_EQ(At(0, c).ShapeView()->Type(), At(0, c).ShapeType());
  EXPECT_EQ(Run(ctrl->ShiftMoveShapes(row, 0, {0.0f, 0.0f})), 0);
  EXPECT_EQ(Picture()[0], "SWOKTD");
}

}  // namespace
