// The moves counter (steps or timer, its bounce, its label in every
// language) and the gravity indicator (its sprites per gravity, the drain
// per physics step, the switch) (GAME_TEST_SHOTS=DIR: hud_counter_en, _fr,
// _ru, hud_counter_timer, hud_gravity).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HudWidgetsSupport.h"
#include "engine/Resources.h"
#include "level/hud/CounterUI.h"
#include "level/hud/GravityIndicator.h"
#include "shop/views/ItemView.h"

namespace {

using hudtest::HudTest;

// ---- the counter

class CounterTest : public HudTest {
 protected:
  // Builds a new widget on each call, under the canvas the fixture shares, and runs Init on it
  // before handing it out. A test that wants another language has to choose it before this call,
  // as the label test does.
  CounterUI& Counter() {
    CounterUI& counter = Placed(hud::BuildCounterUI(&Canvas()), {180, 580});
    counter.Init(common_);
    return counter;
  }
  static float NumberScale(CounterUI& c) { return c.StepCounterText->GetTransform().LocalScale().x; }
};

// The setters go through the ICounterUI reference, while the panels and texts are checked on the
// concrete class, so the interface calls are shown to reach the real widgets.
TEST_F(CounterTest, ShowsTheMovesPanelOrTheTimerPanel) {
  CounterUI& counter = Counter();
  ICounterUI& shown = counter;
  shown.SelectStepAndTimer(true);
  shown.SetStepCounter(12);
  EXPECT_TRUE(counter.StepPanel->ActiveSelf());
  EXPECT_FALSE(counter.TimerPanel->ActiveSelf());
  EXPECT_EQ(counter.StepCounterText->GetText(), "12");
  shown.SelectStepAndTimer(false);
  // 75 seconds is one whole minute and 15 over, both padded to two digits: "01:15".
  shown.SetTimer(75);
  EXPECT_FALSE(counter.StepPanel->ActiveSelf());
  EXPECT_TRUE(counter.TimerPanel->ActiveSelf());
  EXPECT_EQ(counter.TimerText->GetText(), "01:15");
  shown.SetTimer(-3);
  EXPECT_EQ(counter.TimerText->GetText(), "00:00") << "a late tick never shows a negative time";
}

TEST_F(CounterTest, TheStartUpRegistersTheTemplatesABuilderUses) {
  EXPECT_TRUE(engine::Templates::Has(hud::PauseDialogTemplate));
  EXPECT_NE(hud::BuildCounterUI(&Canvas()), nullptr);
}

// The scale of the number is the evidence here. It has to keep peaking long after the first loop,
// then return to 1 and stay there once StopBounce is called.
TEST_F(CounterTest, BouncesInALoopUntilStoppedAtOnce) {
  CounterUI& counter = Counter();
  counter.SetStepCounter(4);
  Frames(1);
  counter.StartBounce();
  float largest = 0;
  for (int i = 0; i < 90; ++i) {  // one and a half seconds: more than two loops
    Frames(1);
    // The 90 frames hold more than two loops, so one loop is shorter than 45 frames. Sampling from
    // i = 46 therefore leaves the first loop out, and a bounce that ran once and ended could not
    // pass.
    if (i > 45) largest = std::max(largest, NumberScale(counter));
  }
  EXPECT_TRUE(counter.IsBouncing());
  EXPECT_GT(largest, 1.2f) << "still bouncing in its third loop";
  counter.StopBounce();
  EXPECT_FALSE(counter.IsBouncing());
  // No frame runs between StopBounce and this check, so the stop itself has to put the scale back
  // rather than leave it to a later update.
  EXPECT_FLOAT_EQ(NumberScale(counter), 1);
  // A tween that outlived the stop would write the scale again on a later frame. ASSERT ends the
  // test at the first such frame, so the message names the frame where it began.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_FLOAT_EQ(NumberScale(counter), 1) << "frame " << i << " after the stop";
  }
}

TEST_F(CounterTest, TheLabelIsTheLanguagesMovesInCapitals) {
  const std::pair<LanguageISOCode, const char*> expected[] = {
      {LanguageISOCode::en, "MOVES"}, {LanguageISOCode::fr, "COUPS"}, {LanguageISOCode::ru, "ХОДЫ"}};
  for (const auto& [code, label] : expected) {
    // The language is set before the counter is built, so the label is checked as it comes out of
    // Init and not after a switch on a living widget.
    Language(code);
    CounterUI& counter = Counter();
    EXPECT_EQ(counter.StepsText->GetText(), label);
    engine::Destroy(&counter.GetGameObject());
  }
}

// ToUpper is static and needs no scene, hence a plain TEST without the HUD fixture. The strings
// are UTF-8, so most of the letters here take two bytes and cannot be raised one byte at a time.
TEST(HudUpperCase, CapitalisesTheLettersOfTheThreeLanguagesAndKeepsTheRest) {
  EXPECT_EQ(shop_views::ItemViewUtils::ToUpper("moves 5!"), "MOVES 5!");
  // Most accented Latin letters sit 0x20 above their capital, as é (U+00E9) does above É (U+00C9).
  // Two here do not: ÿ (U+00FF) goes up to Ÿ (U+0178), and œ (U+0153) is one above Œ (U+0152).
  EXPECT_EQ(shop_views::ItemViewUtils::ToUpper("élève œuvre ÿ ç"), "ÉLÈVE ŒUVRE Ÿ Ç");
  // ё (U+0451) lies 0x50 above Ё (U+0401), while the other letters here lie 0x20 above theirs. The
  // lead byte can change too: х is D1 85 and Х is D0 A5.
  EXPECT_EQ(shop_views::ItemViewUtils::ToUpper("ходы ёж"), "ХОДЫ ЁЖ");
  // ÷ (U+00F7) lies among the lowercase Latin letters, and taking 0x20 off it would give ×. ß has
  // no single capital in this range, so it stays as well.
  EXPECT_EQ(shop_views::ItemViewUtils::ToUpper("÷ ß 日本"), "÷ ß 日本");
  // 0xC3 opens a two-byte sequence whose second byte is absent, so the conversion must not read on
  // past the end of the string.
  EXPECT_EQ(shop_views::ItemViewUtils::ToUpper("a\xC3"), "A\xC3") << "a cut sequence is kept as it is";
}

TEST_F(CounterTest, Pictures) {
  for (LanguageISOCode code : hudtest::kLanguages) {
    Language(code);
    CounterUI& counter = Counter();
    // Russian gets one digit and the other languages two, so the pictures show the number at both
    // widths.
    counter.SetStepCounter(code == LanguageISOCode::ru ? 8 : 25);
    Frames(2);
    Shot("hud_counter_" + framework::EnumToString(code));
    // Removed once its picture is taken, so that the next one, and the timer's after the loop,
    // does not show counters on top of each other.
    engine::Destroy(&counter.GetGameObject());
  }
  CounterUI& timer = Counter();
  timer.SelectStepAndTimer(false);
  timer.SetTimer(94);
  Frames(2);
  Shot("hud_counter_timer");
}

// ---- the gravity indicator

class GravityTest : public HudTest {
 protected:
  // With a fixed step of 1/60 s, frames can be counted as drain steps: Frames(10) takes ten
  // hundredths off the fill. The expected values in the drain and switch tests rest on this.
  void SetUp() override {
    HudTest::SetUp();
    engine::Time::SetFixedDeltaTime(1.0f / 60);  // one physics step a frame
  }
  GravityIndicator& Indicator(engine::Vector2 at = {180, 320}) {
    return Placed(hud::BuildGravityIndicator(&Canvas()), at);
  }
  // The sprites are compared as pointers, so a check passes only when the indicator holds the very
  // object that loading the same name gives here.
  static std::shared_ptr<engine::Sprite> Art(const std::string& name) {
    return engine::Resources::LoadSprite("Sprites/Hud/" + name);
  }
  // Reads the image behind the fill. The indicator's own FillAmount() follows the front image, so
  // the two differ as soon as a drain starts.
  static float EmptyFill(GravityIndicator& g) { return g.gravityImageEmpty->Image()->FillAmount(); }
};

// One row of the sprite table: what OnInited is given, and the art names expected on the two
// images. With volatileGravity false, or with Undefined, both images share "gravity_base".
struct SpriteCase {
  GravityDirect gravity;
  bool volatileGravity;
  std::string fill, empty;
};

class GravitySprites : public GravityTest, public testing::WithParamInterface<SpriteCase> {};

TEST_P(GravitySprites, FollowTheDirectionOnlyWhenTheGravityChangesInPlay) {
  GravityIndicator& indicator = Indicator();
  const SpriteCase& c = GetParam();
  indicator.OnInited(c.gravity, c.volatileGravity);
  EXPECT_EQ(indicator.gravityImageFill->Sprite(), Art(c.fill));
  EXPECT_EQ(indicator.gravityImageEmpty->Sprite(), Art(c.empty));
  EXPECT_FLOAT_EQ(indicator.FillAmount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GravitySprites,
    testing::Values(SpriteCase{GravityDirect::Top, true, "gravity_top_fill", "gravity_top_empty"},
                    SpriteCase{GravityDirect::Left, true, "gravity_left_fill", "gravity_left_empty"},
                    SpriteCase{GravityDirect::Right, true, "gravity_right_fill", "gravity_right_empty"},
                    SpriteCase{GravityDirect::Bottom, true, "gravity_bottom_fill", "gravity_bottom_empty"},
                    SpriteCase{GravityDirect::Undefined, true, "gravity_base", "gravity_base"},
                    SpriteCase{GravityDirect::Top, false, "gravity_base", "gravity_base"},
                    SpriteCase{GravityDirect::Right, false, "gravity_base", "gravity_base"}),
    [](const auto& info) {
      return test_support::CaseName(info.index, framework::EnumToString(info.param.gravity) +
                                                    (info.param.volatileGravity ? " changing" : " fixed"));
    });

TEST_F(GravityTest, AValueOutsideTheEnumIsAnErrorAndChangesNothing) {
  GravityIndicator& indicator = Indicator();
  indicator.Init(GravityDirect::Left, true);
  try {
    // The cast makes a value no enumerator has. Left was set first, so the check after the catch
    // can tell an untouched sprite from one replaced before the error was thrown.
    indicator.Init(static_cast<GravityDirect>(9), true);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Wrong data provided for gravity");
  }
  EXPECT_EQ(indicator.gravityImageFill->Sprite(), Art("gravity_left_fill"));
}

// The drain goes on while the fill is above the share. From 1 it is 0.99 at once, 0.89 after ten
// frames, and would be 0.29 after sixty more if it did not stop near 0.5.
TEST_F(GravityTest, TheFillDrainsByAHundredthEachPhysicsStepDownToTheShareLeft) {
  GravityIndicator& indicator = Indicator();
  indicator.OnInited(GravityDirect::Top, true);
  indicator.OnGravityProgressChanged(0.5f);
  EXPECT_NEAR(indicator.FillAmount(), 0.99f, 1e-4f) << "the first step is taken at once";
  Frames(10);
  EXPECT_NEAR(indicator.FillAmount(), 0.89f, 1e-3f);
  Frames(60);
  EXPECT_LE(indicator.FillAmount(), 0.5f);
  // Rounding may leave the fill a hair above 0.5 after fifty steps, which costs one more step, to
  // about 0.49. The margin is thus one step and a little over.
  EXPECT_GT(indicator.FillAmount(), 0.5f - 0.0101f) << "no longer above the share, and not a step below";
  EXPECT_FLOAT_EQ(EmptyFill(indicator), 1) << "the empty arrow stays whole behind the fill";
  EXPECT_EQ(indicator.gravityImageFill->Sprite(), Art("gravity_top_fill"));
}

TEST_F(GravityTest, ASwitchDrainsToNothingThenRefillsWithTheNewDirection) {
  GravityIndicator& indicator = Indicator();
  indicator.OnInited(GravityDirect::Top, true);
  indicator.OnGravityProgressChanged(0.5f);
  Frames(70);
  indicator.OnGravityChanged(GravityDirect::Left);
  // Some 0.5 is left when the switch comes, so twenty frames bring it to about 0.3, still with the
  // old sprite.
  Frames(20);
  EXPECT_LT(indicator.FillAmount(), 0.35f);
  EXPECT_EQ(indicator.gravityImageFill->Sprite(), Art("gravity_top_fill")) << "the old arrow drains";
  // The fill is empty about fifty frames after the switch, which leaves some ten of these forty. A
  // refill by hundredths could not reach 1 in that time.
  Frames(40);
  EXPECT_FLOAT_EQ(indicator.FillAmount(), 1);
  EXPECT_EQ(indicator.Gravity(), GravityDirect::Left);
  EXPECT_EQ(indicator.gravityImageFill->Sprite(), Art("gravity_left_fill"));
  EXPECT_EQ(indicator.gravityImageEmpty->Sprite(), Art("gravity_left_empty"));
}

// The test is made on the image on show: a share above what the fill shows
// is shown at once (the empty image behind it is always whole, so a test on
// it never let a rise through).
TEST_F(GravityTest, AShareAboveTheShownFillIsShownAtOnce) {
  GravityIndicator& indicator = Indicator();
  indicator.OnInited(GravityDirect::Bottom, true);
  indicator.OnGravityProgressChanged(0.5f);
  Frames(70);
  indicator.OnGravityProgressChanged(0.75f);
  EXPECT_FLOAT_EQ(indicator.FillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(EmptyFill(indicator), 1);
  // If the drain towards the earlier 0.5 were still running, these thirty frames would be enough
  // to pull 0.75 back down to it.
  Frames(30);
  EXPECT_FLOAT_EQ(indicator.FillAmount(), 0.75f) << "nothing drains it back";
}

TEST_F(GravityTest, ASwitchOnAnEmptyFillStillShowsTheNewDirection) {
  GravityIndicator& indicator = Indicator();
  indicator.OnInited(GravityDirect::Top, true);
  // Empties the image directly, without a drain. The switch then has nothing to take away, yet it
  // must still reach the step that swaps the sprites and refills.
  indicator.gravityImageFill->Image()->SetFillAmount(0);
  indicator.OnGravityChanged(GravityDirect::Right);
  Frames(1);
  EXPECT_FLOAT_EQ(indicator.FillAmount(), 1);
  EXPECT_EQ(indicator.gravityImageFill->Sprite(), Art("gravity_right_fill"));
}

TEST_F(GravityTest, TheJumpPlaysWithOrWithoutItsGlow) {
  GravityIndicator& indicator = Indicator();
  indicator.OnInited(GravityDirect::Top, true);
  indicator.PlayJumpAnimation(true);
  EXPECT_TRUE(indicator.glowImages[0]->ActiveSelf());
  EXPECT_TRUE(indicator.view->AnimatorCtrl()->HasPlayback());
  Seconds(1);
  // The second jump plays on the same indicator, so the glow switched on by the first has to be
  // switched off and not merely left alone.
  indicator.PlayJumpAnimation(false);
  EXPECT_FALSE(indicator.glowImages[0]->ActiveSelf());
}

TEST_F(GravityTest, Pictures) {
  const std::pair<GravityDirect, float> shown[] = {
      {GravityDirect::Top, 1}, {GravityDirect::Left, 0.7f}, {GravityDirect::Right, 0.45f}, {GravityDirect::Bottom, 0.2f}};
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    GravityIndicator& indicator = Indicator({60.0f + 80 * i, 360});
    indicator.OnInited(shown[i].first, true);
    // The fill is set on the image itself, which gives each arrow its share for the picture
    // without waiting for physics steps.
    indicator.gravityImageFill->Image()->SetFillAmount(shown[i].second);
  }
  GravityIndicator& fixed = Indicator({180, 260});
  fixed.OnInited(GravityDirect::Bottom, false);
  GravityIndicator& glowing = Indicator({180, 460});
  glowing.OnInited(GravityDirect::Left, true);
  glowing.PlayJumpAnimation(true);
  Frames(8);
  Shot("hud_gravity");
}

}  // namespace
