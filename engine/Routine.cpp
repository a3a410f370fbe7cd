#include "engine/Routine.h"

#include "engine/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->leaf = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task) child.task->leaf = handle_;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) {
    auto error = handle_.promise().error;
    handle_.promise().error = nullptr;
    std::rethrow_exception(error);
  }
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
  if (auto* task = h.promise().task) {
    task->leaf = h;
    World::Current().SetWait(*task, kind, seconds, std::move(until));
  }
}
}  // namespace detail

bool RoutineHandle::IsRunning() const {
  auto t = task_.lock();
  return t && !t->finished && !t->cancelled;
}

void RoutineHandle::Stop() const {
  if (auto t = task_.lock()) World::Current().CancelTask(*t);
}

}  // namespace engine
