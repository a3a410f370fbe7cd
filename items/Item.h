#pragma once
// The item record and the helpers that make, name and classify items.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "items/ItemType.h"
#include "items/StoreSubtypes.h"
#include "pet/PetTypes.h"

// Declared by the board model; resource items carry one as their subtype.
enum class ShapeType : int32_t;

class IItemManager;
class IItemManagerProvider;

// A value of ItemType or of one of the seven subtype enumerations, together
// with the enumeration it belongs to (AddMoves 1 is not ScotchXFirework 1).
using ItemSubtype = std::variant<ItemType, item_subtypes::ToolType, SuperBundleType,
                                 item_subtypes::BoostType, ShapeType, PetSkinType,
                                 RoomObjectSlotType, RoomObjectType>;

// The member name of a subtype value.
std::string ItemSubtypeToString(const ItemSubtype& value);

// One stack of one kind.
class Item {
 public:
  Item();
  Item(ItemType type, std::optional<std::string> subtype, int32_t count);
  Item(const Item& other);
  Item& operator=(const Item& other);
  virtual ~Item() = default;

  ItemType Type = ItemType::Tool;
  std::optional<std::string> Subtype;  // none (or empty) when the root kind itself is meant
  int32_t Count = 0;

  // ItemUtils::DefineItemSubtype(Type, Subtype); throws like it.
  ItemSubtype DefineSubtype() const;
  // "Item{<id> Type=<root> Subtype=<text> Count=<n>}"
  std::string ToString() const;
  uint64_t ObjectId() const { return objectId_; }

  friend bool operator==(const Item& a, const Item& b) {
    return a.Type == b.Type && a.Subtype == b.Subtype && a.Count == b.Count;
  }

 private:
  uint64_t objectId_;
};

// The empty item: handed out wherever the result is no item.
class NullItem final : public Item {
 public:
  NullItem() : Item(ItemType::JunkItemMonster, std::nullopt, 0) {}
  static const NullItem Instance;
};
inline const NullItem NullItem::Instance{};

// Plain record filled by the item stores from their effect data.
struct ItemEffectData {
  ItemSubtype Type = ItemType::Tool;
  std::optional<int32_t> Data;  // for a moves pack: the number of moves
};

// One entry of a count change log.
struct ChangeCountData {
  int32_t Count = 0;
  int32_t Change = 0;
};

class ItemUtils {
 public:
  // Type is the root of `value`; Subtype is none for an ItemType value, else its name.
  static Item GenerateItem(const ItemSubtype& value, int32_t count);

  // `typeText` names a root kind or a subtype; the count is at least 1.
  static std::optional<Item> TryGenerateItem(std::string_view typeText, int32_t count);
  // Any raw record with a text `Type` and an integer `Count`.
  template <typename Raw>
  static bool TryGenerateItem(const Raw& raw, std::optional<Item>& item) {
    item = TryGenerateItem(std::string_view(raw.Type), static_cast<int32_t>(raw.Count));
    return item.has_value();
  }

  // One text that names either a root kind or a subtype. On failure the root is
  // JunkItemMonster and the subtype none.
  static bool TryDefineItemRootAndSubtype(std::string_view text, ItemType& root,
                                          std::optional<ItemSubtype>& subtype);

  static ItemType DefineRootItemType(const ItemSubtype& value);
  // Throws std::invalid_argument for a missing value.
  static ItemType DefineRootItemType(const std::optional<ItemSubtype>& value);
  // Logs and answers false (root Tool) where DefineRootItemType would throw.
  static bool TryDefineRootItemType(const std::optional<ItemSubtype>& value, ItemType& root);

  // A root and its subtype text; throws std::invalid_argument when the text
  // names no member of the root's enumeration.
  static ItemSubtype DefineItemSubtype(ItemType type, const std::optional<std::string>& subtype);

  // The store of a root kind: moves packs to the stuff store, effect kinds,
  // resources and junk to the inventory, the rest by kind. Throws
  // framework::ArgumentException for a kind no store keeps.
  static IItemManager& GetItemManager(IItemManagerProvider& provider, ItemType type);
  static IItemManager& DefineItemManager(IItemManagerProvider& provider, const ItemSubtype& value);

  static bool IsMovesPack(ItemType type);
  static bool IsEffect(ItemType type);
  static bool IsUnique(ItemType type);
  static bool IsUnique(const ItemSubtype& value);
  static bool IsGenericExists(ItemType type) { return IsMovesPack(type); }
  static bool IsBooster(ItemType type);
  static bool IsTool(ItemType type) { return type == ItemType::Tool; }
  static bool IsSuperBundle(ItemType type) { return type == ItemType::SuperBundle; }
  static bool IsCrystal(ItemType type) { return type == ItemType::Crystal; }
  static bool IsBoost(ItemType type) { return type == ItemType::Boost; }
  static bool IsStar(ItemType type) { return type == ItemType::Star; }
  static bool IsJunk(ItemType type) { return type == ItemType::JunkItemMonster; }
  static bool IsPetSkin(ItemType type) { return type == ItemType::PetSkin; }
  static bool CanExecImmediately(ItemType type);

  static std::span<const ItemType> GetMovesPackTypes();
  static std::span<const ItemType> BoosterTypes();
  static std::span<const ItemType> EffectItemTypes();
  static std::span<const ItemType> UniqueItemTypes();
  // Effect kind -> board effect, in the order the board looks them up.
  static std::optional<ItemEffectType> LinkItemTypeToEffect(ItemType type);
  static std::span<const std::pair<ItemType, ItemEffectType>> LinkItemTypeToEffectTable();
};

