// Windows and their back key, the message and confirm dialogs' callbacks,
// the timer views' texts, and the dialogs drawn (GAME_TEST_SHOTS=DIR).

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/views/ViewsTestSupport.h"
#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/ConfirmDialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/dialogs/WindowView.h"
#include "framework/services/DeviceInputManager.h"
#include "framework/timers/TimerViews.h"

namespace {
using namespace framework;
using engine::GameObject;

// Notes which sound was asked for, in order, and ignores the two flags. Tests read it to count
// clicks.
class SoundLog : public IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool, bool) override { sounds.push_back(typeAudio); }
  std::vector<int32_t> sounds;
};

class DialogsTest : public viewtest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    WindowSet::ResetInstance();
    // Dialogs reach the log only through the common data given to Init. A dialog initialised with
    // null instead plays nothing.
    common.SoundManager = &sound;
  }
  void TearDown() override {
    WindowSet::ResetInstance();
    ViewsTest::TearDown();
  }
  template <typename W = WindowView>
  W& MakeWindow(const char* name) {
    return *GameObject::Create(name)->AddComponent<W>();
  }
  MessageDialog& Message() {
    return *ViewTemplates::Instantiate<MessageDialog>(DialogTemplates::MessageDialog, &CanvasRoot());
  }
  // Dereferences the search result, so it suits only dialogs that have a BackPanel with a
  // CloseButton, whether that button is active or not.
  GameObject& CloseButton(View& dialog) { return *dialog.GetGameObject().FindChild("BackPanel/CloseButton"); }

  SoundLog sound;
  CommonData common;
  std::vector<std::string> log;
};

// A window that closes itself on the back key, as a game screen may choose.
class ClosingWindow : public WindowView {
 public:
  // Calls Hide while the back key is still being delivered, so the set must cope with an entry
  // leaving at that moment.
  void OnBackButton() override { Hide(); }
};

TEST_F(DialogsTest, WindowsTakeFreedPlacesAndTheTopOneIsActive) {
  auto &a = MakeWindow("A"), &b = MakeWindow("B"), &c = MakeWindow("C"), &d = MakeWindow("D");
  a.Show();
  b.Show();
  c.Show();
  EXPECT_EQ(WindowView::ActiveWindow(), &c);
  // Hiding a window both deactivates its object and frees its place. D then lands below C, so
  // showing a window last does not by itself make it active.
  b.Hide();
  EXPECT_FALSE(b.GetGameObject().ActiveSelf());
  d.Show();
  EXPECT_EQ(WindowView::ActiveWindow(), &c) << "D took B's freed place";
  c.Hide();
  EXPECT_EQ(WindowView::ActiveWindow(), &d);
}

TEST_F(DialogsTest, ShowingTwiceKeepsOneEntryAndHidingEmptiesTheSet) {
  auto& a = MakeWindow("A");
  // Hiding a window that was never shown must leave the set usable.
  a.Hide();
  a.Show();
  a.Show();
  EXPECT_TRUE(a.GetGameObject().ActiveSelf());
  EXPECT_EQ(WindowSet::GetInstance().Count(), 1u);
  a.Hide();
  EXPECT_EQ(WindowView::ActiveWindow(), nullptr);
}

TEST_F(DialogsTest, TheBackKeyReachesOnlyTheTopWindow) {
  // Created first, because the queued key gets to the windows by way of this component.
  GameObject::Create("input")->AddComponent<DeviceInputManager>();
  auto& plain = MakeWindow("Settings");
  auto& top = MakeWindow<ClosingWindow>("About");
  plain.Show();
  top.Show();
  engine::Input::EnqueueKeyDown(engine::Input::kBackKey);
  Frames(1);
  EXPECT_FALSE(top.GetGameObject().ActiveSelf()) << "the top window closed";
  EXPECT_EQ(WindowView::ActiveWindow(), &plain);
  // The first press removed About, so this one goes to Settings. The base window takes it without
  // closing, and it stays both shown and active.
  engine::Input::EnqueueKeyDown(engine::Input::kBackKey);
  Frames(1);
  EXPECT_TRUE(plain.GetGameObject().ActiveSelf()) << "the base window ignores the back key";
  EXPECT_EQ(WindowView::ActiveWindow(), &plain);
}

// The four cases cover every mix of the two flags. The close button is expected only when both are
// true, as without an OK action there is nothing to decline.
struct CloseButtonCase {
  const char* name;
  bool withOk;
  bool choice;
  bool closeShown;
};

class MessageCloseButton : public DialogsTest, public ::testing::WithParamInterface<CloseButtonCase> {};

TEST_P(MessageCloseButton, ShowsOnlyForAChoiceWithAnOkAction) {
  const auto& c = GetParam();
  MessageDialog& dialog = Message();
  int shows = 0;
  dialog.Init(&common, [&] { ++shows; }, nullptr);
  // The null branch becomes an empty std::function, which is how a caller says there is no OK
  // action.
  dialog.Show("Buy 5 moves?", c.withOk ? std::function<void()>([] {}) : nullptr, c.choice);
  EXPECT_EQ(dialog.messageText->GetText(), "Buy 5 moves?");
  EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
  EXPECT_EQ(CloseButton(dialog).ActiveSelf(), c.closeShown);
  // The show action given to Init runs once for one Show, whichever buttons are up.
  EXPECT_EQ(shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MessageCloseButton,
                         ::testing::Values(CloseButtonCase{"OkAndChoice", true, true, true},
                                           CloseButtonCase{"ChoiceWithoutOk", false, true, false},
                                           CloseButtonCase{"OkWithoutChoice", true, false, false},
                                           CloseButtonCase{"Neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, OkRunsTheOkActionBeforeTheCloseActionAndCloseOnlyTheClose) {
  MessageDialog& dialog = Message();
  // Each action logs whether the dialog was still active when it ran, so the log proves the order
  // of three steps: hide, OK action, close action.
  dialog.Init(&common, nullptr, [&] { log.push_back(dialog.GetGameObject().ActiveSelf() ? "close-shown" : "close"); });
  dialog.Show("Sure?", [&] { log.push_back(dialog.GetGameObject().ActiveSelf() ? "ok-shown" : "ok"); }, true);
  dialog.OnClickOk();
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "close"})) << "hidden first, then OK, then close";
  log.clear();
  dialog.Show("Sure?", [&] { log.push_back("ok"); }, true);
  // The close button's own click reaches the dialog.
  CloseButton(dialog).GetComponent<engine::Button>()->OnClick().Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"close"}));
  EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
  // One OK click and one close click, both with the same sound.
  EXPECT_EQ(sound.sounds, (std::vector<int32_t>{IButtonSoundPlayer::ClickButtonSound, IButtonSoundPlayer::ClickButtonSound}));
}

// What the chained messages below record. Their actions reach it through
// this pointer and capture nothing by reference, so an action whose closure
// was replaced while it ran still records safely that it was.
struct MessageChain {
  MessageDialog* dialog = nullptr;
  std::vector<std::string> log;
  // Watches the first action's closure without keeping it alive: it expires when the last copy of
  // that closure is destroyed.
  std::weak_ptr<int> firstActionCapture;
};
MessageChain* chain = nullptr;

TEST_F(DialogsTest, AnOkActionThatShowsTheNextMessageRunsWholeAndTheNextMessageKeepsItsOwnActions) {
  MessageChain record;
  // Must be set before the first Show, whose show action writes through it, and cleared at the
  // end, because the record lives on this test's stack.
  chain = &record;
  MessageDialog& dialog = Message();
  record.dialog = &dialog;
  dialog.Init(&common, [] { chain->log.push_back("show"); }, [] { chain->log.push_back("close"); });
  auto capture = std::make_shared<int>(1);
  record.firstActionCapture = capture;
  // The capture is moved, not copied, so the test keeps no share of its own. From here on only the
  // closure, or copies of it, hold the value.
  dialog.Show("First", [capture = std::move(capture)] {
        chain->log.push_back("ok first");
        // This Show replaces the dialog's stored OK action while that very action is running. The
        // line after it checks that the running closure is still alive.
        chain->dialog->Show("Second", [] { chain->log.push_back("ok second"); }, true);
        chain->log.push_back(chain->firstActionCapture.expired() ? "first action destroyed while running"
                                                                  : "first action whole");
      }, false);
  // Drops the "show" left by the first message, so the log below holds only what the click caused.
  record.log.clear();
  dialog.OnClickOk();
  // The close action belongs to the dialog and not to a message, so it still follows the first OK
  // although the second message is already up.
  EXPECT_EQ(record.log, (std::vector<std::string>{"ok first", "show", "first action whole", "close"}));
  // This holds only if the dialog hides before it runs the OK action; hiding afterwards would take
  // the second message down too.
  EXPECT_TRUE(dialog.GetGameObject().ActiveSelf()) << "the second message stays up";
  EXPECT_EQ(dialog.messageText->GetText(), "Second");
  EXPECT_TRUE(CloseButton(dialog).ActiveSelf()) << "the second message is a choice";
  EXPECT_TRUE(record.firstActionCapture.expired()) << "the first action is let go once it has run";

  record.log.clear();
  // If the first click had cleared the stored action after running it, the second message would
  // have lost its own. The log shows it did not.
  dialog.OnClickOk();
  EXPECT_EQ(record.log, (std::vector<std::string>{"ok second", "close"})) << "the second OK runs its own action";
  EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
  chain = nullptr;
}

TEST_F(DialogsTest, ConfirmDialogPassesItsValueAndClearsItOnOk) {
  auto* dialog = DialogTemplates::BuildConfirmDialog<int>(&CanvasRoot());
  dialog->Init(&common);
  ASSERT_NE(dialog->MessageText(), nullptr);
  ASSERT_NE(dialog->CloseButton(), nullptr);
  std::vector<int> oks, closes;
  dialog->SetOnClickOkAction([&](int v) { oks.push_back(v); });
  dialog->SetOnClickCloseAction([&](int v) { closes.push_back(v); });
  dialog->SetMessageText("Use the hammer?");
  EXPECT_EQ(dialog->MessageText()->GetText(), "Use the hammer?");
  dialog->HideCloseButton();
  EXPECT_FALSE(dialog->CloseButton()->ActiveSelf());
  dialog->ShowCloseButton();
  // The value 7 is passed to close and kept, passed to the first OK and then reset, so the second
  // OK passes int's default, 0.
  dialog->SetData(7);
  dialog->OnClickClose();
  dialog->OnClickOk();
  dialog->OnClickOk();
  EXPECT_EQ(closes, std::vector<int>{7}) << "close keeps the value";
  EXPECT_EQ(oks, (std::vector<int>{7, 0})) << "a second OK without SetData gets the default";
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  // One sound for each of the three clicks, including the ones that came after the dialog was
  // already hidden.
  EXPECT_EQ(sound.sounds.size(), 3u);
}

// Every optional part is null: common data, show, close and OK actions. Both ways of closing must
// skip what is missing and still hide the dialog.
TEST_F(DialogsTest, DialogsWithoutSoundOrActionsStaySilent) {
  MessageDialog& dialog = Message();
  dialog.Init(nullptr, nullptr, nullptr);
  dialog.Show("Hello", nullptr, false);
  dialog.OnClickOk();
  dialog.Show("Hello", nullptr, true);
  dialog.OnClickClose();
  EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
}

// ---- timer views

struct TimerCase {
  const char* name;
  TimeSpan time;
  const char* textFirst;
  const char* textSecond;
  const char* unitsFirst;
  const char* unitsSecond;
};

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class TimerTexts : public DialogsTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTexts, BothViewsShowTheTime) {
  const auto& c = GetParam();
  auto* text = ViewTemplates::Instantiate<TimerTextView>(DialogTemplates::TimerTextView, &CanvasRoot());
  text->SetTimer(c.time);
  // Despite its name, this field carries hours once the time reaches one hour.
  EXPECT_EQ(text->MinutesText->GetText(), c.textFirst);
  EXPECT_EQ(text->SecondsText->GetText(), c.textSecond);
  auto* units = ViewTemplates::Instantiate<TwoTimeUnitsTimerView>(DialogTemplates::TwoTimeUnitsTimerView, &CanvasRoot());
  units->UpdateTime(c.time);
  EXPECT_EQ(units->hoursOrMinutesValue->Text(), c.unitsFirst);
  EXPECT_EQ(units->minutesOrSecondsValue->Text(), c.unitsSecond);
}

// The switch of units comes at exactly one hour: 59:59 shows "59" and "59", one second more shows
// "01" and "00". Smaller units are dropped, not rounded, so an hour and a second also gives "01"
// and "00". Hours never turn into days: 72 hours and 5 minutes gives "72" and "05".
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTexts,
    ::testing::Values(TimerCase{"ThirtySeconds", seconds(30), "00", "30", "00", "30"},
                      TimerCase{"OneSecondBelowAnHour", minutes(59) + seconds(59), "59", "59", "59", "59"},
                      TimerCase{"ExactlyOneHour", hours(1), "01", "00", "01", "00"},
                      TimerCase{"OneHourOneSecond", hours(1) + seconds(1), "01", "00", "01", "00"},
                      TimerCase{"SixtyHours", hours(60), "60", "00", "60", "00"},
                      TimerCase{"SixtyOneHoursAndAHalf", hours(61) + minutes(30), "61", "30", "61", "30"},
                      TimerCase{"TwentyFiveHours", hours(25), "25", "00", "25", "00"},
                      TimerCase{"ThreeDaysFiveMinutes", hours(72) + minutes(5), "72", "05", "72", "05"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two different labels are used, so swapping the two places would be noticed.
TEST_F(DialogsTest, UnitLabelsGoToTheirTexts) {
  auto* units = ViewTemplates::Instantiate<TwoTimeUnitsTimerView>(DialogTemplates::TwoTimeUnitsTimerView, &CanvasRoot());
  units->UpdateTimeUnits({"h", "m"});
  EXPECT_EQ(units->hourOrMinutesTimeUnit->Text(), "h");
  EXPECT_EQ(units->minutesOrSecondsTimeUnit->Text(), "m");
}

TEST_F(DialogsTest, TheUpdaterKeepsTheTextInStepWithTheTimer) {
  auto* view = ViewTemplates::Instantiate<TimerTextView>(DialogTemplates::TimerTextView, &CanvasRoot());
  auto* timer = GameObject::Create("timer")->AddComponent<TimeSpanTimer>();
  // Ties the view to the timer. It is a local handed to the timer by pointer, so the timer is
  // stopped before the test ends and the updater goes out of scope.
  TimeSpanTimerViewUpdater updater(*view, *timer);
  timer->InitTimer(hours(1) + seconds(1), &updater, false);
  // Replaces the time given to InitTimer before the timer is started, so the text must follow a
  // plain change as well as a tick.
  timer->Set(hours(1) + seconds(2));
  EXPECT_EQ(view->MinutesText->GetText(), "01") << "a change writes the text";
  timer->StartTimer();
  // Two seconds off 1:00:02 leave exactly one hour. The extra 0.05 puts the reading clearly past
  // the second tick and not on its edge.
  Seconds(2.05);
  EXPECT_EQ(view->MinutesText->GetText(), "01");
  EXPECT_EQ(view->SecondsText->GetText(), "00") << "exactly one hour left";
  // One more tick crosses the hour, and both fields change at once, from "01" and "00" to "59" and
  // "59".
  Seconds(1.0);
  EXPECT_EQ(view->MinutesText->GetText(), "59");
  EXPECT_EQ(view->SecondsText->GetText(), "59");
  timer->StopTimer();
}

// ---- pictures

TEST_F(DialogsTest, ShotMessageDialog) {
  camera->SetBackgroundColor({0.5f, 0.7f, 0.9f, 1});
  MessageDialog& dialog = Message();
  static_cast<engine::RectTransform&>(dialog.GetGameObject().GetTransform()).SetAnchoredPosition({0, 0});
  dialog.Init(&common, nullptr, nullptr);
  dialog.Show("Not enough coins.\nVisit the shop?", [] {}, true);
  Frames(1);
  // A pixel that still has the background's colour would mean the panel was not drawn there. This
  // check works even when no pictures are saved.
  EXPECT_FALSE(viewtest::Near(Pixel(100, 100), {0.5f, 0.7f, 0.9f, 1})) << "the panel covers the middle";
  Shot("message_dialog");
}

TEST_F(DialogsTest, ShotConfirmDialog) {
  camera->SetBackgroundColor({0.3f, 0.5f, 0.3f, 1});
  auto* dialog = DialogTemplates::BuildConfirmDialog<int>(&CanvasRoot());
  dialog->Init(&common);
  dialog->SetMessageText("Use the hammer\non this tile?");
  // The picture shows the layout with a lone OK button.
  dialog->HideCloseButton();
  Frames(1);
  EXPECT_FALSE(viewtest::Near(Pixel(100, 100), {0.3f, 0.5f, 0.3f, 1}));
  Shot("confirm_dialog");
}

TEST_F(DialogsTest, ShotTimers) {
  auto* countdownText = ViewTemplates::Instantiate<framework::TextView>(ViewTemplates::TextView, &CanvasRoot());
  Place(countdownText->GetGameObject(), 0, 150, {200, 40});
  countdownText->TargetText->SetColor(viewtest::kWhite);
  auto* countdown = GameObject::Create("countdown")->AddComponent<CountdownTimer>();
  countdown->SetTimerText(countdownText->TargetText.Get());
  // 3723 seconds are 1 * 3600 + 2 * 60 + 3, which the text below must show as 01:02:03.
  countdown->Init(nullptr, 3723);
  auto* text = ViewTemplates::Instantiate<TimerTextView>(DialogTemplates::TimerTextView, &CanvasRoot());
  // The three timers are set at heights 150, 20 and -40 so that one picture shows them all apart.
  static_cast<engine::RectTransform&>(text->GetGameObject().GetTransform()).SetAnchoredPosition({0, 20});
  text->SetTimer(minutes(4) + seconds(30));
  auto* units = ViewTemplates::Instantiate<TwoTimeUnitsTimerView>(DialogTemplates::TwoTimeUnitsTimerView, &CanvasRoot());
  static_cast<engine::RectTransform&>(units->GetGameObject().GetTransform()).SetAnchoredPosition({0, -40});
  units->UpdateTime(hours(2) + minutes(15));
  units->UpdateTimeUnits({"h", "m"});
  Frames(1);
  EXPECT_EQ(countdownText->Text(), "01:02:03");
  Shot("timers");
}

}  // namespace
