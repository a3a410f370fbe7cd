#pragma once
// The map scene "level_menu": the zone map under the HUD counters, the map's
// dialogs on a portrait page over them, the cloud cover on top; its
// controller and UI root on the scene's root object.

namespace level_menu {

class LevelMenuCtrl;
class LevelMenuUIManager;

// Builds the scene (the builder registered under "level_menu").
void BuildLevelMenuScene();
void Register();

// The scene's controller and UI root while it is loaded; none otherwise.
LevelMenuCtrl* CurrentCtrl();
LevelMenuUIManager* CurrentUI();

}  // namespace level_menu
