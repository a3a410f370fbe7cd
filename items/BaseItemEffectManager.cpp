/*
 * Loads the level's item effects from XML and runs them. Init keeps the executer and fills the
 * registry; activation by type looks the effect up and hands it to that executer.
 * ExecuteItemEffectTurn is the separate step that checks an effect, applies it and starts its
 * turn.
 */
#include "items/BaseItemEffectManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "content/XmlRead.h"
#include "framework/utilities/Enum.h"
#include "items/BaseItemManager.h"
#include "match/TurnStarter.h"

bool ExecuteItemEffectTurn(IBaseItemEffect2<BaseRecognizer>& itemEffect, int32_t count,
                           const ItemEffectPayload& payload, TurnStarter& turnStarter,
                           const std::function<void()>& onNoTurn) {
  // Count and payload go in before the check, so CanExecute and OnExecuting can both depend on
  // them.
  itemEffect.SetCount(count);
  itemEffect.ApplyPayload(payload);
  if (!itemEffect.CanExecute()) return false;
  itemEffect.OnExecuting();
  // Asked for only after the board has changed. With no recognizer and an empty onNoTurn, the call
  // still returns true.
  if (auto* recognizer = itemEffect.Recognizer()) {
    turnStarter.SetRecognizer(*recognizer);
  } else if (onNoTurn) {
    onNoTurn();
  }
  return true;
}

bool BaseItemEffectManager::Init(IItemEffectLinkHandler& linkHandler, IItemEffectExecuter& effectExecutor) {
  // Not owned: the executer must outlive every later activation.
  itemEffectExecutor = &effectExecutor;
  return LoadData(linkHandler);
}

// Every entry must give a known type and an effect that initialises: a bad
// entry stops the level's start with the resource and the entry named,
// instead of leaving a type without an effect (or with a half-made one).
bool BaseItemEffectManager::LoadData(IItemEffectLinkHandler& linkHandler) {
  // Entries already registered are not cleared here; Reset does that.
  const std::string path = ResourcePath();
  int entry = 0;
  item_effect_data::ReadEffects(path, "effects/effect", [&](pugi::xml_node node) {
    // Counted before any check, so the first entry is reported as entry 1.
    ++entry;
    const std::string where = fmt::format("<{}> (entry {})", content::xml::PathOf(node), entry);
    const std::string typeText = node.attribute("type").value();
    auto type = framework::TryParseEnumValue<ItemEffectType>(typeText);
    if (!type)
      item_effect_data::FailEntry(path, fmt::format("{} attribute 'type': '{}' is no {} member", where, typeText,
                                                    framework::EnumTypeName<ItemEffectType>()));
    // The code below each check dereferences what was checked, so it relies on FailEntry throwing
    // and not returning.
    auto effect = MakeItemEffect(*type);
    if (!effect)
      item_effect_data::FailEntry(path, fmt::format("{}: no effect class serves '{}'", where, typeText));
    // A missing "data" child arrives as an empty node. The effect is registered only once this
    // succeeds.
    if (!effect->Init(node.child("data"), linkHandler))
      item_effect_data::FailEntry(path, fmt::format("{}: the settings of '{}' do not read", where,
                                                    framework::EnumToString(*type)));
    // A type listed again replaces the earlier entry.
    itemEffects.insert_or_assign(*type, std::move(effect));
  });
  return true;
}

BaseItemEffectManager::ItemEffect& BaseItemEffectManager::GetItemEffect(ItemEffectType type) const {
  // The registry keeps ownership; the reference ends with Reset or when the type is replaced.
  if (const auto* effect = itemEffects.TryGet(type)) return **effect;
  throw std::out_of_range(
      fmt::format("{}: no item effect '{}' is listed", ResourcePath(), framework::EnumToString(type)));
}

bool BaseItemEffectManager::ActivateItemEffect(ItemEffectType type, int32_t count, const ItemEffectPayload& payload) {
  // An unlisted type throws here, before the executer is looked at.
  return ActivateItemEffect(GetItemEffect(type), count, payload);
}

bool BaseItemEffectManager::ActivateItemEffect(ItemEffect& itemeffect, int32_t count,
                                               const ItemEffectPayload& payload) {
  if (!itemEffectExecutor) throw std::logic_error("ItemEffectManager: activated before Init");
  return itemEffectExecutor->ExecuteItemEffect(itemeffect, count, payload);
}
