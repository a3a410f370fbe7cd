#pragma once
// The pace of the board's animations: the chosen animation speed and the table
// of board-effect timings derived from it (base seconds divided by the speed).
// The drawn board view and the headless one both read their durations here,
// so a level plays the same with and without drawing.

#include <cstdint>

#include "framework/utilities/Enum.h"

namespace framework {

class AnimationManager {
 public:
  enum class AnimationSpeed : int32_t { Normal = 1, Fast = 5, BotSuperfast = 100 };

  static constexpr const char* AnimationSpeedKey = "animation_speed";

  // The one instance; created on first use from the stored preference.
  static AnimationManager& Instance();
  // Drops the instance so that the next Instance() reads the preference again (tests).
  static void ResetInstance();

  // Recomputes every timing from its base; stores the speed only when asked.
  void SetAnimationSpeed(AnimationSpeed speed, bool storeSpeed);

  AnimationSpeed AnimSpeed() const { return animSpeed_; }
  float AnimationSpeedMod() const { return animationSpeedMod_; }
  float ExplosionAnimSpeedMod() const { return explosionAnimSpeedMod_; }
  float MoveToEndPointOverlapCoefficient() const { return moveToEndPointOverlapCoefficient_; }
  float BlowUpOverlapCoefficient() const { return blowUpOverlapCoefficient_; }

#define GAME_ANIMATION_TIMINGS(X)                                  \
  X(LevelToolCounterChangeDelay, 0.1f)                             \
  X(GestureMoveDuration, 0.2f)                                     \
  X(GestureMoveForShuffleMaxDuration, 0.5f)                        \
  X(UnitMoveDuration, 0.1f)                                        \
  X(UnitMoveToEndPointDuration, 0.12f)                             \
  X(ShowMonsterBlockDelay, 4 * 0.1f)                               \
  X(PreCollapseDuration, 0.2f)                                     \
  X(MoveToEndPointMinDelay, 0.01f)                                 \
  X(MoveToEndPointFlyBlowUpEffectDelay, 0.1f)                      \
  X(MoveToEndPointFlyBlowUpStartEffectDelay, 14.0f / 60.0f)        \
  X(MoveToEndPointFlyFinishEffectDelay, 2.0f / 60.0f)              \
  X(MoveToEndPointGulFlyStartEffectDelay, 0.1f)                    \
  X(MoveToEndPointCrystalFlyStartEffectDelay, 0.1f)                \
  X(BlowUpMatchDelay, 0.35f)                                       \
  X(BlowUpSuperInMatchChainDelay, 0.5f)                            \
  X(BlowUpMinDelay, 0.01f)                                         \
  X(BlowUpEffectDelay, 1.0f / 6.0f)                                \
  X(DynamiteExplosionAfterStartDelay, 0.25f)                       \
  X(SpecialChildExplosionAfterStartDelay, 0.07f)                   \
  X(OpacityChangeShowBuildingFrameDelay, 0.08f)                    \
  X(OpacityMoveFloorsInBuildingPanel, 1.0f)                        \
  X(UnitConvertUnusedMovesDuration, 0.4f)                          \
  X(DelayBetweenAnimationAndShuffle, 1.0f)                         \
  X(LaserMovingTime, 0.75f)                                        \
  X(MonsterConvertEffectDelay, 0.3f)                               \
  X(MonsterConvertSoundDelay, 23.0f / 60.0f)                       \
  X(FireworkRocketFlyingDefaultDuration, 0.5f)                     \
  X(FireworkRocketLaunchInterval, 0.08f)                           \
  X(FireworkFireworkRocketLaunchInterval, 0.06f)                   \
  X(PropellerGatheringDelay, 0.8f)                                 \
  X(PropPropSecondGatheringDelay, 0.12f)                           \
  X(PropellerFlyingToLastChildDuration, 0.5f)                      \
  X(ScotchActivationExpandDuration, 0.6f)                          \
  X(ScotchActivationReduceDuration, 0.4f)                          \
  X(ScotchAfterActivationDelay, -0.1f)                             \
  X(FreezeWaveDelayCoefficient, 0.08f)                             \
  X(ScotchGatheringDelay, 0.17f)                                   \
  X(RailsGatheringDelay, 1.0f / 60.0f)                             \
  X(WeddingShapesShiftDuration, 0.2f)                              \
  X(WeddingShapesFadeDuration, 0.05f)                              \
  X(WeddingSpawnSuperDelay, 0.16f)                                 \
  X(WeddingAfterSpawnDelay, 0.2f)                                  \
  X(PropellerFireworkExplosionEffectDelay, 0.33f)                  \
  X(PropellerFireworkExplosionEffectSoundDelay, 40.0f / 60.0f)     \
  X(PropellerFireworkRocketDelay1, 0.4f)                           \
  X(PropellerFireworkRocketDelay2, 0.5f)                           \
  X(PropellerFireworkRocketDelay3, 0.6f)                           \
  X(PropellerFireworkRocketEffectSoundDelay, 25.0f / 60.0f)        \
  X(PropellerFireworkRocketFlyingToCellDuration, 1.2f)             \
  X(PropellerFireworkGatheringDelay, 41.0f / 60.0f)                \
  X(RailsPropellerRailsDelay, 0.1f)                                \
  X(RailsPropellerProfitCellGatherDelay, 0.5f)                     \
  X(RailsPropellerAfterProfitCellGatherDelay, 0.4f)

#define GAME_ANIMATION_GETTER(name, base) \
  float name() const { return name##_; }
  GAME_ANIMATION_TIMINGS(GAME_ANIMATION_GETTER)
#undef GAME_ANIMATION_GETTER

  AnimationManager(const AnimationManager&) = delete;
  AnimationManager& operator=(const AnimationManager&) = delete;

 private:
  AnimationManager();

  AnimationSpeed animSpeed_ = AnimationSpeed::Normal;
  float animationSpeedMod_ = 1.0f;
  float explosionAnimSpeedMod_ = 1.0f;
  float moveToEndPointOverlapCoefficient_ = 0.6f;
  float blowUpOverlapCoefficient_ = 0.6f;
#define GAME_ANIMATION_FIELD(name, base) float name##_ = base;
  GAME_ANIMATION_TIMINGS(GAME_ANIMATION_FIELD)
#undef GAME_ANIMATION_FIELD
};

}  // namespace framework

GAME_ENUM_NAMES(framework::AnimationManager::AnimationSpeed, Normal, Fast, BotSuperfast)
