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
namespace layout {
engine::RectTransform& RectOf(engine::GameObject& go);
// A rectangle of `size` at `position` from its anchor point in the parent.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position = {}, engine::Vector2 anchor = {0.5f, 0.5f});
// A rectangle that fills its parent.
engine::GameObject* FullScreen(const std::string& name, engine::Transform* parent);
// An image that lets presses through (none for no sprite path).
engine::Image* Picture(engine::GameObject* go, const char* sprite, bool sliced);
// A centred label fitted into its rectangle from `size` down to `minSize`.
engine::Text* FittedText(engine::GameObject* go, const std::string& text, int size, int minSize, engine::Color color);
}  // namespace layout

class LoadingView;
class CrossLoadingView;
class ResetLoadingView;

// Screens shared by every scene that changes scene, under `parent` (a canvas).
LoadingView* BuildLoadingView(engine::Transform* parent);
CrossLoadingView* BuildCrossLoadingView(engine::Transform* parent);
ResetLoadingView* BuildResetLoadingView(engine::Transform* parent);
// A screen-space canvas scaled from the reference screen.
engine::Transform* BuildMenuCanvas(const char* name, int sortingOrder);

void BuildFirstScene();
void BuildMainMenuScene();
void BuildResetScene();
// Registers the three scenes.
void Register();

}  // namespace menus
