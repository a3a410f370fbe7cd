// The map's small widgets: the chest mark's click by the state of its level,
// the rewarded-video offer's availability (each change animated once), and
// the steps-or-timer panel.

#include <gtest/gtest.h>

#include "LevelMenuTestSupport.h"
#include "engine/motion/Animator.h"
#include "framework/timers/TimerViews.h"
#include "meta/levelmenu/LevelMenuWidgets.h"
#include "shop/views/TemplateParts.h"

namespace levelmenu_test {
namespace {

using namespace level_menu;
namespace p = shop_views::parts;

// Plays the map level under the chest mark and counts the clicks passed on to it, so a test can
// tell which way the mark sent a tap. The level stays null until a test sets it.
class FakeLevelWidget : public IChestEventLevelWidget {
 public:
  std::shared_ptr<Level> WidgetLevel() const override { return level; }
  void OnClick() override { ++clicks; }
  std::shared_ptr<Level> level;
  int clicks = 0;
};

// Keeps each ad request in order and drops the complete, not-complete and dispatched actions it is
// handed. No callback ever runs, so tests here see what was asked for, not how an ad ended.
class RecordingAdsDisplayer : public AdsManager::IDisplayer {
 public:
  void ShowAdRequest(AdPlacement placement, std::function<void()> prePlay) override {
    requests.push_back(placement);
    // The comparison adds 1 for a request that brings a non-empty callback and 0 otherwise.
    withPrePlay += prePlay != nullptr;
  }
  void AddOnNotCompleteAction(std::function<void()>) override {}
  void AddOnCompleteAction(std::function<void()>) override {}
  void DispatchAdAction(std::function<void()>) override {}
  std::vector<AdPlacement> requests;
  int withPrePlay = 0;
};

class LevelMenuWidgetsTest : public LevelMenuTest {
 protected:
  // Puts a bare component on a new object directly under the canvas. The views it refers to are
  // not wired, so a test sets those fields itself before calling Init.
  template <typename V>
  V* Add(const std::string& name, engine::Vector2 size = {80, 80}) {
    engine::GameObject* go = p::UiObject(name, &Canvas(), size);
    auto* view = go->AddComponent<V>();
    return view;
  }
};

// ---- the chest mark

struct ChestCase {
  // One lock state of the level and the outcome expected from a click: the level's own card, or
  // the chest dialog when opensCard is false.
  const char* name;
  bool dummy, lockedByDone, lockedByCondition;
  bool opensCard;
};

class ChestEventWidgetTest : public LevelMenuWidgetsTest, public ::testing::WithParamInterface<ChestCase> {};

// Both counters are checked after a single click, so a mark that did both things, or neither,
// fails. With only lockedByCondition set, the level gets 0 clicks and the chest dialog is asked
// for once.
TEST_P(ChestEventWidgetTest, AClosedLevelShowsTheChestAndAnOpenOneItsCard) {
  const auto& c = GetParam();
  FakeLevelWidget levelWidget;
  levelWidget.level = MakeLevel(3, 4, {});
  // MakeLevel takes no placeholder or lock flags, so they are set on the finished level, before
  // Init and the click can read them.
  levelWidget.level->Data()->IsDummy = c.dummy;
  levelWidget.level->SetIsLockedByDone(c.lockedByDone);
  levelWidget.level->SetIsLockedByCondition(c.lockedByCondition);
  auto* widget = Add<LevelMenuChestEventWidget>("ChestEventWidget");
  auto* mark = Add<framework::RectTransformView>("Multiplier");
  widget->multiplierView = mark;
  int chestDialogs = 0;
  widget->Init(&levelWidget, [&] { ++chestDialogs; }, true);
  EXPECT_TRUE(Active(mark));
  widget->OnClick();
  EXPECT_EQ(levelWidget.clicks, c.opensCard ? 1 : 0);
  EXPECT_EQ(chestDialogs, c.opensCard ? 0 : 1);
}

// Each closed case sets just one flag, which shows that any one of the three is enough to keep the
// card shut.
INSTANTIATE_TEST_SUITE_P(Levels, ChestEventWidgetTest,
                         ::testing::Values(ChestCase{"Open", false, false, false, true},
                                           ChestCase{"Placeholder", true, false, false, false},
                                           ChestCase{"PreviousNotDone", false, true, false, false},
                                           ChestCase{"KingWithoutResources", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Init gets a widget whose level is null and an empty dialog callback here, so it has to cope with
// both. No click follows.
TEST_F(LevelMenuWidgetsTest, TheChestMarkHidesTheMultiplierWhenAsked) {
  FakeLevelWidget levelWidget;
  auto* widget = Add<LevelMenuChestEventWidget>("ChestEventWidget");
  widget->multiplierView = Add<framework::RectTransformView>("Multiplier");
  widget->Init(&levelWidget, nullptr, false);
  EXPECT_FALSE(Active(widget->multiplierView));
}

// ---- the rewarded-video offer

std::shared_ptr<engine::AnimatorController> TvController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "tv";
  c->parameters.push_back({"Show", engine::AnimatorParameterType::Trigger, 0});
  c->parameters.push_back({"Hide", engine::AnimatorParameterType::Trigger, 0});
  c->states.push_back({"Idle", nullptr, 1});
  c->states.push_back({"Shown", nullptr, 1});
  c->states.push_back({"Hidden", nullptr, 1});
  // The source state is left empty because the test goes from Idle to Shown and then to Hidden:
  // Hide has to work from Shown as well as from the default state.
  c->transitions.push_back({"", "Shown", {{"Show", engine::AnimatorCondition::Mode::If, 0}}, false, 1});
  c->transitions.push_back({"", "Hidden", {{"Hide", engine::AnimatorCondition::Mode::If, 0}}, false, 1});
  c->defaultState = "Idle";
  return c;
}

TEST_F(LevelMenuWidgetsTest, TheTvOfferAnimatesEachChangeOnceAndAsksForItsAd) {
  auto* tv = Add<LevelMenuTVWidget>("TV");
  tv->animator = tv->GetGameObject().AddComponent<engine::Animator>();
  tv->animator->SetController(TvController());
  int shows = 0, hides = 0;
  // Counting state entries, not just reading the final state, is what exposes a repeated
  // animation.
  tv->animator->OnStateEnter("Shown", [&] { ++shows; });
  tv->animator->OnStateEnter("Hidden", [&] { ++hides; });
  engine::GameObject* buttonGo = p::UiObject("Button", tv->Transform(), {80, 80});
  tv->button = p::AddButtonView(buttonGo, nullptr);
  HeadlessAdsManager adsManager;
  RecordingAdsDisplayer adsDisplayer;
  // The displayer has to be known to the manager before the click below, or the request would not
  // be recorded.
  adsManager.OnDisplayerSceneInited(&adsDisplayer);
  tv->Init(&common);
  tv->InitAdv(&adsManager, true);
  EXPECT_EQ(tv->AdsRequestPlacement(), AdPlacement::LevelMenuTV);
  EXPECT_TRUE(adsManager.AdsChecker().IsRegistered(tv));
  Step(0.05);

  tv->SetAdvAviability(true, 0);
  Step(0.05);
  // Only the second argument differs from the call before, 5 instead of 0; the offer was already
  // available, so shows must stay at 1.
  tv->SetAdvAviability(true, 5);
  Step(0.05);
  EXPECT_EQ(shows, 1) << "the same availability again is not animated again";
  EXPECT_TRUE(tv->IsAdsRequestShowing());
  EXPECT_TRUE(tv->button->Interactable());
  tv->OnClickShowAdv();
  EXPECT_EQ(adsDisplayer.requests, std::vector<AdPlacement>{AdPlacement::LevelMenuTV});
  EXPECT_EQ(adsDisplayer.withPrePlay, 0);
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 1);

  tv->SetAdvAviability(false, 0);
  Step(0.05);
  tv->SetAdvAviability(false, 0);
  Step(0.05);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(tv->button->Interactable());
  // The ads manager is a local of this test, so the widget is destroyed while the manager still
  // exists and can be asked about it. The step lets the destruction take effect first.
  engine::Destroy(&tv->GetGameObject());
  Step(0.05);
  EXPECT_FALSE(adsManager.AdsChecker().IsRegistered(tv)) << "a widget gone leaves the checker";
}

// ---- the steps-or-timer panel

framework::TextView* TextOn(engine::Transform* parent, const std::string& name) {
  engine::GameObject* go = p::UiObject(name, parent, {60, 30});
  return p::AddLabelView(go, 16, engine::TextAnchor::MiddleCenter);
}

TEST_F(LevelMenuWidgetsTest, TheStepPanelShowsEitherTheMovesOrTheTimer) {
  auto* panel = Add<LevelMenuStepTimerPanel>("StepTimer");
  panel->StepPanel = Add<framework::RectTransformView>("Steps");
  panel->TimerPanel = Add<framework::RectTransformView>("Timer");
  // The texts are children of their panels, so switching a panel off hides its text with it.
  panel->StepCounterText = TextOn(panel->StepPanel->Transform(), "Count");
  panel->StepsText = TextOn(panel->StepPanel->Transform(), "Label");
  panel->TimerText = engine::Templates::Instantiate<framework::TimerTextView>(framework::DialogTemplates::TimerTextView,
                                                                              panel->TimerPanel->Transform());
  ASSERT_NE(panel->TimerText, nullptr);
  panel->Init(&common);
  // Init fills the label from the language texts, so this expectation holds for English only.
  EXPECT_EQ(panel->StepsText->Text(), "MOVES");
  panel->SetSteps(17);
  EXPECT_EQ(panel->StepCounterText->Text(), "17");
  EXPECT_TRUE(Active(panel->StepPanel));
  EXPECT_FALSE(Active(panel->TimerPanel));
  // 125 seconds is 2 min 5 s. Only the switch from moves to timer is checked, not the text the
  // timer shows.
  panel->SetTimer(std::chrono::seconds(125));
  EXPECT_FALSE(Active(panel->StepPanel));
  EXPECT_TRUE(Active(panel->TimerPanel));
}

}  // namespace
}  // namespace levelmenu_test
