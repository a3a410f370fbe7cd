/*
 * Checks how an item's type, subtype and count are worked out from enumeration values, from a
 * single name, and from a type paired with a name. A single name has to find its own type, and
 * failure is a false result; the pair form is told the type and throws std::invalid_argument when
 * the name does not fit. The tests share no state and touch no files.
 */
#include <gtest/gtest.h>

#include "board/ShapeType.h"
#include "items/BoostsManager.h"
#include "items/Item.h"

namespace {

struct Raw {
  std::string Type;
  int32_t Count;
};

TEST(ItemUtilsTest, GenerateItem) {
  auto crystal = ItemUtils::GenerateItem(ItemType::Crystal, 5);
  EXPECT_EQ(crystal.Type, ItemType::Crystal);
  EXPECT_FALSE(crystal.Subtype.has_value());
  EXPECT_EQ(crystal.Count, 5);
  // A negative count is kept as it is, and the subtype can be compared with its name as text.
  auto boost = ItemUtils::GenerateItem(BoostsManager::BoostType::AddMoves, -2);
  EXPECT_EQ(boost.Type, ItemType::Boost);
  EXPECT_EQ(boost.Subtype, "AddMoves");
  EXPECT_EQ(boost.Count, -2);
  EXPECT_EQ(ItemUtils::GenerateItem(ShapeType::Gold, 1).Type, ItemType::Resource);
  EXPECT_EQ(ItemUtils::GenerateItem(RoomObjectType::Globe, 1).Type, ItemType::RoomObject);
}

// The whole name decides: "Dynamite" is a boost, "DynamiteStick" a tool. "Boost" names a type
// itself and so has no subtype. "Globe" is a room object, yet does not resolve by name alone.
TEST(ItemUtilsTest, SingleNameResolution) {
  struct Case {
    const char* text;
    bool ok;
    ItemType root;
    const char* subtype;
  };
  const Case cases[] = {
      {"Dynamite", true, ItemType::Boost, "Dynamite"},
      {"DynamiteStick", true, ItemType::Tool, "DynamiteStick"},
      {"Shaman", true, ItemType::PetSkin, "Shaman"},
      {"Undefined", true, ItemType::SuperBundle, "Undefined"},
      {"Boost", true, ItemType::Boost, nullptr},
      {"Gold", true, ItemType::Resource, "Gold"},
      {"", false, ItemType::JunkItemMonster, nullptr},
      {"Globe", false, ItemType::JunkItemMonster, nullptr},
  };
  for (const auto& c : cases) {
    // Left unset on purpose: the call must write the root even when it fails, as JunkItemMonster,
    // because it is compared in every case.
    ItemType root;
    std::optional<ItemSubtype> sub;
    EXPECT_EQ(ItemUtils::TryDefineItemRootAndSubtype(c.text, root, sub), c.ok) << c.text;
    EXPECT_EQ(root, c.root) << c.text;
    if (c.subtype) {
      ASSERT_TRUE(sub.has_value()) << c.text;
      EXPECT_EQ(ItemSubtypeToString(*sub), c.subtype);
    } else {
      EXPECT_FALSE(sub.has_value()) << c.text;
    }
  }
  std::optional<Item> item;
  // A count of 0 in the description becomes 1.
  EXPECT_TRUE(ItemUtils::TryGenerateItem(Raw{"AddMoves", 0}, item));
  EXPECT_EQ(item->Count, 1);
  // The item still holds AddMoves from the call above, so this also shows that a failure empties
  // it.
  EXPECT_FALSE(ItemUtils::TryGenerateItem(Raw{"Nothing", 3}, item));
  EXPECT_FALSE(item.has_value());
}

TEST(ItemUtilsTest, PairResolution) {
  // Crystal has no subtypes, so its own name or no name gives back the type itself.
  EXPECT_TRUE(std::get<ItemType>(ItemUtils::DefineItemSubtype(ItemType::Crystal, "Crystal")) == ItemType::Crystal);
  EXPECT_TRUE(std::get<ItemType>(ItemUtils::DefineItemSubtype(ItemType::Crystal, std::nullopt)) == ItemType::Crystal);
  try {
    ItemUtils::DefineItemSubtype(ItemType::Crystal, "Star");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ItemType 'Crystal' must be handled (try define subtype 'Star' )!");
  }
  EXPECT_THROW(ItemUtils::DefineItemSubtype(ItemType::Tool, "Nope"), std::invalid_argument);
  EXPECT_EQ(std::get<ShapeType>(ItemUtils::DefineItemSubtype(ItemType::Resource, "Brick")), ShapeType::Brick);
  // A subtype value keeps its enumeration: AddMoves 1 is not ScotchXFirework 1.
  EXPECT_FALSE(ItemSubtype(BoostsManager::BoostType::AddMoves) == ItemSubtype(SuperBundleType::ScotchXFirework));
}

TEST(ItemUtilsTest, KindSetsAndText) {
  EXPECT_TRUE(ItemUtils::CanExecImmediately(ItemType::Boost));
  EXPECT_TRUE(ItemUtils::CanExecImmediately(ItemType::EffectGiveGul));
  EXPECT_FALSE(ItemUtils::CanExecImmediately(ItemType::EffectFillShift));
  EXPECT_TRUE(ItemUtils::IsMovesPack(ItemType::MovesPack_20));
  EXPECT_TRUE(ItemUtils::IsUnique(ItemType::PetHeal));
  EXPECT_EQ(ItemUtils::LinkItemTypeToEffect(ItemType::EffectOneDynamit), ItemEffectType::DynamiteOne);
  EXPECT_FALSE(ItemUtils::LinkItemTypeToEffect(ItemType::Crystal).has_value());
  // Only the start and the end of the text are pinned; what stands between them may change.
  const std::string text = NullItem::Instance.ToString();
  EXPECT_NE(text.find("Type=JunkItemMonster Subtype= Count=0}"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("Item{", 0), 0u);
}

}  // namespace
