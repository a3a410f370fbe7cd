/*
 * Builds the pieces of a dialog in one common look: each builder takes an object or makes one,
 * adds components through the `parts` helpers and adjusts them, then returns the result for the
 * caller to fill or place further.
 */
#include "meta/quest/DialogParts.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace meta_parts {

framework::TextView* InkText(engine::GameObject* go, int size, engine::TextAnchor alignment) {
  auto* view = parts::AddLabelView(go, size, alignment, kInk);
  // Switched off, not removed, so that PromptRim can bring it back.
  if (auto* outline = go->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  view->TargetText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  return view;
}

// Call it after InkText, which would switch the outline off again. A text without an outline is
// left as it is.
void PromptRim(framework::TextView* text) {
  if (auto* outline = text->GetGameObject().GetComponent<engine::Outline>()) {
    outline->SetEnabled(true);
    outline->SetEffectColor({0.35f, 0.22f, 0.08f, 1});
  }
}

engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 anchor, engine::Vector2 offset, const char* sprite) {
  engine::GameObject* go = parts::UiObject(name, parent, size, anchor, offset);
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(parts::Sprite(sprite));
  // Sliced drawing stretches the middle and keeps the corners, so one sprite suits panels of
  // different sizes.
  image->SetType(engine::ImageType::Sliced);
  return go;
}

framework::ButtonView* Button(engine::GameObject* go, const char* sprite) {
  auto* view = parts::AddButtonView(go, parts::Sprite(sprite));
  // The image has to take raycasts for taps to land on it.
  view->image->SetRaycastTarget(true);
  view->Button->SetTargetGraphic(view->image.Get());
  return view;
}

framework::TextButtonView* LabelButton(engine::GameObject* go, const std::string& label) {
  auto* view = parts::AddTextButtonView(go, parts::Sprite("Sprites/UI/button_green"), 18);
  view->image->SetType(engine::ImageType::Sliced);
  view->image->SetRaycastTarget(true);
  view->Button->SetTargetGraphic(view->image.Get());
  view->SetText(label);
  return view;
}

framework::ImageView* Shade(engine::Transform* parent) {
  engine::GameObject* shade = parts::UiObject("Shade", parent, {0, 0});
  // Replaces the zero size given above.
  parts::Stretch(shade);
  auto* view = parts::AddImageView(shade, parts::Sprite("Sprites/blank_white"), kShade);
  // Makes the shade catch taps, which keeps them from what lies beneath it.
  view->image->SetRaycastTarget(true);
  return view;
}

}  // namespace meta_parts
