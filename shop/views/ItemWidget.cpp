/*
 * Gives the special item widgets their own counter text and moves labels, reusing the item view
 * helpers so that widgets and views read alike.
 */
#include "shop/views/ItemWidget.h"

#include "shop/views/ItemView.h"

namespace shop_views {

void CrystalWidget::ShowCount(int32_t count) {
  // Runs first because it writes the plain number, which the compact text then replaces.
  ItemWidget::ShowCount(count);
  const engine::Text* label = counterTextButtonView->TargetText.Get();
  SetCounterText(CrystalItemView::PrepareCounterText(count, label ? label->Alignment() : engine::TextAnchor::MiddleCenter));
}

void MovesPackWidget::ChangeItemEffectData(const ItemEffectData& data) {
  ItemViewUtils::ShowMovesCount(movesCountTextView, data);
}

void MovesPackWidget::ChangeLanguageData(const LanguageManager& languageManager) {
  ItemViewUtils::ShowMovesLabel(movesTextView, languageManager);
}

void PlusCounterItemWidget::OnChangeCount(int32_t newCount) {
  if (newCount != 0) {
    counterTextButtonView->SetSpriteState(counterButtonNormalSpriteState);
    return;
  }
  counterTextButtonView->SetSpriteState(counterButtonPlusSpriteState);
  // ShowCount has already written "0" when this hook runs, so the text is cleared to leave only
  // the plus.
  SetCounterText("");
}

}  // namespace shop_views
