#pragma once
// Templates of the dialogs and timer views, drawn with the generated UI art
// ("Sprites/UI/panel", "Sprites/UI/button_*"). Every dialog has the parts
// "BackPanel", "BackPanel/Text", "BackPanel/OkButton" and
// "BackPanel/CloseButton"; the buttons' clicks are wired to the dialog.

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/ConfirmDialog.h"

namespace framework::DialogTemplates {

inline constexpr std::string_view MessageDialog = "Prefabs/Views/MessageDialog";
inline constexpr std::string_view WindowView = "Prefabs/Views/WindowView";
inline constexpr std::string_view TimerTextView = "Prefabs/Views/TimerTextView";
inline constexpr std::string_view TwoTimeUnitsTimerView = "Prefabs/Views/TwoTimeUnitsTimerView";

// The panel with its text and two buttons, below `root`.
engine::GameObject* BuildDialogParts(engine::GameObject* root);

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

// Registers the templates above (again after the registry was cleared).
void RegisterAll();

}  // namespace framework::DialogTemplates
