// A paying player's road in the real scenes against the real server: crystals
// bought on the map's shop screen with the desktop store, the game started
// again on the same data folder, then a cloud save of another device on the
// same account and each answer of the choose-save dialog, with a start after
// each to see that nothing is asked again.

#include <gtest/gtest.h>

#include <ctime>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Preferences.h"
#include "tests/meta/menu/MenuSupport.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "online/StartupServices.h"
#include "online/account/AccountManager.h"
#include "online/journal/InventoryEventManager.h"
#include "online/save/AccountMenuLink.h"
#include "platform/backend/BackendEndpoint.h"
#include "tests/server/ServerTestSupport.h"
#include "shop/screen/ShopDonationView.h"
#include "shop/views/ItemWidget.h"
#include "tests/support/PointerTap.h"

namespace account_test {
namespace {

using level_menu::LevelMenuCtrl;

engine::Transform* FindDeep(engine::Transform& root, const std::string& name) {
  if (root.GetGameObject().Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i)
    if (auto* found = FindDeep(*root.GetChild(i), name)) return found;
  return nullptr;
}

class PaidAndChosenRoad : public menus_test::MenuTest {
 protected:
  void SetUp() override {
    serverFolder_ = std::make_unique<test_support::TempFolder>("paid_road_server");
    server_ = std::make_unique<server::GameServer>(
        server_test::TestConfig(), server::Storage::Open("sqlite:" + (serverFolder_->Path() / "backend.db").string()));
    std::string error;
    ASSERT_TRUE(server_->Start("127.0.0.1", 0, error)) << error;
    platform::backend::SetBackendUrl(server_->Url());
    MenuTest::SetUp();
  }
  void TearDown() override {
    EndProcess();
    MenuTest::TearDown();
    reader_.reset();
    if (server_) server_->Stop();
    platform::backend::SetBackendUrl("");
  }

  // As the game ends: the scenes, then the online services (the account is
  // a pause observer of the scheduler), then the rest.
  static void EndProcess() {
    framework::SoundManager::ResetInstance();
    engine::Engine::ResetInstance();
    online::ResetStartupServices();
  }
  // The game started again on the same data folder.
  void RestartGame() {
    EndProcess();
    Restart();
  }

  // A start of the game: the first scene, Play, the map, and the login's
  // save decision (the dialog, or the end of the login).
  level_menu::LevelMenuUIManager& StartToTheMap() {
    engine::Preferences::SetInt(menus::PrivacyAcceptedKey, 1);
    engine::Preferences::SetInt(menus::IntroPlayedKey, 1);
    level_menu::Register();
    menus::CoreMainMenu& menu = Boot();
    Tap(menu.uiMainMenu->GetMainPanel()->playButton->GetTransform());
    WaitFor([] { return level_menu::CurrentCtrl() && level_menu::CurrentCtrl()->IsReadyForBot; }, "the map");
    WaitFor([] { return Account().IsAuthenticated() || DialogShown(); }, "the login");
    return *level_menu::CurrentUI();
  }

  static online::AccountManager& Account() { return online::AccountManager::GetInstance(); }
  static online::AccountMenuLink* Link() {
    auto* ctrl = level_menu::CurrentCtrl();
    return ctrl ? ctrl->GetGameObject().GetComponent<online::AccountMenuLink>() : nullptr;
  }
  static bool DialogShown() { return Link() && Link()->IsChooseSaveDialogActive(); }

  // Frames (of 1/60 s) until `done`, up to two minutes of game time; the
  // wall clock of the scheduler moves on a second every 60 frames.
  void WaitFor(const std::function<bool()>& done, const std::string& what) {
    // The server answers in real time: a machine busy with other work gets
    // up to half a minute of it, however fast the frames go.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; !done() && (i < 7200 || std::chrono::steady_clock::now() < giveUp); ++i) {
      Step();
      // The game's own two minutes, then only the server's time.
      if (i < 7200 && i % 60 == 59) clock_->AdvanceSeconds(1);
    }
    if (!done())
      throw std::runtime_error(what + " did not come (account initialised " +
                               std::to_string(Account().IsInitialized()) + ", authenticating " +
                               std::to_string(Account().IsAuthenticating()) + ", logged in " +
                               std::to_string(Account().IsBackendLoggedIn()) + ")");
  }

  // The journal has sent what it holds.
  void JournalSent() {
    auto& journal = online::InventoryEventManager::GetInstance();
    WaitFor([&] { return !journal.ContainsPendingEvents() && journal.ProcessingEvents().empty(); }, "the journal");
  }
  static std::string CrystalCounter() {
    auto* widget = level_menu::CurrentUI()->CounterWidget(ItemType::Crystal);
    return widget ? widget->CounterText() : "";
  }
  static int32_t Crystals() { return Player::GetInstance().GetItemCount(ItemType::Crystal); }

  // The server's crystals for the game's account, as another client reads them.
  int64_t ServerCrystals() {
    auto inventory = server_test::Wait<platform::backend::InventoryResult>(
        [&](auto ok, auto err) { Reader().GetUserInventory(ok, err); });
    for (const auto& [code, amount] : inventory.value.value_or(platform::backend::InventoryResult{}).VirtualCurrency)
      if (code == "CR") return amount;
    return 0;
  }

  // Another device of the same account uploads its own save: this device's
  // save with other crystals and that device's id.
  void AnotherDeviceUploads(int32_t crystals) {
    ::SaveData theirs = *SaveManager::GetInstance().SaveData();
    theirs.SPlayerData->Crystals = crystals;
    theirs.DeviceId = "another-device";
    auto& client = Reader();
    server_test::Wait<std::vector<platform::backend::CloudFile>>([&](auto ok, auto err) {
      client.GetFiles(platform::backend::EntityKey{client.AccountId(), "title_player_account"}, ok, err);
    });
    const auto bytes = SaveManager::GetInstance().Encrypt(theirs);
    const platform::backend::EntityKey key{client.AccountId(), "title_player_account"};
    auto initiate = server_test::Wait<std::vector<platform::backend::FileUploadDetail>>(
        [&](auto ok, auto err) { client.InitiateFileUploads(key, {"save_game"}, ok, err); });
    ASSERT_TRUE(initiate.Ok());
    ASSERT_TRUE(server_test::WaitDone([&](auto ok, auto err) {
                  client.UploadFile(initiate.value->front().UploadUrl, std::string(bytes.begin(), bytes.end()), ok,
                                    err);
                }).Ok());
    ASSERT_TRUE(server_test::WaitDone([&](auto ok, auto err) {
                  client.FinalizeFileUploads(key, {"save_game"}, ok, err);
                }).Ok());
  }

  // A client logged in as this device (its account), beside the game's own.
  platform::backend::BackendClient& Reader() {
    if (!reader_) {
      platform::backend::BackendSettings settings;
      settings.BaseUrl = server_->Url();
      settings.TitleId = server_->Config().titleId;
      reader_ = std::make_unique<platform::backend::BackendClient>(settings);
      platform::backend::CombinedInfoRequest info;
      auto login = server_test::Wait<platform::backend::LoginResult>([&](auto ok, auto err) {
        reader_->LoginWithDevice(platform::backend::DeviceInfo{Account().DeviceId(), "TestPhone", "Linux"}, false,
                                 info, ok, err);
      });
      EXPECT_TRUE(login.Ok());
    }
    return *reader_;
  }

  void Answer(const char* button) {
    auto* dialog = Link()->Dialog();
    ASSERT_NE(dialog, nullptr);
    auto* pressed = FindDeep(dialog->GetGameObject().GetTransform(), button);
    ASSERT_NE(pressed, nullptr) << button;
    Tap(*pressed);
  }

 private:
  // The server counts the journal's windows on the real clock: the game's starts at the real time.
  test_support::ScopedWallClock clock_{static_cast<int64_t>(std::time(nullptr))};
  std::unique_ptr<test_support::TempFolder> serverFolder_;
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<platform::backend::BackendClient> reader_;
};

TEST_F(PaidAndChosenRoad, BoughtCrystalsStayAndTheChosenSaveIsAppliedOnce) {
  auto& ui = StartToTheMap();
  ASSERT_FALSE(DialogShown());
  const int32_t start = Crystals();

  // The shop screen, the little crystal pack, the desktop store's answer.
  ui.ShowShopDonationDialog(false);
  Step(30);
  auto* screen = ui.shopDonationView.Get();
  ASSERT_NE(screen, nullptr);
  DonationItemWidget* pack = nullptr;
  for (auto* tab : {screen->recommendedTabView, screen->moreTabView})
    if (!pack && tab) pack = tab->Widget(ShopItemBundleType::little_crystal_pack);
  ASSERT_NE(pack, nullptr);
  WaitFor([&] { return ShopManager::GetInstance().IsInitialized(); }, "the store");
  ASSERT_NE(pack->BuyButton(), nullptr);
  Tap(pack->BuyButton()->GetTransform());
  WaitFor([&] { return Crystals() == start + 100; }, "the crystals");
  Step(60);
  EXPECT_EQ(CrystalCounter(), std::to_string(start + 100));
  WaitFor([] { return ShopManager::GetInstance().ServerUnconfirmedPurchaseCount() == 0; }, "the server's grant");

  // The next start on the same data folder: the crystals, no question.
  RestartGame();
  StartToTheMap();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Crystals(), start + 100);
  EXPECT_EQ(CrystalCounter(), std::to_string(start + 100));
  JournalSent();
  EXPECT_EQ(ServerCrystals(), start + 100);

  // Each answer in turn: the cloud copy of another device, then the local one.
  struct Case {
    const char* button;
    int32_t cloud;
    bool cloudChosen;
  };
  for (const Case c : {Case{"LoadButton", start + 300, true}, Case{"KeepButton", start + 700, false}}) {
    SCOPED_TRACE(c.button);
    const int32_t local = Crystals();
    // While this device's game is closed, so that its own uploads do not meet this one.
    EndProcess();
    AnotherDeviceUploads(c.cloud);
    Restart();
    StartToTheMap();
    ASSERT_TRUE(DialogShown());
    Answer(c.button);
    const int32_t expected = c.cloudChosen ? c.cloud : local;
    WaitFor([] { return level_menu::CurrentCtrl() && level_menu::CurrentCtrl()->IsReadyForBot &&
                        Account().IsAuthenticated(); },
            "the settled save");
    Step(60);
    EXPECT_EQ(Crystals(), expected);
    EXPECT_EQ(CrystalCounter(), std::to_string(expected));
    EXPECT_EQ(SaveManager::GetInstance().SaveData()->DeviceId, Account().DeviceId());

    RestartGame();
    StartToTheMap();
    EXPECT_FALSE(DialogShown()) << "asked again";
    EXPECT_EQ(Crystals(), expected);
    JournalSent();
    EXPECT_EQ(ServerCrystals(), expected);
  }
}

}  // namespace
}  // namespace account_test
