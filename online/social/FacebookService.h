#pragma once
// The account service's Facebook half: starts the social SDK, logs the
// player in and out, reads the profile, and mirrors the session to the
// observers (the log-in widgets). A log-in or log-out changes the backend
// identity, so both end in a new backend login through the account's hooks.
// Main thread only; the log-out wait advances with Tick.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "framework/tasks/Task.h"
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

 private:
  void OnInitDone(std::function<void()> successAction);
  void CheckLogOut();
  void FinishLogOut();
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
  int logOutWaits_ = -1;  // -1: no log-out under way
  double logOutClock_ = 0;
};
