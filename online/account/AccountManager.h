#pragma once
// The process-wide account service: the device and social identities on our
// backend, the login cycle (re-run every 150 s), the links between the two
// identities after each login, the cloud copy of the save and which of two
// saves wins, then title data, A/B data, the catalogue and cloud functions.
// Everything runs on the main thread: the backend client and the social
// network answer through the engine's dispatcher, retries are scheduler tasks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/services/ComulativeBool.h"
#include "framework/tasks/Task.h"
#include "framework/tasks/TaskManager.h"
#include "framework/utilities/Enum.h"
#include "online/BackendCatalog.h"
#include "online/IInventoryEventJournal.h"
#include "meta/menu/dialogs/ShareTypes.h"
#include "online/ServiceSlot.h"
#include "online/social/FacebookService.h"
#include "platform/backend/BackendClient.h"

class SaveData;
class SaveManager;
class ShopManager;
namespace platform::social {
class ISocialNetwork;
}

namespace online {

class AnalyticsManager;
class PushNotificationManager;
class AdsManager;
class InventoryEventManager;

enum class TitleDataType : int32_t {
  RateAppDialog = 0,
  FacebookShareTemplates = 1,
  AdPlacementCooldowns = 2,
  AdPlacementItemCooldowns = 3,
};

enum class ABExperimentType : int32_t {
  RateAppDialog = 0,
  AdMovesPackVideoCooldown = 1,
  AdMovesPackVideoItemCooldowns = 2,
};

// Who hears the account id (the analytics hub, the settings dialog).
class IAccountObserver {
 public:
  virtual ~IAccountObserver() = default;
  virtual void OnUpdateAccountId(const std::optional<std::string>& accountId) = 0;
};

// What the account service needs of the journal's synchronisation with the
// server inventory.
class IInventorySynchronizer {
 public:
  virtual ~IInventorySynchronizer() = default;
  // The journal's update limits, from the login's read-only data.
  virtual void EnsureUpdatePlayerDataCooldownData(const ::CombinedPlayerInfo& info) = 0;
  virtual void TrySynchronizeInventory(const ::CombinedPlayerInfo& info) = 0;
  // Rebuilds the server inventory from the local holdings, then onDone.
  virtual void ResetInventory(const ::CombinedPlayerInfo& info, std::function<void()> onDone) = 0;
};

// Until the journal's synchronisation is wired: the reset events are written
// into the journal (sent by its synchronisation later) and nothing is sent.
class LocalInventorySynchronizer final : public IInventorySynchronizer {
 public:
  explicit LocalInventorySynchronizer(std::function<InventoryEventManager*()> journal) : journal_(std::move(journal)) {}
  void EnsureUpdatePlayerDataCooldownData(const ::CombinedPlayerInfo&) override {}
  void TrySynchronizeInventory(const ::CombinedPlayerInfo&) override {}
  void ResetInventory(const ::CombinedPlayerInfo& info, std::function<void()> onDone) override;

 private:
  std::function<InventoryEventManager*()> journal_;
};

// The rewarded-ads service's cooldown tables, as title data and A/B data
// carry them (JSON text). Unset handlers drop the text.
struct AdCooldownHandlers {
  std::function<void(const std::string&)> PlacementCooldowns;
  std::function<void(const std::string&)> PlacementItemCooldowns;
};

// The combined player info as the journal and the save dialog keep it.
VirtualCurrencyAmounts ToCurrencyAmounts(const platform::backend::CurrencyBalances& balances);
::CombinedPlayerInfo ToPlayerInfo(const platform::backend::CombinedPlayerInfo& info);

class AccountManager : public ServiceSlot<AccountManager>,
                       public IBackendCatalog,
                       public framework::TaskManager::IApplPauseObserver,
                       public menus::IShareService {
 public:
  using TaskType = framework::Task::TaskType;
  using Bytes = std::vector<uint8_t>;
  using PlayerInfo = ::CombinedPlayerInfo;

  static constexpr const char* UpdatePlayerDataCooldownDataKey = "UpdatePlayerDataCooldownData";
  static constexpr int32_t UpdateDataIntervalHours = 12;
  static constexpr const char* SaveFileName = "save_game";
  static constexpr int64_t UpdateEntityIntervalTicks = 100000000;
  static constexpr const char* ProcessInventoryEventCloudScriptFunctionName = "ProcessInventoryEvent";
  static constexpr const char* ProcessInventoryEventsCloudScriptFunctionName = "ProcessInventoryEvents";
  static constexpr const char* GetPlayerABDataCloudScriptFunctionName = "GetPlayerABData";
  static constexpr const char* TestCloudScriptFunctionName = "Test";
  static constexpr int32_t ScheduleCheckInitializeLinksSeconds = 15;
  static constexpr int32_t ScheduleCheckLoginSeconds = 150;
  static constexpr int32_t ScheduleFinalizeFileUploadsDelaySeconds = 3;
  static constexpr const char* CatalogVersion = "4";

  enum class LoginType : int32_t { Undefined = 0, Device = 1, Facebook = 2 };
  enum class AuthenticateType : int32_t { NewlyCreated = 0, NewlyCreatedTransferSave = 1, Maintain = 2, MaintainRelink = 3 };

  // The level-menu controller.
  class IDisplayerCore {
   public:
    virtual ~IDisplayerCore() = default;
    // The next start of the level menu re-initialises the services from the save.
    virtual void RequestReset() = 0;
  };
  // The level-menu UI.
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    virtual bool IsChooseSaveDialogActive() const = 0;
    virtual void ShowChooseSaveDialog(bool isSameDevice, const PlayerInfo& infoResultPayload, const ::SaveData& theirs,
                                      bool resetInventory, const ::SaveData& ours) = 0;
    virtual void GoToReset() = 0;
  };

  struct TransferInventoryData {
    std::optional<std::string> AccountId;
    std::optional<Bytes> SaveBytes;
  };
  struct ApplySaveRequest {
    bool ResetDisplayerCore = false;
    PlayerInfo InfoResultPayload;
    Bytes SaveBytes;
    bool ResetInventory = false;
  };
  struct ShowChooseSaveDialogRequest {
    bool IsSameDevice = false;
    PlayerInfo InfoResultPayload;
    std::shared_ptr<::SaveData> SaveData;
    bool ResetInventory = false;
  };
  struct AuthenticatedAfterSynchronizeSaveRequest {
    PlayerInfo InfoResultPayload;
    bool ResetInventory = false;
  };
  // The device id is one stable string per installation; empty reads it
  // from the device preferences (made once).
  explicit AccountManager(std::string deviceId = {});
  ~AccountManager() override;
  AccountManager(const AccountManager&) = delete;
  AccountManager& operator=(const AccountManager&) = delete;

  // ---- wiring ----------------------------------------------------------------------------
  void SetAdsManager(AdsManager* ads) { ads_ = ads; }
  void SetAnalyticsManager(AnalyticsManager* hub) { hub_ = hub; }
  void SetPushNotificationManager(PushNotificationManager* push) { push_ = push; }
  void SetTaskManager(framework::TaskManager* tasks) { tasks_ = tasks; }
  void SetInventoryEventManager(IInventoryEventJournal* journal) { journal_ = journal; }
  void SetShopManager(::ShopManager* shop) { shop_ = shop; }
  void SetSaveManager(::SaveManager* save) { save_ = save; }
  AdsManager* Ads() const { return ads_; }
  AnalyticsManager* Analytics() const { return hub_; }
  PushNotificationManager* PushNotifications() const { return push_; }
  IInventoryEventJournal* InventoryEventManager() const { return journal_; }
  ::ShopManager* ShopManager() const { return shop_; }
  ::SaveManager* SaveManager() const { return save_; }
  // Not owned. Without one the service makes its own client for the
  // process's backend address; without an address it stays offline.
  void SetBackendClient(platform::backend::BackendClient* client) { client_ = client; }
  // Not owned; the null social network when none is set. Set before the
  // Facebook features are first used (a later one starts them afresh).
  void SetSocialNetwork(platform::social::ISocialNetwork* social);
  // Not owned; the local form when none is set.
  void SetInventorySynchronizer(IInventorySynchronizer* sync) { sync_ = sync; }
  void SetAdCooldownHandlers(AdCooldownHandlers handlers) { adCooldowns_ = std::move(handlers); }

  // ---- identity ----------------------------------------------------------------------------
  const std::optional<std::string>& AccountId() const { return accountId_; }
  const std::string& DeviceId() const { return deviceId_; }
  bool IsInitialized() const { return isInitialized_; }
  bool IsAuthenticating() const { return isAuthenticating_; }
  bool IsAuthenticated() const { return isAuthenticated_; }
  bool IsPushRegistered() const { return isPushRegistered_; }
  bool IsBackendLoggedIn();
  platform::backend::BackendClient* ActiveBackendClient() { return Backend(); }  // the analytics hub's player events
  bool IsFacebookLoggedIn();
  bool IsFacebookInitialized();
  // Called after the save is loaded and after every reset of the level menu.
  virtual void LoadSelfSaveData();
  void UpdateAccountId(std::optional<std::string> accountId, bool save);
  void AddAccountObserver(IAccountObserver* observer);
  void RemoveAccountObserver(IAccountObserver* observer);
  int32_t GetUserLevel() const;
  void OnPauseStateChanged(bool pause) override;
  void OnTimeSpentInPauseMode(int32_t) override {}

  // ---- login ---------------------------------------------------------------------------------
  virtual void TryInitialize();
  virtual void EnsureLogin(bool schedule);
  void CancelEnsureLogin();
  void TryGetPlayerCombinedInfo(std::function<void(platform::backend::CombinedPlayerInfo)> successAction,
                                TaskType taskType);

  // ---- identity links ------------------------------------------------------------------------
  void TryLinkFacebook(bool force, std::function<void()> successAction, std::function<void()> alreadyLinkedAction);
  void TryLinkDevice(bool force, std::function<void()> successAction, std::function<void()> linkedDeviceAlreadyClaimed,
                     std::function<void()> deviceAlreadyLinkedAction,
                     std::function<void()> linkedAccountAlreadyClaimedAction);
  void TryUnlinkAndroidDevice(const std::string& linkedDeviceId, std::function<void()> succesAction, TaskType taskType);
  void TryUnlinkDevice(const std::string& linkedDeviceId, std::function<void()> succesAction, TaskType taskType);
  void TryUnlinkIOSDevice(const std::string& linkedDeviceId, std::function<void()> succesAction, TaskType taskType);
  void TryUnlinkFacebook(std::function<void()> succesAction, TaskType taskType);
  void TryCheckFacebookLinkExists(std::function<void(std::string)> successAction);

  // ---- cloud save ------------------------------------------------------------------------------
  void UploadSave(const PlayerInfo& info, std::function<void(const PlayerInfo&)> successAction);
  // The action gets none when the account has no cloud save.
  void LoadSave(std::function<void(std::optional<Bytes>)> successAction);
  void CompareSaveOnLogined(const PlayerInfo& info, const std::optional<Bytes>& loadSaveBytes, bool relink,
                            bool resetInventory);
  void TryApplySave(const PlayerInfo& info, const Bytes& saveBytes, bool resetInventory);
  void ApplySave(const Bytes& saveBytes);
  void TryChooseSave(bool theirs, const PlayerInfo& info, const ::SaveData& loadedSaveData, bool resetInventory);
  void OnDisplayerCoreAwaked(IDisplayerCore* displayerCore);
  void OnDisplayerSceneInited(IDisplayer* displayer);
  void OnDisplayerSceneDestroyed(IDisplayer* displayer);
  const framework::ComulativeBool& FileBlock() const { return fileBlock_; }
  bool HasApplySaveRequest() const { return applySaveRequest_.has_value(); }
  bool HasShowChooseSaveDialogRequest() const { return showChooseSaveDialogRequest_.has_value(); }

  // ---- title data, A/B data, catalogue, cloud functions ---------------------------------------
  void TryUpdateTitleData();
  void TryUpdatePlayerData();
  void TryLoadTitleData();
  void TryLoadPlayerABTitleData();
  bool IsUpdateTitleDataIntervalPass() const;
  bool IsUpdatePlayerDataIntervalPass() const;
  bool IsUpdateCatalogIntervalPass() const;
  void TryAddOrUpdateContactEmail();
  void TryUpdateCatalog();
  void TryLoadCatalog(std::function<void()> successAction);
  bool IsCatalogLoaded() const { return isCatalogLoaded_; }
  const std::vector<CatalogItem>& Catalog() const override { return catalog_; }
  void ConfirmPurchase(const std::string& transactionId, const std::string& itemId,
                       std::function<void(ServerPurchaseAnswer)> done) override;
  void ExecuteCloudScript(const std::string& functionName, platform::backend::Json functionParameter,
                          std::function<void(platform::backend::CloudScriptResult)> successAction,
                          std::function<void(const platform::backend::BackendError&)> errorAction);
  // The events as the journal writes them for the server, in journal order.
  void ExecuteProcessInventoryEvents(const std::vector<platform::backend::Json>& events,
                                     std::function<void(platform::backend::CloudScriptResult)> successAction,
                                     std::function<void(const platform::backend::BackendError&)> errorAction);
  void ExecuteTest(platform::backend::Json functionParameter,
                   std::function<void(platform::backend::CloudScriptResult)> successAction,
                   std::function<void(const platform::backend::BackendError&)> errorAction);
  void TryLoadInventory(std::function<void(std::vector<ItemInstance>, VirtualCurrencyAmounts)> successAction,
                        std::function<void(const platform::backend::BackendError&)> errorAction);
  // The share templates of the last title data (JSON text), for the social features.
  const std::string& FacebookShareTemplates() const { return facebookShareTemplates_; }

  // ---- Facebook features and push registration -------------------------------------------------
  // The Facebook half, over the social network; the account answers its needs.
  FacebookService& Facebook();
  // One frame of `seconds` (the Facebook log-out wait).
  void Tick(double seconds);
  // Puts a per-frame driver into the engine (kept across scenes) that calls Tick.
  void AttachToEngine();
  void AddFacebookObserver(IFacebookObserver* observer) { Facebook().AddFacebookObserver(observer); }
  void RemoveFacebookObserver(IFacebookObserver* observer) { Facebook().RemoveFacebookObserver(observer); }
  void LogInFacebook(std::function<void()> processStartedAction,
                     std::function<void(const platform::social::LoginResult&)> successAction,
                     std::function<void(const platform::social::LoginResult&)> failAction) {
    Facebook().LogInFacebook(std::move(processStartedAction), std::move(successAction), std::move(failAction));
  }
  void LogOutFacebook(std::function<void()> onProcessStartedAction) {
    Facebook().LogOutFacebook(std::move(onProcessStartedAction));
  }
  void TryQueryFacebookUserData() { Facebook().TryQueryFacebookUserData(); }
  std::optional<std::string> GetUserName() { return Facebook().GetUserName(); }
  void InitFacebookShareDatas(const std::string& titleDataValue) { Facebook().InitFacebookShareDatas(titleDataValue); }
  bool IsFacebookShareLinkEnabled(menus::ShareType type) { return Facebook().IsFacebookShareLinkEnabled(type); }
  // menus::IShareService: the share dialog's road.
  void FacebookShareLink(menus::ShareType type, std::function<void()> onSuccess,
                         std::function<void(const menus::ShareFailure&)> onFailure,
                         const std::vector<std::string>& args) override;
  // Registers the push token with the current account, once per account.
  void TryRegisterForPush();

 private:
  using Login = std::function<void(LoginType, platform::backend::LoginResult)>;

  platform::backend::BackendClient* Backend();
  platform::social::ISocialNetwork& Social();
  framework::TaskManager& Tasks();
  IInventorySynchronizer& Sync();
  // A callback that does nothing once this service is gone.
  template <typename F>
  auto Guard(F f) {
    return [alive = std::weak_ptr<int>(alive_), f = std::move(f)](auto&&... args) {
      if (alive.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }
  void Schedule(TaskType type, std::function<void()> action, int32_t delaySeconds);
  // A scheduler reset drops the pause observer and the retries: renew them.
  void RenewAfterSchedulerReset();
  void RegisterPauseObserver();

  void OnSocialInitialized();
  void TryLoginWithDevice(bool createAccount, Login successAction, std::function<void()> accountNotFoundAction);
  void TryLoginWithFacebook(bool createAccount, Login successAction, std::function<void()> accountNotFoundAction);
  void OnLoginResult(LoginType type, const platform::backend::LoginResult& result, const Login& successAction);
  void OnLoginFailed(const platform::backend::BackendError& error, const std::function<void()>& retry,
                     const std::function<void()>& accountNotFoundAction);
  void OnLoginSuccess(LoginType type, std::optional<platform::backend::LoginResult> result);
  void HandleLoginSuccess(LoginType type, bool newlyCreated, const platform::backend::CombinedPlayerInfo& info);
  void EnsureFacebookLoggedInLinks(const platform::backend::CombinedPlayerInfo& info);
  void EnsureFacebookNotLoggedInLinks(const platform::backend::CombinedPlayerInfo& info);
  void RestartLogin();
  void OnLogined(AuthenticateType authType, const PlayerInfo& info, const TransferInventoryData& data = {});
  void OnAuthenticated(const PlayerInfo& info);
  void Unlink(std::function<void(platform::backend::DoneCallback, platform::backend::ErrorCallback)> request,
              std::function<void()> succesAction, TaskType taskType);
  platform::backend::DeviceInfo Device() const;
  platform::backend::CombinedInfoRequest InfoRequest() const;

  // Cloud files. Every operation counts in `fileBlock` under the generation
  // it started in; a scheduler reset starts a new generation with a clear
  // block, and operations of an older one no longer count.
  void RaiseFileBlock(uint64_t generation);
  void LowerFileBlock(uint64_t generation, int times = 1);
  void RunWaitingFileOperations();
  void UploadFailed(const PlayerInfo& info, std::function<void(const PlayerInfo&)> successAction);
  void FinalizeUpload(uint64_t generation, const PlayerInfo& info,
                      std::function<void(const PlayerInfo&)> successAction);
  void AbortUpload(const PlayerInfo& info, std::function<void(const PlayerInfo&)> successAction);
  void UploadAndFinish(const PlayerInfo& info);
  void ResetUploadAndFinish(const PlayerInfo& info);
  void TryShowChooseSaveDialog(bool isSameDevice, const PlayerInfo& info, std::shared_ptr<::SaveData> loadedSaveData,
                               bool resetInventory);
  void ShowChooseSaveDialog(const ShowChooseSaveDialogRequest& request);
  void ApplySaveAndResetDisplayer(const PlayerInfo& info, const Bytes& saveBytes, bool resetInventory);
  void ApplySaveAndResetDisplayerCore(const PlayerInfo& info, const Bytes& saveBytes, bool resetInventory);
  void ApplyTitleData(TitleDataType type, const std::string& value);
  void ApplyABData(ABExperimentType type, const std::string& value);
  static bool IsIntervalPass(int64_t lastTicks);

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  IInventoryEventJournal* journal_ = nullptr;
  ::ShopManager* shop_ = nullptr;
  ::SaveManager* save_ = nullptr;
  framework::TaskManager* tasks_ = nullptr;
  AnalyticsManager* hub_ = nullptr;
  PushNotificationManager* push_ = nullptr;
  AdsManager* ads_ = nullptr;
  IDisplayerCore* displayerCore_ = nullptr;
  IDisplayer* displayer_ = nullptr;
  bool isInitialized_ = false;
  bool isAuthenticating_ = false;
  bool isAuthenticated_ = false;
  bool isPushRegistered_ = false;
  std::optional<std::string> accountId_;
  std::string deviceId_;
  bool isCatalogLoaded_ = false;
  std::vector<CatalogItem> catalog_;
  int64_t lastUpdateCatalogTicks_ = 0;
  int64_t lastUpdateTitleDataTicks_ = 0;
  framework::ComulativeBool fileBlock_{true};
  std::optional<ApplySaveRequest> applySaveRequest_;
  std::optional<ShowChooseSaveDialogRequest> showChooseSaveDialogRequest_;
  std::optional<AuthenticatedAfterSynchronizeSaveRequest> authenticatedAfterSynchronizeSaveRequest_;
  int64_t lastUpdateEntityTicks_ = 0;
  std::optional<platform::backend::EntityKey> entityKey_;
  int64_t lastUpdatePlayerDataTicks_ = 0;
  std::vector<IAccountObserver*> accountObservers_;

  platform::backend::BackendClient* client_ = nullptr;
  std::unique_ptr<platform::backend::BackendClient> ownClient_;
  bool offlineLogged_ = false;
  platform::social::ISocialNetwork* social_ = nullptr;
  std::unique_ptr<platform::social::ISocialNetwork> nullSocial_;
  class FacebookAccount;
  std::unique_ptr<FacebookAccount> facebookAccount_;
  std::unique_ptr<FacebookService> facebook_;
  class FrameDriver;
  std::unique_ptr<FrameDriver> frameDriver_;
  IInventorySynchronizer* sync_ = nullptr;
  std::unique_ptr<IInventorySynchronizer> localSync_;
  AdCooldownHandlers adCooldowns_;
  std::string facebookShareTemplates_;
  bool pauseObserverRegistered_ = false;
  bool loginAskedEarly_ = false;
  uint64_t fileGeneration_ = 0;
  std::vector<std::function<void()>> waitingFileOperations_;
  // The finalise step of an upload that waits for it, kept so that a
  // scheduler reset does not lose it.
  std::function<void()> pendingFinalize_;
};

}  // namespace online

GAME_ENUM_NAMES(online::TitleDataType, RateAppDialog, FacebookShareTemplates, AdPlacementCooldowns,
                AdPlacementItemCooldowns)
GAME_ENUM_NAMES(online::ABExperimentType, RateAppDialog, AdMovesPackVideoCooldown, AdMovesPackVideoItemCooldowns)
GAME_ENUM_NAMES(online::AccountManager::LoginType, Undefined, Device, Facebook)
GAME_ENUM_NAMES(online::AccountManager::AuthenticateType, NewlyCreated, NewlyCreatedTransferSave, Maintain,
                MaintainRelink)
