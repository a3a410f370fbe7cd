/*
 * Shows the ad offer, the overlay that waits for a show, and a timed video for the desktop, and
 * builds the templates for all three. Callers pass callbacks when they show a view; button presses
 * or the per-frame Advance later trigger them. One-shot callbacks are moved out of their field
 * before the call, so they cannot run twice and may show the same view again. Both timers use
 * unscaled time, so they keep running while the game's clock is stopped. RegisterAll has to run
 * before a view is created from its template.
 */
#include "online/ads/AdViews.h"

#include <algorithm>
#include <cmath>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/DialogButtonRow.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fitters/Fitters.h"
#include "framework/text/CompositeFormat.h"
#include "framework/views/ButtonViews.h"
#include "framework/services/CommonData.h"
#include "shop/views/TemplateParts.h"

namespace {

using TextPlace = LanguageManager::TextPlace;

std::string TextOf(int32_t id) { return LanguageManager::GetInstance().GetText(id, true); }

// Placements without a single-reward text give nullopt, and the dialog then shows an empty
// message. The switch has no default, so compilers that check enum switches can point out a newly
// added placement.
std::optional<TextPlace> MessagePlace(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::LifeVideo:
      return TextPlace::ADV_REQUEST_WITH_SINGLE_REWARD_HAT;
    case AdPlacement::LevelMenuTV:
      return TextPlace::ADV_REQUEST_WITH_SINGLE_REWARD_CRYSTAL;
    case AdPlacement::MovesPackVideo:
      return TextPlace::ADV_REQUEST_WITH_SINGLE_REWARD_MOVES;
    case AdPlacement::RewardedVideo:
      break;
  }
  return std::nullopt;
}

void SetFitted(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) framework::TextBoxFitter::SetFittedText(*t, value);
}

}  // namespace

// ---- the scene's dispatcher -------------------------------------------------------------

bool MainThreadDispatcher::Post(const engine::Ref<MainThreadDispatcher>& dispatcher, std::function<void()> action) {
  // True means there was nothing to do or the action was queued, not that it ran. False means the
  // dispatcher was already gone and the action was dropped.
  if (!action) return true;
  if (!dispatcher) return false;
  // The reference is tested again when the action runs, because the scene may have ended between
  // the post and the call.
  engine::Dispatcher::GetInstance().Post([dispatcher, action = std::move(action)] {
    if (dispatcher) action();
  });
  return true;
}

// ---- the offer dialog ------------------------------------------------------------------------

void AdDialog::Init(CommonData* commonData, AdsManager::IDisplayer* displayer) {
  commonData_ = commonData;
  displayer_ = displayer;
  UpdateLanguage();
}

void AdDialog::UpdateLanguage() {
  framework::DialogTemplates::SetButtonTexts(GetGameObject(), TextOf(ad_views::WatchTextId),
                                             TextOf(framework::DialogTemplates::CloseTextId));
}

void AdDialog::Show(AdData& ad, std::function<void()> playAction, std::function<void()> prePlayAction,
                    std::function<void()> closeAction) {
  // Only the address is kept, and OnClickPlay reads it later, so the caller's ad must live as long
  // as the offer can be pressed.
  ad_ = &ad;
  playAction_ = std::move(playAction);
  prePlayAction_ = std::move(prePlayAction);
  closeAction_ = std::move(closeAction);
  message_.clear();
  if (const auto place = MessagePlace(ad.Placement)) {
    const auto& language = LanguageManager::GetInstance();
    const std::string format = language.GetText(*place, true);
    const auto data = language.GetItemLanguageData(ad.RewardItem.Type);
    const std::string name = data && data->Name ? *data->Name : std::string();
    // The format is language data, and a malformed placeholder throws. The player then sees the
    // raw text instead of losing the offer.
    try {
      message_ = framework::FormatArgs(format, name);
    } catch (const std::exception& e) {
      engine::Log::Engine()->error("AdDialog: the offer text does not format ({}); shown as written", e.what());
      message_ = format;
    }
  }
  SetFitted(messageText, message_);
  framework::View::Show();
  if (displayer_) displayer_->EnqueueAdEvent("ads_dialog_shown", ad, std::nullopt, {});
}

void AdDialog::OnClickPlay() {
  framework::PlayDialogClickSound(commonData_);
  Hide();
  // Taken out first, so it runs at most once per Show. The order is fixed: hide, pre-play action,
  // event, then the play action.
  auto prePlay = std::move(prePlayAction_);
  prePlayAction_ = nullptr;
  if (prePlay) prePlay();
  if (displayer_ && ad_) displayer_->EnqueueAdEvent("ads_dialog_pressed", *ad_, std::nullopt, {});
  // Called through a copy: the action may call Show again, which overwrites playAction_ and would
  // destroy the function while it runs.
  auto play = playAction_;
  if (play) play();
}

void AdDialog::OnClickClose() {
  framework::PlayDialogClickSound(commonData_);
  prePlayAction_ = nullptr;
  auto close = std::move(closeAction_);
  closeAction_ = nullptr;
  // Runs while the dialog is still active; Hide follows, so a dialog shown again from inside this
  // action would be hidden.
  if (close) close();
  Hide();
}

// ---- the overlay -------------------------------------------------------------------------------

void AdLoadingView::ShowFor(double timeLimitSeconds, std::function<void()> onTimeLimit) {
  // An empty onTimeLimit means no limit, since Advance counts only while one is set.
  left_ = timeLimitSeconds;
  onTimeLimit_ = std::move(onTimeLimit);
  UpdateLanguage();
  framework::View::Show();
}

void AdLoadingView::UpdateLanguage() { SetFitted(label, TextOf(ad_views::WaitTextId)); }

void AdLoadingView::Update() { Advance(engine::Time::UnscaledDeltaTime()); }

void AdLoadingView::Advance(double unscaledSeconds) {
  // The count stands still while the overlay is hidden, so a show that ended in time does not set
  // off the limit later.
  if (!onTimeLimit_ || !GetGameObject().ActiveSelf()) return;
  // With a limit of 10 s and steps of 0.5 s, the twentieth step brings left_ to 0 and fires the
  // callback.
  left_ -= unscaledSeconds;
  if (left_ > 0) return;
  auto onTimeLimit = std::move(onTimeLimit_);
  onTimeLimit_ = nullptr;
  engine::Log::Engine()->warn("The ad show passed its time limit: time runs again");
  onTimeLimit();
}

// ---- the desktop video --------------------------------------------------------------------------

void DesktopAdView::PlayDesktopAd(const std::string&, double seconds, std::function<void(bool finished)> onClosed) {
  seconds_ = seconds;
  elapsed_ = 0;
  onClosed_ = std::move(onClosed);
  // Moved to the end of its siblings so that it draws over them.
  GetGameObject().GetTransform().SetAsLastSibling();
  framework::View::Show();
  UpdateLanguage();
}

void DesktopAdView::Update() { Advance(engine::Time::UnscaledDeltaTime()); }

void DesktopAdView::Advance(double unscaledSeconds) {
  if (!IsPlaying() || IsFinished()) return;
  // Capped at the full length: at 29.9 s of 30, a step of 0.5 s gives 30 and not 30.4, so the bar
  // cannot outgrow its track.
  elapsed_ = std::min(seconds_, elapsed_ + unscaledSeconds);
  Refresh();
}

void DesktopAdView::UpdateLanguage() {
  if (skipButton) skipButton->SetText(TextOf(ad_views::SkipTextId));
  if (closeButton) closeButton->SetText(TextOf(framework::DialogTemplates::CloseTextId));
  Refresh();
}

void DesktopAdView::Refresh() {
  std::string status;
  if (IsFinished()) {
    status = TextOf(ad_views::WatchedTextId);
  } else {
    // Rounded up, so a started second still counts: 30 s with 25.8 s elapsed leaves 4.2 and reads
    // 5.
    const int left = static_cast<int>(std::ceil(seconds_ - elapsed_));
    try {
      status = framework::FormatArgs(TextOf(ad_views::SecondsLeftTextId), left);
    } catch (const std::exception&) {
      status = std::to_string(left);
    }
  }
  SetFitted(messageText, TextOf(ad_views::TitleTextId) + "\n" + status);
  if (engine::RectTransform* b = bar.Get()) {
    // A video of zero length counts as a full bar, which also avoids dividing by zero. The width
    // below never drops under 1.
    const float fraction = seconds_ > 0 ? static_cast<float>(elapsed_ / seconds_) : 1.f;
    b->SetSizeDelta({std::max(1.f, barWidth * fraction), b->SizeDelta().y});
  }
  if (closeButton) IsFinished() ? closeButton->Show() : closeButton->Hide();
  if (skipButton) IsFinished() ? skipButton->Hide() : skipButton->Show();
  // Exactly one of the two buttons shows at a time, so the row is laid out again after the swap.
  if (auto* row = buttonRow.Get()) row->Arrange();
}

void DesktopAdView::OnClickSkip() { Close(false); }
void DesktopAdView::OnClickClose() {
  // The button shows only once the video has run.
  if (IsFinished()) Close(true);
}

void DesktopAdView::Close(bool finished) {
  // The callback is moved out and the view hidden before the call, so the callback can start
  // another video here without having it cleared or hidden afterwards.
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  Hide();
  if (onClosed) onClosed(finished);
}

// ---- templates ------------------------------------------------------------------------------------

namespace ad_views {

namespace {

namespace parts = shop_views::parts;
using engine::GameObject;
using engine::Transform;

// Over every dialog of a scene: an offer or a show comes up over the dialog that asked.
constexpr int kSortingOrder = 1000;  // the level's moves offer sorts at 500

void OverEverything(GameObject* root) {
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
}

// The whole page, shaded, so that nothing below takes a press; the panel sits in its middle.
GameObject* DialogRoot(const char* name, Transform* parent) {
  GameObject* root = parts::UiObject(name, parent, {0, 0});
  parts::Stretch(root);
  OverEverything(root);
  // Created before the panel, so the panel is a later sibling and draws over the shade.
  GameObject* shade = parts::UiObject("Shade", &root->GetTransform(), {0, 0});
  parts::Stretch(shade);
  shade->AddComponent<engine::Image>(nullptr)->SetColor({0, 0, 0, 0.45f});
  return root;
}

void OnClick(GameObject* panel, const char* button, std::function<void()> action) {
  // The child and its Button component must exist under that name, as neither lookup is tested.
  panel->FindChild(button)->GetComponent<engine::Button>()->OnClick().AddListener(std::move(action));
}

GameObject* BuildAdDialog(Transform* parent) {
  GameObject* root = DialogRoot("AdDialog", parent);
  auto* dialog = root->AddComponent<AdDialog>();
  GameObject* panel = framework::DialogTemplates::BuildDialogParts(root);
  dialog->messageText = panel->FindChild("Text")->GetComponent<engine::Text>();
  // The listeners hold a bare pointer, which works because the dialog component sits on the root
  // above the buttons and goes away with them.
  OnClick(panel, "OkButton", [dialog] { dialog->OnClickPlay(); });
  OnClick(panel, "CloseButton", [dialog] { dialog->OnClickClose(); });
  return root;
}

GameObject* BuildLoading(Transform* parent) {
  GameObject* root = parts::UiObject("AdLoadingView", parent, {0, 0});
  parts::Stretch(root);
  OverEverything(root);
  auto* view = root->AddComponent<AdLoadingView>();
  // The shade catches the taps meant for the game below.
  parts::AddImageView(root, nullptr, {0, 0, 0, 0.55f});
  view->label = parts::Label("Label", &root->GetTransform(), {220, 40}, {0, 0}, 18)->TargetText;
  return root;
}

GameObject* BuildDesktopAd(Transform* parent) {
  GameObject* root = DialogRoot("DesktopAdView", parent);
  auto* view = root->AddComponent<DesktopAdView>();
  GameObject* panel = framework::DialogTemplates::BuildDialogParts(root);
  view->messageText = panel->FindChild("Text")->GetComponent<engine::Text>();
  // The bar runs along the panel under the text, from its left end.
  GameObject* track = parts::UiObject("Track", &panel->GetTransform(), {view->barWidth, 8}, {0.5f, 0.5f}, {0, -27});
  parts::AddImageView(track, nullptr, {0.25f, 0.2f, 0.15f, 0.35f});
  GameObject* fill = parts::UiObject("Bar", &track->GetTransform(), {1, 8}, {0, 0.5f});
  auto& fillRect = parts::Rect(fill);
  // With the pivot and anchor on the left edge, a change of width in Refresh extends the bar to
  // the right only.
  fillRect.SetPivot({0, 0.5f});
  fillRect.SetAnchoredPosition({0, 0});
  parts::AddImageView(fill, nullptr, {0.95f, 0.6f, 0.1f, 1});
  view->bar = &fillRect;
  // The standard dialog buttons change roles here: OkButton closes a finished video and
  // CloseButton skips a running one.
  view->closeButton = panel->FindChild("OkButton")->GetComponent<framework::TextButtonView>();
  view->skipButton = panel->FindChild("CloseButton")->GetComponent<framework::TextButtonView>();
  view->buttonRow = panel->GetComponent<framework::DialogButtonRow>();
  OnClick(panel, "OkButton", [view] { view->OnClickClose(); });
  OnClick(panel, "CloseButton", [view] { view->OnClickSkip(); });
  return root;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(AdDialogTemplate, BuildAdDialog);
  engine::Templates::Register(AdLoadingTemplate, BuildLoading);
  engine::Templates::Register(DesktopAdTemplate, BuildDesktopAd);
}

}  // namespace ad_views
