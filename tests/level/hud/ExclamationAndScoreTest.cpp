// The combo exclamations (which picture a combo shows, the pooled views'
// show and return) and the score number's pulse (GAME_TEST_SHOTS=DIR:
// hud_combo, hud_score).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HudWidgetsSupport.h"
#include "level/hud/Exclamation.h"
#include "level/hud/ScorePanel.h"

namespace {

using hudtest::HudTest;

// Builds one widget per test on the shared canvas, calls it as play would, and moves time on to
// see what is on show. ShowComboExclamation turns a combo into a sprite index and takes a view
// from the pool, which gets it back when its animation ends. ShowScore takes the new score and the
// change: zero sets the text at once, while a change starts a pulse that swaps the text on its
// way. Many checks sit just before or after such a moment, so the waits belong to what is tested.
class ExclamationTest : public HudTest {
 protected:
  ExclamationCtrl& Ctrl() {
    return Placed(hud::BuildExclamationCtrl(&Canvas()), {180, 360});
  }
};

// An empty sprite means that the combo shows nothing, which differs from 0, the first picture.
struct ComboCase {
  int32_t combo;
  std::optional<std::size_t> sprite;
};

class ComboTable : public ExclamationTest, public testing::WithParamInterface<ComboCase> {};

TEST_P(ComboTable, EverySecondStepShowsTheNextPicture) {
  ExclamationCtrl& ctrl = Ctrl();
  // An ASSERT, because the rows index this list up to 4 and a shorter list would be read past its
  // end.
  ASSERT_EQ(ctrl.exclamationSprites.size(), 5u);
  ctrl.ShowComboExclamation(GetParam().combo);
  const auto shown = ctrl.Shown();
  if (!GetParam().sprite) {
    EXPECT_TRUE(shown.empty());
    return;
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Sprite(), ctrl.exclamationSprites[*GetParam().sprite]);
  EXPECT_TRUE(shown[0]->SceneObject()->ActiveSelf());
}

// The index is combo / 2 - 1 for even combos, held at the last picture: 8 gives 3, 10 gives 4, and
// 12 would give 5 but stays at 4. Odd, zero and negative combos give none.
INSTANTIATE_TEST_SUITE_P(Table, ComboTable,
                         testing::Values(ComboCase{-2, {}}, ComboCase{0, {}}, ComboCase{1, {}}, ComboCase{2, 0},
                                         ComboCase{3, {}}, ComboCase{4, 1}, ComboCase{7, {}}, ComboCase{8, 3},
                                         ComboCase{10, 4}, ComboCase{12, 4}, ComboCase{40, 4}),
                         [](const auto& info) {
                           return test_support::CaseName(info.index, "combo " + std::to_string(info.param.combo));
                         });

TEST_F(ExclamationTest, AnExclamationPlaysOnceAndGoesBackToItsPool) {
  ExclamationCtrl& ctrl = Ctrl();
  EXPECT_EQ(ctrl.PoolCount(), 2) << "two made at once";
  ctrl.ShowComboExclamation(2);
  ctrl.ShowComboExclamation(4);
  ctrl.ShowComboExclamation(6);
  EXPECT_EQ(ctrl.Shown().size(), 3u);
  EXPECT_EQ(ctrl.PoolCount(), 3) << "a third when two are on screen";
  Seconds(0.9);
  EXPECT_EQ(ctrl.Shown().size(), 3u) << "still playing";
  // This makes 1.1 s in all, so a show lasts between 0.9 and 1.1 s.
  Seconds(0.2);
  EXPECT_TRUE(ctrl.Shown().empty()) << "each returned when its animator entered \"AnimationDone\"";
  ctrl.ShowComboExclamation(2);
  EXPECT_EQ(ctrl.PoolCount(), 3) << "reused";
  Seconds(1.1);
  EXPECT_TRUE(ctrl.Shown().empty()) << "a reused view plays its show again from the start";
}

TEST_F(ExclamationTest, Picture) {
  ExclamationCtrl& ctrl = Ctrl();
  ctrl.ShowComboExclamation(6);
  Seconds(0.4);
  Shot("hud_combo");
}

// ---- the score number

class ScoreTest : public HudTest {
 protected:
  ScorePanel& Panel() {
    return Placed(hud::BuildScorePanel(&Canvas()), {180, 500});
  }
};

TEST_F(ScoreTest, AChangeOfNothingSetsTheNumberAtOnce) {
  ScorePanel& panel = Panel();
  panel.ShowScore(120, 0);
  EXPECT_EQ(panel.scoreText->GetText(), "120");
  EXPECT_FALSE(panel.IsPulsing());
}

TEST_F(ScoreTest, ThePulseShowsTheNewScoreAsItShrinksAndASecondPulseReplacesTheFirst) {
  ScorePanel& panel = Panel();
  panel.ShowScore(100, 0);
  panel.ShowScore(250, 150);
  Seconds(0.05);
  EXPECT_EQ(panel.scoreText->GetText(), "100") << "growing still shows the old score";
  EXPECT_GT(panel.scoreText->GetTransform().LocalScale().x, 1);
  // 0.15 s into the pulse the text has already changed. The next ShowScore follows with no wait,
  // and only its own score may remain.
  Seconds(0.1);
  EXPECT_EQ(panel.scoreText->GetText(), "250");
  panel.ShowScore(400, 150);
  Seconds(0.5);
  EXPECT_EQ(panel.scoreText->GetText(), "400") << "the newest score";
  EXPECT_FLOAT_EQ(panel.scoreText->GetTransform().LocalScale().x, 1);
  EXPECT_FALSE(panel.IsPulsing());
  panel.ShowScore(1234567, 1);
  Seconds(0.5);
  EXPECT_EQ(panel.scoreText->GetText(), "1.2M") << "at most six characters";
  Shot("hud_score");
}

}  // namespace
