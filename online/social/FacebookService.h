#pragma once
// The account service's Facebook half: starts the social SDK, logs the
// player in and out, reads the profile, and mirrors the session to the
// observers (the log-in widgets). A log-in or log-out changes the backend
// identity, so both end in a new backend login through the account's hooks.
// Main thread only; the log-out wait advances with Tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "framework/tasks/Task.h"
#include "meta/menu/dialogs/ShareTypes.h"
#include "platform/social/SocialNetwork.h"

class IFacebookObserver {
 public:
  virtual ~IFacebookObserver() = default;
  virtual void OnFacebookInited(bool loggedIn) = 0;
  virtual void OnFacebookLoggedIn() = 0;
  virtual void OnFacebookLoggedOut() = 0;
};

struct FacebookUserData {
  std::string EmailAddress;
  std::string FirstName;
  int64_t AgeMin = 0;
  int64_t AgeMax = 0;
  std::string Gender;
  friend bool operator==(const FacebookUserData&, const FacebookUserData&) = default;
};

// A share as the title data describes it: composite patterns ("{0}") for
// each part; a part without a pattern keeps the share's default.
struct FBShareTemplate {
  menus::ShareType Type = menus::ShareType::Test;
  std::optional<std::string> ContentURL;
  std::optional<std::string> ContentTitle;
  std::optional<std::string> ContentDescription;
  std::optional<std::string> PhotoURL;
  bool Enabled = false;
  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  // "FBShareTemplate{n Type=... ContentURL=... ... Enabled=...}"
  std::string ToString() const;
};

// What one share posts.
struct FBShareData {
  // The maker's web site ("site" of "Config/web_site").
  static std::string DefaultContentURL();
  std::string ContentURL = DefaultContentURL();
  std::string ContentTitle;
  std::string ContentDescription;
  std::optional<std::string> PhotoURL;
};

class FacebookService {
 public:
  // What the Facebook half needs of the account service; the base does nothing.
  class IAccount {
   public:
    virtual ~IAccount() = default;
    virtual bool IsAuthenticating() const { return false; }
    virtual bool IsAuthenticated() const { return false; }
    virtual bool IsBackendLoggedIn() const { return false; }
    virtual void ForgetBackendCredentials() {}
    // The account id cleared without touching the save.
    virtual void ClearAccountId() {}
    virtual void EnsureLogin(bool /*recheck*/) {}
    virtual void CancelEnsureLogin() {}
    // A retry after `seconds` under the task type (duplicates ignored), and its cancel.
    virtual void ScheduleCheck(framework::Task::TaskType, int32_t /*seconds*/, std::function<void()>) {}
    virtual void CancelCheck(framework::Task::TaskType) {}
  };

  static constexpr double LogOutCheckSeconds = 0.1;
  static constexpr int LogOutMaxWaits = 100;
  static constexpr int32_t RetrySeconds = 15;
  static constexpr const char* ProfileQuery = "/me?fields=email,first_name,age_range,gender";

  FacebookService(platform::social::ISocialNetwork& sdk, IAccount& account) : sdk_(sdk), account_(account) {}

  // successAction completes the account's start once the SDK is up.
  void InitFacebook(std::function<void()> successAction);
  bool IsFacebookInitialized() const { return sdk_.IsInitialized(); }
  bool IsFacebookLoggedIn() const { return sdk_.IsLoggedIn(); }

  // One added after the SDK start hears the current state at once.
  void AddFacebookObserver(IFacebookObserver* observer);
  void RemoveFacebookObserver(IFacebookObserver* observer) { observers_.erase(observer); }

  // Both do nothing at all while a backend login runs.
  void LogInFacebook(std::function<void()> processStartedAction,
                     std::function<void(const platform::social::LoginResult&)> successAction,
                     std::function<void(const platform::social::LoginResult&)> failAction);
  void LogOutFacebook(std::function<void()> onProcessStartedAction);
  bool IsLoggingOut() const { return logOutWaits_ >= 0; }
  // A frame of `seconds`: advances the log-out wait.
  void Tick(double seconds);

  void TryQueryFacebookUserData();
  const std::optional<FacebookUserData>& UserData() const { return userData_; }
  // The profile's first name, or none without a profile.
  std::optional<std::string> GetUserName() const;
  // The profile from the graph answer's dictionary; a missing key is logged.
  static FacebookUserData ReadFacebookUserData(const std::string& json);

  // The social SDK hides the game behind its screens and shows it again:
  // the game's clock stops meanwhile.
  static void OnFacebookHideApp(bool isGameShown);

  // ---- shares
  // The templates of the title data: a JSON array of FBShareTemplate (the
  // type by number or name). A broken table leaves none.
  void InitFacebookShareDatas(const std::string& titleDataValue);
  const FBShareTemplate* GetFacebookShareTemplate(menus::ShareType type) const;
  bool IsFacebookShareLinkEnabled(menus::ShareType type) const;
  FBShareData GenerateFacebookShareData(menus::ShareType type, const std::vector<std::string>& args) const;
  // Without an enabled template nothing happens (no callback). Logged out,
  // it logs in first and then shares.
  void FacebookShareLink(menus::ShareType type,
                         std::function<void(const platform::social::ShareResult&)> successAction,
                         std::function<void(const platform::social::ShareResult&)> failAction,
                         const std::vector<std::string>& args);

 private:
  void OnInitDone(std::function<void()> successAction);
  void CheckLogOut();
  void FinishLogOut();
  // An SDK answer that comes after this service went does nothing.
  template <typename F>
  auto Guard(F f) {
    return [alive = std::weak_ptr<int>(alive_), f = std::move(f)](auto&&... args) mutable {
      if (alive.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }
  template <typename F>
  void ForEachObserver(F f) {
    const auto observers = observers_;  // an observer may remove itself
    for (IFacebookObserver* o : observers)
      if (observers_.count(o)) f(*o);
  }

  platform::social::ISocialNetwork& sdk_;
  IAccount& account_;
  std::set<IFacebookObserver*> observers_;
  std::optional<FacebookUserData> userData_;
  framework::OrderedMap<menus::ShareType, FBShareTemplate> shareTemplates_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  int logOutWaits_ = -1;  // -1: no log-out under way
  double logOutClock_ = 0;
};
