/*
 * Spreads pool trimming over time and hands out ids from a fixed range. The trimmer's queue
 * rotates, so pools left out of one pass come first in the next.
 */
#include "framework/pools/ObjectPools.h"

namespace framework {

PoolTrimmer::PoolTrimmer(int poolTrimObjectsIterationLimit, float poolTrimPeriodSeconds)
    : poolTrimObjectsIterationLimit_(poolTrimObjectsIterationLimit),
      poolTrimPeriodSeconds_(poolTrimPeriodSeconds),
      poolTrimTimeSeconds_(poolTrimPeriodSeconds) {}

// The queue does not own the pool, which must outlive the trimmer.
void PoolTrimmer::RegisterPool(IPool* pool) { poolTrimQueue_.push_back(pool); }

bool PoolTrimmer::TryTrim(float deltaTime, const std::function<void(IPool*)>& onTrimAction) {
  if (poolTrimTimeSeconds_ > 0) {
    poolTrimTimeSeconds_ -= deltaTime;
    return false;
  }
  const std::size_t n = poolTrimQueue_.size();
  int sum = 0;
  // The budget counts items held before trimming and is checked between pools: with a limit of
  // 100, pools of 80 and 50 are both trimmed and a third waits. The bound n keeps a pass from
  // going round twice.
  for (std::size_t i = 0; i < n && sum < poolTrimObjectsIterationLimit_; ++i) {
    IPool* pool = poolTrimQueue_.front();
    poolTrimQueue_.pop_front();
    const int count = pool->Count();
    pool->Trim();
    if (onTrimAction) onTrimAction(pool);
    poolTrimQueue_.push_back(pool);
    sum += count;
  }
  poolTrimTimeSeconds_ = poolTrimPeriodSeconds_;
  return true;
}

IdPool::IdPool(int capacity) : bitArray_(static_cast<std::size_t>(capacity > 0 ? capacity : 0), false) {}

int IdPool::Pop() {
  for (std::size_t i = 0; i < bitArray_.size(); ++i) {
    if (!bitArray_[i]) {
      bitArray_[i] = true;
      return static_cast<int>(i);
    }
  }
  throw InvalidOperationException("There is no free pooled id!");
}

void IdPool::Push(int id) {
  if (id >= 0 && static_cast<std::size_t>(id) < bitArray_.size()) bitArray_[static_cast<std::size_t>(id)] = false;
}

}  // namespace framework
