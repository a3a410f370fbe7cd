// The share dialog: Share grants the reward only when the post went out,
// reports the failure's fields otherwise, and the result is handled after
// the dialog is gone; close reports the cancel.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "items/Player.h"
#include "MenuDialogsSupport.h"
#include "meta/menu/dialogs/ShareFacebookDialog.h"

namespace menudialogs_test {
namespace {

using menus::ShareFailure;
using menus::ShareType;

// Keeps the share's callbacks so the test answers when it likes.
class HeldShare : public menus::IShareService {
 public:
  // Only stores its arguments and returns. Nothing is answered until a test calls one of the kept
  // callbacks, which may be long after the dialog is gone.
  void FacebookShareLink(ShareType type, std::function<void()> onSuccess,
                         std::function<void(const ShareFailure&)> onFailure,
                         const std::vector<std::string>& args) override {
    shared = type;
    sharedArgs = args;
    success = std::move(onSuccess);
    failure = std::move(onFailure);
  }
  // Starts at a value other than the Stairway the dialog is given, so a later match proves that
  // the call arrived.
  ShareType shared = ShareType::Test;
  std::vector<std::string> sharedArgs;
  std::function<void()> success;
  std::function<void(const ShareFailure&)> failure;
};

class ShareDialogTest : public MenuDialogsTest {
 protected:
  // Boots the menu and builds the dialog over it, handing over data, services and content before
  // it is shown. The result is a Ref and not a raw pointer, so a test can still ask IsDestroyed
  // once the object is gone.
  engine::Ref<menus::ShareFacebookDialog> Open() {
    menus::CoreMainMenu& menu = Boot();
    auto* dialog = menus::BuildShareFacebookDialog(&menu.uiMainMenu->GetTransform());
    dialog->Init(menu.GetCommonData(), &Player::GetInstance());
    dialog->InitSociality(&service, &AnalyticsHelper::GetInstance());
    // The reward is 25 crystals, which the dialog shows as "+25"; "12" is the argument passed on
    // to the share service.
    dialog->Change(nullptr, {ShareType::Stairway, {"12"}}, Item(ItemType::Crystal, std::nullopt, 25));
    dialog->Show();
    Step(2);
    return dialog;
  }
  static int32_t Crystals() { return Player::GetInstance().CrystalCtrl().Count(); }

  // Lives in the fixture because the dialog is given its address, and its callbacks are called
  // after the dialog has been destroyed.
  HeldShare service;
};

TEST_F(ShareDialogTest, ASuccessfulShareGrantsTheRewardAfterTheDialogIsGone) {
  auto dialog = Open();
  EXPECT_EQ(dialog->rewardText->GetText(), "+25");
  auto* button = dialog->shareButtonView.Get();
  const int32_t before = Crystals();
  Tap(button->GetTransform());
  EXPECT_EQ(Count("share_dialog_pressed"), 1);
  EXPECT_EQ(std::get<std::string>(LastBody("share_dialog_pressed")->at("Placement")), "Stairway");
  EXPECT_EQ(service.shared, ShareType::Stairway);
  EXPECT_EQ(service.sharedArgs, std::vector<std::string>{"12"});
  // The dialog's removal is checked after a frame has passed, not straight after the tap.
  Step();
  EXPECT_TRUE(dialog.IsDestroyed());
  EXPECT_EQ(Crystals(), before) << "nothing before the post went out";
  // The dialog no longer exists here, so the callback must do its work without touching it.
  service.success();
  EXPECT_EQ(Crystals(), before + 25);
  EXPECT_EQ(std::get<bool>(LastBody("share_dialog_callback")->at("Success")), true);
}

TEST_F(ShareDialogTest, AFailedShareGrantsNothingAndReportsWhy) {
  auto dialog = Open();
  const int32_t before = Crystals();
  Tap(dialog->shareButtonView->GetTransform());
  // The fields are, in order, the cancelled flag, the error text and the callback's name. Each
  // must reach the event under its own key.
  service.failure({true, "user closed the window", "Share"});
  EXPECT_EQ(Crystals(), before);
  const auto body = LastBody("share_dialog_callback");
  ASSERT_TRUE(body);
  EXPECT_EQ(std::get<bool>(body->at("Success")), false);
  EXPECT_EQ(std::get<bool>(body->at("Cancelled")), true);
  EXPECT_EQ(std::get<std::string>(body->at("Error")), "user closed the window");
  EXPECT_EQ(std::get<std::string>(body->at("Callback")), "Share");
}

TEST_F(ShareDialogTest, CloseReportsTheCancelAndSharesNothing) {
  auto dialog = Open();
  Tap(dialog->GetGameObject().FindChild("Panel/CloseButton")->GetTransform());
  Step();
  EXPECT_TRUE(dialog.IsDestroyed());
  EXPECT_EQ(Count("share_dialog_cancelled"), 1);
  EXPECT_EQ(Count("share_dialog_pressed"), 0);
  // An empty function converts to false: the service was never called, so it holds no callback.
  EXPECT_FALSE(service.success);
}

}  // namespace
}  // namespace menudialogs_test
