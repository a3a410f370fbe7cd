// The star bar: the score-to-fill scale as a table, the bar, the mark and the
// stars as the level's score moves, the star animation and its burst, and
// the drawn bar (GAME_TEST_SHOTS=DIR: star_bar_empty, star_bar_part,
// star_bar_stars).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/views/ViewsTestSupport.h"
#include "engine/Templates.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ParticleViews.h"
#include "level/HudTemplates.h"
#include "level/LeftUIScoreStarBarPanel.h"
#include "level/ScoreStarBarScale.h"
#include "match/ScoreCtrl.h"
#include "framework/services/CommonData.h"
#include "tests/support/TestSupport.h"

namespace {

// ---- the scale: thresholds 1000, 2000, 3000 at 0.3, 0.6 and 0.9 of a bar of extent 1

ScoreStarBarScale ThreeStars() { return ScoreStarBarScale(1, {0.3f, 0.6f, 0.9f}, {1000, 2000, 3000}); }

TEST(ScoreStarBarScale, BreakpointsAreZeroTheThresholdsAndOneAndAHalfTimesTheTop) {
  const ScoreStarBarScale scale = ThreeStars();
  EXPECT_EQ(scale.StageScores(), (std::vector<int32_t>{0, 1000, 2000, 3000, 4500}));
  // Five breakpoints make four segments, each with its own fill per score point. The last one
  // spreads the remaining 0.1 of the bar over the 1500 points from 3000 to 4500.
  ASSERT_EQ(scale.UnitFills().size(), 4u);
  EXPECT_FLOAT_EQ(scale.UnitFills()[0], 0.3f / 1000);
  EXPECT_FLOAT_EQ(scale.UnitFills()[3], 0.1f / 1500);
}

// Shared by both tables below: for ScoreToFill the score is the input and the fill is expected,
// for FillToScore it is the other way round.
struct FillCase {
  int32_t score;
  float fill;
};

class ScoreToFill : public testing::TestWithParam<FillCase> {};

// Within a segment the fill grows evenly: 2500 is 500 points past the second threshold, so 0.6 +
// 500 × 0.3 / 1000 = 0.75. Scores below 0 give 0 and scores past 4500 give 1.
TEST_P(ScoreToFill, IsPiecewiseLinear) {
  EXPECT_NEAR(ThreeStars().DefineNormalizedFillAmount(GetParam().score), GetParam().fill, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreToFill,
                         testing::Values(FillCase{-50, 0}, FillCase{0, 0}, FillCase{500, 0.15f}, FillCase{1000, 0.3f},
                                         FillCase{1500, 0.45f}, FillCase{2500, 0.75f}, FillCase{3000, 0.9f},
                                         FillCase{4500, 1}, FillCase{90000, 1}),
                         [](const auto& info) {
                           return test_support::CaseName(info.index, "score " + std::to_string(info.param.score));
                         });

class FillToScore : public testing::TestWithParam<FillCase> {};

// A fill of 0.8 lies two thirds of the way from 0.6 to 0.9, which is 2666.67 points, cut to 2666.
// Fills outside 0 to 1 are held to the ends: -1 gives 0 and 2 gives 4500.
TEST_P(FillToScore, IsTheInverseTruncatedTowardZero) {
  EXPECT_EQ(ThreeStars().DefineScore(GetParam().fill), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Table, FillToScore,
                         testing::Values(FillCase{0, -1}, FillCase{0, 0}, FillCase{1000, 0.3f}, FillCase{1500, 0.45f},
                                         FillCase{2666, 0.8f}, FillCase{3000, 0.9f}, FillCase{4500, 1},
                                         FillCase{4500, 2}),
                         [](const auto& info) {
                           return test_support::CaseName(info.index,
                                                         "fill " + std::to_string(static_cast<int>(info.param.fill * 100)));
                         });

TEST(ScoreStarBarScale, ASegmentWithoutScoreRangeIsJumpedNotDividedByZero) {
  // Two stars on one threshold: the bar jumps from the first point to the second.
  const ScoreStarBarScale scale(1, {0.3f, 0.6f, 0.9f}, {1000, 1000, 3000});
  // The segment from 1000 to 1000 has no points to divide its 0.3 by, so its fill per point is 0.
  EXPECT_FLOAT_EQ(scale.UnitFills()[1], 0);
  // One point short of the shared threshold the first segment still applies: 999 × 0.0003 =
  // 0.2997. At 1000 the fill is already 0.6.
  EXPECT_NEAR(scale.DefineNormalizedFillAmount(999), 0.2997f, 1e-5f);
  EXPECT_NEAR(scale.DefineNormalizedFillAmount(1000), 0.6f, 1e-5f);
  EXPECT_NEAR(scale.DefineNormalizedFillAmount(2000), 0.75f, 1e-5f);
  // 0.45 lies inside the jump, where no score leads; it maps back to the threshold at which the
  // jump happens.
  EXPECT_EQ(scale.DefineScore(0.45f), 1000);
  EXPECT_EQ(scale.DefineScore(0.75f), 2000);
  // A first threshold of 0: the first point is reached at once.
  const ScoreStarBarScale zero(1, {0.5f}, {0});
  EXPECT_NEAR(zero.DefineNormalizedFillAmount(0), 1, 1e-5f) << "the bar is full at 1.5 × 0";
}

// With no thresholds there is nothing to scale against, so both directions return 0 whatever they
// are given.
TEST(ScoreStarBarScale, NoThresholdsKeepTheBarEmpty) {
  const ScoreStarBarScale none(1, {0.3f, 0.6f}, {});
  EXPECT_EQ(none.DefineNormalizedFillAmount(5000), 0);
  EXPECT_EQ(none.DefineScore(0.5f), 0);
  // More stage points than thresholds: the points without one are left out.
  const ScoreStarBarScale fewer(1, {0.3f, 0.6f, 0.9f}, {1000});
  // The top is 1.5 times the last threshold that was used, 1000, so the bar ends at 1500.
  EXPECT_EQ(fewer.StageScores(), (std::vector<int32_t>{0, 1000, 1500}));
}

// ---- the panel

class SoundRecorder : public framework::IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool, bool) override { sounds.push_back(typeAudio); }
  // Each comparison adds 0 or 1, so other sounds are recorded but not counted.
  int Bonus() const {
    int n = 0;
    for (int32_t s : sounds) n += s == static_cast<int32_t>(framework::TypeAudio::BONUS_SOUND);
    return n;
  }
  std::vector<int32_t> sounds;
};

// Runs the panel on the view tests' canvas with a recording sound player, so that a lit star can
// be told by its sound as well as by its image.
class StarBarTest : public viewtest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    common_.SoundManager = &sounds_;
  }

  // Builds a bar ready for use: Init gives it the thresholds, then Change(0, 0) starts it with no
  // saved score and no saved stars. Tests that need a saved best call Change again. With drawn
  // false the bar has no images.
  LeftUIScoreStarBarPanel& Bar(bool drawn = true) {
    hud::StarBarLayout layout;
    layout.height = 180;
    auto* bar = hud::BuildScoreStarBar(&CanvasRoot(), layout, drawn);
    static_cast<engine::RectTransform&>(bar->GetTransform()).SetAnchoredPosition({70, 10});
    LevelData::ScoreData data;
    data.ScoreToStageIdx = std::vector<int32_t>{1000, 2000, 3000};
    bar->Init(data, &common_);
    bar->Change(0, 0);
    return *bar;
  }
  // A burst is a child of its star's holder, so counting the children with a particle view gives
  // the bursts still alive on that star.
  static int Bursts(LeftUIScoreStarBarPanel& bar, std::size_t star) {
    int n = 0;
    for (engine::Transform* child : bar.starContainers[star]->Children())
      n += child->GetGameObject().GetComponent<framework::ParticleSystemView>() != nullptr;
    return n;
  }

  CommonData common_;
  SoundRecorder sounds_;
};

TEST_F(StarBarTest, TheBarsGeometryGivesTheScaleAndTheHudsAnimationValues) {
  LeftUIScoreStarBarPanel& bar = Bar();
  const float extent = bar.FullProgressUIExtent();
  // 180 less 45 leaves 135 units for a full bar; the mark's height is measured against this too.
  EXPECT_NEAR(extent, 180 - 2 * 30 * 0.75f, 1e-3f) << "the bar's container height";
  EXPECT_EQ(bar.Scale().StageScores(), (std::vector<int32_t>{0, 1000, 2000, 3000, 4500}));
  // The layout's own star points, 0.35 and 0.85 for the first and third star, not the 0.3 and 0.9
  // of the scale tests above.
  EXPECT_NEAR(bar.DefineNormalizedFillAmount(1000), 0.35f, 1e-4f) << "the first star's point";
  EXPECT_NEAR(bar.DefineNormalizedFillAmount(3000), 0.85f, 1e-4f);
  const auto& d = bar.ProgressData();
  EXPECT_FLOAT_EQ(d.Duration, 0.75f);
  EXPECT_FLOAT_EQ(d.ScaleDown.x, 0.9f);
  EXPECT_FLOAT_EQ(d.ScaleUp.x, 1.5f);
  EXPECT_FLOAT_EQ(d.ScaleNormal.x, 1.3f);
  EXPECT_FLOAT_EQ(d.ScaleDownDurationMod, 0.3f);
  EXPECT_FLOAT_EQ(d.ScaleUpDurationMod, 0.5f);
  EXPECT_FLOAT_EQ(d.ColorDownScaleUpDurationMod, 0.5f);
  EXPECT_FLOAT_EQ(d.ColorUpScaleUpDurationMod, 0.5f);
}

TEST_F(StarBarTest, TheBarFollowsTheControllersScoreAndTheMarkRidesOnIt) {
  LeftUIScoreStarBarPanel& bar = Bar();
  ScoreCtrl score(nullptr);
  // The panel is registered as an observer, so ChangeScore alone has to move the bar; the test
  // does not call the panel for it.
  score.AddObserver(&bar);
  score.ChangeScore(500);
  // 500 is halfway to the first threshold, so the fill is 0.175 and the mark stands at about 23.6
  // of 135.
  const float fill = bar.DefineNormalizedFillAmount(500);
  EXPECT_NEAR(bar.ProgressFillAmount(), fill, 1e-5f);
  EXPECT_NEAR(bar.progressBarImage->FillAmount(), fill, 1e-5f);
  EXPECT_NEAR(bar.MarkFillAmount(), fill, 1e-5f);
  EXPECT_NEAR(bar.MarkRectTransform->AnchoredPosition().y, bar.FullProgressUIExtent() * fill, 1e-3f);
  EXPECT_NEAR(bar.MarkRectTransform->AnchoredPosition().x, -8, 1e-3f) << "the mark keeps its side";
  // A change of 0 still redraws from the controller's score.
  bar.UpdateProgressByScore(0);
  bar.OnChangeScore(score, 0);
  EXPECT_NEAR(bar.ProgressFillAmount(), fill, 1e-5f);
  score.RemoveObserver(&bar);
}

// The mark shows the best score and the fill the current one. With 2500 saved, a score of 1500
// lowers only the fill, while 2600 beats the best and takes the mark along.
TEST_F(StarBarTest, BelowTheSavedScoreTheFillMovesButNotTheMark) {
  LeftUIScoreStarBarPanel& bar = Bar();
  bar.Change(2500, 2);
  const float saved = bar.DefineNormalizedFillAmount(2500);
  EXPECT_NEAR(bar.MarkFillAmount(), saved, 1e-5f);
  EXPECT_TRUE(bar.IsStarFull(0));
  EXPECT_TRUE(bar.IsStarFull(1));
  EXPECT_FALSE(bar.IsStarFull(2));
  bar.UpdateProgressByScore(1500);
  EXPECT_NEAR(bar.ProgressFillAmount(), bar.DefineNormalizedFillAmount(1500), 1e-5f);
  EXPECT_NEAR(bar.MarkFillAmount(), saved, 1e-5f);
  bar.UpdateProgressByScore(2600);
  EXPECT_NEAR(bar.MarkFillAmount(), bar.DefineNormalizedFillAmount(2600), 1e-5f) << "past the best, the mark follows";
}

TEST_F(StarBarTest, AStarLightsWithItsScaleAndColourAnimationThenSoundAndBurst) {
  LeftUIScoreStarBarPanel& bar = Bar();
  engine::Transform& holder = *bar.starContainers[0];
  // Taken before the update, because afterwards StarImage(0) returns the full star that replaces
  // this one.
  engine::Image* empty = bar.StarImage(0);
  bar.UpdateProgressByScore(1200);
  EXPECT_EQ(bar.AchievedStageNumber(), 1);
  engine::Image* full = bar.StarImage(0);
  ASSERT_NE(full, empty);
  EXPECT_TRUE(bar.IsStarFull(0));
  EXPECT_FLOAT_EQ(full->GetColor().a, 0) << "the full star starts clear";
  // A Ref reads as null once its image is destroyed, which the raw pointer could not show at the
  // end of the animation.
  const engine::Ref<engine::Image> emptyRef(empty);
  // Down to 0.9 over 0.225 s, up to 1.5 over the next 0.375 s, frame by frame.
  float low = 1, high = 1, lowAt = 0, highAt = 0;
  // 36 frames are 0.6 s, the shrinking and growing phases together: 0.3 and 0.5 of the 0.75 s
  // duration. The settling to 1.3 takes the remaining 0.15 s and is covered by the 0.2 s step
  // further down.
  for (int frame = 1; frame <= 36; ++frame) {
    Frames(1);
    const float x = holder.LocalScale().x;
    if (x < low) low = x, lowAt = frame / 60.0f;
    if (x > high) high = x, highAt = frame / 60.0f;
  }
  EXPECT_NEAR(low, 0.9f, 0.01f);
  // The turn at 0.225 s falls at frame 13.5, between two frames, hence the tolerance of one and a
  // half frames.
  EXPECT_NEAR(lowAt, 0.225f, 1.5f / 60);
  EXPECT_NEAR(high, 1.5f, 0.01f);
  EXPECT_NEAR(highAt, 0.6f, 1.5f / 60);
  EXPECT_NEAR(full->GetColor().a, 1, 1e-3f);
  EXPECT_EQ(sounds_.Bonus(), 1) << "the sound at the end of the colour-up";
  EXPECT_EQ(Bursts(bar, 0), 1);
  EXPECT_EQ(bar.starEffectPrefab, LeftUIScoreStarBarPanel::StarAppearEffectTemplate);
  Seconds(0.2);
  EXPECT_NEAR(holder.LocalScale().x, 1.3f, 1e-3f) << "and ends at 1.3";
  EXPECT_EQ(emptyRef.Get(), nullptr) << "the outgoing empty star is gone";
  for (engine::Transform* child : holder.Children()) {
    if (child->GetGameObject().GetComponent<framework::ParticleSystemView>()) {
      EXPECT_NEAR(child->LocalScale().x, LeftUIScoreStarBarPanel::StarEffectScale, 1e-6f);
    }
  }
  Seconds(1);
  EXPECT_EQ(Bursts(bar, 0), 0) << "the burst goes after its own duration";

  // No new stage: no sound, no burst.
  bar.UpdateProgressByScore(1900);
  Seconds(1);
  EXPECT_EQ(sounds_.Bonus(), 1);
  EXPECT_EQ(bar.BurstsPlayed(), 1);
  // The next star reuses the burst template.
  bar.UpdateProgressByScore(2000);
  Seconds(1);
  EXPECT_EQ(sounds_.Bonus(), 2);
  EXPECT_EQ(bar.BurstsPlayed(), 2);
  EXPECT_EQ(bar.starEffectPrefab, LeftUIScoreStarBarPanel::StarAppearEffectTemplate);
}

// One update from 0 to 2100 crosses two thresholds. Each star gets its own animation and sound,
// hence two bonus sounds.
TEST_F(StarBarTest, AnUpdateThatJumpsStarsLightsEveryStarReached) {
  LeftUIScoreStarBarPanel& bar = Bar();
  bar.UpdateProgressByScore(2100);
  EXPECT_EQ(bar.AchievedStageNumber(), 2);
  Seconds(1);
  EXPECT_TRUE(bar.IsStarFull(0)) << "the star jumped over is not left empty";
  EXPECT_TRUE(bar.IsStarFull(1));
  EXPECT_FALSE(bar.IsStarFull(2));
  EXPECT_EQ(sounds_.Bonus(), 2);
}

// Stars restored through Change are full at once, without animation, sound or burst. 4000 then
// reaches no further stage, so nothing is lit a second time.
TEST_F(StarBarTest, AllSavedStarsShowFullAndLaterUpdatesLightNothing) {
  LeftUIScoreStarBarPanel& bar = Bar();
  bar.Change(3200, 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(bar.IsStarFull(i)) << i;
  bar.UpdateProgressByScore(4000);
  Seconds(1);
  EXPECT_EQ(sounds_.Bonus(), 0);
  EXPECT_EQ(bar.BurstsPlayed(), 0);
  // The full star takes the place of the empty one instead of lying on top of it.
  EXPECT_EQ(bar.starContainers[0]->Children().size(), 1u) << "one star image in each holder";
}

TEST_F(StarBarTest, DisposingStopsTheStarAnimation) {
  LeftUIScoreStarBarPanel& bar = Bar();
  bar.UpdateProgressByScore(1000);
  // Shows that an animation is running before Dispose; without this, the silence afterwards would
  // prove nothing.
  EXPECT_GT(bar.Tweens().TagCount(), 0u);
  bar.Dispose();
  // Longer than the 0.6 s after which an undisturbed star plays its sound.
  Seconds(1);
  EXPECT_EQ(sounds_.Bonus(), 0);
}

// The score logic does not depend on the images: the fill, the stage and the sounds come out as on
// a drawn bar.
TEST_F(StarBarTest, TheBareBarKeepsItsNumbersWithoutImages) {
  LeftUIScoreStarBarPanel& bar = Bar(false);
  EXPECT_FALSE(bar.progressBarImage);
  bar.UpdateProgressByScore(2500);
  EXPECT_NEAR(bar.ProgressFillAmount(), bar.DefineNormalizedFillAmount(2500), 1e-5f);
  EXPECT_EQ(bar.AchievedStageNumber(), 2);
  Seconds(1);
  EXPECT_EQ(sounds_.Bonus(), 2);
}

TEST_F(StarBarTest, ShotEmptyPartFilledAndStarsLit) {
  camera->SetBackgroundColor({0.3f, 0.45f, 0.6f, 1});
  LeftUIScoreStarBarPanel& bar = Bar();
  Frames(1);
  Shot("star_bar_empty");
  // The bar's top stays inside the panel, the stars beside the bar.
  engine::Vector3 corners[4];
  // Corner 0 gives the lower edge and corner 2 the upper one, so the two checks keep the panel
  // within the picture's height.
  static_cast<engine::RectTransform&>(bar.GetTransform()).GetWorldCorners(corners);
  EXPECT_GE(corners[0].y, 0);
  EXPECT_LE(corners[2].y, kHeight);
  bar.UpdateProgressByScore(700);
  Frames(1);
  Shot("star_bar_part");
  bar.UpdateProgressByScore(2400);
  // Twice the star animation's 0.75 s, so both stars have settled in the picture.
  Seconds(1.5);
  Shot("star_bar_stars");
  EXPECT_TRUE(bar.IsStarFull(1));
}

}  // namespace
