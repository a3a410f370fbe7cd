// The HUD's layout on screens of every shape the game supports: panels
// inside the safe column, the board between them and clear of both.

#include <gtest/gtest.h>

#include <string>

#include "level/hud/HudLayout.h"

namespace {

struct Shape {
  std::string name;
  engine::Vector2 screen;
  engine::Rect safe;  // empty: the whole screen
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.XMax() <= outer.XMax() + e &&
         inner.YMax() <= outer.YMax() + e;
}

class HudLayoutShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(HudLayoutShapes, PanelsInsideTheColumnAndTheBoardBetweenThem) {
  const Shape& shape = GetParam();
  const hud::HudMetrics m;
  const engine::Vector2 board{7.2f, 7.2f};
  const auto out = hud::LayOut(shape.screen, shape.safe, board, m);
  const engine::Rect screen{0, 0, shape.screen.x, shape.screen.y};
  const engine::Rect safe = shape.safe.width > 0 ? shape.safe : screen;

  EXPECT_TRUE(Inside(out.Column, safe));
  EXPECT_LE(out.Column.width / out.Column.height, m.WidestAspect + 1e-4f);
  EXPECT_TRUE(Inside(out.Top, out.Column));
  EXPECT_TRUE(Inside(out.Bottom, out.Column));
  EXPECT_TRUE(Inside(out.Board, out.Column));
  // Clear of both panels by at least the minimum gap.
  EXPECT_GE(out.Top.y - out.Board.YMax(), m.MinGap * out.Scale - 0.01f);
  EXPECT_GE(out.Board.y - out.Bottom.YMax(), m.MinGap * out.Scale - 0.01f);
  // The board keeps its shape and is centred across the column.
  EXPECT_NEAR(out.Board.width / out.Board.height, 1.0f, 1e-4f);
  EXPECT_NEAR(out.Board.Center().x, out.Column.Center().x, 0.01f);
  // The panels span the column and keep their authored heights.
  EXPECT_NEAR(out.Top.width, out.Column.width, 0.01f);
  EXPECT_NEAR(out.Top.height, m.TopHeight * out.Scale, 0.01f);
  EXPECT_NEAR(out.Scale, out.Column.width / m.ReferenceWidth, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HudLayoutShapes,
    ::testing::Values(Shape{"Tall9x21", {540, 1260}, {}}, Shape{"Phone9x16", {720, 1280}, {}},
                      Shape{"Tablet3x4", {768, 1024}, {}}, Shape{"Landscape16x9", {1280, 720}, {}},
                      Shape{"NotchedTall", {1080, 2400}, {0, 60, 1080, 2240}}),
    [](const auto& info) { return info.param.name; });

TEST(HudLayout, ALandscapeWindowIsLetterboxedToACentredPortraitColumn) {
  const auto out = hud::LayOut({1280, 720}, {}, {9, 9});
  EXPECT_NEAR(out.Column.height, 720, 0.01f);
  EXPECT_NEAR(out.Column.width, 540, 0.01f);
  EXPECT_NEAR(out.Column.x, (1280 - 540) / 2.0f, 0.01f);
}

TEST(HudLayout, PanelsComeTowardsAWideBoardButNeverPastTheirShare) {
  const hud::HudMetrics m;
  // A short board on a tall screen leaves room above and below it.
  const auto out = hud::LayOut({540, 1260}, {}, {9, 5}, m);
  const float k = out.Scale;
  EXPECT_LT(out.Top.YMax(), out.Column.YMax() - 1);  // pulled down
  EXPECT_GT(out.Bottom.y, out.Column.y + 1);         // pulled up
  const float roomAbove = out.Column.YMax() - out.Board.YMax() - out.Top.height;
  EXPECT_NEAR(out.Top.y - out.Board.YMax(), std::max(m.MinGap * k, roomAbove * m.PreferredFreeShare), 0.05f);
}

TEST(HudLayout, ABoardThatFillsTheRoomLeavesThePanelsAtTheEdges) {
  const auto out = hud::LayOut({768, 1024}, {}, {9, 9});
  EXPECT_NEAR(out.Top.YMax(), out.Column.YMax(), 0.01f);
  EXPECT_NEAR(out.Bottom.y, out.Column.y, 0.01f);
}

TEST(HudLayout, TheCameraDrawsTheBoardOntoItsRectangle) {
  const engine::Rect world{-3, -2, 6, 6};
  const engine::Rect target{100, 300, 400, 400};
  const engine::Vector2 screen{600, 1000};
  const auto place = hud::PlaceCamera(world, target, screen);
  // Pixels per unit from the orthographic size, then the world's corners.
  const float k = screen.y / (2 * place.OrthographicSize);
  const float viewX = place.Centre.x - screen.x / (2 * k), viewY = place.Centre.y - screen.y / (2 * k);
  EXPECT_NEAR((world.x - viewX) * k, target.x, 0.01f);
  EXPECT_NEAR((world.y - viewY) * k, target.y, 0.01f);
  EXPECT_NEAR((world.XMax() - viewX) * k, target.XMax(), 0.01f);
  EXPECT_NEAR((world.YMax() - viewY) * k, target.YMax(), 0.01f);
}

}  // namespace
