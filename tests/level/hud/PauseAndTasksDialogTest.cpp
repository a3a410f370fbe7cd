// The pause dialog (its parts, buttons and their enabling, king levels) and
// the goals dialog (appear, idle, disappear, the flight of its goals into
// the HUD and the start action, timed as the headless dialog)
// (GAME_TEST_SHOTS=DIR: hud_pause_en, _fr, _ru, hud_tasks_dialog,
// hud_tasks_flight).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWidgetsSupport.h"
#include "content/Level.h"
#include "content/LevelData.h"
#include "engine/Resources.h"
#include "level/CurrentLevel.h"
#include "level/HeadlessLevelHud.h"
#include "level/hud/LevelTasksDialog.h"
#include "level/hud/PauseDialogPanel.h"
#include "framework/sound/SoundManager.h"
#include <algorithm>

namespace {

using hudtest::HudTest;

// Logs each callback as a word in one list, so a single comparison shows which handlers ran, how
// often and in what order.
class Recorder : public PauseDialogPanel::IObserver {
 public:
  void OnClickContinuePauseDialog() override { calls.push_back("continue"); }
  void OnClickSoundOnPauseDialog() override { calls.push_back("sound on"); }
  void OnClickSoundOffPauseDialog() override { calls.push_back("sound off"); }
  void OnClickQuitPauseDialog() override { calls.push_back("quit"); }
  void OnClickReplayPauseDialog() override { calls.push_back("replay"); }
  std::vector<std::string> calls;
};

class PauseTest : public HudTest {
 protected:
  // CurrentLevel is a singleton that PlayLevel writes to. It is reset here so that a king level
  // set by one test does not decide the replay button of the next.
  void TearDown() override {
    CurrentLevel::ResetInstance();
    HudTest::TearDown();
  }
  // Builds a new dialog on each call. Whatever it is to pick up, such as the level from PlayLevel
  // or the language, has to be set before the call.
  PauseDialogPanel& Dialog() {
    PauseDialogPanel* dialog = hud::BuildPauseDialog(&Canvas());
    EXPECT_NE(dialog, nullptr);
    dialog->Init(common_);
    dialog->SetObserver(&recorder_);
    return *dialog;
  }
  static void PlayLevel(LevelType type) {
    auto data = std::make_shared<LevelData>();
    data->Type = type;
    CurrentLevel::GetInstance().Level = std::make_shared<Level>(0, data, false, false, false, 0, 0);
  }
  // Invokes the click event itself instead of sending a pointer press, so the dialog's position
  // and layout play no part.
  static void Click(framework::ButtonView* button) { button->Button->OnClick().Invoke(); }

  Recorder recorder_;
};

// One dialog serves all three cases, so each Show has to overwrite the states left by the one
// before: exit stays on for two cases and goes off in the third.
TEST_F(PauseTest, IsHiddenUntilShownWithItsButtonsStates) {
  PauseDialogPanel& dialog = Dialog();
  EXPECT_FALSE(dialog.SceneObject()->ActiveSelf());
  struct Case {
    bool replay, exit;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
    dialog.Show(c.replay, c.exit);
    EXPECT_TRUE(dialog.SceneObject()->ActiveSelf());
    EXPECT_EQ(dialog.ReplayButton()->Interactable(), c.replay);
    EXPECT_EQ(dialog.ExitButton()->Interactable(), c.exit);
    dialog.Hide();
    EXPECT_FALSE(dialog.SceneObject()->ActiveSelf());
  }
}

TEST_F(PauseTest, EachButtonReachesItsHandler) {
  PauseDialogPanel& dialog = Dialog();
  dialog.Show(true, true);
  Click(dialog.ContinueButton());
  Click(dialog.ReplayButton());
  Click(dialog.ExitButton());
  // The two clicks below turn the sound off and then on again, which only holds if the toggle
  // begins on; hence an ASSERT that ends the test here.
  ASSERT_TRUE(dialog.SoundToggle()->IsOn()) << "sound is not muted";
  // The callback names the button pressed, not the state that results: pressing the "on" button
  // reports "sound on" and leaves the toggle off.
  dialog.SoundToggle()->GetOnButtonTransform()->GetGameObject().GetComponent<engine::Button>()->OnClick().Invoke();
  EXPECT_FALSE(dialog.SoundToggle()->IsOn());
  dialog.SoundToggle()->GetOffButtonTransform()->GetGameObject().GetComponent<engine::Button>()->OnClick().Invoke();
  EXPECT_TRUE(dialog.SoundToggle()->IsOn());
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"continue", "replay", "quit", "sound on", "sound off"}));
}

// The level is set before the dialog is built and Show is never called, so the disabled button
// comes from the set-up alone.
TEST_F(PauseTest, AKingLevelsDialogHasNoReplay) {
  PlayLevel(LevelType::King);
  PauseDialogPanel& dialog = Dialog();
  EXPECT_FALSE(dialog.RepeatButton->Interactable());
  // The field and the accessor give the same button, so the check above holds for both.
  EXPECT_EQ(dialog.RepeatButton.Get(), dialog.ReplayButton());
}

// The counterpart of the king level: without it, a replay button that always started disabled
// would pass unnoticed.
TEST_F(PauseTest, AHouseLevelsDialogKeepsItsReplay) {
  PlayLevel(LevelType::House);
  EXPECT_TRUE(Dialog().RepeatButton->Interactable());
}

// The overload without arguments throws, since it has no states to give the buttons; callers use
// Show(replay, exit).
TEST_F(PauseTest, ShowingItWithoutTheButtonsStatesIsNotSupported) {
  PauseDialogPanel& dialog = Dialog();
  EXPECT_THROW(dialog.Show(), std::logic_error);
}

// Adds the component to an empty rectangle instead of building the template, so Init finds none of
// the children it looks up.
TEST_F(PauseTest, ATemplateWithoutItsPartsIsAClearError) {
  engine::GameObject* bare = engine::RectTransform::CreateObject("Bare", &Canvas());
  auto* dialog = bare->AddComponent<PauseDialogPanel>();
  // A plain try block instead of EXPECT_THROW, because the message matters too: it has to contain
  // the path of the missing part.
  try {
    dialog->Init(common_);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("FramePanel/BackPanel"), std::string::npos) << e.what();
  }
}

// The language is chosen before each dialog is built, so every pass makes a new dialog instead of
// switching the text of a living one.
TEST_F(PauseTest, TheHeaderIsTheLanguagesPauseAndThePictures) {
  const std::pair<LanguageISOCode, const char*> expected[] = {
      {LanguageISOCode::en, "Pause"}, {LanguageISOCode::fr, "Pause"}, {LanguageISOCode::ru, "Пауза"}};
  for (const auto& [code, header] : expected) {
    Language(code);
    PauseDialogPanel& dialog = Dialog();
    EXPECT_EQ(dialog.HeaderText()->GetText(), header);
    // Replay is off for French only, so the pictures show both looks of that button.
    dialog.Show(code != LanguageISOCode::fr, true);
    Frames(2);
    Shot("hud_pause_" + framework::EnumToString(code));
    // The old dialog is destroyed and a frame run before the next is built on the same canvas, so
    // it does not show up in the next picture.
    engine::Destroy(&dialog.GetGameObject());
    Frames(1);
  }
}

// ---- the goals dialog

class SoundRecorder : public framework::IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool, bool) override { sounds.push_back(typeAudio); }
  std::vector<int32_t> sounds;
};

class TasksTest : public HudTest {
 protected:
  // Order matters: the sound player goes into common_, and the goal panel and trail pool are
  // built, before Init receives them all. The state callbacks are added before any test calls
  // Show, so that "Appear" is caught as well.
  void SetUp() override {
    HudTest::SetUp();
    common_.SoundManager = &sounds_;
    hudPanel_ = hud::BuildGoalPanel(&Canvas());
    Place(*hudPanel_, {150, 580});
    trails_ = hud::MakeGoalTrailPool(&Canvas());
    dialog_ = hud::BuildLevelTasksDialog(&Canvas());
    ASSERT_NE(dialog_, nullptr);
    dialog_->Init(hudPanel_, &tweens_, trails_.get(), &common_);
    dialogObject_ = &dialog_->GetGameObject();
    auto* machine = dialog_->DialogAnimator();
    for (const char* state : {"Appear", "AppearIdle", "Disappear", "DisappearIdle"})
      machine->OnStateEnter(state, [this, state] { states_.push_back(state); });
  }
  // Puts n goals into the dialog, at most four because the two arrays hold four entries each. Call
  // it before Show, as the tests do.
  std::vector<RequiredResourceView*> Goals(int n) {
    const char* names[] = {"Timber", "Water", "Stone", "Sand"};
    const ShapeType types[] = {ShapeType::Timber, ShapeType::Water, ShapeType::Stone, ShapeType::Sand};
    std::vector<RequiredResourceView*> views;
    for (int i = 0; i < n; ++i) {
      RequiredResourceView* view =
          hud::BuildRequiredResourceView(&Canvas(), engine::Resources::LoadSprite(std::string("Sprites/shapes/resource_") + names[i]));
      // Gives each goal its own count (12, 19, 26, 33), so that a mix-up of views would show in
      // the flight test.
      view->ShowRemain(12 + 7 * i, 0);
      EXPECT_TRUE(hud::PlaceTaskGoal(*dialog_, types[i], *view));
      views.push_back(view);
    }
    return views;
  }
  bool DialogAlive() const { return static_cast<bool>(dialogObject_); }

  SoundRecorder sounds_;
  engine::RectTransform* hudPanel_ = nullptr;
  std::unique_ptr<RequiredResourceView::TrailPool> trails_;
  framework::TweenContainer tweens_;
  LevelTasksDialog* dialog_ = nullptr;
  // A Ref turns false once its object is destroyed. The raw dialog_ pointer cannot tell, so
  // DialogAlive asks this one.
  engine::Ref<engine::GameObject> dialogObject_;
  std::vector<std::string> states_;
};

TEST_F(TasksTest, AppearsHoldsLeavesAndStartsTheLevelOnce) {
  Goals(2);
  int started = 0;
  dialog_->SetOnDisappearedAction([&] { ++started; });
  dialog_->Show();
  EXPECT_EQ(states_, (std::vector<std::string>{"Appear"}));
  Seconds(0.55);
  EXPECT_EQ(states_, (std::vector<std::string>{"Appear", "AppearIdle"}));
  // The steps add up to 1.45 s here and 1.6 s after the next one, which brackets the end of the
  // hold between the two.
  Seconds(0.9);
  EXPECT_EQ(states_.size(), 2u) << "the goals are held for a second";
  Seconds(0.15);
  EXPECT_EQ(states_.back(), "Disappear");
  EXPECT_EQ(started, 0);
  Seconds(0.55);
  EXPECT_EQ(states_, (std::vector<std::string>{"Appear", "AppearIdle", "Disappear", "DisappearIdle"}));
  EXPECT_EQ(started, 1);
  Frames(2);
  EXPECT_FALSE(DialogAlive()) << "the dialog is gone once the level started";
  // Three idle seconds would expose a second call of the start action.
  Seconds(3);
  EXPECT_EQ(started, 1);
}

TEST_F(TasksTest, StartsTheLevelInTheSameFrameAsTheHeadlessDialogAtEverySpeed) {
  for (auto speed : {framework::AnimationManager::AnimationSpeed::Normal, framework::AnimationManager::AnimationSpeed::Fast,
                     framework::AnimationManager::AnimationSpeed::BotSuperfast}) {
    // The speed is set before either dialog is built or shown, so both run under the same one.
    framework::AnimationManager::Instance().SetAnimationSpeed(speed, false);
    auto* headless = engine::GameObject::Create("Headless")->AddComponent<HeadlessTasksDialog>();
    LevelTasksDialog* drawn = hud::BuildLevelTasksDialog(&Canvas());
    drawn->Init(hudPanel_, &tweens_, trails_.get(), &common_);
    // The callbacks store the loop's frame through references; -1 means not yet called. The loop
    // ends when both have fired, or after 300 frames, which is 5 s.
    int frame = 0, drawnAt = -1, headlessAt = -1;
    drawn->SetOnDisappearedAction([&] { drawnAt = frame; });
    headless->SetOnDisappearedAction([&] { headlessAt = frame; });
    drawn->Show();
    headless->Show();
    for (frame = 0; frame < 300 && (drawnAt < 0 || headlessAt < 0); ++frame) Frames(1);
    // Also rules out a false match: if neither dialog ever fired, both would be -1 and the
    // equality below would hold.
    EXPECT_GT(drawnAt, 5) << framework::EnumToString(speed);
    EXPECT_EQ(drawnAt, headlessAt) << framework::EnumToString(speed);
  }
}

// With an idle action set, the dialog no longer leaves by itself: after 4 s, far past the usual
// hold, it is still in "AppearIdle" until ShowDisappear is called.
TEST_F(TasksTest, AnIdleActionHoldsTheDialogUntilItIsAllowedToLeave) {
  Goals(1);
  int idle = 0;
  dialog_->SetOnIdleAction([&] { ++idle; });
  dialog_->SetOnDisappearedAction([] {});
  dialog_->Show();
  Seconds(4);
  EXPECT_EQ(idle, 1);
  EXPECT_EQ(states_.back(), "AppearIdle");
  dialog_->ShowDisappear();
  Seconds(0.6);
  EXPECT_EQ(states_.back(), "DisappearIdle");
}

// Runs through the same states as with an action, but the object is kept; with an action it is
// gone within two frames.
TEST_F(TasksTest, WithoutAnOnDisappearedActionItFinishesButStays) {
  Goals(1);
  dialog_->Show();
  Seconds(2.2);
  EXPECT_EQ(states_.back(), "DisappearIdle");
  Frames(2);
  EXPECT_TRUE(DialogAlive());
}

TEST_F(TasksTest, TheGoalsFlyIntoTheHudPanelWithASoundEach) {
  auto views = Goals(3);
  dialog_->SetOnDisappearedAction([] {});
  dialog_->Show();
  Seconds(1.55);
  EXPECT_EQ(states_.back(), "Disappear");
  // The goals change parent as soon as the dialog starts to leave, before they have arrived.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(views[i]->Parent(), hudPanel_->GetChild(i)) << "the i-th goal to the i-th slot";
  // 1.28 s for three goals, so the 1.5 s step below covers the whole flight.
  EXPECT_NEAR(dialog_->FlightSeconds(), 0.8f + 0.32f + 0.16f, 1e-4f);
  Seconds(1.5);
  EXPECT_FALSE(DialogAlive());
  const int bonus = static_cast<int>(framework::TypeAudio::BONUS_SOUND);
  EXPECT_EQ(std::count(sounds_.sounds.begin(), sounds_.sounds.end(), bonus), 3);
  // The views outlive the dialog because they now belong to the HUD's slots, so these pointers can
  // still be read.
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(engine::Vector3::Distance(views[i]->Position(), hudPanel_->GetChild(i)->Position()), 1e-3f);
    EXPECT_NEAR(views[i]->LocalScale().x, 1, 1e-5f) << "from the dialog's size down to the HUD's";
    EXPECT_EQ(views[i]->counterTextView->Text(), std::to_string(12 + 7 * i)) << "the counts fly with them";
  }
}

TEST_F(TasksTest, DisposeDoesNothing) {
  dialog_->Dispose();
  EXPECT_TRUE(DialogAlive());
  EXPECT_FALSE(dialog_->SceneObject()->ActiveSelf()) << "never shown";
}

TEST_F(TasksTest, Pictures) {
  Goals(4);
  dialog_->SetOnDisappearedAction([] {});
  dialog_->Show();
  // 1 s falls within the hold; the second picture, at 2.1 s, is taken after the dialog has begun
  // to leave.
  Seconds(1);
  Shot("hud_tasks_dialog");
  Seconds(0.5 + 0.6);
  Shot("hud_tasks_flight");
}

}  // namespace
