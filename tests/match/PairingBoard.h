#pragma once
// Boards and observers for the special and pairing tests: a board of plain
// pieces that lines up no three, and an observer that stamps every collapse stage with
// the scaled time and counts the passes of a turn.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/board/BoardText.h"
#include "engine/Time.h"
#include "match/BaseCollapser.h"
#include "MatchBoard.h"

namespace turns_test {

// Plain pieces in a pattern without three in a line, top row first.
inline std::vector<std::string> QuietBoard(int32_t rows, int32_t columns) {
  static const char kTypes[] = "TDSW";
  std::vector<std::string> lines;
  for (int32_t r = rows - 1; r >= 0; --r) {
    std::string line;
    for (int32_t c = 0; c < columns; ++c) line += kTypes[(c + 2 * r) % 4];
    lines.push_back(line);
  }
  return lines;
}

// The letter of a piece in either board table.
inline char LetterOf(ShapeType type) {
  for (const auto* table : {&board_test::Letters(), &match_test::ExtraLetters()})
    for (const auto& [letter, t] : *table)
      if (t == type) return letter;
  return '?';
}

// The board text (top row first) with the given pieces on it; a special on
// the board is the move the level looks for at its start.
inline std::vector<std::string> Placed(std::vector<std::string> lines,
                                       const std::vector<std::pair<GridPosition, ShapeType>>& pieces) {
  const auto rows = static_cast<int32_t>(lines.size());
  for (const auto& [p, type] : pieces)
    lines[static_cast<std::size_t>(rows - 1 - p.Row)][static_cast<std::size_t>(p.Column)] = LetterOf(type);
  return lines;
}
inline std::vector<std::string> QuietBoardWith(int32_t rows, int32_t columns,
                                               const std::vector<std::pair<GridPosition, ShapeType>>& pieces) {
  return Placed(QuietBoard(rows, columns), pieces);
}

class StampingCollapseObserver final : public ICollapseObserver {
 public:
  struct Shape {
    double time;
    GridPosition position;
    std::optional<ShapeType> root;
    CollapseType type;
  };
  void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override {
    matchStart = Now();
    // The matches of one pass overlap; the next pass begins once they are all gone.
    if (open++ == 0) ++passes;
  }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override {}
  void OnShapeCollapsing(std::optional<ShapeType> root, const CollapseData& data) override {
    shapes.push_back({Now(), data.Position(), root, data.Type});
  }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override {}
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override {
    matchEnd = Now();
    ++matchesCollapsed;
    --open;
  }

  // The stamps of the shapes hit from the given root type.
  std::vector<Shape> From(ShapeType root) const {
    std::vector<Shape> out;
    for (const auto& s : shapes)
      if (s.root == root) out.push_back(s);
    return out;
  }
  const Shape* Of(GridPosition position) const {
    for (const auto& s : shapes)
      if (s.position == position) return &s;
    return nullptr;
  }

  std::vector<Shape> shapes;
  double matchStart = -1.0;
  double matchEnd = -1.0;
  int matchesCollapsed = 0;
  int passes = 0;

 private:
  int open = 0;
  static double Now() { return engine::Time::ScaledTimeAsDouble(); }
};

}  // namespace turns_test
