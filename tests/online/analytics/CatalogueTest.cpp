// The event-name table: each name once, and every name a service treats on
// its own is one of them.

#include <algorithm>
#include <set>

#include "AnalyticsTestSupport.h"
#include "online/analytics/AnalyticsCatalogue.h"

namespace analytics_test {
namespace {

bool Known(std::string_view name) {
  const auto& all = online::AllAnalyticEventNames;
  // The argument is a string_view, so names are compared by their text, not by pointer.
  return std::find(all.begin(), all.end(), name) != all.end();
}

TEST(AnalyticsCatalogue, EveryEventNameIsThereOnce) {
  // The set folds repeats together: a table of 50 names with one repeated gives 49 against 50, and
  // the test fails.
  const std::set<std::string_view> unique(online::AllAnalyticEventNames.begin(), online::AllAnalyticEventNames.end());
  EXPECT_EQ(unique.size(), online::AllAnalyticEventNames.size());
}

TEST(AnalyticsCatalogue, TheNamesTheServicesTreatApartAreCatalogueNames) {
  // EXPECT goes on after a miss and prints the name, so one run reports each name missing from the
  // table. These come from the stream sink's own list; the ones below are listed by hand and must
  // be extended by hand.
  for (const auto& name : online::StreamAnalyticManager::OnBoardingEventNames()) EXPECT_TRUE(Known(name)) << name;
  for (const char* name : {online::AnalyticEventName::ItemEvent, online::AnalyticEventName::ItemReceived,
                           online::AnalyticEventName::LevelEnded, online::AnalyticEventName::LevelStarted,
                           online::AnalyticEventName::RateDialogRated, online::AnalyticEventName::SessionStart,
                           online::AnalyticEventName::AmpSessionStart, online::AnalyticEventName::UnknownEvent})
    EXPECT_TRUE(Known(name)) << name;
}

}  // namespace
}  // namespace analytics_test
