// The one-type refill that the shape-refill effect asks for waits for a
// refill that brings new pieces: its own turn's refill of a full board does
// not use it up.

#include <gtest/gtest.h>

#include "tests/board/BoardText.h"

namespace {

class OneTypeRefill : public board_test::BoardTest {};

TEST_F(OneTypeRefill, AFullBoardsRefillKeepsTheTypeForTheNextRefillThatSpawns) {
  // The part itself generates only Timber.
  Build(board_test::PartFromText({"TDS", "DST", "STD"}, {}, GravityDirect::Bottom, {ShapeType::Timber}));
  ctrl->SetShapeTypeForOneRefill(ShapeType::Water);
  Run(ctrl->Refill());
  EXPECT_EQ(Picture(), (std::vector<std::string>{"TDS", "DST", "STD"}));

  ctrl->RemoveShape(At(2, 0));
  ctrl->RemoveShape(At(1, 0));
  Run(ctrl->Refill());
  EXPECT_EQ(At(2, 0).ShapeType(), ShapeType::Water);
  EXPECT_EQ(At(1, 0).ShapeType(), ShapeType::Water);

  // Used once, then the part's own chances again.
  ctrl->RemoveShape(At(2, 1));
  Run(ctrl->Refill());
  EXPECT_EQ(At(2, 1).ShapeType(), ShapeType::Timber);
}

}  // namespace
