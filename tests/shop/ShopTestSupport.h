/*
 * Test doubles and the gtest fixture for shop tests. SetUp points the resource root at the test
 * assets, loads a save, initializes the player with it and then wires the shop to save, player,
 * catalogue, tasks and store. It does not attach the displayer, so a test that needs one hands it
 * to the shop itself. Store answers wait in the dispatcher until Deliver() runs them, while the
 * displayer reports back to the shop inside the call. Tests then read what the doubles recorded.
 */
#pragma once
// A shop over a temporary save and a real player, the scriptable store, a
// backend catalogue of our choosing and a displayer that records what it is
// asked to show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Dispatcher.h"
#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "platform/store/FakeStore.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"

namespace shop_test {

using test_support::NoZones;

// Keeps only the type of each event, in order of arrival; the payload and the items are dropped.
class CountingJournal : public IInventoryEventJournal {
 public:
  void ProcessEvent(InventoryEventType type, const InventoryEventPayload&, const std::vector<Item>&) override {
    types.push_back(type);
  }
  std::vector<InventoryEventType> types;
};

class FakeCatalog : public IBackendCatalog {
 public:
  // Hands out a reference to the live list, so items a test adds after SetUp are seen by the next
  // read.
  const std::vector<CatalogItem>& Catalog() const override { return items; }
  std::vector<CatalogItem> items;
};

// Reports each operation at once unless `hold` is set; then Release() reports.
class RecordingDisplayer : public ShopManager::IDisplayer {
 public:
  explicit RecordingDisplayer(ShopManager& shop) : shop_(shop) {}
  bool CanProcessShopOperation() override { return canProcess; }
  void ProcessShopOperation(const ShopOperationData& operation) override {
    // Recorded before reporting, because OnOperationProcessed() runs shop code inside this call
    // and that code must find the operation already listed.
    shown.push_back(operation);
    if (!hold) shop_.OnOperationProcessed();
  }
  // Makes one report per call and leaves `hold` as it is, so each held operation needs its own
  // Release().
  void Release() { shop_.OnOperationProcessed(); }
  bool CanShopUseItemBundle(ShopItemBundleType) override { return false; }
  bool TryShopUseItemBundle(ShopItemBundleType) override { return false; }
  void ShowShopConfirmDialog(IShopConfirmDialog&) override {}
  void HideShopConfirmDialog(IShopConfirmDialog&) override {}
  void ShowShopDonationDialog(bool single) override { donationShown.push_back(single); }
  void HideShopDonationDialog() override {}
  void PlayBuySound(const PriceData& price) override { buySounds.push_back(price); }
  void EnqueueShopConfirmDialogEvent(const std::string&, AnalyticsBody) override {}
  void EnqueueShopDonationDialogEvent(const std::string&, const std::string&, std::optional<AnalyticsBody>) override {}
  void ShowMessageDialog(LanguageManager::TextPlace, std::function<void()>, bool) override {}
  void ShowMessageDialog(const std::string&, std::function<void()>, bool) override {}
  void ShowCantAdmitMessageDialog(LanguageManager::TextPlace place, const std::vector<Item>& items) override {
    cantAdmit.emplace_back(place, items);
  }
  // Answers before returning; set `reachable` before the shop asks.
  void CheckInternet(std::function<void(bool)> onComplete, bool) override { onComplete(reachable); }

  std::vector<ShopOperation> ShownTypes() const {
    std::vector<ShopOperation> out;
    for (const auto& op : shown) out.push_back(op.Type);
    return out;
  }

  bool canProcess = true;
  bool hold = false;
  bool reachable = true;
  std::vector<ShopOperationData> shown;
  std::vector<bool> donationShown;
  std::vector<PriceData> buySounds;
  std::vector<std::pair<LanguageManager::TextPlace, std::vector<Item>>> cantAdmit;

 private:
  ShopManager& shop_;
};

class ShopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::Dispatcher::ResetInstance();
    save = std::make_unique<SaveManager>(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
    // The save is loaded before the player receives it, and Initialize() comes after the player's
    // three setters, so it runs with all of them in place.
    save->Load();
    player.SetSaveManager(save.get());
    player.SetTaskManager(&tasks);
    player.SetInventoryEventManager(&journal);
    player.Initialize();
    shop.SetSaveManager(save.get());
    shop.SetPlayer(&player);
    shop.SetAccountManager(&catalog);
    shop.SetTaskManager(&tasks);
    shop.SetStore(&store);
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the dispatcher is reset while shop, store
    // and player still exist.
    engine::Dispatcher::ResetInstance();
    engine::Resources::SetRoot(previousRoot_);
  }
  // The store's answers, in the order it gave them.
  static void Deliver() {
    // Running one batch may queue more work, so this repeats until a pass runs nothing.
    while (engine::Dispatcher::GetInstance().RunPending() > 0) {
    }
  }
  int32_t Count(const ItemSubtype& subtype) { return player.GetItemCount(subtype); }

  test_support::LogCapture log;
  test_support::TempFolder folder{"shop_test"};
  test_support::ScopedWallClock clock{1'750'000'000};
  // Order matters from here down: members are destroyed in reverse, and shop and player hold raw
  // pointers to the ones above them. The displayer comes last because it is built from `shop`.
  std::unique_ptr<SaveManager> save;
  framework::TaskManager tasks;
  CountingJournal journal;
  Player player;
  FakeCatalog catalog;
  platform::store::FakeStore store;
  ShopManager shop;
  RecordingDisplayer displayer{shop};

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace shop_test
