/*
 * Converts items between three forms: an Item with a kind and optional subtype text, the typed
 * ItemSubtype variant, and a bare name. DefineItemSubtype goes from kind and text to the variant,
 * GenerateItem goes back, and TryDefineItemRootAndSubtype works out the kind from a name alone.
 * Constant tables sort the kinds into groups for the Is... queries and link effect kinds to their
 * effects. The object id counter is the only state that changes here.
 */
#include "items/Item.h"

#include <algorithm>
#include <array>
#include <atomic>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "board/ShapeType.h"
#include "engine/Log.h"

namespace {

// Atomic, so items created on different threads still get different ids.
std::atomic<uint64_t> g_nextObjectId{1};

// An enum without registered names is written as its number. The branch is chosen at compile time,
// so EnumToString is never instantiated for such an enum.
template <typename E>
std::string NameOf(E value) {
  if constexpr (framework::NamedEnum<E>) {
    return framework::EnumToString(value);
  } else {
    return std::to_string(static_cast<long long>(value));
  }
}

// For an enum without names this reports no match instead of throwing, so a chain of attempts can
// move on to the next enum. Parse is the strict counterpart.
template <typename E>
std::optional<E> TryParse(std::string_view text) {
  if constexpr (framework::NamedEnum<E>) {
    return framework::TryParseEnumValue<E>(text);
  } else {
    return std::nullopt;
  }
}

template <typename E>
E Parse(std::string_view text) {
  if constexpr (framework::NamedEnum<E>) {
    return framework::ParseEnum<E>(text);
  } else {
    throw std::invalid_argument(fmt::format("'{}' is not a member of ShapeType", text));
  }
}

// Keep the array sizes in step with their entries. Too many entries fail to compile, but too few
// leave a zero-valued ItemType at the end, which Contains would then match.
constexpr std::array<ItemType, 4> kMovesPackTypes = {ItemType::MovesPack_5, ItemType::MovesPack_10,
                                                     ItemType::MovesPack_20, ItemType::MovesPack_50};
constexpr std::array<ItemType, 3> kBoosterTypes = {ItemType::Tool, ItemType::SuperBundle,
                                                   ItemType::Boost};
constexpr std::array<ItemType, 10> kEffectItemTypes = {
    ItemType::EffectOneDynamit,       ItemType::EffectBreakAllIceOneStep,
    ItemType::EffectShapeOneRefill,   ItemType::EffectChangeOneShapeToCrystal,
    ItemType::EffectRandomKillMonster, ItemType::EffectRandomBreakIce,
    ItemType::EffectRandomBreakPin,   ItemType::EffectRandomAntibonusNet,
    ItemType::EffectFillShift,        ItemType::EffectGiveGul};
constexpr std::array<ItemType, 5> kUniqueItemTypes = {
    ItemType::ChestRewardMultiplier, ItemType::PetHeal, ItemType::RoomObjectSlotUnlock,
    ItemType::PetSkin, ItemType::RoomObject};
// Holds the same ten kinds as kEffectItemTypes in another order, which does not matter because
// lookup is by kind. A new effect belongs in both tables; otherwise IsEffect accepts it while
// LinkItemTypeToEffect returns nothing.
constexpr std::array<std::pair<ItemType, ItemEffectType>, 10> kLinkItemTypeToEffect = {{
    {ItemType::EffectOneDynamit, ItemEffectType::DynamiteOne},
    {ItemType::EffectBreakAllIceOneStep, ItemEffectType::BreakAllIce},
    {ItemType::EffectShapeOneRefill, ItemEffectType::ShapeOneRefill},
    {ItemType::EffectChangeOneShapeToCrystal, ItemEffectType::ChangeOneShapeToCrystal},
    {ItemType::EffectFillShift, ItemEffectType::FillShift},
    {ItemType::EffectRandomKillMonster, ItemEffectType::RandomKillMonster},
    {ItemType::EffectRandomBreakIce, ItemEffectType::RandomBreakIce},
    {ItemType::EffectGiveGul, ItemEffectType::GiveGul},
    {ItemType::EffectRandomBreakPin, ItemEffectType::RandomBreakPin},
    {ItemType::EffectRandomAntibonusNet, ItemEffectType::RandomAntibonusNet},
}};

template <std::size_t N>
bool Contains(const std::array<ItemType, N>& set, ItemType type) {
  return std::find(set.begin(), set.end(), type) != set.end();
}

}  // namespace

// The text does not say which enum it came from, so keep the kind beside it if the value has to be
// parsed back.
std::string ItemSubtypeToString(const ItemSubtype& value) {
  return std::visit([](auto v) { return NameOf(v); }, value);
}

Item::Item() : objectId_(g_nextObjectId++) {}
Item::Item(ItemType type, std::optional<std::string> subtype, int32_t count)
    : Type(type), Subtype(std::move(subtype)), Count(count), objectId_(g_nextObjectId++) {}
// A copy is a new object with its own id, while assignment below replaces the contents and keeps
// the target's id. Ids therefore tell objects apart, not equal contents.
Item::Item(const Item& other)
    : Type(other.Type), Subtype(other.Subtype), Count(other.Count), objectId_(g_nextObjectId++) {}
Item& Item::operator=(const Item& other) {
  Type = other.Type;
  Subtype = other.Subtype;
  Count = other.Count;
  return *this;
}

ItemSubtype Item::DefineSubtype() const { return ItemUtils::DefineItemSubtype(Type, Subtype); }

std::string Item::ToString() const {
  return fmt::format("Item{{{} Type={} Subtype={} Count={}}}", objectId_,
                     framework::EnumToString(Type), Subtype.value_or(""), Count);
}

Item ItemUtils::GenerateItem(const ItemSubtype& value, int32_t count) {
  ItemType root = DefineRootItemType(value);
  std::optional<std::string> subtype;
  // A value that is itself an ItemType gets no subtype text, and DefineItemSubtype turns that
  // absence back into the kind. BoostType::Dynamite becomes kind Boost with its name as text,
  // which parses back to the same value.
  if (!std::holds_alternative<ItemType>(value)) subtype = ItemSubtypeToString(value);
  return Item(root, std::move(subtype), count);
}

std::optional<Item> ItemUtils::TryGenerateItem(std::string_view typeText, int32_t count) {
  ItemType root;
  std::optional<ItemSubtype> subtype;
  if (!TryDefineItemRootAndSubtype(typeText, root, subtype)) return std::nullopt;
  std::optional<std::string> name;
  if (subtype) name = ItemSubtypeToString(*subtype);
  // Counts below 1 are raised to 1, so 0 or -4 both give one item. GenerateItem keeps the count it
  // is given.
  return Item(root, std::move(name), std::max(count, 1));
}

// The enums are tried in a fixed order and the first match wins, so reordering the blocks changes
// the result for any name that two enums share. Room object types are not tried. On failure root
// still holds JunkItemMonster, so only the returned bool tells a miss from a real match.
bool ItemUtils::TryDefineItemRootAndSubtype(std::string_view text, ItemType& root,
                                            std::optional<ItemSubtype>& subtype) {
  root = ItemType::JunkItemMonster;
  subtype.reset();
  if (text.empty()) return false;
  // A kind name stands for the kind as a whole, so the subtype stays empty and the caller gets
  // only the root.
  if (auto v = TryParse<ItemType>(text)) {
    root = *v;
    return true;
  }
  if (auto v = TryParse<SuperBundleType>(text)) {
    root = ItemType::SuperBundle;
    subtype = *v;
    return true;
  }
  if (auto v = TryParse<item_subtypes::BoostType>(text)) {
    root = ItemType::Boost;
    subtype = *v;
    return true;
  }
  if (auto v = TryParse<PetSkinType>(text)) {
    root = ItemType::PetSkin;
    subtype = *v;
    return true;
  }
  if (auto v = TryParse<item_subtypes::ToolType>(text)) {
    root = ItemType::Tool;
    subtype = *v;
    return true;
  }
  if (auto v = TryParse<ShapeType>(text)) {
    root = ItemType::Resource;
    subtype = *v;
    return true;
  }
  return false;
}

// Each alternative of the variant needs an overload in Root; std::visit does not compile if one
// cannot be handled.
ItemType ItemUtils::DefineRootItemType(const ItemSubtype& value) {
  struct Root {
    ItemType operator()(ItemType t) const { return t; }
    ItemType operator()(item_subtypes::ToolType) const { return ItemType::Tool; }
    ItemType operator()(SuperBundleType) const { return ItemType::SuperBundle; }
    ItemType operator()(item_subtypes::BoostType) const { return ItemType::Boost; }
    ItemType operator()(ShapeType) const { return ItemType::Resource; }
    ItemType operator()(PetSkinType) const { return ItemType::PetSkin; }
    ItemType operator()(RoomObjectSlotType) const { return ItemType::RoomObjectSlotUnlock; }
    ItemType operator()(RoomObjectType) const { return ItemType::RoomObject; }
  };
  return std::visit(Root{}, value);
}

ItemType ItemUtils::DefineRootItemType(const std::optional<ItemSubtype>& value) {
  if (!value) throw std::invalid_argument("There are no Root ItemType for object ''");
  // The dereferenced value is a plain ItemSubtype, so this picks the overload above and does not
  // recurse.
  return DefineRootItemType(*value);
}

bool ItemUtils::TryDefineRootItemType(const std::optional<ItemSubtype>& value, ItemType& root) {
  try {
    root = DefineRootItemType(value);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Get("items")->error("{}", e.what());
    // Tool is only a filler so that root is always set; callers must check the returned bool
    // before using it.
    root = ItemType::Tool;
    return false;
  }
}

ItemSubtype ItemUtils::DefineItemSubtype(ItemType type, const std::optional<std::string>& subtype) {
  // Missing or empty text yields the kind itself, even for kinds such as Tool that have subtypes.
  // For those kinds, text that names no member throws.
  if (!subtype || subtype->empty()) return type;
  const std::string& text = *subtype;
  switch (type) {
    case ItemType::Tool: return Parse<item_subtypes::ToolType>(text);
    case ItemType::SuperBundle: return Parse<SuperBundleType>(text);
    case ItemType::Boost: return Parse<item_subtypes::BoostType>(text);
    case ItemType::Resource: return Parse<ShapeType>(text);
    case ItemType::PetSkin: return Parse<PetSkinType>(text);
    case ItemType::RoomObjectSlotUnlock: return Parse<RoomObjectSlotType>(text);
    case ItemType::RoomObject: return Parse<RoomObjectType>(text);
    default: break;
  }
  // A kind without a subtype enum accepts only its own name as text: PetHeal with the text of its
  // own name returns PetHeal, and any other text throws.
  auto same = TryParse<ItemType>(text);
  if (same && *same == type) return type;
  throw std::invalid_argument(fmt::format("ItemType '{}' must be handled (try define subtype '{}' )!",
                                          framework::EnumToString(type), text));
}

bool ItemUtils::IsMovesPack(ItemType type) { return Contains(kMovesPackTypes, type); }
bool ItemUtils::IsEffect(ItemType type) { return Contains(kEffectItemTypes, type); }
bool ItemUtils::IsUnique(ItemType type) { return Contains(kUniqueItemTypes, type); }
bool ItemUtils::IsUnique(const ItemSubtype& value) { return IsUnique(DefineRootItemType(value)); }
bool ItemUtils::IsBooster(ItemType type) { return Contains(kBoosterTypes, type); }
bool ItemUtils::CanExecImmediately(ItemType type) {
  // Everything that is not an effect can run at once; among the effects only EffectGiveGul can.
  return !IsEffect(type) || type == ItemType::EffectGiveGul;
}

// The spans here and below view constant arrays with static storage, so callers may keep them for
// as long as the program runs.
std::span<const ItemType> ItemUtils::GetMovesPackTypes() { return kMovesPackTypes; }
std::span<const ItemType> ItemUtils::BoosterTypes() { return kBoosterTypes; }
std::span<const ItemType> ItemUtils::EffectItemTypes() { return kEffectItemTypes; }
std::span<const ItemType> ItemUtils::UniqueItemTypes() { return kUniqueItemTypes; }

std::optional<ItemEffectType> ItemUtils::LinkItemTypeToEffect(ItemType type) {
  for (const auto& [item, effect] : kLinkItemTypeToEffect)
    if (item == type) return effect;
  // Nothing is returned for a kind that is not in the table, such as Tool, so callers must test
  // the result before using it.
  return std::nullopt;
}

std::span<const std::pair<ItemType, ItemEffectType>> ItemUtils::LinkItemTypeToEffectTable() {
  return kLinkItemTypeToEffect;
}
