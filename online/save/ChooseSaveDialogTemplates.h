#pragma once
// The choose-save dialog's object templates on the portrait reference canvas
// (360 x 640): a panel with its header and hint, the local save on the left
// beside the keep button and the cloud save on the right beside the load
// button, each as the level reached and the crystals, and the warning below.

#include <string_view>

namespace online::ChooseSaveDialogTemplates {

inline constexpr std::string_view Dialog = "Prefabs/LevelMenu/ChooseSaveDialog";
inline constexpr std::string_view LevelItemView = "Prefabs/LevelMenu/SaveLevelItemView";
inline constexpr std::string_view LevelNumber = "Prefabs/LevelMenu/SaveLevelNumber";

// Registers the templates above and the item view templates they use.
void RegisterAll();

}  // namespace online::ChooseSaveDialogTemplates
