// The dispatcher's table holds a collapser of the right class for every
// pairing, and the union of hit lists the pairing collapsers sweep.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/AreaPairingCollapsers.h"
#include "match/LinePairingCollapsers.h"
#include "MatchBoard.h"
#include "match/PairingSweeps.h"
#include "tests/support/SceneBoard.h"

namespace {

struct Entry {
  ShapeType type;
  std::function<bool(BaseSpecialCollapser*)> isExpected;
};

template <typename C>
Entry Expect(ShapeType type) {
  return {type, [](BaseSpecialCollapser* c) { return dynamic_cast<C*>(c) != nullptr; }};
}

class PairingRegistry : public match_test::MatchTest {};
// The level's own collapse dispatcher.
using PairingTable = scene_test::SceneBoardTest;

TEST_F(PairingTable, EveryPairingHasItsCollapser) {
  Play({"TDS", "DST", "TTD"});
  auto& helper = level->GridHelper();
  using ST = ShapeType;
  const Entry entries[] = {
      Expect<ScotchHScotchVCollapser>(ST::ScotchHScotchV),
      Expect<RailsHRailsVCollapser>(ST::RailsHRailsV),
      Expect<ScotchHRailsHCollapser>(ST::ScotchHRailsH),
      Expect<ScotchHRailsVCollapser>(ST::ScotchHRailsV),
      Expect<ScotchVRailsHCollapser>(ST::ScotchVRailsH),
      Expect<ScotchVRailsVCollapser>(ST::ScotchVRailsV),
      Expect<ScotchHFireworkCollapser>(ST::ScotchHFirework),
      Expect<ScotchVFireworkCollapser>(ST::ScotchVFirework),
      Expect<ScotchHPropellerCollapser>(ST::ScotchHPropeller),
      Expect<ScotchVPropellerCollapser>(ST::ScotchVPropeller),
      Expect<RailsHFireworkCollapser>(ST::RailsHFirework),
      Expect<RailsVFireworkCollapser>(ST::RailsVFirework),
      Expect<RailsHPropellerCollapser>(ST::RailsHPropeller),
      Expect<RailsVPropellerCollapser>(ST::RailsVPropeller),
      Expect<FireworkFireworkCollapser>(ST::FireworkFirework),
      Expect<PropellerPropellerCollapser>(ST::PropellerPropeller),
      Expect<PropellerFireworkCollapser>(ST::PropellerFirework),
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string(framework::EnumToString(e.type)));
    auto it = helper.TypeToSpecialCollapser().find(e.type);
    ASSERT_NE(it, helper.TypeToSpecialCollapser().end());
    EXPECT_TRUE(e.isExpected(it->second));
    // Initialised with the dispatcher's board.
    EXPECT_EQ(it->second->GridCtrl, ctrl);
  }
  // Every pairing the wedding table can make is in the table.
  for (auto a : ShapeUtils::SimpleSupers)
    for (auto b : ShapeUtils::SimpleSupers) {
      ctrl->Model().PutShape(0, 0, a);
      ctrl->Model().PutShape(0, 1, b);
      const auto wedding = level->MatchCtrl().TryApplySpecialWedding(At(0, 0), At(0, 1));
      if (wedding == ST::Undefined) continue;
      EXPECT_TRUE(helper.TypeToSpecialCollapser().contains(wedding)) << framework::EnumToString(wedding);
    }
}

// The union keeps the first list's order, then the second's new records;
// the second list is emptied, so folding again answers the same.
TEST_F(PairingRegistry, FoldKeepsOrderAndEachRecordOnce) {
  Board({"TDS", "DST"});
  auto record = [&](int32_t r, int32_t c) { return std::make_shared<CollapseData>(At(r, c).ShapeType(), Cell(r, c)); };
  const auto a = record(0, 0), b = record(0, 1), c = record(1, 0), d = record(1, 1);
  BaseSpecialCollapser::CollapseDataLists lists{{b, a}, {c, a, d}};
  auto& folded = pairing::Fold(lists, 0, 1);
  EXPECT_EQ(folded, (CollapseDataList{b, a, c, d}));
  EXPECT_TRUE(lists[1].empty());
  EXPECT_EQ(pairing::Fold(lists, 0, 1), (CollapseDataList{b, a, c, d}));
  // Missing lists are made empty.
  BaseSpecialCollapser::CollapseDataLists few{{a}};
  EXPECT_EQ(pairing::Fold(few, 3, 4), CollapseDataList{});
  EXPECT_EQ(few.size(), 5u);
}

}  // namespace
