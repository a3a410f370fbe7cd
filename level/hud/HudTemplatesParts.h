#pragma once
// The registration of the HUD templates kept apart from the goal views'.

namespace hud {
void RegisterPanelTemplates();
void RegisterDialogTemplates();
}  // namespace hud
