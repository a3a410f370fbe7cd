// The quest flow on the map, over the shipped quests and the real map scene:
// the dialog runs, their deferral behind the map's hint tour, the actions a
// line ends with, a run with no line left to show, the done display held
// back by the rate dialog, and the end of every quest step.

#include "RoadSupport.h"
#include "engine/Preferences.h"
#include "items/ItemSave.h"
#include "level/CurrentLevel.h"
#include "content/XmlUtilities.h"
#include "meta/daily/DailyDialogs.h"
#include "level/hints/HeadlessHintDialogs.h"
#include "meta/menu/dialogs/TextInputField.h"
#include "online/InternetChecker.h"

namespace road_test {
namespace {

using Post = QuestDialogPostAction;
using Task = QuestManager::CompletedTask;

QuestDialogData Line(int32_t id, Post post = Post::None) {
  QuestDialogData line;
  line.Id = id;
  line.AlignmentType = QuestAlignmentType::Left;
  line.CharacterDialogData.CharacterType = QuestCharacterType::Eric;
  line.PostAction = post;
  return line;
}

std::vector<int32_t> Ids(const std::vector<QuestDialogData>& lines) {
  std::vector<int32_t> ids;
  for (const auto& line : lines) ids.push_back(line.Id);
  return ids;
}

class QuestFlow : public RoadTest {
 protected:
  static QuestManager& Quests() { return QuestManager::GetInstance(); }
  static QuestDialogView& Dialog() { return *UI().questDialog; }
  static bool DialogShown() { return UI().questDialog->GetGameObject().ActiveSelf(); }
  // The line on screen, by its id; -1 when the dialog is hidden.
  static int32_t ShownLine() {
    if (!DialogShown()) return -1;
    const auto& lines = Dialog().DialogDatas();
    const int32_t idx = Dialog().CurrentIdx();
    return idx >= 0 && idx < static_cast<int32_t>(lines.size()) ? lines[static_cast<std::size_t>(idx)].Id : -1;
  }
  static int64_t EventCount(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; });
  }
  static const AnalyticsBody* LastEvent(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->Name == name) return &it->Body;
    return nullptr;
  }
  // The map as a fresh save opens it, the first quest's intro put away.
  LevelMenuUIManager& QuietMap() {
    auto& ui = OpenMap();
    SettleQuestDialog();
    ui.questDialog->HideByAnimation(false);
    SettleQuestDialog();
    return ui;
  }
  // A tap on the line once it is shown, and the dialog's answer played out.
  static void Next() {
    SettleQuestDialog();
    Dialog().OnClickNext();
    SettleQuestDialog();
  }
  static void RatingUnavailable() { engine::Preferences::SetInt(RateAppDialog::AlreadyRatedKey, 1); }
};

TEST_F(QuestFlow, AFreshSaveOpensTheFirstQuestsIntroOnTheMap) {
  auto& ui = OpenMap();
  const QuestData& first = Quests().GetQuestData(0);
  ASSERT_GE(first.IntroDialogDatas.size(), 3u);
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(Ids(Dialog().DialogDatas()), Ids(first.IntroDialogDatas));
  EXPECT_EQ(Dialog().CurrentIdx(), 0);
  EXPECT_TRUE(ui.EndedQuestSteps().empty());
  // Each tap on the dialog shows the next line (the name asked for on the way).
  Next();
  AnswerNameDialog("Mira");
  EXPECT_EQ(ShownLine(), first.IntroDialogDatas[1].Id);
  Next();
  EXPECT_EQ(ShownLine(), first.IntroDialogDatas[2].Id);
}

// The first line of a fresh save asks the player's name; the next line
// greets the player by it, and it is saved.
TEST_F(QuestFlow, AFreshSaveIsAskedThePlayersNameByTheFirstLine) {
  auto& ui = OpenMap();
  const QuestData& first = Quests().GetQuestData(0);
  ASSERT_GE(first.IntroDialogDatas.size(), 2u);
  EXPECT_EQ(first.IntroDialogDatas[0].PostAction, Post::RequestPlayerName);
  const std::string offered = Player::GetInstance().Name();
  EXPECT_FALSE(offered.empty());
  Next();
  auto& name = *ui.menuDialogs->nameInputDialog;
  ASSERT_TRUE(name.GetGameObject().ActiveSelf());
  EXPECT_FALSE(DialogShown());
  // The name the player has (the default one on a fresh save) is offered.
  EXPECT_EQ(name.inputField->GetText(), offered);
  EXPECT_EQ(EventCount("name_shown"), 1);
  name.inputField->SetText("Mira");
  name.OnClickOk();
  EXPECT_FALSE(name.GetGameObject().ActiveSelf());
  EXPECT_EQ(Player::GetInstance().Name(), "Mira");
  EXPECT_EQ(item_save::PlayerRecord(SaveManager::GetInstance()).PlayerName, "Mira");
  ASSERT_EQ(ShownLine(), first.IntroDialogDatas[1].Id);
  EXPECT_NE(Dialog().text->Text().find("Mira"), std::string::npos) << Dialog().text->Text();
  EXPECT_EQ(std::get<int32_t>(LastEvent("dialog_resumed")->at("QuestId")), 0);
}

// ---- deferral behind the hint tour

class QuestFlowHints : public QuestFlow {
 protected:
  // The map's tour running with its two bubbles, from its first hint.
  void RunTour(LevelMenuUIManager& ui) {
    HintManager::GetInstance().SetEnabled(true, true);
    ui.HintController::Init(&HintManager::GetInstance(), &bubble, HintManager::HintArena::LEVEL_MENU, 0, nullptr, 0);
    ui.SetStartHintDialog(&start);
  }
  // Next on every bubble until the tour is over.
  void FinishTour(LevelMenuUIManager& ui) {
    for (int i = 0; i < 32 && ui.IsNeedShowNextHint(); ++i)
      ui.OnClickNext(HintManager::GetInstance().NextHintPlace(HintManager::HintArena::LEVEL_MENU));
  }
  HeadlessHintDialog bubble;
  HeadlessStartHintDialog start;
};

TEST_F(QuestFlowHints, AQuestRunWaitsForTheHintTourAndResumesWhenItStops) {
  auto& ui = QuietMap();
  RunTour(ui);
  ASSERT_TRUE(ui.IsHintTourPending());
  ui.ShowQuestIntroDialogs(Quests().CurrentQuest());
  EXPECT_FALSE(DialogShown());
  const auto& pending = ui.PendingQuestDialog();
  EXPECT_TRUE(pending.IsEnabled);
  EXPECT_EQ(pending.Idx, 0);
  EXPECT_EQ(pending.QuestId, 0);
  EXPECT_EQ(EventCount("dialog_resumed"), 0);

  FinishTour(ui);
  EXPECT_FALSE(ui.IsNeedShowNextHint());
  EXPECT_FALSE(ui.PendingQuestDialog().IsEnabled);
  EXPECT_EQ(ShownLine(), Quests().GetQuestData(0).IntroDialogDatas[0].Id);
  ASSERT_NE(LastEvent("dialog_resumed"), nullptr);
  EXPECT_EQ(std::get<int32_t>(LastEvent("dialog_resumed")->at("QuestId")), 0);
  // The resumed run still ends where it would have: its intro marked shown.
  TapThroughQuestRun();
  EXPECT_TRUE(SaveManager::GetInstance().IsQuestIntroShowed(0));
}

// The map has no bubble for its tour: the tour cannot go on, so it holds no
// quest line back (it would wait for ever).
TEST_F(QuestFlowHints, ATourWithoutItsBubblesHoldsNothingBack) {
  auto& ui = QuietMap();
  HintManager::GetInstance().SetEnabled(true, true);
  ui.HintController::Init(&HintManager::GetInstance(), nullptr, HintManager::HintArena::LEVEL_MENU, 0, nullptr, 0);
  ui.SetStartHintDialog(nullptr);
  EXPECT_TRUE(ui.IsNeedShowNextHint());
  EXPECT_FALSE(ui.IsHintTourPending());
  ui.ShowQuestIntroDialogs(Quests().CurrentQuest());
  EXPECT_TRUE(DialogShown());
  EXPECT_FALSE(ui.PendingQuestDialog().IsEnabled);
}

// ---- the actions a line ends with

struct PostCase {
  const char* name;
  Post post;
  // Where the run is right after Next on the line with the action: the next
  // line on screen (at once or resumed), or held back for the action.
  bool nextShownAtOnce;
  bool resumedEvent;
};

class QuestPostActions : public QuestFlow, public ::testing::WithParamInterface<PostCase> {};

TEST_P(QuestPostActions, TheRunGoesOnAsTheActionAllows) {
  const PostCase& c = GetParam();
  auto& ui = QuietMap();
  int ended = 0;
  ui.TryShowQuestDialog({Line(1, c.post), Line(2)}, 0, [&] { ++ended; }, 7);
  ASSERT_EQ(ShownLine(), 1);
  Next();
  EXPECT_EQ(ended, 0);
  if (c.nextShownAtOnce) {
    EXPECT_EQ(ShownLine(), 2);
    EXPECT_FALSE(ui.PendingQuestDialog().IsEnabled);
  } else {
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(ui.PendingQuestDialog().IsEnabled);
    EXPECT_EQ(ui.PendingQuestDialog().Idx, 1);
  }
  EXPECT_EQ(EventCount("dialog_resumed"), c.resumedEvent ? 1 : 0);
  if (ShownLine() == 2) {
    Next();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(DialogShown());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, QuestPostActions,
    ::testing::Values(PostCase{"None", Post::None, true, false}, PostCase{"HintBook", Post::HintBook, true, false},
                      PostCase{"StartKingLevelHint", Post::StartKingLevelHint, true, false},
                      PostCase{"StopKingLevelHint", Post::StopKingLevelHint, true, false},
                      // No pet on the map yet: each pet step is over at once and the run resumes.
                      PostCase{"ShowPetHatching", Post::ShowPetHatching, true, true},
                      PostCase{"ShowPetMoveToWidget", Post::ShowPetMoveToWidget, true, true},
                      PostCase{"ShowPetWidgetFingerHint", Post::ShowPetWidgetFingerHint, true, true},
                      PostCase{"RequestPlayerName", Post::RequestPlayerName, false, false}),
    [](const ::testing::TestParamInfo<PostCase>& info) { return std::string(info.param.name); });

TEST_F(QuestFlow, TheNameAskedForByALineIsSavedAndTheRunResumes) {
  auto& ui = QuietMap();
  ui.TryShowQuestDialog({Line(1, Post::RequestPlayerName), Line(2)}, 0, nullptr, 3);
  Next();
  auto& name = *ui.menuDialogs->nameInputDialog;
  ASSERT_TRUE(name.GetGameObject().ActiveSelf());
  EXPECT_EQ(EventCount("name_shown"), 1);
  name.inputField->SetText("Zed");
  name.OnClickOk();
  EXPECT_EQ(Player::GetInstance().Name(), "Zed");
  ASSERT_NE(LastEvent("name_entered"), nullptr);
  EXPECT_EQ(std::get<bool>(LastEvent("name_entered")->at("NewName")), true);
  EXPECT_EQ(ShownLine(), 2);
  EXPECT_EQ(std::get<int32_t>(LastEvent("dialog_resumed")->at("QuestId")), 3);
}

TEST_F(QuestFlow, AnUnavailableRateLineIsPassedOverAndItsActionNotTaken) {
  RatingUnavailable();
  auto& ui = QuietMap();
  ui.TryShowQuestDialog({Line(1), Line(2, Post::RequestRate), Line(3)}, 0, nullptr, 1);
  Next();
  EXPECT_EQ(ShownLine(), 3);
  // A rate line already on screen when rating went away: the run goes on.
  ui.TryShowQuestDialog({Line(4, Post::RequestRate), Line(5)}, 0, nullptr, 1);
  Next();
  EXPECT_EQ(ShownLine(), 5);
  EXPECT_FALSE(ui.rateAppDialog->IsShowing());
}

TEST_F(QuestFlow, ARateLineAsksForARatingAndTheRunResumesAfterIt) {
  auto& ui = QuietMap();
  ui.TryShowQuestDialog({Line(1, Post::RequestRate), Line(2)}, 0, nullptr, 1);
  Next();
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(ui.rateAppDialog->IsShowing());
  Step(2);
  EXPECT_TRUE(ui.rateAppDialog->GetGameObject().ActiveSelf());
  ui.rateAppDialog->OnClickLaterButton();
  EXPECT_EQ(ShownLine(), 2);
}

// The rate attempt can end without a dialog (no network): the run must not
// stop there.
TEST_F(QuestFlow, ARatingThatCannotShowLetsTheRunGoOn) {
  InternetChecker::SetProbe([] { return false; });
  auto& ui = QuietMap();
  ui.TryShowQuestDialog({Line(1, Post::RequestRate), Line(2)}, 0, nullptr, 1);
  Next();
  Step(2);
  InternetChecker::SetProbe(nullptr);
  EXPECT_FALSE(ui.rateAppDialog->GetGameObject().ActiveSelf());
  EXPECT_EQ(ShownLine(), 2);
}

TEST_F(QuestFlow, StartFirstLevelLeavesForTheFirstLevelAndDropsTheRest) {
  auto& ui = QuietMap();
  ui.TryShowQuestDialog({Line(1, Post::StartFirstLevel), Line(2)}, 0, nullptr, 0);
  Next();
  EXPECT_TRUE(ui.DontShowLevelFirstFinger());
  EXPECT_EQ(CurrentLevel::GetInstance().LevelId, 0);
  // The map is going: what was left of the run stays unshown.
  EXPECT_TRUE(ui.IsDisposed());
  EXPECT_FALSE(DialogShown());
}

// A line with an action as the last of its run: the run ends first.
TEST_F(QuestFlow, AnActionOnTheLastLineEndsTheRunOnce) {
  auto& ui = QuietMap();
  int ended = 0;
  ui.TryShowQuestDialog({Line(1), Line(2, Post::ShowPetHatching)}, 0, [&] { ++ended; }, 0);
  Next();
  Next();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(ui.PendingQuestDialog().IsEnabled);
}

// The dialog is asked for line 1 of a one-line list (its only line is a
// rate request that cannot be shown): the run ends instead of reading past
// the list, and the intro counts as shown.
TEST_F(QuestFlow, AnIntroWithNoShowableLineEndsAndCountsAsShown) {
  RatingUnavailable();
  auto& ui = QuietMap();
  Quest quest = Quests().CurrentQuest();
  quest.Data.IntroDialogDatas = {Line(1, Post::RequestRate)};
  ui.ShowQuestIntroDialogs(quest);
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(SaveManager::GetInstance().IsQuestIntroShowed(Quests().CurrentQuest().Data.Id));
}

TEST_F(QuestFlow, ADoneRunStartsAtItsFirstShowableLine) {
  RatingUnavailable();
  auto& ui = QuietMap();
  Quest quest = Quests().CurrentQuest();
  quest.Data.DoneDialogDatas = {Line(1, Post::RequestRate), Line(2)};
  ui.ShowQuestDoneDialogs(quest);
  EXPECT_EQ(ShownLine(), 2);
}

// ---- done display and the end of a step

TEST_F(QuestFlow, TheDoneDisplayWaitsWhileTheRateDialogShows) {
  auto& ui = QuietMap();
  ASSERT_TRUE(ui.rateAppDialog->TryShowFromDialog(Player::GetInstance(), nullptr, nullptr, nullptr));
  const size_t before = ui.EndedQuestSteps().size();
  ui.OnQuestDone(Quests().CurrentQuest());
  EXPECT_TRUE(ui.PendingQuestDone().IsEnabled);
  EXPECT_EQ(ui.EndedQuestSteps().size(), before);
  Step(2);
  ui.rateAppDialog->OnClickLaterButton();
  EXPECT_FALSE(ui.PendingQuestDone().IsEnabled);
  ASSERT_EQ(ui.EndedQuestSteps().size(), before + 1);
  EXPECT_EQ(ui.EndedQuestSteps().back(), Task::DoneEventShowed);
}

TEST_F(QuestFlow, EveryStepEndsInTheChestOfferAndTheDailyCheckButAFailOffersNoChest) {
  auto& ui = QuietMap();
  ui.ChestsDialog().CurrentChest = 2;
  const int32_t checks = ui.WhatsNewChecks();
  ui.OnQuestManagerTaskCompleted(3, Task::LevelFailed);
  EXPECT_TRUE(ui.ChestsDialog().ShownChests().empty());
  EXPECT_EQ(ui.WhatsNewChecks(), checks + 1);
  ui.OnQuestManagerTaskCompleted(3, Task::LevelDone);
  EXPECT_EQ(ui.ChestsDialog().ShownChests(), (std::vector<int32_t>{2}));
  EXPECT_EQ(ui.WhatsNewChecks(), checks + 2);
}

// With the sixth level done and the last visit the day before, the end of a
// step opens the daily reward window instead of the what's-new check, and a
// chest asked for then waits for the window's reward.
TEST_F(QuestFlow, TheDailyRewardComesAtTheEndOfAStepAndTheChestWaitsForIt) {
  auto& ui = QuietMap();
  auto& save = SaveManager::GetInstance();
  for (int64_t id = 0; id <= 5; ++id) save.UpdateAfterFinishLevel({0, id}, {}, 1000, 1, true);
  StarterPackReceived();
  Player::GetInstance().LoginData().SetLastLoginTime(
      static_cast<int32_t>(framework::TaskManager::GetInstance().CurrentTimestamp() - 24 * 3600));
  const int32_t checks = ui.WhatsNewChecks();
  ui.OnQuestManagerTaskCompleted(6, Task::LevelDone);
  auto& daily = *ui.dailyRewardDialogView;
  EXPECT_TRUE(daily.GetGameObject().ActiveSelf());
  EXPECT_EQ(ui.WhatsNewChecks(), checks);

  ui.ChestsDialog().CurrentChest = 2;
  ui.TryShowChestsDialog();
  EXPECT_TRUE(ui.ChestsDialog().ShownChests().empty());
  daily.OnClickTodayChest();
  daily.OnOkCliked();
  EXPECT_EQ(ui.ChestsDialog().ShownChests(), (std::vector<int32_t>{2}));
}

// ---- the starter pack

// A fresh player's first win: at the end of that return's step, after the
// chest's dialog, the gift of the starter pack; its claim grants the pack
// and marks it received in one save, and it never comes again.
TEST_F(QuestFlow, AFreshPlayerGetsTheStarterPackOnceAfterTheFirstLevel) {
  PassFirstQuest();
  NotFirstRun();
  LeaveLevelDone(0, 3);
  CurrentLevel::GetInstance().RequestedChestEventId = 0;
  auto& ui = OpenMap();
  auto& save = SaveManager::GetInstance();
  auto& gift = *ui.giftDialog;
  ASSERT_TRUE(ui.ChestsDialog().IsShown());
  EXPECT_FALSE(gift.GetGameObject().ActiveSelf()) << "one dialog at a time";
  const int32_t checks = ui.WhatsNewChecks();
  ui.ChestsDialog().OnClickOk();
  ASSERT_TRUE(gift.GetGameObject().ActiveSelf());
  EXPECT_EQ(EventCount("start_bundle_dialog_shown"), 1);
  EXPECT_EQ(ui.WhatsNewChecks(), checks);

  // The shipped pack starts with its crystals.
  const auto pack = DailyRewards::ReadStarterPack(*XmlUtilities::ReadXMLResourceContent("starter_pack"));
  ASSERT_FALSE(pack.empty());
  const int32_t crystals = pack.front().Count;
  const int32_t before = Player::GetInstance().GetItemCount(ItemType::Crystal);
  gift.OnButtonClicked();
  EXPECT_FALSE(gift.GetGameObject().ActiveSelf());
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Crystal), before + crystals);
  EXPECT_EQ(EventCount("start_bundle_dialog_pressed"), 1);

  // The file holds the flag and the grant together.
  SaveManager disk(save.DataFolder());
  disk.Load();
  const auto& record = item_save::PlayerRecord(disk).SStarterPackData;
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(record->StartingPackRecieved);
  EXPECT_EQ(item_save::PlayerRecord(disk).Crystals, before + crystals);

  // Later steps: no second gift.
  ui.OnQuestManagerTaskCompleted(2, Task::LevelDone);
  EXPECT_FALSE(gift.GetGameObject().ActiveSelf());
  EXPECT_EQ(EventCount("start_bundle_dialog_shown"), 1);
  EXPECT_EQ(ui.WhatsNewChecks(), checks + 1);
}

// The map opened over a save whose first level is done, with no win just
// before: no gift (it waits for a win); a gift closed unclaimed comes again
// at the next step, nothing having been marked before the grant.
TEST_F(QuestFlow, TheStarterPackWaitsForAWinAndAnUnclaimedOneComesAgain) {
  // The second quest's intro seen: the third level's win is no quest's.
  SaveManager::GetInstance().UpdateSaveQuestData(Quests().QuestDataVersion(), 1, true, false, false);
  SaveManager::GetInstance().UpdateAfterFinishLevel({0, 0}, {}, 1000, 3, true);
  {
    auto& ui = QuietMap();
    ui.OnQuestManagerTaskCompleted(1, Task::LevelDone);
    EXPECT_FALSE(ui.giftDialog->GetGameObject().ActiveSelf());
  }
  NotFirstRun();
  LeaveLevelDone(2, 2);
  auto& ui = OpenMap();
  auto& gift = *ui.giftDialog;
  ASSERT_TRUE(gift.GetGameObject().ActiveSelf());
  gift.Hide();
  const auto& record = item_save::PlayerRecord(SaveManager::GetInstance()).SStarterPackData;
  EXPECT_FALSE(record && record->StartingPackRecieved);
  ui.OnQuestManagerTaskCompleted(2, Task::LevelDone);
  EXPECT_TRUE(gift.GetGameObject().ActiveSelf());
  EXPECT_EQ(EventCount("start_bundle_dialog_shown"), 2);
}

}  // namespace
}  // namespace road_test
