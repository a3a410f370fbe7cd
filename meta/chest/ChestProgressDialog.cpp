/*
 * Shows which level must be won for the chest, and the multiplier offer where there is one. Show
 * blocks the map's physics raycasts and Hide releases them, with showing_ keeping the two paired.
 * Init supplies the collaborators, and each of them may be null.
 */
#include "meta/chest/ChestProgressDialog.h"

#include <array>

#include "content/Level.h"
#include "content/localisation/LanguageManager.h"
#include "framework/dialogs/MessageDialog.h"
#include "items/Player.h"
#include "framework/services/CommonData.h"
#include "shop/ShopDisplayerHelper.h"
#include "shop/dialogs/ShopConfirmDialogs.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, or the search would keep matching.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void ChestProgressDialog::Init(ShopDisplayerHelper* shopDisplayerHelper, IInputHandler* inputHandler,
                               CommonData* commonData, std::function<void()> okAction) {
  shopDisplayerHelper_ = shopDisplayerHelper;
  inputHandler_ = inputHandler;
  commonData_ = commonData;
  okAction_ = std::move(okAction);
}

bool ChestProgressDialog::MultiplierShown() const {
  return chestMultiplierBuyView && chestMultiplierBuyView->GetGameObject().ActiveSelf();
}

void ChestProgressDialog::Show(const ChestsManager::ChestInfo& chest, Player& player, bool isFromChestView) {
  const bool wasShowing = showing_;
  showing_ = true;
  if (inputHandler_) inputHandler_->SetBlockPhysicsRaycastInput(true);
  auto& texts = commonData_ && commonData_->LanguageManager ? *commonData_->LanguageManager
                                                             : LanguageManager::GetInstance();
  const std::array<engine::Color, 1> colors{PromptColor};
  std::string prompt = texts.GetColorFormattedText(LanguageManager::TextPlace::LM_PICKUP_PROMPT, colors, true);
  ReplaceAll(prompt, "%level%", std::to_string(Level::DefineGlobalLevelNumberById(chest.FinishLevelId)));
  text->SetText(prompt);
  const int32_t held = player.GetItemCount(ItemType::ChestRewardMultiplier);
  if (chestMultiplierBuyView) {
    // Opened from the map's chest, the dialog never offers a purchase: a held multiplier shows as
    // bought, otherwise the offer is hidden. A chest that cannot be multiplied hides it even when
    // multipliers are held.
    if (isFromChestView || !chest.CanBeMultiplied) {
      if (held == 0 || !chest.CanBeMultiplied) chestMultiplierBuyView->Hide();
      else chestMultiplierBuyView->OnMultiplierBought();
    } else if (held == 0) {
      chestMultiplierBuyView->UpdateChestInfo(chest);
      // A repeated Show refreshes the chest info but does not open the confirm dialog a second
      // time.
      if (!wasShowing && shopDisplayerHelper_) shopDisplayerHelper_->ShowShopConfirmDialog(*chestMultiplierBuyView);
    } else {
      chestMultiplierBuyView->OnMultiplierBought();
    }
  }
  RectTransformView::Show();
}

void ChestProgressDialog::Hide() {
  // A Hide without a preceding Show must not lift an input block that this dialog did not set.
  if (showing_) {
    if (inputHandler_) inputHandler_->SetBlockPhysicsRaycastInput(false);
    showing_ = false;
    if (MultiplierShown() && shopDisplayerHelper_) shopDisplayerHelper_->HideShopConfirmDialog(*chestMultiplierBuyView);
  }
  RectTransformView::Hide();
}

void ChestProgressDialog::OnClickOkButton() {
  framework::PlayDialogClickSound(commonData_);
  if (okAction_) okAction_();
}

void ChestProgressDialog::OnClickChestWiget() {
  framework::PlayDialogClickSound(commonData_);
  // The qualified call runs the base Show, so the prompt, the offer and the input block stay as
  // they are.
  RectTransformView::Show();
}
