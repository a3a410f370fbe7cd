/*
 * Decides when the player may be asked for a rating, shows the dialog and carries out the answer.
 * An attempt passes the stored-preference rules and an internet check before Show makes the dialog
 * visible. A rating then sets rate_, passes a second internet check and reaches TryRate, which
 * hides the dialog and opens a page or reports that there is no connection. answering_ blocks
 * further taps from the first rating on, and isShowing_ spans an attempt until OnShowed clears it
 * and tells the host.
 */
#include "meta/RateAppDialog.h"

#include <nlohmann/json.hpp>

#include "content/Level.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "framework/sound/SoundManager.h"
#include "framework/services/CommonData.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/DialogTexts.h"
#include "meta/rate/IRateAppDialogHost.h"
#include "meta/rate/RatePlacesCtrl.h"
#include "online/IInternetChecker.h"
#include "platform/Url.h"

namespace {
auto Log() { return engine::Log::Get("rate"); }
using TP = LanguageManager::TextPlace;

// Seconds the stars stay lit before the answer goes.
constexpr float kStarsShownSeconds = 0.35f;
}  // namespace

AnalyticsBody RateDialogEventBody(RateAppDialog::RateDialogType type, RateAppDialog::RateValue rate) {
  AnalyticsBody body;
  body.insert_or_assign("RateDialogType", AnalyticsValue{framework::EnumToString(type)});
  if (rate != RateAppDialog::RateValue::NotRated) body.insert_or_assign("Rate", AnalyticsValue{framework::EnumToString(rate)});
  return body;
}

const char* RateAppDialog::EventName(RateDialogEvent event) {
  switch (event) {
    case RateDialogEvent::Show: return "rate_dialog_shown";
    case RateDialogEvent::Later: return "rate_dialog_later";
    case RateDialogEvent::Rated: return "rate_dialog_rated";
  }
  // Reached only by a value outside the three cases; it is reported as a show.
  return "rate_dialog_shown";
}

// ---- the rules ---------------------------------------------------------------------------------

bool RateAppDialog::CheckTime() {
  // No stored time means nothing has postponed the dialog yet, so it may show at once.
  if (!engine::Preferences::HasKey(LastShowTimeKey)) return true;
  const int64_t last = engine::Preferences::GetInt(LastShowTimeKey);
  // Negative when the clock was set back after the time was stored. The division below then rounds
  // down too: -30 s gives -((30 + 59) / 60) = -1 minute, so the dialog stays held back.
  const int64_t elapsed = engine::WallClock::UnixSeconds() - last;
  // Whole minutes, rounded down, must exceed the delay: 660 s, not 600.
  const int64_t minutes = elapsed >= 0 ? elapsed / 60 : -((-elapsed + 59) / 60);
  return minutes > MinDelayBetweenShowsInMinutes;
}

// Only the presence of the rated key counts, not its value; once written, it rules the dialog out
// whatever the time.
bool RateAppDialog::IsRateAvailable() { return !engine::Preferences::HasKey(AlreadyRatedKey) && CheckTime(); }

// ---- set-up --------------------------------------------------------------------------------------

void RateAppDialog::Init(RateDialogType type, IRateAppDialogHost* host, CommonData* commonData,
                         IInternetChecker* internetChecker) {
  type_ = type;
  host_ = host;
  commonData_ = commonData;
  internetChecker_ = internetChecker;
  // A repeated Init must not subscribe twice: one id is kept, so OnDestroy can remove only one
  // subscription. The callback captures a bare this and must be gone before the dialog is.
  if (!followsLanguage_ && commonData_ && commonData_->LanguageManager) {
    languageSubscription_ = commonData_->LanguageManager->AddLanguageChanged([this] { OnLanguageChanged(); });
    followsLanguage_ = true;
  }
  // Fills the labels now; the subscription alone would leave them unset until the language next
  // changes.
  OnLanguageChanged();
}

void RateAppDialog::OnLanguageChanged() {
  if (!commonData_ || !commonData_->LanguageManager) return;
  const LanguageManager& lang = *commonData_->LanguageManager;
  auto set = menus::build::SetLabel;
  set(promptText1, lang.GetText(TP::LM_RATE_PROMPT_1, true));
  set(promptText2, lang.GetText(TP::LM_RATE_PROMPT_2, true));
  set(laterButtonText, lang.GetText(menus::LaterTextId, true));
  // Other dialog types leave these two labels as they are.
  if (type_ == RateDialogType::Default) {
    set(badRatingButtonText, lang.GetText(TP::LM_ONE_TO_THREE_STARS_RATE, true));
    set(goodRatingButtonText, lang.GetText(TP::LM_FOUR_TO_FIVE_STARS_RATE, true));
  }
}

void RateAppDialog::OnDestroy() {
  if (followsLanguage_ && commonData_ && commonData_->LanguageManager)
    commonData_->LanguageManager->RemoveLanguageChanged(languageSubscription_);
  followsLanguage_ = false;
}

void RateAppDialog::Hide() { GetGameObject().SetActive(false); }

// ---- attempts ------------------------------------------------------------------------------------

void RateAppDialog::CheckInternetInto(void (RateAppDialog::*next)(bool)) {
  // Without a checker the dialog counts as offline, and next runs before this call returns.
  // Callers must therefore set their state first.
  if (!internetChecker_) {
    (this->*next)(false);
    return;
  }
  // The reply may come after the dialog is destroyed; the reference then yields null and the reply
  // is dropped.
  engine::Ref<RateAppDialog> self = this;
  internetChecker_->CheckInternet(
      [self, next](bool reachable) {
        if (auto* dialog = self.Get()) (dialog->*next)(reachable);
      },
      true);
}

void RateAppDialog::TryShowFromLevel(const Player& player, const Level& level) { TryShowFromLevel(player, level.Id()); }

void RateAppDialog::TryShowFromLevel(const Player& player, int64_t levelId) {
  if (Disabled || engine::Preferences::HasKey(AlreadyRatedKey)) return;
  // A refusal at any of these tests returns before isShowing_ is set, so OnShowed does not run and
  // the host hears nothing.
  if (!RatePlacesCtrl::GetI().CheckLevel(player, levelId)) return;
  if (!CheckTime()) return;
  isShowing_ = true;
  CheckInternetInto(&RateAppDialog::Show);
}

bool RateAppDialog::TryShowFromDialog(const Player&, std::function<void()> onGoodRate,
                                      std::function<void()> onBadRate, std::function<void()> onCancel) {
  // True means that an attempt has started, not that the dialog is visible: if the check finds no
  // internet, the attempt ends in OnShowed and none of the three callbacks runs.
  if (Disabled || !IsRateAvailable()) return false;
  onGoodRate_ = std::move(onGoodRate);
  onBadRate_ = std::move(onBadRate);
  onCancel_ = std::move(onCancel);
  isShowing_ = true;
  CheckInternetInto(&RateAppDialog::Show);
  return true;
}

void RateAppDialog::Show(bool internetAvailable) {
  if (!internetAvailable) {
    OnShowed();
    return;
  }
  // Set by the previous answer and cleared only here; without this a dialog shown again would
  // ignore its buttons.
  answering_ = false;
  for (auto& star : stars)
    if (auto* s = star.Get()) s->Unhighlight();
  GetGameObject().SetActive(true);
  if (host_) host_->EnqueRateDialogEvent(EventName(RateDialogEvent::Show), type_, rate_);
}

void RateAppDialog::OnShowed() {
  isShowing_ = false;
  if (host_) host_->OnRateAppDialogShowed();
}

// ---- answers -------------------------------------------------------------------------------------

void RateAppDialog::OnClickBadRatingButton() {
  if (answering_) return;
  // Must be set before ProcessButtonClick, because TryRate reads it and may run within that call.
  rate_ = RateValue::OneToFourStars;
  ProcessButtonClick();
}

void RateAppDialog::OnClickGoodRatingButton() {
  if (answering_) return;
  rate_ = RateValue::FiveStars;
  ProcessButtonClick();
}

void RateAppDialog::ProcessButtonClick() {
  // One answer per showing: a second tap before the check answers is ignored.
  answering_ = true;
  PlayClickButtonSound();
  CheckInternetInto(&RateAppDialog::TryRate);
}

void RateAppDialog::OnClickStar(int starNumber) {
  // Stars count from 1, while the array counts from 0: a tap on star 3 lights indices 0 to 2 and
  // dims the rest.
  if (answering_ || starNumber < 1 || starNumber > static_cast<int>(stars.size())) return;
  // Taken before the wait, so that neither another star nor the later button can act while the
  // stars stay lit.
  answering_ = true;
  PlayChoiceSound();
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (auto* s = stars[static_cast<std::size_t>(i)].Get()) i < starNumber ? s->Hightlight() : s->Unhighlight();
  StartRoutine(AnswerAfterStars(starNumber));
}

engine::Routine RateAppDialog::AnswerAfterStars(int starNumber) {
  co_await engine::WaitForSecondsRealtime(kStarsShownSeconds);
  // Only the last star counts as five; with five stars in the array, star 4 gives OneToFourStars.
  rate_ = starNumber == static_cast<int>(stars.size()) ? RateValue::FiveStars : RateValue::OneToFourStars;
  PlayClickButtonSound();
  // Skips ProcessButtonClick, since OnClickStar has already set answering_.
  CheckInternetInto(&RateAppDialog::TryRate);
}

void RateAppDialog::TryRate(bool internetAvailable) {
  Hide();
  if (internetAvailable && rate_ == RateValue::FiveStars) {
    OpenUrl(StorePagePrefix + AppId);
    // Ends the asking for good, whereas the branch below stores a time and so only restarts the
    // delay.
    engine::Preferences::SetInt(AlreadyRatedKey, 1);
    engine::Preferences::Save();
    if (onGoodRate_) onGoodRate_();
    OnShowed();
  } else if (internetAvailable) {
    OpenUrl(FeedbackFormUrl);
    engine::Preferences::SetInt(LastShowTimeKey, static_cast<int32_t>(engine::WallClock::UnixSeconds()));
    engine::Preferences::Save();
    if (onBadRate_) onBadRate_();
    OnShowed();
  } else if (host_) {
    // Offline, neither key is written and no rating callback runs, so this answer does not hold
    // back the next attempt. The attempt stays open until the message is confirmed, by which time
    // the dialog may be gone.
    engine::Ref<RateAppDialog> self = this;
    host_->ShowMessageDialog(TP::NO_INTERNET, [self] {
      if (auto* dialog = self.Get()) dialog->OnShowed();
    }, true);
  } else {
    OnShowed();
  }
  // Sent on all three paths, so an answer given offline is reported as well.
  if (host_) host_->EnqueRateDialogEvent(EventName(RateDialogEvent::Rated), type_, rate_);
}

void RateAppDialog::OnClickLaterButton() {
  if (answering_) return;
  PlayClickButtonSound();
  Hide();
  if (host_) host_->EnqueRateDialogEvent(EventName(RateDialogEvent::Later), type_, rate_);
  // Putting the rating off restarts the same delay as a low rating does.
  engine::Preferences::SetInt(LastShowTimeKey, static_cast<int32_t>(engine::WallClock::UnixSeconds()));
  engine::Preferences::Save();
  if (onCancel_) onCancel_();
  OnShowed();
}

void RateAppDialog::OpenUrl(const std::string& url) const {
  if (url.empty()) {
    // Only logged: the caller carries on, so TryRate still stores its key and ends the attempt.
    Log()->error("The rate dialog has no address to open");
    return;
  }
  platform::OpenUrl(url);
}

void RateAppDialog::PlayClickButtonSound() {
  if (commonData_ && commonData_->SoundManager)
    commonData_->SoundManager->PlaySound(static_cast<int32_t>(framework::TypeAudio::CLICK_BUTTON_SOUND), false, false);
}

void RateAppDialog::PlayChoiceSound() {
  if (commonData_ && commonData_->SoundManager)
    commonData_->SoundManager->PlaySound(static_cast<int32_t>(framework::TypeAudio::CHOICE_SOUND), false, false);
}

// ---- stars ---------------------------------------------------------------------------------------

void RateStarButtonWidget::Hightlight() {
  // The flag follows the call even when there is no image to change.
  highlighted_ = true;
  if (auto* image = Image.Get()) image->SetSprite(engine::Resources::LoadSprite(HightlightSprite));
}

void RateStarButtonWidget::Unhighlight() {
  highlighted_ = false;
  if (auto* image = Image.Get()) image->SetSprite(engine::Resources::LoadSprite(UnhightlightSprite));
}
