#pragma once
// Match engine boards from text (top row first). The board fixture's letters
// stand as they are; these add more pieces, placed after the board is built:
//   a Lego, b Batten, c Cloth, d Concrete, e Glass, g Gold, i Iron, o Oil,
//   h ScotchH, v ScotchV, R RailsH, q RailsV, p Propeller, F Firework, x Box,
//   _ an empty cell.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/board/BoardText.h"
#include "board/ICellCtrl.h"
#include "match/CellsMatchCtrl.h"

namespace match_test {

inline const std::map<char, ShapeType>& ExtraLetters() {
  static const std::map<char, ShapeType> m{
      {'a', ShapeType::Lego},    {'b', ShapeType::Batten},   {'c', ShapeType::Cloth}, {'d', ShapeType::Concrete},
      {'e', ShapeType::Glass},   {'g', ShapeType::Gold},     {'i', ShapeType::Iron},  {'o', ShapeType::Oil},
      {'h', ShapeType::ScotchH}, {'v', ShapeType::ScotchV},  {'q', ShapeType::RailsV}, {'p', ShapeType::Propeller},
      {'x', ShapeType::Box}};
  return m;
}

class MatchTest : public board_test::BoardTest {
 protected:
  // Builds the board; every cell must be named (no generated pieces).
  GridCtrl& Board(std::vector<std::string> pieces, const std::vector<std::string>& blockers = {},
                  GravityDirect gravity = GravityDirect::Bottom) {
    auto placed = pieces;
    for (auto& line : placed)
      for (auto& ch : line)
        if (ExtraLetters().contains(ch) || ch == '_') ch = 'T';
    Build(placed, blockers, gravity);
    const int32_t rows = static_cast<int32_t>(pieces.size());
    for (int32_t r = 0; r < rows; ++r) {
      const auto& line = pieces[static_cast<std::size_t>(rows - 1 - r)];
      for (int32_t c = 0; c < static_cast<int32_t>(line.size()); ++c) {
        const char ch = line[static_cast<std::size_t>(c)];
        if (auto it = ExtraLetters().find(ch); it != ExtraLetters().end()) ctrl->Model().PutShape(r, c, it->second);
        if (ch == '_') ctrl->RemoveShape(At(r, c));
      }
    }
    ctrl->ClearUpdateCellCtrls();
    finder = std::make_unique<CellsMatchCtrl>();
    finder->Init(&ctrl->Model(), nullptr);
    return *ctrl;
  }

  ICellCtrl* Cell(int32_t row, int32_t column) { return &At(row, column); }

  // Swaps two pieces in the model (as the swap recognizer does) and asks the finder.
  CellsMatchCtrl::Matches SwapAndFind(GridPosition a, GridPosition b) {
    ctrl->Model().SwapShapes(At(a.Row, a.Column), At(b.Row, b.Column));
    std::vector<ICellCtrl*> cells{Cell(a.Row, a.Column), Cell(b.Row, b.Column)};
    CellsMatchCtrl::Matches matches;
    finder->TakeMatchesTo(matches, true, cells);
    return matches;
  }

  std::unique_ptr<CellsMatchCtrl> finder;
};

// A board of plain pieces without any line of three, top row first.
inline std::vector<std::string> Plain(int rows, int columns) {
  const char filler[] = {'a', 'b', 'c', 'd', 'e'};
  std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      lines[static_cast<std::size_t>(rows - 1 - r)][static_cast<std::size_t>(c)] = filler[(c + 2 * r) % 5];
  return lines;
}

inline std::vector<GridPosition> PositionsOf(const CellCtrlSet& cells) {
  std::vector<GridPosition> out;
  for (const auto* c : cells) out.push_back(c->Position());
  return out;
}

inline std::vector<GridPosition> PositionsOf(const std::vector<ICellCtrl*>& cells) {
  std::vector<GridPosition> out;
  for (const auto* c : cells) out.push_back(c->Position());
  return out;
}

inline std::vector<GridPosition> Sorted(std::vector<GridPosition> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace match_test
