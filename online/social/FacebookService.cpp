#include "online/social/FacebookService.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

using platform::social::GraphResult;
using platform::social::LoginResult;
using TaskType = framework::Task::TaskType;

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Engine(); }

const std::vector<std::string> kReadPermissions = {"email", "user_link", "user_gender", "user_age_range",
                                                   "user_friends"};

const nlohmann::json* ReadValue(const nlohmann::json& dictionary, const std::string& key) {
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) {
    Log()->warn("AccountManager ReadFacebookUserDataValue: can`t read value '{}'", key);
    return nullptr;
  }
  return &*it;
}

std::string TextOf(const nlohmann::json* value) {
  if (!value || value->is_null()) return {};
  return value->is_string() ? value->get<std::string>() : value->dump();
}

std::optional<int64_t> IntegerOf(const nlohmann::json* value) {
  if (value && value->is_number_integer()) return value->get<int64_t>();
  if (value && value->is_string()) {
    try {
      return std::stoll(value->get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace

void FacebookService::InitFacebook(std::function<void()> successAction) {
  if (sdk_.IsInitialized()) {
    account_.CancelCheck(TaskType::SOCIALITY_INITIALIZE_CHECK);
    sdk_.ActivateApp();
    return;
  }
  sdk_.Init([this, successAction = std::move(successAction)](bool) { OnInitDone(successAction); });
}

void FacebookService::OnInitDone(std::function<void()> successAction) {
  if (!sdk_.IsInitialized()) {
    account_.ScheduleCheck(TaskType::SOCIALITY_INITIALIZE_CHECK, RetrySeconds,
                           [this, successAction] { InitFacebook(successAction); });
    return;
  }
  account_.CancelCheck(TaskType::SOCIALITY_INITIALIZE_CHECK);
  sdk_.ActivateApp();
  const bool loggedIn = IsFacebookLoggedIn();
  ForEachObserver([loggedIn](IFacebookObserver& o) { o.OnFacebookInited(loggedIn); });
  TryQueryFacebookUserData();
  if (successAction) successAction();
}

void FacebookService::AddFacebookObserver(IFacebookObserver* observer) {
  if (!observer) return;
  if (sdk_.IsInitialized()) {
    const bool loggedIn = IsFacebookLoggedIn();
    observer->OnFacebookInited(loggedIn);
    if (loggedIn) observer->OnFacebookLoggedIn();
  }
  observers_.insert(observer);
}

void FacebookService::LogInFacebook(std::function<void()> processStartedAction,
                                    std::function<void(const LoginResult&)> successAction,
                                    std::function<void(const LoginResult&)> failAction) {
  if (account_.IsAuthenticating()) return;
  if (processStartedAction) processStartedAction();
  sdk_.LogInWithReadPermissions(kReadPermissions, [this, successAction = std::move(successAction),
                                                   failAction = std::move(failAction)](LoginResult result) {
    if (!result.Succeeded()) {
      if (failAction) failAction(result);
      const bool loggedIn = IsFacebookLoggedIn();
      ForEachObserver([loggedIn](IFacebookObserver& o) { o.OnFacebookInited(loggedIn); });
      return;
    }
    if (successAction) successAction(result);
    ForEachObserver([](IFacebookObserver& o) { o.OnFacebookLoggedIn(); });
    TryQueryFacebookUserData();
    if (account_.IsAuthenticated()) {
      // A new backend login links Facebook.
      account_.ClearAccountId();
      account_.EnsureLogin(true);
    }
  });
}

void FacebookService::LogOutFacebook(std::function<void()> onProcessStartedAction) {
  if (account_.IsAuthenticating() || IsLoggingOut()) return;
  if (onProcessStartedAction) onProcessStartedAction();
  account_.CancelEnsureLogin();
  sdk_.LogOut(nullptr);
  logOutWaits_ = 0;
  logOutClock_ = 0;
  CheckLogOut();
}

void FacebookService::Tick(double seconds) {
  if (!IsLoggingOut()) return;
  logOutClock_ += seconds;
  // Whole waits only: a long frame counts as one wait.
  if (logOutClock_ + 1e-9 < LogOutCheckSeconds) return;
  logOutClock_ = 0;
  ++logOutWaits_;
  CheckLogOut();
}

void FacebookService::CheckLogOut() {
  if (IsFacebookLoggedIn() && logOutWaits_ < LogOutMaxWaits) return;
  FinishLogOut();
}

void FacebookService::FinishLogOut() {
  logOutWaits_ = -1;
  if (IsFacebookLoggedIn()) {
    Log()->warn("The Facebook log-out did not finish in {} s", LogOutCheckSeconds * LogOutMaxWaits);
    ForEachObserver([](IFacebookObserver& o) { o.OnFacebookInited(true); });
  } else {
    ForEachObserver([](IFacebookObserver& o) { o.OnFacebookLoggedOut(); });
    userData_.reset();
  }
  if (account_.IsBackendLoggedIn() && account_.IsAuthenticated()) {
    account_.ForgetBackendCredentials();
    account_.ClearAccountId();
    account_.EnsureLogin(true);
  }
}

void FacebookService::TryQueryFacebookUserData() {
  if (!IsFacebookLoggedIn()) {
    account_.CancelCheck(TaskType::SOCIALITY_QUERY_FACEBOOK_DATA);
    return;
  }
  sdk_.Api(ProfileQuery, [this](GraphResult result) {
    if (!result.Error.empty()) {
      account_.ScheduleCheck(TaskType::SOCIALITY_QUERY_FACEBOOK_DATA, RetrySeconds,
                             [this] { TryQueryFacebookUserData(); });
      return;
    }
    account_.CancelCheck(TaskType::SOCIALITY_QUERY_FACEBOOK_DATA);
    userData_ = ReadFacebookUserData(result.Json);
  });
}

FacebookUserData FacebookService::ReadFacebookUserData(const std::string& json) {
  FacebookUserData data;
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    Log()->warn("FacebookService: the profile answer is not a JSON object");
    return data;
  }
  data.EmailAddress = TextOf(ReadValue(doc, "email"));
  data.FirstName = TextOf(ReadValue(doc, "first_name"));
  data.Gender = TextOf(ReadValue(doc, "gender"));
  const nlohmann::json* range = ReadValue(doc, "age_range");
  if (!range || !range->is_object()) return data;
  if (auto min = IntegerOf(ReadValue(*range, "min"))) data.AgeMin = *min;
  data.AgeMax = data.AgeMin;
  const auto max = range->find("max");
  if (max != range->end())
    if (auto value = IntegerOf(&*max)) data.AgeMax = *value;
  return data;
}

std::optional<std::string> FacebookService::GetUserName() const {
  if (!userData_) return std::nullopt;
  return userData_->FirstName;
}
