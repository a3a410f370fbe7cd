// Positions at and just past the edges of the largest board a level may have.

#include <gtest/gtest.h>

#include "board/GridPosition.h"
#include "board/GridUtils.h"

namespace {

TEST(GridBounds, LastRowAndColumnAreInsideAndOnePastIsNot) {
  for (int32_t size : {1, 9, 100}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(GridUtils::IsValidPosition(size - 1, size - 1, size, size));
    EXPECT_TRUE(GridUtils::IsValidPosition(0, 0, size, size));
    EXPECT_FALSE(GridUtils::IsValidPosition(size, 0, size, size));
    EXPECT_FALSE(GridUtils::IsValidPosition(0, size, size, size));
    EXPECT_FALSE(GridUtils::IsValidPosition(size, size, size, size));
    EXPECT_FALSE(GridUtils::IsValidPosition(-1, 0, size, size));
    EXPECT_FALSE(GridUtils::IsValidPosition(0, -1, size, size));
    EXPECT_TRUE(GridUtils::IsValidPosition(GridPosition(size - 1, 0), size, size));
    EXPECT_FALSE(GridUtils::IsValidPosition(GridPosition(0, size), size, size));
  }
  // Rows and columns are not swapped on a board that is not square.
  EXPECT_TRUE(GridUtils::IsValidPosition(99, 4, 100, 5));
  EXPECT_FALSE(GridUtils::IsValidPosition(4, 99, 100, 5));
}

}  // namespace
