/*
 * Checks easing curves against a table of expected values and checks that each curve's name
 * converts both ways. Each row of the table becomes one run of the parameterised test, which
 * evaluates the curve at both ends and at three inner points. The row's name serves both as the
 * lookup key and as the test's name, so it must be unique and a valid identifier.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/motion/Ease.h"

namespace {
using engine::Ease;

struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 3> at;  // at t = 0.25, 0.5, 0.75
};

// The values follow from the formulas: at t = 0.25 InQuad gives 0.25^2 = 0.0625, OutQuad 1 -
// 0.75^2 = 0.4375 and InOutQuad 2 * 0.25^2 = 0.125. The Elastic and Back rows leave the range 0 to
// 1 on purpose, so results must not be clamped.
const EaseCase kCases[] = {
    {Ease::InQuad, "InQuad", {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, "OutQuad", {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, "InOutQuad", {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, "InCubic", {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, "OutCubic", {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InQuart, "InQuart", {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuart, "OutQuart", {0.6835938f, 0.9375000f, 0.9960938f}},
    {Ease::InOutQuart, "InOutQuart", {0.0312500f, 0.5000000f, 0.9687500f}},
    {Ease::InQuint, "InQuint", {0.0009766f, 0.0312500f, 0.2373047f}},
    {Ease::OutQuint, "OutQuint", {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InOutQuint, "InOutQuint", {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InExpo, "InExpo", {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, "OutExpo", {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutExpo, "InOutExpo", {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InSine, "InSine", {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, "OutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, "InOutSine", {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InElastic, "InElastic", {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, "OutElastic", {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, "InOutElastic", {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBack, "InBack", {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, "OutBack", {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, "InOutBack", {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheFormulaAndHitBothEndsExactly) {
  const EaseCase& c = GetParam();
  // The ends are compared exactly, without a tolerance. A bare exponential such as 2^(10(t-1))
  // gives about 0.001 at t = 0, so such a curve needs its ends handled apart.
  EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
  const float ts[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(engine::Evaluate(c.ease, ts[i]), c.at[static_cast<std::size_t>(i)], 1e-5) << ts[i];
  // The lookup returns an optional; an empty one compares unequal to the ease, so an unknown name
  // fails here as well.
  EXPECT_EQ(engine::EaseFromName(c.name), c.ease);
  EXPECT_EQ(engine::EaseName(c.ease), c.name);
}

INSTANTIATE_TEST_SUITE_P(Table, EaseValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// An unknown name must give an empty result and not fall back to some default curve.
TEST(EaseNames, UnknownNameGivesNone) { EXPECT_FALSE(engine::EaseFromName("OutBounce").has_value()); }

}  // namespace
