#pragma once
// The process-wide slot each online service lives in.

#include <memory>
#include <utility>

namespace online {

// One process-wide instance per service kind, made on first use.
template <typename T>
class ServiceSlot {
 public:
  static T& GetInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<T>();
    return *slot;
  }
  // Replaces the instance (a real service, a test's recorder).
  static void SetInstance(std::unique_ptr<T> instance) { Slot() = std::move(instance); }
  static void ResetInstance() { Slot().reset(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace online
