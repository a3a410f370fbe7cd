#include "engine/Dispatcher.h"

#include <exception>
#include <memory>

#include "engine/Log.h"

namespace engine {
namespace {
std::unique_ptr<Dispatcher>& Instance() {
  static std::unique_ptr<Dispatcher> instance;
  return instance;
}
}  // namespace

Dispatcher& Dispatcher::GetInstance() {
  auto& p = Instance();
  if (!p) p.reset(new Dispatcher());
  return *p;
}

void Dispatcher::ResetInstance() { Instance().reset(new Dispatcher()); }

void Dispatcher::Post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(callback));
}

int Dispatcher::RunPending() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  int ran = 0;
  for (auto& cb : batch) {
    try {
      cb();
    } catch (const std::exception& e) {
      Log::Engine()->error("Dispatched callback failed: {}", e.what());
    } catch (...) {
      Log::Engine()->error("Dispatched callback failed");
    }
    ++ran;
  }
  return ran;
}

std::size_t Dispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
