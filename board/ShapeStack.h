#pragma once
// Forced next pieces, last in first out, each with the spawn axes it may enter on.

#include <cstdint>
#include <vector>

#include "board/ShapeType.h"

struct ShapeStackData {
  static constexpr int32_t GenericAxis = -1;
  ::ShapeType ShapeType = ::ShapeType::Undefined;
  bool IsFromPopCtrl = false;
  std::vector<int32_t> SpawnAxes;

  bool Allows(int32_t axis) const {
    for (int32_t a : SpawnAxes)
      if (a == GenericAxis || a == axis) return true;
    return false;
  }
};

class ShapeStack {
 public:
  void Push(::ShapeType type, bool isFromPopCtrl, std::vector<int32_t> spawnAxes) {
    stack_.push_back({type, isFromPopCtrl, std::move(spawnAxes)});
  }
  int32_t GetValidCount(const std::vector<int32_t>& axes) const {
    int32_t count = 0;
    for (const auto& e : stack_) {
      bool valid = false;
      for (int32_t a : e.SpawnAxes) {
        if (a == ShapeStackData::GenericAxis) valid = true;
        for (int32_t b : axes)
          if (a == b) valid = true;
      }
      if (valid) ++count;
    }
    return count;
  }
  bool ContainsValidPop(int32_t axis) const {
    for (const auto& e : stack_)
      if (e.Allows(axis)) return true;
    return false;
  }
  // The most recently pushed entry that may enter on the axis; callers ask
  // ContainsValidPop first (an empty entry otherwise).
  ShapeStackData Pop(int32_t axis) {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
      if (it->Allows(axis)) {
        ShapeStackData out = std::move(*it);
        stack_.erase(std::next(it).base());
        return out;
      }
    return {};
  }
  void Clear() { stack_.clear(); }
  std::size_t Count() const { return stack_.size(); }

 private:
  std::vector<ShapeStackData> stack_;
};
