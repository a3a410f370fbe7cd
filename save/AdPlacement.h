#pragma once
// Rewarded-ad placements; also the keys of the saved last-show times.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class AdPlacement : int32_t {
  RewardedVideo = 0,
  LifeVideo = 1,
  LevelMenuTV = 2,
  MovesPackVideo = 3,
};

enum class AdShowResult : int32_t { Fail = 0, Skip = 1, Complete = 2 };

GAME_ENUM_NAMES(AdPlacement, RewardedVideo, LifeVideo, LevelMenuTV, MovesPackVideo)
GAME_ENUM_NAMES(AdShowResult, Fail, Skip, Complete)
