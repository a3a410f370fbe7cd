#pragma once
// Templates of the dialogs and timer views, drawn with the generated UI art
// ("Sprites/UI/panel", "Sprites/UI/button_*"). Every dialog has the parts
// "BackPanel", "BackPanel/Text", "BackPanel/OkButton" and
// "BackPanel/CloseButton"; the buttons' clicks are wired to the dialog, the
// panel's DialogButtonRow centres the shown ones, and every text is fitted
// to its box (TextBoxFitter).

#include <cstdint>
#include <string>
#include <string_view>

#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/ConfirmDialog.h"

namespace framework {
class MessageDialog;
}

namespace framework::DialogTemplates {

inline constexpr std::string_view MessageDialog = "Prefabs/Views/MessageDialog";
inline constexpr std::string_view WindowView = "Prefabs/Views/WindowView";
inline constexpr std::string_view TimerTextView = "Prefabs/Views/TimerTextView";
inline constexpr std::string_view TwoTimeUnitsTimerView = "Prefabs/Views/TwoTimeUnitsTimerView";

// The texts of the two buttons in the language tables.
inline constexpr int32_t OkTextId = 179;
inline constexpr int32_t CloseTextId = 180;

// The panel with its text and two buttons, below `root`.
engine::GameObject* BuildDialogParts(engine::GameObject* root);

// The labels of a dialog's OK and close buttons, fitted to them.
void SetButtonTexts(engine::GameObject& dialog, const std::string& ok, const std::string& close);
// The same with the language's texts (a scene calls it again when the
// language changes).
void LocaliseButtonTexts(engine::GameObject& dialog, const LanguageManager& language);

// The message dialog, made the one way every scene makes it: an instance of
// the template under `parent` named `name`, scaled by `scale`, its buttons in
// the language's words, hidden until shown. Null when the template fails.
framework::MessageDialog* InstantiateMessageDialog(engine::Transform* parent, const std::string& name, float scale,
                                                   const LanguageManager& language);

// A confirm dialog carrying a T; no template path, since T is the caller's.
template <typename T>
ConfirmDialog<T>* BuildConfirmDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::RectTransform::CreateObject("ConfirmDialog", parent);
  static_cast<engine::RectTransform&>(root->GetTransform()).SetSizeDelta({180, 150});
  auto* dialog = root->AddComponent<ConfirmDialog<T>>();
  engine::GameObject* panel = BuildDialogParts(root);
  panel->FindChild("OkButton")->GetComponent<engine::Button>()->OnClick().AddListener([dialog] { dialog->OnClickOk(); });
  panel->FindChild("CloseButton")->GetComponent<engine::Button>()->OnClick().AddListener(
      [dialog] { dialog->OnClickClose(); });
  return dialog;
}

// Registers the templates above; the game does it once at start-up.
void RegisterAll();

}  // namespace framework::DialogTemplates
