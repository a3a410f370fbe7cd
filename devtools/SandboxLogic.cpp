/*
 * Holds the sandbox's cells, turns its gravity and blows up pieces in timed waves. Cells come from
 * a bare grid until a board is handed over, and from that board afterwards. A wave asks a callback
 * to blow up each cell, gets back a duration, and turns it into the wait before the next pass.
 * Pieces are faded and freed only when a drawn view is present; the timing stays the same without
 * one.
 */
#include "devtools/SandboxLogic.h"

#include <algorithm>
#include <stdexcept>

#include "board/Cell.h"
#include "board/GridCtrl.h"
#include "board_view/DrawnGridView.h"
#include "framework/views/SpriteViews.h"
#include "engine/ui/Widgets.h"
#include "level/CurrentLevelLink.h"

namespace devtools {

void DummyLevelLogic::Awake() {
  animationMng_ = &framework::AnimationManager::Instance();
  cells_.clear();
  for (int32_t row = 0; row < RowCount; ++row)
    for (int32_t column = 0; column < ColumnCount; ++column) {
      // Rows run outermost, so the cell at (row, column) lands at index row * ColumnCount +
      // column, which Cell() relies on: (2, 3) of 8 columns is 19.
      auto cell = std::make_unique<CellCtrl>(std::make_unique<::Cell>());
      cell->Model().Init(row, column, true);
      cells_.push_back(std::move(cell));
    }
  currentGravity_ = GravityDirect::Bottom;
  if (GravityIndicator) GravityIndicator->OnInited(GravityDirect::Bottom, true);
  ShowGravityDefault(GravityDirect::Bottom, {});
}

// Both objects are borrowed and must outlive their use here. A larger board is accepted, but
// Cell() still reaches only RowCount by ColumnCount of it. The size check comes first, so a
// refused board changes nothing.
void DummyLevelLogic::UseBoard(GridCtrl& board, board_view::DrawnGridView& view) {
  if (board.Model().RowCount() < RowCount || board.Model().ColumnCount() < ColumnCount)
    throw std::invalid_argument("the sandbox board is smaller than its grid");
  board_ = &board;
  view_ = &view;
  cells_.clear();
}

ICellCtrl& DummyLevelLogic::Cell(int32_t row, int32_t column) const {
  if (!IsValid({row, column})) throw std::out_of_range("no sandbox cell at " + GridPosition(row, column).ToString());
  if (board_) return *board_->Model().Get(row, column);
  return *cells_.at(static_cast<std::size_t>(row * ColumnCount + column));
}

float DummyLevelLogic::BlowUpShapeByRailsSimultaneous(ICellCtrl& cell, const std::function<void()>& soundAction) {
  constexpr float kFade = 0.05f;
  if (soundAction) soundAction();
  if (!view_) return kFade;
  auto* cellView = &view_->CellView(cell);
  // A cell already blown up holds no piece: nothing to fade.
  auto* shown = cellView ? cellView->ShapeSpriteView() : nullptr;
  if (!shown) return kFade;
  framework::SpriteViewExtensions::ColorAlphaTo(*shown, 0, kFade, 0, false);
  engine::Ref<board_view::DrawnGridView> view(view_);
  ICellCtrl* target = &cell;
  // The piece is freed only once the fade has run. The view is held by Ref because it may be
  // destroyed in that time.
  Invoke("free blown piece", [view, target, shown] {
    auto* v = view.Get();
    if (!v) return;
    // A piece put into the cell meanwhile is not the one that faded.
    if (v->CellView(*target).ShapeSpriteView() == shown) v->DetachShape(*target, false, true);
  }, kFade);
  return kFade;
}

GravityDirect DummyLevelLogic::NextGravity(GravityDirect direct) {
  switch (direct) {
    case GravityDirect::Bottom: return GravityDirect::Left;
    case GravityDirect::Left: return GravityDirect::Top;
    case GravityDirect::Top: return GravityDirect::Right;
    default: return GravityDirect::Bottom;
  }
}

float DummyLevelLogic::ShowGravityDefault(GravityDirect direct, const std::function<void()>& soundAction) {
  if (soundAction) soundAction();
  return ShowGravityPreview ? ShowGravityPreview(direct) : 0.0f;
}

void DummyLevelLogic::SwitchGravity() {
  // With a button set, a locked one refuses the turn and a free one locks for 3 seconds. With no
  // button there is no lock and each call turns the gravity.
  if (auto* button = GravityButton.Get()) {
    if (!button->Interactable()) return;
    button->SetInteractable(false);
    engine::Ref<engine::Selectable> ref(button);
    Invoke("unlock gravity", [ref] { if (ref) ref->SetInteractable(true); }, GravityButtonLockSeconds);
  }
  const GravityDirect next = NextGravity(currentGravity_);
  ShowGravityDefault(next, {});
  currentGravity_ = next;
  if (GravityIndicator) GravityIndicator->OnGravityChanged(next);
}

void DummyLevelLogic::CollapseShape(ICellCtrl& cell, const BlowUpFunc& blowUp, float& duration, int32_t i,
                                    float& delay) const {
  duration = blowUp ? blowUp(cell) : 0.0f;
  const float k = animationMng_ ? animationMng_->BlowUpOverlapCoefficient() : 0.6f;
  const float m = animationMng_ ? animationMng_->BlowUpMinDelay() : 0.01f;
  // The wait shrinks as i grows and stops at the minimum m. With the fallback values and a 0.05 s
  // fade, i = 1 gives 0.05 - 0.03 = 0.02, and i = 2 gives -0.01, raised to 0.01.
  delay = std::max(0.0f, std::max(duration - k * duration * static_cast<float>(i), m));
}

engine::Routine DummyLevelLogic::CollapseSpecialChildren(ICellCtrl& centre, std::vector<ICellCtrl*> cells,
                                                         std::vector<GridNeighbor::NeighborType> directions,
                                                         BlowUpFunc blowUp, float maxDuration) {
  // i counts passes, not cells, so cells blown up in one pass share one overlap step.
  int32_t i = 0;
  float allDelays = 0, delay = 0, duration = 0;
  std::map<GridPosition, ICellCtrl*> remaining;
  for (ICellCtrl* cell : cells)
    if (!remaining.emplace(cell->Position(), cell).second)
      throw std::invalid_argument("two cells at " + cell->Position().ToString());
  std::vector<std::vector<GridPosition>> lines;
  for (auto d : directions) lines.push_back(GridNeighbor::GetNeighborPositions(centre.Position(), d, RowCount, ColumnCount));
  auto anyLeftOnLines = [&] {
    for (const auto& line : lines)
      for (const auto& p : line)
        if (IsValid(p) && remaining.contains(p)) return true;
    return false;
  };
  do {
    ++i;
    float passDuration = 0, passDelay = 0;
    for (std::size_t d = 0; d < directions.size(); ++d) {
      GridPosition last = GridPosition::Invalid;
      for (const auto& p : lines[d]) {
        last = p;
        auto it = remaining.find(p);
        if (it == remaining.end() || !IsValid(p)) continue;
        float cellDuration = 0, cellDelay = 0;
        CollapseShape(*it->second, blowUp, cellDuration, i, cellDelay);
        remaining.erase(it);
        passDuration = std::max(passDuration, cellDuration);
        passDelay = std::max(passDelay, cellDelay);
      }
      lines[d] = GridNeighbor::GetNeighborPositions(last, directions[d], RowCount, ColumnCount);
    }
    delay = passDelay;
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    duration = passDuration;
    // allDelays is still the start time of this pass here, so it must grow only afterwards. Two
    // 0.05 s passes with waits 0.02 and 0.01 end at 0.07.
    maxDuration = std::max(duration + allDelays, maxDuration);
    allDelays += delay;
  } while (anyLeftOnLines());
  // The passes stop at the first step where no line holds a remaining cell, so cells beyond a gap
  // are blown up here one at a time, in list order.
  for (ICellCtrl* cell : cells) {
    if (!remaining.contains(cell->Position())) continue;
    remaining.erase(cell->Position());
    ++i;
    CollapseShape(*cell, blowUp, duration, i, delay);
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    maxDuration = std::max(allDelays + duration, maxDuration);
    allDelays += delay;
  }
  // Waits out what still runs, or the caller's minimum if that is longer; an empty list waits just
  // that minimum.
  if (maxDuration - allDelays > 0) co_await engine::WaitForSeconds(maxDuration - allDelays);
}

}  // namespace devtools
