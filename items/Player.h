#pragma once
// The process-wide facade of everything the player owns. Every change of an
// item count that matters to the economy goes through one road,
// TryProcessInventoryEvent: the stores apply the counts, the listening scene
// is told, and one journal event is written (which saves the file).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/IItemHandler.h"
#include "items/IItemManagerProvider.h"
#include "items/Inventory.h"
#include "items/LifeCtrl.h"
#include "items/Wallets.h"
#include "meta/ChestsManager.h"
#include "online/IInventoryEventJournal.h"
#include "online/KWPlugins.h"
#include "save/AdPlacement.h"
#include "shop/ShopItemBundle.h"

class GameMetaCtrl;
class IngameEventsHolder;
class SaveManager;

// A purchase as the listening scene receives it.
struct PurchaseEventData {
  Item Price;
  ShopItemBundle Bundle;
  std::string TransactionId;
};

// The data object of an inventory event: none, a level number, an ad
// placement, a chest, a price item or a whole purchase.
using PlayerEventData =
    std::variant<std::monostate, int64_t, AdPlacement, ChestsManager::ChestInfo, Item, PurchaseEventData>;

class Player final : public LanguageManager::INamesProvider, public IItemManagerProvider {
 public:
  using InventoryEventHandler =
      std::function<void(InventoryEventType, const PlayerEventData&, const std::vector<Item>&)>;

  class PlayerLoginData {
   public:
    void Init(SaveManager& saveManager);
    int32_t LastLoginTime() const { return lastLogin; }
    int32_t ConsecutiveLoginDays() const { return consecutiveLoginDays; }
    int32_t TotalLoginDays() const { return totalLoginDays; }
    void Set(int32_t lastLogin, int32_t consecutiveLoginDays, int32_t totalLoginDays);
    void SetLastLoginTime(int32_t value) { lastLogin = value; }
    void SetConsecutiveLoginDays(int32_t value) { consecutiveLoginDays = value; }
    void SetTotalLoginDays(int32_t value) { totalLoginDays = value; }
    // Past the cycle the consecutive days start again at 1.
    void IncLogins(int32_t maxConsecutiveLogins);
    void IncTotalLogins() { ++totalLoginDays; }
    // Into the saved login record, then the file.
    void Save();
    std::string ToString() const;

   private:
    int32_t lastLogin = -1;
    int32_t consecutiveLoginDays = -1;
    int32_t totalLoginDays = -1;
    SaveManager* saveManager = nullptr;
  };

  static Player& GetInstance();
  // Drops the instance (tests, the reset road); the next GetInstance makes a new one.
  static void ResetInstance();

  Player();
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // ---- wiring (before Initialize) ------------------------------------------
  void SetSaveManager(::SaveManager* saveManager) { saveManager_ = saveManager; }
  void SetTaskManager(framework::TaskManager* taskManager) { taskManager_ = taskManager; }
  void SetKWPlugins(::KWPlugins* plugins) { plugins_ = plugins; }
  void SetInventoryEventManager(IInventoryEventJournal* journal) { journal_ = journal; }
  bool HasInventoryEventManager() const { return journal_ != nullptr; }
  void SetItemHandler(IItemHandler* handler) { itemHandler_ = handler; }
  IItemHandler& ItemHandler();

  // Builds every part from the save; needs the save store and the scheduler.
  void Initialize();
  bool IsInitialized() const { return isInitialized_; }

  // ---- names ----------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void EnsureName(const std::string& defaultName);
  std::optional<std::string> GetPlayerName() override { return name_; }
  // The pet's saved name (the pet scene owns it).
  std::optional<std::string> GetPetName() override;
  PlayerLoginData& LoginData() { return loginData_; }
  // The running timed events (the chest event), built from the save by Initialize.
  ::IngameEventsHolder& IngameEvents();
  // At start-up: a chest event whose time ran out fails, a running one gets
  // its fail task back.
  void TryStartIngameEventsTasks();
  bool HasNewPetSkin();
  void ResetNewPeetSkins();
  // The pet meta game of this player, built on first use after each
  // Initialize, so the map and the pet scene share one pet.
  ::GameMetaCtrl& GameMetaCtrl();
  bool HasGameMetaCtrl() const { return gameMetaCtrl_ != nullptr; }

  // ---- stores (IItemManagerProvider) -------------------------------------------
  ::Inventory& Inventory() override;
  ::CrystalCtrl& CrystalCtrl() override;
  ::StarCtrl& StarCtrl() override;
  ::LifeCtrl& LifeCtrl() override;
  IItemManager& DefineItemManager(const ItemSubtype& subtype) override;
  IItemManager& GetItemManager(ItemType type) override;

  int32_t GetItemCount(const ItemSubtype& subtype);
  ItemSubtypeToCount GetItemSubtypeToCount();
  // Unique kinds: one at a time and only while none is owned.
  bool CanAdmitItem(const ItemSubtype& subtype, int32_t count);
  // No event: the journal's adoption of the server's inventory.
  int32_t SetItem(const Item& item);
  // No event: tutorials lend items this way.
  void AddTemporaryItem(ItemType type, const ItemSubtype& subtype, int32_t count);
  void ResetTemporaryItem(ItemType type, const ItemSubtype& subtype);

  // ---- events -----------------------------------------------------------------
  // Returns an id for RemoveProcessInventoryEventHandler.
  int AddProcessInventoryEventHandler(InventoryEventHandler handler);
  void RemoveProcessInventoryEventHandler(int id);
  void ClearEventCallbacks();

  // ---- grants, consumptions, purchases -------------------------------------------
  // Each returns whether the event was applied and journalled; every item's
  // Count becomes the count applied.
  bool GrantInitializeItem(ItemType type, int32_t count);
  bool GrantInitializeItems(std::vector<Item>& items);
  bool GrantLevelItems(InventoryEventType kind, int64_t levelNumber, std::vector<Item>& items);
  bool GrantLevelWinLifeItem(int64_t levelNumber);
  bool GrantChestItems(const ChestsManager::ChestInfo& chest, std::vector<Item>& items);
  bool GrantAdvItem(AdPlacement placement, Item& item);
  bool GrantRoomSlotUnlockedItem(RoomObjectType type);
  bool GrantRegenLifeItem(int32_t count);
  bool GrantPurchaseSlotLifeItem(int32_t count);
  bool GrantStarterPackItems(std::vector<Item>& items);
  bool GrantDailyRewardItems(std::vector<Item>& items);
  bool GrantStars(int32_t count);
  bool GrantTreasuresFromPet(std::vector<Item>& items);
  bool ConsumeLevelItems(int64_t levelNumber, std::vector<Item>& items);
  bool ConsumeItem(std::vector<Item>& items);
  bool ConsumeStars(int32_t count);
  // Lives that go with removed life slots.
  bool ConsumeSlotLifeItem(int32_t count);
  // A price that cannot be paid refuses the whole purchase: nothing is added
  // and nothing recorded. The price's Count becomes the amount taken.
  bool PurchaseItems(InventoryEventType kind, Item& consumeItem, const ShopItemBundle& itemBundle,
                     const std::string& transactionId);

  // The common road. `items` null does nothing.
  bool TryProcessInventoryEvent(InventoryEventType kind, PlayerEventData data, std::vector<Item>* items);

  // Applies `action` to each item, writing back the count it reports;
  // `processed` gets the items with a count above 0.
  static bool ProcessInventoryEventItems(std::vector<Item>& items, const std::function<int32_t(Item&)>& action,
                                         std::vector<Item>& processed);
  int32_t AddItem(Item& item);
  int32_t RemoveItem(Item& item);

  // Checks, then runs, the effects of the items through the item handler;
  // removes nothing.
  void StartUseItems(const std::function<void()>& successAction, const std::function<void(const Item&)>& cantUseAction,
                     const std::function<void(const Item&)>& cantExecuteAction, const std::vector<Item>* items);

 private:
  void RequireInitialized() const;
  // The road over a data object the caller reads back (a purchase's price).
  bool ProcessEvent(InventoryEventType kind, PlayerEventData& data, std::vector<Item>* items);
  bool ProcessPurchase(PlayerEventData& data, std::vector<Item>& items, std::vector<Item>& processed,
                       InventoryEventPayload& journalData);
  void NotifySubscribers(InventoryEventType kind, const PlayerEventData& data, const std::vector<Item>& processed);

  std::string name_;
  PlayerLoginData loginData_;
  ::SaveManager* saveManager_ = nullptr;
  framework::TaskManager* taskManager_ = nullptr;
  ::KWPlugins* plugins_ = nullptr;
  IInventoryEventJournal* journal_ = nullptr;
  IItemHandler* itemHandler_ = nullptr;
  std::unique_ptr<::StarCtrl> starCtrl_;
  std::unique_ptr<::Inventory> inventory_;
  std::unique_ptr<::CrystalCtrl> crystalCtrl_;
  std::unique_ptr<::LifeCtrl> lifeCtrl_;
  std::unique_ptr<::IngameEventsHolder> ingameEvents_;
  std::vector<std::pair<int, InventoryEventHandler>> handlers_;
  int nextHandlerId_ = 1;
  bool isInitialized_ = false;
  // Last: it leaves the scheduler and the stores before they go.
  std::unique_ptr<::GameMetaCtrl> gameMetaCtrl_;
};
