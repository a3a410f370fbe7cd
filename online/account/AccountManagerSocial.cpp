// The account service's Facebook half and push registration: it owns the
// Facebook features (over the social network), answers their needs of the
// account, steps them every frame, and registers the push token with the
// backend account.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "online/StartupServices.h"
#include "online/account/AccountSocialParts.h"
#include "online/account/AccountSupport.h"
#include "platform/social/SocialNetwork.h"

namespace online {

using namespace account_detail;

namespace {

// The account's foot in the engine: one step of its Facebook half per frame,
// on real time (the social SDK may stop the game's clock while it is shown).
class AccountFrameDriver final : public engine::Behaviour {
 public:
  AccountManager* account = nullptr;
  void Update() override {
    if (account) account->Tick(engine::Time::UnscaledDeltaTime());
  }
};

}  // namespace

void AccountManager::FacebookAccount::ForgetBackendCredentials() {
  if (auto* client = account_.Backend()) client->ForgetCredentials();
}

AccountManager::FrameDriver::~FrameDriver() {
  if (auto* d = dynamic_cast<AccountFrameDriver*>(driver.Get())) {
    d->account = nullptr;
    engine::Destroy(&d->GetGameObject());
  }
}

void AccountManager::SetSocialNetwork(platform::social::ISocialNetwork* social) {
  social_ = social;
  if (facebook_) {
    Log()->warn("Account: the social network changed; the Facebook features start afresh");
    facebook_.reset();
  }
}

FacebookService& AccountManager::Facebook() {
  if (!facebook_) {
    if (!facebookAccount_) facebookAccount_ = std::make_unique<FacebookAccount>(*this);
    facebook_ = std::make_unique<FacebookService>(Social(), *facebookAccount_);
  }
  return *facebook_;
}

void AccountManager::Tick(double seconds) {
  if (facebook_) facebook_->Tick(seconds);
}

void AccountManager::AttachToEngine() {
  if (!frameDriver_) frameDriver_ = std::make_unique<FrameDriver>();
  if (frameDriver_->driver) return;
  auto* go = engine::GameObject::Create("AccountManager");
  engine::DontDestroyOnLoad(go);
  auto* driver = go->AddComponent<AccountFrameDriver>();
  driver->account = this;
  frameDriver_->driver = engine::Ref<engine::Object>(driver);
}

void AccountManager::FacebookShareLink(menus::ShareType type, std::function<void()> onSuccess,
                                       std::function<void(const menus::ShareFailure&)> onFailure,
                                       const std::vector<std::string>& args) {
  Facebook().FacebookShareLink(
      type, [onSuccess](const platform::social::ShareResult&) { if (onSuccess) onSuccess(); },
      [onFailure](const platform::social::ShareResult& result) {
        if (onFailure) onFailure(menus::ShareFailure{result.Cancelled, result.Error, result.AtLogin ? "Login" : "Share"});
      },
      args);
}

void AccountManager::TryRegisterForPush() {
  Tasks().CancelTask(TT::REGISTER_FOR_PUSH);
  if (isPushRegistered_ || !IsBackendLoggedIn() || !push_ || !push_->CanRegisterForPush()) return;
  Backend()->RegisterForAndroidPush(
      *push_->PushToken(), Guard([this] {
        Tasks().CancelTask(TT::REGISTER_FOR_PUSH);
        isPushRegistered_ = true;
        Log()->info("Account: the push token is registered");
      }),
      Guard([this](const BackendError& e) {
        Log()->warn("Account: push registration failed ({} {}), again in {} s", e.Code, e.Message,
                    ScheduleCheckInitializeLinksSeconds);
        Schedule(TT::REGISTER_FOR_PUSH, [this] { TryRegisterForPush(); }, ScheduleCheckInitializeLinksSeconds);
      }));
}

}  // namespace online
