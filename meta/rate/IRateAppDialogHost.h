#pragma once
// What the scene's UI manager does for the rate dialog (the map's).

#include <functional>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "meta/RateAppDialog.h"
#include "items/AnalyticsHelper.h"

class IRateAppDialogHost {
 public:
  virtual ~IRateAppDialogHost() = default;
  // The analytics event with "RateDialogType" and, unless NotRated, "Rate"
  // (RateDialogEventBody makes that body).
  virtual void EnqueRateDialogEvent(const std::string& eventName, RateAppDialog::RateDialogType type,
                                    RateAppDialog::RateValue rate) = 0;
  virtual void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                 bool onClickOkActionChoice) = 0;
  // Every attempt ends here, shown or not.
  virtual void OnRateAppDialogShowed() = 0;
};

// "RateDialogType" and, unless NotRated, "Rate", by member name.
AnalyticsBody RateDialogEventBody(RateAppDialog::RateDialogType type, RateAppDialog::RateValue rate);
