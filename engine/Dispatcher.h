#pragma once
// Carries callbacks from background threads to the main thread: any thread
// posts, the frame loop runs them in post order at the start of a frame.

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class Dispatcher {
 public:
  static Dispatcher& GetInstance();
  static void ResetInstance();  // drops pending callbacks; the caller's thread becomes main

  void Post(std::function<void()> callback);  // thread-safe
  // Runs what was posted before the call; callbacks posted meanwhile wait for
  // the next call. Returns how many ran.
  int RunPending();
  std::size_t PendingCount() const;
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  Dispatcher() = default;
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace engine
