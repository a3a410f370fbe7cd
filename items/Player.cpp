/*
 * Builds the stores from the loaded save and turns requests to give, take or buy items into
 * changes of those stores. The setters for the save store and the scheduler come first, then
 * Initialize; before that, most accessors throw. The grant, consume and purchase methods only wrap
 * their arguments: they all meet in ProcessEvent, which checks the items, changes the stores,
 * calls the handlers and then the journal. An Item's Count carries the request in and the applied
 * amount out. SetItem, the temporary items and direct calls of AddItem or RemoveItem bypass
 * handlers and journal.
 */
#include "items/Player.h"

#include <chrono>
#include <exception>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/Log.h"
#include "items/ItemSave.h"
#include "pet/GameMetaCtrl.h"
#include "meta/chest/ChestEventFailTask.h"
#include "meta/chest/IngameEventsHolder.h"

namespace {

std::shared_ptr<spdlog::logger> ItemsLog() { return engine::Log::Get("items"); }

// An empty slot means that no player exists. Being a function-local static, it is built on first
// use and does not depend on the initialisation order of other statics.
std::unique_ptr<Player>& InstanceSlot() {
  static std::unique_ptr<Player> instance;
  return instance;
}

// Lets ItemHandler return a reference even when no handler is set, so StartUseItems needs no null
// check.
NullItemHandler& NullHandler() {
  static NullItemHandler handler;
  return handler;
}

// What the journal keeps of the event's data: a purchase keeps its price.
InventoryEventPayload ToJournalData(const PlayerEventData& data) {
  // One overload per alternative of PlayerEventData; an alternative added there without a matching
  // overload stops this from compiling. A purchase loses its bundle and transaction id here.
  struct Visit {
    InventoryEventPayload operator()(std::monostate) const { return std::monostate{}; }
    InventoryEventPayload operator()(int64_t v) const { return v; }
    InventoryEventPayload operator()(AdPlacement v) const { return v; }
    InventoryEventPayload operator()(const ChestsManager::ChestInfo& v) const { return v; }
    InventoryEventPayload operator()(const Item& v) const { return v; }
    InventoryEventPayload operator()(const PurchaseEventData& v) const { return v.Price; }
  };
  return std::visit(Visit{}, data);
}

std::vector<Item> OneItem(const ItemSubtype& subtype, int32_t count) {
  return {ItemUtils::GenerateItem(subtype, count)};
}

}  // namespace

// ---- instance ---------------------------------------------------------------------

Player& Player::GetInstance() {
  // A player made here is still bare: the setters and Initialize must run before its stores can be
  // used. References obtained earlier dangle after ResetInstance.
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<Player>();
  return *slot;
}

void Player::ResetInstance() { InstanceSlot().reset(); }

// Constructor and destructor are defined here because the header only forward-declares types held
// in unique_ptr, and destroying those needs the complete types.
Player::Player() = default;

Player::~Player() {
  // The regeneration task refers to this player.
  if (taskManager_ && lifeCtrl_) taskManager_->CancelTask(framework::Task::TaskType::LIFE_REGEN);
}

// Can run again for another save: handlers, journal and item handler stay, while the stores are
// rebuilt. Both checks come before any change, so a failed precondition leaves the previous stores
// in place.
void Player::Initialize() {
  if (!saveManager_ || !taskManager_) throw std::logic_error("Player: the save store and the scheduler must be set");
  if (!saveManager_->SaveData()) throw std::logic_error("Player: no save record is loaded");
  name_ = item_save::PlayerRecord(*saveManager_).PlayerName.value_or("");
  // A new save (a reset, a downloaded one) gets a new pet on next use.
  gameMetaCtrl_.reset();
  // From here until the new lives are stored, RequireInitialized throws, on a repeated run too. No
  // event can therefore reach a mix of old and new stores, and the star and crystal stores cannot
  // raise one from their own Initialize.
  lifeCtrl_.reset();
  starCtrl_ = std::make_unique<::StarCtrl>(*this, *saveManager_);
  starCtrl_->Initialize();
  inventory_ = std::make_unique<::Inventory>(*saveManager_);
  crystalCtrl_ = std::make_unique<::CrystalCtrl>(*this, *saveManager_);
  crystalCtrl_->Initialize();
  // Stored before its Initialize, which may already grant through this player.
  lifeCtrl_ = std::make_unique<::LifeCtrl>(*this, *taskManager_, *saveManager_, plugins_);
  // All four stores exist by now, so a life grant made inside this call passes RequireInitialized
  // although isInitialized_ is still false.
  lifeCtrl_->Initialize();
  loginData_.Init(*saveManager_);
  ingameEvents_ = std::make_unique<::IngameEventsHolder>(*saveManager_);
  ingameEvents_->SetTaskManager(taskManager_);
  isInitialized_ = true;
}

::GameMetaCtrl& Player::GameMetaCtrl() {
  RequireInitialized();
  if (!gameMetaCtrl_) gameMetaCtrl_ = std::make_unique<::GameMetaCtrl>(*this, *taskManager_, *saveManager_);
  return *gameMetaCtrl_;
}

::IngameEventsHolder& Player::IngameEvents() {
  // Tested separately because RequireInitialized does not cover this holder, which Initialize
  // creates after the lives.
  if (!ingameEvents_) throw std::logic_error("Player: Initialize has not run");
  return *ingameEvents_;
}

void Player::TryStartIngameEventsTasks() {
  RequireInitialized();
  ChestEventFailTask::TryStartIngameEventsTasks(*this, *taskManager_);
}

// Looks at the stores and not at isInitialized_, since the lives may already grant while
// Initialize is still running.
void Player::RequireInitialized() const {
  if (!inventory_ || !crystalCtrl_ || !starCtrl_ || !lifeCtrl_)
    throw std::logic_error("Player: Initialize has not run");
}

IItemHandler& Player::ItemHandler() { return itemHandler_ ? *itemHandler_ : NullHandler(); }

// ---- names -----------------------------------------------------------------------------

void Player::EnsureName(const std::string& defaultName) {
  // A non-empty saved name wins; a missing save, a missing name or an empty one gives defaultName.
  // Only name_ changes, nothing is written to the save.
  std::optional<std::string> saved;
  if (saveManager_ && saveManager_->SaveData()) saved = item_save::PlayerRecord(*saveManager_).PlayerName;
  name_ = saved && !saved->empty() ? *saved : defaultName;
}

std::optional<std::string> Player::GetPetName() {
  // No save, no pet record and a pet without a name all give nullopt, so this can be called before
  // Initialize.
  if (!saveManager_ || !saveManager_->SaveData()) return std::nullopt;
  const auto& pet = item_save::PlayerRecord(*saveManager_).PlayerPetData;
  return pet ? pet->Name : std::nullopt;
}

bool Player::HasNewPetSkin() { return Inventory().PetSkinItemMngr().HasNewPetSkin(); }
void Player::ResetNewPeetSkins() { Inventory().PetSkinItemMngr().ClearNewPetSkins(); }

// ---- stores ----------------------------------------------------------------------------------

::Inventory& Player::Inventory() {
  RequireInitialized();
  return *inventory_;
}
::CrystalCtrl& Player::CrystalCtrl() {
  RequireInitialized();
  return *crystalCtrl_;
}
::StarCtrl& Player::StarCtrl() {
  RequireInitialized();
  return *starCtrl_;
}
::LifeCtrl& Player::LifeCtrl() {
  // Reachable while the lives initialise themselves.
  if (!lifeCtrl_) RequireInitialized();
  // Never null here: lifeCtrl_ is one of the pointers RequireInitialized tests, so a missing one
  // has already thrown.
  return *lifeCtrl_;
}
IItemManager& Player::DefineItemManager(const ItemSubtype& subtype) { return ItemUtils::DefineItemManager(*this, subtype); }
IItemManager& Player::GetItemManager(ItemType type) { return ItemUtils::GetItemManager(*this, type); }

int32_t Player::GetItemCount(const ItemSubtype& subtype) { return DefineItemManager(subtype).GetItemCount(subtype); }

// Every store adds its own entries to the one table. Inventory and the four managers taken from it
// are asked separately, so a new manager has to be called here or from one of these to show up.
ItemSubtypeToCount Player::GetItemSubtypeToCount() {
  ItemSubtypeToCount table;
  CrystalCtrl().TakeItemSubtypeToCountTo(table);
  StarCtrl().TakeItemSubtypeToCountTo(table);
  LifeCtrl().TakeItemSubtypeToCountTo(table);
  auto& inventory = Inventory();
  inventory.TakeItemSubtypeToCountTo(table);
  inventory.BoostsMng().TakeItemSubtypeToCountTo(table);
  inventory.ToolsMng().TakeItemSubtypeToCountTo(table);
  inventory.StuffMng().TakeItemSubtypeToCountTo(table);
  inventory.SuperBundleMngr().TakeItemSubtypeToCountTo(table);
  return table;
}

// For a unique kind, a count of 2 is logged as a caller's error, while a count of 1 with one
// already owned is refused silently. Everything else is left to the store's own limit.
bool Player::CanAdmitItem(const ItemSubtype& subtype, int32_t count) {
  if (ItemUtils::IsUnique(subtype)) {
    if (count > 1) {
      ItemsLog()->error("Passing a count of a unique item which is greater than 1 for {}", ItemSubtypeToString(subtype));
      return false;
    }
    if (GetItemCount(subtype) > 0) return false;
  }
  return DefineItemManager(subtype).CanAdmitItem(subtype, count);
}

int32_t Player::SetItem(const Item& item) {
  const auto subtype = item.DefineSubtype();
  return DefineItemManager(subtype).SetItem(subtype, item.Count, true);
}

// The store is picked by type but the entry by subtype, so the two must belong together.
void Player::AddTemporaryItem(ItemType type, const ItemSubtype& subtype, int32_t count) {
  GetItemManager(type).AddItemTemporary(subtype, count);
}

void Player::ResetTemporaryItem(ItemType type, const ItemSubtype& subtype) { GetItemManager(type).ResetTemporary(subtype); }

// ---- events --------------------------------------------------------------------------------

int Player::AddProcessInventoryEventHandler(InventoryEventHandler handler) {
  // Ids start at 1 and are not reused, even after ClearEventCallbacks, so an old id cannot remove
  // a newer handler. An unknown id removes nothing.
  handlers_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void Player::RemoveProcessInventoryEventHandler(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void Player::ClearEventCallbacks() { handlers_.clear(); }

// ---- grants, consumptions, purchases -------------------------------------------------------------

bool Player::GrantInitializeItem(ItemType type, int32_t count) {
  // The applied count stays in this local vector; the caller only learns whether anything was
  // added. The other methods that build their item with OneItem work the same way.
  auto items = OneItem(type, count);
  return TryProcessInventoryEvent(InventoryEventType::GrantInitialize, std::monostate{}, &items);
}
bool Player::GrantInitializeItems(std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::GrantInitialize, std::monostate{}, &items);
}
// ProcessEvent takes the direction from kind, not from this method's name, so the caller must pass
// a grant kind.
bool Player::GrantLevelItems(InventoryEventType kind, int64_t levelNumber, std::vector<Item>& items) {
  return TryProcessInventoryEvent(kind, levelNumber, &items);
}
bool Player::GrantLevelWinLifeItem(int64_t levelNumber) {
  auto items = OneItem(ItemType::Life, 1);
  return TryProcessInventoryEvent(InventoryEventType::GrantWinLife, levelNumber, &items);
}
bool Player::GrantChestItems(const ChestsManager::ChestInfo& chest, std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::GrantChest, chest, &items);
}
bool Player::GrantAdvItem(AdPlacement placement, Item& item) {
  // The common road works on a vector, so the item travels as a copy and its applied count is
  // brought back afterwards, 0 if nothing was added.
  std::vector<Item> items{item};
  const bool applied = TryProcessInventoryEvent(InventoryEventType::GrantAdv, placement, &items);
  item.Count = items.front().Count;
  return applied;
}
bool Player::GrantRoomSlotUnlockedItem(RoomObjectType type) {
  auto items = OneItem(type, 1);
  return TryProcessInventoryEvent(InventoryEventType::GrantRoomSlotUnlock, std::monostate{}, &items);
}
bool Player::GrantRegenLifeItem(int32_t count) {
  auto items = OneItem(ItemType::Life, count);
  return TryProcessInventoryEvent(InventoryEventType::GrantRegenLife, std::monostate{}, &items);
}
bool Player::GrantPurchaseSlotLifeItem(int32_t count) {
  auto items = OneItem(ItemType::Life, count);
  return TryProcessInventoryEvent(InventoryEventType::GrantPurchaseSlotLife, std::monostate{}, &items);
}
bool Player::GrantStarterPackItems(std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::GrantStarterPackItem, std::monostate{}, &items);
}
bool Player::GrantDailyRewardItems(std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::GrantDailyRewardItem, std::monostate{}, &items);
}
bool Player::GrantStars(int32_t count) {
  auto items = OneItem(ItemType::Star, count);
  return TryProcessInventoryEvent(InventoryEventType::GrantStars, std::monostate{}, &items);
}
bool Player::GrantTreasuresFromPet(std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::GrantTreasuresFromPet, std::monostate{}, &items);
}
bool Player::ConsumeLevelItems(int64_t levelNumber, std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::ConsumeLevel, levelNumber, &items);
}
bool Player::ConsumeItem(std::vector<Item>& items) {
  return TryProcessInventoryEvent(InventoryEventType::ConsumeOther, std::monostate{}, &items);
}
bool Player::ConsumeStars(int32_t count) {
  auto items = OneItem(ItemType::Star, count);
  return TryProcessInventoryEvent(InventoryEventType::ConsumeStars, std::monostate{}, &items);
}
bool Player::ConsumeSlotLifeItem(int32_t count) {
  auto items = OneItem(ItemType::Life, count);
  return TryProcessInventoryEvent(InventoryEventType::ConsumeLife, std::monostate{}, &items);
}

bool Player::PurchaseItems(InventoryEventType kind, Item& consumeItem, const ShopItemBundle& itemBundle,
                           const std::string& transactionId) {
  // Works on a copy, so the caller's bundle keeps its nominal counts. Handlers see those in the
  // event data and the applied ones in the processed list.
  std::vector<Item> items = itemBundle.Items;
  PlayerEventData data = PurchaseEventData{consumeItem, itemBundle, transactionId};
  const bool applied = ProcessEvent(kind, data, &items);
  // A bad item makes ProcessEvent return before it touches the price, so the count in data may
  // still be the requested one; a refused purchase must report 0.
  consumeItem.Count = applied ? std::get<PurchaseEventData>(data).Price.Count : 0;
  return applied;
}

bool Player::ProcessInventoryEventItems(std::vector<Item>& items, const std::function<int32_t(Item&)>& action,
                                        std::vector<Item>& processed) {
  // With counts 3 and 2 and an action returning 1 and 0, items end as 1 and 0, processed holds
  // just the first, and the result is true. An empty list, or one where every action gives 0,
  // returns false.
  processed.clear();
  for (auto& item : items) {
    item.Count = action(item);
    if (item.Count > 0) processed.push_back(item);
  }
  return !processed.empty();
}

// Returns the amount the store took and leaves item.Count alone; ProcessInventoryEventItems writes
// it back.
int32_t Player::AddItem(Item& item) {
  const auto subtype = item.DefineSubtype();
  return DefineItemManager(subtype).AddItem(subtype, item.Count, true);
}

// May return less than asked. A store built on ChosenItemManager gives 0 for a subtype not chosen
// for the level, and the item then drops out of the processed list.
int32_t Player::RemoveItem(Item& item) {
  const auto subtype = item.DefineSubtype();
  return DefineItemManager(subtype).RemoveItem(subtype, item.Count, true);
}

bool Player::ProcessPurchase(PlayerEventData& data, std::vector<Item>& items, std::vector<Item>& processed,
                             InventoryEventPayload& journalData) {
  // The price is either the data itself or part of a PurchaseEventData. The pointer leads into
  // data, so the count written below is what the handlers and PurchaseItems read.
  Item* price = std::get_if<Item>(&data);
  if (auto* purchase = std::get_if<PurchaseEventData>(&data)) price = &purchase->Price;
  if (!price) throw std::logic_error("Player: a purchase needs its price item as data");
  const auto priceSubtype = price->DefineSubtype();
  IItemManager& priceStore = DefineItemManager(priceSubtype);
  // Nothing is bought with a price the player cannot pay.
  if (price->Count > 0 && !priceStore.CanUseItem(priceSubtype, price->Count)) {
    ItemsLog()->warn("Player: purchase refused, the price {} cannot be paid", price->ToString());
    for (auto& item : items) item.Count = 0;
    price->Count = 0;
    return false;
  }
  // The price was checked above but is taken only after the items are added. A price of 0 skips
  // both the check and the removal.
  const bool added = ProcessInventoryEventItems(items, [this](Item& item) { return AddItem(item); }, processed);
  price->Count = price->Count > 0 ? RemoveItem(*price) : 0;
  // Replaces the requested price that ToJournalData stored earlier with the amount really taken.
  journalData = *price;
  return added || price->Count > 0;
}

void Player::NotifySubscribers(InventoryEventType kind, const PlayerEventData& data, const std::vector<Item>& processed) {
  // Iterates over a copy, so a handler may add or remove handlers while it runs. One removed
  // during the event is still called for it, and one added waits for the next.
  auto current = handlers_;
  for (auto& [id, handler] : current) {
    try {
      handler(kind, data, processed);
    } catch (const std::exception& e) {
      // An exception ends only the handler that threw: the stores have already changed, so the
      // remaining handlers and the journal still have to hear of it.
      ItemsLog()->error("Player Exception OnProcessInventoryEvent!\n{}", e.what());
    } catch (...) {
      ItemsLog()->error("Player Exception OnProcessInventoryEvent!\nunknown exception");
    }
  }
}

bool Player::TryProcessInventoryEvent(InventoryEventType kind, PlayerEventData data, std::vector<Item>* items) {
  return ProcessEvent(kind, data, items);
}

bool Player::ProcessEvent(InventoryEventType kind, PlayerEventData& data, std::vector<Item>* items) {
  // Tested before RequireInitialized, so a null list returns false even on a player that is not
  // initialised.
  if (!items) return false;
  RequireInitialized();
  // A bad item refuses the whole event before anything changes.
  try {
    // Called only for its exception. AddItem and RemoveItem derive the subtype again, but a throw
    // there would come after earlier items had been applied.
    for (const auto& item : *items) item.DefineSubtype();
  } catch (const std::exception& e) {
    ItemsLog()->error("Player: inventory event {} refused: {}", framework::EnumToString(kind), e.what());
    for (auto& item : *items) item.Count = 0;
    return false;
  }

  // The stores, the lives and the journal write the save many times on this
  // road; the file is written once, at the end.
  item_save::SaveHoldScope hold(*saveManager_);
  std::vector<Item> processed;
  InventoryEventPayload journalData = ToJournalData(data);
  if (InventoryEventUtils::IsGrant(kind)) {
    // When no item could be applied, the event ends here without handlers or journal, and every
    // Count is already 0. The consume branch does the same.
    if (!ProcessInventoryEventItems(*items, [this](Item& item) { return AddItem(item); }, processed)) return false;
  } else if (InventoryEventUtils::IsConsume(kind)) {
    if (!ProcessInventoryEventItems(*items, [this](Item& item) { return RemoveItem(item); }, processed)) return false;
  } else if (InventoryEventUtils::IsPurchase(kind)) {
    if (!ProcessPurchase(data, *items, processed, journalData)) return false;
  } else {
    ItemsLog()->error("InventoryEventType '{}' must be handled!", framework::EnumToString(kind));
    return false;
  }
  // The stores already hold the new counts, so a handler can read them. The save hold is still
  // open, which also covers saves made by handlers and by the journal.
  NotifySubscribers(kind, data, processed);
  if (journal_) {
    journal_->ProcessEvent(kind, journalData, processed);
  } else {
    // Without a journal the event still counts as applied, because the stores have changed and the
    // handlers have been told.
    ItemsLog()->warn("Player: no inventory journal, event {} is not recorded", framework::EnumToString(kind));
  }
  return true;
}

void Player::StartUseItems(const std::function<void()>& successAction,
                           const std::function<void(const Item&)>& cantUseAction,
                           const std::function<void(const Item&)>& cantExecuteAction, const std::vector<Item>* items) {
  // A null list calls none of the callbacks, while an empty one goes straight to successAction.
  if (!items) return;
  IItemHandler& handler = ItemHandler();
  // The first pass only checks, so no effect has run when a later item fails. The first failure
  // reports that item through its callback and ends the call.
  for (const auto& item : *items) {
    const auto subtype = item.DefineSubtype();
    IItemManager& store = DefineItemManager(subtype);
    if (!store.CanUseItem(subtype, item.Count)) {
      if (cantUseAction) cantUseAction(item);
      return;
    }
    if (!store.CanExecuteItemEffect(handler, subtype, item.Count)) {
      store.ShowCantExecuteItemEffect(handler, subtype, item.Count);
      if (cantExecuteAction) cantExecuteAction(item);
      return;
    }
  }
  for (const auto& item : *items) {
    const auto subtype = item.DefineSubtype();
    DefineItemManager(subtype).ExecuteItemEffect(handler, subtype, item.Count);
  }
  if (successAction) successAction();
}

// ---- login data ------------------------------------------------------------------------------------

void Player::PlayerLoginData::Init(SaveManager& manager) {
  // The manager is kept for Save and must outlive this object. A missing login record is created
  // in the live save only; the file is not written here.
  saveManager = &manager;
  auto& record = item_save::PlayerRecord(manager);
  if (!record.PlayerLoginData) record.PlayerLoginData = SaveData::PlayerLoginData{};
  Set(record.PlayerLoginData->LastLogin, record.PlayerLoginData->ConsecutiveLoginDays,
      record.PlayerLoginData->TotalLoginDays);
}

void Player::PlayerLoginData::Set(int32_t last, int32_t consecutive, int32_t total) {
  lastLogin = last;
  consecutiveLoginDays = consecutive;
  totalLoginDays = total;
}

// With a cycle of 7, day 6 becomes 7, and the next call makes 8, which exceeds 7 and turns into 1.
// The total keeps growing. Nothing is stored until Save.
void Player::PlayerLoginData::IncLogins(int32_t maxConsecutiveLogins) {
  ++consecutiveLoginDays;
  ++totalLoginDays;
  if (consecutiveLoginDays > maxConsecutiveLogins) consecutiveLoginDays = 1;
}

void Player::PlayerLoginData::Save() {
  if (!saveManager) throw std::logic_error("PlayerLoginData: Init has not run");
  // The record is looked up afresh and created if missing, so no reference into the save is kept
  // between calls.
  auto& record = item_save::PlayerRecord(*saveManager);
  if (!record.PlayerLoginData) record.PlayerLoginData = SaveData::PlayerLoginData{};
  record.PlayerLoginData->LastLogin = lastLogin;
  record.PlayerLoginData->ConsecutiveLoginDays = consecutiveLoginDays;
  record.PlayerLoginData->TotalLoginDays = totalLoginDays;
  saveManager->Save();
}

std::string Player::PlayerLoginData::ToString() const {
  // lastLogin counts seconds since the Unix epoch and is printed in UTC; the initial -1 shows as
  // 1969-12-31 23:59:59. The doubled braces in the format print as single ones.
  const auto when = std::chrono::sys_seconds(std::chrono::seconds(lastLogin));
  return fmt::format("PlayerLoginDate:{{\nLastLogin:{:%Y-%m-%d %H:%M:%S}\nConsecutiveDays:{}\nTotalDays:{}\n}}", when,
                     consecutiveLoginDays, totalLoginDays);
}
