#pragma once
// A small insertion-ordered set of cells for the match finder's scratch: the
// cells of one pass and one match are few, so a flat list beats hashing.

#include <algorithm>
#include <initializer_list>
#include <vector>

class ICellCtrl;

class CellSet {
 public:
  CellSet() = default;
  CellSet(std::initializer_list<ICellCtrl*> cells) {
    for (auto* c : cells) insert(c);
  }

  bool contains(const ICellCtrl* cell) const { return std::find(cells_.begin(), cells_.end(), cell) != cells_.end(); }
  bool insert(ICellCtrl* cell) {
    if (contains(cell)) return false;
    cells_.push_back(cell);
    return true;
  }
  void clear() { cells_.clear(); }
  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

 private:
  std::vector<ICellCtrl*> cells_;
};
