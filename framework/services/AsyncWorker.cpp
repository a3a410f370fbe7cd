#include "framework/services/AsyncWorker.h"

#include "engine/Log.h"

namespace framework {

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
  if (!thread_) return;
  stop_.request_stop();
  thread_->detach();  // the thread keeps the shared state alive until it ends
  thread_.reset();
}

void AsyncWorker::Launch(std::function<void(std::stop_token)> body) {
  Forget();
  stop_ = std::stop_source();
  std::uint64_t run;
  {
    std::lock_guard lock(shared_->lockObj);
    run = ++shared_->run;
    shared_->isDone = false;
    shared_->error = nullptr;
    shared_->errorMessage.reset();
  }
  thread_.emplace([shared = shared_, run, token = stop_.get_token(), body = std::move(body)]() mutable {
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
  });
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
