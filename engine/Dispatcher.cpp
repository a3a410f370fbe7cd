/*
 * Queues callbacks under a mutex and runs them in batches with the mutex released, so a callback
 * may itself post.
 */
#include "engine/Dispatcher.h"

#include <exception>

#include "engine/Log.h"

namespace engine {
Dispatcher& Dispatcher::GetInstance() {
  // Never destroyed: threads may still post during static destruction.
  static Dispatcher* instance = new Dispatcher();
  return *instance;
}

void Dispatcher::ResetInstance() {
  Dispatcher& d = GetInstance();
  // Declared outside the lock's scope, so the dropped callbacks and their captures are destroyed
  // after the mutex is released; a capture whose destructor posts would otherwise deadlock.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(d.mutex_);
    dropped.swap(d.queue_);
  }
  d.mainThread_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void Dispatcher::Post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(callback));
}

int Dispatcher::RunPending() {
  mainThread_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // If A is queued and posts B while running, this call runs A and returns 1; B stays in the
    // queue.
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
    // A callback that threw counts as run too.
    ++ran;
  }
  return ran;
}

std::size_t Dispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
