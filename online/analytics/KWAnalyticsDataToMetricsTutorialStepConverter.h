#pragma once
// Analytics service B follows the player's first minutes as a numbered
// tutorial funnel; the game has no such numbering, so it is derived from the
// ordinary events. Steps never go backwards, and the funnel closes for good
// when the fourth level starts.

#include <cstdint>

#include "online/AnalyticsEventData.h"

class SaveManager;

namespace online {

class IAnalyticsEventToMetricsTutorialStepConverter {
 public:
  virtual ~IAnalyticsEventToMetricsTutorialStepConverter() = default;
  virtual int32_t Convert(const AnalyticsEventData& eventData) = 0;
};

class KWAnalyticsDataToMetricsTutorialStepConverter final : public IAnalyticsEventToMetricsTutorialStepConverter {
 public:
  KWAnalyticsDataToMetricsTutorialStepConverter(int32_t notATutorialStepValue, int32_t tutorialDoneValue)
      : notATutorialStepValue_(notATutorialStepValue), tutorialDoneValue_(tutorialDoneValue) {}

  ::SaveManager* SaveManager() const { return saveManager_; }
  void SetSaveManager(::SaveManager* saveManager) { saveManager_ = saveManager; }

  // The step of the event, or the not-a-step value.
  int32_t Convert(const AnalyticsEventData& eventData) override;

 private:
  int32_t LastTutorialStep() const;
  int32_t Candidate(const AnalyticsEventData& eventData) const;

  int32_t notATutorialStepValue_;
  int32_t tutorialDoneValue_;
  ::SaveManager* saveManager_ = nullptr;
};

}  // namespace online
