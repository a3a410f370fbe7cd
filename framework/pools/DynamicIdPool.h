#pragma once
// Small integer ids that grow on demand: Pop hands out the lowest free id
// (lengthening the bits by AddCapacity when all are in use), Push frees one.

#include <cstdint>
#include <vector>

namespace framework {

class DynamicIdPool {
 public:
  static constexpr int32_t InvalidId = -1;
  static constexpr int32_t AddCapacity = 100;
  static constexpr int32_t Step = AddCapacity;

  DynamicIdPool() : bitArray_(AddCapacity, false) {}

  int32_t Pop() {
    for (std::size_t i = 0; i < bitArray_.size(); ++i) {
      if (!bitArray_[i]) {
        bitArray_[i] = true;
        return static_cast<int32_t>(i);
      }
    }
    const auto id = static_cast<int32_t>(bitArray_.size());
    bitArray_.resize(bitArray_.size() + AddCapacity, false);
    bitArray_[static_cast<std::size_t>(id)] = true;
    return id;
  }

  // Freeing an id that is already free (or was never handed out) does nothing.
  void Push(int32_t id) {
    if (id >= 0 && static_cast<std::size_t>(id) < bitArray_.size()) bitArray_[static_cast<std::size_t>(id)] = false;
  }

  int32_t Capacity() const { return static_cast<int32_t>(bitArray_.size()); }

 private:
  std::vector<bool> bitArray_;
};

}  // namespace framework
