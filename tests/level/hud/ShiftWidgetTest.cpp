// The shift widget: its slider values from its layout, the charge moved onto
// the bar (a rise to just below, then a spring onto it), the availability
// shown once the bar has risen, and the reset when the shift goes away
// (GAME_TEST_SHOTS=DIR: hud_shift).

#include <gtest/gtest.h>

#include <string>

#include "HudWidgetsSupport.h"
#include "level/hud/LevelShiftMoveWidget.h"

namespace {

using hudtest::HudTest;

class ClickRecorder : public LevelShiftMoveWidget::IObserver {
 public:
  void OnClickShift() override { ++clicks; }
  int clicks = 0;
};

// Widget() gives each test a widget that is laid out and initialised; Usable and Fill read the
// button's state and the full image's fill, which the slider's own value does not show directly.
class ShiftTest : public HudTest {
 protected:
  LevelShiftMoveWidget& Widget() {
    LevelShiftMoveWidget& widget = Placed(hud::BuildShiftMoveWidget(&Canvas()), {300, 200});
    Frames(1);  // laid out before it measures itself
    widget.Init(&clicks_);
    return widget;
  }
  static bool Usable(LevelShiftMoveWidget& w) { return w.shiftButtonView->Interactable(); }
  static float Fill(LevelShiftMoveWidget& w) { return w.shiftFullImageView->Image()->FillAmount(); }

  ClickRecorder clicks_;
};

TEST_F(ShiftTest, MeasuresTheBarAndStartsEmptyAndUnusable) {
  LevelShiftMoveWidget& widget = Widget();
  // The charge area is the bar less 4 px at each end; the full image fills it.
  EXPECT_NEAR(widget.SliderMinValue(), 4.0f / 130, 1e-4f);
  EXPECT_NEAR(widget.SliderMaxValue(), 126.0f / 130, 1e-4f);
  EXPECT_NEAR(widget.SliderValueMod(), 122.0f / 130, 1e-4f);
  EXPECT_NEAR(widget.SliderBottomImageValue(), 4.0f / 130, 1e-4f);
  EXPECT_NEAR(widget.SliderTopImageValue(), 126.0f / 130, 1e-4f);
  // The rise stops short of its target by 8/130 of the charge range, about 0.058.
  EXPECT_NEAR(widget.SliderElasticValue(), 122.0f / 130 * 8 / 130, 1e-4f);
  EXPECT_NEAR(widget.SliderValue(), widget.SliderMinValue(), 1e-5f);
  EXPECT_FALSE(widget.barSliderView->Slider()->Interactable());
  EXPECT_FALSE(Usable(widget));
  EXPECT_NEAR(Fill(widget), 0, 1e-5f);
}

struct ChargeCase {
  float charge;
  float fill;  // of the full image, once settled
};

// Joins the fixture with the parameter interface, so ShiftTest itself stays a plain fixture for
// the TEST_F cases.
class ChargeTable : public ShiftTest, public testing::WithParamInterface<ChargeCase> {};

// The slider and the image use different scales: at charge 0 the slider rests at its minimum,
// about 0.031, while the image's fill is 0.
TEST_P(ChargeTable, TheBarSettlesOnTheCharge) {
  LevelShiftMoveWidget& widget = Widget();
  widget.ShowProgress(GetParam().charge);
  Seconds(2);
  EXPECT_NEAR(widget.SliderValue(), widget.SliderTarget(GetParam().charge), 1e-4f);
  EXPECT_NEAR(Fill(widget), GetParam().fill, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, ChargeTable,
                         testing::Values(ChargeCase{0, 0}, ChargeCase{0.25f, 0.25f}, ChargeCase{0.5f, 0.5f},
                                         ChargeCase{0.8f, 0.8f}, ChargeCase{1, 1}),
                         [](const auto& info) {
                           return test_support::CaseName(info.index,
                                                         "charge " + std::to_string(static_cast<int>(info.param.charge * 100)));
                         });

TEST_F(ShiftTest, RisesToJustBelowTheChargeThenTheButtonBecomesUsableAndTheBarSprings) {
  LevelShiftMoveWidget& widget = Widget();
  const float target = widget.SliderTarget(1);
  // The time to cover the whole way to the target at the widget's speed. The rise itself ends a
  // little earlier, below the target, so the test stops 0.1 s short and then goes on frame by
  // frame.
  const float rise = (target - widget.SliderMinValue()) / widget.sliderValueToSecondSpeed;
  // Only leaves a request; the button changes when the rise started by ShowProgress has ended.
  widget.ShowAvailability(true);
  widget.ShowProgress(1);
  Seconds(rise - 0.1);
  EXPECT_LT(widget.SliderValue(), target - widget.SliderElasticValue());
  EXPECT_FALSE(Usable(widget)) << "shown only when the bar has risen";
  int frames = 0;
  // Stops on the very frame the button turns usable, so the slider can be read before the spring
  // moves it on. The limit of 20 ends the loop if that never happens.
  while (!Usable(widget) && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 8) << "usable as the rise ends";
  EXPECT_NEAR(widget.SliderValue(), target - widget.SliderElasticValue(), 1e-3f) << "just below the charge";
  EXPECT_TRUE(Usable(widget)) << "after the rise, not after the spring";
  // The request is used up once applied, so a later charge does not apply it again.
  EXPECT_FALSE(widget.requestShowAvailability);
  Seconds(1);
  EXPECT_NEAR(widget.SliderValue(), target, 1e-4f);
}

// When the charge matches the bar's present value there is no rise to wait for, so the request is
// applied within the ShowProgress call.
TEST_F(ShiftTest, AChargeOnTheCurrentValueAppliesThePendingAvailabilityAtOnce) {
  LevelShiftMoveWidget& widget = Widget();
  widget.ShowAvailability(true);
  widget.ShowProgress(0);
  EXPECT_TRUE(Usable(widget)) << "an empty charge never animates";
  widget.ShowProgress(0.5f);
  Seconds(2);
  widget.ShowAvailability(true);
  widget.ShowProgress(0.5f);
  EXPECT_TRUE(Usable(widget));
}

TEST_F(ShiftTest, ANewerChargeReplacesTheRiseAndItsAvailabilityCheck) {
  LevelShiftMoveWidget& widget = Widget();
  widget.ShowAvailability(true);
  widget.ShowProgress(0.5f);
  Seconds(0.1);
  widget.ShowProgress(1);
  // Measured from where the first rise has brought the slider, not from its minimum, because the
  // new rise starts there.
  const float rise = (widget.SliderTarget(1) - widget.SliderValue()) / widget.sliderValueToSecondSpeed;
  Seconds(rise - 0.05);
  EXPECT_FALSE(Usable(widget)) << "the first rise's check died with it";
  Seconds(0.1);
  EXPECT_TRUE(Usable(widget));
}

TEST_F(ShiftTest, BecomingUnavailableEmptiesTheBarAndDisablesTheButton) {
  LevelShiftMoveWidget& widget = Widget();
  widget.ShowAvailability(true);
  widget.ShowProgress(1);
  Seconds(2);
  ASSERT_TRUE(Usable(widget));
  widget.ShowAvailability(false);
  // Without availability a charge resets the bar instead of raising it. The values are read with
  // no time stepped, so the reset has to be immediate.
  widget.ShowProgress(1);
  EXPECT_NEAR(widget.SliderValue(), widget.SliderMinValue(), 1e-5f) << "even with a charge shown";
  EXPECT_NEAR(Fill(widget), 0, 1e-5f);
  EXPECT_FALSE(Usable(widget));
  EXPECT_FLOAT_EQ(widget.shiftImageContainerView->LocalScale().x, 1) << "the available animation undone";
  EXPECT_FLOAT_EQ(widget.glowImageView->ColorAlpha(), 0);
}

TEST_F(ShiftTest, TheButtonReportsItsClickAndFollowsTheEnableFlag) {
  LevelShiftMoveWidget& widget = Widget();
  widget.shiftButtonView->Button->OnClick().Invoke();
  EXPECT_EQ(clicks_.clicks, 1);
  widget.SetEnabled(false);
  EXPECT_FALSE(widget.shiftButtonView->Enabled());
  widget.SetEnabled(true);
  EXPECT_TRUE(widget.shiftButtonView->Enabled());
}

// After 0.2 s the bar is still on its way up, so a value that stays the same for another second
// shows that the movement was stopped.
TEST_F(ShiftTest, TheSceneEndStopsTheBar) {
  LevelShiftMoveWidget& widget = Widget();
  widget.ShowProgress(1);
  Seconds(0.2);
  const float at = widget.SliderValue();
  widget.OnDestroyScene();
  Seconds(1);
  EXPECT_FLOAT_EQ(widget.SliderValue(), at);
}

TEST_F(ShiftTest, Picture) {
  LevelShiftMoveWidget& half = Widget();
  half.ShowProgress(0.45f);
  // Built by hand because Widget() places every widget at the same spot; the frame before Init is
  // needed here too, for the measuring.
  LevelShiftMoveWidget& full = Placed(hud::BuildShiftMoveWidget(&Canvas()), {200, 200});
  Frames(1);
  full.Init(&clicks_);
  full.ShowAvailability(true);
  full.ShowProgress(1);
  Seconds(2);
  Shot("hud_shift");
}

}  // namespace
