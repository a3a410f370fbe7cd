/*
 * Connects the ads service to the views of one scene. Calls from the service go on to the dialog,
 * overlay or checker that the scene supplied, and a call whose view is absent is skipped. A show
 * stops game time under the loading overlay, and hiding the overlay starts it again. The result of
 * the show then runs one of the two queued action lists and discards the other, so actions have to
 * be queued before OnAdShowed is called. Work that may arrive off the main thread goes through the
 * scene's dispatcher.
 */
#include "online/ads/AdsManagerDisplayerHelper.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/sound/SoundManager.h"
#include "framework/services/CommonData.h"
#include "platform/ads/MediationSdk.h"
#include "save/SaveClock.h"
#include "save/SaveManager.h"

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Engine(); }

// Runs the actions in the order they were added. Empty functions are skipped, so a null action may
// be queued.
void RunAll(std::vector<std::function<void()>>& actions) {
  // Copied first: an action may add the actions of the next show.
  auto run = std::move(actions);
  // The standard leaves a moved-from vector in an unspecified state; clearing it makes sure it is
  // empty before an action pushes to it.
  actions.clear();
  for (auto& action : run)
    if (action) action();
}
}  // namespace

AdsManagerDisplayerHelper::AdsManagerDisplayerHelper(AdsManager& adsManager, Parts parts)
    : adsManager_(adsManager), parts_(std::move(parts)) {
  if (auto* desktop = adsManager_.DesktopSdk(); desktop && parts_.desktopAdView) desktop->SetScreen(parts_.desktopAdView);
}

AdsManagerDisplayerHelper::~AdsManagerDisplayerHelper() {
  auto* desktop = adsManager_.DesktopSdk();
  // The next scene's helper may already have set its own screen, so the screen is taken away only
  // while it is still this one's.
  if (desktop && parts_.desktopAdView && desktop->Screen() == parts_.desktopAdView) desktop->SetScreen(nullptr);
  // The same test for the displayer: without it the service would keep a pointer to this destroyed
  // object, or lose the helper that replaced it.
  if (adsManager_.Displayer() == this) adsManager_.OnDisplayerSceneInited(nullptr);
}

void AdsManagerDisplayerHelper::CheckInternet(std::function<void(bool)> onComplete, bool resultImmediately) {
  // Without a checker onComplete is dropped uncalled.
  if (parts_.internetChecker) parts_.internetChecker->CheckInternet(std::move(onComplete), resultImmediately);
}

void AdsManagerDisplayerHelper::ShowMessageDialog(LanguageManager::TextPlace textPlace,
                                                  std::function<void()> onClickOkAction, bool onClickOkActionChoice) {
  ShowMessageDialog(LanguageManager::GetInstance().GetText(textPlace, true), std::move(onClickOkAction),
                    onClickOkActionChoice);
}

void AdsManagerDisplayerHelper::ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                                  bool onClickOkActionChoice) {
  if (parts_.messageDialog) parts_.messageDialog->Show(msg, std::move(onClickOkAction), onClickOkActionChoice);
}

void AdsManagerDisplayerHelper::ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace,
                                                           const std::vector<Item>& items) {
  ShowMessageDialog(framework::ProjectUtilities::PrepareCantAdmitDialogMessage(LanguageManager::GetInstance(),
                                                                              textPlace, &items),
                    nullptr, false);
}

void AdsManagerDisplayerHelper::ShowAdRequest(AdPlacement placement, std::function<void()> prePlayAction) {
  adsManager_.ShowAdRequest(placement, std::move(prePlayAction));
}

void AdsManagerDisplayerHelper::ShowAdDialog(AdData& ad, std::function<void()> playAction,
                                             std::function<void()> prePlayAction, std::function<void()> closeAction) {
  if (!parts_.adDialog) {
    Log()->error("The scene has no ad dialog: the offer is not shown");
    return;
  }
  parts_.adDialog->Show(ad, std::move(playAction), std::move(prePlayAction), std::move(closeAction));
}

void AdsManagerDisplayerHelper::ShowAdLoading() {
  // Time stops even when the scene has no overlay. No limit is started then, and it is left to a
  // HideAdLoading call to let time run again.
  engine::Time::SetTimeScale(0);
  if (!parts_.loadingView) return;
  // Past the limit time runs again; a reward that comes later is still granted.
  parts_.loadingView->ShowFor(adsManager_.ShowTimeLimitSeconds(), [this] { HideAdLoading(); });
}

void AdsManagerDisplayerHelper::HideAdLoading() {
  // The scale is set to 1, not to the value it had before the show.
  engine::Time::SetTimeScale(1);
  if (parts_.loadingView) parts_.loadingView->Hide();
}

bool AdsManagerDisplayerHelper::IsLoadingShown() const {
  return parts_.loadingView && parts_.loadingView->GetGameObject().ActiveSelf();
}

void AdsManagerDisplayerHelper::OnAdShowing(const AdData& ad) {
  if (auto* sound = framework::SoundManager::GetInstance())
    sound->PauseSound(framework::TypeAudioChanel::BACKGROUND_MUSIC_CHANEL, true);
  // The placement and the save pointer are copied out, because the posted action may run after
  // this call has returned, when the ad reference may no longer be valid.
  const AdPlacement placement = ad.Placement;
  SaveManager* save = parts_.commonData ? parts_.commonData->SaveManager : nullptr;
  DispatchAdAction([save, placement] {
    // The clock is read when the action runs on the dispatcher, not when the ad reported itself.
    if (save) save->UpdateLastShowAdPlacementTicks(placement, save_clock::NowLocalTicks());
  });
}

void AdsManagerDisplayerHelper::OnAdShowed(const AdData& ad) {
  switch (ad.ShowResult) {
    case AdShowResult::Complete:
      Log()->info("OnAdShowed Complete");
      // The other list is emptied before the actions run. Done afterwards, it would also throw
      // away what a running action had just queued for the next show.
      notCompleteActions_.clear();
      RunAll(completeActions_);
      break;
    // A skipped and a failed show are treated alike: neither one completes, so the same list runs.
    case AdShowResult::Skip:
    case AdShowResult::Fail:
      Log()->info("OnAdShowed {}", framework::EnumToString(ad.ShowResult));
      completeActions_.clear();
      RunAll(notCompleteActions_);
      break;
  }
}

void AdsManagerDisplayerHelper::AddOnNotCompleteAction(std::function<void()> action) {
  notCompleteActions_.push_back(std::move(action));
}

void AdsManagerDisplayerHelper::AddOnCompleteAction(std::function<void()> action) {
  completeActions_.push_back(std::move(action));
}

void AdsManagerDisplayerHelper::DispatchAdAction(std::function<void()> action) {
  // Post reports false when the action could not be handed over; the action is then lost and not
  // run here on the calling thread.
  if (!MainThreadDispatcher::Post(parts_.dispatcher, std::move(action)))
    Log()->warn("An ad action came after its scene was gone: dropped");
}

void AdsManagerDisplayerHelper::EnqueueAdEvent(const std::string& eventName, const AdData& ad,
                                               std::optional<std::string> result, AnalyticsBody extra) {
  AdsManager::EnqueueAdEventBody(eventName, ad, std::move(result), std::move(extra));
}
