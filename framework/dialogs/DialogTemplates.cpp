/*
 * Builds the object trees of the message dialog, the window and the two timer views in code, and
 * registers each builder under a template name. RegisterAll has to run before
 * InstantiateMessageDialog, which asks for the dialog by that name, then scales, localises and
 * hides it. BuildDialogParts makes the panel, the text and the button row, and BuildMessageDialog
 * connects them to its component. Later steps find those parts by object name, so the names are
 * shared between the functions here and with ConfirmDialog.
 */
#include "framework/dialogs/DialogTemplates.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogButtonRow.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/dialogs/WindowView.h"
#include "framework/fitters/Fitters.h"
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

constexpr Vector2 kButtonSize{76, 34};
// Measured from the panel's centre: a button 34 high at -48 spans -65 to -31. The panel of 150
// ends at -75, and the message box (86 high at 20) ends at -23, which leaves 10 below the buttons
// and 8 above them.
constexpr float kButtonY = -48;
constexpr int kMinMessageSize = 11, kMinLabelSize = 11;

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

// The button faces under white labels: the generated art darkened enough
// that the label keeps a contrast of at least 4.5:1 under every letter.
constexpr Color kOkFace{0.45f, 0.56f, 0.45f, 1};
constexpr Color kCloseFace{0.66f, 0.5f, 0.5f, 1};

GameObject* ArtButton(const std::string& name, Transform* parent, const char* sprite, Color face,
                      const std::string& text) {
  // The x of 0 is provisional: DialogButtonRow::Arrange replaces it and keeps the y.
  GameObject* go = UiObject(name, parent, {kButtonSize.x, kButtonSize.y}, {0, kButtonY});
  auto* image = ArtImage(go, sprite);
  image->SetColor(face);
  go->AddComponent<engine::Button>();
  auto* view = go->AddComponent<framework::TextButtonView>();
  view->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->image = image;
  view->initialColor = face;
  view->Button = go->GetComponent<engine::Button>();
  // The label follows the button's size, clear of its rim.
  GameObject* label = UiObject("Label", &go->GetTransform(), {-12, -8});
  // With the anchors at opposite corners the size delta is added to the button's size: -12 and -8
  // on 76 by 34 leave a label of 64 by 26.
  static_cast<engine::RectTransform&>(label->GetTransform()).SetAnchors({0, 0}, {1, 1});
  view->TargetText = Label(label, "", 16, Color::White());
  // The label is created empty and its caption goes in through the fitter, so the text is never
  // set before there is something to fit it.
  TextBoxFitter::Attach(*view->TargetText, kMinLabelSize).SetText(text);
  view->InitialTextColor = Color::White();
  return go;
}

GameObject* BuildMessageDialog(Transform* parent) {
  GameObject* root = UiObject("MessageDialog", parent, {180, 150});
  // Inside this namespace the plain name MessageDialog is the template's name, as used in
  // RegisterAll, so the class has to be written with framework:: in front.
  auto* dialog = root->AddComponent<framework::MessageDialog>();
  GameObject* panel = BuildDialogParts(root);
  // The lookups are not checked for null, since BuildDialogParts has just made these children;
  // renaming one there has to be matched here.
  dialog->messageText = panel->FindChild("Text")->GetComponent<engine::Text>();
  GameObject* close = panel->FindChild("CloseButton");
  dialog->closeButtonView = close->GetComponent<framework::TextButtonView>();
  dialog->buttonRow = panel->GetComponent<DialogButtonRow>();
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
  // The colon reuses Digits and overwrites its "00". Its pointer is not kept because only the
  // minutes and seconds belong to the view.
  Digits("Colon", &root->GetTransform(), {0, 0})->SetText(":");
  view->SecondsText = Digits("SecondsText", &root->GetTransform(), {28, 0});
  return root;
}

framework::TextView* TextPart(const std::string& name, Transform* parent, Vector2 position, int size) {
  GameObject* go = UiObject(name, parent, {40, 36}, position);
  auto* view = go->AddComponent<PooledTextView>();
  view->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->TargetText = Label(go, "", size, Color::White());
  // The minimum never exceeds the starting size: 24 and 14 both give 11, while a size of 9 would
  // give 9.
  TextBoxFitter::Attach(*view->TargetText, std::min(size, kMinLabelSize));
  view->InitialTextColor = Color::White();
  return view;
}

GameObject* BuildTwoUnits(Transform* parent) {
  GameObject* root = UiObject("TwoTimeUnitsTimerView", parent, {160, 44});
  ArtImage(root, "Sprites/UI/panel_dark");
  auto* view = root->AddComponent<framework::TwoTimeUnitsTimerView>();
  Transform* t = &root->GetTransform();
  // Four boxes 40 wide, centred at -56, -22, 22 and 56, reach from -76 to 76 on a root of 160. A
  // value and its unit overlap by 6, so widening either box brings their texts closer together.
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
  GameObject* text = UiObject("Text", &panel->GetTransform(), {156, 86}, {0, 20});
  TextBoxFitter::Attach(*Label(text, "", 16, {0.2f, 0.15f, 0.1f, 1}), kMinMessageSize);
  GameObject* ok = ArtButton("OkButton", &panel->GetTransform(), "Sprites/UI/button_green", kOkFace, "OK");
  GameObject* close = ArtButton("CloseButton", &panel->GetTransform(), "Sprites/UI/button_red", kCloseFace, "Close");
  auto* row = panel->AddComponent<DialogButtonRow>();
  // The order here is the order on screen, left to right.
  row->Buttons = {&static_cast<engine::RectTransform&>(ok->GetTransform()),
                  &static_cast<engine::RectTransform&>(close->GetTransform())};
  // Needs the row's Buttons filled in first. Two buttons of 76 with the default gap of 10 take
  // 162, so the row starts at -81 and, with centred pivots, the buttons land at x -43 and 43.
  row->Arrange();
  return panel;
}

void SetButtonTexts(GameObject& dialog, const std::string& ok, const std::string& close) {
  // The pairs hold pointers to the arguments, so no string is copied into the list; both are used
  // up before the call returns. A dialog that lacks a button, or a button without a
  // TextButtonView, is skipped.
  for (const auto& [path, text] : {std::pair{"BackPanel/OkButton", &ok}, std::pair{"BackPanel/CloseButton", &close}})
    if (GameObject* button = dialog.FindChild(path))
      if (auto* view = button->GetComponent<framework::TextButtonView>()) view->SetText(*text);
}

void LocaliseButtonTexts(GameObject& dialog, const LanguageManager& language) {
  SetButtonTexts(dialog, language.GetText(OkTextId, true), language.GetText(CloseTextId, true));
}

framework::MessageDialog* InstantiateMessageDialog(Transform* parent, const std::string& name, float scale,
                                                   const LanguageManager& language) {
  GameObject* go = engine::Templates::Instantiate(MessageDialog, parent);
  if (!go) return nullptr;
  go->SetName(name);
  go->GetTransform().SetLocalScale({scale, scale, 1});
  // Replaces the "OK" and "Close" captions that BuildDialogParts put in.
  LocaliseButtonTexts(*go, language);
  // Handed over inactive, so the caller has to show it.
  go->SetActive(false);
  return go->GetComponent<framework::MessageDialog>();
}

// The builders are local to this file, so other code reaches them only through the names
// registered here.
void RegisterAll() {
  engine::Templates::Register(std::string(MessageDialog), BuildMessageDialog);
  engine::Templates::Register(std::string(WindowView), BuildWindow);
  engine::Templates::Register(std::string(TimerTextView), BuildTimerText);
  engine::Templates::Register(std::string(TwoTimeUnitsTimerView), BuildTwoUnits);
}

}  // namespace framework::DialogTemplates
