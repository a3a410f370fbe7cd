/*
 * Shows the Facebook session on the log-in and log-out buttons and hands presses to the host. Init
 * leaves a dimmed log-in button until the first observer call brings the real state, which
 * OnFacebookInited turns into the logged-in or logged-out look. A press changes nothing by itself:
 * the host receives a callback that dims the button once the process starts, and the next observer
 * call restores it. The factories at the end build the objects and wire their buttons.
 */
#include "online/social/FacebookWidgets.h"

#include "engine/Templates.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/services/CommonData.h"
#include "shop/views/TemplateParts.h"

namespace {

using TextPlace = LanguageManager::TextPlace;

std::string TextOf(TextPlace place) { return LanguageManager::GetInstance().GetText(place, true); }

// A null button is skipped, so a widget works with any of its buttons left unset.
void SetShown(framework::TextButtonView* button, bool shown) {
  if (button) shown ? button->Show() : button->Hide();
}

}  // namespace

// ---- the base -----------------------------------------------------------------------------

void BaseFacebookWidget::OnFacebookInited(bool loggedIn) {
  if (loggedIn)
    OnFacebookLoggedIn();
  else
    OnFacebookLoggedOut();
}

void BaseFacebookWidget::Init(CommonData* commonData) {
  commonData_ = commonData;
  // Being virtual, this sets the derived widget's labels before that widget's own Init goes on to
  // the button looks.
  UpdateLanguage();
}

void BaseFacebookWidget::EnableUpdateLanguage() {
  // A second subscription would overwrite the stored id and leave the first one impossible to
  // remove. The callback holds a bare pointer to this widget, so it must be removed before the
  // widget goes, which OnDestroy does.
  if (languageSubscription_) return;
  languageSubscription_ = LanguageManager::GetInstance().AddLanguageChanged([this] { UpdateLanguage(); });
}

void BaseFacebookWidget::DisableUpdateLanguage() {
  if (!languageSubscription_) return;
  LanguageManager::GetInstance().RemoveLanguageChanged(*languageSubscription_);
  languageSubscription_.reset();
}

void BaseLogFacebookWidget::SetEnabledLook(framework::TextButtonView* button) {
  if (!button) return;
  button->SetInteractable(true);
  button->SetTextColorAlpha(1);
}

// The waiting state lives only in the button's interactable flag, which IsWaiting reads back; code
// that changes the flag for another reason changes that answer too.
void BaseLogFacebookWidget::SetWaitingLook(framework::TextButtonView* button) {
  if (!button) return;
  button->SetInteractable(false);
  button->SetTextColorAlpha(0.5f);
}

bool BaseLogFacebookWidget::IsWaiting(const framework::TextButtonView* button) {
  return button && !button->Interactable();
}

// ---- the main menu's widget ----------------------------------------------------------------

void LogInFacebookWidget::Init(CommonData* commonData) {
  BaseFacebookWidget::Init(commonData);
  SetShown(logInButtonView, true);
  SetWaitingLook(logInButtonView);
}

void LogInFacebookWidget::UpdateLanguage() {
  if (logInButtonView) logInButtonView->SetText(TextOf(TextPlace::FACEBOOK_LOG_IN));
}

void LogInFacebookWidget::OnFacebookLoggedIn() { SetShown(logInButtonView, false); }

void LogInFacebookWidget::OnFacebookLoggedOut() {
  SetShown(logInButtonView, true);
  // The log-in hid this button while it was still dimmed, so showing it again is not enough.
  SetEnabledLook(logInButtonView);
}

void LogInFacebookWidget::OnLogInClick() {
  // The callback refers to this widget directly, so the host must run it only while the widget
  // exists.
  if (Observer) Observer->OnClickLogInFacebook([this] { SetWaitingLook(logInButtonView); });
}

// ---- the settings window's widget ------------------------------------------------------------

void LogFacebookWidget::Init(CommonData* commonData) {
  BaseFacebookWidget::Init(commonData);
  SetShown(logInButtonView, true);
  SetWaitingLook(logInButtonView);
  SetShown(logOutButtonView, false);
}

void LogFacebookWidget::UpdateLanguage() {
  if (logInButtonView) logInButtonView->SetText(TextOf(TextPlace::FACEBOOK_LOG_IN));
  if (logOutButtonView) logOutButtonView->SetText(TextOf(TextPlace::FACEBOOK_LOG_OUT));
}

void LogFacebookWidget::OnFacebookLoggedIn() {
  SetShown(logInButtonView, false);
  SetShown(logOutButtonView, true);
  // Also undoes the dimming when a log-out times out, since the service then reports
  // OnFacebookInited(true).
  SetEnabledLook(logOutButtonView);
}

void LogFacebookWidget::OnFacebookLoggedOut() {
  SetShown(logInButtonView, true);
  SetEnabledLook(logInButtonView);
  SetShown(logOutButtonView, false);
}

void LogFacebookWidget::OnLogInClick() {
  if (Observer) Observer->OnClickLogInFacebook([this] { SetWaitingLook(logInButtonView); });
}

void LogFacebookWidget::OnLogOutClick() {
  if (Observer) Observer->OnClickLogOutFacebook([this] { SetWaitingLook(logOutButtonView); });
}

// ---- templates ---------------------------------------------------------------------------------

namespace facebook_widgets {

namespace {

namespace parts = shop_views::parts;
// The height doubles as the amount the label's width is reduced by in Button, so changing it
// alters both.
constexpr engine::Vector2 kSize{180, 40};

framework::TextButtonView* Button(const char* name, engine::GameObject* root, std::function<void()> onClick) {
  engine::GameObject* go = parts::UiObject(name, &root->GetTransform(), kSize);
  auto* button = parts::AddTextButtonView(go, parts::Sprite("Sprites/UI/button_blue"), 24);
  // The capsule's round ends take no letters: a long label ("Se connecter")
  // shrinks to fit between them.
  parts::Rect(&button->TargetText->GetGameObject()).SetSizeDelta({-kSize.y, -8});
  button->Button->OnClick().AddListener(std::move(onClick));
  return button;
}

// W has to be a component with both button fields and both click handlers. Without withLogOut the
// log-out field stays null, which the helpers above accept. The listeners keep a bare pointer to
// the widget, which sits on the root above its buttons.
template <typename W>
engine::GameObject* Build(const char* name, engine::Transform* parent, bool withLogOut) {
  engine::GameObject* root = parts::UiObject(name, parent, kSize);
  auto* widget = root->AddComponent<W>();
  widget->logInButtonView = Button("LogInButton", root, [widget] { widget->OnLogInClick(); });
  if (withLogOut) widget->logOutButtonView = Button("LogOutButton", root, [widget] { widget->OnLogOutClick(); });
  return root;
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(LogInTemplate,
                              [](engine::Transform* p) { return Build<LogInFacebookWidget>("LogInFacebookWidget", p, false); });
  engine::Templates::Register(LogTemplate,
                              [](engine::Transform* p) { return Build<LogFacebookWidget>("LogFacebookWidget", p, true); });
}

}  // namespace facebook_widgets
