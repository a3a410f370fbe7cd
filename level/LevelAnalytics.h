#pragma once
// The analytics of a level's own records: its goals and the moves dialog.

#include <cstdint>
#include <string>

#include "items/AnalyticsHelper.h"

class LevelStats;
class RequiredResourceManager;
namespace framework {
class TimeMeter;
}

// "Target1".. "TargetN": what each goal still needs, in the goals' order.
void AddRequiredResourcesData(AnalyticsBody& body, const RequiredResourceManager& goals);

// "Iteration", the goals' "Target" keys, "Duration" of the timer's
// "PlayLevel"; for "moves_bought" also "Cost" and "ForAds".
void EnqueueMovesDialogEvent(AnalyticsHelper& analytics, const std::string& eventName,
                             const RequiredResourceManager& goals, const LevelStats& stats, int64_t levelNumber,
                             const framework::TimeMeter& levelTimer, int32_t cost, bool forAds);
