/*
 * Maps piece types to groups through one table built on first use, which DefineGroup copies into a
 * flat array for speed and GetShapeTypes scans for the types of a group.
 */
#include "board/ShapeUtils.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

framework::OrderedMap<ShapeType, ShapeGroup> BuildGroupTable() {
  using T = ShapeType;
  using G = ShapeGroup;
  framework::OrderedMap<ShapeType, ShapeGroup> m;
  auto add = [&m](T t, G g) { m.emplace(t, g); };
  add(T::Undefined, G::Undefined);
  for (T t : {T::Timber, T::Dirt, T::Sand, T::Water, T::Stone, T::Batten, T::Lego, T::Cloth, T::Concrete, T::Glass,
              T::Gold, T::Iron, T::Oil, T::Slagstone, T::Bamboo, T::Brick})
    add(t, G::Resource);
  add(T::Crystal, G::Crystal);
  add(T::Guided, G::Guided);
  add(T::Gul, G::Bonus);
  add(T::Box, G::Bonus);
  for (T t : {T::Virus, T::Barrier, T::Volcano, T::Tornado, T::Dynamite, T::Monster, T::Snowman, T::SnowmanStrong})
    add(t, G::Antibonus);
  // These ranges rest on the enum's numbers, so renumbering ShapeType moves types to another group
  // without a compile error.
  for (int v = 28; v <= 36; ++v) add(static_cast<T>(v), G::Super);
  add(T::ScotchHRailsV, G::Super);
  add(T::ScotchVRailsH, G::Super);
  for (int v = 39; v <= 54; ++v) add(static_cast<T>(v), G::Super);
  for (int v = 56; v <= 64; ++v) add(static_cast<T>(v), G::NotUse);
  return m;
}

}  // namespace

const framework::OrderedMap<ShapeType, ShapeGroup>& ShapeUtils::GroupByType() {
  static const auto table = BuildGroupTable();
  return table;
}

ShapeGroup ShapeUtils::DefineGroup(ShapeType type) {
  // A flat copy of the table: every piece asks on each type change.
  static const auto flat = [] {
    std::array<int8_t, 256> groups{};
    // -1 marks a number with no entry, so group values must lie between 0 and 127 to be served
    // from here.
    groups.fill(-1);
    for (const auto& [t, g] : GroupByType())
      if (static_cast<uint32_t>(t) < groups.size()) groups[static_cast<std::size_t>(t)] = static_cast<int8_t>(g);
    return groups;
  }();
  // The unsigned cast turns a negative type into a huge index, which fails the bound check and
  // goes on to the table.
  const auto index = static_cast<uint32_t>(type);
  if (index < flat.size() && flat[index] >= 0) return static_cast<ShapeGroup>(flat[index]);
  if (const ShapeGroup* g = GroupByType().TryGet(type)) return *g;
  // A type absent from the table is an error rather than Undefined, so a new ShapeType needs an
  // entry in BuildGroupTable.
  throw std::out_of_range("The given key '" + framework::EnumToString(type) + "' was not present in the dictionary.");
}

std::vector<ShapeType> ShapeUtils::GetShapeTypes(ShapeGroup group) {
  std::vector<ShapeType> out;
  for (const auto& [type, g] : GroupByType())
    if (g == group) out.push_back(type);
  return out;
}

bool ShapeUtils::IsSimpleSuper(ShapeType t) {
  return std::find(SimpleSupers.begin(), SimpleSupers.end(), t) != SimpleSupers.end();
}
