/*
 * Gives answers where no SDK is behind the interface: its defaults, a scripted fake and the null
 * network. Callbacks are posted to the dispatcher and run after the request has returned, while
 * state such as loggedIn_ changes inside the request. A caller can therefore see the new state
 * before its callback runs.
 */
#include "platform/social/SocialNetwork.h"

#include "engine/Dispatcher.h"

namespace platform::social {

namespace {
template <typename F, typename... A>
void Answer(F onDone, A... args) {
  // Without a callback nothing is posted. The arguments are copied into the lambda, since the
  // caller's locals are gone when it runs.
  if (onDone) engine::Dispatcher::GetInstance().Post([onDone = std::move(onDone), args...] { onDone(args...); });
}
}  // namespace

void ISocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(LoginResult)> onDone) {
  // Nothing is posted here: the timing is that of LogIn. A false answer becomes a cancelled result
  // without an error text, as a bool carries no reason.
  LogIn([onDone = std::move(onDone)](bool loggedIn) {
    if (onDone) onDone(loggedIn ? LoginResult{} : LoginResult{true, {}});
  });
}

void ISocialNetwork::Api(const std::string&, std::function<void(GraphResult)> onDone) {
  Answer(std::move(onDone), GraphResult{"no graph interface on this platform", {}});
}

void ISocialNetwork::ShareLink(const SharedLink&, std::function<void(ShareResult)> onDone) {
  Answer(std::move(onDone), ShareResult{false, "no sharing on this platform", {}});
}

void FakeSocialNetwork::ShareLink(const SharedLink& link, std::function<void(ShareResult)> onDone) {
  shares.push_back(link);
  ShareResult result{false, {}, "fake-post"};
  if (!shareResults.empty()) {
    result = shareResults.front();
    shareResults.pop_front();
  }
  Answer(std::move(onDone), result);
}

void FakeSocialNetwork::Init(std::function<void(bool)> onDone) {
  initialised_ = initialises;
  Answer(std::move(onDone), initialised_);
}

void FakeSocialNetwork::LogIn(std::function<void(bool)> onDone) {
  // Relies on the override below: the base version calls LogIn, and the two would call each other
  // endlessly. The empty list is recorded in permissionsAsked too.
  LogInWithReadPermissions({}, [onDone = std::move(onDone)](LoginResult result) {
    if (onDone) onDone(result.Succeeded());
  });
}

void FakeSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 std::function<void(LoginResult)> onDone) {
  permissionsAsked.push_back(permissions);
  LoginResult result{true, {}};
  if (!loginResults.empty()) {
    result = loginResults.front();
    loginResults.pop_front();
  }
  // A cancelled or failed log-in leaves an earlier logged-in state as it was.
  if (result.Succeeded()) loggedIn_ = true;
  Answer(std::move(onDone), result);
}

void FakeSocialNetwork::LogOut(std::function<void()> onDone) {
  ++logOuts;
  // The callback is dropped as well; only the count shows the attempt.
  if (!logOutFinishes) return;
  loggedIn_ = false;
  Answer(std::move(onDone));
}

void FakeSocialNetwork::Api(const std::string& query, std::function<void(GraphResult)> onDone) {
  queries.push_back(query);
  Answer(std::move(onDone), profile);
}

void NullSocialNetwork::Init(std::function<void(bool)> onDone) {
  initialised_ = true;
  if (onDone) engine::Dispatcher::GetInstance().Post([onDone = std::move(onDone)] { onDone(true); });
}

void NullSocialNetwork::LogIn(std::function<void(bool)> onDone) {
  if (onDone) engine::Dispatcher::GetInstance().Post([onDone = std::move(onDone)] { onDone(false); });
}

void NullSocialNetwork::LogOut(std::function<void()> onDone) {
  if (onDone) engine::Dispatcher::GetInstance().Post(std::move(onDone));
}

}  // namespace platform::social
