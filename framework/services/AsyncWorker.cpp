#include "framework/services/AsyncWorker.h"

#include <atomic>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace framework {
namespace {

// Owns every worker thread. An ended thread is joined at the next launch; at
// exit the ones still running are asked to stop and joined, so no worker
// thread runs on into the teardown of the process's statics.
class WorkerThreads {
 public:
  static WorkerThreads& Get() {
    static WorkerThreads threads;
    return threads;
  }

  ~WorkerThreads() {
    std::vector<Entry> entries;
    {
      std::lock_guard lock(mutex_);
      entries.swap(entries_);
    }
    for (auto& e : entries) e.stop.request_stop();
    for (auto& e : entries) {
      if (!e.thread.joinable()) continue;
      // An action that ends the process itself cannot wait for its own end.
      if (e.thread.get_id() == std::this_thread::get_id()) e.thread.detach();
      else e.thread.join();
    }
  }

  void Add(std::thread thread, std::stop_source stop, std::shared_ptr<std::atomic<bool>> ended) {
    std::vector<std::thread> finished;
    {
      std::lock_guard lock(mutex_);
      for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->ended->load()) {
          finished.push_back(std::move(it->thread));
          it = entries_.erase(it);
        } else {
          ++it;
        }
      }
      entries_.push_back({std::move(thread), std::move(stop), std::move(ended)});
    }
    for (auto& t : finished) t.join();
  }

 private:
  struct Entry {
    std::thread thread;
    std::stop_source stop;
    std::shared_ptr<std::atomic<bool>> ended;  // set as the thread's last act
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace

AsyncWorker::AsyncWorker() : shared_(std::make_shared<Shared>()) {}

AsyncWorker::~AsyncWorker() { Forget(); }

bool AsyncWorker::IsDone() const {
  std::lock_guard lock(shared_->lockObj);
  return shared_->isDone;
}

void AsyncWorker::SetIsDone(bool value) {
  {
    std::lock_guard lock(shared_->lockObj);
    shared_->isDone = value;
  }
  shared_->changed.notify_all();
}

void AsyncWorker::Forget() {
  if (!running_) return;
  stop_.request_stop();  // the thread keeps the shared state alive until it ends
  running_ = false;
}

void AsyncWorker::Launch(std::function<void(std::stop_token)> body) {
  Forget();
  auto& threads = WorkerThreads::Get();  // made before the thread, so it is torn down after it ends
  stop_ = std::stop_source();
  std::uint64_t run;
  {
    std::lock_guard lock(shared_->lockObj);
    run = ++shared_->run;
    shared_->isDone = false;
    shared_->error = nullptr;
    shared_->errorMessage.reset();
  }
  auto ended = std::make_shared<std::atomic<bool>>(false);
  auto threadBody = [shared = shared_, run, token = stop_.get_token(), body = std::move(body), ended]() mutable {
    struct MarkEnded {
      std::atomic<bool>& ended;
      ~MarkEnded() { ended.store(true); }
    } markEnded{*ended};
    std::exception_ptr error;
    std::optional<std::string> message;
    try {
      body(token);
    } catch (const std::exception& e) {
      error = std::current_exception();
      message = e.what();
    } catch (...) {
      error = std::current_exception();
      message = "unknown error";
    }
    auto isCurrent = [&] {
      std::lock_guard lock(shared->lockObj);
      return shared->run == run;
    };
    // Log before the worker reads as done: once it is done the thread touches
    // nothing but the shared state, so callers may tear down right after.
    // A forgotten run's error is dropped without a word.
    if (message && isCurrent()) engine::Log::Get("framework")->error("AsyncWorker action failed: {}", *message);
    {
      std::lock_guard lock(shared->lockObj);
      if (shared->run != run) return;
      shared->isDone = true;
      shared->error = error;
      shared->errorMessage = message;
    }
    shared->changed.notify_all();
  };
  std::thread thread;
  try {
    thread = std::thread(std::move(threadBody));
  } catch (const std::system_error& e) {
    // No thread to run the action: the worker must not read as running for ever.
    {
      std::lock_guard lock(shared_->lockObj);
      shared_->isDone = true;
      shared_->error = std::current_exception();
      shared_->errorMessage = e.what();
    }
    shared_->changed.notify_all();
    throw;
  }
  running_ = true;
  threads.Add(std::move(thread), stop_, std::move(ended));
}

void AsyncWorker::Abort() {
  Forget();
  {
    std::lock_guard lock(shared_->lockObj);
    ++shared_->run;  // whatever the old run does from now on is dropped
    shared_->isDone = true;
  }
  shared_->changed.notify_all();
}

std::exception_ptr AsyncWorker::Error() const {
  std::lock_guard lock(shared_->lockObj);
  return shared_->error;
}

std::optional<std::string> AsyncWorker::ErrorMessage() const {
  std::lock_guard lock(shared_->lockObj);
  return shared_->errorMessage;
}

bool AsyncWorker::WaitUntilDone(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(shared_->lockObj);
  return shared_->changed.wait_for(lock, timeout, [&] { return shared_->isDone; });
}

}  // namespace framework
