/*
 * Logs the player in to the backend by device or Facebook identity, settles which identities
 * belong to the account, and hands over to the save comparison. EnsureLogin starts an attempt; its
 * result passes through HandleLoginSuccess, which picks the link or unlink steps that end in
 * OnLogined, and OnAuthenticated closes the attempt. isAuthenticating_ stays set in between, so
 * the recurring check does not start a second attempt. Failed requests come back as scheduler
 * tasks, and the login and link steps share the SOCIALITY_LINKS_CHECK slot. Backend callbacks go
 * through Guard, which drops them once the service is gone.
 */
#include "online/account/AccountManager.h"

#include <algorithm>
#include <exception>
#include <random>

#include "content/Level.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "online/SocialityCheckTask.h"
#include "platform/DeviceSystem.h"
#include "online/StartupServices.h"
#include "online/account/AccountSocialParts.h"
#include "online/account/AccountSupport.h"
#include "online/journal/InventoryEventManager.h"
#include "online/journal/PlayerInfoCheck.h"
#include "platform/backend/BackendEndpoint.h"
#include "platform/social/SocialNetwork.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace online {

using namespace account_detail;

namespace {

constexpr const char* kDeviceIdPreference = "device_id";

std::vector<ItemInstance> ToInstances(const std::vector<backend::BackendItemInstance>& items) {
  std::vector<ItemInstance> out;
  out.reserve(items.size());
  // The count is clamped to the int32 range before the cast: 3,000,000,000 becomes 2,147,483,647
  // instead of wrapping to a negative number.
  for (const auto& i : items)
    out.push_back(ItemInstance{i.ItemId, i.ItemClass, i.ItemInstanceId,
                               static_cast<int32_t>(std::clamp<int64_t>(i.RemainingUses, INT32_MIN, INT32_MAX))});
  return out;
}

// Two draws from the random device form the 64-bit seed. The result is the prefix and 32 hex
// digits, 40 characters in all; 16 divides the generator's range evenly, so the remainder favours
// no digit.
std::string NewDeviceId() {
  std::random_device device;
  std::mt19937_64 rng((uint64_t{device()} << 32) ^ device());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "desktop-";
  for (int i = 0; i < 32; ++i) id += kHex[rng() % 16];
  return id;
}

// Optional actions are passed as nullptr throughout, and calling an empty std::function would
// throw, so they are called through here.
template <typename F, typename... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace

VirtualCurrencyAmounts ToCurrencyAmounts(const backend::CurrencyBalances& balances) {
  VirtualCurrencyAmounts out;
  // Negative balances become 0 and those above 4,294,967,295 stop there; a bare cast would turn -1
  // into the largest amount.
  for (const auto& [code, amount] : balances)
    out.insert_or_assign(code, static_cast<uint32_t>(std::clamp<int64_t>(amount, 0, UINT32_MAX)));
  return out;
}

::CombinedPlayerInfo ToPlayerInfo(const backend::CombinedPlayerInfo& info) {
  ::CombinedPlayerInfo out;
  out.Inventory = ToInstances(info.Inventory);
  out.VirtualCurrency = ToCurrencyAmounts(info.VirtualCurrency);
  out.ReadOnlyData = info.ReadOnlyData;
  return out;
}

void LocalInventorySynchronizer::ResetInventory(const ::CombinedPlayerInfo& info, std::function<void()> onDone) {
  InventoryEventManager* journal = journal_ ? journal_() : nullptr;
  // Without a journal there is nothing to write, but onDone still runs so that whoever waits for
  // the reset can go on.
  if (!journal) {
    Call(onDone);
    return;
  }
  journal->WriteResetInventoryEvents(info, [onDone = std::move(onDone)] { Call(onDone); });
}

// ---- construction and wiring -------------------------------------------------------------------

AccountManager::AccountManager(std::string deviceId) : deviceId_(std::move(deviceId)) {
  // An id given by the caller is used as it is and not stored. Otherwise the stored id is read,
  // and one is generated only if none is there; it is written at once, so that the next start logs
  // in as the same device.
  if (deviceId_.empty()) {
    deviceId_ = engine::Preferences::GetString(kDeviceIdPreference);
    if (deviceId_.empty()) {
      deviceId_ = NewDeviceId();
      engine::Preferences::SetString(kDeviceIdPreference, deviceId_);
    }
  }
}

AccountManager::~AccountManager() {
  if (pauseObserverRegistered_ && tasks_) tasks_->RemovePauseObserver(this);
}

// A client that was set comes first, then one made on first need. Null means offline, and callers
// must check for it. While offline the settings are read again at each call, but the message is
// logged once.
backend::BackendClient* AccountManager::Backend() {
  if (client_) return client_;
  if (!ownClient_) {
    auto settings = backend::DefaultBackendSettings();
    if (settings.BaseUrl.empty()) {
      if (!offlineLogged_) Log()->info("Account: no backend address, playing offline");
      offlineLogged_ = true;
      return nullptr;
    }
    ownClient_ = std::make_unique<backend::BackendClient>(std::move(settings));
  }
  return ownClient_.get();
}

// Callers get a usable reference in either case and need no null check.
platform::social::ISocialNetwork& AccountManager::Social() {
  if (social_) return *social_;
  if (!nullSocial_) nullSocial_ = std::make_unique<platform::social::NullSocialNetwork>();
  return *nullSocial_;
}

framework::TaskManager& AccountManager::Tasks() { return tasks_ ? *tasks_ : framework::TaskManager::GetInstance(); }

// The fallback looks the journal up when a reset runs, so a journal set later is still found. If
// journal_ is of another type, the cast gives null and the reset writes nothing.
IInventorySynchronizer& AccountManager::Sync() {
  if (sync_) return *sync_;
  if (!localSync_)
    localSync_ = std::make_unique<LocalInventorySynchronizer>(
        [this]() -> online::InventoryEventManager* { return dynamic_cast<online::InventoryEventManager*>(journal_); });
  return *localSync_;
}

// Guard makes a task that comes due after this service is destroyed do nothing.
void AccountManager::Schedule(TaskType type, std::function<void()> action, int32_t delaySeconds) {
  Tasks().ScheduleTask(std::make_shared<SocialityCheckTask>(type, Guard(std::move(action)), delaySeconds),
                       framework::DuplicateTaskReaction::IGNORE);
}

bool AccountManager::IsBackendLoggedIn() {
  auto* client = Backend();
  return client && client->IsLoggedIn();
}
bool AccountManager::IsFacebookLoggedIn() { return Social().IsLoggedIn(); }
bool AccountManager::IsFacebookInitialized() { return Social().IsInitialized(); }

backend::DeviceInfo AccountManager::Device() const {
  return backend::DeviceInfo{deviceId_, "Desktop", platform::OperatingSystemName()};
}

backend::CombinedInfoRequest AccountManager::InfoRequest() const {
  backend::CombinedInfoRequest request;
  request.ReadOnlyKeys = {UpdatePlayerDataCooldownDataKey};
  return request;
}

// ---- identity ----------------------------------------------------------------------------------

void AccountManager::LoadSelfSaveData() {
  RenewAfterSchedulerReset();
  if (!save_) return;
  // An id already known in this run wins and is written into the freshly loaded save. Otherwise
  // the save's id is adopted, with no need to write it back.
  if (accountId_)
    UpdateAccountId(accountId_, true);
  else
    UpdateAccountId(save_->GetAccountId(), false);
  save_->UpdateDeviceId(deviceId_);
}

void AccountManager::UpdateAccountId(std::optional<std::string> accountId, bool save) {
  accountId_ = std::move(accountId);
  if (save && save_) save_->UpdateAccountId(accountId_);
  // A copy is walked because an observer may add or remove observers in its callback, which would
  // invalidate the loop's iterators. One removed during the round can still get this call.
  auto observers = accountObservers_;
  for (auto* observer : observers) observer->OnUpdateAccountId(accountId_);
}

void AccountManager::AddAccountObserver(IAccountObserver* observer) {
  if (!observer) return;
  // The observer learns the current id at once, even if it is none, and again if it is added
  // twice. The search below keeps it in the list once, so later changes reach it a single time.
  observer->OnUpdateAccountId(accountId_);
  if (std::find(accountObservers_.begin(), accountObservers_.end(), observer) == accountObservers_.end())
    accountObservers_.push_back(observer);
}

void AccountManager::RemoveAccountObserver(IAccountObserver* observer) {
  std::erase(accountObservers_, observer);
}

// Returns 0 without a save, for a negative level id, and for an id that maps to no positive level
// number.
int32_t AccountManager::GetUserLevel() const {
  if (!save_) return 0;
  const int64_t id = save_->GetFinalDoneLevelId();
  if (id < 0) return 0;
  const int64_t number = Level::DefineGlobalLevelNumberById(id);
  return number > 0 ? static_cast<int32_t>(number) : 0;
}

void AccountManager::OnPauseStateChanged(bool pause) {
  if (hub_) hub_->OnPauseStateChanged(pause);
}

void AccountManager::RegisterPauseObserver() {
  Tasks().AddPauseObserver(this);
  pauseObserverRegistered_ = true;
}

void AccountManager::RenewAfterSchedulerReset() {
  // A reset is recognised by our pause observer being missing although it was registered. Before
  // OnSocialInitialized has registered it, there is nothing to compare and this returns.
  if (!pauseObserverRegistered_ || Tasks().HasPauseObserver(this)) return;
  // The scheduler was reset: its observers and tasks are gone.
  Log()->info("Account: the scheduler was reset, renewing the pause observer and the cloud file state");
  RegisterPauseObserver();
  // The generation moves together with the fresh block: an answer still on its way for an upload
  // of generation 0 must not lower the block of generation 1.
  ++fileGeneration_;
  fileBlock_ = framework::ComulativeBool(true);
  // The exchange empties the slot first, so the kept step is queued once for this reset.
  if (auto finalize = std::exchange(pendingFinalize_, nullptr))
    Schedule(TT::SOCIALITY_FINALIZE_FILE_UPLOADS, std::move(finalize), ScheduleFinalizeFileUploadsDelaySeconds);
  // Operations waiting behind the old block would otherwise stay queued, since the answers that
  // were to lower it no longer count.
  RunWaitingFileOperations();
}

// ---- initialisation and login ------------------------------------------------------------------------

void AccountManager::TryInitialize() {
  Log()->debug("Account: crash reporter AccountId = {}", accountId_.value_or("none"));
  if (!Backend()) return;
  FacebookService& facebook = Facebook();
  // Read before InitFacebook, which may itself change the answer.
  const bool alreadyStarted = facebook.IsFacebookInitialized();
  // The Facebook half starts the SDK and retries every 15 s until it is up.
  facebook.InitFacebook(Guard([this] { OnSocialInitialized(); }));
  // An SDK that another road started has no completion step to wait for: the
  // account would otherwise never become initialised.
  if (alreadyStarted && !isInitialized_) {
    facebook.TryQueryFacebookUserData();
    OnSocialInitialized();
  }
}

void AccountManager::OnSocialInitialized() {
  // The completion callback and the already-started branch of TryInitialize can both lead here;
  // only the first one registers the observers.
  if (isInitialized_) return;
  RegisterPauseObserver();
  if (hub_) AddAccountObserver(hub_);
  // Must be set before the EnsureLogin below, which would otherwise only note the request again
  // and start no login.
  isInitialized_ = true;
  // A login asked for while the social network was starting runs now rather
  // than at the next check, 150 s later.
  if (std::exchange(loginAskedEarly_, false)) EnsureLogin(true);
}

// Does one of three things: before initialisation it remembers the request, during an attempt it
// only resumes a pending save step, and otherwise it starts a new attempt. Offline it does nothing
// and schedules nothing.
void AccountManager::EnsureLogin(bool schedule) {
  auto* client = Backend();
  if (!client) return;
  RenewAfterSchedulerReset();
  auto& tasks = Tasks();
  // The old check is cancelled so that the 150 s count starts afresh: one due in 20 s is replaced
  // by one due in 150 s. Because wasPending is kept, a call with schedule false does not end a
  // recurring check.
  const bool wasPending = tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK);
  if (wasPending) tasks.CancelTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK);
  if (!isInitialized_) loginAskedEarly_ = true;
  if (isInitialized_) {
    if (isAuthenticating_) {
      // The attempt is open but its save step was left to be finished later. Taking the request
      // out makes it run once; without a request the running attempt is left alone.
      if (auto request = std::exchange(authenticatedAfterSynchronizeSaveRequest_, std::nullopt)) {
        if (request->ResetInventory)
          ResetUploadAndFinish(request->InfoResultPayload);
        else
          UploadAndFinish(request->InfoResultPayload);
      }
    } else {
      isAuthenticating_ = true;
      // Each new check, including the recurring one, lowers this until OnAuthenticated, so the
      // journal is told "not authenticated" in the meantime.
      isAuthenticated_ = false;
      Login success = [this](LoginType type, backend::LoginResult result) { OnLoginSuccess(type, std::move(result)); };
      if (client->IsLoggedIn()) {
        // A Facebook log-in clears the id while the client stays logged in:
        // the session still names the account.
        if (!accountId_ && !client->AccountId().empty()) UpdateAccountId(client->AccountId(), true);
        // A live session has no login result to pass on, so OnLoginSuccess has to fetch the player
        // info itself.
        OnLoginSuccess(LoginType::Undefined, std::nullopt);
      } else if (Social().IsLoggedIn()) {
        // The order avoids needless accounts: first an existing Facebook account, then an existing
        // device account, and only when both are unknown is a new one created, for the Facebook
        // identity.
        TryLoginWithFacebook(false, success, [this, success] {
          TryLoginWithDevice(false, success, [this, success] { TryLoginWithFacebook(true, success, nullptr); });
        });
      } else {
        // With only the device to go by, an unknown one gets its account at once, so there is no
        // not-found step to pass.
        TryLoginWithDevice(true, success, nullptr);
      }
    }
  }
  if (schedule || wasPending)
    Schedule(TT::SOCIALITY_ENSURE_LOGIN_CHECK, [this] { EnsureLogin(true); }, ScheduleCheckLoginSeconds);
}

// Stops the recurring check only; an attempt already under way goes on and isAuthenticating_ keeps
// its value.
void AccountManager::CancelEnsureLogin() { Tasks().CancelTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK); }

void AccountManager::TryLoginWithDevice(bool createAccount, Login successAction,
                                        std::function<void()> accountNotFoundAction) {
  auto* client = Backend();
  if (!client) return;
  // The arguments are captured by value because the retry runs 15 s later, long after this call
  // has returned; it repeats the same request, including createAccount.
  auto retry = [this, createAccount, successAction, accountNotFoundAction] {
    TryLoginWithDevice(createAccount, successAction, accountNotFoundAction);
  };
  client->LoginWithDevice(
      Device(), createAccount, InfoRequest(),
      Guard([this, successAction, retry](backend::LoginResult result) {
        // A login whose player info is refused counts as a failed one.
        if (auto refused = result.InfoResultPayload ? RefusedPlayerInfo(*result.InfoResultPayload) : std::nullopt)
          return OnLoginFailed(*refused, retry, nullptr);
        OnLoginResult(LoginType::Device, result, successAction);
      }),
      Guard([this, retry, accountNotFoundAction](const BackendError& e) { OnLoginFailed(e, retry, accountNotFoundAction); }));
}

void AccountManager::TryLoginWithFacebook(bool createAccount, Login successAction,
                                          std::function<void()> accountNotFoundAction) {
  auto* client = Backend();
  if (!client) return;
  auto retry = [this, createAccount, successAction, accountNotFoundAction] {
    TryLoginWithFacebook(createAccount, successAction, accountNotFoundAction);
  };
  // The token is read at each try, so a retry uses the one current at that time and not the one
  // that failed.
  client->LoginWithFacebook(
      Social().AccessToken(), createAccount, InfoRequest(),
      Guard([this, successAction, retry](backend::LoginResult result) {
        // A login whose player info is refused counts as a failed one.
        if (auto refused = result.InfoResultPayload ? RefusedPlayerInfo(*result.InfoResultPayload) : std::nullopt)
          return OnLoginFailed(*refused, retry, nullptr);
        OnLoginResult(LoginType::Facebook, result, successAction);
      }),
      Guard([this, retry, accountNotFoundAction](const BackendError& e) { OnLoginFailed(e, retry, accountNotFoundAction); }));
}

void AccountManager::OnLoginResult(LoginType type, const backend::LoginResult& result, const Login& successAction) {
  // The retry slot is cleared before successAction, whose next step may put its own retry there.
  // The account id is also set first, since the later steps and the observers rely on it.
  Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
  UpdateAccountId(result.AccountId, true);
  entityKey_ = result.Entity;
  Call(successAction, type, result);
}

void AccountManager::OnLoginFailed(const BackendError& error, const std::function<void()>& retry,
                                   const std::function<void()>& accountNotFoundAction) {
  // An unknown account is an answer and not a failure, so it is handed to the caller's next step
  // instead of being retried. The slot is cleared first because that step may use it.
  if (error.Is(backend::ErrorCode::AccountNotFound)) {
    Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
    Call(accountNotFoundAction);
    return;
  }
  Log()->warn("Account: login failed ({} {}), again in {} s", error.Code, error.Message,
              ScheduleCheckInitializeLinksSeconds);
  Schedule(TT::SOCIALITY_LINKS_CHECK, retry, ScheduleCheckInitializeLinksSeconds);
}

void AccountManager::OnLoginSuccess(LoginType type, std::optional<backend::LoginResult> result) {
  const bool newlyCreated = result && result->NewlyCreated;
  // Player info that came with the login saves a second request; without it the info is fetched,
  // with retries in the links slot.
  if (result && result->InfoResultPayload) {
    HandleLoginSuccess(type, newlyCreated, *result->InfoResultPayload);
    return;
  }
  TryGetPlayerCombinedInfo(
      [this, type, newlyCreated](backend::CombinedPlayerInfo info) { HandleLoginSuccess(type, newlyCreated, info); },
      TT::SOCIALITY_LINKS_CHECK);
}

// Keeps asking until an acceptable answer arrives: errors and refused info both lead to another
// try 15 s later, and the caller is not told of them. taskType names the retry slot, so callers
// with different types do not cancel each other's retries.
void AccountManager::TryGetPlayerCombinedInfo(std::function<void(backend::CombinedPlayerInfo)> successAction,
                                              TaskType taskType) {
  auto* client = Backend();
  if (!client) return;
  auto retry = [this, successAction, taskType] {
    Schedule(taskType, [this, successAction, taskType] { TryGetPlayerCombinedInfo(successAction, taskType); },
             ScheduleCheckInitializeLinksSeconds);
  };
  client->GetPlayerCombinedInfo(
      InfoRequest(), Guard([this, successAction, taskType, retry](backend::CombinedPlayerInfo info) {
        if (auto refused = RefusedPlayerInfo(info)) {
          Log()->warn("Account: the player info is refused ({}), again in {} s", refused->Message,
                      ScheduleCheckInitializeLinksSeconds);
          return retry();
        }
        Tasks().CancelTask(taskType);
        Call(successAction, std::move(info));
      }),
      Guard([retry](const BackendError&) { retry(); }));
}

void AccountManager::RestartLogin() {
  // Without this EnsureLogin would take the attempt for one still running and start nothing.
  isAuthenticating_ = false;
  EnsureLogin(true);
}

void AccountManager::HandleLoginSuccess(LoginType type, bool newlyCreated, const backend::CombinedPlayerInfo& info) {
  // Read now and not taken from the login type, since the player may have logged in or out of
  // Facebook while the request was under way. The branches that find a mismatch restart the login.
  const bool facebook = Social().IsLoggedIn();
  const PlayerInfo player = ToPlayerInfo(info);
  auto restart = [this] { RestartLogin(); };
  switch (type) {
    case LoginType::Device:
      if (!facebook && newlyCreated) return OnLogined(AuthenticateType::NewlyCreated, player);
      if (!facebook) return EnsureFacebookNotLoggedInLinks(info);
      if (newlyCreated) return RestartLogin();
      // If the Facebook identity already belongs to another account, the login restarts. With the
      // session still live it then arrives as Undefined, and EnsureFacebookLoggedInLinks moves
      // over to that account.
      return TryLinkFacebook(false, [this, player] { OnLogined(AuthenticateType::Maintain, player); }, restart);
    case LoginType::Facebook:
      if (!facebook) return RestartLogin();
      // A fresh Facebook account takes the device without force; if the device or the account is
      // already claimed, the login starts over.
      if (newlyCreated)
        return TryLinkDevice(false, [this, player] { OnLogined(AuthenticateType::NewlyCreated, player); }, restart,
                             restart, restart);
      {
        // For a known Facebook account, a claimed device is pulled over by a second try with
        // force. It ends in MaintainRelink, so the save comparison knows that the device changed
        // accounts.
        auto relink = [this, player] {
          TryLinkDevice(true, [this, player] { OnLogined(AuthenticateType::MaintainRelink, player); }, nullptr, nullptr,
                        nullptr);
        };
        return TryLinkDevice(false, [this, player] { OnLogined(AuthenticateType::Maintain, player); }, relink, relink,
                             relink);
      }
    case LoginType::Undefined:
      if (newlyCreated) return RestartLogin();
      if (facebook) return EnsureFacebookLoggedInLinks(info);
      return EnsureFacebookNotLoggedInLinks(info);
  }
}

void AccountManager::EnsureFacebookLoggedInLinks(const backend::CombinedPlayerInfo& info) {
  const PlayerInfo player = ToPlayerInfo(info);
  if (info.FacebookId) return OnLogined(AuthenticateType::Maintain, player);
  TryLinkFacebook(false, [this, player] { OnLogined(AuthenticateType::Maintain, player); },
                  [this] {
                    // The identity belongs to another account: go on there.
                    if (auto* client = Backend()) client->ForgetCredentials();
                    // No account is created here: the refused link has just shown that one exists
                    // for this identity.
                    TryLoginWithFacebook(
                        false,
                        [this](LoginType type, backend::LoginResult result) { OnLoginSuccess(type, std::move(result)); },
                        nullptr);
                  });
}

void AccountManager::EnsureFacebookNotLoggedInLinks(const backend::CombinedPlayerInfo& info) {
  if (!info.FacebookId) return OnLogined(AuthenticateType::Maintain, ToPlayerInfo(info));
  // The device sits on an account of a social identity that is not logged in
  // here: the device moves to an account of its own, taking that save along.
  LoadSave([this](std::optional<Bytes> bytes) {
    // Both are taken while the session is still on the old account; the next login overwrites
    // accountId_ and reads the new account's files.
    TransferInventoryData transfer{accountId_, std::move(bytes)};
    TryUnlinkAndroidDevice(
        deviceId_,
        [this, transfer] {
          // The device must be unlinked by now, or the login below would find the old account
          // again instead of creating one. The old session is dropped so that it is not carried
          // into the new login.
          if (auto* client = Backend()) client->ForgetCredentials();
          TryLoginWithDevice(
              true,
              [this, transfer](LoginType, backend::LoginResult result) {
                const PlayerInfo player =
                    result.InfoResultPayload ? ToPlayerInfo(*result.InfoResultPayload) : PlayerInfo{};
                OnLogined(AuthenticateType::NewlyCreatedTransferSave, player, transfer);
              },
              nullptr);
        },
        TT::SOCIALITY_LINKS_CHECK);
  });
}

// Chooses how the save is settled for each kind of login. A newly created account has no cloud
// save to compare and uploads at once; the others compare first, with flags for a relinked device
// and for an inventory reset.
void AccountManager::OnLogined(AuthenticateType authType, const PlayerInfo& info, const TransferInventoryData& data) {
  Log()->info("Account: logged in as {} ({})", accountId_.value_or("?"), framework::EnumToString(authType));
  switch (authType) {
    case AuthenticateType::NewlyCreated:
      // Cleared where the device has come to a different account, so that TryRegisterForPush below
      // registers the token again. Maintain keeps the flag.
      isPushRegistered_ = false;
      UploadAndFinish(info);
      break;
    case AuthenticateType::NewlyCreatedTransferSave:
      isPushRegistered_ = false;
      // The only case that asks for an inventory reset: the save comes from the old account, while
      // the server holdings of the new one do not reflect it.
      CompareSaveOnLogined(info, data.SaveBytes, true, true);
      break;
    case AuthenticateType::Maintain:
      LoadSave([this, info](std::optional<Bytes> bytes) { CompareSaveOnLogined(info, bytes, false, false); });
      break;
    case AuthenticateType::MaintainRelink:
      isPushRegistered_ = false;
      LoadSave([this, info](std::optional<Bytes> bytes) { CompareSaveOnLogined(info, bytes, true, false); });
      break;
  }
  // Beside the save step, not after it.
  TryRegisterForPush();
  TryUpdateCatalog();
}

void AccountManager::OnAuthenticated(const PlayerInfo& info) {
  // The attempt is closed before the steps below, which may ask IsAuthenticated before they send
  // anything.
  isAuthenticating_ = false;
  isAuthenticated_ = true;
  Log()->info("Account: authenticated, the cloud save is in step");
  Log()->debug("Account: crash reporter AccountId = {}", accountId_.value_or("none"));
  // Purchases the server has not confirmed yet go before the holdings are compared.
  if (shop_) shop_->ConfirmServerPurchases();
  // The limits go in before the synchronisation, so that it works with this login's values.
  Sync().EnsureUpdatePlayerDataCooldownData(info);
  Sync().TrySynchronizeInventory(info);
  // A login completes about every 150 s through the recurring check, so these two requests are
  // held back by their own intervals.
  if (IsUpdatePlayerDataIntervalPass()) TryAddOrUpdateContactEmail();
  if (IsUpdateTitleDataIntervalPass()) TryLoadTitleData();
  if (hub_) hub_->SetUserProperty("FacebookConnected", IsFacebookLoggedIn());
}

// ---- identity links -----------------------------------------------------------------------------------

void AccountManager::TryLinkFacebook(bool force, std::function<void()> successAction,
                                     std::function<void()> alreadyLinkedAction) {
  auto* client = Backend();
  if (!client) return;
  client->LinkFacebook(
      Social().AccessToken(), force, Guard([this, successAction] {
        Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
        Call(successAction);
      }),
      Guard([this, force, successAction, alreadyLinkedAction](const BackendError& e) {
        // A claimed identity would be refused again at every try, so it goes to the caller's
        // action. Other errors are retried in 15 s with the same force flag.
        if (e.Is(backend::ErrorCode::LinkedAccountAlreadyClaimed)) {
          Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
          Call(alreadyLinkedAction);
          return;
        }
        Schedule(TT::SOCIALITY_LINKS_CHECK,
                 [this, force, successAction, alreadyLinkedAction] {
                   TryLinkFacebook(force, successAction, alreadyLinkedAction);
                 },
                 ScheduleCheckInitializeLinksSeconds);
      }));
}

void AccountManager::TryLinkDevice(bool force, std::function<void()> successAction,
                                   std::function<void()> linkedDeviceAlreadyClaimed,
                                   std::function<void()> deviceAlreadyLinkedAction,
                                   std::function<void()> linkedAccountAlreadyClaimedAction) {
  auto* client = Backend();
  if (!client) return;
  client->LinkAndroidDevice(
      Device(), force, Guard([this, successAction] {
        Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
        Call(successAction);
      }),
      Guard([=, this](const BackendError& e) {
        // Points at the action for the claim that was reported and stays null for other errors. A
        // claim therefore ends the retries even when its action is empty, as in the forced relink.
        const std::function<void()>* claim = nullptr;
        if (e.Is(backend::ErrorCode::LinkedDeviceAlreadyClaimed)) claim = &linkedDeviceAlreadyClaimed;
        if (e.Is(backend::ErrorCode::DeviceAlreadyLinked)) claim = &deviceAlreadyLinkedAction;
        if (e.Is(backend::ErrorCode::LinkedAccountAlreadyClaimed)) claim = &linkedAccountAlreadyClaimedAction;
        if (claim) {
          Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
          Call(*claim);
          return;
        }
        Schedule(TT::SOCIALITY_LINKS_CHECK,
                 [=, this] {
                   TryLinkDevice(force, successAction, linkedDeviceAlreadyClaimed, deviceAlreadyLinkedAction,
                                 linkedAccountAlreadyClaimedAction);
                 },
                 ScheduleCheckInitializeLinksSeconds);
      }));
}

// The retry loop shared by the unlink calls; request holds the one part that differs. The wrappers
// ask for the client inside it, so a repeated try uses the client current at that time.
void AccountManager::Unlink(std::function<void(backend::DoneCallback, backend::ErrorCallback)> request,
                            std::function<void()> succesAction, TaskType taskType) {
  if (!Backend()) return;
  auto done = Guard([this, succesAction, taskType] {
    Tasks().CancelTask(taskType);
    Call(succesAction);
  });
  request(done, Guard([this, request, succesAction, taskType, done](const BackendError& e) {
            // An identity that is not linked is already in the wanted state, so it takes the
            // success road, including the cancelled retry.
            if (e.Is(backend::ErrorCode::DeviceNotLinked)) return done();
            Schedule(taskType, [this, request, succesAction, taskType] { Unlink(request, succesAction, taskType); },
                     ScheduleCheckInitializeLinksSeconds);
          }));
}

void AccountManager::TryUnlinkAndroidDevice(const std::string& linkedDeviceId, std::function<void()> succesAction,
                                            TaskType taskType) {
  Unlink(
      [this, linkedDeviceId](backend::DoneCallback ok, backend::ErrorCallback err) {
        if (auto* client = Backend()) client->UnlinkAndroidDevice(linkedDeviceId, ok, err);
      },
      std::move(succesAction), taskType);
}

void AccountManager::TryUnlinkDevice(const std::string& linkedDeviceId, std::function<void()> succesAction,
                                     TaskType taskType) {
  // TryLinkDevice links through LinkAndroidDevice, so the device has to be unlinked by the
  // matching call.
  TryUnlinkAndroidDevice(linkedDeviceId, std::move(succesAction), taskType);
}

void AccountManager::TryUnlinkIOSDevice(const std::string& linkedDeviceId, std::function<void()> succesAction,
                                        TaskType taskType) {
  Unlink(
      [this, linkedDeviceId](backend::DoneCallback ok, backend::ErrorCallback err) {
        if (auto* client = Backend()) client->UnlinkIosDevice(linkedDeviceId, ok, err);
      },
      std::move(succesAction), taskType);
}

void AccountManager::TryUnlinkFacebook(std::function<void()> succesAction, TaskType taskType) {
  Unlink(
      [this](backend::DoneCallback ok, backend::ErrorCallback err) {
        if (auto* client = Backend()) client->UnlinkFacebook(ok, err);
      },
      std::move(succesAction), taskType);
}

void AccountManager::TryCheckFacebookLinkExists(std::function<void(std::string)> successAction) {
  auto* client = Backend();
  if (!client) return;
  // The user id is read at each try. One id is asked for, so the first account is the answer; with
  // no account the action gets an empty string, which callers must tell from a real id.
  client->GetAccountsFromFacebookIds(
      {Social().UserId()}, Guard([this, successAction](std::vector<backend::FacebookAccount> accounts) {
        Tasks().CancelTask(TT::SOCIALITY_LINKS_CHECK);
        Call(successAction, accounts.empty() ? std::string() : accounts.front().AccountId);
      }),
      Guard([this, successAction](const BackendError&) {
        Schedule(TT::SOCIALITY_LINKS_CHECK, [this, successAction] { TryCheckFacebookLinkExists(successAction); },
                 ScheduleCheckInitializeLinksSeconds);
      }));
}

}  // namespace online
