/*
 * Runs the dialog between two states: at rest, where the content sits at the place stored by Init,
 * and collapsed at the HUD's life widget. Init must come before ShowDialog, since it stores the
 * resting place and colour the tweens aim for. While shown, the dialog observes the life
 * controller, and each change of lives or slots redraws the circle. Hiding ends in Dispose, which
 * stops observing and kills the tweens. Taps go out through the action given to Init, and
 * ShowLivesPurchase turns such an action into a shop dialog.
 */
#include "meta/levelmenu/LivesCircleDialog.h"

#include "engine/GameObject.h"
#include "engine/motion/Ease.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/ViewSound.h"
#include "items/AnalyticsHelper.h"
#include "shop/ShopManager.h"

namespace level_menu {

// The order of the tests matters: a slot not yet owned sells a slot even while lives are missing.
// With 3 lives in 5 slots, index 6 gives BuySlot and index 1 gives BuyLife, though widget 1 shows
// a full life. With 5 lives in 5 slots every widget gives BuySlot, as there is no life left to
// sell. With 8 in 8 no slot is left either, so widgets 0 to 7 give Ignore.
LivesCircleDialog::BuyAction LivesCircleDialog::DefineBuyAction(int index, int lives, int slots) {
  if (index >= slots || (slots < WidgetCount && lives == slots)) return BuyAction::BuySlot;
  if (lives < slots || index >= lives) return BuyAction::BuyLife;
  return BuyAction::Ignore;
}

void LivesCircleDialog::Init(LifeCtrl* lifeCtrl, ::CommonData* commonData, HudCtrl* hudCtrl,
                             std::function<void(BuyAction)> onClickLifeWidgetAction) {
  lifeCtrl_ = lifeCtrl;
  commonData_ = commonData;
  hudCtrl_ = hudCtrl;
  onClickLifeWidgetAction_ = std::move(onClickLifeWidgetAction);
  language_.Follow(commonData, [this](const LanguageManager& language) {
    if (timerLabelTextView) timerLabelTextView->SetText(language.GetText(LanguageManager::TextPlace::LM_TIME_TO_NEXT_LIVE, true));
  });
  // The picture over the circle never takes a tap meant for a widget.
  if (boyWithHatImage) boyWithHatImage->Image()->SetRaycastTarget(false);
  ShopManager& shop = commonData_ && commonData_->ShopManager ? *commonData_->ShopManager : ShopManager::GetInstance();
  const std::string slotPrice = shop.GetItemBundle(ShopItemBundleType::life_slot).PriceData.PriceToString();
  for (int i = 0; i < WidgetCount; ++i) {
    LivesCircleDialogLifeWidget* widget = lifeWidgets[static_cast<std::size_t>(i)];
    if (!widget) continue;
    if (widget->priceText) widget->priceText->SetText(slotPrice);
    if (widget->LifeButton) {
      // Clearing first keeps a repeated Init from leaving two listeners, which would report one
      // tap twice.
      widget->LifeButton->Button->OnClick().RemoveAllListeners();
      widget->LifeButton->Button->OnClick().AddListener([this, i] { OnClickLifeWidget(i); });
    }
  }
  UpdateCircle();
  // Kept in the content's parent space: the screen may not be laid out yet.
  if (contentTransform) contentPosition_ = contentTransform->LocalPosition();
  // Read here because ShowDialog overwrites the colour with a transparent one and needs the
  // designed value as its target.
  if (backgroundButton) backgroundColor_ = backgroundButton->Image()->GetColor();
}

// With 3 lives in 5 slots, widgets 0 to 2 show a full life, 3 and 4 an empty one, and 5 to 7 the
// unbought slot with its price.
void LivesCircleDialog::UpdateCircle() {
  if (!lifeCtrl_) return;
  const int lives = lifeCtrl_->GetLives();
  const int slots = lifeCtrl_->GetMaxLives();
  for (int i = 0; i < WidgetCount; ++i) {
    LivesCircleDialogLifeWidget* widget = lifeWidgets[static_cast<std::size_t>(i)];
    if (!widget) continue;
    if (widget->PricePanel) widget->PricePanel->SetActive(i >= slots);
    if (!widget->LifeButton) continue;
    if (i >= slots)
      widget->LifeButton->SetSprite(emptyLifeSlotSprite);
    else
      widget->LifeButton->SetSprite(i < lives ? lifeSprite : emptyLifeSprite);
  }
}

// Lives and slots are read at the moment of the tap, not when the listener was added. Ignore is
// passed on as well, so the receiver has to handle it.
void LivesCircleDialog::OnClickLifeWidget(int index) {
  if (!lifeCtrl_ || !onClickLifeWidgetAction_) return;
  onClickLifeWidgetAction_(DefineBuyAction(index, lifeCtrl_->GetLives(), lifeCtrl_->GetMaxLives()));
}

void LivesCircleDialog::PlayPopUpSound() const { PlayViewSound(commonData_, framework::TypeAudio::POP_UP_DIALOG_SOUND); }

// LocalMove works in the space of the content's parent, so the HUD widget's world position is
// converted to it. Without the widget or a parent the resting place is returned, and the content
// then only scales.
engine::Vector3 LivesCircleDialog::HudLifeWidgetPosition() const {
  engine::Transform* parent = contentTransform ? contentTransform->Parent() : nullptr;
  if (!hudLifeWidgetTransform || !parent) return contentPosition_;
  return parent->InverseTransformPoint(hudLifeWidgetTransform->Position());
}

void LivesCircleDialog::ShowDialog() {
  // A second call on an open dialog would lift the HUD's sorting again, while the close pops it
  // once.
  if (GetGameObject().ActiveSelf()) return;
  if (hudCtrl_) hudCtrl_->LiftHudItemBarViewsSortingValue(*this);
  PlayPopUpSound();
  Show();
  if (AnalyticsHelper) {
    AnalyticsBody body;
    AnalyticsHelper->EnqueueEvent("lives_circle_dialog_shown", std::move(body));
  }
  if (lifeCtrl_ && !observing_) {
    lifeCtrl_->AddObserver(this);
    observing_ = true;
  }
  if (backgroundButton) {
    // HideDialog switches the button off, so each opening has to switch it on again.
    backgroundButton->SetInteractable(true);
    engine::Color clear = backgroundColor_;
    clear.a = 0;
    backgroundButton->Image()->SetColor(clear);
    tweens_.push_back(engine::Tweens::ColorTo(*backgroundButton->Image(), backgroundColor_, ShowSeconds)
                          .SetEase(engine::Ease::OutQuart));
  }
  if (contentTransform) {
    contentTransform->SetLocalPosition(HudLifeWidgetPosition());
    contentTransform->SetLocalScale({0, 0, 0});
    tweens_.push_back(engine::Tweens::Scale(*contentTransform, 1.0f, ShowSeconds).SetEase(engine::Ease::OutQuart));
    tweens_.push_back(engine::Tweens::LocalMove(*contentTransform, contentPosition_, ShowSeconds).SetEase(engine::Ease::OutQuart));
  }
}

void LivesCircleDialog::HideDialog() {
  if (!GetGameObject().ActiveSelf()) return;
  PlayPopUpSound();
  // Runs once the fade is over, as the dialog must stay active while it shrinks. The HUD's sorting
  // is given back here to balance the lift in ShowDialog.
  auto finish = [this] {
    if (hudCtrl_) hudCtrl_->PopHudItemBarViewsSortingValue();
    Hide();
    Dispose();
  };
  if (contentTransform) {
    tweens_.push_back(engine::Tweens::Scale(*contentTransform, 0.0f, HideMoveSeconds).SetEase(engine::Ease::InQuart));
    tweens_.push_back(
        engine::Tweens::LocalMove(*contentTransform, HudLifeWidgetPosition(), HideMoveSeconds).SetEase(engine::Ease::InQuart));
  }
  if (!backgroundButton) {
    finish();
    return;
  }
  backgroundButton->SetInteractable(false);
  engine::Color clear = backgroundColor_;
  clear.a = 0;
  // The fade carries the finish because it is the longer one: 0.25 s against 0.2 s for the move.
  // The content has thus arrived before Dispose kills the tweens.
  tweens_.push_back(engine::Tweens::ColorTo(*backgroundButton->Image(), clear, HideFadeSeconds)
                        .SetEase(engine::Ease::InQuart)
                        .OnComplete(finish));
}

// Can be called repeatedly: observing_ guards the removal, and the emptied list leaves nothing to
// kill a second time.
void LivesCircleDialog::Dispose() {
  if (lifeCtrl_ && observing_) lifeCtrl_->RemoveObserver(this);
  observing_ = false;
  // Killing runs no handler, so this may be called from one.
  auto tweens = std::move(tweens_);
  tweens_.clear();
  for (const auto& tween : tweens) tween.Kill();
}

void LivesCircleDialog::OnDestroy() {
  // The observer entry and the language callback both refer to this object, so they must be
  // dropped before it goes.
  Dispose();
  language_.Stop();
  CanvasView::OnDestroy();
}

void ShowLivesPurchase(LivesCircleDialog::BuyAction action, ::CommonData* commonData,
                       ShopManager::IDisplayer& shopDisplayer, ShopConfirmDialogLife& lifeDialog,
                       ShopConfirmDialogLifeSlot& lifeSlotDialog) {
  // The click sounds for Ignore too, so a tap with nothing to sell is still heard.
  PlayViewSound(commonData, framework::TypeAudio::CLICK_BUTTON_SOUND);
  switch (action) {
    case LivesCircleDialog::BuyAction::BuySlot: shopDisplayer.ShowShopConfirmDialog(lifeSlotDialog); break;
    case LivesCircleDialog::BuyAction::BuyLife: shopDisplayer.ShowShopConfirmDialog(lifeDialog); break;
    case LivesCircleDialog::BuyAction::Ignore: break;
  }
}

}  // namespace level_menu
