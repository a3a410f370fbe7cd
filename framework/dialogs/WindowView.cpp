/*
 * Switches a window's object on or off and keeps its place in the shared set in step.
 */
#include "framework/dialogs/WindowView.h"

namespace framework {

// Also null when the active window is not a WindowView.
WindowView* WindowView::ActiveWindow() { return dynamic_cast<WindowView*>(WindowSet::GetInstance().ActiveWindow()); }

void WindowView::Show() {
  SetActive(true);
  WindowSet::GetInstance().Add(*this, *this);
}

void WindowView::Hide() {
  SetActive(false);
  WindowSet::GetInstance().Remove(*this);
}

}  // namespace framework
