/*
 * Makes the objects that the menu layouts are composed of: each builder adds a child under the
 * given parent or a component to a given object, and returns a raw pointer for the caller to wire
 * up. TextButton is built on Picture and FittedText, so a change in either of them reaches the
 * buttons too.
 */
#include "meta/menu/MenuBuilders.h"

#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/fitters/Fitters.h"
#include "framework/views/ViewTemplates.h"

namespace menus::build {


GameObject* DimmedScreen(const std::string& name, Transform* parent) {
  GameObject* go = FullScreen(name, parent);
  go->AddComponent<engine::Image>(engine::Resources::LoadSprite("Sprites/blank_white"))->SetColor(kDim);
  return go;
}

GameObject* Panel(Transform* parent, Size size) {
  GameObject* panel = Box("Panel", parent, size);
  Picture(panel, "Sprites/UI/panel", true);
  return panel;
}

// Touches pass through by default, so decoration does not block what lies beneath; a picture that
// must be pressed turns its raycast target back on, as TextButton does. A null sprite name skips
// the load.
engine::Image* Picture(GameObject* go, const char* sprite, bool sliced) {
  auto* image = go->AddComponent<engine::Image>(sprite ? engine::Resources::LoadSprite(sprite) : nullptr);
  if (sliced) image->SetType(engine::ImageType::Sliced);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* FittedText(GameObject* go, const std::string& text, int size, int minSize, Color color) {
  engine::Text* label = framework::ViewTemplates::Label(go, "", size, color);
  framework::TextBoxFitter::Attach(*label, minSize).SetText(text);
  return label;
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& value) {
  if (auto* text = label.Get()) framework::TextBoxFitter::SetFittedText(*text, value);
}

framework::TextButtonView* TextButton(const std::string& name, Transform* parent, Size size, At at,
                                      const char* sprite, Color face, int fontSize) {
  GameObject* go = Box(name, parent, Size(size), At(at));
  auto* image = Picture(go, sprite, true);
  image->SetColor(face);
  image->SetRaycastTarget(true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* view = go->AddComponent<framework::TextButtonView>();
  view->rectTransform = &RectOf(*go);
  view->image = image;
  view->initialColor = face;
  view->Button = button;
  // Stretched anchors turn the negative size into an inset: a 440 by 150 button leaves 412 by 134
  // for its label.
  GameObject* label = Box("Label", &go->GetTransform(), Size{-28, -16});
  RectOf(*label).SetAnchors({0, 0}, {1, 1});
  view->TargetText = FittedText(label, "", fontSize, fontSize / 2, Color::White());
  view->InitialTextColor = Color::White();
  return view;
}

}  // namespace menus::build
