#pragma once
// Object templates of every view kind, with the designer values the views
// reset to: a template builds the object tree, wires the view's component
// references and sets its initial colours, sizes and sorting values. Where a
// pooled form exists the template builds it (it is also the plain view).

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace engine {
class Text;
struct Color;
}

namespace framework::ViewTemplates {

inline constexpr std::string_view SpriteView = "Prefabs/Views/SpriteView";
inline constexpr std::string_view CompositeSpriteView = "Prefabs/Views/CompositeSpriteView";
inline constexpr std::string_view ImageView = "Prefabs/Views/ImageView";
inline constexpr std::string_view ImageCheckerView = "Prefabs/Views/ImageCheckerView";
inline constexpr std::string_view TextView = "Prefabs/Views/TextView";
inline constexpr std::string_view OutlineTextView = "Prefabs/Views/OutlineTextView";
inline constexpr std::string_view TextButtonView = "Prefabs/Views/TextButtonView";
inline constexpr std::string_view CompositeEventfulButtonView = "Prefabs/Views/CompositeEventfulButtonView";
inline constexpr std::string_view ToggleTextButton = "Prefabs/Views/ToggleTextButton";
inline constexpr std::string_view SliderView = "Prefabs/Views/SliderView";
inline constexpr std::string_view CanvasView = "Prefabs/Views/CanvasView";
inline constexpr std::string_view ParticleSystemView = "Prefabs/Views/ParticleSystemView";
inline constexpr std::string_view TrailRendererView = "Prefabs/Views/TrailRendererView";
inline constexpr std::string_view AudioSourceView = "Prefabs/Views/AudioSourceView";

// A centred default-font label on `go`, not a raycast target.
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color);

// Registers every template above (again after the registry was cleared).
void RegisterAll();

// The root's T of a new copy of the template, or none (logged) when absent.
template <typename T>
T* Instantiate(std::string_view path, engine::Transform* parent = nullptr) {
  engine::GameObject* root = engine::Templates::Instantiate(path, parent);
  return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace framework::ViewTemplates
