#include "process/GameProcess.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

#include "content/ContentError.h"
#include "content/localisation/LanguageManager.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/animation/AnimationManager.h"
#include "framework/services/AppSettings.h"
#include "framework/sound/SoundManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/hints/HintManager.h"
#include "level/scenario/ScenarioManager.h"
#include "meta/ChestsManager.h"
#include "framework/services/CommonData.h"
#include "meta/StoryManager.h"
#include "meta/GameServices.h"
#include "meta/chest/IngameEventsHolder.h"
#include "meta/quest/QuestManager.h"
#include "meta/rate/RatePlacesCtrl.h"
#include "items/AnalyticsHelper.h"
#include "online/KWPlugins.h"
#include "online/PetReminders.h"
#include "online/StartupServices.h"
#include "online/account/AccountJournalLink.h"
#include "online/account/AccountManager.h"
#include "pet/PetServices.h"
#include "save/SaveManager.h"
#include "shop/DesktopStoreSetup.h"
#include "shop/ShopManager.h"

namespace framework {
IProcessComposer& Process() { return process::GameProcess::GetInstance(); }
}  // namespace framework

namespace process {

namespace {
auto Log() { return engine::Log::Get("process"); }

// The sound manager outlives scenes: an object of its own, kept across loads.
// Made while a scene is being built, it takes its place as the instance only
// when it wakes: the one made is answered.
framework::SoundManager* EnsureSoundManager() {
  if (auto* sound = framework::SoundManager::GetInstance()) return sound;
  auto* object = engine::GameObject::Create("SoundManager");
  auto* sound = object->AddComponent<framework::SoundManager>(framework::SoundClips::LoadGenerated());
  engine::DontDestroyOnLoad(object);
  return sound;
}
}  // namespace

GameProcess& GameProcess::GetInstance() {
  static GameProcess process;
  return process;
}

void GameProcess::Step(const char* name) { steps_.emplace_back(name); }

void GameProcess::StartDeviceServices() {
  if (deviceServicesStarted_) return;
  deviceServicesStarted_ = true;
  online::AttributionTrackManager::GetInstance().Initialize();
  KWPlugins::GetInstance().Initialize();
  // Reminders installed before (a test's recorder) are kept.
  if (&PetNotifications() == &NullPetNotifications::Instance()) SetPetNotifications(&online::PetReminders::ForProcess());
}

void GameProcess::EnsureComposed() {
  // A manager made during the composition may start a scene's code that asks again.
  if (composed_ || composing_) return;
  composing_ = true;
  StartDeviceServices();
  Compose();
  composing_ = false;
  composed_ = true;
}

void GameProcess::Compose() {
  // Made before the player, so that it outlives the player at the process's
  // end (the player cancels its tasks when it goes).
  auto& tasks = framework::TaskManager::GetInstance();
  auto& ads = online::AdsManager::GetInstance();
  auto& account = online::AccountManager::GetInstance();
  account.SetAdsManager(&ads);
  // The backend's title data and experiments tune the videos' cooldowns.
  account.SetAdCooldownHandlers(
      {[](const std::string& json) { online::AdsManager::GetInstance().SetPlacementCooldowns(json); },
       [](const std::string& json) { online::AdsManager::GetInstance().SetPlacementItemCooldowns(json); }});
  framework::SoundManager* sound = EnsureSoundManager();
  auto& language = LanguageManager::GetInstance();
  CommonData managers;
  managers.LanguageManager = &language;
  managers.HintManager = &HintManager::GetInstance();
  managers.ShopManager = &ShopManager::GetInstance();
  // Its first call reads the quest files.
  managers.QuestManager = &QuestManager::GetInstance();
  // Its first call reads the story files; a damaged one is reported, not fatal.
  managers.StoryManager = &StoryManager::GetInstance();
  managers.SaveManager = &SaveManager::GetInstance();
  managers.KWPlugins = &KWPlugins::GetInstance();
  CommonData::SetProcessManagers(managers);
  framework::AnimationManager::Instance();
  Player& player = Player::GetInstance();
  // The texts greet the player by name.
  language.SetNamesProvider(&player);

  auto& hub = online::AnalyticsManager::GetInstance();
  auto& holder = online::PushNotificationManager::GetInstance();
  auto& push = online::PushServiceManager::GetInstance();
  auto& journal = online::InventoryEventManager::GetInstance();
  auto& helper = AnalyticsHelper::GetInstance();
  SaveManager& save = SaveManager::GetInstance();
  ShopManager& shop = ShopManager::GetInstance();
  // The next scene starts on the save as the disk holds it.
  engine::SceneManager::SetBeforeSceneChange([] { SaveManager::WaitForAllWrites(); });

  Step("screen sleep");
  // The desktop has a single pointer: there is no multi-touch to switch off.
  framework::AppSettings::SetSleepTimeout(framework::AppSettings::SystemSetting);

  Step("analytics hub");
  account.SetAnalyticsManager(&hub);
  hub.SetAccountManager(&account);
  hub.SetTaskManager(&tasks);

  Step("push token holder");
  account.SetPushNotificationManager(&holder);
  holder.SetAccountManager(&account);
  holder.SetTaskManager(&tasks);
  if (options_.Online) holder.Initialize();

  Step("push messaging");
  push.SetPushNotificationManager(&holder);
  if (options_.Online) push.Initialize();

  Step("account");
  account.SetTaskManager(&tasks);
  if (options_.Online) {
    // Steps the Facebook log-out wait every frame.
    account.AttachToEngine();
    account.TryInitialize();
    // The game logs in on start, not only when the map opens.
    account.EnsureLogin(true);
  }

  Step("hints");
  HintManager::GetInstance().Init(&language);

  Step("save");
  // The game's start has read it already (to stop on a save it cannot read).
  if (!save.SaveData()) save.Load();

  Step("chests");
  ChestsManager::GetInstance().SetTaskManager(&tasks);
  ChestsManager::GetInstance().SetSaveManager(&save);

  Step("player");
  journal.SetSaveManager(&save);
  journal.SetPlayer(&player);
  journal.Initialize();
  player.SetTaskManager(&tasks);
  player.SetSaveManager(&save);
  player.SetKWPlugins(&KWPlugins::GetInstance());
  // A journal given before (a test's recorder) is kept.
  if (!player.HasInventoryEventManager()) player.SetInventoryEventManager(&journal);

  Step("shop");
  shop.SetSaveManager(&save);
  shop.SetPlayer(&player);
  shop.SetTaskManager(&tasks);
  if (!shop.IsInstantiated()) shop.Instantiate();
  // A store set before (a test's) is kept; the game sells through the
  // desktop store, whose answers wait for the next scene with a displayer.
  if (!shop.CanReachStore()) shop.SetOwnedStore(shop::MakeDesktopStore(shop, engine::App::DataFolder()));
  shop.InitializePurchasing();

  Step("quests");
  QuestManager::GetInstance().SetSaveManager(&save);
  QuestManager::GetInstance().SetPlayer(&player);

  Step("ads");
  ads.SetSaveManager(&save);
  ads.SetPlayer(&player);
  sound->SetSoundStateListener(&ads);

  Step("account services");
  account.SetInventoryEventManager(&journal);
  // The journal sends its events through the account once it has logged in.
  journal.SetTaskManager(&tasks);
  online::AccountJournalLink::Connect();
  account.SetShopManager(&shop);
  account.SetSaveManager(&save);
  shop.SetAccountManager(&account);  // the backend catalogue

  Step("analytics save");
  // Offline, the events wait in memory rather than rewriting the save at every one.
  if (options_.Online) hub.SetSaveManager(&save);
  helper.SetCommonDataSources(&player, &save);
  hub.TryInitialize();

  Step("tutorials");
  ScenarioManager::GetInstance().SetSaveManager(&save);

  InitializeManagers();

  // A broken table is reported and the game starts without it.
  RatePlacesCtrl::LoadOrReport();

  SendFirstLaunchEvents();
}

void GameProcess::InitializeManagers() {
  Player& player = Player::GetInstance();
  Step("account save data");
  if (options_.Online) online::AccountManager::GetInstance().LoadSelfSaveData();
  Step("analytics queue");
  if (options_.Online) online::AnalyticsManager::GetInstance().LoadPlayerAnalyticsEventQueue();
  Step("chest content");
  try {
    ChestsManager::GetInstance().LoadData();
  } catch (const content::ContentError& e) {
    // The game starts without chest events rather than not at all.
    Log()->error("The chests cannot be read: {}", e.what());
  }
  Step("player initialize");
  if (!player.IsInitialized()) player.Initialize();
  Step("in-game events");
  player.IngameEvents().SetAnalyticsHelper(&AnalyticsHelper::GetInstance(), &player);
  player.TryStartIngameEventsTasks();
  Step("quests initialize");
  QuestManager::GetInstance().Initialize();
  // The level the map or a level scene plays is kept against this save.
  if (CurrentLevel::GetInstance().SaveManager == nullptr) CurrentLevel::GetInstance().Init();
  Step("task tick");
  framework::TaskManager::GetInstance().StartTickTasks();
}

void GameProcess::ReInitializeManagers() {
  if (!composed_) {
    EnsureComposed();
    return;
  }
  Player& player = Player::GetInstance();
  if (options_.Online) online::AnalyticsManager::GetInstance().LoadPlayerAnalyticsEventQueue();
  player.Initialize();
  player.IngameEvents().SetAnalyticsHelper(&AnalyticsHelper::GetInstance(), &player);
  player.TryStartIngameEventsTasks();
  QuestManager::GetInstance().Initialize();
  framework::TaskManager::GetInstance().StartTickTasks();
}

void GameProcess::SendFirstLaunchEvents() {
  SaveManager& save = SaveManager::GetInstance();
  auto* saveData = save.SaveData();
  if (!saveData) return;
  if (!saveData->SPlayerData) return;
  auto& flag = saveData->SPlayerData->SPlayerCreatedFlag;
  if (!flag) flag = ::SaveData::PlayerCreatedFlag{false};
  if (flag->IsCreated) return;
  Step("first launch");
  auto& hub = online::AnalyticsManager::GetInstance();
  // Straight to the hub: no common data.
  AnalyticsHelper::GetInstance().EnqueueEvent("launch_first_time", {});

  using namespace std::chrono;
  const auto today = floor<days>(framework::TaskManager::UtcNow());
  const year_month_day date{today};
  const int year = static_cast<int>(date.year());
  const int month = static_cast<int>(static_cast<unsigned>(date.month()));
  const int day = static_cast<int>(static_cast<unsigned>(date.day()));
  const auto dayOfYear = (today - sys_days{date.year() / January / 1}).count() + 1;
  hub.SetOnceUserProperty("InstallDay", static_cast<int32_t>(dayOfYear));
  hub.SetOnceUserProperty("InstallWeek", framework::TaskManager::GetIso8601WeekOfYear(framework::TaskManager::UtcNow()));
  hub.SetOnceUserProperty("InstallMonth", month);
  hub.SetOnceUserProperty("InstallYear", year);
  hub.SetOnceUserProperty("InstallDate", std::stoi(fmt::format("{:04}{:02}{:02}", year, month, day)));

  flag->IsCreated = true;
  save.Save();
}

void GameProcess::Release() {
  // The game's exit: the last save is on disk before anything goes.
  try {
    if (auto* save = SaveManager::ExistingInstance()) save->WaitForWrites();
  } catch (const std::exception& e) {
    engine::Log::Get("save")->error("The last save was not written: {}", e.what());
  }
  // The online services refer to the player: they go first.
  online::ResetStartupServices();
  ReleaseGameServices();
  CurrentLevel::ResetInstance();
  AnalyticsHelper::ResetInstance();
  framework::AnimationManager::ResetInstance();
  ScenarioManager::ResetInstance();
  HintManager::ResetInstance();
  CommonData::SetProcessManagers(CommonData{});
  if (&PetNotifications() == &online::PetReminders::ForProcess()) SetPetNotifications(nullptr);
  options_ = {};
  deviceServicesStarted_ = false;
  composed_ = false;
  composing_ = false;
  steps_.clear();
}

}  // namespace process
