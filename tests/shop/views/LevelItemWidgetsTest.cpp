// The level's boost and tool buttons: the boost's tap and use clips, its
// press drawing it above its neighbours, its deactivation reset and its
// timings; the tool's delayed counter, its glow and its empty icon; and a
// picture of the boost buttons (GAME_TEST_SHOTS=DIR: level_boost_widgets).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopViewsTestSupport.h"
#include "engine/motion/Animator.h"
#include "level/hud/LevelBoostWidget.h"
#include "level/hud/LevelToolWidget.h"

namespace {

using BoostType = BoostsManager::BoostType;
using ToolType = ToolsManager::ToolType;

// Counts reports by kind and does not keep the sender. Counter clicks are dropped, so a test that
// needs them has to add a count.
template <typename R>
class CountingObserver : public shop_views::ItemWidgetObserver<R> {
 public:
  void OnPointerDownItemWidget(R&) override { ++downs; }
  void OnPointerUpItemWidget(R&) override { ++ups; }
  void OnClickItemWidget(R&) override { ++clicks; }
  void OnClickItemWidgetCounter(R&) override {}
  int downs = 0, ups = 0, clicks = 0;
};

class LevelItemWidgetsTest : public shopviews_test::ShopViewsTest {
 protected:
  // The boost arrives with both flags on and can be pressed, but no frame has run yet. Tests that
  // play clips or send input run one first.
  LevelBoostWidget* Boost(BoostType type, float x) {
    auto* widget = framework::ViewTemplates::Instantiate<LevelBoostWidget>(LevelBoostWidget::TemplatePath, &CanvasRoot());
    PlaceAt(*widget->SceneObject(), x, 240);
    widget->Init(&boostObserver);
    widget->Change(type, ScreenState(type), "2", true, true);
    return widget;
  }
  // ShowCount is deliberately left to the test: until the first count the tool is not Inited, and
  // both its counter and its glow behave differently.
  LevelToolWidget* Tool(ToolType type) {
    auto* widget = framework::ViewTemplates::Instantiate<LevelToolWidget>(LevelToolWidget::TemplatePath, &CanvasRoot());
    PlaceAt(*widget->SceneObject(), 240, 240);
    widget->Init(&toolObserver);
    widget->Change(type, ScreenState(type));
    return widget;
  }
  // Gives null both when nothing was played and when the playback has ended. The pointer is
  // borrowed and serves to compare clips by identity.
  static const engine::AnimationClip* Playing(const framework::View& view) {
    return view.animator->HasPlayback() && !view.animator->IsPlaybackDone() ? view.animator->PlaybackClip().get()
                                                                              : nullptr;
  }

  CountingObserver<LevelBoostWidget> boostObserver;
  CountingObserver<LevelToolWidget> toolObserver;
};

TEST_F(LevelItemWidgetsTest, TheBoostsClipsComeFromTheTemplateAndTimeTheEffect) {
  LevelBoostWidget* widget = Boost(BoostType::AddMoves, 240);
  ASSERT_NE(widget->TapClip, nullptr);
  ASSERT_NE(widget->UseClip, nullptr);
  EXPECT_FLOAT_EQ(widget->GetUseClipDuration(), widget->UseClip->Length());
  // The moves are due at 60% of the use clip: a clip of 1 s would give a delay of 0.6 s.
  EXPECT_FLOAT_EQ(widget->GetAddMovesDelayDuration(), widget->UseClip->Length() * 0.6f);
}

TEST_F(LevelItemWidgetsTest, ActivationPlaysTheTapThenTheUseClip) {
  LevelBoostWidget* widget = Boost(BoostType::Dynamite, 240);
  Frames(1);
  widget->PlayActivateAnim();
  EXPECT_EQ(Playing(*widget), widget->TapClip.get());
  Frames(1);
  // Activation is asked for while the tap clip still runs, so the use clip has to queue behind it.
  widget->ShowActivation(true);
  Seconds(widget->TapClip->Length() / 2);
  EXPECT_EQ(Playing(*widget), widget->TapClip.get()) << "the use clip waits for the tap to end";
  Seconds(widget->TapClip->Length() / 2 + 0.05);
  EXPECT_EQ(Playing(*widget), widget->UseClip.get());
  // The steps above pass the tap's end by 0.05 s and the frame already run. The use clip must then
  // have nearly all its length left, and 0.2 s is the slack allowed.
  EXPECT_GT(widget->GetAnimationRemainDuration(), widget->UseClip->Length() - 0.2f);
}

TEST_F(LevelItemWidgetsTest, DeactivationStopsEverythingAndResetsTheButton) {
  LevelBoostWidget* widget = Boost(BoostType::GetResources, 240);
  Frames(1);
  widget->PlayActivateAnim();
  Frames(1);
  widget->ShowActivation(true);
  widget->effectViews.front()->Show();
  widget->HideCounterTextButton();
  Seconds(widget->TapClip->Length() + 0.2);
  // Makes sure there is a running clip to stop; otherwise the null check after deactivation would
  // prove nothing.
  ASSERT_EQ(Playing(*widget), widget->UseClip.get());
  widget->ShowActivation(false);
  EXPECT_EQ(Playing(*widget), nullptr);
  EXPECT_TRUE(widget->counterTextButtonView->SceneObject()->ActiveSelf());
  EXPECT_FALSE(widget->effectViews.front()->SceneObject()->ActiveSelf());
  // A routine still waiting to start a clip would show itself within this second.
  Seconds(1);
  EXPECT_EQ(Playing(*widget), nullptr) << "nothing starts again later";
  EXPECT_TRUE(engine::Approximately(widget->buttonView->LocalScale(), engine::Vector3{1, 1, 1}, 1e-4f));
}

TEST_F(LevelItemWidgetsTest, APressReportsAndDrawsTheBoostAboveItsNeighbours) {
  LevelBoostWidget* left = Boost(BoostType::GetResources, 100);
  LevelBoostWidget* middle = Boost(BoostType::AddMoves, 240);
  Boost(BoostType::Dynamite, 380);
  Frames(1);
  ASSERT_LT(left->SiblingIndex(), middle->SiblingIndex());
  // Press and release are sent in separate frames so that the drawing order can be read while the
  // finger is down.
  engine::Input::EnqueuePointerDown({100, 240});
  Frames(1);
  EXPECT_EQ(boostObserver.downs, 1);
  // The last child is drawn on top, and its index is the child count less one: 2 if the canvas had
  // three children.
  EXPECT_EQ(left->SiblingIndex(), static_cast<int>(CanvasRoot().ChildCount()) - 1);
  engine::Input::EnqueuePointerUp({100, 240});
  Frames(1);
  EXPECT_EQ(boostObserver.ups, 1);
  EXPECT_EQ(boostObserver.clicks, 1);
}

TEST_F(LevelItemWidgetsTest, TheBoostCounterShowsTheCount) {
  LevelBoostWidget* widget = Boost(BoostType::AddMoves, 240);
  widget->ShowCount(5);
  EXPECT_EQ(widget->CounterText(), "5");
}

TEST_F(LevelItemWidgetsTest, TheToolsFirstCountIsImmediateAndLaterOnesWaitTheirClip) {
  LevelToolWidget* widget = Tool(ToolType::Collect);
  Frames(1);
  EXPECT_FALSE(widget->Inited());
  // The first count is written at once and marks the tool as Inited. The next one starts the
  // counter's clip and keeps "3" on show until the delay has passed.
  widget->ShowCount(3);
  EXPECT_TRUE(widget->Inited());
  EXPECT_EQ(widget->CounterText(), "3");
  widget->ShowCount(2);
  Frames(1);
  EXPECT_EQ(widget->CounterText(), "3");
  EXPECT_EQ(Playing(*widget->counterTextButtonView), widget->CounterChangeClip.get());
  const float delay = framework::AnimationManager::Instance().LevelToolCounterChangeDelay();
  // With a delay of zero the check at half the delay would have no moment to look at.
  ASSERT_GT(delay, 0);
  Seconds(delay / 2);
  EXPECT_EQ(widget->CounterText(), "3");
  // The extra 1/30 s lets the routine get past the end of the delay.
  Seconds(delay / 2 + 1.0 / 30);
  EXPECT_EQ(widget->CounterText(), "2");
}

TEST_F(LevelItemWidgetsTest, ALaterCountWaitsForTheRunningAnimationFirst) {
  LevelToolWidget* widget = Tool(ToolType::Net);
  Frames(1);
  widget->ShowCount(4);
  widget->PlayActivateAnim();
  ASSERT_EQ(Playing(*widget), widget->PointerUpClip.get());
  Frames(1);
  widget->ShowCount(1);
  const float delay = framework::AnimationManager::Instance().LevelToolCounterChangeDelay();
  // Two waits follow one another: the running clip, then the counter's delay. For a clip of 0.5 s
  // the old "4" is checked at about 0.4 s, and "1" is due after 0.5 s plus the delay.
  Seconds(widget->PointerUpClip->Length() * 0.8);
  EXPECT_EQ(widget->CounterText(), "4");
  Seconds(widget->PointerUpClip->Length() * 0.2 + delay + 0.05);
  EXPECT_EQ(widget->CounterText(), "1");
}

TEST_F(LevelItemWidgetsTest, TheGlowFollowsActivationOnlyOnceCounted) {
  LevelToolWidget* widget = Tool(ToolType::Feather);
  ASSERT_NE(widget->GlowParticles, nullptr);
  widget->ShowActivation(true);
  EXPECT_FALSE(widget->GlowParticles->SceneObject()->ActiveSelf()) << "a tool that never counted ignores it";
  widget->ShowCount(1);
  // Repeated because the first activation was ignored while the tool had no count.
  widget->ShowActivation(true);
  EXPECT_TRUE(widget->GlowParticles->SceneObject()->ActiveSelf());
  widget->ShowActivation(false);
  EXPECT_FALSE(widget->GlowParticles->SceneObject()->ActiveSelf());
}

TEST_F(LevelItemWidgetsTest, AToolWithoutAnyShowsItsDisabledIcon) {
  LevelToolWidget* widget = Tool(ToolType::MagicWand);
  const framework::SpriteState state = widget->SpriteState();
  ASSERT_NE(state.Normal, nullptr);
  // Both sprites must exist, or the comparisons below could match null with null.
  ASSERT_NE(state.Disabled, nullptr);
  widget->ShowCount(0);
  EXPECT_EQ(widget->buttonView->Sprite(), state.Disabled);
  widget->ShowCount(2);
  // This is a later count, so the normal icon is checked after a wait and not at once.
  Seconds(0.5);
  EXPECT_EQ(widget->buttonView->Sprite(), state.Normal);
}

TEST_F(LevelItemWidgetsTest, PictureOfTheBoostButtons) {
  LevelBoostWidget* getResources = Boost(BoostType::GetResources, 100);
  getResources->ShowCount(3);
  LevelBoostWidget* addMoves = Boost(BoostType::AddMoves, 240);
  addMoves->ShowCount(1);
  addMoves->effectViews.front()->Show();
  LevelBoostWidget* dynamite = Boost(BoostType::Dynamite, 380);
  dynamite->ShowCount(0);
  dynamite->ShowAvailability(false);
  Frames(1);
  addMoves->PlayActivateAnim();
  Frames(1);
  addMoves->ShowActivation(true);
  // Goes 0.25 s past the tap clip, so the picture catches the boost during its use clip.
  Seconds(addMoves->TapClip->Length() + 0.25);
  Shot("level_boost_widgets");
}

}  // namespace
