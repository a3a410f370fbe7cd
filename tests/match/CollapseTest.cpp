// Collapse kinds, the crystal triples with goal reservations, and the waves.
#include <gtest/gtest.h>

#include <map>

#include "match/CollapseData.h"
#include "MatchBoard.h"

namespace {

using match_test::MatchTest;
using CT = CollapseType;

// The level's answers: goals by type with their still needed counts; every
// reservation is recorded per data.
class FakeChecker final : public ICollapseChecker {
 public:
  // By default the level has no goals, no king house and is in play, so a plain piece simply blows
  // up. Each test changes just the answers it is about.
  bool kingLevel = false, houseDone = false, play = true, lastTurn = false;
  std::map<ShapeType, int> needed;
  // Keyed by the record's address, so the records must stay alive until the counts are read; the
  // tests' child lists and tables hold them.
  std::map<const CollapseData*, int> reservations;
  std::vector<ShapeType> zonal;

  bool IsKingLevel() const override { return kingLevel; }
  bool IsKingHouseDone() const override { return houseDone; }
  bool IsGameStatePlay() const override { return play; }
  bool IsGameStateLastTurnToFail() const override { return lastTurn; }
  // Each success uses up one unit of the need. With two crystals needed, the first two calls
  // reserve and the third finds 0 and is refused, so the order of calls decides which records get
  // the goal.
  bool TryLockRequiredResourceType(ShapeType type, CollapseData& data) override {
    auto it = needed.find(type);
    if (it == needed.end() || it->second == 0) return false;
    --it->second;
    ++reservations[&data];
    return true;
  }
  bool TryLockOrderForBuilderType(ShapeType) override { return false; }
  // The house and goal positions differ in every coordinate, so a record's target shows which of
  // the two was asked for.
  engine::Vector3 GetHousePosition() const override { return {1, 2, 3}; }
  engine::Vector3 GetRequiredResourcePosition(ShapeType) const override { return {4, 5, 6}; }
  engine::Vector3 GetOrderForBuilderPosition() const override { return {}; }
  bool IsZonalResource(ShapeType type) const override {
    return std::find(zonal.begin(), zonal.end(), type) != zonal.end();
  }

  // What the level does when the pieces have collapsed: release the goal
  // reservation of every record filed under RequiredResource.
  int ReleaseFrom(const StructuredCollapseDatas& table) {
    int released = 0;
    // A reserved record filed under another kind is not reached here and keeps its count of 1,
    // which the caller can then detect.
    if (const auto* byType = table.TryGet(CT::RequiredResource))
      for (const auto& [type, list] : *byType)
        for (const auto& data : list) {
          // A record that was never reserved gets a fresh entry of 0 from the lookup and fails
          // this check.
          EXPECT_EQ(reservations[data.get()], 1) << "released once per reservation";
          --reservations[data.get()];
          ++released;
        }
    return released;
  }
};

class Collapse : public MatchTest {
 protected:
  // Undefined means "the type of the piece on the cell". A test passes a type of its own to make
  // the record differ from the board, such as a ScotchH over a timber.
  CollapseDataPtr Data(int r, int c, ShapeType type = ShapeType::Undefined) {
    auto* cell = Cell(r, c);
    return std::make_shared<CollapseData>(type == ShapeType::Undefined ? cell->ShapeType() : type, cell);
  }
  // Declared before the generator, which gets its address, so it is built first and destroyed
  // last. The generator reads it through that pointer and sees every change a test makes between
  // two calls.
  FakeChecker checker;
  CollapseDataGenerator generator{nullptr, &checker};
};

TEST_F(Collapse, PlainMatchWithoutGoalsBlowsUp) {
  Board({"TTT"});
  for (int c = 0; c < 3; ++c) {
    auto d = Data(0, c);
    generator.GenerateDefaultTo(*d);
    EXPECT_EQ(d->Type, CT::BlowUp);
    EXPECT_TRUE(d->IsBlowUp());
  }
  // The same piece on the same board now goes to the inventory, only because its type has become
  // zonal.
  checker.zonal = {ShapeType::Timber};
  auto d = Data(0, 0);
  generator.GenerateDefaultTo(*d);
  EXPECT_EQ(d->Type, CT::ToInventory);
}

TEST_F(Collapse, KingLevelSendsPiecesToTheHouseUntilItIsDone) {
  Board({"TTT"});
  checker.kingLevel = true;
  auto d = Data(0, 0);
  generator.GenerateDefaultTo(*d);
  EXPECT_EQ(d->Type, CT::KingHouse);
  // The y of 2 is from the house position {1, 2, 3}; the goal position would have given 5.
  EXPECT_EQ(d->TargetPosition.y, 2.0f);
  checker.houseDone = true;
  auto e = Data(0, 1);
  generator.GenerateDefaultTo(*e);
  EXPECT_EQ(e->Type, CT::BlowUp);
}

// Either play or the last turn before a fail is enough for ToMoves. With both off, the piece blows
// up like any other.
TEST_F(Collapse, GulHitBySuperFliesToTheMovesOnlyWhilePlaying) {
  Board({"UUa"});
  auto d = Data(0, 0);
  generator.GenerateSuperTo(*d);
  EXPECT_EQ(d->Type, CT::ToMoves);
  checker.play = false;
  checker.lastTurn = true;
  auto e = Data(0, 1);
  generator.GenerateSuperTo(*e);
  EXPECT_EQ(e->Type, CT::ToMoves);
  checker.lastTurn = false;
  auto f = Data(0, 1);
  generator.GenerateSuperTo(*f);
  EXPECT_EQ(f->Type, CT::BlowUp);
}

TEST_F(Collapse, IcedChildStaysButItsBlockersAreTakenOff) {
  // The second list is the blocker layer, so the ice lies over the middle cell only.
  Board({"aTb"}, {".I."});
  auto d = Data(0, 1, ShapeType::ScotchH);
  generator.GenerateSuperTo(*d);
  EXPECT_EQ(d->Type, CT::Undefined);
  ASSERT_NE(d->UnblockCtrls, nullptr) << "the list is stored even when empty";
  // IsUnblock follows whether the cell has blockers, not whether the list pointer is set: a stored
  // but empty list gives false.
  EXPECT_EQ(d->IsUnblock(), !At(0, 1).ShapeBlockCtrls().empty());
}

// Unlike the iced cell, these two get no list at all, so the pointer has to be checked before the
// list is read.
TEST_F(Collapse, UnavailableOrEmptyFreeCellGivesUndefinedWithoutUnblockList) {
  Board({"a#_"});
  for (int c : {1, 2}) {
    auto d = Data(0, c, ShapeType::Firework);
    generator.GenerateSuperTo(*d);
    EXPECT_EQ(d->Type, CT::Undefined);
    EXPECT_EQ(d->UnblockCtrls, nullptr);
  }
}

TEST_F(Collapse, WholeCrystalTriplesFlyToTheCrystalBar) {
  Board({"KKKKKKK"});
  CollapseDataList children;
  for (int c = 0; c < 7; ++c) children.push_back(Data(0, c));
  StructuredCollapseDatas table;
  generator.GenerateSuperChildrenTo(children, table);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(children[static_cast<std::size_t>(c)]->Type, CT::ToCrystals) << c;
  }
  // Seven crystals hold two whole triples, 7 / 3 = 2, so the first six fly in list order and the
  // seventh is left over.
  EXPECT_EQ(children[6]->Type, CT::BlowUp);
  EXPECT_EQ(table.at(CT::ToCrystals).at(ShapeType::Crystal).size(), 6u);
  EXPECT_EQ(table.at(CT::BlowUp).at(ShapeType::Crystal).size(), 1u);
}

// An iced crystal stays with its ice: it neither counts toward a triple nor
// flies to the bar, while the three free ones do.
TEST_F(Collapse, IcedCrystalStaysOutOfTheTriples) {
  // Decides the first `count` cells of row 0 as one hit list.
  auto decide = [this](int count, StructuredCollapseDatas& table) {
    CollapseDataList children;
    // The records read their type from the cells, so the board must be set before this runs.
    for (int c = 0; c < count; ++c) children.push_back(Data(0, c));
    generator.GenerateSuperChildrenTo(children, table);
    return children;
  };
  Board({"KKKK"}, {"I..."});
  StructuredCollapseDatas table;
  const auto four = decide(4, table);
  EXPECT_EQ(four[0]->Type, CT::Undefined);
  for (std::size_t c = 1; c < 4; ++c) {
    EXPECT_EQ(four[c]->Type, CT::ToCrystals) << c;
  }
  EXPECT_EQ(table.at(CT::ToCrystals).at(ShapeType::Crystal).size(), 3u);
  // With one free crystal fewer there is no triple: the two blow up, the iced one stays.
  FreshView();
  // A count of 3 leaves the D out of the hit list. Two free crystals give 2 / 3 = 0 triples.
  Board({"KKKD"}, {"I..."});
  StructuredCollapseDatas other;
  const auto three = decide(3, other);
  EXPECT_EQ(three[0]->Type, CT::Undefined);
  EXPECT_EQ(three[1]->Type, CT::BlowUp);
  EXPECT_EQ(three[2]->Type, CT::BlowUp);
}

TEST_F(Collapse, ReservedCrystalKeepsExactlyOneReservation) {
  Board({"KKKKKK"});
  // Goals come before triples. Were the triples formed first, all six crystals would fly to the
  // bar and the goal would get none.
  checker.needed[ShapeType::Crystal] = 2;
  CollapseDataList children;
  for (int c = 0; c < 6; ++c) children.push_back(Data(0, c));
  StructuredCollapseDatas table;
  generator.GenerateSuperChildrenTo(children, table);
  // Two go to the goal, three of the four others make a triple, one blows up.
  EXPECT_EQ(children[0]->Type, CT::RequiredResource);
  EXPECT_EQ(children[1]->Type, CT::RequiredResource);
  for (int c = 2; c < 5; ++c) {
    EXPECT_EQ(children[static_cast<std::size_t>(c)]->Type, CT::ToCrystals);
  }
  EXPECT_EQ(children[5]->Type, CT::BlowUp);
  // Every record is filed under the kind it ends with.
  for (const auto& [kind, byType] : table)
    for (const auto& [type, list] : byType)
      for (const auto& data : list) {
        // The table's key and the record's own kind must agree, because the release goes by the
        // key alone.
        EXPECT_EQ(data->Type, kind);
      }
  EXPECT_EQ(checker.ReleaseFrom(table), 2);
  for (const auto& [data, count] : checker.reservations) {
    EXPECT_EQ(count, 0) << "nothing left reserved";
  }
}

TEST_F(Collapse, DebugText) {
  Board({"T"});
  auto d = Data(0, 0);
  generator.GenerateBlowUpTo(*d);
  const auto text = d->ToString();
  // The search starts at the space before the position, so the text in front of it is left
  // unchecked.
  EXPECT_NE(text.find(" (0;0) ShapeType=Timber Type=BlowUp IsUnblock=False}"), std::string::npos) << text;
}

// ---- waves --------------------------------------------------------------------------

std::vector<std::vector<GridPosition>> Waves(CollapseOrderEnumerator& e) {
  std::vector<std::vector<GridPosition>> out;
  while (e.MoveNext()) {
    // The wave is added before its records are read, so an empty wave shows up as an empty list
    // instead of vanishing.
    out.emplace_back();
    for (const auto& d : e.Current()) out.back().push_back(d->Position());
  }
  return out;
}

TEST_F(Collapse, WavesSpreadFromTheFirstRecord) {
  Board(std::vector<std::string>(6, "aaaaaa"));
  CollapseDataList records{Data(0, 0), Data(0, 1), Data(0, 2), Data(5, 5)};
  CollapseOrderEnumerator waves(records, false);
  // The record at (5,5) touches none of the others. It is not dropped but follows after one empty
  // wave.
  EXPECT_EQ(Waves(waves), (std::vector<std::vector<GridPosition>>{{{0, 0}}, {{0, 1}}, {{0, 2}}, {}, {{5, 5}}}));
  CollapseOrderEnumerator single(records, true);
  // With the flag set, all records come in one wave, in list order.
  EXPECT_EQ(Waves(single), (std::vector<std::vector<GridPosition>>{{{0, 0}, {0, 1}, {0, 2}, {5, 5}}}));
  CollapseOrderEnumerator none({}, false);
  EXPECT_FALSE(none.MoveNext());
}

// (0,0) touches (1,1) only at a corner, so it waits for the third wave. There it borders both
// records of the second wave and must still appear once.
TEST_F(Collapse, RecordNextToTwoOfTheLastWaveJoinsOnce) {
  Board(std::vector<std::string>(3, "aaa"));
  CollapseDataList records{Data(1, 1), Data(0, 1), Data(1, 0), Data(0, 0)};
  CollapseOrderEnumerator waves(records, false);
  EXPECT_EQ(Waves(waves), (std::vector<std::vector<GridPosition>>{{{1, 1}}, {{0, 1}, {1, 0}}, {{0, 0}}}));
}

}  // namespace
