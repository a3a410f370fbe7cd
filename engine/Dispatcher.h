#pragma once
// Carries callbacks from background threads to the main thread: any thread
// posts, the frame loop runs them in post order at the start of a frame.
// The instance exists from the first use on any thread (made under the
// language's once-only guard), so posts made at start-up are never lost.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class Dispatcher {
 public:
  static Dispatcher& GetInstance();
  // Drops pending callbacks; the caller's thread becomes main.
  static void ResetInstance();

  void Post(std::function<void()> callback);  // thread-safe
  // Runs what was posted before the call; callbacks posted meanwhile wait for
  // the next call. Returns how many ran. The thread that runs them is main.
  int RunPending();
  std::size_t PendingCount() const;
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_.load(std::memory_order_relaxed); }

 private:
  Dispatcher() = default;
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  std::atomic<std::thread::id> mainThread_{std::this_thread::get_id()};
};

}  // namespace engine
