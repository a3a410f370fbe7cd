#pragma once
// The scenes of the start-up road: the first scene (the game's default
// start, never loaded by name), "main_menu" and "reset", built from code as
// their designers would lay them out.

#include <string>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace menus {

inline constexpr const char* FirstSceneName = "boot";
inline constexpr const char* ResetSceneName = "reset";

// The reference screen the menus are laid out on (portrait).
inline constexpr float ReferenceWidth = 720;
inline constexpr float ReferenceHeight = 1280;

// The small builders of the menus' screens, laid out on the reference screen.
class LoadingView;
class CrossLoadingView;
class ResetLoadingView;
class PetSceneLoadingView;

// Screens shared by every scene that changes scene, under `parent` (a canvas).
LoadingView* BuildLoadingView(engine::Transform* parent);
CrossLoadingView* BuildCrossLoadingView(engine::Transform* parent);
ResetLoadingView* BuildResetLoadingView(engine::Transform* parent);
// The screen between the map and the pet scene, either way; hidden.
PetSceneLoadingView* BuildPetSceneLoadingView(engine::Transform* parent);
// A screen-space canvas scaled from the reference screen.
engine::Transform* BuildMenuCanvas(const char* name, int sortingOrder);

void BuildFirstScene();
void BuildMainMenuScene();
void BuildResetScene();
// The developer scene of the quest characters (meta/menu/dialogs/EmotionEditor.h).
void BuildEmotionEditorScene();
// Registers the three scenes, and in debug builds the emotion editor.
void Register();

}  // namespace menus
