/*
 * Turns a gravity into a walk over the whole grid by wrapping an inner index and then stepping the
 * outer one. Init must come first: it parks the position one step before the first cell, so
 * MoveNext runs before Current.
 */
#include "match/GridIterators.h"

bool BottomGravityGridIterator::MoveNext() {
  if (++currentColumn_ >= Columns()) {
    currentColumn_ = 0;
    ++currentRow_;
  }
  // The column test ends the walk at once on a grid without columns, where the row alone could
  // still be in range.
  return currentRow_ < Rows() && Columns() > 0;
}

bool TopGravityGridIterator::MoveNext() {
  if (--currentColumn_ < 0) {
    currentColumn_ = Columns() - 1;
    --currentRow_;
  }
  return currentRow_ >= 0 && Columns() > 0;
}

bool LeftGravityGridIterator::MoveNext() {
  if (++currentRow_ >= Rows()) {
    currentRow_ = 0;
    --currentColumn_;
  }
  return currentColumn_ >= 0 && Rows() > 0;
}

bool RightGravityGridIterator::MoveNext() {
  if (--currentRow_ < 0) {
    currentRow_ = Rows() - 1;
    ++currentColumn_;
  }
  return currentColumn_ < Columns() && Rows() > 0;
}

// Each gravity has one static iterator, so two walks of the same gravity must not overlap.
BaseGridIterator& BaseGridIterator::ForGravity(GravityDirect gravity) {
  static BottomGravityGridIterator bottom;
  static TopGravityGridIterator top;
  static LeftGravityGridIterator left;
  static RightGravityGridIterator right;
  switch (gravity) {
    case GravityDirect::Top: return top;
    case GravityDirect::Left: return left;
    case GravityDirect::Right: return right;
    default: return bottom;
  }
}
