#pragma once
// Small integer ids: Pop hands out the lowest free id, Push frees one again.

#include <cstdint>
#include <vector>

namespace framework {

class DynamicIdPool {
 public:
  static constexpr int32_t Step = 100;

  DynamicIdPool() : used_(Step, false) {}

  int32_t Pop() {
    for (std::size_t i = 0; i < used_.size(); ++i) {
      if (!used_[i]) {
        used_[i] = true;
        return static_cast<int32_t>(i);
      }
    }
    auto id = static_cast<int32_t>(used_.size());
    used_.resize(used_.size() + Step, false);
    used_[static_cast<std::size_t>(id)] = true;
    return id;
  }

  // Freeing an id that is already free (or was never handed out) does nothing.
  void Push(int32_t id) {
    if (id >= 0 && static_cast<std::size_t>(id) < used_.size()) used_[static_cast<std::size_t>(id)] = false;
  }

 private:
  std::vector<bool> used_;
};

}  // namespace framework
