/*
 * Keeps a store's item counts and effect data behind calls that take an ItemSubtype. Each such
 * value passes through Sub, which throws for a foreign enumeration, and then leads to a controller
 * in typeToCtrl. Controllers appear on demand: AddItem, SetItem and the GetOrTryMakeItemCtrl
 * callers go to TryRegisterCtrl, which asks the concrete store's InstantiateCtrl, while plain
 * queries treat a missing controller as zero or as nothing to do. Init has to run once the
 * concrete store's overrides are in force, since it reaches its data through virtual hooks.
 */
#pragma once
// The generic item store: one controller per subtype met so far, effect
// parameters from an XML resource, widget sprites per subtype. The concrete
// stores (boosts, tools, super bundles, stuff, pet goods) override a few
// operations and call Init right after they are made.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/Errors.h"
#include "items/BaseItemCtrl.h"
#include "items/IItemManager.h"

class SaveManager;

namespace item_effect_data {
// Reads "/data/effect" of the text resource at `path`: for each element, its
// `type` text and its first `data` child (may be empty). Throws
// content::ContentError for a missing resource or broken XML; `each` may
// throw for a type it does not know.
void Read(std::string_view path, const std::function<void(std::string_view type, pugi::xml_node data)>& each);
// The same load and parse, handing over each element the XPath selects.
void ReadEffects(std::string_view path, const char* xpath, const std::function<void(pugi::xml_node effect)>& each);
// Being noreturn, it lets callers use a checked value right after the test, as ReadEffects does
// with `text`.
[[noreturn]] void FailEntry(std::string_view path, std::string_view detail);
}  // namespace item_effect_data

// T is the enumeration this store owns and must be one of the alternatives of ItemSubtype. C is
// the controller class, which must supply a nested IObserver and an Effect member that holds a
// shared effect or null.
template <typename T, typename C>
class BaseItemManager : public IItemManager {
 public:
  using O = typename C::IObserver;
  using R = C;
  using SavedCounts = framework::OrderedMap<T, int32_t>;

  static constexpr std::string_view ItemEffectDataXmlDir = "ItemEffects/";

  explicit BaseItemManager(SaveManager& saveManager) : saveManager(saveManager) {}
  BaseItemManager(const BaseItemManager&) = delete;
  BaseItemManager& operator=(const BaseItemManager&) = delete;

  // ---- IItemManager, fixed ---------------------------------------------------
  void TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) final {
    for (auto& [type, ctrl] : typeToCtrl) table.insert_or_assign(ItemSubtype(type), ctrl->CountReal());
  }
  std::optional<ItemEffectData> GetItemEffectData(const ItemSubtype& value) final {
    if (auto* data = typeToItemEffectData.TryGet(Sub(value))) return *data;
    return std::nullopt;
  }
  bool IsAllItemsEnabled() final {
    for (auto& [type, ctrl] : typeToCtrl)
      if (!ctrl->Enabled()) return false;
    return true;
  }
  bool IsGenericItemsEnabled(const ItemSubtype& value) final {
    // Just the controllers that exist are examined, so a group member without one does not count
    // as disabled, and a group with no controllers gives true.
    const auto generic = GetGenericItemTypes(value);
    for (auto& [type, ctrl] : typeToCtrl) {
      const bool member = std::find(generic.begin(), generic.end(), ItemSubtype(type)) != generic.end();
      if (member && !ctrl->Enabled()) return false;
    }
    return true;
  }
  void SetItemEnabled(const ItemSubtype& value, bool on) final {
    // Without a controller the request is dropped and not remembered. SetGenericItemsEnabled
    // differs: it makes the missing controller first.
    if (C* ctrl = GetItemCtrl(Sub(value))) SetCtrlEnabled(*ctrl, on);
  }
  void SetItemsEnabled(const std::vector<ItemSubtype>& values, bool on) final {
    for (const auto& value : values) SetItemEnabled(value, on);
  }
  int32_t GetItemCount(const ItemSubtype& value) final {
    C* ctrl = GetItemCtrl(Sub(value));
    return ctrl ? ctrl->CountReal() : 0;
  }
  int32_t GetDeferredUseItemCount(const ItemSubtype& value) final {
    const int32_t* count = typeToDeferredUseCount.TryGet(Sub(value));
    return count ? *count : 0;
  }
  void RemoveDeferredUseItem(const ItemSubtype& value) final { typeToDeferredUseCount.erase(Sub(value)); }
  void ResetTemporary(const ItemSubtype& value) final {
    if (C* ctrl = GetItemCtrl(Sub(value))) ctrl->ResetTemporary();
  }
  bool CanUseItem(const ItemSubtype& value, int32_t count) final {
    C* ctrl = GetItemCtrl(Sub(value));
    if (!ctrl) return false;
    // Items put aside for deferred use cannot be spent again. With a Count of 5 and 2 deferred, a
    // request for 3 passes (5 >= 5) and one for 4 fails. The sum is taken in 64 bits so that a
    // large request cannot overflow.
    return int64_t{ctrl->Count()} >= int64_t{count} + GetDeferredUseItemCount(value);
  }

  // ---- IItemManager, overridable ----------------------------------------------
  std::vector<ItemSubtype> GetGenericItemTypes(const ItemSubtype& value) override { return {ItemSubtype(Sub(value))}; }
  bool CanAdmitItem(const ItemSubtype& value, int32_t) override {
    // Called for its exception alone: a value of another enumeration must throw here too, not be
    // admitted.
    Sub(value);
    return true;
  }
  int32_t SetItem(const ItemSubtype& value, int32_t count, bool) override {
    const T type = Sub(value);
    // A negative count is stored as 0, so -3 empties the item. Unlike AddItem, this path does not
    // ask CanAdmitItem.
    if (count < 0) count = 0;
    // An unchanged count ends here without touching the controller. Setting 0 on a subtype that
    // has no controller therefore creates none.
    if (count == GetItemCount(value)) return count;
    if (C* ctrl = GetItemCtrl(type)) {
      ctrl->SetCount(count, true);
    } else if (!TryRegisterCtrl(type, count, true)) {
      return 0;
    }
    return count;
  }
  int32_t AddItem(const ItemSubtype& value, int32_t count, bool) override {
    return AddItemInternal(value, count, true);
  }
  void AddItemTemporary(const ItemSubtype& value, int32_t count) override { AddItemInternal(value, count, false); }
  int32_t RemoveItem(const ItemSubtype& value, int32_t count, bool) override {
    // All or nothing: a request that cannot be met in full removes nothing and returns 0. A pass
    // also proves that the controller exists, which is why the next line uses it without a null
    // test.
    if (!CanUseItem(value, count)) return 0;
    GetItemCtrl(Sub(value))->SubCount(count);
    OnItemUseSuccess();
    return count;
  }
  bool TryDeferredUseItem(const ItemSubtype&, int32_t, bool) override {
    throw std::logic_error("Must be through InventoryEventManager");
  }
  void ActivateItem(const ItemSubtype& value) override {
    if (C* ctrl = GetItemCtrl(Sub(value))) ctrl->Activate();
  }
  bool CanExecuteItemEffect(IItemHandler& handler, const ItemSubtype& value, int32_t count) override {
    C* ctrl = GetItemCtrl(Sub(value));
    // A controller may have no effect, because InstantiateItemEffect gives null by default. Such
    // an item cannot be executed, and the show and execute calls, which go through EffectOf, do
    // nothing for it.
    return ctrl && ctrl->Effect && ctrl->Effect->CanExecute(handler, count);
  }
  bool CanExecuteDeferredItemEffect(IItemHandler& handler, const ItemSubtype& value, int32_t count) override {
    C* ctrl = GetItemCtrl(Sub(value));
    return ctrl && ctrl->Effect && ctrl->Effect->CanExecuteDeferred(handler, count);
  }
  void ShowCantExecuteItemEffect(IItemHandler& handler, const ItemSubtype& value, int32_t count) override {
    if (BaseItemEffect* effect = EffectOf(value)) effect->ShowCantExecute(handler, count);
  }
  void ShowCantExecuteDeferredItemEffect(IItemHandler& handler, const ItemSubtype& value, int32_t count) override {
    if (BaseItemEffect* effect = EffectOf(value)) effect->ShowCantExecuteDeferred(handler, count);
  }
  void ExecuteItemEffect(IItemHandler& handler, const ItemSubtype& value, int32_t count) override {
    if (BaseItemEffect* effect = EffectOf(value)) effect->Execute(handler, count);
  }
  void ExecuteDeferredItemEffect(IItemHandler& handler, const ItemSubtype& value, int32_t count) override {
    if (BaseItemEffect* effect = EffectOf(value)) effect->ExecuteDeferred(handler, count);
  }
  SpriteState GetItemWidgetSpriteState(const ItemSubtype& value) override {
    if (auto* state = typeToSpriteState.TryGet(Sub(value))) return *state;
    return {};
  }
  void SetAllItemsEnabled(bool on) override {
    for (auto& [type, ctrl] : typeToCtrl) SetCtrlEnabled(*ctrl, on);
  }
  void SetGenericItemsEnabled(const ItemSubtype& value, bool on) override {
    for (const auto& generic : GetGenericItemTypes(value)) {
      // A missing controller is made with a count of 0 so that the flag has somewhere to live.
      // Subtypes for which InstantiateCtrl gives null are passed over.
      if (C* ctrl = GetOrTryMakeItemCtrl(Sub(generic))) SetCtrlEnabled(*ctrl, on);
    }
  }

  // ---- the store's own ----------------------------------------------------------
  virtual std::vector<T> GetAllItemTypes() {
    auto values = framework::EnumValues<T>();
    return {values.begin(), values.end()};
  }
  std::vector<T> GetRegisteredItemTypes() const {
    std::vector<T> out;
    for (auto& [type, ctrl] : typeToCtrl) out.push_back(type);
    return out;
  }
  std::vector<T> GetNonZeroItemTypes() const {
    std::vector<T> out;
    for (auto& [type, ctrl] : typeToCtrl)
      if (ctrl->CountReal() > 0) out.push_back(type);
    return out;
  }
  std::vector<ItemSubtype> GetDeferredUseItemTypes() const {
    std::vector<ItemSubtype> out;
    // The walk follows typeToCtrl, so a deferred subtype without a controller is left out.
    // Presence in the deferred map is what counts, not the number stored there.
    for (auto& [type, ctrl] : typeToCtrl)
      if (typeToDeferredUseCount.contains(type)) out.push_back(type);
    return out;
  }
  // The store keeps ownership. The pointer is good until RemoveItemCtrl erases the subtype or
  // TryRegisterCtrl replaces its controller.
  C* GetItemCtrl(T type) const {
    auto* ctrl = typeToCtrl.TryGet(type);
    return ctrl ? ctrl->get() : nullptr;
  }
  bool TryGetItemCtrl(T type, C*& ctrl) const {
    ctrl = GetItemCtrl(type);
    return ctrl != nullptr;
  }
  C* GetOrTryMakeItemCtrl(T type) {
    if (C* ctrl = GetItemCtrl(type)) return ctrl;
    return TryRegisterCtrl(type, 0, true);
  }
  // Destroys the controller and its count, but leaves any deferred count of the subtype in place.
  virtual void RemoveItemCtrl(T type) { typeToCtrl.erase(type); }
  int32_t GetItemCountWTemporaty(const ItemSubtype& value) const {
    C* ctrl = GetItemCtrl(Sub(value));
    return ctrl ? ctrl->Count() : 0;
  }
  void RegisterObserver(const std::vector<T>& types, O* observer) {
    for (T type : types)
      if (C* ctrl = GetOrTryMakeItemCtrl(type)) ctrl->AddObserver(observer);
  }
  void UnregisterObserver(const std::vector<T>& types, O* observer) {
    for (T type : types)
      if (C* ctrl = GetItemCtrl(type)) ctrl->RemoveObserver(observer);
  }
  virtual void ResetItems() {
    for (auto& [type, ctrl] : typeToCtrl) ResetCtrl(*ctrl);
  }
  virtual void Reset() { ResetItems(); }

 protected:
  // Effect data first (effects exist before any controller), then one
  // controller per saved subtype (a saved 0 still makes one; a damaged
  // negative count reads as 0), then sprites.
  void Init(const std::optional<SavedCounts>& saved) {
    LoadItemEffectData();
    // Saved counts go through the virtual AddItem, so a concrete store's CanAdmitItem may turn an
    // entry away. With nothing saved, no controller is made at this step.
    if (saved)
      for (const auto& [type, count] : *saved) AddItem(ItemSubtype(type), std::max(count, 0), false);
    LoadItemSpriteStates();
  }

  // Null means that the store refuses this subtype. TryRegisterCtrl passes the null on, and
  // SetItem and AddItem then report 0.
  virtual std::unique_ptr<C> InstantiateCtrl(T type) = 0;
  virtual void OnItemUseSuccess() {}
  virtual std::shared_ptr<BaseItemEffect> InstantiateItemEffect(T) { return nullptr; }
  virtual std::optional<std::string> GetItemEffectDataXmlPath() { return std::nullopt; }
  virtual std::optional<int32_t> ParseItemEffectData(T, pugi::xml_node) { return std::nullopt; }
  virtual void LoadItemSpriteStates() {}

  static void SetCtrlEnabled(C& ctrl, bool on) { ctrl.SetEnabled(on); }
  static void ResetCtrl(C& ctrl) {
    // The controller stays registered, and enabling it comes last so that a reset item ends up
    // enabled whatever its flag was before.
    ctrl.Reset();
    ctrl.SetEnabled(true);
  }

  C* TryRegisterCtrl(T type, int32_t count, bool real) {
    std::unique_ptr<C> ctrl = InstantiateCtrl(type);
    if (!ctrl) return nullptr;
    // The controller gets its count and effect before it enters the map, so lookups never meet a
    // half-made one.
    ctrl->Init(count, real, InstantiateItemEffect(type));
    C* raw = ctrl.get();
    // An existing controller of the subtype would be destroyed here, which is why callers look it
    // up first. `raw` is taken before the move because `ctrl` is null afterwards.
    typeToCtrl.insert_or_assign(type, std::move(ctrl));
    return raw;
  }

  // Reports only what was applied: a refused or unmade controller gives 0.
  int32_t AddItemInternal(const ItemSubtype& value, int32_t count, bool real) {
    if (!CanAdmitItem(value, count)) return 0;
    const T type = Sub(value);
    if (C* ctrl = GetItemCtrl(type)) return ctrl->AddCount(count, real);
    return TryRegisterCtrl(type, count, real) ? count : 0;
  }

  // The value as this store's subtype; any other enumeration is a caller's fault.
  static T Sub(const ItemSubtype& value) {
    if (const T* type = std::get_if<T>(&value)) return *type;
    throw framework::ArgumentException(fmt::format("Subtype '{}' is not a {}", ItemSubtypeToString(value),
                                                   framework::EnumTypeName<T>()));
  }

  SaveManager& saveManager;
  framework::OrderedMap<T, ItemEffectData> typeToItemEffectData;
  framework::OrderedMap<T, SpriteState> typeToSpriteState;
  framework::OrderedMap<T, std::unique_ptr<C>> typeToCtrl;
  // How many of each subtype are held back for deferred use. CanUseItem subtracts them, and
  // RemoveDeferredUseItem drops the whole entry at once.
  framework::OrderedMap<T, int32_t> typeToDeferredUseCount;

 private:
  BaseItemEffect* EffectOf(const ItemSubtype& value) {
    C* ctrl = GetItemCtrl(Sub(value));
    return ctrl ? ctrl->Effect.get() : nullptr;
  }

  void LoadItemEffectData() {
    const auto path = GetItemEffectDataXmlPath();
    // A store that names no XML path simply has no effect data, which is not an error.
    if (!path) return;
    item_effect_data::Read(*path, [&](std::string_view typeText, pugi::xml_node dataNode) {
      auto type = framework::TryParseEnumValue<T>(typeText);
      if (!type) item_effect_data::FailEntry(*path, fmt::format("effect type '{}' is not a {}", typeText,
                                                                framework::EnumTypeName<T>()));
      if (typeToItemEffectData.contains(*type))
        item_effect_data::FailEntry(*path, fmt::format("effect type '{}' is listed twice", typeText));
      // An entry is stored even when ParseItemEffectData gives nothing, so GetItemEffectData still
      // answers for each listed type. If a later element fails, the exception leaves the earlier
      // entries in the map.
      typeToItemEffectData.emplace(*type, ItemEffectData{ItemSubtype(*type), ParseItemEffectData(*type, dataNode)});
    });
  }
};
