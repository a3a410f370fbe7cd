/*
 * Points the player at one interface element by combining four parts: the finger, the shade, the
 * hint bubble and the tap blocker. The small methods each drive one part, and the longer hint
 * sequences are built from them. Those sequences block the interface first, then place the finger
 * from the target's world bounds, then add the shade or the bubble where they use one.
 * ResetHintFinger takes all four parts down again, whichever sequence was running.
 */
#include "level/scenario/ScenarioHintFingerDisplayerHelper.h"

#include <algorithm>

#include "board_view/BoardOverlays.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/UIBlocker.h"

namespace {

// Builds the box from two opposite corners, sorting each axis so that a mirrored rectangle still
// gets a positive size: corners (5, 1) and (2, 4) give x 2, y 1, width 3, height 3. A null or
// non-rectangle transform fails the cast and gives a default rect.
engine::Rect WorldBounds(engine::Transform* transform) {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform);
  if (!rt) return {};
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle gives the middle of its bounds with z set to 0. A plain transform gives its own
// position, z included, and null gives a default vector.
engine::Vector3 BoundsCentre(engine::Transform* transform) {
  if (!dynamic_cast<engine::RectTransform*>(transform)) return transform ? transform->Position() : engine::Vector3{};
  const engine::Rect r = WorldBounds(transform);
  return {r.Center().x, r.Center().y, 0};
}

}  // namespace

ScenarioHintFingerDisplayerHelper::ScenarioHintFingerDisplayerHelper(
    HintFingerCtrl* hintFingerCtrl, ShadowOverlayCtrl* shadowOverlayCtrl, ScenarioHintDialog* scenarioHintDialog,
    UIBlocker* uiBlocker, engine::RectTransform* hudSafeRect, IScenarioHintFingerDisplayerListener* listener)
    : finger_(hintFingerCtrl),
      overlay_(shadowOverlayCtrl),
      dialog_(scenarioHintDialog),
      blocker_(uiBlocker),
      hudSafeRect_(hudSafeRect),
      listener_(listener) {
  // Runs after the members are set, so the scene starts with its parts hidden. The call resolves
  // to this class's own version, as virtual calls in a constructor do.
  ResetHintFinger();
}

void ScenarioHintFingerDisplayerHelper::ResetHintFinger() {
  if (HintFingerCtrl* finger = finger_.Get()) {
    finger->Kill();
    finger->ResetSortingLayerID();
    finger->ResetSortingOrder();
  }
  if (ShadowOverlayCtrl* overlay = overlay_.Get()) {
    HideShadowOverlay();
    overlay->ResetSortingLayerID();
    overlay->ResetSortingOrder();
  }
  ResetScenarioHintDialog();
  ResetUIBlocker();
}

void ScenarioHintFingerDisplayerHelper::ResetScenarioHintDialog() {
  ScenarioHintDialog* dialog = dialog_.Get();
  if (!dialog) return;
  dialog->Hide();
  dialog->ResetOnClickAction();
  // Sorting is touched only when the dialog has a canvas; the blocker's methods follow the same
  // rule.
  if (dialog->Canvas()) {
    dialog->ResetSortingLayerID();
    dialog->ResetSortingOrder();
  }
}

void ScenarioHintFingerDisplayerHelper::ResetUIBlocker() {
  UIBlocker* blocker = blocker_.Get();
  if (!blocker) return;
  // Unblock also returns the lifted elements to their old parents.
  blocker->Unblock();
  if (blocker->Canvas()) {
    blocker->ResetSortingLayerID();
    blocker->ResetSortingOrder();
  }
}

// A result of 0 can mean a real layer 0 as well as a missing blocker or canvas.
int ScenarioHintFingerDisplayerHelper::UIBlokerSortingLayerID() const {
  return blocker_ && blocker_->Canvas() ? blocker_->SortingLayerID() : 0;
}

int ScenarioHintFingerDisplayerHelper::UIBlokerSortingOrder() const {
  return blocker_ && blocker_->Canvas() ? blocker_->SortingOrder() : 0;
}

void ScenarioHintFingerDisplayerHelper::ShowScenarioHintDialog(const HintDialogData& hintData,
                                                               LanguageManager::TextPlace textPlace,
                                                               std::function<void()> onClickAction) {
  ScenarioHintDialog* dialog = dialog_.Get();
  if (!dialog) return;
  dialog->Show();
  dialog->Change(hintData, textPlace);
  dialog->SetOnClickAction(std::move(onClickAction));
}

void ScenarioHintFingerDisplayerHelper::HideScenarioHintDialog() {
  if (dialog_) dialog_->Hide();
}

void ScenarioHintFingerDisplayerHelper::ShowHintFingerShadowOverlay() {
  if (overlay_) overlay_->Show();
}

// Changes the order only; the overlay keeps whatever sorting layer it had.
void ScenarioHintFingerDisplayerHelper::ShowHintFingerShadowOverlay(int sortingOrder) {
  if (!overlay_) return;
  overlay_->Show();
  overlay_->SetSortingOrder(sortingOrder);
}

void ScenarioHintFingerDisplayerHelper::ShowHintFingerShadowOverlay(int sortingLayerId, int sortingOrder) {
  if (!overlay_) return;
  overlay_->Show();
  overlay_->SetSortingLayerID(sortingLayerId);
  overlay_->SetSortingOrder(sortingOrder);
}

void ScenarioHintFingerDisplayerHelper::ShowShadowOverlay(bool byAlpha) {
  if (!overlay_) return;
  // This branch sets the alpha without calling Show.
  if (byAlpha)
    overlay_->SetColorAlpha(1);
  else
    overlay_->Show();
}

void ScenarioHintFingerDisplayerHelper::HideShadowOverlay() {
  if (!overlay_) return;
  overlay_->Hide();
  overlay_->HideAllMask();
}

void ScenarioHintFingerDisplayerHelper::BlockUI(const std::vector<engine::Transform*>* exceptTransforms) {
  UIBlocker* blocker = blocker_.Get();
  if (!blocker) return;
  // Must come before the new exceptions. If the close button were still lifted from an earlier
  // step, excepting it again would record the container as its parent, and the final reset, which
  // runs in order, would leave it in the container. Elements of the earlier step would also stay
  // reachable.
  blocker->ResetExcepted();
  blocker->Block();
  if (exceptTransforms)
    for (engine::Transform* t : *exceptTransforms) blocker->Except(t);
}

void ScenarioHintFingerDisplayerHelper::BlockUI(int sortingLayerID,
                                                const std::vector<engine::Transform*>* exceptTransforms) {
  if (blocker_ && blocker_->Canvas()) blocker_->SetSortingLayerID(sortingLayerID);
  BlockUI(exceptTransforms);
}

void ScenarioHintFingerDisplayerHelper::ShowHintFingerTap(engine::Vector3 position) {
  if (finger_) finger_->Tap(position, HintFingerShowScaleMod);
}

void ScenarioHintFingerDisplayerHelper::ShowHintFingerTap(int sortingLayerID, engine::Vector3 position) {
  if (finger_) finger_->Tap(sortingLayerID, position, HintFingerShowScaleMod);
}

void ScenarioHintFingerDisplayerHelper::ShowFirstLevelHintFinger(engine::Transform* levelWidget,
                                                                 engine::Transform* numberContainer,
                                                                 engine::Transform* guideView) {
  std::vector<engine::Transform*> except;
  for (engine::Transform* part : {levelWidget, guideView})
    if (part) except.push_back(part);
  // Blocking comes before measuring, because lifting an element first lays out its canvas, and the
  // world corners read below depend on that layout.
  BlockUI(&except);
  // The number is the preferred target and the whole widget the fallback. With neither there is no
  // finger, but the block and the shade still apply.
  engine::Transform* target = numberContainer ? numberContainer : levelWidget;
  if (target) ShowHintFingerTap(BoundsCentre(target));
  ShowHintFingerShadowOverlay(FirstLevelOverlaySortingOrder);
}

void ScenarioHintFingerDisplayerHelper::ShowHintBookHintFinger(engine::Transform* questIcon) {
  std::vector<engine::Transform*> except;
  if (questIcon) except.push_back(questIcon);
  BlockUI(&except);
  if (questIcon) ShowHintFingerTap(BoundsCentre(questIcon));
  ShowHintFingerShadowOverlay();
}

void ScenarioHintFingerDisplayerHelper::ShowLevelCardSuperBundleHintFinger(const ILevelCardHintTargets& card,
                                                                           SuperBundleType type) {
  engine::Transform* widget = card.SuperBundleWidget(type);
  const int layer = card.CardSortingLayerID();
  const std::vector<engine::Transform*> except{widget, card.CloseButton()};
  BlockUI(layer, &except);
  ShowHintFingerTap(layer, BoundsCentre(widget));
  if (dialog_ && dialog_->Canvas()) {
    dialog_->SetSortingLayerID(layer);
    // Puts the bubble one step above the finger on the card's layer: finger order 5 gives 6, and
    // no finger gives 1.
    dialog_->SetSortingOrder((finger_ ? finger_->SortingOrder() : 0) + 1);
  }
  // Half of this width is passed on as the bubble's x offset, so a widget 3 units wide gives 1.5.
  const engine::Rect bounds = WorldBounds(widget);
  const engine::Vector3 at = widget ? widget->Position() : engine::Vector3{};
  ShowScenarioHintDialog(ScenarioHintDialog::CreateDialogData(at, {bounds.width / 2, 0, 0}, {0, 0}, HintCursor::Right,
                                                              0.5f, HintCharacterType::RedHatBoy, true,
                                                              HudSafeWorldRect()),
                         LanguageManager::TextPlace::T_SUPERBUNDLE_HINT, {});
  // Reported each time the sequence runs, so deselecting the bundle on a card, which shows the
  // hint again, reports it again.
  if (listener_) listener_->OnTutorialFingerShownSuperbundle(card.CardLevelNumber());
}

void ScenarioHintFingerDisplayerHelper::ShowLevelCardPlayButtonHintFinger(const ILevelCardHintTargets& card) {
  const int layer = card.CardSortingLayerID();
  const std::vector<engine::Transform*> except{card.PlayButton(), card.CloseButton()};
  BlockUI(layer, &except);
  ShowHintFingerTap(layer, BoundsCentre(card.PlayButton()));
}

engine::Rect ScenarioHintFingerDisplayerHelper::HudSafeWorldRect() const { return WorldBounds(hudSafeRect_.Get()); }
