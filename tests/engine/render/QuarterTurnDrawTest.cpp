// Sprites turned a quarter are drawn turned, also flipped, in off-screen frames.

#include "RenderTestSupport.h"

namespace {
using namespace rendertest;

// A two-coloured sprite is turned about z by each case's angle, optionally flipped, and one pixel
// in each half tells where the red and the blue ended up. The side numbers run counterclockwise
// and index the offset tables in the test, so the order of both must match.
struct TurnCase {
  const char* name;
  float degrees;
  bool flipY;
  // Where the picture's red half lands: 0 up, 1 left, 2 down, 3 right.
  int redSide;
};
// GoogleTest finds this by overload and prints the case's name in its messages.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class QuarterTurnTest : public DrawTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(QuarterTurnTest, TheRedHalfLandsWhereTheTurnTakesIt) {
  // Red top half, blue bottom half, 10 x 10 pixels shown 40 x 40 around (50, 50).
  auto texture = Picture(10, 10, kBlue, {{0, 0, 10, 5, kRed}});
  auto* go = engine::GameObject::Create("turned");
  go->GetTransform().SetPosition({50, 50, 0});
  // One pixel per unit makes the sprite 10 units wide, and the scale of 4 makes it 40.
  go->GetTransform().SetLocalScale({4, 4, 1});
  go->GetTransform().SetLocalEulerAngles({0, 0, GetParam().degrees});
  go->AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(texture, 1))->SetFlipY(GetParam().flipY);
  Frames(1);
  // 12 is well inside a half, which reaches from the seam at 0 to the edge at 20.
  const int dx[4] = {0, -12, 0, 12}, dy[4] = {12, 0, -12, 0};
  // The opposite side is two steps on, wrapping round: 3 gives 1.
  const int red = GetParam().redSide, blue = (red + 2) % 4;
  EXPECT_TRUE(Near(Pixel(50 + dx[red], 50 + dy[red]), kRed)) << Str(Pixel(50 + dx[red], 50 + dy[red]));
  EXPECT_TRUE(Near(Pixel(50 + dx[blue], 50 + dy[blue]), kBlue)) << Str(Pixel(50 + dx[blue], 50 + dy[blue]));
}

// The flip acts before the turn, so it adds two sides to degrees / 90: flipped at 270 is (3 + 2) %
// 4 = 1, left.
INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurnTest,
                         ::testing::Values(TurnCase{"Upright", 0, false, 0}, TurnCase{"Quarter", 90, false, 1},
                                           TurnCase{"Half", 180, false, 2}, TurnCase{"ThreeQuarters", 270, false, 3},
                                           TurnCase{"FlippedUpright", 0, true, 2},
                                           TurnCase{"FlippedQuarter", 90, true, 3},
                                           TurnCase{"FlippedHalf", 180, true, 0},
                                           TurnCase{"FlippedThreeQuarters", 270, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
