#pragma once
// The small builders the menu scenes and their dialogs are laid out with:
// the layout helpers, pictures of the generated art, fitted
// labels and text buttons with white labels.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/layout/Layout.h"
#include "framework/views/ButtonViews.h"

namespace menus::build {

// The names every builder file uses (a `using namespace menus::build` brings them).
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

inline constexpr engine::Color kInk{0.2f, 0.14f, 0.08f, 1};
// Button faces darkened under white labels, as the dialogs' are.
inline constexpr engine::Color kGreenFace{0.45f, 0.56f, 0.45f, 1};
inline constexpr engine::Color kBlueFace{0.42f, 0.5f, 0.66f, 1};
inline constexpr engine::Color kGreyFace{0.5f, 0.52f, 0.56f, 1};
// The cover under a window: dims the screen and takes its touches.
inline constexpr engine::Color kDim{0.04f, 0.05f, 0.1f, 0.72f};

// The layout helpers, named as the builders use them.
using namespace framework::layout;
// A rectangle over the whole of its parent.
inline engine::GameObject* FullScreen(const std::string& name, engine::Transform* parent) {
  return framework::layout::Fill(name, parent);
}
// A full-screen object with the dim cover, for a window's root.
engine::GameObject* DimmedScreen(const std::string& name, engine::Transform* parent);
// The window's panel of the generated art, centred.
engine::GameObject* Panel(engine::Transform* parent, Size size);
engine::Image* Picture(engine::GameObject* go, const char* sprite, bool sliced);
engine::Text* FittedText(engine::GameObject* go, const std::string& text, int size, int minSize, engine::Color color);
// Sets a label's text, fitted when it has a fitter; nothing without a label.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& value);
// A button with a white fitted label: the button, and its view for the label.
framework::TextButtonView* TextButton(const std::string& name, engine::Transform* parent, Size size, At at,
                                      const char* sprite, engine::Color face, int fontSize);

}  // namespace menus::build
