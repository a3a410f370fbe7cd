#pragma once
// The registration of the HUD templates kept apart from the goal views'.

namespace hud {
// Registers the widget templates when they are not (the builders call it).
void EnsureWidgetTemplates();
void RegisterPanelTemplates();
void RegisterDialogTemplates();
}  // namespace hud
