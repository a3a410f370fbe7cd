// The quest flow on the map: the quest dialogs one run after another, held
// back while the map's hint tour goes on, the special actions a dialog ends
// with, the quest marks, and the end of every quest step (guide, zone move,
// chest offer, daily reward). Also the daily reward's windows.

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/Routine.h"
#include "content/Level.h"
#include "engine/Log.h"
#include "framework/project/ProjectUtilities.h"
#include "items/Player.h"
#include "meta/daily/DailyDialogs.h"
#include "meta/intro/IntroScenes.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "items/AnalyticsHelper.h"
#include "online/account/AccountManager.h"
#include "online/StartupServices.h"
#include "save/SaveManager.h"

namespace level_menu {

namespace {

// The same logger as the controller's. The unnamed namespace keeps the two functions of this name
// apart at link time.
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("level_menu"); }

}  // namespace

QuestManager& LevelMenuUIManager::Quests() {
  // Resolved on first use and then kept: the scene's common data goes first, the process-wide
  // manager is the fallback. A call made before commonData_ is set would settle on the fallback
  // for good.
  if (!questManager) questManager = commonData_ && commonData_->QuestManager ? commonData_->QuestManager
                                                                               : &QuestManager::GetInstance();
  return *questManager;
}

void LevelMenuUIManager::InitQuestsAndDailies() {
  Player& player = Player::GetInstance();
  if (auto* gift = giftDialog.Get()) {
    gift->Init(&player, commonData_);
    gift->GetGameObject().SetActive(false);
  }
  // The rewards are built on top of the windows, so they are torn down first and built last.
  dailyRewards_.reset();
  dailyWindows_.reset();
  auto* daily = dailyRewardDialogView.Get();
  if (daily) {
    daily->Init(commonData_, this, &player);
    daily->GetGameObject().SetActive(false);
  }
  // Both dialogs are needed. If one is missing, the two pointers stay null, which is why their
  // users check them.
  if (daily && giftDialog) {
    dailyWindows_ = std::make_unique<DailyRewardWindows>(*daily, *giftDialog, player);
    // The callback is stored before dailyRewards_ exists and looks it up when it runs. Closing the
    // daily dialog also leads on to the what's-new check, which OnQuestDialogsShown skips when a
    // daily reward was given.
    dailyWindows_->AfterDailyOk = [this] {
      if (dailyRewards_) dailyRewards_->OnDailyRewardDialogOk();
      if (levelMenuCtrl_) levelMenuCtrl_->TryShowWhatsNewDialog();
    };
    dailyRewards_ = std::make_unique<DailyRewards>(player, SaveManager::GetInstance(), *dailyWindows_);
  }
}

void LevelMenuUIManager::GiveRewardAndUpdateLoginData(std::vector<Item> items) {
  if (dailyRewards_) dailyRewards_->GiveRewardAndUpdateLoginData(std::move(items));
}

bool LevelMenuUIManager::PlayZoneIntro(int64_t zoneId, std::function<void()> finalSceneCompleted) {
  intro::AnimationVideoPlayerView* player = levelMenuCtrl_ ? levelMenuCtrl_->introPlayerView.Get() : nullptr;
  // False tells the caller that no intro runs. In this case finalSceneCompleted is not called from
  // here, so the caller has to go on by itself.
  if (!player) return false;
  // The closing callback looks the player up again instead of keeping the pointer, as it runs
  // later, when the view may be gone.
  const bool played = intro::PlayZoneIntro(*player, static_cast<int>(zoneId), std::move(finalSceneCompleted), [this] {
    if (auto* p = levelMenuCtrl_ ? levelMenuCtrl_->introPlayerView.Get() : nullptr) p->Hide();
  });
  // An intro that did not start must not leave its player covering the map.
  if (!played) player->Hide();
  return played;
}

// ---- markers

void LevelMenuUIManager::InitQuestEvents() {
  // The map holds plain pointers to marks of the zone view. It is emptied before the check for a
  // view, so without one no mark of the earlier zone remains.
  currentQuestIdToEventView_.clear();
  map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr;
  if (!view) return;
  for (QuestEventView* mark : view->GetGameObject().GetComponentsInChildren<QuestEventView>(true)) {
    mark->Init(Quests().IsQuestDone(mark->QuestId()));
    // Keyed by quest id: if two marks share an id, both are initialised but only the later one is
    // kept.
    currentQuestIdToEventView_[mark->QuestId()] = mark;
  }
}

// Counts just the quests with a mark on the current zone's map. Three marks with one finished
// quest give done 1 and all 3.
void LevelMenuUIManager::CountQuestEvents(int32_t& done, int32_t& all) {
  done = 0;
  all = static_cast<int32_t>(currentQuestIdToEventView_.size());
  for (const auto& [id, mark] : currentQuestIdToEventView_)
    if (Quests().IsQuestDone(id)) ++done;
}

// The comparison is strict: with quest 5, the marks of 3 and 4 are skipped and the mark of 5
// itself is left alone.
void LevelMenuUIManager::SkipAllQuestEventsByQuestId(int32_t questId) {
  for (const auto& [id, mark] : currentQuestIdToEventView_)
    if (id < questId) mark->ShowSkip();
}

// ---- dialog runs

bool LevelMenuUIManager::CheckQuestDialogCanBeShown(const QuestDialogData& dialog) const {
  // Only a line that asks for a rating can be held back; lines with another post action, or with
  // none, pass.
  return dialog.PostAction != QuestDialogPostAction::RequestRate || RateAppDialog::IsRateAvailable();
}

bool LevelMenuUIManager::IsHintTourPending() const {
  if (!IsEnabled() || !IsNeedShowNextHint()) return false;
  // A tour whose next bubble this map has not got never goes on: it holds nothing back.
  return IsNextHintStart() ? StartDialog() != nullptr : Dialog() != nullptr;
}

void LevelMenuUIManager::TryShowQuestDialog(const std::vector<QuestDialogData>& dialogDatas, int32_t idx,
                                            std::function<void()> showedAction, int32_t questId) {
  // The whole run is parked, end callback included, and TryShowRequestedQuestDialog takes it up
  // later. There is a single slot, so a newer request replaces the one before.
  if (IsHintTourPending()) {
    requestShowQuestDialog_ = {true, dialogDatas, idx, std::move(showedAction), questId};
    return;
  }
  // Kept for a resume later in this run (a post action), which names its quest.
  requestShowQuestDialog_.QuestId = questId;
  // Without a dialog view the end callback is called at once. Otherwise the quest manager would
  // wait for a run that nobody can see or finish.
  if (auto* dialog = questDialog.Get()) {
    dialog->Show(dialogDatas, idx, std::move(showedAction));
  } else if (showedAction) {
    Log()->error("The map has no quest dialog: quest {}'s lines are passed over", questId);
    showedAction();
  }
}

void LevelMenuUIManager::TryShowRequestedQuestDialog() {
  // Safe to call after any action: with nothing parked it does nothing, which is also the case
  // after the last line of a run.
  if (!requestShowQuestDialog_.IsEnabled) return;
  requestShowQuestDialog_.IsEnabled = false;
  AnalyticsBody body;
  body.insert_or_assign("QuestId", requestShowQuestDialog_.QuestId);
  EnqueueMapEvent("dialog_resumed", std::move(body));
  // The callback and the lines are moved out of the slot before either is used. Ending a run can
  // make the quest manager start the next one, and that one may be parked in this same slot.
  auto showed = std::exchange(requestShowQuestDialog_.ShowedAction, nullptr);
  auto dialogs = std::exchange(requestShowQuestDialog_.DialogDatas, {});
  if (auto* dialog = questDialog.Get()) dialog->Show(dialogs, requestShowQuestDialog_.Idx, std::move(showed));
  else if (showed) showed();
}

// The first showable line from `idx` on; the list's length when none is.
static int32_t FirstShowable(const LevelMenuUIManager& ui, const std::vector<QuestDialogData>& dialogs, int32_t idx) {
  const auto size = static_cast<int32_t>(dialogs.size());
  while (idx < size && !ui.CheckQuestDialogCanBeShown(dialogs[static_cast<std::size_t>(idx)])) ++idx;
  return idx;
}

void LevelMenuUIManager::ShowQuestIntroDialogs(const Quest& quest) {
  const auto& dialogs = quest.Data.IntroDialogDatas;
  // The manager still has to hear that the step is over, or the quest would stop here. The same
  // holds for the done lines below.
  if (dialogs.empty()) {
    Quests().OnIntroDialogsShowed();
    return;
  }
  const int32_t idx = FirstShowable(*this, dialogs, 0);
  AnalyticsHelper::GetInstance().EnqueueQuestDialogEvent("intro_dialogs_shown", quest.Data.Id);
  // The manager is told through the callback at the end of the run, not when the first line
  // appears. The quest id goes along for the event sent when a parked run resumes.
  TryShowQuestDialog(dialogs, idx, [this] { Quests().OnIntroDialogsShowed(); }, quest.Data.Id);
}

void LevelMenuUIManager::ShowQuestDoneDialogs(const Quest& quest) {
  const auto& dialogs = quest.Data.DoneDialogDatas;
  if (dialogs.empty()) {
    Quests().OnDoneDialogsShowed();
    return;
  }
  // The index can come out as the list's length when no line may be shown, and it is passed on
  // like that.
  const int32_t idx = FirstShowable(*this, dialogs, 0);
  AnalyticsHelper::GetInstance().EnqueueQuestDialogEvent("done_dialogs_shown", quest.Data.Id);
  TryShowQuestDialog(dialogs, idx, [this] { Quests().OnDoneDialogsShowed(); }, quest.Data.Id);
}

void LevelMenuUIManager::OnClickQuestDialogNext(const std::vector<QuestDialogData>& dialogDatas, int32_t idx,
                                                const std::function<void()>& showedAction) {
  const auto size = static_cast<int32_t>(dialogDatas.size());
  if (idx < 0 || idx >= size) {
    // Nothing on screen to go on from: the run ends.
    if (auto* dialog = questDialog.Get()) dialog->HideByAnimation(true);
    return;
  }
  // The line on screen, then past the lines that cannot be shown.
  const QuestDialogData item = dialogDatas[static_cast<std::size_t>(idx)];
  idx = FirstShowable(*this, dialogDatas, idx + 1);
  QuestDialogView* dialog = questDialog.Get();
  if (item.PostAction != QuestDialogPostAction::None) {
    const bool last = idx == size;
    // The last line is passed on as -1 with an empty list, so ProcessPostAction knows that nothing
    // is left to resume.
    ProcessPostAction(item.PostAction, last ? -1 : idx, last ? std::vector<QuestDialogData>{} : dialogDatas,
                      showedAction);
  } else if (idx == size) {
    if (dialog) dialog->HideByAnimation(true);
  } else if (dialog) {
    dialog->Show(dialogDatas, idx, showedAction);
  }
}

void LevelMenuUIManager::ProcessPostAction(QuestDialogPostAction postAction, int32_t nextDialogIdx,
                                           const std::vector<QuestDialogData>& dialogDatas,
                                           const std::function<void()>& showedAction) {
  // Left empty by a case that has nothing to do or lacks its dialog; the run then goes on as if
  // the line had no post action. A filled action is run only at the very end.
  std::function<void()> action;
  switch (postAction) {
    case QuestDialogPostAction::RequestPlayerName: {
      auto* dialogs = menuDialogs.Get();
      if (!dialogs || !dialogs->nameInputDialog) break;
      // The name is read when the action runs. It goes from the player's own name to the social
      // one and then to the default, so the input is not opened empty as long as the default text
      // has content.
      action = [this, dialogs] {
        Player& player = Player::GetInstance();
        std::string name = player.Name();
        const std::string defaultName =
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::USER_DEFAULT_NAME, true);
        // A player known to the social network who chose no name yet is
        // offered its first name (the default is the map's greeting only).
        if (name.empty() || name == defaultName)
          if (auto social = online::AccountManager::GetInstance().GetUserName(); social && !social->empty())
            name = *social;
        if (name.empty()) name = defaultName;
        // The map hears the answer; the settings window takes the dialog back after.
        dialogs->nameInputDialog->Init(&SaveManager::GetInstance(), commonData_ ? commonData_->LanguageManager : nullptr,
                                       commonData_, this);
        dialogs->OpenNameInput(name);
      };
      break;
    }
    case QuestDialogPostAction::RequestRate: {
      RateAppDialog* rate = rateAppDialog.Get();
      if (!rate) break;
      // One callback serves for all three answers: whatever the player decides, the remaining
      // lines go on. They are found in the slot filled further down.
      auto resume = [this] { TryShowRequestedQuestDialog(); };
      if (!rate->TryShowFromDialog(Player::GetInstance(), resume, resume, resume)) break;
      // The rating dialog has already been opened by the call above. This empty action only marks
      // the post action as taken, so that the quest dialog is hidden and the rest of the run is
      // parked.
      action = [] {};
      break;
    }
    case QuestDialogPostAction::StartFirstLevel:
      action = [this] {
        // Set before the level starts, so TryShowQuestLevelTapAccent no longer treats this level
        // as one that needs the finger.
        requestDontShowLevelFirstFinger_ = true;
        if (zones_) zones_->StartLevel(int64_t{0});
      };
      break;
    case QuestDialogPostAction::ShowPetHatching:
      // The pet actions bring the run back themselves: hatching through its callback, the move to
      // the widget by way of HintPetWidget.
      action = [this] { ShowPetHatching(); };
      break;
    case QuestDialogPostAction::ShowPetMoveToWidget:
      action = [this] { ShowPetMoveToWidget(); };
      break;
    case QuestDialogPostAction::ShowPetWidgetFingerHint:
      action = [this] { HintPetWidget(); };
      break;
    case QuestDialogPostAction::None:
    case QuestDialogPostAction::HintBook:
    case QuestDialogPostAction::StartKingLevelHint:
    case QuestDialogPostAction::StopKingLevelHint:
      // These values have no action of their own here, so the next line follows directly.
      break;
  }
  const bool last = nextDialogIdx == -1;
  QuestDialogView* dialog = questDialog.Get();
  // Nothing to wait for: the next line is shown at once, or the run ends with the hide.
  if (!action) {
    if (last) {
      if (dialog) dialog->HideByAnimation(true);
    } else if (dialog) {
      dialog->Show(dialogDatas, nextDialogIdx, showedAction);
    }
    return;
  }
  if (dialog) {
    // The run end goes with the hide only when no line is left; else it
    // waits with the remaining lines for the action to be over.
    if (last) dialog->HideByAnimation(true);
    else dialog->HideByAnimation(false);
  }
  if (!last) {
    // The slot must be full before the action runs, because HintPetWidget resumes the run within
    // that very call. The quest id is not set here, as TryShowQuestDialog has already stored it.
    requestShowQuestDialog_.IsEnabled = true;
    requestShowQuestDialog_.DialogDatas = dialogDatas;
    requestShowQuestDialog_.Idx = nextDialogIdx;
    requestShowQuestDialog_.ShowedAction = showedAction;
  }
  action();
}

// ---- done

void LevelMenuUIManager::OnQuestDone(const Quest& quest) {
  // The done mark would play behind the rating dialog, so it waits. The quest's data is kept for
  // TryShowRequestedQuestDone.
  if (RateAppDialog* rate = rateAppDialog.Get(); rate && rate->IsShowing()) {
    requestShowQuestDone_ = {true, quest.Data};
    return;
  }
  ShowQuestDone(quest.Data);
}

void LevelMenuUIManager::TryShowRequestedQuestDone() {
  if (!requestShowQuestDone_.IsEnabled) return;
  // Lowered before the mark plays, so a quest that finishes in the meantime can be stored anew.
  requestShowQuestDone_.IsEnabled = false;
  ShowQuestDone(requestShowQuestDone_.Data);
}

void LevelMenuUIManager::ShowQuestDone(const QuestData& data) {
  if (map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr)
    view->TryHideQuestExplamationView(data.DoneLevelNumber);
  auto it = currentQuestIdToEventView_.find(data.Id);
  // A quest without a mark on this map has nothing to play, so the manager is answered at once.
  // With a mark, the answer comes from the callback given to ShowDone.
  if (it == currentQuestIdToEventView_.end()) {
    Quests().OnDoneEventShowed();
    return;
  }
  it->second->ShowDone([this] { Quests().OnDoneEventShowed(); });
}

// ---- end of a step

void LevelMenuUIManager::OnQuestManagerTaskCompleted(int64_t, QuestManager::CompletedTask task) {
  endedQuestSteps_.push_back(task);
  map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr;
  if (view && view->GuideView()) view->GuideView()->Move();
  // -1 means that no move is asked for. The request is copied and cleared before the switch, so it
  // is served only once even if the switch leads to another completed step.
  if (view && view->RequestAutoChangeZoneNextId != -1) {
    const int64_t next = view->RequestAutoChangeZoneNextId;
    view->RequestAutoChangeZoneNextId = -1;
    zones_->SwitchZoneWithIntro(next);
  }
  // A lost level brings no chest offer. The offer comes before OnQuestDialogsShown, which looks at
  // whether the chest dialog is open.
  if (task != QuestManager::CompletedTask::LevelFailed) TryShowChestsDialog();
  OnQuestDialogsShown();
}

// Works down a fixed order and stops at the first step that takes its turn: the starter pack, the
// daily reward, then the what's-new check. That way one completed step does not open several
// windows over each other.
void LevelMenuUIManager::OnQuestDialogsShown() {
  // One dialog at a time: the week waits for the chest's dialog to close.
  if (auto* daily = dailyRewardDialogView.Get()) daily->IsDelayer = ChestsDialog().IsShown();
  // The starter pack comes first, once the first level is won; the week
  // then waits for the next step.
  if (TryGiveStarterPack()) return;
  // When a reward is given, the what's-new check is not lost: it follows once the daily dialog is
  // closed with OK.
  if (dailyRewards_ && dailyRewards_->TryGiveDailyReward()) return;
  ++whatsNewChecks_;
  if (levelMenuCtrl_) levelMenuCtrl_->TryShowWhatsNewDialog();
}

bool LevelMenuUIManager::TryGiveStarterPack() {
  // The pack needs a win, the daily objects and a pack that is still due. Any of these missing
  // lets the caller go on to the daily reward.
  if (!starterPackAfterWin_ || !dailyRewards_ || !dailyRewards_->IsStarterPackDue()) return false;
  if (ChestsDialog().IsShown()) {
    // True is answered although nothing has been given yet: the pack is marked as waiting, and the
    // daily reward must not step in ahead of it.
    starterPackWaiting_ = true;
    return true;
  }
  dailyRewards_->TryGiveStarterPackToPlayer();
  return true;
}

void LevelMenuUIManager::ShowQuestDescriptionDialog(const QuestData& questData, bool isDone) {
  AnalyticsBody body;
  // The event carries -1 when no zone is loaded, since 0 is a real zone id.
  body.insert_or_assign("ZoneId", zones_ && zones_->CurrentZone() ? zones_->CurrentZone()->Id() : int64_t{-1});
  body.insert_or_assign("QuestId", questData.Id);
  EnqueueMapEvent("quest_dialog_open", std::move(body));
  // A finger left pointing at the map would point under the dialog.
  if (tutorialPresenter_) tutorialPresenter_->ResetHintFinger();
  if (auto* description = questDescriptionDialog.Get()) description->Show(questData, isDone);
}

// ---- the tap accent of a quest's level

void LevelMenuUIManager::TryShowQuestLevelTapAccent(const QuestData& questData) {
  map::ZoneMapView* view = zoneMapCtrl ? zoneMapCtrl->GetZoneMapView() : nullptr;
  if (!view || !zones_) return;
  // Quests store a global level number while the map's widgets are found by level id, so the
  // number is converted first.
  const int64_t levelId = ::Level::DefineLevelIdByGlobalNumber(questData.DoneLevelNumber);
  map::BaseLevelWidget* widget = view->GetLevelWidget(levelId);
  // No accent without a widget on this zone's map, and none on a level that is already won.
  if (!widget || !widget->GetLevel() || widget->GetLevel()->IsDone()) return;
  const auto zone = zones_->CurrentZone();
  const auto& levels = zones_->CurrentLevels();
  // Looks at the first entry of the zone's levels. An empty zone counts as not done.
  const bool firstLevelDone = !levels.empty() && levels.begin()->second->IsDone();
  // The special accent with the finger needs all of this: a quest without a predecessor, zone 0,
  // its first level not yet won, and no start of that level from a dialog line. A single miss
  // gives the ordinary accent.
  const bool first = questData.PrevId == -1 && zone && zone->Id() == 0 && !firstLevelDone &&
                     !requestDontShowLevelFirstFinger_;
  framework::ClipPtr clip;
  std::string effect;
  if (first) {
    // The first level's clip and effect come from paths the quest manager gives; the other accents
    // use the ones set on this object.
    clip = engine::AnimationClip::Load(Quests().FirstLevelTapClipResourcePath());
    effect = Quests().FirstLevelTapEffectPrefabResourcePath();
  } else {
    clip = questLevelTapClip;
    effect = questTapEffectTemplate;
  }
  // A widget without a container for effects carries the effect on its own transform.
  engine::Transform* effectParent =
      widget->effectContainerView.Get() ? widget->effectContainerView.Get() : &widget->GetTransform();
  if (!effect.empty() && !engine::Templates::Instantiate(effect, effectParent))
    Log()->error("quest tap accent: no effect '{}'", effect);
  if (clip) {
    // The animator is added only where it is missing, before the clip is played, so repeated
    // accents do not pile up components.
    if (!widget->GetGameObject().GetComponent<engine::Animator>()) widget->GetGameObject().AddComponent<engine::Animator>();
    widget->PlayAnimationBySpeedModInCoroutine(clip, 1);
  }
  lastTapAccent_ = {levelId, first};
  if (!first) return;
  // A frame later, once the widget has moved into its accent: the finger on it.
  engine::Ref<map::BaseLevelWidget> target(widget);
  // The lambda captures nothing and gets its data as parameters. A coroutine copies its parameters
  // into its own frame, while captures would be gone with the temporary lambda after the first
  // suspension.
  StartRoutine([](LevelMenuUIManager* ui, engine::Ref<map::BaseLevelWidget> target) -> engine::Routine {
    co_await engine::NextFrame{};
    map::BaseLevelWidget* w = target.Get();
    // The zone view is looked up again as well, since the map may have changed during the wait.
    // The guide is optional and is passed as null when absent.
    map::ZoneMapView* v = ui->zoneMapCtrl ? ui->zoneMapCtrl->GetZoneMapView() : nullptr;
    if (!w || !ui->TutorialPresenter()) co_return;
    ui->TutorialPresenter()->Displayer().ShowFirstLevelHintFinger(
        &w->GetTransform(), w->NumberContainerView(), v && v->GuideView() ? &v->GuideView()->GetTransform() : nullptr);
  }(this, target));
}

// ---- the pet and the name

void LevelMenuUIManager::ShowPetHatching() {
  // The remaining lines wait for the hatching to end, as they resume only in this callback.
  questPet->ShowPetHatching([this] { TryShowRequestedQuestDialog(); });
}

void LevelMenuUIManager::ShowPetMoveToWidget() {
  // A chain: the move ends, the widget is hinted, and HintPetWidget then resumes the dialog run.
  questPet->ShowPetMoveToWidget([this] { HintPetWidget(); });
}

void LevelMenuUIManager::HintPetWidget() {
  questPet->HintPetWidget();
  // Resumes right after the hint is started, without waiting for it to end. That is why the slot
  // has to be filled before the action runs.
  TryShowRequestedQuestDialog();
}

void LevelMenuUIManager::OnNameInputDialogShown() { EnqueueMapEvent("name_shown", {}); }

void LevelMenuUIManager::OnNameInputFinished(const std::string& name, const std::string& defaultName) {
  Player::GetInstance().EnsureName(name);
  AnalyticsBody body;
  body.insert_or_assign("PlayerName", name);
  // False when the player kept the offered default, so the event tells a chosen name from an
  // accepted one.
  body.insert_or_assign("NewName", name != defaultName);
  EnqueueMapEvent("name_entered", std::move(body));
  // The counterpart of the Init in the name request: there the map became the listener, here the
  // settings window does. It needs both dialogs; otherwise the map stays the listener.
  if (auto* dialogs = menuDialogs.Get(); dialogs && dialogs->nameInputDialog && dialogs->settingsDialog)
    dialogs->nameInputDialog->Init(&SaveManager::GetInstance(), commonData_ ? commonData_->LanguageManager : nullptr,
                                   commonData_, dialogs->settingsDialog.Get());
  // Comes last, so the name is already handed to the player when the next lines are shown.
  TryShowRequestedQuestDialog();
}

// ---- rate dialog events

void LevelMenuUIManager::EnqueRateDialogEvent(const std::string& eventName, RateAppDialog::RateDialogType type,
                                              RateAppDialog::RateValue rate) {
  EnqueueWriteRateDialogEvent(eventName, RateDialogEventBody(type, rate));
}

void LevelMenuUIManager::EnqueueWriteRateDialogEvent(const std::string& eventName, AnalyticsBody body) {
  EnqueueMapEvent(eventName, std::move(body));
}

}  // namespace level_menu
