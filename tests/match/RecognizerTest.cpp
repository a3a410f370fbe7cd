// Which special a rule match earns, and where it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/ICellCtrl.h"
#include "board/CellsMatch.h"
#include "match/SuperMatchRecognizers.h"

namespace {

// One row of the table below. The name becomes part of the test name, so it must be unique and
// made of letters and digits; the cell is only compared when a special is expected.
struct RecognizerCase {
  std::string name;
  std::vector<GridPosition> sources;  // any order: the match sorts them like the finder
  ShapeType special;                  // Undefined: none
  GridPosition at;
};

// The generator's walk: the first recognizer that accepts wins.
bool RecognizeFirst(const CellsMatch& match, ShapeSpawnData& spawn) {
  // The recognizers are built once and shared by all the tests that call this, so a recognizer
  // must not carry groups from one match into the next. Their order in CreateAll decides which one
  // wins when several would accept.
  static auto all = BaseSuperMatchRecognizer::CreateAll();
  for (auto& r : all)
    if (r->Recognize(match, spawn)) return true;
  return false;
}

// Builds a match from bare positions, without a board: null cells that know their position are
// enough for the recognizers. It owns those cells, while the match is filled from raw pointers to
// them, so the match must not be used after this object is gone.
class SourceCells {
 public:
  explicit SourceCells(std::vector<GridPosition> positions) {
    // Sorting gives At(i) a fixed meaning whatever order the caller used: for a column, At(0) is
    // the lowest cell.
    std::sort(positions.begin(), positions.end());
    for (const auto& p : positions) {
      // Each cell has its own heap allocation, so the raw pointers in cells_ stay valid when
      // owned_ grows.
      owned_.push_back(std::make_unique<CellCtrl::CellCtrlNull>(p));
      cells_.push_back(owned_.back().get());
    }
    match_.DefineTypeAndGroup(cells_);
    match_.AddMatchCellCtrls(cells_);
  }
  CellsMatch& Match() { return match_; }
  ICellCtrl* At(std::size_t i) { return cells_[i]; }

 private:
  std::vector<std::unique_ptr<CellCtrl::CellCtrlNull>> owned_;
  std::vector<ICellCtrl*> cells_;
  CellsMatch match_{CellsMatchType::Rule};
};

std::vector<GridPosition> Row(int r, int c0, int n) {
  std::vector<GridPosition> v;
  for (int i = 0; i < n; ++i) v.emplace_back(r, c0 + i);
  return v;
}
// The column comes first here, then the lowest row: Column(3, 1, 4) gives (1,3), (2,3), (3,3) and
// (4,3).
std::vector<GridPosition> Column(int c, int r0, int n) {
  std::vector<GridPosition> v;
  for (int i = 0; i < n; ++i) v.emplace_back(r0 + i, c);
  return v;
}
// A cell shared by both arms is kept once, as a real match would hold it: Row(0, 0, 3) joined with
// Column(0, 0, 3) has five cells, not six.
std::vector<GridPosition> Join(std::vector<GridPosition> a, const std::vector<GridPosition>& b) {
  for (const auto& p : b)
    if (std::find(a.begin(), a.end(), p) == a.end()) a.push_back(p);
  return a;
}

class RecognizerTable : public ::testing::TestWithParam<RecognizerCase> {};

TEST_P(RecognizerTable, EarnsTheSpecialAtItsCell) {
  const auto& c = GetParam();
  SourceCells cells(c.sources);
  ShapeSpawnData spawn;
  const bool recognized = RecognizeFirst(cells.Match(), spawn);
  // Returns before spawn is read, since nothing has to be filled in when every recognizer refuses.
  if (c.special == ShapeType::Undefined) {
    EXPECT_FALSE(recognized);
    return;
  }
  ASSERT_TRUE(recognized);
  EXPECT_EQ(spawn.Type, c.special);
  EXPECT_EQ(spawn.Position, c.at);
}

// A straight run of n spawns at index (n - 1) / 2 from its low end: columns 1 to 4 give 2, columns
// 2 to 6 give 4, columns 0 to 5 give 2. Vertical runs earn the H special and horizontal ones the V
// special. Crossing arms spawn where they meet: a Propeller if that is an end of both arms, a
// Firework if it is the middle of at least one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RecognizerTable,
    ::testing::Values(
        RecognizerCase{"Line3", Row(2, 1, 3), ShapeType::Undefined, {}},
        RecognizerCase{"VerticalLine4", Column(3, 1, 4), ShapeType::ScotchH, {2, 3}},
        RecognizerCase{"HorizontalLine4", Row(2, 1, 4), ShapeType::ScotchV, {2, 2}},
        RecognizerCase{"VerticalLine5", Column(0, 0, 5), ShapeType::RailsH, {2, 0}},
        RecognizerCase{"HorizontalLine5", Row(0, 2, 5), ShapeType::RailsV, {0, 4}},
        RecognizerCase{"HorizontalLine6", Row(4, 0, 6), ShapeType::RailsV, {4, 2}},
        RecognizerCase{"VerticalLine6", Column(4, 0, 6), ShapeType::RailsH, {2, 4}},
        // A horizontal 5 with a vertical 3 hanging down from its middle: a T, not rails.
        RecognizerCase{"THangingFromLine5", Join(Row(4, 0, 5), Column(2, 2, 3)), ShapeType::Firework, {4, 2}},
        RecognizerCase{"TUpright", Join(Row(0, 0, 3), Column(1, 0, 3)), ShapeType::Firework, {0, 1}},
        RecognizerCase{"TSideways", Join(Column(0, 0, 3), Row(1, 0, 3)), ShapeType::Firework, {1, 0}},
        RecognizerCase{"LCorner", Join(Row(0, 0, 3), Column(0, 0, 3)), ShapeType::Propeller, {0, 0}},
        RecognizerCase{"LCornerTopRight", Join(Row(2, 0, 3), Column(2, 0, 3)), ShapeType::Propeller, {2, 2}},
        RecognizerCase{"Plus", Join(Row(1, 0, 3), Column(1, 0, 3)), ShapeType::Firework, {1, 1}},
        RecognizerCase{"PlusOfFive", Join(Row(2, 0, 5), Column(2, 0, 5)), ShapeType::Firework, {2, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(Recognizer, MovedCellOverridesTheSpawnPositionInTheGeneratorWalk) {
  SourceCells cells(Column(3, 1, 4));
  // At(3) is the top cell (4,3), chosen to differ from the recognizer's own (2,3); otherwise the
  // two positions could not be told apart.
  cells.Match().SetSourceMovedCell(cells.At(3));
  ShapeSpawnData spawn;
  ASSERT_TRUE(RecognizeFirst(cells.Match(), spawn));
  // The recognizer itself keeps its own cell; the generator moves it to the swapped cell.
  EXPECT_EQ(spawn.Position, (GridPosition{2, 3}));
  if (auto* moved = cells.Match().SourceMovedCell()) spawn.Position = moved->Position();
  EXPECT_EQ(spawn.Position, (GridPosition{4, 3}));
}

TEST(Recognizer, SecondCallKeepsNoGroupsOfTheFirst) {
  RailsHMatchRecognizer rails;
  SourceCells first(Column(0, 0, 3));
  SourceCells second(Column(0, 3, 2));
  // Recognize sets this pointer itself, so it may start as null and is only read after a call.
  SuperMatchRecognitionResultData* result = nullptr;
  rails.Recognize(first.Match(), result);
  EXPECT_FALSE(result->IsRecognized);
  rails.Recognize(second.Match(), result);
  EXPECT_FALSE(result->IsRecognized) << "3 + 2 cells of one column across two calls make no line of 5";
}

TEST(Recognizer, ResetKeepsTheLastSpawnButClearsTheFlag) {
  ScotchVMatchRecognizer scotch;
  SourceCells line(Row(0, 0, 4));
  SourceCells three(Row(0, 0, 3));
  SuperMatchRecognitionResultData* result = nullptr;
  scotch.Recognize(line.Match(), result);
  ASSERT_TRUE(result->IsRecognized);
  scotch.Recognize(three.Match(), result);
  EXPECT_FALSE(result->IsRecognized);
  // A refused match leaves the spawn data of the previous success in place, so IsRecognized has to
  // be checked before SpawnData is used.
  EXPECT_EQ(result->SpawnData.Type, ShapeType::ScotchV);
}

}  // namespace
