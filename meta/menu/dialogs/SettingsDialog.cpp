/*
 * Connects the settings window to the services behind it. Init stores the services and sets up the
 * child widgets, so it comes before everything else; the other methods work through those pointers
 * and skip what is null. Show and Hide bracket the time in which the window follows language
 * changes and reports itself to analytics. A click handler passes the choice to the service that
 * keeps it, while the account id comes in the other way, through OnUpdateAccountId, and ends in
 * UpdateIdText.
 */
#include "meta/menu/dialogs/SettingsDialog.h"

#include "level/hints/HintManager.h"

#include "framework/sound/SoundManager.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "meta/menu/dialogs/DialogTexts.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/WebPages.h"
#include "items/AnalyticsHelper.h"
#include "online/account/AccountManager.h"
#include "save/SaveManager.h"
#include "framework/fitters/Fitters.h"

namespace menus {

namespace {
using TP = LanguageManager::TextPlace;

// May give null: each caller here checks the result before using it.
framework::SoundManager* Sound() { return framework::SoundManager::GetInstance(); }

// A name given twice keeps its last value, since insert_or_assign overwrites.
AnalyticsBody Body(std::initializer_list<std::pair<const char*, AnalyticsValue>> fields) {
  AnalyticsBody body;
  for (const auto& [name, value] : fields) body.insert_or_assign(name, value);
  return body;
}
// Gives a manager even when `commonData` is null, by falling back to the shared instance. Init and
// SwitchHints both ask here, so the state shown and the state changed belong to the same manager.
HintManager& Hints(CommonData* commonData) {
  return commonData && commonData->HintManager ? *commonData->HintManager : HintManager::GetInstance();
}

}  // namespace

void SettingsDialog::Init(online::AccountManager* accountManager, framework::IMessageDisplayer* messageDisplayer,
                          ::AnalyticsHelper* analyticsHelper, CommonData* commonData) {
  // Stored before the children are set up: the account observer added further down calls back into
  // UpdateIdText, which reads commonData_.
  accountManager_ = accountManager;
  messageDisplayer_ = messageDisplayer;
  analyticsHelper_ = analyticsHelper;
  commonData_ = commonData;
  // On stands for audible, hence the negation. With no sound manager the toggle starts as On.
  if (auto* toggle = soundToggleButton.Get()) toggle->Init(commonData, !(Sound() && Sound()->IsMuted()));
  if (auto* toggle = languageToggleButton.Get()) {
    // The enum value is handed over as the index of the state view, so the order of the views has
    // to match the enum. English stands in when there is no language manager.
    const auto current = commonData && commonData->LanguageManager ? commonData->LanguageManager->Language()
                                                                    : LanguageISOCode::en;
    toggle->Init(commonData, static_cast<int>(current));
  }
  if (auto* widget = logFacebookWidget.Get()) {
    widget->Init(commonData);
    widget->Observer = this;
  }
  // The account service owns the Facebook features; the widget follows them.
  if (accountManager_) SetFacebookService(&accountManager_->Facebook());
  if (auto* toggle = hintsToggleTextButton.Get()) toggle->Init(commonData, Hints(commonData).IsEnabled());
  if (auto* dialog = nameInputDialog.Get())
    dialog->Init(commonData ? commonData->SaveManager : nullptr, commonData ? commonData->LanguageManager : nullptr,
                 commonData, this);
  // Has to come before the observer is added: the account reports its id during that call, and a
  // reset after it would put the placeholder over the real id.
  accountId_ = DefaultAccountId;
  // The account reports its id at once and every change after.
  if (accountManager_) {
    accountManager_->AddAccountObserver(this);
  } else {
    // With no account service the id comes from the save, provided its data is loaded; otherwise
    // nullopt leads to the placeholder.
    OnUpdateAccountId(commonData && commonData->SaveManager && commonData->SaveManager->SaveData()
                          ? commonData->SaveManager->GetAccountId()
                          : std::nullopt);
  }
}

// Moves the widget from the old service to the new one. Passing null only detaches it, which is
// how the teardown uses this. Passing the same service again removes the widget before adding it,
// so it isn't registered twice.
void SettingsDialog::SetFacebookService(FacebookService* facebook) {
  LogFacebookWidget* widget = logFacebookWidget.Get();
  if (facebook_ && widget) facebook_->RemoveFacebookObserver(widget);
  facebook_ = facebook;
  if (facebook_ && widget) facebook_->AddFacebookObserver(widget);
}

void SettingsDialog::OnClickLogInFacebook(std::function<void()> processStartedAction) {
  PlayClickButtonSound();
  if (analyticsHelper_) analyticsHelper_->EnqueueFacebookButtonEvent(FBButtonEvent::Connect, FBButtonLocation::Settings);
  if (facebook_) facebook_->LogInFacebook(std::move(processStartedAction), nullptr, nullptr);
}

void SettingsDialog::OnClickLogOutFacebook(std::function<void()> processStartedAction) {
  PlayClickButtonSound();
  if (analyticsHelper_)
    analyticsHelper_->EnqueueFacebookButtonEvent(FBButtonEvent::Disconnect, FBButtonLocation::Settings);
  // Without a displayer the question can't be asked, so no log-out is started; the click has
  // already been heard and reported.
  if (!facebook_ || !messageDisplayer_) return;
  const std::string question =
      commonData_ && commonData_->LanguageManager ? commonData_->LanguageManager->GetText(FacebookLogOutQuestionTextId, true)
                                                  : std::string();
  messageDisplayer_->ShowMessageDialog(
      question, [this, started = std::move(processStartedAction)] {
        // Checked again here because the service may have been detached while the question was
        // open. The callback holds `this`, so the dialog has to outlive the question.
        if (facebook_) facebook_->LogOutFacebook(started);
      },
      true);
}

void SettingsDialog::Show() {
  WindowView::Show();
  shown_ = true;
  if (auto* widget = logFacebookWidget.Get()) widget->EnableUpdateLanguage();
  // The flag keeps a second Show without a Hide between from subscribing twice, which would lose
  // the first subscription's id.
  if (!followsLanguage_ && commonData_ && commonData_->LanguageManager) {
    languageSubscription_ = commonData_->LanguageManager->AddLanguageChanged([this] { UpdateLanguage(); });
    followsLanguage_ = true;
  }
  // Needed on every Show: Hide drops the subscription, so a language change made while the window
  // was hidden has not reached these texts.
  UpdateLanguage();
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("settings_dialog_shown", {}, true);
}

void SettingsDialog::Hide() {
  // The scene hides the window at its start: that closes nothing.
  const bool wasShown = shown_;
  // Cleared at once, so a second Hide in a row sends no second closed event; `wasShown` keeps the
  // old value for the check below.
  shown_ = false;
  WindowView::Hide();
  StopFollowingLanguage();
  if (auto* widget = logFacebookWidget.Get()) widget->DisableUpdateLanguage();
  if (wasShown && analyticsHelper_) analyticsHelper_->EnqueueEvent("settings_dialog_closed", {}, true);
}

// OnDestroy repeats this release. The language and Facebook parts then do nothing, because the
// flag and the pointer were cleared the first time.
void SettingsDialog::OnDestroyScene() {
  StopFollowingLanguage();
  if (accountManager_) accountManager_->RemoveAccountObserver(this);
  SetFacebookService(nullptr);
  if (auto* widget = logFacebookWidget.Get()) widget->DisableUpdateLanguage();
}

// The language callback captures `this` and the account service holds a pointer to it, so both
// have to be let go before the object is gone.
void SettingsDialog::OnDestroy() {
  StopFollowingLanguage();
  if (accountManager_) accountManager_->RemoveAccountObserver(this);
  SetFacebookService(nullptr);
}

void SettingsDialog::StopFollowingLanguage() {
  // languageSubscription_ means something only while followsLanguage_ is true; the flag guards
  // against removing a subscription that was never made.
  if (followsLanguage_ && commonData_ && commonData_->LanguageManager)
    commonData_->LanguageManager->RemoveLanguageChanged(languageSubscription_);
  followsLanguage_ = false;
}

// Runs on Show and as the language callback, and rewrites the labels from the manager's current
// language.
void SettingsDialog::UpdateLanguage() {
  if (!commonData_ || !commonData_->LanguageManager) return;
  const LanguageManager& lang = *commonData_->LanguageManager;
  using menus::build::SetLabel;
  auto set = SetLabel;
  set(headerText, lang.GetText(TP::MM_SETTINGS, true));
  set(nameChangeButtonText, lang.GetText(TP::USER_CHANGE_NAME, true));
  set(resetSaveButtonText, lang.GetText(TP::MM_RESET_SAVE, true));
  set(contactUsButtonText, lang.GetText(TP::MM_CONTACT_US, true));
  set(aboutButtonText, lang.GetText(TP::MM_ABOUT, true));
  set(soundLabel, lang.GetText(SoundTextId, true));
  set(languageLabel, lang.GetText(LanguageTextId, true));
  if (auto* toggle = soundToggleButton.Get()) {
    toggle->SetOnText(lang.GetText(OnTextId, true));
    toggle->SetOffText(lang.GetText(OffTextId, true));
  }
  if (auto* toggle = hintsToggleTextButton.Get()) {
    toggle->SetOnText(lang.GetText(TP::MM_SETTINGS_HINTS_TOGGLE_BUTTON, true));
    toggle->SetOffText(lang.GetText(TP::MM_SETTINGS_HINTS_TOGGLE_BUTTON, true));
  }
  // The id sits inside a translated format text, so a new language means building that line again.
  UpdateIdText();
}

void SettingsDialog::UpdateIdText() {
  if (!commonData_ || !commonData_->LanguageManager) return;
  if (auto* text = idText.Get())
    framework::TextBoxFitter::SetFittedText(*text, commonData_->LanguageManager->GetFormattedTextArgs(TP::USER_ID, true, accountId_));
}

void SettingsDialog::OnUpdateAccountId(const std::optional<std::string>& id) {
  // A missing and an empty id both become the placeholder: nullopt and "" give "~", while "42"
  // stays "42".
  accountId_ = id && !id->empty() ? *id : DefaultAccountId;
  UpdateIdText();
}

void SettingsDialog::PlayClickButtonSound() { framework::PlayDialogClickSound(commonData_); }

// Clicking the On state turns the sound off, hence `false` in the event and `true` for the mute.
// The mute comes last, so that the click is not cut off by it.
void SettingsDialog::OnClickSoundOn() {
  // The toggle plays the click as it turns.
  if (auto* toggle = soundToggleButton.Get()) toggle->OnClickOn();
  else PlayClickButtonSound();
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("sound_config_changed", Body({{"SoundEnabled", AnalyticsValue{false}}}));
  if (auto* sound = Sound()) sound->SetMute(true, true);
}

void SettingsDialog::OnClickSoundOff() {
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("sound_config_changed", Body({{"SoundEnabled", AnalyticsValue{true}}}));
  if (auto* sound = Sound()) sound->SetMute(false, true);
  // The toggle plays the click, after the unmute, so that it is heard.
  if (auto* toggle = soundToggleButton.Get()) toggle->OnClickOff();
  else PlayClickButtonSound();
}

void SettingsDialog::SwitchHints(bool enabled) {
  // The toggle plays the click as it turns.
  if (auto* toggle = hintsToggleTextButton.Get()) {
    // The call goes to the state being left: switching the hints on leaves Off, so OnClickOff is
    // the one that turns the toggle.
    if (enabled) toggle->OnClickOff();
    else toggle->OnClickOn();
  } else {
    PlayClickButtonSound();
  }
  // Saved at once; switched on, the tours start again from their first hint.
  Hints(commonData_).SetEnabled(enabled, true);
}

void SettingsDialog::OnClickLanguageButton(LanguageISOCode code) {
  PlayClickButtonSound();
  if (!commonData_ || !commonData_->LanguageManager) return;
  LanguageManager& lang = *commonData_->LanguageManager;
  // Read before SetLanguage; afterwards the old language is no longer known and the event would
  // name the new one twice.
  const LanguageISOCode previous = lang.Language();
  lang.SetLanguage(code, true);
  // Asks the manager again instead of using `code`, so the toggle and the event show the language
  // really in force. Choosing the current language again still sends the event, with both names
  // equal.
  if (auto* toggle = languageToggleButton.Get()) toggle->Init(commonData_, static_cast<int>(lang.Language()));
  EnqueueLangChangedEvent(previous, lang.Language());
}

void SettingsDialog::EnqueueLangChangedEvent(LanguageISOCode oldLanguage, LanguageISOCode newLanguage) {
  if (!analyticsHelper_) return;
  analyticsHelper_->EnqueueEvent(
      "language_changed", Body({{"PrevLanguage", AnalyticsValue{std::string(framework::EnumToString(oldLanguage))}},
                                {"NewLanguage", AnalyticsValue{std::string(framework::EnumToString(newLanguage))}}}));
}

void SettingsDialog::OnClickAbout() {
  PlayClickButtonSound();
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("credits_dialog_shown", {});
}

void SettingsDialog::OnClickContactUsButton() {
  PlayClickButtonSound();
  if (analyticsHelper_) analyticsHelper_->EnqueueEvent("contact_us_clicked", {});
  WebPages::OpenPage(ContactPath);
}

void SettingsDialog::OnClickNameChangeButton() {
  PlayClickButtonSound();
  std::string defaultName;
  // The save is read only once its data is loaded. A record without a name yields an empty string,
  // which the next step replaces with the translated default name.
  if (commonData_ && commonData_->SaveManager && commonData_->SaveManager->SaveData())
    defaultName = item_save::PlayerRecord(*commonData_->SaveManager).PlayerName.value_or("");
  if (defaultName.empty() && commonData_ && commonData_->LanguageManager)
    defaultName = commonData_->LanguageManager->GetText(TP::USER_DEFAULT_NAME, true);
  if (auto* dialog = nameInputDialog.Get()) dialog->Show(defaultName);
}

void SettingsDialog::OnClickReset() { PlayClickButtonSound(); }

void SettingsDialog::OnNameInputFinished(const std::string&, const std::string& defaultName) {
  // The texts that greet the player by name read the player's copy of it.
  Player::GetInstance().EnsureName(defaultName);
}

}  // namespace menus
