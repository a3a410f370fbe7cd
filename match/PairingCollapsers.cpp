/*
 * Fills the dispatcher's table with the pairing collapsers, one entry per pairing ShapeType. Add
 * does both halves of the job: the vector owns the object and the table gets a plain pointer to
 * it, so `owned` has to live as long as the table is used.
 */
#include "match/PairingCollapsers.h"

#include "board/ICellCtrl.h"
#include "match/AreaPairingCollapsers.h"
#include "match/LinePairingCollapsers.h"

namespace {
template <typename C>
void Add(std::vector<std::unique_ptr<BaseSpecialCollapser>>& owned, BaseCollapser::SpecialCollapserMap& table,
         ShapeType type) {
  // Growth of the vector moves the unique_ptrs but not the collapsers they point to, so pointers
  // filed earlier stay valid.
  table[type] = owned.emplace_back(std::make_unique<C>()).get();
}
}  // namespace

void RegisterPairingCollapsers(std::vector<std::unique_ptr<BaseSpecialCollapser>>& owned,
                               BaseCollapser::SpecialCollapserMap& table) {
  using ST = ShapeType;
  // Class and type must name the same pair on each of these lines; the compiler accepts a
  // mismatch, and the wrong collapser would then answer for that type.
  Add<ScotchHScotchVCollapser>(owned, table, ST::ScotchHScotchV);
  Add<ScotchHRailsHCollapser>(owned, table, ST::ScotchHRailsH);
  Add<ScotchHRailsVCollapser>(owned, table, ST::ScotchHRailsV);
  Add<ScotchVRailsHCollapser>(owned, table, ST::ScotchVRailsH);
  Add<ScotchVRailsVCollapser>(owned, table, ST::ScotchVRailsV);
  Add<ScotchHPropellerCollapser>(owned, table, ST::ScotchHPropeller);
  Add<ScotchHFireworkCollapser>(owned, table, ST::ScotchHFirework);
  Add<ScotchVPropellerCollapser>(owned, table, ST::ScotchVPropeller);
  Add<ScotchVFireworkCollapser>(owned, table, ST::ScotchVFirework);
  Add<RailsHRailsVCollapser>(owned, table, ST::RailsHRailsV);
  Add<RailsHPropellerCollapser>(owned, table, ST::RailsHPropeller);
  Add<RailsHFireworkCollapser>(owned, table, ST::RailsHFirework);
  Add<RailsVPropellerCollapser>(owned, table, ST::RailsVPropeller);
  Add<RailsVFireworkCollapser>(owned, table, ST::RailsVFirework);
  Add<PropellerPropellerCollapser>(owned, table, ST::PropellerPropeller);
  Add<PropellerFireworkCollapser>(owned, table, ST::PropellerFirework);
  Add<FireworkFireworkCollapser>(owned, table, ST::FireworkFirework);
}
