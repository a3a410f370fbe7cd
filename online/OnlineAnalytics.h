#pragma once
// The analytics of the ads' records; this folder's hub is where the game's
// events go when no sink is set.

#include <optional>
#include <string>

#include "items/AnalyticsHelper.h"

struct AdData;

void EnqueueAdEvent(AnalyticsHelper& analytics, const std::string& eventName, const AdData& ad,
                    std::optional<std::string> result = std::nullopt, AnalyticsBody extra = {});
