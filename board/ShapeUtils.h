/*
 * Answers classification questions about shapes by turning a type into its group and testing that
 * group. Each group predicate exists twice: the ShapeType overload calls DefineGroup and hands the
 * result to the ShapeGroup overload, so the rule is kept in one place. Predicates that name single
 * types compare the value directly and skip the lookup.
 */
#pragma once
// Questions about the kind of a shape type, all answered from one group table.

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"

class ShapeUtils {
 public:
  // Type -> group, in table order (the order GetShapeTypes yields).
  static const framework::OrderedMap<ShapeType, ShapeGroup>& GroupByType();
  static constexpr std::array<ShapeType, 6> SimpleSupers{ShapeType::ScotchH, ShapeType::ScotchV,   ShapeType::RailsH,
                                                         ShapeType::RailsV,  ShapeType::Propeller, ShapeType::Firework};
  // The same two groups that IsSpecial tests by hand; a change to one has to be made in the other.
  static constexpr std::array<ShapeGroup, 2> SpecialGroups{ShapeGroup::Super, ShapeGroup::Antibonus};

  // Throws std::out_of_range for a value that has no table entry.
  static ShapeGroup DefineGroup(ShapeType type);
  // Returned by value, so the caller may change the list without touching the table.
  static std::vector<ShapeType> GetShapeTypes(ShapeGroup group);

  static bool IsUndefined(ShapeGroup g) { return g == ShapeGroup::Undefined; }
  static bool IsResource(ShapeGroup g) { return g == ShapeGroup::Resource; }
  static bool IsCrystal(ShapeGroup g) { return g == ShapeGroup::Crystal; }
  static bool IsGuided(ShapeGroup g) { return g == ShapeGroup::Guided; }
  static bool IsBonus(ShapeGroup g) { return g == ShapeGroup::Bonus; }
  static bool IsSuper(ShapeGroup g) { return g == ShapeGroup::Super; }
  static bool IsAntibonus(ShapeGroup g) { return g == ShapeGroup::Antibonus; }
  static bool IsNotUse(ShapeGroup g) { return g == ShapeGroup::NotUse; }
  static bool IsSpecial(ShapeGroup g) { return g == ShapeGroup::Super || g == ShapeGroup::Antibonus; }
  // Not the opposite of IsSpecial: Undefined and NotUse answer false to both questions.
  static bool IsDefinedNonSpecial(ShapeGroup g) {
    return g == ShapeGroup::Resource || g == ShapeGroup::Crystal || g == ShapeGroup::Guided || g == ShapeGroup::Bonus;
  }

  // From here on a type goes through DefineGroup first, so a value without a table entry throws
  // instead of answering false.
  static bool IsUndefined(ShapeType t) { return IsUndefined(DefineGroup(t)); }
  static bool IsResource(ShapeType t) { return IsResource(DefineGroup(t)); }
  static bool IsCrystal(ShapeType t) { return IsCrystal(DefineGroup(t)); }
  static bool IsGuided(ShapeType t) { return IsGuided(DefineGroup(t)); }
  static bool IsBonus(ShapeType t) { return IsBonus(DefineGroup(t)); }
  static bool IsSuper(ShapeType t) { return IsSuper(DefineGroup(t)); }
  static bool IsAntibonus(ShapeType t) { return IsAntibonus(DefineGroup(t)); }
  static bool IsNotUse(ShapeType t) { return IsNotUse(DefineGroup(t)); }
  static bool IsSpecial(ShapeType t) { return IsSpecial(DefineGroup(t)); }
  static bool IsDefinedNonSpecial(ShapeType t) { return IsDefinedNonSpecial(DefineGroup(t)); }
  static bool IsResidentOfGroup(ShapeType t, ShapeGroup g) { return DefineGroup(t) == g; }

  static bool IsSimpleSuper(ShapeType t);
  // Defined by subtraction: a type newly placed in the Super group counts as a wedding one unless
  // IsSimpleSuper accepts it.
  static bool IsWedding(ShapeType t) { return IsSuper(t) && !IsSimpleSuper(t); }
  static bool IsMonster(ShapeType t) { return t == ShapeType::Monster; }
  static bool IsSnowman(ShapeType t) { return t == ShapeType::Snowman || t == ShapeType::SnowmanStrong; }
  static bool IsGul(ShapeType t) { return t == ShapeType::Gul; }
  static bool IsBox(ShapeType t) { return t == ShapeType::Box; }
  static bool IsGeneric(ShapeType t) { return t == ShapeType::Generic; }
  static bool IsEmpty(ShapeType t) { return t == ShapeType::Empty; }
  // Pieces the special selectors and the super-bundle placement never target.
  static bool IsUnbreakable(ShapeType t) {
    // ShapeType::Guided is the single type, not the group; another type of the Guided group would
    // not count here.
    return t == ShapeType::Snowman || t == ShapeType::SnowmanStrong || t == ShapeType::Guided;
  }

  // These three compare the numeric enum values strictly, so exactly one holds for a given pair.
  // Renumbering ShapeType changes their answers.
  static bool IsSubmittingTo(ShapeType x, ShapeType y) { return static_cast<int>(x) < static_cast<int>(y); }
  static bool IsEqualitingTo(ShapeType x, ShapeType y) { return static_cast<int>(x) == static_cast<int>(y); }
  static bool IsDominatingTo(ShapeType x, ShapeType y) { return static_cast<int>(x) > static_cast<int>(y); }
};
