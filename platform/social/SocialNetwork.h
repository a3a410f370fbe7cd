#pragma once
// The social network as the account service sees it: start, log-in state,
// the access token the backend logs in with, and the user id. Answers reach
// their callbacks through the main-thread dispatcher, never inside the call.

#include <functional>
#include <string>

namespace platform::social {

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
};

// No social network on this platform: it starts at once and reports itself
// initialised (logins wait for that), and nobody is ever logged in.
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

}  // namespace platform::social
