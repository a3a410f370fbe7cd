/*
 * Hands out one shared view, built on first use, whose picture getters throw instead of returning
 * null.
 */
#include "board/ICellView.h"

#include <stdexcept>

NullCellView& NullCellView::Instance() {
  static NullCellView instance;
  return instance;
}

IShapeView* NullCellView::ShapeView() const { throw std::logic_error("The null cell view holds no piece."); }
IShapeView* NullCellView::JoinShapeView() const { throw std::logic_error("The null cell view holds no piece."); }
