/*
 * Pins down the lookup tables that sort shapes and cell effects into groups, and the conversions
 * between the two enums. The shape tests go from the type-to-group table to the lists, predicates
 * and name parsing built around it. The effect tests then cover the shape or backbone split, the
 * two-way mapping to shapes and the filling of a template map. They need no board or view and
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/CellEffectUtils.h"
#include "board/ShapeUtils.h"

namespace {

using T = ShapeType;
using G = ShapeGroup;

// The size check catches stray entries that the loop cannot see. Numbers outside the enum must
// throw instead of falling into a default group: Empty is 64, so 65 is one past it.
TEST(ShapeUtils, EveryMemberHasAGroup) {
  for (T t : framework::EnumValues<T>()) EXPECT_NO_THROW(ShapeUtils::DefineGroup(t)) << framework::EnumToString(t);
  EXPECT_EQ(ShapeUtils::GroupByType().size(), framework::EnumCount<T>());
  EXPECT_THROW(ShapeUtils::DefineGroup(static_cast<T>(65)), std::out_of_range);
  EXPECT_THROW(ShapeUtils::IsSpecial(static_cast<T>(-1)), std::out_of_range);
}

TEST(ShapeUtils, GroupsYieldTypesInTableOrder) {
  EXPECT_EQ(ShapeUtils::GetShapeTypes(G::Resource),
            (std::vector<T>{T::Timber, T::Dirt, T::Sand, T::Water, T::Stone, T::Batten, T::Lego, T::Cloth,
                            T::Concrete, T::Glass, T::Gold, T::Iron, T::Oil, T::Slagstone, T::Bamboo, T::Brick}));
  EXPECT_EQ(ShapeUtils::GetShapeTypes(G::Antibonus),
            (std::vector<T>{T::Virus, T::Barrier, T::Volcano, T::Tornado, T::Dynamite, T::Monster, T::Snowman,
                            T::SnowmanStrong}));
  // Spot checks for a long list: the total, then three neighbours whose names differ by one
  // letter, so swapping two of them in the table fails here.
  auto supers = ShapeUtils::GetShapeTypes(G::Super);
  ASSERT_EQ(supers.size(), 27u);
  EXPECT_EQ(supers[8], T::ScotchHRailsH);
  EXPECT_EQ(supers[9], T::ScotchHRailsV);
  EXPECT_EQ(supers[10], T::ScotchVRailsH);
  EXPECT_EQ(ShapeUtils::GetShapeTypes(G::Bonus), (std::vector<T>{T::Gul, T::Box}));
  EXPECT_EQ(ShapeUtils::GetShapeTypes(G::NotUse).size(), 9u);
}

// The rows below fill this by position, so the order of the four flags matters. special and
// definedNonSpecial are not opposites: Chest, Empty and Undefined answer false to both.
struct PredicateCase {
  T type;
  bool special, definedNonSpecial, wedding, unbreakable;
};

TEST(ShapeUtils, GroupPredicates) {
  const PredicateCase cases[] = {
      {T::Dynamite, true, false, false, false},       {T::Firework, true, false, false, false},
      {T::PropellerFirework, true, false, true, false}, {T::Crystal, false, true, false, false},
      {T::Chest, false, false, false, false},         {T::Gul, false, true, false, false},
      {T::Guided, false, true, false, true},          {T::Snowman, true, false, false, true},
      {T::Empty, false, false, false, false},         {T::Undefined, false, false, false, false},
      {T::Timber, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(framework::EnumToString(c.type));
    EXPECT_EQ(ShapeUtils::IsSpecial(c.type), c.special);
    EXPECT_EQ(ShapeUtils::IsDefinedNonSpecial(c.type), c.definedNonSpecial);
    EXPECT_EQ(ShapeUtils::IsWedding(c.type), c.wedding);
    EXPECT_EQ(ShapeUtils::IsUnbreakable(c.type), c.unbreakable);
  }
  EXPECT_TRUE(ShapeUtils::IsUndefined(T::Undefined));
  EXPECT_TRUE(ShapeUtils::IsResidentOfGroup(T::Ice, G::NotUse));
  EXPECT_TRUE(ShapeUtils::IsSnowman(T::SnowmanStrong));
  // The same pair is asked from both sides with its arguments swapped, so the two predicates must
  // stay mirror images.
  EXPECT_TRUE(ShapeUtils::IsDominatingTo(T::RailsV, T::ScotchH));
  EXPECT_TRUE(ShapeUtils::IsSubmittingTo(T::ScotchH, T::RailsV));
  EXPECT_TRUE(ShapeUtils::IsEqualitingTo(T::Box, T::Box));
  for (T t : ShapeUtils::SimpleSupers) EXPECT_FALSE(ShapeUtils::IsWedding(t));
}

TEST(ShapeType, NamesAreTheContentSpelling) {
  EXPECT_EQ(framework::ParseEnum<T>("ScotchHRailsV"), T::ScotchHRailsV);
  // Ties the name to its number as well; renumbering the enum breaks this even when the names
  // still parse.
  EXPECT_EQ(static_cast<int>(framework::ParseEnum<T>("Empty")), 64);
  EXPECT_THROW(framework::ParseEnum<T>("timber"), std::invalid_argument);
  EXPECT_EQ(framework::EnumToString(G::Antibonus), "Antibonus");
}

using CET = CellEffectType;

TEST(CellEffectUtils, GroupsAndShapeTypes) {
  for (CET t : {CET::Monster, CET::Dynamite, CET::Guided, CET::Snowman, CET::SnowmanStrong, CET::Disabled,
                CET::NonMixShape})
    EXPECT_TRUE(CellEffectUtils::IsShape(t));
  for (CET t : {CET::Ice, CET::Pinned, CET::BoosterBlocker, CET::Plate, CET::Cloud, CET::NonMixCell})
    EXPECT_TRUE(CellEffectUtils::IsBackbone(t));
  EXPECT_THROW(CellEffectUtils::IsShape(static_cast<CET>(13)), std::out_of_range);

  ShapeType shape{};
  EXPECT_TRUE(CellEffectUtils::TryDefineShapeType(CET::Ice, shape));
  EXPECT_EQ(shape, T::Ice);
  // Failure is told by the return value alone; what the out parameter holds afterwards is not
  // checked.
  EXPECT_FALSE(CellEffectUtils::TryDefineShapeType(CET::Pinned, shape));
  CET type{};
  EXPECT_TRUE(CellEffectUtils::TryDefineType(T::Plate, type));
  EXPECT_EQ(type, CET::Plate);
  EXPECT_FALSE(CellEffectUtils::TryDefineType(T::Timber, type));
  EXPECT_EQ(CellEffectUtils::ShapeTypeByType().size(), 8u);
  EXPECT_TRUE(CellEffectUtils::IsEffect(T::Cloud));
  EXPECT_FALSE(CellEffectUtils::IsEffect(T::Crystal));
}

// Monster brings its own NonMixShape template. The map starts with one that carries x = 1 and
// still has two entries afterwards, but that one's parameters are empty: the entry was replaced,
// not kept or merged. Ice is untouched and stays first.
TEST(CellEffectUtils, ExtendTemplatesReplaceOnesWithParameters) {
  CellEffectUtils::TemplateMap templates;
  CellEffectTemplate withParams(CET::NonMixShape);
  withParams.Parameters.emplace("x", "1");
  templates.emplace(CET::Ice, CellEffectTemplate(CET::Ice));
  templates.emplace(CET::NonMixShape, withParams);
  CellEffectUtils::TryAddExtendCellEffectTemplatesTo(T::Monster, templates);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_TRUE(templates.at(CET::NonMixShape).Parameters.empty());
  EXPECT_EQ(templates.begin()->first, CET::Ice);

  // A plain resource brings no templates, so an empty map stays empty.
  CellEffectUtils::TemplateMap none;
  CellEffectUtils::TryAddExtendCellEffectTemplatesTo(T::Timber, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
