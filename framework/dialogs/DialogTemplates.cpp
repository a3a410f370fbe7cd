#include "framework/dialogs/DialogTemplates.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/dialogs/WindowView.h"
#include "framework/timers/TimerViews.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/PooledViews.h"
#include "framework/views/ViewTemplates.h"

namespace framework::DialogTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using ViewTemplates::Label;

GameObject* UiObject(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
  GameObject* go = engine::RectTransform::CreateObject(name, parent);
  auto& rt = static_cast<engine::RectTransform&>(go->GetTransform());
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return go;
}

engine::Image* ArtImage(GameObject* go, const char* sprite) {
  auto* image = go->AddComponent<engine::Image>(engine::Resources::LoadSprite(sprite));
  image->SetType(engine::ImageType::Sliced);
  return image;
}

GameObject* ArtButton(const std::string& name, Transform* parent, const char* sprite, const std::string& text,
                      Vector2 position) {
  GameObject* go = UiObject(name, parent, {70, 34}, position);
  auto* image = ArtImage(go, sprite);
  go->AddComponent<engine::Button>();
  auto* view = go->AddComponent<framework::TextButtonView>();
  view->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->image = image;
  view->initialColor = Color::White();
  view->Button = go->GetComponent<engine::Button>();
  GameObject* label = UiObject("Label", &go->GetTransform(), {70, 34});
  view->TargetText = Label(label, text, 16, Color::White());
  view->InitialTextColor = Color::White();
  return go;
}

GameObject* BuildMessageDialog(Transform* parent) {
  GameObject* root = UiObject("MessageDialog", parent, {180, 150});
  auto* dialog = root->AddComponent<framework::MessageDialog>();
  GameObject* panel = BuildDialogParts(root);
  dialog->messageText = panel->FindChild("Text")->GetComponent<engine::Text>();
  GameObject* close = panel->FindChild("CloseButton");
  dialog->closeButtonView = close->GetComponent<framework::TextButtonView>();
  panel->FindChild("OkButton")->GetComponent<engine::Button>()->OnClick().AddListener([dialog] { dialog->OnClickOk(); });
  close->GetComponent<engine::Button>()->OnClick().AddListener([dialog] { dialog->OnClickClose(); });
  return root;
}

GameObject* BuildWindow(Transform* parent) {
  GameObject* root = UiObject("WindowView", parent, {180, 150});
  root->AddComponent<framework::WindowView>();
  ArtImage(root, "Sprites/UI/panel_dark");
  return root;
}

// A small bold digit pair on a dark strip.
engine::Text* Digits(const std::string& name, Transform* parent, Vector2 position, int size = 26) {
  GameObject* go = UiObject(name, parent, {44, 36}, position);
  return Label(go, "00", size, Color::White());
}

GameObject* BuildTimerText(Transform* parent) {
  GameObject* root = UiObject("TimerTextView", parent, {120, 44});
  ArtImage(root, "Sprites/UI/panel_dark");
  auto* view = root->AddComponent<framework::TimerTextView>();
  view->MinutesText = Digits("MinutesText", &root->GetTransform(), {-28, 0});
  Digits("Colon", &root->GetTransform(), {0, 0})->SetText(":");
  view->SecondsText = Digits("SecondsText", &root->GetTransform(), {28, 0});
  return root;
}

framework::TextView* TextPart(const std::string& name, Transform* parent, Vector2 position, int size) {
  GameObject* go = UiObject(name, parent, {40, 36}, position);
  auto* view = go->AddComponent<PooledTextView>();
  view->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->TargetText = Label(go, "", size, Color::White());
  view->InitialTextColor = Color::White();
  return view;
}

GameObject* BuildTwoUnits(Transform* parent) {
  GameObject* root = UiObject("TwoTimeUnitsTimerView", parent, {160, 44});
  ArtImage(root, "Sprites/UI/panel_dark");
  auto* view = root->AddComponent<framework::TwoTimeUnitsTimerView>();
  Transform* t = &root->GetTransform();
  view->hoursOrMinutesValue = TextPart("HoursOrMinutesValue", t, {-56, 0}, 24);
  view->hourOrMinutesTimeUnit = TextPart("HourOrMinutesTimeUnit", t, {-22, -4}, 14);
  view->minutesOrSecondsValue = TextPart("MinutesOrSecondsValue", t, {22, 0}, 24);
  view->minutesOrSecondsTimeUnit = TextPart("MinutesOrSecondsTimeUnit", t, {56, -4}, 14);
  return root;
}

}  // namespace

GameObject* BuildDialogParts(GameObject* root) {
  Transform* t = &root->GetTransform();
  GameObject* panel = UiObject("BackPanel", t, {180, 150});
  ArtImage(panel, "Sprites/UI/panel");
  GameObject* text = UiObject("Text", &panel->GetTransform(), {150, 70}, {0, 20});
  Label(text, "", 16, {0.2f, 0.15f, 0.1f, 1});
  ArtButton("OkButton", &panel->GetTransform(), "Sprites/UI/button_green", "OK", {-40, -45});
  ArtButton("CloseButton", &panel->GetTransform(), "Sprites/UI/button_red", "Close", {40, -45});
  return panel;
}

void RegisterAll() {
  engine::Templates::Register(std::string(MessageDialog), BuildMessageDialog);
  engine::Templates::Register(std::string(WindowView), BuildWindow);
  engine::Templates::Register(std::string(TimerTextView), BuildTimerText);
  engine::Templates::Register(std::string(TwoTimeUnitsTimerView), BuildTwoUnits);
}

}  // namespace framework::DialogTemplates
