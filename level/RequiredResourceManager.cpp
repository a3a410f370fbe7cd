/*
 * Keeps the goal table and moves pieces through it: a lock reserves one unit of a goal's need, an
 * unlock turns that reservation into a collected count, and the direct decrement skips the
 * reservation. Changes to the counts of a single goal are made first and then reported to the
 * observer, so it reads the new values. The set of collectable types is separate state that the
 * goal counts neither read nor change.
 */
#include "level/RequiredResourceManager.h"

#include <algorithm>
#include <stdexcept>

#include "board/CellEffectUtils.h"

// Fills the table it is given, not the member, so a throw halfway through a list leaves the goals
// in play untouched.
void RequiredResourceManager::AddGoalTo(RequiredResourcesMap& table, ShapeType type, int32_t required,
                                        RequiredType requiredType) {
  const std::string name(framework::EnumToString(type));
  if (required < 0)
    throw std::invalid_argument("A goal of " + std::to_string(required) + " " + name + " makes no sense");
  RequiredResource goal;
  goal.Type = type;
  goal.Required = required;
  goal.RequiredType = requiredType;
  if (!table.try_emplace(type, std::move(goal)).second)
    throw std::invalid_argument("The level part lists the goal " + name + " twice");
}

// A part whose goals all require nothing has no shares to hand out: every
// weight is 0 rather than 0/0.
void RequiredResourceManager::RecalculateWeights() {
  // Summed in 64 bits because several large 32-bit counts could overflow. Goals of 10 and 30 get
  // the weights 0.25 and 0.75.
  int64_t sum = 0;
  for (const auto& [type, goal] : requiredResources_) sum += std::max(goal.Required, 0);
  for (auto& [type, goal] : requiredResources_)
    goal.Weight = sum > 0 ? static_cast<float>(goal.Required) / static_cast<float>(sum) : 0.0f;
}

RequiredResourceManager::ResourceList RequiredResourceManager::RequiredResources() const {
  ResourceList list;
  list.reserve(requiredResources_.size());
  // The entries point into the table, so later count changes show through a list already handed
  // out.
  for (const auto& [type, goal] : requiredResources_) list.push_back(&goal);
  return list;
}

namespace {
[[noreturn]] void ThrowNoGoal(ShapeType type) {
  throw std::out_of_range("No goal of " + std::string(framework::EnumToString(type)));
}
}  // namespace

const RequiredResourceManager::RequiredResource& RequiredResourceManager::GetRequiredResource(ShapeType type) const {
  if (const auto* goal = requiredResources_.TryGet(type)) return *goal;
  ThrowNoGoal(type);
}

RequiredResourceManager::RequiredResource& RequiredResourceManager::Goal(ShapeType type) {
  if (auto* goal = requiredResources_.TryGet(type)) return *goal;
  ThrowNoGoal(type);
}

void RequiredResourceManager::Report(const RequiredResource& resource, int32_t delta) const {
  if (observer_) observer_->OnChangeRequiredResource(resource, delta, RequiredResources());
}

bool RequiredResourceManager::NeedRequiredResource(ShapeType type) const {
  const auto* goal = requiredResources_.TryGet(type);
  return goal && goal->Remain() > 0;
}

bool RequiredResourceManager::TryLockResource(ShapeType type, const CollapseData& collapseData) {
  // Also keeps Goal below from throwing for a type without a goal. With Required 3, HaveCount 1
  // and one piece locked, Remain is 1: this lock succeeds and the next is refused.
  if (!NeedRequiredResource(type)) return false;
  Goal(type).LockCollapseDatas.insert(&collapseData);
  return true;
}

void RequiredResourceManager::UnlockResources(const CollapseDataList& collapseDatas) {
  for (auto& [type, goal] : requiredResources_) {
    if (goal.LockCollapseDatas.empty()) continue;
    int32_t arrived = 0;
    // Erasing while counting means a record listed twice counts once, and one never locked for
    // this goal counts not at all.
    for (const auto& data : collapseDatas)
      if (data && goal.LockCollapseDatas.erase(data.get())) ++arrived;
    if (arrived == 0) continue;
    // The erased locks raised Remain by the same number, so it ends unchanged and only
    // CurrentRemain drops.
    goal.HaveCount += arrived;
    Report(goal, arrived);
  }
}

void RequiredResourceManager::DecrRequiredResource(ShapeType type, int32_t value) {
  auto& goal = Goal(type);
  // A value of 5 with Remain 3 counts 3. A negative value or a Remain below zero counts 0, which
  // is still reported.
  const int32_t counted = std::max(std::min(value, goal.Remain()), 0);
  goal.HaveCount += counted;
  Report(goal, counted);
}

bool RequiredResourceManager::TryDecrRequiredResource(ShapeType type, int32_t value) {
  if (!NeedRequiredResource(type)) return false;
  DecrRequiredResource(type, value);
  return true;
}

void RequiredResourceManager::IncrRequiredResource(ShapeType type, int32_t value) {
  auto& goal = Goal(type);
  // Every weight shares the changed sum, so all are recalculated before the report. Growing a
  // finished goal makes it needed again.
  goal.Required += value;
  RecalculateWeights();
  Report(goal, -value);
}

bool RequiredResourceManager::IsRequiredResourcesDone() const {
  // Remain subtracts locked pieces, so this can be true while the last ones are still flying. An
  // empty table is done as well.
  return std::all_of(requiredResources_.begin(), requiredResources_.end(),
                     [](const auto& entry) { return entry.second.Remain() <= 0; });
}

void RequiredResourceManager::Reset() {
  for (auto& [type, goal] : requiredResources_) goal.HaveCount = 0;
}

void RequiredResourceManager::SetAvailable(ShapeType type, bool available) {
  if (available)
    AddType(type);
  else
    RemoveType(type);
  if (observer_) observer_->OnChangeRequiredResourceAvailability(type, available);
}

void RequiredResourceManager::ChangeEffectRequiredResource(CellEffectType cellEffectType, int32_t count) {
  ShapeType shapeType = ShapeType::Undefined;
  // Effects without a shape type, or whose shape has no goal, are ignored here, so the calls below
  // do not reach the throw in Goal.
  if (!CellEffectUtils::TryDefineShapeType(cellEffectType, shapeType)) return;
  const auto* goal = requiredResources_.TryGet(shapeType);
  if (!goal) return;
  if (goal->RequiredType == RequiredType::Variable)
    IncrRequiredResource(shapeType, count);
  else
    DecrRequiredResource(shapeType, count);
}
