/*
 * Defines the one contract through which callers count, grant, spend, enable and activate items of
 * any kind, whichever store holds them. Counting calls report what really changed, so a caller
 * should use the result and not the amount it asked for. Effects come in pairs of a check and an
 * action, once for immediate and once for deferred use, and the running scene is passed in as the
 * handler. PlainItemManager answers the optional half of the contract with fixed values and leaves
 * counting, admission checks and sprites to its subclasses.
 */
#pragma once
// The interface of every item store: the generic stores, the inventory, the
// wallets and the lives. A value is a subtype value (ItemSubtype).

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "items/IItemHandler.h"
#include "items/Item.h"
#include "items/ItemSprites.h"

using ItemSubtypeToCount = framework::OrderedMap<ItemSubtype, int32_t>;

class IItemManager {
 public:
  virtual ~IItemManager() = default;
  // Adds to the caller's table and returns nothing, so one table can be passed through several
  // stores. Inventory overwrites the keys it holds and leaves other entries alone.
  virtual void TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) = 0;
  virtual std::vector<ItemSubtype> GetGenericItemTypes(const ItemSubtype& type) = 0;
  virtual std::optional<ItemEffectData> GetItemEffectData(const ItemSubtype& type) = 0;
  virtual bool IsAllItemsEnabled() = 0;
  virtual bool IsGenericItemsEnabled(const ItemSubtype& type) = 0;
  virtual void SetItemEnabled(const ItemSubtype& type, bool enabled) = 0;
  virtual void SetItemsEnabled(const std::vector<ItemSubtype>& types, bool enabled) = 0;
  virtual void SetAllItemsEnabled(bool enabled) = 0;
  virtual void SetGenericItemsEnabled(const ItemSubtype& type, bool enabled) = 0;
  virtual int32_t GetItemCount(const ItemSubtype& type) = 0;
  virtual int32_t GetDeferredUseItemCount(const ItemSubtype& type) = 0;
  virtual void RemoveDeferredUseItem(const ItemSubtype& type) = 0;
  // The count set.
  virtual int32_t SetItem(const ItemSubtype& type, int32_t count, bool updateSave) = 0;
  // The count added; 0 when refused.
  virtual int32_t AddItem(const ItemSubtype& type, int32_t count, bool updateSave) = 0;
  virtual void AddItemTemporary(const ItemSubtype& type, int32_t count) = 0;
  virtual void ResetTemporary(const ItemSubtype& type) = 0;
  // The count removed; 0 when refused.
  virtual int32_t RemoveItem(const ItemSubtype& type, int32_t count, bool updateSave) = 0;
  virtual bool TryDeferredUseItem(const ItemSubtype& type, int32_t count, bool updateSave) = 0;
  // Asks whether the store takes this kind of item, while CanUseItem asks whether enough of it is
  // held. Inventory, for one, ignores the count here.
  virtual bool CanAdmitItem(const ItemSubtype& type, int32_t count) = 0;
  virtual bool CanUseItem(const ItemSubtype& type, int32_t count) = 0;
  virtual void ActivateItem(const ItemSubtype& type) = 0;
  virtual bool CanExecuteItemEffect(IItemHandler& handler, const ItemSubtype& type, int32_t count) = 0;
  virtual bool CanExecuteDeferredItemEffect(IItemHandler& handler, const ItemSubtype& type, int32_t count) = 0;
  virtual void ShowCantExecuteItemEffect(IItemHandler& handler, const ItemSubtype& type, int32_t count) = 0;
  virtual void ShowCantExecuteDeferredItemEffect(IItemHandler& handler, const ItemSubtype& type, int32_t count) = 0;
  virtual void ExecuteItemEffect(IItemHandler& handler, const ItemSubtype& type, int32_t count) = 0;
  virtual void ExecuteDeferredItemEffect(IItemHandler& handler, const ItemSubtype& type, int32_t count) = 0;
  virtual SpriteState GetItemWidgetSpriteState(const ItemSubtype& type) = 0;
};

// The operations of a store without subtypes, flags or effects (the wallets
// and the lives): enabling is always on, nothing is deferred or temporary.
class PlainItemManager : public IItemManager {
 public:
  // The value forms a group of one, so code that loops over a group still handles it exactly once.
  std::vector<ItemSubtype> GetGenericItemTypes(const ItemSubtype& type) override { return {type}; }
  std::optional<ItemEffectData> GetItemEffectData(const ItemSubtype&) override { return std::nullopt; }
  bool IsAllItemsEnabled() override { return true; }
  bool IsGenericItemsEnabled(const ItemSubtype&) override { return true; }
  // The flag is dropped here and in the three setters below: after SetAllItemsEnabled(false),
  // IsAllItemsEnabled still answers true.
  void SetItemEnabled(const ItemSubtype&, bool) override {}
  void SetItemsEnabled(const std::vector<ItemSubtype>&, bool) override {}
  void SetAllItemsEnabled(bool) override {}
  void SetGenericItemsEnabled(const ItemSubtype&, bool) override {}
  int32_t GetDeferredUseItemCount(const ItemSubtype&) override { return 0; }
  void RemoveDeferredUseItem(const ItemSubtype&) override {}
  void AddItemTemporary(const ItemSubtype&, int32_t) override {}
  void ResetTemporary(const ItemSubtype&) override {}
  // False means that nothing was set aside, which agrees with the deferred count of 0 and with
  // CanExecuteDeferredItemEffect below.
  bool TryDeferredUseItem(const ItemSubtype&, int32_t, bool) override { return false; }
  void ActivateItem(const ItemSubtype&) override {}
  // True lets a caller go on to ExecuteItemEffect, which does nothing here. A store whose items
  // must not be executed has to override this, as Inventory does.
  bool CanExecuteItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override { return true; }
  bool CanExecuteDeferredItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override { return false; }
  void ShowCantExecuteItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override {}
  void ShowCantExecuteDeferredItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override {}
  void ExecuteItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override {}
  void ExecuteDeferredItemEffect(IItemHandler&, const ItemSubtype&, int32_t) override {}
};
