#pragma once
// What the concrete stores share: they write their part of the save after
// every saving change, and tools and super bundles keep the set chosen for
// the level being played.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "framework/collections/OrderedMap.h"
#include "items/BaseItemManager.h"

class SaveManager;

namespace item_save {
// SaveManager::Save (kept out of this header: the save record includes items).
void WriteFile(SaveManager& saveManager);
}  // namespace item_save

template <typename T, typename C>
class SavingItemManager : public BaseItemManager<T, C> {
  using Base = BaseItemManager<T, C>;

 public:
  using Base::Base;

  int32_t SetItem(const ItemSubtype& value, int32_t count, bool updateSave) override {
    const int32_t result = Base::SetItem(value, count, updateSave);
    if (updateSave) Save();
    return result;
  }
  int32_t AddItem(const ItemSubtype& value, int32_t count, bool updateSave) override {
    const int32_t result = Base::AddItem(value, count, updateSave);
    if (result > 0 && updateSave) Save();
    return result;
  }

  // Rewrites the store's part of the save, then the whole file.
  void Save() {
    WriteRecord(Record());
    item_save::WriteFile(this->saveManager);
  }

 protected:
  // Every successful removal saves, whatever the caller asked.
  void OnItemUseSuccess() override { Save(); }

  // The store's record in the live save.
  virtual framework::OrderedMap<T, int32_t>& Record() = 0;
  // Counts above 0 of GetAllItemTypes (boosts write zeros too).
  virtual void WriteRecord(framework::OrderedMap<T, int32_t>& record) {
    record = {};
    for (T type : this->GetAllItemTypes()) {
      const int32_t count = this->GetItemCount(type);
      if (count > 0) record.insert_or_assign(type, count);
    }
  }
};

// Tools and super bundles: only subtypes chosen for the level are spent,
// enabled together and reset.
template <typename T, typename C>
class ChosenItemManager : public SavingItemManager<T, C> {
  using Base = SavingItemManager<T, C>;

 public:
  using Base::Base;

  const framework::OrderedSet<T>& ChosenTypes() const { return chosen; }
  void SetChosenTypes(framework::OrderedSet<T> types) { chosen = std::move(types); }
  void TryAddChosen(T type) { chosen.insert(type); }

  int32_t RemoveItem(const ItemSubtype& value, int32_t count, bool updateSave) override {
    if (!chosen.contains(Base::Sub(value))) return 0;
    return Base::RemoveItem(value, count, updateSave);
  }
  void RemoveItemCtrl(T type) override {
    Base::RemoveItemCtrl(type);
    chosen.erase(type);
  }
  void SetAllItemsEnabled(bool on) override {
    for (T type : chosen)
      if (C* ctrl = this->GetItemCtrl(type)) Base::SetCtrlEnabled(*ctrl, on);
  }
  void ResetItems() override {
    for (T type : chosen)
      if (C* ctrl = this->GetItemCtrl(type)) Base::ResetCtrl(*ctrl);
  }
  void Reset() override {
    Base::Reset();
    chosen = {};
  }

 protected:
  // Each subtype needs a count (temporary counts too); earlier ones stay
  // chosen when a later one fails. More than `limit` empties the set.
  void ChooseForLevel(const std::vector<T>& types, std::string_view missingMessage, std::size_t limit) {
    for (T type : types) {
      if (this->GetItemCountWTemporaty(type) == 0)
        throw framework::ArgumentException(fmt::format("{}'{}'!", missingMessage, framework::EnumToString(type)));
      chosen.insert(type);
    }
    if (chosen.size() > limit) {
      const std::size_t size = chosen.size();
      chosen = {};
      throw framework::ArgumentException(fmt::format("Overflow MaxLevelToolsCount! Count={}", size));
    }
  }

 private:
  framework::OrderedSet<T> chosen;
};
