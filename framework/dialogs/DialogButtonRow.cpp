/*
 * Sums the widths and gaps of the active buttons, then places them left to right from minus half
 * that sum.
 */
#include "framework/dialogs/DialogButtonRow.h"

#include "engine/GameObject.h"

namespace framework {

void DialogButtonRow::Arrange() {
  std::vector<engine::RectTransform*> shown;
  float width = 0;
  for (const auto& button : Buttons) {
    // ActiveSelf ignores the parents, so a row can be arranged while its dialog is hidden.
    if (!button || !button->GetGameObject().ActiveSelf()) continue;
    width += button->SizeDelta().x + (shown.empty() ? 0 : Spacing);
    shown.push_back(button.Get());
  }
  float left = -width / 2;
  for (engine::RectTransform* button : shown) {
    const float w = button->SizeDelta().x;
    const engine::Vector2 pivot = button->Pivot();
    button->SetAnchoredPosition({left + w * pivot.x, button->AnchoredPosition().y});
    left += w + Spacing;
  }
}

}  // namespace framework
