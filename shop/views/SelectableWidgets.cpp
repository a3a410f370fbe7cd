/*
 * Switches the pictures, buttons and corner marks of two selectable widgets and builds their
 * templates. BuildSelectable makes what both share, and BuildSuperBundle adds a plus button and a
 * check sign. The selected flag lives in the base class; ShowSelection turns it into pictures and
 * calls OnShowSelection on the way. Apart from the overlay, the methods here use their views
 * without null checks, so a widget has to come from these templates or have the same fields
 * filled.
 */
#include "shop/views/SelectableWidgets.h"

#include <string>

#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "shop/views/ItemWidgetTemplates.h"
#include "shop/views/TemplateParts.h"

namespace shop_views {

// ---- SelectableShopBoostWidget

void SelectableShopBoostWidget::ResetInternals() {
  SelectableItemWidget::ResetInternals();
  buttonView->ResetInternals();
  counterTextButtonView->ResetInternals();
  disabledImageView->ResetInternals();
  deselectedImageView->ResetInternals();
  selectedImageView->ResetInternals();
}

// Draws the widget as unselected whatever the flag says: available gives alphas 0, 1, 0 for
// disabled, deselected and selected, unavailable gives 1, 0, 0. The flag is kept, and the next
// ShowSelection shows it again.
void SelectableShopBoostWidget::ShowAvailability(bool available) {
  SelectableItemWidget::ShowAvailability(available);
  disabledImageView->SetColorAlpha(available ? 0.0f : 1.0f);
  deselectedImageView->SetColorAlpha(available ? 1.0f : 0.0f);
  selectedImageView->SetColorAlpha(0);
}

void SelectableShopBoostWidget::ShowSelectionAnimation() {
  // The flag is read at the call, so this has to come before SetSelected(true) for the clip to
  // play.
  if (!Selected()) PlayTap(tapSelectClip);
}

// ---- SelectableSuperBundleWidget

void SelectableSuperBundleWidget::ShowAllowability(bool allowed) {
  buttonView->SetEnabled(allowed);
  // Allowing only enables the button; a disabled picture already shown stays up until
  // ShowAvailability hides it.
  if (allowed) return;
  disabledImageView->Show();
  buttonView->Hide();
  // Null in the template below, which is built without an overlay.
  if (overlapButtonView) overlapButtonView->Hide();
  deselectedImageView->SetColorAlpha(0);
  selectedImageView->SetColorAlpha(0);
  HideCounterTextButton();
  HidePlusButton();
}

void SelectableSuperBundleWidget::ShowAvailability(bool available) {
  if (!Enabled()) return;
  SelectableItemWidget::ShowAvailability(available);
  disabledImageView->Hide();
  buttonView->Show();
  // Counter and plus sit on the same corner spot, so showing one goes with hiding the other.
  if (available) {
    ShowCounterTextButton();
    HidePlusButton();
  } else {
    HideCounterTextButton();
    ShowPlusButton();
  }
  deselectedImageView->SetColorAlpha(1);
  selectedImageView->SetColorAlpha(0);
}

void SelectableSuperBundleWidget::ResetSelection() {
  if (!Enabled()) return;
  // The flag goes first because ShowSelection reads it for the picture alphas and OnShowSelection
  // reads it for the corner mark.
  SetSelected(false);
  ShowSelection();
}

void SelectableSuperBundleWidget::ShowSelectionAnimation() { PlayTap(Selected() ? tapDeselectClip : tapSelectClip); }

// Called by ShowSelection once the two pictures are switched; the check sign takes the counter's
// place while selected.
void SelectableSuperBundleWidget::OnShowSelection() {
  if (Selected()) {
    HideCounterTextButton();
    checkSignView->Show();
  } else {
    ShowCounterTextButton();
    checkSignView->Hide();
  }
}

void SelectableSuperBundleWidget::OnChange() {
  buttonView->SetInteractable(false);
  ResetSelection();
}

// ---- templates

namespace SelectableWidgetTemplates {

namespace {

namespace p = parts;
using engine::GameObject;
using engine::Transform;

// The three state pictures behind the icon (disabled, deselected, selected),
// the widget's parts over them, an animator and the two tap clips.
template <typename W>
W* BuildSelectable(Transform* parent, const char* name) {
  GameObject* go = CreateItemWidgetObject(name, parent);
  const auto picture = [go](const char* pictureName, const char* sprite) {
    GameObject* pic = p::UiObject(pictureName, &go->GetTransform(), {108, 108});
    framework::ImageView* view = p::AddImageView(pic, p::Sprite(sprite));
    view->Image()->SetRaycastTarget(false);
    return view;
  };
  // Made before AddItemWidget so that the pictures lie under the icon. At 108 px against the
  // icon's 92 they show 8 px around it.
  framework::ImageView* disabled = picture("Disabled", "Sprites/ItemViews/select_disabled");
  framework::ImageView* deselected = picture("Deselected", "Sprites/ItemViews/select_off");
  framework::ImageView* selected = picture("Selected", "Sprites/ItemViews/select_on");
  W* widget = AddItemWidget<W>(go, false, false);
  widget->rectTransform = &p::Rect(go);
  widget->disabledImageView = disabled;
  widget->deselectedImageView = deselected;
  widget->selectedImageView = selected;
  // Designer values: deselected shown, the other two clear.
  for (framework::ImageView* clear : {selected, disabled}) {
    clear->SetColorAlpha(0);
    // AddImageView stored white here, so the stored colour is changed along with the live alpha to
    // keep the two in agreement.
    clear->initialColor = {1, 1, 1, 0};
  }
  // PlayTap does nothing without both an animator and a clip, and without the animator
  // ShowSelectionAfterAnimationsDone would settle at once.
  widget->animator = go->AddComponent<engine::Animator>();
  widget->tapSelectClip = engine::AnimationClip::Load("Animations/ItemWidgets/selectable_tap_select");
  widget->tapDeselectClip = engine::AnimationClip::Load("Animations/ItemWidgets/selectable_tap_deselect");
  return widget;
}

GameObject* BuildBoost(Transform* parent) {
  return BuildSelectable<shop_views::SelectableShopBoostWidget>(parent, "SelectableShopBoostWidget")->SceneObject();
}

GameObject* BuildSuperBundle(Transform* parent) {
  auto* widget = BuildSelectable<shop_views::SelectableSuperBundleWidget>(parent, "SelectableSuperBundleWidget");
  GameObject* go = widget->SceneObject();
  // This one shows its disabled picture by activity, not by alpha.
  widget->disabledImageView->initialColor = engine::Color::White();
  // BuildSelectable left the alpha at 0, with which Show() would bring up an invisible picture.
  widget->disabledImageView->SetColorAlpha(1);
  widget->disabledImageView->Hide();
  GameObject* plus = p::UiObject("Plus", &go->GetTransform(), {44, 44}, {1, 0}, {-18, 14});
  widget->plusButtonView = p::AddButtonView(plus, p::Sprite("Sprites/ItemViews/plus"));
  plus->SetActive(false);
  GameObject* check = p::UiObject("Check", &go->GetTransform(), {44, 44}, {1, 0}, {-18, 14});
  widget->checkSignView = p::AddImageView(check, p::Sprite("Sprites/ItemViews/check"));
  widget->checkSignView->Image()->SetRaycastTarget(false);
  check->SetActive(false);
  return go;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(std::string(SelectableShopBoostWidget), BuildBoost);
  engine::Templates::Register(std::string(SelectableSuperBundleWidget), BuildSuperBundle);
}

}  // namespace SelectableWidgetTemplates

}  // namespace shop_views
