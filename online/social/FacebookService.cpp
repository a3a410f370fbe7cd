/*
 * Drives the social SDK session and mirrors it to the registered observers. InitFacebook has to
 * bring the SDK up first; its answer, like that of a log-in, informs the observers and then
 * queries the profile into userData_. Log-out passes the SDK no callback, so Tick polls until the
 * session is gone or the waits run out. Failed starts and failed profile queries come back through
 * the account's scheduled checks. The share templates are parsed separately from the title data,
 * and FacebookShareLink turns them into posts, logging in first if needed.
 */
#include "online/social/FacebookService.h"

#include <cctype>
#include <span>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/services/DebugUtilities.h"
#include "framework/text/CompositeFormat.h"
#include "meta/menu/WebPages.h"

using platform::social::GraphResult;
using platform::social::LoginResult;
using TaskType = framework::Task::TaskType;

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Engine(); }

const std::vector<std::string> kReadPermissions = {"email", "user_link", "user_gender", "user_age_range",
                                                   "user_friends"};

// The result points into the dictionary, so it is valid only while the caller's document lives. A
// missing key gives null, but a key holding a JSON null gives a real pointer to that null value.
const nlohmann::json* ReadValue(const nlohmann::json& dictionary, const std::string& key) {
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) {
    Log()->warn("AccountManager ReadFacebookUserDataValue: can`t read value '{}'", key);
    return nullptr;
  }
  return &*it;
}

// A value that is not a string comes back as its JSON text, so the number 21 becomes "21". A
// missing key and a JSON null both become the empty string.
std::string TextOf(const nlohmann::json* value) {
  if (!value || value->is_null()) return {};
  return value->is_string() ? value->get<std::string>() : value->dump();
}

// Takes both 21 and "21". Text without leading digits or beyond the 64-bit range makes stoll
// throw, which ends as no value, and so does a fraction such as 21.5.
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


// An absolute address: a scheme, ":" and the rest, with no blanks or
// control characters.
std::string CheckedUri(const std::string& text) {
  const auto colon = text.find(':');
  bool ok = colon != std::string::npos && colon > 0 && colon + 1 < text.size() &&
            std::isalpha(static_cast<unsigned char>(text[0]));
  for (std::size_t i = 0; ok && i < colon; ++i) {
    const char c = text[i];
    ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  }
  // The unsigned cast matters: bytes above 0x7f, as in UTF-8 text, would be negative in a signed
  // char and fail the comparison.
  for (std::size_t i = 0; ok && i < text.size(); ++i) ok = static_cast<unsigned char>(text[i]) > 0x20 && text[i] != 0x7f;
  if (!ok) throw std::invalid_argument("'" + text + "' is not an absolute address");
  return text;
}

std::string Formatted(const std::string& pattern, const std::vector<std::string>& args) {
  std::vector<framework::FormatArg> list(args.begin(), args.end());
  return framework::FormatComposite(pattern, std::span<const framework::FormatArg>(list.data(), list.size()));
}

// A missing key and a JSON null both mean no pattern. Any other value that is not a string makes
// get throw, which InitFacebookShareDatas catches, dropping the whole table.
std::optional<std::string> OptionalText(const nlohmann::json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string FBShareTemplate::ToString() const {
  std::string text;
  // The class tag opens the brace that is closed at the end, and add puts a blank before each
  // label.
  framework::DebugUtilities::BuildShortClassTag(this, text);
  auto add = [&text](const char* label, const std::string& value) {
    text += ' ';
    text += label;
    text += value;
  };
  add("Type=", framework::EnumToString(Type));
  add("ContentURL=", ContentURL.value_or(""));
  add("ContentTitle=", ContentTitle.value_or(""));
  add("ContentDescription=", ContentDescription.value_or(""));
  add("PhotoURL=", PhotoURL.value_or(""));
  add("Enabled=", Enabled ? "True" : "False");
  text += '}';
  return text;
}

std::string FBShareData::DefaultContentURL() { return menus::WebPages::SiteAddress(); }



void FacebookService::InitFacebook(std::function<void()> successAction) {
  if (sdk_.IsInitialized()) {
    account_.CancelCheck(TaskType::SOCIALITY_INITIALIZE_CHECK);
    sdk_.ActivateApp();
    return;
  }
  // Set before Init so that a screen shown during the SDK's start already stops the clock. The
  // handler is static and holds no service pointer, so it needs no Guard.
  sdk_.SetHideAppHandler(&FacebookService::OnFacebookHideApp);
  // The answer's flag is ignored; OnInitDone asks the SDK itself whether it is up.
  sdk_.Init(Guard([this, successAction = std::move(successAction)](bool) { OnInitDone(successAction); }));
}

void FacebookService::OnInitDone(std::function<void()> successAction) {
  if (!sdk_.IsInitialized()) {
    // The retry carries the same successAction, so the start repeats every 15 s until the SDK is
    // up. Observers hear nothing before that.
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

// Before the SDK is up the observer is only stored and hears its first state from OnInitDone. When
// already logged in it gets OnFacebookInited(true) and then OnFacebookLoggedIn; the widgets route
// the first into the second, so their handler runs twice and must bear repetition.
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
  sdk_.LogInWithReadPermissions(kReadPermissions, Guard([this, successAction = std::move(successAction),
                                                         failAction = std::move(failAction)](LoginResult result) {
    if (!result.Succeeded()) {
      if (failAction) failAction(result);
      // Reports the real session after a failure or a cancel, which lets the widgets dimmed by
      // processStartedAction take presses again.
      const bool loggedIn = IsFacebookLoggedIn();
      ForEachObserver([loggedIn](IFacebookObserver& o) { o.OnFacebookInited(loggedIn); });
      return;
    }
    // Runs before the observers are told; FacebookShareLink relies on this callback to go on with
    // the share it put off.
    if (successAction) successAction(result);
    ForEachObserver([](IFacebookObserver& o) { o.OnFacebookLoggedIn(); });
    TryQueryFacebookUserData();
    if (account_.IsAuthenticated()) {
      // A new backend login links Facebook.
      account_.ClearAccountId();
      account_.EnsureLogin(true);
    }
  }));
}

void FacebookService::LogOutFacebook(std::function<void()> onProcessStartedAction) {
  if (account_.IsAuthenticating() || IsLoggingOut()) return;
  if (onProcessStartedAction) onProcessStartedAction();
  // Pending login work is dropped before the session ends; FinishLogOut asks for a new login once
  // the outcome is known.
  account_.CancelEnsureLogin();
  sdk_.LogOut(nullptr);
  // Going from -1 to 0 makes IsLoggingOut true. The check right below may finish at once if the
  // SDK has already dropped the session, so observers can be called before this method returns.
  logOutWaits_ = 0;
  logOutClock_ = 0;
  CheckLogOut();
}

void FacebookService::Tick(double seconds) {
  if (!IsLoggingOut()) return;
  // Ten frames of 0.01 add up to slightly less than 0.1 in doubles; the 1e-9 slack below still
  // counts them as a full wait.
  logOutClock_ += seconds;
  // Whole waits only: a long frame counts as one wait.
  if (logOutClock_ + 1e-9 < LogOutCheckSeconds) return;
  logOutClock_ = 0;
  ++logOutWaits_;
  CheckLogOut();
}

// Gives up after 100 waits of 0.1 s, about 10 s, and finishes even though the SDK still reports a
// session.
void FacebookService::CheckLogOut() {
  if (IsFacebookLoggedIn() && logOutWaits_ < LogOutMaxWaits) return;
  FinishLogOut();
}

void FacebookService::FinishLogOut() {
  // Reset before any callback, so that an observer already sees the log-out as over.
  logOutWaits_ = -1;
  if (IsFacebookLoggedIn()) {
    Log()->warn("The Facebook log-out did not finish in {} s", LogOutCheckSeconds * LogOutMaxWaits);
    // The session survived, so the profile is kept and the observers return to their logged-in
    // look.
    ForEachObserver([](IFacebookObserver& o) { o.OnFacebookInited(true); });
  } else {
    // Observers are called while userData_ still holds the old profile; it is cleared only
    // afterwards.
    ForEachObserver([](IFacebookObserver& o) { o.OnFacebookLoggedOut(); });
    userData_.reset();
  }
  // Reached after a timed-out log-out as well. The old credentials and account id go first, so the
  // forced login does not start from them.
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
  sdk_.Api(ProfileQuery, Guard([this](GraphResult result) {
    // The retry enters this method again, so a log-out in the meantime ends the cycle at the check
    // above.
    if (!result.Error.empty()) {
      account_.ScheduleCheck(TaskType::SOCIALITY_QUERY_FACEBOOK_DATA, RetrySeconds,
                             [this] { TryQueryFacebookUserData(); });
      return;
    }
    account_.CancelCheck(TaskType::SOCIALITY_QUERY_FACEBOOK_DATA);
    // An answer that is not a JSON object still stores a profile with empty fields, so GetUserName
    // then returns an empty name rather than none.
    userData_ = ReadFacebookUserData(result.Json);
  }));
}

FacebookUserData FacebookService::ReadFacebookUserData(const std::string& json) {
  FacebookUserData data;
  // With exceptions turned off, broken JSON parses to a discarded value, which fails the object
  // check below.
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
  // An open range has only a minimum: {"min":21} gives 21 to 21, while {"min":18,"max":20} gives
  // 18 to 20. The maximum is looked up with find, not ReadValue, so its normal absence is not
  // logged.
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

void FacebookService::OnFacebookHideApp(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookService::InitFacebookShareDatas(const std::string& titleDataValue) {
  shareTemplates_.clear();
  try {
    const auto doc = nlohmann::json::parse(titleDataValue);
    if (!doc.is_array()) throw std::invalid_argument("the share templates are no JSON array");
    // Filled aside and moved in last, so one bad element also discards those read before it.
    framework::OrderedMap<menus::ShareType, FBShareTemplate> read;
    for (const auto& element : doc) {
      FBShareTemplate t;
      const auto& type = element.at("Type");
      if (type.is_string()) {
        auto named = framework::EnumFromName<menus::ShareType>(type.get<std::string>());
        if (!named) throw std::invalid_argument("unknown share type '" + type.get<std::string>() + "'");
        t.Type = *named;
      } else {
        // Checked against the known types before the cast, since a cast alone would accept any
        // number.
        const int number = type.get<int>();
        if (number != static_cast<int>(menus::ShareType::Test) && number != static_cast<int>(menus::ShareType::Stairway))
          throw std::invalid_argument("unknown share type " + std::to_string(number));
        t.Type = static_cast<menus::ShareType>(number);
      }
      t.ContentURL = OptionalText(element, "ContentURL");
      t.ContentTitle = OptionalText(element, "ContentTitle");
      t.ContentDescription = OptionalText(element, "ContentDescription");
      t.PhotoURL = OptionalText(element, "PhotoURL");
      // An absent flag leaves the share disabled; a value that is not a boolean throws and rejects
      // the table.
      t.Enabled = element.value("Enabled", false);
      // If a type occurs twice, the later element wins.
      read.insert_or_assign(t.Type, std::move(t));
    }
    shareTemplates_ = std::move(read);
  } catch (const std::exception& e) {
    Log()->error("AccountManager InitFacebookShareDatas: exception!\n{}", e.what());
  }
}

// The pointer leads into shareTemplates_ and dies with the next InitFacebookShareDatas, so use it
// at once.
const FBShareTemplate* FacebookService::GetFacebookShareTemplate(menus::ShareType type) const {
  const auto it = shareTemplates_.find(type);
  if (it == shareTemplates_.end()) {
    Log()->error("AccountManager GetFacebookShareTemplate: no share template");
    return nullptr;
  }
  return &it->second;
}

bool FacebookService::IsFacebookShareLinkEnabled(menus::ShareType type) const {
  const FBShareTemplate* t = GetFacebookShareTemplate(type);
  return t && t->Enabled;
}

FBShareData FacebookService::GenerateFacebookShareData(menus::ShareType type,
                                                       const std::vector<std::string>& args) const {
  FBShareData data;
  const FBShareTemplate* t = GetFacebookShareTemplate(type);
  if (!t || (t->Type != menus::ShareType::Test && t->Type != menus::ShareType::Stairway)) return data;
  // The parts are filled in order and a failure keeps what is done: a bad PhotoURL still leaves
  // the link, title and description, while a bad ContentURL leaves all the defaults.
  try {
    if (t->ContentURL) data.ContentURL = CheckedUri(Formatted(*t->ContentURL, args));
    if (t->ContentTitle) data.ContentTitle = Formatted(*t->ContentTitle, args);
    if (t->ContentDescription) data.ContentDescription = Formatted(*t->ContentDescription, args);
    if (t->PhotoURL) data.PhotoURL = CheckedUri(Formatted(*t->PhotoURL, args));
  } catch (const std::exception& e) {
    Log()->error("AccountManager GenerateFacebookShareData: exception!\n{}", e.what());
  }
  return data;
}

void FacebookService::FacebookShareLink(menus::ShareType type,
                                        std::function<void(const platform::social::ShareResult&)> successAction,
                                        std::function<void(const platform::social::ShareResult&)> failAction,
                                        const std::vector<std::string>& args) {
  if (!IsFacebookShareLinkEnabled(type)) return;
  if (!IsFacebookLoggedIn()) {
    // A successful log-in calls this method again, which then finds a session and goes on to the
    // share. A failed one reaches the share's failAction with the log-in's cancel flag and error.
    LogInFacebook(
        nullptr,
        [this, type, successAction, failAction, args](const LoginResult&) {
          FacebookShareLink(type, successAction, failAction, args);
        },
        [failAction](const LoginResult& login) {
          if (failAction) failAction(platform::social::ShareResult{login.Cancelled, login.Error, {}, true});
        });
    return;
  }
  const FBShareData data = GenerateFacebookShareData(type, args);
  // The answer's callback holds only the caller's actions and not this service, so it goes without
  // Guard and is delivered even after the service is gone.
  sdk_.ShareLink({data.ContentURL, data.ContentTitle, data.ContentDescription, data.PhotoURL.value_or("")},
                 [successAction = std::move(successAction),
                  failAction = std::move(failAction)](const platform::social::ShareResult& result) {
                   if (!result.Succeeded()) {
                     if (failAction) failAction(result);
                   } else if (successAction) {
                     successAction(result);
                   }
                 });
}
