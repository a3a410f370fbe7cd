/*
 * Places the active RectTransform children of a grid in equal cells. ApplyLayout settles the
 * column and row counts, aligns the whole block within the padding, then turns each child's index
 * into a cell and overwrites its anchors, size and position.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::ApplyLayout() {
  auto* self = dynamic_cast<RectTransform*>(&GetTransform());
  if (!self) return;
  std::vector<RectTransform*> items;
  // Inactive children take no cell, so the rest close up.
  for (Transform* t : self->Children())
    if (auto* rt = dynamic_cast<RectTransform*>(t); rt && t->GetGameObject().ActiveSelf()) items.push_back(rt);
  if (items.empty()) return;
  const Rect r = self->GetRect();
  const Padding& pad = GetPadding();
  const float innerW = r.width - pad.left - pad.right, innerH = r.height - pad.top - pad.bottom;
  const int n = static_cast<int>(items.size());
  auto fit = [](float space, float cell, float gap) {
    // A row of n cells has n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small term absorbs rounding, and at least one cell is
    // returned.
    return std::max(1, static_cast<int>(std::floor((space + gap + 1e-3f) / std::max(cell + gap, 1e-3f))));
  };
  int cols = 1, rows = 1;
  if (GetConstraint() == Constraint::FixedColumnCount) {
    cols = std::min(ConstraintCount(), n);
    // Division rounding up: 7 items in 3 columns need 9 / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (GetConstraint() == Constraint::FixedRowCount) {
    rows = std::min(ConstraintCount(), n);
    cols = (n + rows - 1) / rows;
  } else if (StartAxis() == Axis::Horizontal) {
    cols = std::min(fit(innerW, cell_.x, spacing_.x), n);
    rows = (n + cols - 1) / cols;
  } else {
    rows = std::min(fit(innerH, cell_.y, spacing_.y), n);
    cols = (n + rows - 1) / rows;
  }
  const float blockW = static_cast<float>(cols) * cell_.x + static_cast<float>(cols - 1) * spacing_.x;
  const float blockH = static_cast<float>(rows) * cell_.y + static_cast<float>(rows - 1) * spacing_.y;
  // Alignment 5 gives ax 2 and ay 1: right edge, middle height.
  const int ax = ChildAlignment() % 3, ay = ChildAlignment() / 3;  // 0 left/upper … 2 right/lower
  const float startX = pad.left + (innerW - blockW) * static_cast<float>(ax) / 2;
  const float startY = pad.top + (innerH - blockH) * static_cast<float>(ay) / 2;
  const bool fromRight = corner_ == Corner::UpperRight || corner_ == Corner::LowerRight;
  const bool fromBottom = corner_ == Corner::LowerLeft || corner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = axis_ == Axis::Horizontal ? i % cols : i / rows;
    int row = axis_ == Axis::Horizontal ? i / cols : i % rows;
    // Mirrors within the full grid, so with 3 columns the first item lands in column 2 and a short
    // last row leaves its gap on the left.
    if (fromRight) col = cols - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    RectTransform* it = items[static_cast<std::size_t>(i)];
    // Anchored to the upper-left corner, in pixels down from the top.
    it->SetAnchors({0, 1}, {0, 1});
    it->SetSizeDelta(cell_);
    const float x = startX + static_cast<float>(col) * (cell_.x + spacing_.x);
    const float y = startY + static_cast<float>(row) * (cell_.y + spacing_.y);
    const Vector2 p = it->Pivot();
    // Here y runs down while anchored positions run up, and the pivot is measured from the bottom.
    // A cell 100 high at y 110 with pivot 0.5 lands at -160.
    it->SetAnchoredPosition({x + cell_.x * p.x, -(y + cell_.y * (1 - p.y))});
  }
}

}  // namespace engine
