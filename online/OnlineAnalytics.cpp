/*
 * Connects the analytics helper to the online services and builds the event for an ad record. The
 * hub is registered while the program's statics are initialised, before any call from the game;
 * EnqueueAdEvent then gathers the ad's fields into a body and queues it through the helper it is
 * given.
 */
#include "online/OnlineAnalytics.h"

#include "online/ads/AdsManager.h"
#include "online/analytics/AnalyticsManager.h"
#include "shop/ValutaUtils.h"

namespace {
// The helper sits below this folder: the hub hands itself in as the program loads.
[[maybe_unused]] const bool kHubRegistered = [] {
  // Each lambda looks up the manager when called, so an instance replaced later by SetInstance is
  // the one that receives events.
  AnalyticsHelper::SetHub({
      [](const std::string& eventName, const AnalyticsBody& body) {
        online::AnalyticsManager::GetInstance().EnqueueWriteEvent(eventName, body);
      },
      [](const std::string& name, int32_t value) { online::AnalyticsManager::GetInstance().SetOnceUserProperty(name, value); },
      [](Valuta valuta) { return ValutaUtils::DefineCurrencyCode(valuta); },
  });
  return true;
}();
}  // namespace

void EnqueueAdEvent(AnalyticsHelper& analytics, const std::string& eventName, const AdData& ad,
                    std::optional<std::string> result, AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("Id", AnalyticsValue{ad.Id});
  body.insert_or_assign("Platform", AnalyticsValue{ad.Platform});
  body.insert_or_assign("Placement", MakeAnalyticsEnumValue(ad.Placement));
  // Without a result the key is left out altogether, not sent empty.
  if (result) body.insert_or_assign("ShowResult", AnalyticsValue{std::move(*result)});
  AnalyticsHelper::AddExtra(body, std::move(extra));
  analytics.EnqueueEvent(eventName, std::move(body), true);
}
