#pragma once
// Runs one action on a background thread.
//
// No thread is ever killed: Abort asks the action to stop (through the
// std::stop_token it may take as its first parameter), forgets the thread
// and marks the worker done at once. Whatever the forgotten action does
// after that no longer touches the worker: its end and its error are
// dropped. An action that throws still ends the worker, with the error kept.
//
// No thread is detached either: every worker thread is joined, once it has
// ended, by a later Start or, at process exit, after the ones still running
// have been asked to stop. An action that never looks at its token and never
// returns therefore holds up the exit instead of running on into it.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>

namespace framework {

class AsyncWorker {
 public:
  AsyncWorker();
  ~AsyncWorker();
  AsyncWorker(const AsyncWorker&) = delete;
  AsyncWorker& operator=(const AsyncWorker&) = delete;

  bool IsDone() const;
  void SetIsDone(bool value);

  // Starts `action(args...)` on a new thread; an action whose first parameter
  // is a std::stop_token gets the token Abort signals. Arguments are copied.
  // Starting a running worker forgets the first run.
  template <typename F, typename... Args>
  void Start(F&& action, Args&&... args) {
    std::function<void(std::stop_token)> body;
    if constexpr (std::is_invocable_v<std::decay_t<F>&, std::stop_token, std::decay_t<Args>&...>) {
      body = [f = std::forward<F>(action), tup = std::make_tuple(std::forward<Args>(args)...)](
                 std::stop_token token) mutable {
        std::apply([&](auto&... a) { f(token, a...); }, tup);
      };
    } else {
      body = [f = std::forward<F>(action), tup = std::make_tuple(std::forward<Args>(args)...)](
                 std::stop_token) mutable { std::apply([&](auto&... a) { f(a...); }, tup); };
    }
    Launch(std::move(body));
  }

  // Asks the action to stop, forgets it and marks the worker done.
  void Abort();

  // The error of the last run's action, if it threw.
  std::exception_ptr Error() const;
  std::optional<std::string> ErrorMessage() const;

  // Waits up to `timeout` for the worker to be done; true when it is.
  bool WaitUntilDone(std::chrono::milliseconds timeout) const;

 private:
  struct Shared {
    mutable std::mutex lockObj;
    std::condition_variable changed;
    bool isDone = true;
    std::uint64_t run = 0;  // the run whose end may still mark the worker done
    std::exception_ptr error;
    std::optional<std::string> errorMessage;
  };

  void Launch(std::function<void(std::stop_token)> body);
  void Forget();

  std::shared_ptr<Shared> shared_;
  bool running_ = false;  // a thread of this worker has been started and not yet forgotten
  std::stop_source stop_;
};

}  // namespace framework
