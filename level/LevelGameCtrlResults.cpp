// The bookkeeping around the end of a level and the ways out of the scene:
// the saved result, the win grants, the level's analytics events, pause and
// its buttons, and the exits (level menu, replay card, restart).

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "content/Level.h"
#include "content/LevelRewardData.h"
#include "content/ZoneDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/sound/SoundManager.h"
#include "framework/tasks/Task.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/Utilities.h"
#include "items/Player.h"
#include "meta/ChestsManager.h"
#include "meta/chest/IngameEventsHolder.h"
#include "level/AbstractScenario.h"
#include "level/CurrentLevel.h"
#include "level/LevelAnalytics.h"
#include "level/LevelGameCtrl.h"
#include "pet/Room.h"
#include "match/ItemEffectRecognizers.h"
#include "save/SaveManager.h"

namespace {
// Closes a played level: writes the result to the save and the level's own record, hands out win
// items, reports analytics, handles pause and takes the player out of the scene. CurrentLevel is
// the shared state: saving sets its done flags, granting reads them and adds the reward lists, and
// the exits leave notes in it. Saving therefore has to come before granting. Going to the menu and
// restarting both pass through a teardown that does its work once per controller, and scene loads
// go through refs_.Road, which may be null.
RequiredResourceManager& Goals() { return CurrentLevel::GetInstance().RequiredResourceManager(); }

// A level that opens a slot of the pet's room marks it for the pet's widgets.
void AnnounceUnlockedRoomSlot(SaveManager& save, int64_t levelId) {
  // A standard exception is logged and goes no further, because this runs before SaveDoneLevel
  // writes the result: letting it out would lose the finished level for the sake of a widget mark.
  try {
    if (RoomLocationsInfoHolder::GetInstance().TryFindLocationByUnlockLevelId(levelId)) save.SetNewRoomSlotsAvail(true);
  } catch (const std::exception& e) {
    engine::Log::Get("level")->error("The room slots cannot be read: {}", e.what());
  }
}
}  // namespace

// ---- the saved result

void LevelGameCtrl::SaveDoneLevel() {
  auto& current = CurrentLevel::GetInstance();
  auto& level = Level();
  current.IsDone = true;
  // The level's record still holds the state from before this play, so it has to be read before
  // SetIsDone(true) below; otherwise no clear would count as the first. GrantLevelDoneOneTimeItems
  // reads the same flag afterwards.
  if (!level.IsDone()) current.IsDoneFirstTime = true;
  if (current.IsDoneFirstTime) AnnounceUnlockedRoomSlot(*saveManager_, level.Id());
  // Sampled before the save is updated and compared after it: the zone message is requested only
  // when this finish turns the zone from not done to done, so replaying a level of a completed
  // zone does not request it.
  const bool zoneDoneBefore = saveManager_->IsZoneDone(level.ZoneId());
  const auto parts = current.PartsForSave();
  const int32_t stars = current.DefineStageNumber();
  saveManager_->UpdateAfterFinishLevel({level.ZoneId(), level.Id()}, parts, current.Score, stars, true);
  // The level's own record follows the save: a later play starts from it.
  level.SetIsDone(true);
  // The record keeps the best values: with 3 stages on record and 2 now it stays at 3, with 1 on
  // record and 2 now it becomes 2.
  level.SetScore(std::max(level.Score(), current.Score));
  level.SetStages(std::max(level.Stages(), stars));
  current.RequestShowDoneZoneMessage = !zoneDoneBefore && saveManager_->IsZoneDone(level.ZoneId());
}

// A king level hands its recorded score and stages back to the save unchanged, so only the parts
// and the done state come from this play. The first-time flag and the zone message are left alone.
void LevelGameCtrl::SaveDoneKingLevel() {
  auto& current = CurrentLevel::GetInstance();
  auto& level = Level();
  current.IsDone = true;
  const auto parts = current.PartsForSave();
  saveManager_->UpdateAfterFinishLevel({level.ZoneId(), level.Id()}, parts, level.Score(), level.Stages(), true);
  level.SetIsDone(true);
}

void LevelGameCtrl::GrantLevelWinLife() { player_->GrantLevelWinLifeItem(Level().Number()); }

// savedStages is the count held before this play and collectedStages the count newly gained: with
// 1 saved and 2 collected the loop takes the rewards of stages 2 and 3, and with 0 collected it
// does not run. SaveDoneLevel has to run first, since it sets the flags the room slot depends on.
void LevelGameCtrl::GrantLevelDoneOneTimeItems(int32_t savedStages, int32_t collectedStages) {
  std::vector<Item> pet;
  std::vector<Item> room;
  std::vector<Item> normal;
  const int64_t number = Level().Number();
  const auto petRewards = ZoneDataManager::PetLevelRewardDataCollection();
  for (int32_t i = 1; i <= collectedStages; ++i) {
    // Either reward table may be absent; it then adds nothing and the other one still counts.
    if (petRewards) petRewards->TakeStageRewardsTo(number, savedStages + i, pet);
    if (levelRewardDataCollection_) levelRewardDataCollection_->TakeStageRewardsTo(number, savedStages + i, normal);
  }
  auto& current = CurrentLevel::GetInstance();
  // The new slot is shown with the rewards; the pet's room grants it.
  if (current.IsDoneFirstTime && saveManager_->NewRoomSlotsAvail())
    room.push_back(ItemUtils::GenerateItem(ItemSubtype{RoomObjectSlotType::Room1Bed}, 1));
  // The lists are recorded by type before the pet items are merged into normal; merged earlier,
  // they would be listed under both Pet and Normal. The room list is recorded only and takes no
  // part in the grant below.
  current.AddRewards(CurrentLevel::LevelRewardType::Pet, pet);
  current.AddRewards(CurrentLevel::LevelRewardType::Room, room);
  current.AddRewards(CurrentLevel::LevelRewardType::Normal, normal);
  normal.insert(normal.end(), pet.begin(), pet.end());
  if (!normal.empty()) player_->GrantLevelItems(InventoryEventType::GrantOneTimeWin, number, normal);
}

// Grants one crystal and records it under its own reward type, apart from the one-time rewards.
// Whether it is due is not tested here: the caller decides, and each call grants again.
void LevelGameCtrl::GrantLevelDoneOneAttemptItems() {
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, 1)};
  player_->GrantLevelItems(InventoryEventType::GrantOneAttemptDoneWin, Level().Number(), items);
  CurrentLevel::GetInstance().AddRewards(CurrentLevel::LevelRewardType::FirstAttemptDone, items);
}

// Works like the first-attempt grant under a separate event and reward type. The moves left are
// not checked here, so the caller has to do that.
void LevelGameCtrl::GrantLevelDoneZeroMovesLeftItems() {
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, 1)};
  player_->GrantLevelItems(InventoryEventType::GrantZeroMovesLeftWin, Level().Number(), items);
  CurrentLevel::GetInstance().AddRewards(CurrentLevel::LevelRewardType::DoneWithZeroMovesLeft, items);
}

// ---- analytics

void LevelGameCtrl::EnqueueLevelResultEvent(LevelResultType type, AnalyticsBody add) {
  // The body is this function's own copy, so it can be extended without changing the caller's.
  // EndType is written last and replaces an entry of that name.
  AddRequiredResourcesData(add, Goals());
  add.insert_or_assign("EndType", MakeAnalyticsEnumValue(type));
  EnqueueWriteLevelEvent("level_ended", add);
}

// Builds the body common to level events from the play's statistics, the boost and pack uses and
// the collected loot, then lays the caller's entries over it.
void LevelGameCtrl::EnqueueWriteLevelEvent(const std::string& eventName, const AnalyticsBody& additBody) {
  auto& stats = Stats();
  AnalyticsBody body;
  body.insert_or_assign("Tries", AnalyticsValue{LevelTries()});
  body.insert_or_assign("TotalMoves", AnalyticsValue{stats.TotalRecievedMoves()});
  body.insert_or_assign("MovesSpent", AnalyticsValue{stats.TotalMovesSpent()});
  body.insert_or_assign("MovesLeft", AnalyticsValue{stats.MovesLeft});
  body.insert_or_assign("Duration", AnalyticsValue{framework::ProjectUtilities::GetEventTimeInSeconds(timeMeter_, "PlayLevel")});
  // Each defined boost type gets a key even when it was not used, since a failed lookup is written
  // as 0. The set of these keys therefore stays the same from play to play.
  for (auto type : framework::EnumValues<BoostsManager::BoostType>()) {
    if (type == BoostsManager::BoostType::Undefined) continue;
    const auto* used = stats.BoostsUsed.TryGet(type);
    body.insert_or_assign(fmt::format("Used_{}", framework::EnumToString(type)), AnalyticsValue{used ? *used : 0});
  }
  const auto* packs = stats.MovePacksUsed.TryGet(ItemType::MovesPack_5);
  body.insert_or_assign("Used_MovesPack_5", AnalyticsValue{packs ? *packs : 0});
  body.insert_or_assign("Used_ShiftMove", AnalyticsValue{stats.ShiftsUsed()});
  // Loot without a subtype name falls back to the name of its root type. Names have to differ
  // between entries, because a repeated key keeps only the later count.
  for (const auto& [root, bySubtype] : CurrentLevel::GetInstance().TypeToSubtypeToLoot)
    for (const auto& [subtype, item] : bySubtype)
      body.insert_or_assign(fmt::format("Collected_{}", subtype.empty() ? framework::EnumToString(root) : subtype),
                            AnalyticsValue{item->Count});
  // Merged last so that the caller's value wins: a MovesLeft in additBody replaces the one taken
  // from the statistics.
  for (const auto& [key, value] : additBody) body.insert_or_assign(key, value);
  analytics_->EnqueueLevelEvent(eventName, Level().Number(), std::move(body));
}

// Sends a small body of its own instead of going through EnqueueWriteLevelEvent, so the common
// counters are not part of this event.
void LevelGameCtrl::EnqueueWriteMovesEndEvent() {
  AnalyticsBody body;
  body.insert_or_assign("Duration", AnalyticsValue{framework::ProjectUtilities::GetEventTimeInSeconds(timeMeter_, "PlayLevel")});
  body.insert_or_assign("FailCount", AnalyticsValue{gameStateCtrl_->GetGameStateCount(GameStateCtrl::GameState::Fail)});
  analytics_->EnqueueLevelEvent("moves_ended", Level().Number(), std::move(body));
}

void LevelGameCtrl::EnqueueWriteLivesEnded() { analytics_->EnqueueLevelEvent("no_more_lives", Level().Number()); }

// One body serves several dialog events. The cost and the ads flag are sent only when the name is
// exactly moves_bought and are ignored otherwise, so renaming that event at a caller would drop
// both fields without an error.
void LevelGameCtrl::EnqueueMovesDialogEvent(const std::string& eventName, int32_t cost, bool forAds) {
  AnalyticsBody body;
  body.insert_or_assign("Iteration", AnalyticsValue{Stats().MovesPackUsedWhenFailed()});
  AddRequiredResourcesData(body, Goals());
  body.insert_or_assign("Duration", AnalyticsValue{framework::ProjectUtilities::GetEventTimeInSeconds(timeMeter_, "PlayLevel")});
  if (eventName == "moves_bought") {
    body.insert_or_assign("Cost", AnalyticsValue{cost});
    body.insert_or_assign("ForAds", AnalyticsValue{forAds});
  }
  analytics_->EnqueueLevelEvent(eventName, Level().Number(), std::move(body));
}

void LevelGameCtrl::EnqueuePauseDialogExitPressedEvent() {
  AnalyticsBody body;
  body.insert_or_assign("MovesLeft", AnalyticsValue{availableMoves_});
  AddRequiredResourcesData(body, Goals());
  analytics_->EnqueueLevelEvent("pause_dialog_exit_pressed", Level().Number(), std::move(body));
}

// ---- the win dialog and the chest event

void LevelGameCtrl::OnClickContinueBuiltDialog() {
  analytics_->EnqueueLevelEvent("win_dialog_tapped", Level().Number());
  // Has to precede GoToLevelMenu, which starts the load through the same object.
  if (refs_.Road) refs_.Road->UseStoryLoadingView(Level());
  // King levels take no part in the chest event: they neither add stages to a running one nor
  // request a new one.
  if (isKingLevel_) {
    GoToLevelMenu();
    return;
  }
  if (player_->IngameEvents().IsEventActive(IngameEventType::Chest)) {
    // The chest handling goes on to the map, at once or after the chest's dialog.
    HandleChestEvent();
    // A request is refused while a chest event is active, so it can succeed here only if the
    // handling above has ended that event.
    TryRequestStartChestEvent();
    return;
  }
  TryRequestStartChestEvent();
  GoToLevelMenu();
}

// A won level with a chest asks the map to offer it, unless one runs already.
void LevelGameCtrl::TryRequestStartChestEvent() {
  // An id of -1 marks a level without a chest. Nothing is started here; only the wanted id is left
  // in CurrentLevel.
  if (Level().ChestId() == -1 || player_->IngameEvents().IsEventActive(IngameEventType::Chest)) return;
  CurrentLevel::GetInstance().RequestedChestEventId = Level().ChestId();
}

// The state is a reference into the event holder, so UpdateEventSave has to follow the addition.
// The max keeps a negative count from taking progress away: 4 held and 2 collected give 6, 4 held
// and -1 collected stay 4.
void LevelGameCtrl::HandleChestEvent() {
  auto& events = player_->IngameEvents();
  IngameEventState& state = events.GetEventState(IngameEventType::Chest);
  const int32_t stagesBefore = state.CollectedStages;
  state.CollectedStages += std::max(0, CurrentLevel::GetInstance().CollectedStages);
  const int32_t stagesAfter = state.CollectedStages;
  events.UpdateEventSave(IngameEventType::Chest);
  HandleChestProgress(ChestsManager::GetInstance().GetChestByChestId(state.PartId), stagesBefore, stagesAfter);
}

// The chest opens only at its finish level; at another level, or with an Id of -1, this goes
// straight to the menu. Otherwise the event is finished, the items are rolled and granted, and
// only then shown, so the grant does not wait for the dialog. The stage counts are left unnamed
// because the outcome does not depend on them.
void LevelGameCtrl::HandleChestProgress(const ChestsManager::ChestInfo& chestInfo, int32_t, int32_t) {
  if (chestInfo.Id == -1 || Level().Id() != chestInfo.FinishLevelId) {
    GoToLevelMenu();
    if (saveManager_) saveManager_->Save();
    return;
  }
  player_->IngameEvents().FinishEvent(IngameEventType::Chest, false);
  // The roll consumes the multiplier: whether one was held is asked first.
  const bool doubled = player_->GetItemCount(ItemType::ChestRewardMultiplier) > 0;
  std::vector<Item> items = ChestsManager::GetInstance().DefineRewardItems(*player_, chestInfo.Id, 1);
  player_->GrantChestItems(chestInfo, items);
  // The lambda below may run after this call has returned, when the dialog is closed, so it holds
  // copies of the chest and the level number instead of a reference to the parameter.
  const ChestsManager::ChestInfo chest = chestInfo;
  const int64_t levelNumber = Level().Number();
  auto chestEvent = [this, chest, levelNumber, doubled](const char* name) {
    AnalyticsBody body;
    body.insert_or_assign("LevelNumber", AnalyticsValue{levelNumber});
    body.insert_or_assign("Doubled", AnalyticsValue{doubled});
    analytics_->EnqueueChestEvent(name, chest.Id, std::move(body));
  };
  chestEvent("event_chest_reward_shown");
  if (refs_.GridView) refs_.GridView->LoadFinishWinChestEvent();
  if (refs_.RewardDialogChests) {
    refs_.RewardDialogChests->Show(
        items,
        [this, chestEvent, alive = std::weak_ptr<const int>(lifetime_)] {
          // The dialog may call back after this controller is gone. The weak pointer tells, and it
          // has to be checked before anything that uses this.
          if (alive.expired()) return;
          GoToLevelMenu();
          chestEvent("event_chest_rewarded");
        },
        doubled);
  } else {
    GoToLevelMenu();
    chestEvent("event_chest_rewarded");
  }
  // Runs while the dialog may still be open, so the granted items are saved without waiting for
  // the player's tap.
  if (saveManager_) saveManager_->Save();
}

// ---- reward flights

KWRewardAnimationData LevelGameCtrl::GetRewardAnimationData(ItemType itemType, const ItemSubtype& subType,
                                                            engine::Vector3 defaultPosition) {
  using Target = ILevelUIManager::RewardTarget;
  KWRewardAnimationData data;
  data.EndPosition = defaultPosition;
  const ItemSubtype root{itemType};
  data.RewardSprite = player_->GetItemManager(itemType).GetItemWidgetSpriteState(root).Normal;
  // A target may have no position at the moment; the default set above then stays the end point.
  auto endAt = [&](Target target) {
    if (auto at = UIManager().RewardTargetPosition(target)) data.EndPosition = *at;
  };
  switch (itemType) {
    case ItemType::Crystal:
      endAt(Target::CrystalBar);
      break;
    case ItemType::Resource: {
      // A resource the level asks for flies to its goal, and that test comes first, so it also
      // decides for a needed zonal resource. Other zonal ones go to the board centre. A remaining
      // shape, or a subtype that holds no ShapeType, keeps the default position.
      const ShapeType* shape = std::get_if<ShapeType>(&subType);
      if (shape && Goals().NeedRequiredResource(*shape))
        data.EndPosition = UIManager().GetRequiredResourcePosition(*shape);
      else if (shape && IsZonalResource(*shape))
        endAt(Target::BoardCentre);
      break;
    }
    case ItemType::Tool:
    case ItemType::Boost:
    case ItemType::Life:
    case ItemType::LifeSlot:
    case ItemType::EffectRandomBreakIce:
    case ItemType::EffectRandomBreakPin:
      endAt(Target::BoardCentre);
      break;
    case ItemType::EffectOneDynamit: {
      // The flight ends at the monster the effect's recognizer has picked. If the item links to no
      // effect, or the recognizer is of another class, the pointer is null and the default
      // position stays.
      const auto effectType = ItemUtils::LinkItemTypeToEffect(itemType);
      auto* recognizer = effectType ? dynamic_cast<EffectDynamiteOneRecognizer*>(
                                          rewardBuildersItemEffectManager_.GetItemEffect(*effectType).Recognizer())
                                    : nullptr;
      if (recognizer) data.EndPosition = recognizer->GetPositionMonster();
      break;
    }
    case ItemType::EffectRandomKillMonster:
      data.RewardSprite =
          player_->Inventory().TryGetCompositeItemWidgetSpriteState(ItemSubtype{ShapeType::MonsterBomb}).Normal;
      break;
    case ItemType::EffectRandomAntibonusNet:
      data.RewardSprite =
          player_->Inventory().TryGetCompositeItemWidgetSpriteState(ItemSubtype{ShapeType::MonsterHat}).Normal;
      break;
    case ItemType::EffectFillShift:
      endAt(Target::ShiftWidget);
      break;
    case ItemType::EffectGiveGul:
      endAt(Target::MovesWidget);
      break;
    case ItemType::EffectBreakAllIceOneStep:
    case ItemType::EffectShapeOneRefill:
    case ItemType::EffectChangeOneShapeToCrystal:
      throw framework::ArgumentException("Questionable effect type '" + framework::EnumToString(itemType) +
                                         "' Clarification is required.");
    default:
      // An unlisted type throws instead of flying to the default place, so a new item type needs
      // its own case before it can be shown as a flying reward.
      throw framework::ArgumentException("GetRewardAnimationData ItemType '" + framework::EnumToString(itemType) +
                                         "' must be handled!");
  }
  return data;
}

// ---- pause

void LevelGameCtrl::PauseGame() {
  // Music, time and board input stop together and ResumeGame brings all three back. A path that
  // leaves the pause without it would keep time frozen.
  soundMng_->PauseSound(framework::TypeAudioChanel::BACKGROUND_MUSIC_CHANEL, true);
  framework::Utilities::FreezeTime();
  SetBlockPhysicsRaycastInput(true);
}

void LevelGameCtrl::ResumeGame() {
  soundMng_->ResumeLevelMusic(Level().ZoneId(), true);
  framework::Utilities::ResetTime();
  SetBlockPhysicsRaycastInput(false);
}

void LevelGameCtrl::OnClickPause() {
  PauseGame();
  // The first dialog flag is also off in a king level: during play it gets false and true there,
  // true and true in a normal level, and both are false outside play.
  const bool play = IsGameStatePlay();
  if (refs_.PauseDialog) refs_.PauseDialog->Show(!isKingLevel_ && play, play);
  analytics_->EnqueueLevelEvent("pause_dialog_shown", Level().Number());
}

// The button for "sound on" is pressed to switch the sound off, so it mutes and reports
// SoundEnabled as false. The next handler is its mirror.
void LevelGameCtrl::OnClickSoundOnPauseDialog() {
  soundMng_->SetMute(true, true);
  AnalyticsBody body;
  body.insert_or_assign("SoundEnabled", AnalyticsValue{false});
  analytics_->EnqueueLevelEvent("pause_sound_config_changed", Level().Number(), std::move(body));
}

void LevelGameCtrl::OnClickSoundOffPauseDialog() {
  soundMng_->SetMute(false, true);
  AnalyticsBody body;
  body.insert_or_assign("SoundEnabled", AnalyticsValue{true});
  analytics_->EnqueueLevelEvent("pause_sound_config_changed", Level().Number(), std::move(body));
}

// Before the point of no return a normal level ends at once. After it, or in a king level, the
// fail dialog asks first and the game stays paused; OnQuitFailDialog resumes it when the quit is
// confirmed.
void LevelGameCtrl::OnClickQuitPauseDialog() {
  if (refs_.PauseDialog) refs_.PauseDialog->Hide();
  if (!gameStateCtrl_->IsPointOfNoReturnReached && !isKingLevel_) {
    // Nothing was spent yet: the level ends without loss.
    ResumeGame();
    FinishFailEnd(FailReason::Quit);
    return;
  }
  UIManager().ShowFailDialog(FailReason::Quit);
  analytics_->EnqueueLevelEvent("pause_dialog_exit_shown", Level().Number());
}

// Only the quit confirmation is the pause dialog's exit; the no-matches
// dialog and the declined moves offer end the level the same way without it.
void LevelGameCtrl::OnQuitFailDialog(FailReason reason) {
  if (reason == FailReason::Quit) EnqueuePauseDialogExitPressedEvent();
  ResumeGame();
  // The incoming reason decides only about the event above; both endings are given Replay.
  if (isKingLevel_)
    FinishFailKingEnd(FailReason::Replay);
  else
    FinishFailEnd(FailReason::Replay);
}

void LevelGameCtrl::OnClickContinuePauseDialog() {
  ResumeGame();
  if (refs_.PauseDialog) refs_.PauseDialog->Hide();
  analytics_->EnqueueLevelEvent("pause_dialog_closed", Level().Number());
}

// ---- exits

void LevelGameCtrl::ShowReplayLevelCard() {
  // Unlike GoToLevelMenu this does not run the teardown, so the scene's handlers and views are
  // still in place while the card is shown.
  ResetOnLeave();
  UIManager().ShowLevelCard(Level(), true);
}

// ResetOnLeave goes first because it still uses the scenario and the game state; the load is
// started last. Level() and the analytics are used after the teardown, so the teardown must leave
// them usable.
void LevelGameCtrl::GoToLevelMenu() {
  ResetOnLeave();
  ResetOnDestory();
  analytics_->EnqueueLevelEvent("unload_level", Level().Number());
  if (refs_.Road) refs_.Road->LoadLevelMenu();
}

void LevelGameCtrl::GoToRestartLevel(std::optional<std::vector<SuperBundleType>> selectedSuperBundles) {
  auto& current = CurrentLevel::GetInstance();
  // Both are taken before Clear() below and handed back to Change, so the restart keeps the same
  // level and the same successor.
  auto level = current.Level;
  auto next = current.NextLevel;
  RequestReset();
  ResetOnDestory();
  // Only bundles the player still holds are chosen again: the ones used at
  // the point of no return are gone.
  auto& bundles = player_->Inventory().SuperBundleMngr();
  std::vector<SuperBundleType> held;
  if (selectedSuperBundles)
    for (SuperBundleType type : *selectedSuperBundles)
      if (player_->GetItemCount(type) > 0) held.push_back(type);
  bundles.SetChosenBundles({});
  current.Clear();
  try {
    // If this throws, the level is set up again without bundles, so a bad choice does not block
    // the restart. An exception from that second call is not caught here.
    current.Change(level, &bundles, held, next);
  } catch (const std::exception& e) {
    engine::Log::Get("level")->error("restart: the chosen super bundles are dropped: {}", e.what());
    current.Change(level, &bundles, std::nullopt, next);
  }
  if (refs_.Road) refs_.Road->LoadResetFadeIn();
}

void LevelGameCtrl::ResetOnLeave() {
  framework::TaskManager::GetInstance().ResetTaskDataProvider();
  Scenario().OnLeaveLevel();
  // CurrentLevel outlasts the scene, so the flag is copied there, inverted, while the game state
  // still exists.
  CurrentLevel::GetInstance().IsPointOfNoReturnNotReached = !gameStateCtrl_->IsPointOfNoReturnReached;
}

// Several ways out may reach this, so the flag lets only the first call do the work. The members
// are checked for null because the scene may be only partly set up.
void LevelGameCtrl::ResetOnDestory() {
  if (sceneTornDown_) return;
  sceneTornDown_ = true;
  if (player_) {
    // A negative id means that no handler is registered.
    if (inventoryHandlerId_ >= 0) player_->RemoveProcessInventoryEventHandler(inventoryHandlerId_);
    inventoryHandlerId_ = -1;
    if (player_->IsInitialized()) {
      player_->Inventory().BoostsMng().Reset();
      player_->Inventory().ToolsMng().Reset();
      player_->Inventory().SuperBundleMngr().Reset();
    }
    player_->SetItemHandler(nullptr);
  }
  // At the engine's teardown the sound manager may already be gone.
  if (auto* sound = framework::SoundManager::GetInstance()) sound->StopAllSound(true);
  // The items are unregistered before the UI manager is told that the scene ends, while both it
  // and the game state are there.
  if (refs_.UIManager && gameStateCtrl_) UnregisterItems();
  if (refs_.UIManager) refs_.UIManager->OnDestroyScene();
  if (refs_.GridView) refs_.GridView->Dispose();
  if (refs_.BuiltDialog) refs_.BuiltDialog->Dispose();
  auto& tasks = framework::TaskManager::GetInstance();
  // Only this controller's own registration is withdrawn; a provider that has already taken its
  // place stays.
  if (&tasks.TaskDataProvider() == this) tasks.ResetTaskDataProvider();
  CurrentLevel::GetInstance().RequiredResourceManager().Init(nullptr);
}

// Holds back one kind of task: a failed chest whose finish level is the one being played. A task
// of that type without the finish-level interface gives a null cast and is not delayed.
bool LevelGameCtrl::IsTaskDelayed(const framework::Task& task) {
  if (task.GetTaskType() != framework::Task::TaskType::EVENT_CHEST_FAIL) return false;
  const auto* chestTask = dynamic_cast<const framework::IFinishLevelTask*>(&task);
  return chestTask && chestTask->GetFinishLevelId() == Level().Id();
}
