#pragma once
// Boards and observers for the pairing tests: a board of plain pieces that
// lines up no three, and an observer that stamps every collapse stage with
// the scaled time.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "match/BaseCollapser.h"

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

class StampingCollapseObserver final : public ICollapseObserver {
 public:
  struct Shape {
    double time;
    GridPosition position;
    std::optional<ShapeType> root;
    CollapseType type;
  };
  void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override { matchStart = Now(); }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override {}
  void OnShapeCollapsing(std::optional<ShapeType> root, const CollapseData& data) override {
    shapes.push_back({Now(), data.Position(), root, data.Type});
  }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override {}
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override {
    matchEnd = Now();
    ++matchesCollapsed;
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

 private:
  static double Now() { return engine::Time::ScaledTimeAsDouble(); }
};

}  // namespace turns_test
