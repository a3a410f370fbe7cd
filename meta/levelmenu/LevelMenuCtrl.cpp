/*
 * Runs the map scene from set-up to exit. Awake publishes the controller and hooks up inventory
 * analytics; Start then picks a path from IsResetRun and IsFirstRun, runs OnSceneStart and finally
 * clears CurrentLevel, which has carried the last level's outcome into the map. The ways out to
 * the level, pet and reset scenes go through GoToScene, which disposes of the map before it loads
 * anything. CurrentLevel must be filled before GoToLevel, which reads the level to play from it.
 * Reminder planning works on local calendar times and takes its clock from a replaceable function.
 */
#include "meta/levelmenu/LevelMenuCtrl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/services/FPSManger.h"
#include "framework/services/ProcessComposer.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelScene.h"
#include "content/ContentError.h"
#include "level/hints/HintManager.h"
#include "meta/ChestsManager.h"
#include "meta/StoryManager.h"
#include "meta/intro/IntroVideos.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "meta/quest/QuestManager.h"
#include "meta/story/StoryLoadingView.h"
#include "meta/story/StoryScreens.h"
#include "meta/menu/CoreScenes.h"
#include "meta/menu/LoadingViews.h"
#include "items/AnalyticsHelper.h"
#include "online/account/AccountManager.h"
#include "online/KWPlugins.h"
#include "online/ads/AdsManager.h"
#include "pet/PetSkinUnlockManager.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace level_menu {

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("level_menu"); }

std::tm LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// Returned by reference so that SetClock can replace the stored function. The local static is
// built on first use, whatever the order of static initialisation.
std::function<std::tm()>& Clock() {
  static std::function<std::tm()> clock = LocalNow;
  return clock;
}

// The calendar date of `day` at `hour`:00:00, normalised.
std::tm AtHour(std::tm day, int hour) {
  day.tm_hour = hour;
  day.tm_min = 0;
  day.tm_sec = 0;
  // With -1, mktime works out for itself whether summer time holds on that date; a flag kept from
  // another day could shift the hour by one.
  day.tm_isdst = -1;
  // Folds an overflowing day into the calendar, so 32 January becomes 1 February. The step to the
  // next day in DefineReminder relies on this.
  std::mktime(&day);
  return day;
}

std::tm AddSeconds(std::tm t, int64_t seconds) {
  // The field may run far past 59: with 172800 added, mktime folds the excess into two more days.
  t.tm_sec += static_cast<int>(seconds);
  t.tm_isdst = -1;
  std::mktime(&t);
  return t;
}

// Both times are taken by value because mktime rewrites its argument. The result is negative when
// `to` lies before `from`.
int64_t SecondsBetween(std::tm from, std::tm to) {
  return static_cast<int64_t>(std::difftime(std::mktime(&to), std::mktime(&from)));
}

// Set by Awake and cleared by OnDestroy, there only if it still points to the controller being
// destroyed.
LevelMenuCtrl* current = nullptr;

}  // namespace

LevelMenuCtrl* LevelMenuCtrl::Current() { return current; }

bool LevelMenuCtrl::IsFirstRun = true;
bool LevelMenuCtrl::IsResetRun = false;

void LevelMenuCtrl::ResetProcessFlags() {
  IsFirstRun = true;
  IsResetRun = false;
}

// An empty function restores the real local clock, so Clock() can be called without a check.
void LevelMenuCtrl::SetClock(std::function<std::tm()> clock) { Clock() = clock ? std::move(clock) : LocalNow; }

// Picks an hour, then a day, and joins the two. Wednesday 17:00 with progress 14 gives hour 10 and
// the same day, which is 7 hours ago, so the target moves to Thursday 10:00 and the delay is 61200
// seconds. With progress 13 the day is Friday instead, and the delay is 41 hours.
ReminderPlan LevelMenuCtrl::DefineReminder(const std::tm& nowIn, int64_t exploredLevelProgress) {
  std::tm now = nowIn;
  now.tm_isdst = -1;
  std::mktime(&now);  // fills the day of the week
  ReminderPlan plan;
  if (now.tm_hour < 16) {
    plan.hour = 19;
  } else {
    // Sunday first, as tm_wday counts.
    static constexpr int byDay[] = {12, 10, 10, 10, 12, 14, 14};
    // Indexed by today's weekday, not by the weekday of the target: a Friday evening gives 14 even
    // when the target falls on Saturday or Sunday.
    plan.hour = byDay[now.tm_wday];
  }
  std::tm day{};
  using TP = LanguageManager::TextPlace;
  if (exploredLevelProgress >= MessengerProgress) {
    // The extra hour matters only near midnight: 23:30 becomes 00:30, so the target is already on
    // the next day.
    day = AddSeconds(now, 3600);
    plan.texts = {TP::PN_MESSENGER_1, TP::PN_MESSENGER_2, TP::PN_MESSENGER_3};
  } else {
    day = AddSeconds(now, 2 * 24 * 3600);
    plan.texts = {TP::PN_MESSENGER_RETENTION_1, TP::PN_MESSENGER_RETENTION_2};
  }
  plan.target = AtHour(day, plan.hour);
  plan.delaySeconds = SecondsBetween(now, plan.target);
  if (plan.delaySeconds < 0) {
    // The hour has passed on that day: the same hour of the next day.
    std::tm next = plan.target;
    // One step is enough, since a target in the past still lies on the current day. AtHour then
    // normalises the date at a month's end.
    next.tm_mday += 1;
    plan.target = AtHour(next, plan.hour);
    plan.delaySeconds = SecondsBetween(now, plan.target);
  }
  return plan;
}

// ---- set-up

void LevelMenuCtrl::Awake() {
  framework::FPSManger::GetInstance().SetTargetFrameRate(framework::FPSManger::FPSPreset::LevelMenu);
  // From here on Current() answers this controller, before Start has run.
  current = this;
  disposed_ = false;
  // Started on its own (a test, `--scene level_menu`), the map finds the
  // process as the main menu would have left it.
  framework::Process().EnsureComposed();
  // Comes after the composition because it takes the player and the scene's common data from the
  // process's managers.
  SetManagers();
}

void LevelMenuCtrl::SetManagers() {
  commonData_ = ::CommonData::ForScene(UIManager.Get());
  Player& player = Player::GetInstance();
  // The id doubles as a guard: -1 means not registered, so a second call adds no second handler
  // and no inventory event is queued twice. Dispose puts it back to -1.
  if (inventoryHandlerId_ == -1)
    inventoryHandlerId_ = player.AddProcessInventoryEventHandler(
        [](InventoryEventType type, const PlayerEventData& data, const std::vector<Item>& items) {
          AnalyticsHelper::GetInstance().EnqueueProcessPlayerInventoryEvent(type, data, items);
        });
}

void LevelMenuCtrl::InitAdsPlacements() {
  AdsManager& ads = AdsManager::GetInstance();
  Player& player = Player::GetInstance();
  ads.SetPlayer(&player);
  ads.EnsureInitialize();
  // The list is rebuilt for each scene start, so placements from an earlier scene do not linger.
  ads.ResetActiveLoadPlacements();
  // A fresh save has seen no map yet: no video is offered on its first visit.
  if (!SaveManager::GetInstance().IsFreshSave()) {
    // A life video is worth loading only while the player has room for one more life.
    if (player.LifeCtrl().CanAdmitItem(ItemSubtype{ItemType::Life}, 1))
      ads.AddActiveLoadPlacements(AdPlacement::LifeVideo);
    ads.AddActiveLoadPlacements(AdPlacement::LevelMenuTV);
  }
  // Called last, when the list of active placements is complete.
  ads.EnsureActiveAdManager();
}

void LevelMenuCtrl::Start() {
  // The three covering views are optional in the scene. Each one present is initialised and hidden
  // before the map comes up.
  if (auto* player = introPlayerView.Get()) {
    player->Init(&commonData_, &Player::GetInstance());
    player->Hide();
  }
  if (auto* story = storyLoadingView.Get()) {
    story->Init(&commonData_);
    story->Hide();
  }
  if (auto* pet = petSceneLoadingView.Get()) {
    pet->Init(&commonData_);
    pet->Hide();
  }
  // This local hides the file-level `current`: in this method the name means the level state, not
  // the controller.
  auto& current = CurrentLevel::GetInstance();
  if (IsResetRun) {
    current.Init();
    // The managers must be rebuilt over the installed save before OnSceneStart reads the zone and
    // the player from it.
    ReInitializeManagers();
    if (auto* cover = resetLoadingView.Get()) cover->ShowFadeOut();
    OnSceneStart();
    // Cleared only after OnSceneStart, which passes the flag on to the interface's Change.
    IsFirstRun = false;
    IsResetRun = false;
  } else if (IsFirstRun) {
    // A level done before the process started is no return to replay.
    current.Init();
    OnSceneStart();
    IsFirstRun = false;
  } else {
    // A return from a level: the map is built first, and only then is the outcome of the level
    // played on it.
    OnSceneStart();
    if (LevelMenuUIManager* ui = UIManager.Get()) {
      if (current.Level) {
        if (current.IsDone)
          ui->OnLevelDone(current.Level, current.NextLevel, current.IsDoneFirstTime);
        else
          ui->OnLevelFailed(current.Level, current.NextLevel);
      } else if (current.RequestShowDoneZoneMessage) {
        ui->OnRequestShowDoneZoneMessage();
      }
    }
  }
  // The outcome is used up here. Left in place, it would be played again at the next return to the
  // map.
  current.Clear();
  if (LevelMenuUIManager* ui = UIManager.Get()) ui->UpdateProgressToNextRoomSlot();
}

void LevelMenuCtrl::OnSceneStart() {
  InitAdsPlacements();
  engine::Time::SetTimeScale(1);
  auto& current = CurrentLevel::GetInstance();
  LevelMenuUIManager* ui = UIManager.Get();
  // -1 means that no chest was asked for. The request has to be read here, because Start clears
  // CurrentLevel afterwards.
  if (ui && current.RequestedChestEventId != -1) ui->OnRequestChest(current.RequestedChestEventId);
  // Dispose takes the handler back, so the player does not keep a pointer to a destroyed
  // controller.
  Player::GetInstance().SetItemHandler(this);
  // Before the zone's quests can speak: a fresh save's first line greets the player by it.
  Player::GetInstance().EnsureName(LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::USER_DEFAULT_NAME, true));
  if (ui) {
    ui->Init(this, &commonData_);
    // Opens the zone the save was last in. LastZoneId is read after a possible reset, so it comes
    // from the installed save.
    ui->Change(SaveManager::GetInstance().SaveData()->LastZoneId, IsFirstRun);
    ui->OnSceneStart();
  }
  Player::GetInstance().EnsureName(LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::USER_DEFAULT_NAME, true));
  online::AccountManager::GetInstance().EnsureLogin(true);
  IsReadyForBot = true;
  ScheduleReminder();
}

void LevelMenuCtrl::ReInitializeManagers() {
  // An installed cloud save may come from another device: it becomes this device's.
  online::AccountManager::GetInstance().LoadSelfSaveData();
  // The rest as the process's start does it, over the save now installed.
  framework::Process().ReInitializeManagers();
}

void LevelMenuCtrl::ScheduleReminder() {
  // Any value other than 0 under this preference switches the reminder off.
  if (engine::Preferences::GetInt(MessengerPreference, 0) != 0) return;
  const ReminderPlan plan =
      DefineReminder(Clock()(), SaveManager::GetInstance().GetPlayerExploredInfoLevelProgress());
  if (plan.texts.empty()) return;
  // The clamp below keeps the index valid even if Range can answer its upper bound: with three
  // texts a pick of 3 becomes 2.
  const auto pick = static_cast<std::size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(plan.texts.size())));
  // The delay fits 32 bits with ease: the longest plan, made at midnight for 19:00 two days later,
  // is about 241200 seconds.
  KWPlugins::GetInstance().SendNotificationDelayed(PushNotificationType::FacebookMessenger,
                                                   plan.texts[std::min(pick, plan.texts.size() - 1)],
                                                   static_cast<int32_t>(plan.delaySeconds));
}

void LevelMenuCtrl::TryProcessOldMeta() {
  SaveManager& save = SaveManager::GetInstance();
  if (!save.OldMetaProcessRequired()) return;
  // Cleared first: a conversion that fails half-way never grants twice.
  save.SetOldMetaProcessRequired(false);
  int32_t done = 0;
  if (auto* data = save.SaveData(); data && data->ZoneIdToSZoneData)
    for (auto& [zoneId, zone] : *data->ZoneIdToSZoneData)
      if (zone.LevelIdToSLevelData)
        for (auto& [levelId, level] : *zone.LevelIdToSLevelData)
          if (level.IsDone) {
            ++done;
            // Every done level is raised to three stages, and three stars are granted for each, so
            // the star total agrees with the stages: 5 done levels give 15 stars.
            level.Stages = 3;
          }
  Player& player = Player::GetInstance();
  if (done > 0) player.GrantInitializeItem(ItemType::Star, done * 3);
  // The old map gave the skins its levels unlock: the player keeps them.
  std::vector<Item> skins = OldMetaSkins(save);
  if (!skins.empty()) player.GrantInitializeItems(skins);
  // Saved once at the end, so the cleared flag, the stages and the grants are written together.
  save.Save();
}

std::vector<Item> LevelMenuCtrl::OldMetaSkins(SaveManager& save) {
  // A local table is enough, as it is needed only for this one conversion.
  PetSkinUnlockManager unlocks;
  try {
    unlocks.Init();
  } catch (const std::exception& e) {
    Log()->error("The skin unlock table cannot be read ({}): the old save keeps no skins", e.what());
    // An empty list lets the conversion go on: the stars are granted even when the skins cannot be
    // worked out.
    return {};
  }
  std::vector<Item> skins;
  for (PetSkinType skin : framework::EnumValues<PetSkinType>()) {
    if (skin == PetSkinType::NoSkin) continue;
    const int64_t number = unlocks.GetSkinUnlockLevelNumber(skin);
    // These two values name no level, so there is nothing in the old save to check the skin
    // against.
    if (number == PetSkinUnlockManager::RewardBoxConstant || number == 0) continue;
    if (save.IsLevelDone(Level::DefineLevelIdByGlobalNumber(number)))
      skins.push_back(ItemUtils::GenerateItem(ItemSubtype{skin}, 1));
  }
  return skins;
}

// ---- leaving

bool LevelMenuCtrl::StartLevel(std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                               std::shared_ptr<Level> nextLevel, LevelCardPanel* levelCard) {
  if (!level) return false;
  try {
    // Loads the level's full data while the map is still up, so a failure can be reported without
    // leaving the scene.
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
  } catch (const std::exception& e) {
    Log()->error("Level {} cannot be loaded: {}", level->Id(), e.what());
    // The player stays on the map, so the card's button must work again for another try.
    if (levelCard) levelCard->EnablePlayButton();
    return false;
  }
  // Must succeed before GoToLevel, which reads the level from CurrentLevel. On failure nothing has
  // been disposed of and the map goes on.
  if (!MakeCardLevelCurrent(levelCard, CurrentLevel::GetInstance(), std::move(level),
                            &Player::GetInstance().Inventory().SuperBundleMngr(), selectedSuperBundles,
                            std::move(nextLevel)))
    return false;
  GoToLevel();
  return true;
}

void LevelMenuCtrl::StartLevel(std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                               LevelCardPanel* levelCard) {
  std::shared_ptr<Level> next;
  // Looked up before `level` is moved away below. Without zones the next level stays null.
  if (LevelMenuUIManager* ui = UIManager.Get(); ui && ui->Zones() && level)
    next = ui->Zones()->TryGetNextNotDummyLevel(*level);
  StartLevel(std::move(level), selectedSuperBundles, std::move(next), levelCard);
}

void LevelMenuCtrl::GoToLevel() {
  AnalyticsBody body;
  const auto& level = CurrentLevel::GetInstance().Level;
  body.insert_or_assign("LevelNumber", level ? level->Number() : int64_t{0});
  framework::ProjectUtilities::AddAnalyticsCommonData(&body, Player::GetInstance(), SaveManager::GetInstance(), true);
  AnalyticsHelper::GetInstance().EnqueueEvent("load_level", std::move(body));
  auto* story = storyLoadingView.Get();
  LevelMenuUIManager* ui = UIManager.Get();
  // Fetched before GoToScene, whose Dispose also disposes of the interface.
  framework::ISpriteProvider* sprites = ui ? ui->SpriteProvider() : nullptr;
  // The capture copies the shared pointer although `level` is a reference, so the step holds the
  // level itself and does not depend on CurrentLevel.
  GoToScene([story, sprites, level] {
    if (story && level) {
      stories::ShowStoryAndLoadLevel(*story, sprites, *level);
    } else if (engine::SceneManager::HasScene(level_scene::kSceneName)) {
      engine::SceneManager::LoadScene(level_scene::kSceneName);
    } else {
      Log()->error("No scene \"{}\" to play the level in", level_scene::kSceneName);
    }
  });
}

void LevelMenuCtrl::GoToPetScene() {
  // Checked before GoToScene: once the map is disposed of, there would be no usable scene to stay
  // in.
  if (!engine::SceneManager::HasScene("pet")) {
    Log()->warn("No pet scene in this build: the map stays");
    return;
  }
  engine::Ref<menus::PetSceneLoadingView> loading = petSceneLoadingView;
  GoToScene([loading] {
    // A view that cannot take over the loading answers false, and the scene is then loaded
    // directly.
    if (auto* view = loading.Get(); view && view->LoadScene("pet")) return;
    engine::SceneManager::LoadScene("pet");
  });
}

void LevelMenuCtrl::TryShowWhatsNewDialog() {
  auto& save = SaveManager::GetInstance();
  auto* data = save.SaveData();
  if (!data || !save.IsLevelDone(0)) return;
  // A missing version counts as 0 and is only recorded. A stored 90 opens the dialog and becomes
  // 100, after which the check below ends the method, so the news is told once per version.
  const int32_t previous = data->PreviousVersion.value_or(0);
  if (previous >= AppVersionCode) return;
  if (previous > 0)
    if (auto* ui = UIManager.Get())
      if (auto* dialogs = ui->menuDialogs.Get()) dialogs->OpenWhatsNew();
  data->PreviousVersion = AppVersionCode;
  save.Save();
}

void LevelMenuCtrl::GoToReset() {
  // Stores the name of the scene that is active now, so it has to run before the change of scene.
  menus::CoreReset::SetResetSceneName(engine::SceneManager::ActiveSceneName());
  RequestReset();
  ShopManager::GetInstance().ResetDisplayer();
  // The reset run starts the tasks of the save it finds again.
  framework::TaskManager::GetInstance().ResetTasks();
  GoToScene([cover = resetLoadingView] {
    if (auto* c = cover.Get())
      c->LoadFadeIn(false);
    else if (engine::SceneManager::HasScene("reset"))
      engine::SceneManager::LoadScene("reset");
  });
}

void LevelMenuCtrl::GoToScene(const std::function<void()>& step) {
  // The map lets go of the player's handlers before the step, which may bring the scene down. The
  // steps capture what they need and do not use the controller.
  Dispose();
  step();
  online::AccountManager::GetInstance().CancelEnsureLogin();
}

void LevelMenuCtrl::Dispose() {
  // GoToScene and OnDestroy both come here, so the second call must do nothing. Awake lowers the
  // flag again.
  if (disposed_) return;
  disposed_ = true;
  if (Player::GetInstance().IsInitialized()) Player::GetInstance().SetItemHandler(nullptr);
  if (inventoryHandlerId_ != -1) Player::GetInstance().RemoveProcessInventoryEventHandler(std::exchange(inventoryHandlerId_, -1));
  if (auto* pet = petSceneLoadingView.Get()) pet->OnSceneDectroyed();
  if (LevelMenuUIManager* ui = UIManager.Get()) ui->Dispose();
}

void LevelMenuCtrl::OnDestroy() {
  Dispose();
  // If another map's Awake has already taken the pointer over, it must keep it.
  if (current == this) current = nullptr;
}

}  // namespace level_menu
