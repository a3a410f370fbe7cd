#pragma once
// Full windows (settings, about): showing one puts it into the process-wide
// set of shown windows, so the back key reaches the top one.

#include "framework/dialogs/WindowSet.h"
#include "framework/services/DeviceInputManager.h"
#include "framework/views/View.h"

namespace framework {

class WindowView : public View, public IBackButtonListener {
 public:
  // The shown window in the highest occupied place, or none.
  static WindowView* ActiveWindow();

  // Activates the object without the base Show and joins the set.
  void Show() override;
  void Hide() override;
  // Nothing in the base; a window that closes on the back key overrides it.
  void OnBackButton() override {}
};

}  // namespace framework
