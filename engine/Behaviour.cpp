/*
 * Forwards a behaviour's enabling, routines and delayed calls to the current World, which does the
 * scheduling. The behaviour passes itself as the host, and only the two state queries at the top
 * are answered from its own fields.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) { World::Current().SetEnabled(*this, enabled); }

bool Behaviour::IsActiveAndEnabled() const { return on_; }

// Walks the host's linked list, so the cost grows with the number of routines.
int Behaviour::RunningRoutineCount() const {
  int n = 0;
  for (const detail::RoutineTask* t = routines_; t; t = t->hostNext) ++n;
  return n;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return World::Current().StartRoutine(*this, {}, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
  return World::Current().StartRoutine(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

// Passing the name's address limits the stop to that name; a null pointer means every routine. The
// invoke calls below use the same convention.
void Behaviour::StopRoutine(std::string_view name) { World::Current().StopRoutines(*this, &name); }

void Behaviour::StopAllRoutines() { World::Current().StopRoutines(*this, nullptr); }

void Behaviour::Invoke(std::string name, std::function<void()> action, float delay) {
  // A rate of 0 marks a call that does not repeat.
  World::Current().ScheduleInvoke(*this, std::move(name), std::move(action), delay, 0);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> action, float delay, float rate) {
  // Written as a negation so that NaN is refused too; a 0 let through would look like a single
  // call.
  if (!(rate > 0)) {
    Log::Engine()->error("InvokeRepeating '{}' on '{}' refused: the rate must be above 0", name,
                         GetGameObject().Name());
    return;
  }
  World::Current().ScheduleInvoke(*this, std::move(name), std::move(action), delay, rate);
}

void Behaviour::CancelInvoke() { World::Current().CancelInvokes(*this, nullptr); }

void Behaviour::CancelInvoke(std::string_view name) { World::Current().CancelInvokes(*this, &name); }

bool Behaviour::IsInvoking() const { return World::Current().IsInvoking(*this, nullptr); }

bool Behaviour::IsInvoking(std::string_view name) const { return World::Current().IsInvoking(*this, &name); }

}  // namespace engine
