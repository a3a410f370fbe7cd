/*
 * Builds the body of a level event as keys and values and hands it to the analytics helper's
 * queue; goals, statistics and timer are just read.
 */
#include "level/LevelAnalytics.h"

#include <fmt/format.h>

#include "framework/project/ProjectUtilities.h"
#include "framework/services/TimeMeter.h"
#include "level/RequiredResourceManager.h"
#include "match/LevelStats.h"

void AddRequiredResourcesData(AnalyticsBody& body, const RequiredResourceManager& goals) {
  // Keys count from 1 and goals with nothing left keep their place: remains of 3 and 0 give
  // Target1 = 3 and Target2 = 0.
  int index = 1;
  for (const auto* goal : goals.RequiredResources())
    body.insert_or_assign(fmt::format("Target{}", index++), AnalyticsValue{goal->Remain()});
}

void EnqueueMovesDialogEvent(AnalyticsHelper& analytics, const std::string& eventName,
                             const RequiredResourceManager& goals, const LevelStats& stats, int64_t levelNumber,
                             const framework::TimeMeter& levelTimer, int32_t cost, bool forAds) {
  AnalyticsBody body;
  body.insert_or_assign("Iteration", AnalyticsValue{stats.MovesPackUsedWhenFailed()});
  AddRequiredResourcesData(body, goals);
  body.insert_or_assign("Duration",
                        AnalyticsValue{framework::ProjectUtilities::GetEventTimeInSeconds(levelTimer, "PlayLevel")});
  // The price keys go out under this one event name; with another name cost and forAds are
  // ignored.
  if (eventName == "moves_bought") {
    body.insert_or_assign("Cost", AnalyticsValue{cost});
    body.insert_or_assign("ForAds", AnalyticsValue{forAds});
  }
  analytics.EnqueueLevelEvent(eventName, levelNumber, std::move(body));
}
