/*
 * Carries plain values into the refills: one record of chances for a part, compared by value, and
 * one read-only set of streak rules. The presets hand out shared const records, so changing a
 * part's chances takes a new record instead of a write to a preset.
 */
#pragma once
// Spawn-fortune settings: the per-part chances and the game-wide streak rules.

#include <cstdint>
#include <memory>
#include <string>

struct FortuneData {
  int32_t StackActPeriod = 1;
  int32_t MinActCount = 1;
  int32_t MaxActCount = 2;
  float NextActChance = 0.8f;
  int32_t HitSameTypeRegion = 2;
  float HitChance = 0.0f;
  float HitRequiredMatchChance = 0.0f;
  float HitRequiredCollectChance = 0.0f;
  float MissChance = 0.0f;
  float MissRequiredCollectChance = 0.0f;
  float MissNotRequiredCollectChance = 0.0f;

  FortuneData() = default;
  // Sets the six chances and leaves the act settings and the region at their in-class values, so
  // TotalHitData() still has MinActCount 1 and MaxActCount 2.
  FortuneData(float hitChance, float hitRequiredMatchChance, float hitRequiredCollectChance,
              float missChance, float missRequiredCollectChance, float missNotRequiredCollectChance)
      : HitChance(hitChance),
        HitRequiredMatchChance(hitRequiredMatchChance),
        HitRequiredCollectChance(hitRequiredCollectChance),
        MissChance(missChance),
        MissRequiredCollectChance(missRequiredCollectChance),
        MissNotRequiredCollectChance(missNotRequiredCollectChance) {}

  // Shared presets, created once; nobody writes them, hence const.
  static const std::shared_ptr<const FortuneData>& DefaultData();
  static const std::shared_ptr<const FortuneData>& TotalHitData();
  static const std::shared_ptr<const FortuneData>& TotalMissData();

  std::string ToString() const;

  // Compares every field, floats exactly: a separate record built with DefaultData()'s six numbers
  // equals it, while one with NextActChance 0.7 does not.
  bool operator==(const FortuneData&) const = default;
};

class GlobalFortuneData {
 public:
  // Takes the miss pair before the hit pair, the reverse of FortuneData's order; swapped pairs
  // would still compile.
  GlobalFortuneData(int32_t missTriggerCount, float missDelta, int32_t hitTriggerCount, float hitDelta,
                    int32_t activeTurnRefillMaxCount)
      : missTriggerCount_(missTriggerCount),
        missDelta_(missDelta),
        hitTriggerCount_(hitTriggerCount),
        hitDelta_(hitDelta),
        activeTurnRefillMaxCount_(activeTurnRefillMaxCount) {}

  int32_t MissTriggerCount() const { return missTriggerCount_; }
  float MissDelta() const { return missDelta_; }
  int32_t HitTriggerCount() const { return hitTriggerCount_; }
  float HitDelta() const { return hitDelta_; }
  int32_t ActiveTurnRefillMaxCount() const { return activeTurnRefillMaxCount_; }

 private:
  int32_t missTriggerCount_;
  float missDelta_;
  int32_t hitTriggerCount_;
  float hitDelta_;
  int32_t activeTurnRefillMaxCount_;
};
