/*
 * Puts image, text and button components on UI objects, together with the framework view that
 * refers to them. UiObject creates an object and places it by one anchor point, the Add functions
 * equip an existing object, and Picture, Label and FaceButton do both in one call. Image and label
 * colours are stored twice, on the component and as the view's initial colour; AddButton leaves a
 * tint to its callers.
 */
#include "shop/views/TemplateParts.h"

#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "framework/fitters/Fitters.h"

namespace shop_views::parts {

// The cast is unchecked: the object must have been made with a RectTransform, as UiObject does.
engine::RectTransform& Rect(engine::GameObject* go) { return static_cast<engine::RectTransform&>(go->GetTransform()); }

void Stretch(engine::GameObject* go, engine::Vector2 inset) {
  engine::RectTransform& rt = Rect(go);
  // With the anchors on opposite corners the size delta is added to the parent's size: inset {20,
  // 10} in a 200 by 100 parent gives 180 by 90.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({-inset.x, -inset.y});
  rt.SetAnchoredPosition({0, 0});
}

engine::GameObject* UiObject(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 anchor, engine::Vector2 offset) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
  engine::RectTransform& rt = Rect(go);
  // Both anchors on one point make the size delta the size itself, whatever the parent measures.
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition({offset.x, offset.y});
  return go;
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& path) { return engine::Resources::LoadSprite(path); }

framework::ImageView* AddImageView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Color color) {
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  auto* view = go->AddComponent<framework::ImageView>();
  view->rectTransform = &Rect(go);
  view->image = image;
  // Equal to the image's colour at this point; code that tints the image later has to set this too
  // if the two are to agree.
  view->initialColor = color;
  return view;
}

framework::TextView* AddLabelView(engine::GameObject* go, int size, engine::TextAnchor alignment,
                                  engine::Color color) {
  auto* text = go->AddComponent<engine::Text>();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(alignment);
  // The label takes no presses, so one laid over a button does not block it.
  text->SetRaycastTarget(false);
  auto* outline = go->AddComponent<engine::Outline>();
  outline->SetEffectColor({0.1f, 0.12f, 0.2f, 1});
  outline->SetEffectDistance({1.5f, -1.5f});
  // The asked size is the upper limit and 10 the lower, so a label of size 34 may shrink as far as
  // 10 to fit its box.
  framework::TextBoxFitter::Attach(*text, 10).MaxSize = size;
  auto* view = go->AddComponent<framework::TextView>();
  view->rectTransform = &Rect(go);
  view->TargetText = text;
  view->InitialTextColor = color;
  return view;
}

namespace {

// Shared by the three button kinds: V is the view class and B the button component kept in its
// Button field. The view's initialColor is not set here, so a caller that tints the image records
// the tint itself.
template <typename V, typename B>
V* AddButton(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite) {
  auto* image = go->AddComponent<engine::Image>();
  // Copied here and moved only into spriteState below; moving it already here would leave the
  // normal state without a sprite.
  image->SetSprite(sprite);
  auto* button = go->AddComponent<B>();
  auto* view = go->AddComponent<V>();
  view->rectTransform = &Rect(go);
  view->image = image;
  view->Button = button;
  view->spriteState.Normal = std::move(sprite);
  return view;
}

}  // namespace

framework::ButtonView* AddButtonView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite) {
  return AddButton<framework::ButtonView, engine::Button>(go, std::move(sprite));
}

framework::EventfulButtonView* AddEventfulButtonView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite) {
  return AddButton<framework::EventfulButtonView, framework::EventfulButton>(go, std::move(sprite));
}

framework::TextButtonView* AddTextButtonView(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                                             int labelSize) {
  auto* view = AddButton<framework::TextButtonView, engine::Button>(go, std::move(sprite));
  engine::GameObject* label = UiObject("Label", &go->GetTransform(), {-6, -4});
  // Spreading the anchors over the button turns the size {-6, -4} into a margin: on a 48 by 36
  // counter the label measures 42 by 32.
  Rect(label).SetAnchors({0, 0}, {1, 1});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(labelSize);
  text->SetColor(engine::Color::White());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  auto* outline = label->AddComponent<engine::Outline>();
  outline->SetEffectColor({0.1f, 0.12f, 0.2f, 1});
  framework::TextBoxFitter::Attach(*text, 9).MaxSize = labelSize;
  view->TargetText = text;
  view->InitialTextColor = engine::Color::White();
  return view;
}

framework::ImageView* Picture(const std::string& name, engine::Transform* parent, const char* sprite,
                              engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject* go = UiObject(name, parent, size, {0.5f, 0.5f}, position);
  auto* view = AddImageView(go, engine::Resources::LoadSprite(sprite));
  view->Image()->SetRaycastTarget(false);
  return view;
}

framework::TextView* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, int fontSize, engine::Color color) {
  engine::GameObject* go = UiObject(name, parent, size, {0.5f, 0.5f}, position);
  auto* view = AddLabelView(go, fontSize, engine::TextAnchor::MiddleCenter, color);
  // The outline is only switched off, so the component stays on the object and can be enabled
  // again.
  if (color != engine::Color::White())
    if (auto* outline = go->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  return view;
}

framework::ButtonView* FaceButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 position, const char* sprite, engine::Color face,
                                  std::function<void()> onClick) {
  engine::GameObject* go = UiObject(name, parent, size, {0.5f, 0.5f}, position);
  auto* view = AddButtonView(go, engine::Resources::LoadSprite(sprite));
  view->Image()->SetType(engine::ImageType::Sliced);
  view->Image()->SetColor(face);
  // AddButtonView does not record a tint, so it is stored by hand beside the image's colour.
  view->initialColor = face;
  // The listener stays with the button, so whatever onClick refers to must live as long as the
  // button can be pressed.
  view->Button->OnClick().AddListener(std::move(onClick));
  return view;
}

}  // namespace shop_views::parts
