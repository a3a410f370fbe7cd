// The scenario bubble's layout: the pointer clamped along its side, corner
// pointers at the middle, the character away from the pointer, the tip at
// the set distance from the target, and the fitting into the safe area
// (corner, then edge, then side pointer, stepping along each side).

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "level/scenario/ScenarioBubbleLayout.h"

namespace {

using engine::Rect;
using engine::Vector2;

// A 150 x 56 frame at size 0; the top and bottom pointers 32 wide (range
// 0.2133 to 0.7867), the side ones 24 (0.4286 to 0.5714), the corners 30.
ScenarioBubbleDesign Design() {
  ScenarioBubbleDesign d;
  d.MinSize = {150, 56};
  d.MaxSize = {300, 170};
  d.Margin = {4, 4};
  for (int i = 0; i < kHintCursorCount; ++i) {
    const auto c = static_cast<HintCursor>(i);
    const bool side = c == HintCursor::Left || c == HintCursor::Right;
    const bool edge = c == HintCursor::Top || c == HintCursor::Bottom;
    d.CursorSizes[static_cast<std::size_t>(i)] = side ? Vector2{24, 20} : edge ? Vector2{32, 20} : Vector2{30, 30};
  }
  return d;
}

constexpr float kEdgeMin = 32.0f / 150, kEdgeMax = 118.0f / 150, kSideMin = 24.0f / 56, kSideMax = 32.0f / 56;

struct BubbleCase {
  const char* name;
  HintCursor cursor;
  float cursorPosition;
  Vector2 target;
  bool adjust;
  Rect safe;
  HintCursor expectCursor;
  float expectPosition;
  int expectTries;
  std::optional<bool> expectCharacterOnRight = std::nullopt;
  HintCharacterType character = HintCharacterType::None;
};

void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.name; }

const Rect kScreen{0, 0, 400, 400};

class ScenarioBubbleLayoutTest : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(ScenarioBubbleLayoutTest, EndsWithThePointerAndPlaceExpected) {
  const BubbleCase& c = GetParam();
  ScenarioBubbleLayout bubble(Design());
  bubble.Change(c.target, {0, 0}, {0, 0}, c.cursor, c.cursorPosition, c.character, c.adjust, c.safe);
  EXPECT_EQ(bubble.CurrentCursor(), c.expectCursor);
  EXPECT_NEAR(bubble.CurrentCursorPosition(), c.expectPosition, 1e-4f);
  EXPECT_EQ(static_cast<int>(bubble.Tries().size()), c.expectTries);
  if (c.expectCharacterOnRight) {
    EXPECT_EQ(bubble.CharacterOnRight(), *c.expectCharacterOnRight);
  }
  // Whatever the placement, the pointer's tip stays on the target.
  EXPECT_NEAR(bubble.WorldPosition().x, c.target.x, 1e-3f);
  EXPECT_NEAR(bubble.WorldPosition().y, c.target.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioBubbleLayoutTest,
    ::testing::Values(
        BubbleCase{"BottomAtOneStopsAtTheRangeMax", HintCursor::Bottom, 1.0f, {200, 100}, false, kScreen,
                   HintCursor::Bottom, kEdgeMax, 0},
        BubbleCase{"TopAtZeroStopsAtTheRangeMin", HintCursor::Top, 0.0f, {200, 300}, false, kScreen, HintCursor::Top,
                   kEdgeMin, 0},
        BubbleCase{"CornerSitsAtTheMiddle", HintCursor::LeftTop, 0.1f, {100, 300}, false, kScreen, HintCursor::LeftTop,
                   0.5f, 0},
        BubbleCase{"TopLowPutsTheCharacterRight", HintCursor::Top, 0.3f, {200, 300}, false, kScreen, HintCursor::Top,
                   0.3f, 0, true, HintCharacterType::RedHatBoy},
        BubbleCase{"TopHighPutsTheCharacterLeft", HintCursor::Top, 0.7f, {200, 300}, false, kScreen, HintCursor::Top,
                   0.7f, 0, false, HintCharacterType::RedHatBoy},
        BubbleCase{"LeftPointerPutsTheCharacterRight", HintCursor::Left, 0.5f, {100, 200}, false, kScreen,
                   HintCursor::Left, 0.5f, 0, true, HintCharacterType::BlueHatBoy},
        BubbleCase{"RightCornerPutsTheCharacterLeft", HintCursor::RightBottom, 0.5f, {300, 100}, false, kScreen,
                   HintCursor::RightBottom, 0.5f, 0, false, HintCharacterType::RedHatBoy},
        BubbleCase{"NoFittingNeverMovesIt", HintCursor::Top, 0.5f, {20, 20}, false, kScreen, HintCursor::Top, 0.5f, 0},
        BubbleCase{"FittingBubbleStaysAsAsked", HintCursor::Top, 0.5f, {200, 300}, true, kScreen, HintCursor::Top, 0.5f,
                   0},
        // Safe centre above and right of a target near the lower-left corner: the corner pointer fits.
        BubbleCase{"UpRightTakesTheLeftBottomCorner", HintCursor::Top, 0.5f, {20, 20}, true, kScreen,
                   HintCursor::LeftBottom, 0.5f, 1},
        BubbleCase{"DownRightTakesTheLeftTopCorner", HintCursor::Bottom, 0.5f, {20, 380}, true, kScreen,
                   HintCursor::LeftTop, 0.5f, 1},
        BubbleCase{"UpLeftTakesTheRightBottomCorner", HintCursor::Top, 0.5f, {380, 20}, true, kScreen,
                   HintCursor::RightBottom, 0.5f, 1},
        // Safe centre left of and below the target, at the right edge: no
        // corner fits, the top pointer steps down from its max (12 tries),
        // then the right pointer fits at its max.
        BubbleCase{"DownLeftStepsTheTopPointerThenTakesTheRightSide", HintCursor::Top, 0.5f, {390, 300}, true, kScreen,
                   HintCursor::Right, kSideMax, 1 + 12 + 1},
        // Nothing fits a tiny area: the side pointer at its start.
        BubbleCase{"NothingFitsEndsOnTheSideAtItsStart", HintCursor::Top, 0.5f, {100, 100}, true, Rect{90, 90, 20, 20},
                   HintCursor::Left, kSideMin, 1 + 12 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioBubbleFitting, TheTopPointerIsTriedFromItsMaxDownwardsInSteps) {
  ScenarioBubbleLayout bubble(Design());
  bubble.Change({390, 300}, {0, 0}, {0, 0}, HintCursor::Top, 0.5f, HintCharacterType::None, true, kScreen);
  const auto& tries = bubble.Tries();
  ASSERT_GE(tries.size(), 13u);
  EXPECT_EQ(tries[0].Cursor, HintCursor::RightTop);
  for (std::size_t i = 1; i <= 12; ++i) {
    EXPECT_EQ(tries[i].Cursor, HintCursor::Top);
    EXPECT_NEAR(tries[i].CursorPosition, kEdgeMax - 0.05f * static_cast<float>(i - 1), 1e-4f) << i;
  }
  EXPECT_TRUE(ScenarioBubbleLayout::Contains(kScreen, bubble.DefineLossyPayloadRect()));
}

TEST(ScenarioBubbleLayoutOffset, TheTipStaysTheOffsetAwayFromTheTargetAndTheFrameHangsOffIt) {
  ScenarioBubbleLayout bubble(Design());
  bubble.Change({200, 300}, {5, 12}, {0, 0}, HintCursor::Top, 0.5f, HintCharacterType::None, false, {});
  EXPECT_NEAR(bubble.WorldPosition().x, 200, 1e-3f);
  EXPECT_NEAR(bubble.WorldPosition().y, 288, 1e-3f);
  const Rect frame = bubble.FrameRect();
  EXPECT_NEAR(frame.YMax(), 288 - 20, 1e-3f) << "the frame lies a pointer's height below the tip";
  EXPECT_NEAR(frame.Center().x, 200, 1e-3f);
  bubble.Change({200, 300}, {5, 12}, {0.5f, 1}, HintCursor::LeftBottom, 0.5f, HintCharacterType::None, false, {});
  EXPECT_NEAR(bubble.WorldPosition().x, 205, 1e-3f);
  EXPECT_NEAR(bubble.WorldPosition().y, 312, 1e-3f);
  EXPECT_NEAR(bubble.FrameSize().x, 225, 1e-3f);
  EXPECT_NEAR(bubble.FrameSize().y, 170, 1e-3f);
  EXPECT_NEAR(bubble.FrameRect().XMin(), 205, 1e-3f);
}

}  // namespace
