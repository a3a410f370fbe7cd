/*
 * Builds the chest progress dialog in code and registers the builder under the template's name,
 * from which the dialog is later instantiated. RegisterAll has to run before
 * InstantiateChestProgressDialog asks for that name. The builder wires the view and its two
 * buttons; the dialog's collaborators arrive later through its Init.
 */
#include "meta/chest/ChestDialogTemplates.h"

#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "meta/chest/ChestProgressDialog.h"
#include "meta/quest/DialogParts.h"

namespace chest_views {
namespace {

using namespace meta_parts;
using engine::GameObject;

// The dialog uses text and ClickableAreaButton without a null check, so both must be filled here.
// chestMultiplierBuyView stays null, which Show and Hide take as a dialog without the offer.
GameObject* BuildChestProgressDialog(engine::Transform* parent) {
  GameObject* root = parts::UiObject("ChestProgressDialog", parent, {0, 0});
  parts::Stretch(root);
  auto* dialog = AddView<ChestProgressDialog>(root);
  Shade(&root->GetTransform());
  GameObject* panel = Panel("Panel", &root->GetTransform(), {300, 300}, {0.5f, 0.5f}, {0, 20});
  auto* at = &panel->GetTransform();
  GameObject* chest = parts::UiObject("ClickableArea", at, {110, 110}, {0.5f, 1}, {0, -82});
  dialog->ClickableAreaButton = Button(chest, "Sprites/UI/chest_closed");
  dialog->ClickableAreaButton->Button->OnClick().AddListener([dialog] { dialog->OnClickChestWiget(); });
  dialog->text = InkText(parts::UiObject("Text", at, {250, 80}, {0.5f, 0.5f}, {0, -28}), 18,
                         engine::TextAnchor::MiddleCenter);
  dialog->text->TargetText->SetSupportRichText(true);
  PromptRim(dialog->text);
  GameObject* ok = parts::UiObject("OkButton", at, {130, 44}, {0.5f, 0}, {0, 40});
  dialog->okButton = LabelButton(ok, "OK");
  dialog->okButton->Button->OnClick().AddListener([dialog] { dialog->OnClickOkButton(); });
  return root;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(std::string(ChestProgressDialogTemplate), BuildChestProgressDialog);
}

ChestProgressDialog* InstantiateChestProgressDialog(engine::Transform* parent) {
  return engine::Templates::Instantiate<ChestProgressDialog>(ChestProgressDialogTemplate, parent);
}

}  // namespace chest_views
