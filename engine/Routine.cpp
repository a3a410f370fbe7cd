#include "engine/Routine.h"

#include "engine/World.h"

namespace engine {

void Routine::promise_type::AdoptOwner(Behaviour& b) {
  owner = &b;
  ownerLife = b.LifeToken();
  World::CountOwnedFrame(b, +1);
}

Routine::promise_type::~promise_type() {
  if (owner && ownerLife && ownerLife->object) World::CountOwnedFrame(*owner, -1);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // Ended within the first step: back to the co_await that started it.
  if (p.runningInline || !p.continuation) return std::noop_coroutine();
  if (p.task) p.task->leaf = p.continuation;
  return p.continuation;
}

bool Routine::await_suspend(Handle parent) {
  auto& child = handle_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  child.awaiter = this;
  if (child.owner && World::OwnerLost(*child.owner, child.ownerLife)) {
    aborted_ = World::AbortedError(child.ownerLife);
    Destroy();
    return false;
  }
  // The first step runs here rather than by a transfer, so that awaiting
  // many routines that end at once does not deepen the stack.
  if (child.task) child.task->leaf = handle_;
  child.runningInline = true;
  handle_.resume();
  child.runningInline = false;
  if (!handle_.done()) return true;
  if (child.task) child.task->leaf = parent;
  return false;
}

void Routine::await_resume() {
  if (aborted_) std::rethrow_exception(std::exchange(aborted_, {}));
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
