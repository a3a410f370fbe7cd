#pragma once
// The social network as the account service sees it: start, log-in state,
// the access token the backend logs in with, and the user id. Answers reach
// their callbacks through the main-thread dispatcher, never inside the call.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::social {

// The end of a log-in: cancelled, failed with an error text, or logged in.
struct LoginResult {
  bool Cancelled = false;
  std::string Error;
  bool Succeeded() const { return !Cancelled && Error.empty(); }
};

// The end of a link share: cancelled, failed with an error text, or posted.
struct ShareResult {
  bool Cancelled = false;
  std::string Error;
  std::string PostId;
  // The share did not start: the log-in before it failed.
  bool AtLogin = false;
  bool Succeeded() const { return !Cancelled && Error.empty(); }
};

// A link as it is shared: address, title, description and picture address.
struct SharedLink {
  std::string ContentUrl;
  std::string ContentTitle;
  std::string ContentDescription;
  std::string PhotoUrl;  // empty: no picture
  friend bool operator==(const SharedLink&, const SharedLink&) = default;
};

// A graph query's answer: an error text, or the answer's dictionary as JSON text.
struct GraphResult {
  std::string Error;
  std::string Json;
};

class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;
  // Starts the SDK; the callback learns whether it is initialised.
  virtual void Init(std::function<void(bool initialised)> onDone) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string AccessToken() const = 0;  // empty when logged out
  virtual std::string UserId() const = 0;       // empty when logged out
  virtual void LogIn(std::function<void(bool loggedIn)> onDone) = 0;
  virtual void LogOut(std::function<void()> onDone) = 0;
  // A log-in asking for these read permissions; by default the plain one.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(LoginResult)> onDone);
  // A GET query of the graph interface ("/me?fields=...").
  virtual void Api(const std::string& query, std::function<void(GraphResult)> onDone);
  // Shares a link on the user's feed; by default there is no sharing.
  virtual void ShareLink(const SharedLink& link, std::function<void(ShareResult)> onDone);
  // The app-activation event.
  virtual void ActivateApp() {}
  // Told when the SDK hides the game (false) behind its own screens and
  // shows it again (true).
  virtual void SetHideAppHandler(std::function<void(bool isGameShown)>) {}
};

// No social network on this platform, and the desktop game's form: it starts
// at once and reports itself initialised (logins wait for that), a log-in is
// cancelled, a query fails, and nobody is ever logged in.
class NullSocialNetwork final : public ISocialNetwork {
 public:
  void Init(std::function<void(bool)> onDone) override;
  bool IsInitialized() const override { return initialised_; }
  bool IsLoggedIn() const override { return false; }
  std::string AccessToken() const override { return {}; }
  std::string UserId() const override { return {}; }
  void LogIn(std::function<void(bool)> onDone) override;
  void LogOut(std::function<void()> onDone) override;

 private:
  bool initialised_ = false;
};
using DesktopSocialNetwork = NullSocialNetwork;

// A scriptable social network for tests: how it starts, the answers of the
// next log-ins, the profile, and a log-out that never finishes. Answers come
// through the main-thread dispatcher, as the device SDK's do.
class FakeSocialNetwork final : public ISocialNetwork {
 public:
  // ---- script
  bool initialises = true;
  std::deque<LoginResult> loginResults;  // one per log-in; none left: cancelled
  GraphResult profile{"no profile", {}};
  bool logOutFinishes = true;            // false: still logged in after a log-out
  std::string token = "fake-access-token";
  std::string userId = "fake-user";
  std::deque<ShareResult> shareResults;  // one per share; none left: posted

  // ---- what happened
  std::vector<std::vector<std::string>> permissionsAsked;
  std::vector<std::string> queries;
  int logOuts = 0;
  int activations = 0;
  std::vector<SharedLink> shares;
  std::function<void(bool)> hideAppHandler;

  void SetLoggedIn(bool value) { loggedIn_ = value; }

  void Init(std::function<void(bool)> onDone) override;
  bool IsInitialized() const override { return initialised_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  std::string AccessToken() const override { return loggedIn_ ? token : std::string(); }
  std::string UserId() const override { return loggedIn_ ? userId : std::string(); }
  void LogIn(std::function<void(bool)> onDone) override;
  void LogOut(std::function<void()> onDone) override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(LoginResult)> onDone) override;
  void Api(const std::string& query, std::function<void(GraphResult)> onDone) override;
  void ShareLink(const SharedLink& link, std::function<void(ShareResult)> onDone) override;
  void ActivateApp() override { ++activations; }
  void SetHideAppHandler(std::function<void(bool)> handler) override { hideAppHandler = std::move(handler); }

 private:
  bool initialised_ = false;
  bool loggedIn_ = false;
};

}  // namespace platform::social
