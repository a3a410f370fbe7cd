/*
 * Turns each shop operation that ShopManager hands over into calls on the shop screen and answers
 * with one Report, either at once or from the OK of a message. Report ends in
 * ShopManager::OnOperationProcessed, which may start the next operation before it returns, so it
 * has to be the last step of a branch. The text helpers feed both these reporting messages and the
 * plain dialogs, which report nothing. The constructor's pointers and the analytics helper are
 * checked before use, so a scene may leave out what it lacks.
 */
#include "shop/ShopDisplayerHelper.h"

#include "engine/Log.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/CompositeFormat.h"
#include "shop/ValutaUtils.h"

using TextPlace = LanguageManager::TextPlace;

ShopDisplayerHelper::ShopDisplayerHelper(IInternetChecker* internetChecker, IShopMessageDialog* messageDialog,
                                         IShopDonationView* shopDonationView, CommonData* commonData,
                                         IHudItemBarsLifter* hudCtrl)
    : internetChecker_(internetChecker),
      messageDialog_(messageDialog),
      shopDonationView_(shopDonationView),
      commonData_(commonData),
      hudCtrl_(hudCtrl) {}

void ShopDisplayerHelper::CheckInternet(std::function<void(bool)> onComplete, bool resultImmediately) {
  if (internetChecker_) {
    internetChecker_->CheckInternet(std::move(onComplete), resultImmediately);
  } else if (onComplete) {
    onComplete(false);  // a scene without a checker never sees the internet
  }
}

void ShopDisplayerHelper::Report() {
  // Prefers the manager from commonData_ and falls back to the shared one, which GetInstance
  // creates if there is none yet.
  auto* shop = commonData_ && commonData_->ShopManager ? commonData_->ShopManager : &ShopManager::GetInstance();
  shop->OnOperationProcessed();
}

bool ShopDisplayerHelper::IsShopShown() const { return shopDonationView_ && shopDonationView_->IsShown(); }

std::string ShopDisplayerHelper::TextOf(TextPlace textPlace) const {
  if (!commonData_ || !commonData_->LanguageManager) return {};
  return commonData_->LanguageManager->GetText(textPlace, true);
}

std::string ShopDisplayerHelper::FormatText(TextPlace textPlace, const std::string& argument) const {
  const std::string text = TextOf(textPlace);
  try {
    return framework::FormatArgs(text, argument);
  } catch (const framework::FormatException& e) {
    // A broken translation still tells the player something.
    engine::Log::Get("shop")->error("ShopDisplayerHelper: the text of {} does not format ({})",
                                    framework::EnumToString(textPlace), e.what());
    return text;
  }
}

// Null items stand for having no list to name; both callers turn an empty vector into null before
// they come here.
std::string ShopDisplayerHelper::CantAdmitText(TextPlace textPlace, const std::vector<Item>* items) const {
  if (!commonData_ || !commonData_->LanguageManager) return {};
  return framework::ProjectUtilities::PrepareCantAdmitDialogMessage(*commonData_->LanguageManager, textPlace, items);
}

void ShopDisplayerHelper::ShowReportingMessage(const std::string& text) {
  if (!messageDialog_) return Report();  // nothing to wait for
  // The callback keeps a bare this, so the helper has to be alive when OK is clicked. Until then
  // ShopManager counts the operation as running and holds back the rest of its queue.
  messageDialog_->Show(text, [this] { Report(); }, false);
}

void ShopDisplayerHelper::ProcessShopOperation(const ShopOperationData& operation) {
  // A message needs the shop on screen unless the operation forces it. OnPurchaseNoInternet does
  // not force, so its text can appear only over an open shop, while OnPurchaseFailedForce can be
  // seen with the shop closed too.
  const bool messageDue = operation.NeedMessageDialog() && (IsShopShown() || operation.ForceMessageDialog);
  auto* view = shopDonationView_;
  switch (operation.Type) {
    case ShopOperation::ShopInstantiateRequest:
    case ShopOperation::ShopInitializeRequest:
    case ShopOperation::ShopFillRequest:
    case ShopOperation::ShopPurchaseRequest:
    case ShopOperation::ShopEnsureInternetRequest:
      if (view) view->ShowConnectionLoading();
      return Report();
    case ShopOperation::ShopInstantiateResponse:
    case ShopOperation::ShopEnsureInternetResponse:
      if (view) view->HideConnectionLoading();
      return Report();
    case ShopOperation::ShopInitializeResponse: {
      // ShopManager queues this response with true from OnInitialized and with false from
      // OnInitializeFailed; a value of another type counts as failure.
      const auto* success = std::get_if<bool>(&operation.CustomData);
      if (success && *success) {
        if (view) view->HideConnectionLoading();
        return Report();
      }
      // The loading view stays: the shop cannot sell.
      if (messageDue && operation.TextPlace)
        return ShowReportingMessage(FormatText(*operation.TextPlace, operation.Message.value_or("")));
      return Report();
    }
    case ShopOperation::ShopFillResponse:
      if (view) {
        if (view->IsAppearing()) {
          view->FillEnsureAfterAppear();
        } else {
          view->FillEnsure();
        }
        view->HideConnectionLoading();
      }
      return Report();
    case ShopOperation::ShopPurchaseResponse: {
      if (view) {
        view->HideConnectionLoading();
        // Sent before messageDue is looked at, so results that show no message are passed on as
        // well.
        view->SendPurchaseCallbackEvent(operation.ProductId, ShopCallbackDataToString(operation.CallbackData));
      }
      if (!messageDue) return Report();
      const std::string text = operation.Message.value_or("");
      // With no text place to look up, the message is itself the whole dialog text; in the last
      // return below it only fills the translated text.
      if (!operation.TextPlace) return ShowReportingMessage(text);
      const auto place = *operation.TextPlace;
      if (place == TextPlace::SH_CANT_ADMIT || place == TextPlace::SH_CANT_ADMIT_PENDING) {
        // The refused items travel in CustomData, put there by OnPurchaseCantAdmitForce; Message
        // plays no part in these two texts.
        const auto* items = std::get_if<std::vector<Item>>(&operation.CustomData);
        return ShowReportingMessage(CantAdmitText(place, items && !items->empty() ? items : nullptr));
      }
      return ShowReportingMessage(FormatText(place, text));
    }
  }
  // Reached by a Type outside the listed values: without a report ShopManager would keep the
  // operation marked as running and its queue would stand still.
  Report();
}

void ShopDisplayerHelper::ShowMessageDialog(const std::string& text, std::function<void()> onClickOk, bool choice) {
  if (messageDialog_) messageDialog_->Show(text, std::move(onClickOk), choice);
}

void ShopDisplayerHelper::ShowMessageDialog(TextPlace textPlace, std::function<void()> onClickOk, bool choice) {
  ShowMessageDialog(TextOf(textPlace), std::move(onClickOk), choice);
}

void ShopDisplayerHelper::ShowCantAdmitMessageDialog(TextPlace textPlace, const std::vector<Item>& items) {
  ShowMessageDialog(CantAdmitText(textPlace, items.empty() ? nullptr : &items), nullptr, false);
}

void ShopDisplayerHelper::ShowShopConfirmDialog(IShopConfirmDialog& dialog) {
  // The lift is handed to the dialog as a callback that keeps a reference to it, so the dialog
  // must live until the callback has run. HideShopConfirmDialog pops in the same way, which makes
  // show and hide a pair.
  dialog.Show([this, &dialog] {
    if (hudCtrl_) hudCtrl_->LiftHudItemBarViewsSortingValue(dialog);
  });
}

void ShopDisplayerHelper::HideShopConfirmDialog(IShopConfirmDialog& dialog) {
  dialog.Hide([this] {
    if (hudCtrl_) hudCtrl_->PopHudItemBarViewsSortingValue();
  });
}

void ShopDisplayerHelper::ShowShopDonationDialog(bool single) {
  if (!shopDonationView_) return;
  if (hudCtrl_) hudCtrl_->LiftHudItemBarViewsSortingValue(*shopDonationView_);
  shopDonationView_->ShowShop(single);
  shopDonationView_->SendShownEvent();
}

void ShopDisplayerHelper::HideShopDonationDialog() {
  if (!shopDonationView_) return;
  if (hudCtrl_) hudCtrl_->PopHudItemBarViewsSortingValue();
  shopDonationView_->HideShop();
  shopDonationView_->SendClosedEvent();
}

void ShopDisplayerHelper::PlayBuySound(const PriceData& priceData) {
  if (!commonData_ || !commonData_->SoundManager) return;
  const auto sound = ValutaUtils::IsLargeBuy(priceData) ? framework::TypeAudio::BUY_LARGE_SOUND
                                                        : framework::TypeAudio::BUY_SOUND;
  commonData_->SoundManager->PlaySound(static_cast<int32_t>(sound), false, false);
}

void ShopDisplayerHelper::EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) {
  if (!analyticsHelper_) return;
  analyticsHelper_->EnqueueShopDialogEvent(eventName, std::move(body),
                                           exploredLevelProgress_ ? exploredLevelProgress_() : 0);
}

void ShopDisplayerHelper::EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                                         std::optional<AnalyticsBody> body) {
  AnalyticsBody filled = body ? std::move(*body) : AnalyticsBody{};
  // Overwrites a "Placement" the body already holds, so the placement argument wins.
  filled.insert_or_assign("Placement", AnalyticsValue{placement});
  EnqueueShopConfirmDialogEvent(eventName, std::move(filled));
}
