/*
 * Carries out the parts of a cell controller that go beyond reading the model: piece pictures are
 * passed on to the view, and the list of controllers blocking a piece is kept in order of arrival.
 * A CellCtrl without a view reads as having no picture and drops picture writes. The block
 * setters, Set and SwapShapes throw here, so a subclass that needs them must override them.
 */
#include "board/ICellCtrl.h"

#include <algorithm>
#include <stdexcept>

#include "board/IBlockCtrl.h"
#include "board/effects/MonsterCtrl.h"
#include "board/ICellView.h"
#include "framework/services/DebugUtilities.h"

CellCtrl::CellCtrlNull CellCtrl::Null;

namespace {
[[noreturn]] void NotSupported() { throw std::logic_error("Specified method is not supported."); }
[[noreturn]] void NotImplemented() { throw std::logic_error("The method or operation is not implemented."); }
}  // namespace

void CellCtrl::SetIsMoveBlocked(bool) { NotSupported(); }
void CellCtrl::SetIsMatchBlocked(bool) { NotSupported(); }
void CellCtrl::SetIsSwapBlocked(bool) { NotSupported(); }
void CellCtrl::Set(const ICellCtrl&) { NotImplemented(); }
void CellCtrl::SwapShapes(ICellCtrl&) { NotImplemented(); }

// Walks the list from the back, so of several monsters the one added last wins. Throws logic_error
// when none is found, an empty list included.
MonsterCtrl& CellCtrl::ShapeLastBlockMonsterCtrl() const {
  const auto& ctrls = model_->Shape().BlockCtrls;
  for (auto it = ctrls.rbegin(); it != ctrls.rend(); ++it)
    if (auto* monster = dynamic_cast<MonsterCtrl*>(*it)) return *monster;
  throw std::logic_error("Sequence contains no matching element");
}

bool CellCtrl::ContainsShapeView() const { return View() != nullptr && View()->ContainsShapeView(); }
// Null without a view, but on the null cell this reaches NullCellView and throws; ask
// ContainsShapeView first.
IShapeView* CellCtrl::ShapeView() const { return View() ? View()->ShapeView() : nullptr; }
void CellCtrl::SetShapeView(IShapeView* view) {
  if (View()) View()->SetShapeView(view);
}
IShapeView* CellCtrl::JoinShapeView() const { return View() ? View()->JoinShapeView() : nullptr; }
void CellCtrl::SetJoinShapeView(IShapeView* view) {
  if (View()) View()->SetJoinShapeView(view);
}
bool CellCtrl::ContainsHighlightView() const { return View() != nullptr && View()->ContainsHighlightView(); }

void CellCtrl::UpdateShapeBlockCtrls(IBlockCtrl* blockCtrl, bool value) {
  auto& list = model_->Shape().BlockCtrls;
  if (value) {
    // Duplicates are kept: a controller added twice needs two removals, as each erases one entry.
    list.push_back(blockCtrl);
  } else {
    auto it = std::find(list.begin(), list.end(), blockCtrl);
    if (it != list.end()) list.erase(it);
  }
}

std::string CellCtrl::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " Model=" + model_->ToString();
  sb += "}";
  return sb;
}

CellCtrl::CellCtrlNull::CellCtrlNull() : CellCtrl(std::make_unique<Cell::CellNull>()) {}
CellCtrl::CellCtrlNull::CellCtrlNull(GridPosition position) : CellCtrlNull() { model_->SetPosition(position); }
ICellView* CellCtrl::CellCtrlNull::View() const { return &NullCellView::Instance(); }
