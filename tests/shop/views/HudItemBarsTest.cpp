// The HUD bars: the star bar's progress text, lifting a bar over a dialog,
// the star and life widgets' change animations, the life countdown; and a
// picture of the three bars (GAME_TEST_SHOTS=DIR: hud_bars_<lang>).

#include <gtest/gtest.h>

#include <string>

#include "ShopViewsTestSupport.h"
#include "engine/motion/Animator.h"
#include "framework/utilities/Enum.h"
#include "shop/views/HudBarTemplates.h"
#include "shop/views/HudItemBars.h"

namespace {

using namespace shop_views;
namespace templates = HudBarTemplates;

// Shared fixture. Make builds a view from its template under CanvasRoot() and places it, a test
// drives it by direct calls and lets time pass with Frames or Seconds, and the helpers below read
// the resulting labels, digits and visibility back from the scene objects. The star, life and
// timer groups add their own parameters or members on top of it.
class HudItemBarsTest : public shopviews_test::ShopViewsTest {
 protected:
  void SetUp() override {
    ShopViewsTest::SetUp();
  }
  template <typename V>
  V* Make(std::string_view path, float x = 240, float y = 240) {
    auto* view = framework::ViewTemplates::Instantiate<V>(path, &CanvasRoot());
    EXPECT_NE(view, nullptr) << path;
    PlaceAt(*view->SceneObject(), x, y);
    return view;
  }
  // Floating change labels under a transform, by their text.
  static int Labels(engine::Transform& under, const std::string& text) {
    // Counts depth first: each child is checked, then its own subtree is added, while the starting
    // transform is not checked itself. The text must match exactly, so "+2" does not count a
    // "+20".
    int n = 0;
    for (engine::Transform* child : under.Children()) {
      auto* label = child->GetGameObject().GetComponent<framework::OutlineTextView>();
      if (label && label->Text() == text) ++n;
      n += Labels(*child, text);
    }
    return n;
  }
  static std::string Timer(const framework::TimerTextView& timer) {
    return timer.MinutesText->GetText() + ":" + timer.SecondsText->GetText();
  }
  static bool Shown(const framework::View* view) { return view->SceneObject()->ActiveSelf(); }

  // The observer is a member of the fixture, so the pointer handed to Init stays valid for the
  // whole test body.
  ItemWidget::IObserver* NoReports() { return &silent_; }

 private:
  class Silent : public ItemWidget::IObserver {
    void OnPointerDownItemWidget(ItemWidget&) override {}
    void OnPointerUpItemWidget(ItemWidget&) override {}
    void OnClickItemWidget(ItemWidget&) override {}
    void OnClickItemWidgetCounter(ItemWidget&) override {}
  } silent_;
};

// ---- the star bar's progress

struct ProgressCase {
  float progress;
  std::string text;
};

// The parameter interface is added here and not in HudItemBarsTest, so that plain TEST_F cases can
// share the same base.
class StarBarProgress : public HudItemBarsTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(StarBarProgress, SetsTheSliderAndTheRoundedPercent) {
  auto* bar = Make<StarBarView>(templates::StarBar);
  ASSERT_NE(bar->progressSlider, nullptr);
  bar->UpdateProgress(GetParam().progress);
  // The slider keeps the exact fraction; rounding applies to the text alone.
  EXPECT_FLOAT_EQ(bar->progressSlider->Value(), GetParam().progress);
  EXPECT_EQ(bar->progressSliderText->Text(), GetParam().text);
}

// 0.125 and 0.375 are exact in binary, so they are true ties at 12.5 and 37.5, and both go to the
// even neighbour: 12 and 38. Rounding halves up would give 13 for the first. 0.999 is 99.9 percent
// and already reads "100%" before the slider is full.
INSTANTIATE_TEST_SUITE_P(Table, StarBarProgress,
                         testing::Values(ProgressCase{0.333f, "33%"}, ProgressCase{0.125f, "12%"},
                                         ProgressCase{0.375f, "38%"}, ProgressCase{0, "0%"}, ProgressCase{1, "100%"},
                                         ProgressCase{0.999f, "100%"}),
                         [](const auto& info) { return test_support::CaseName(info.index, info.param.text); });

// ---- lifting over a dialog

TEST_F(HudItemBarsTest, ABarLiftedOverADialogIgnoresTapsUntilDropped) {
  auto* bar = Make<ItemBarView>(templates::CrystalBar);
  bar->ItemWidget->Init(NoReports());
  // Read before the first push, so the last checks compare with the values the bar had when it was
  // made.
  const int layer = bar->SortingLayerID(), order = bar->SortingOrder();
  // The third argument becomes the flag that GetSortingValueData returns, and false also disables
  // the counter's button.
  bar->PushSortingValue(7, 40, false);
  EXPECT_EQ(bar->SortingLayerID(), 7);
  EXPECT_EQ(bar->SortingOrder(), 40);
  EXPECT_FALSE(bar->GetSortingValueData());
  EXPECT_FALSE(bar->ItemWidget->counterTextButtonView->Enabled());
  bar->PushSortingValue(8, 60, false);
  // Pops (8, 60) while (7, 40) is still in force. The true passed here does not win: the flag goes
  // back to the false pushed along with 40.
  bar->PopSortingValue(true);
  EXPECT_EQ(bar->SortingOrder(), 40);
  EXPECT_FALSE(bar->GetSortingValueData()) << "a deeper entry restores the flag it stored";
  // With no pushed entry left, the bar's own layer and order return and its button works again.
  bar->PopSortingValue(true);
  EXPECT_EQ(bar->SortingLayerID(), layer);
  EXPECT_EQ(bar->SortingOrder(), order);
  EXPECT_TRUE(bar->GetSortingValueData());
  EXPECT_TRUE(bar->ItemWidget->counterTextButtonView->Enabled());
}

// ---- the star widget

TEST_F(HudItemBarsTest, AStarChangeOfNothingOnlyPulses) {
  auto* widget = Make<StarWidget>(templates::StarWidget);
  widget->Init(NoReports());
  widget->ShowCount(10);
  Frames(1);
  ASSERT_EQ(widget->CounterText(), "10");
  // One character view for each digit of "10".
  EXPECT_EQ(widget->counterSpriteText->CharacterViews().size(), 2u);
  // The first argument is the new count, the second the difference. A difference of 0 leaves the
  // text at "10" although 12 was passed, so a caller that wants the number written must pass the
  // real change.
  widget->ShowChangeCount(12, 0);
  Frames(1);
  EXPECT_EQ(widget->animator->CurrentStateName(), "UpdateCounter");
  EXPECT_EQ(widget->CounterText(), "10");
  EXPECT_EQ(Labels(*widget->Transform(), "+2"), 0);
}

TEST_F(HudItemBarsTest, AStarChangeFloatsTheChangeAndWritesTheCount) {
  auto* widget = Make<StarWidget>(templates::StarWidget);
  widget->Init(NoReports());
  widget->ShowCount(10);
  Frames(1);
  widget->ShowChangeCount(12, 2);
  // No frame has passed yet: the new count and its floating label are both there as soon as the
  // call returns.
  EXPECT_EQ(widget->CounterText(), "12");
  EXPECT_EQ(Labels(*widget->counterSpriteText->Transform(), "+2"), 1);
  Frames(1);
  EXPECT_EQ(widget->animator->CurrentStateName(), "UpdateCounter");
  Seconds(3);
  EXPECT_EQ(Labels(*widget->Transform(), "+2"), 0) << "the label is gone once it has arrived";
}

// ---- the life widget

struct LifeCase {
  int32_t count, change;
  bool bounce, effect;
  // An empty label means that the label check is skipped for this case.
  std::string label;
};

class LifeChange : public HudItemBarsTest, public testing::WithParamInterface<LifeCase> {};

TEST_P(LifeChange, BouncesFloatsAndOnALossBursts) {
  const LifeCase& c = GetParam();
  auto* widget = Make<LifeWidget>(templates::LifeWidget);
  widget->Init(NoReports());
  // Needed for the clip comparison below: if bounceClip were null, it would equal a null playback
  // clip and look like a bounce.
  ASSERT_NE(widget->bounceClip, nullptr);
  Frames(1);
  widget->ShowChangeCount(c.count, c.change);
  // Clips are compared by address, so a bounce means that the very clip held by the widget is
  // playing, not one that resembles it.
  const auto* playing = widget->buttonView->animator->PlaybackClip().get();
  EXPECT_EQ(playing == widget->bounceClip.get(), c.bounce);
  EXPECT_EQ(widget->ReduceEffectsPlayed(), c.effect ? 1 : 0);
  EXPECT_EQ(widget->Transform()->GetGameObject().FindChild("LifeWidgetReduceEffect") != nullptr, c.effect);
  if (!c.label.empty()) {
    EXPECT_EQ(Labels(*widget->Transform(), c.label), 1);
  }
  Seconds(3);
  EXPECT_EQ(widget->Transform()->GetGameObject().FindChild("LifeWidgetReduceEffect"), nullptr)
      << "the effect is removed after its own duration";
}

// A loss bounces, floats "-1" and bursts; a gain bounces and floats "+1" without the burst; a
// change of 0 does neither.
INSTANTIATE_TEST_SUITE_P(Table, LifeChange,
                         testing::Values(LifeCase{3, -1, true, true, "-1"}, LifeCase{5, 1, true, false, "+1"},
                                         LifeCase{4, 0, false, false, ""}),
                         [](const auto& info) {
                           return test_support::CaseName(info.index, "change " + std::to_string(info.param.change));
                         });

TEST_F(HudItemBarsTest, DisposingAWidgetStopsItsFloatingLabels) {
  auto* widget = Make<LifeWidget>(templates::LifeWidget);
  widget->Init(NoReports());
  widget->ShowChangeCount(4, 1);
  widget->Dispose();
  // The same wait clears the label in the star test. Here it stays, because the tween that would
  // have removed it ended with Dispose.
  Seconds(3);
  EXPECT_EQ(Labels(*widget->Transform(), "+1"), 1) << "its tweens were stopped, so nothing removed it";
}

// ---- the life countdown

class LifeTimerTest : public HudItemBarsTest {
 protected:
  void SetUp() override {
    HudItemBarsTest::SetUp();
    bar = Make<ItemBarView>(templates::LifeBar);
    timer = bar->SceneObject()->GetComponent<LifeRegenTimer>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use timer
    // without checking it again.
    ASSERT_NE(timer, nullptr);
  }
  // The two places differ. In the widget the label and the digits replace each other, while in the
  // hat window both appear together during a count and both are hidden otherwise.
  void ExpectCounting(bool counting) {
    EXPECT_EQ(timer->IsCounting(), counting);
    EXPECT_EQ(Shown(timer->timerLabelTextWidget), !counting);
    EXPECT_EQ(Shown(timer->timerTextViewWidget), counting);
    EXPECT_EQ(Shown(timer->timerLabelTextHatWindow), counting);
    EXPECT_EQ(Shown(timer->timerTextViewHatWindow), counting);
  }
  ItemBarView* bar = nullptr;
  LifeRegenTimer* timer = nullptr;
};

TEST_F(LifeTimerTest, StartsIdle) { ExpectCounting(false); }

struct TimerCase {
  int32_t seconds;
  std::string first;
};

class LifeTimerFirstTick : public LifeTimerTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(LifeTimerFirstTick, ShowsOneSecondLessOnTheNextFrame) {
  timer->Launch(GetParam().seconds);
  Frames(1);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), GetParam().first);
  EXPECT_EQ(Timer(*timer->timerTextViewHatWindow), GetParam().first);
}

// The first tick comes off before anything is compared: 125 becomes 124, shown as 02:04. From an
// hour up the two fields hold hours and minutes: 5400 becomes 5399, which is 1 h 29 min 59 s, so
// "01:29". 61 becomes 60 and reads "01:00" in minutes and seconds.
INSTANTIATE_TEST_SUITE_P(Table, LifeTimerFirstTick,
                         testing::Values(TimerCase{125, "02:04"}, TimerCase{5400, "01:29"}, TimerCase{61, "01:00"},
                                         TimerCase{1, "00:00"}),
                         [](const auto& info) {
                           return test_support::CaseName(info.index, std::to_string(info.param.seconds) + " s");
                         });

TEST_F(LifeTimerTest, CountsDownEachSecondAndReturnsToTheLabelAtZero) {
  timer->Launch(125);
  // Launch switches the views at once, before the first tick.
  ExpectCounting(true);
  Frames(1);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "02:04");
  Seconds(1);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "02:03");
  Seconds(10);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "01:53");
  // The ticks add up: 124 after the first frame, 123 a second later, 113 after ten more, then 113
  // seconds down to zero, where the count stops by itself.
  Seconds(113);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "00:00");
  ExpectCounting(false);
  Seconds(5);
  EXPECT_EQ(timer->RemainTimeSpan(), framework::TimeSpan::zero()) << "no tick after the stop";
}

TEST_F(LifeTimerTest, OneSecondStopsOnTheFirstTick) {
  timer->Launch(1);
  Frames(1);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "00:00");
  ExpectCounting(false);
}

TEST_F(LifeTimerTest, LaunchingAgainRestartsWithOneTick) {
  timer->Launch(100);
  // Leaves the first count partway through a second. If its ticks outlived the second Launch, the
  // display would lose two each second and read less than 00:47 below.
  Seconds(3.5);
  timer->Launch(50);
  Frames(1);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "00:49");
  Seconds(2);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "00:47") << "a single tick each second";
}

TEST_F(LifeTimerTest, NoTimeLeftStopsInsteadOfCountingBelowZero) {
  timer->Launch(20);
  Seconds(2);
  // 0 arrives while the count from 20 is running and must end it; -5 arrives when the timer is
  // already stopped and must leave zero, not a negative span.
  for (int32_t seconds : {0, -5}) {
    timer->Launch(seconds);
    ExpectCounting(false);
    Seconds(2);
    EXPECT_EQ(timer->RemainTimeSpan(), framework::TimeSpan::zero());
  }
}

TEST_F(LifeTimerTest, StopReturnsToTheLabelAndTheCountHalts) {
  timer->Launch(30);
  Seconds(2);
  timer->Stop();
  ExpectCounting(false);
  // Read after Stop, so the check is that the remaining time no longer moves, whatever its value.
  const auto left = timer->RemainTimeSpan();
  Seconds(3);
  EXPECT_EQ(timer->RemainTimeSpan(), left);
}

TEST_F(LifeTimerTest, TheCountHaltsWhileTimeIsFrozen) {
  timer->Launch(30);
  Frames(1);
  // Ticks follow scaled time, so three seconds at scale 0 take nothing off.
  engine::Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "00:29");
  // The count goes on from 29 without catching up on the frozen seconds.
  engine::Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(Timer(*timer->timerTextViewWidget), "00:28");
}

// ---- the picture

class HudBarShots : public HudItemBarsTest, public testing::WithParamInterface<LanguageISOCode> {};

TEST_P(HudBarShots, CrystalLifeWithTimerAndStar) {
  // The language is set first because the hat window's label is looked up in it further down.
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  auto* crystals = Make<ItemBarView>(templates::CrystalBar, 150, 430);
  crystals->ItemWidget->Init(NoReports());
  crystals->ItemWidget->Change(ItemType::Crystal, ScreenState(ItemType::Crystal));
  crystals->ItemWidget->ShowCount(12'345);
  auto* lives = Make<ItemBarView>(templates::LifeBar, 150, 320);
  lives->ItemWidget->Init(NoReports());
  lives->ItemWidget->Change(ItemType::Life, ScreenState(ItemType::Life));
  lives->ItemWidget->ShowCount(3);
  auto* timer = lives->SceneObject()->GetComponent<LifeRegenTimer>();
  timer->timerLabelTextHatWindow->SetText(
      LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::LM_TIME_TO_NEXT_LIVE, false));
  timer->Launch(125);
  // A second life bar whose timer is never launched, so the picture shows the idle label beside
  // the running countdown.
  auto* fullLives = Make<ItemBarView>(templates::LifeBar, 150, 200);
  fullLives->ItemWidget->Init(NoReports());
  fullLives->ItemWidget->Change(ItemType::Life, ScreenState(ItemType::Life));
  fullLives->ItemWidget->ShowCount(5);
  auto* stars = Make<StarBarView>(templates::StarBar, 150, 85);
  stars->ItemWidget->Init(NoReports());
  stars->ItemWidget->Change(ItemType::Star, ScreenState(ItemType::Star));
  stars->ItemWidget->ShowCount(48);
  stars->UpdateProgress(0.4f);
  auto* lifeWidget = Make<LifeWidget>(templates::LifeWidget, 390, 300);
  lifeWidget->Init(NoReports());
  lifeWidget->Change(ItemType::Life, ScreenState(ItemType::Life));
  lifeWidget->ShowCount(2);
  // A loss, so the picture can include the bounce, the floating "-1" and the burst. The wait of
  // 0.3 s is far shorter than the three seconds after which LifeChange expects the burst to be
  // gone.
  lifeWidget->ShowChangeCount(2, -1);
  Seconds(0.3);
  Shot("hud_bars_" + framework::EnumToString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Languages, HudBarShots,
                         testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
