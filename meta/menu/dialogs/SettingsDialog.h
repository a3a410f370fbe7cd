#pragma once
// The settings window: sound, language, the player's id and name, the
// contact page, the about window and the reset button. Sound and language
// are kept in the device preferences, the name in the save.

#include <optional>
#include <string>

#include "content/localisation/LanguageISOCode.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/dialogs/WindowView.h"
#include "framework/views/ButtonViews.h"
#include "framework/services/CommonData.h"
#include "meta/menu/dialogs/NameInputDialogView.h"
#include "online/account/AccountManager.h"
#include "online/social/FacebookWidgets.h"

class AnalyticsHelper;

namespace menus {

class SettingsDialog : public framework::WindowView,
                       public online::IAccountObserver,
                       public NameInputDialogView::INameInputObserver,
                       public LogFacebookWidget::IObserver {
 public:
  static constexpr const char* DefaultAccountId = "~";
  // The contact page, below the maker's site (WebPages).
  static constexpr const char* ContactPath = "/contacts";

  // ---- designer-set
  engine::Ref<framework::ToggleTextButton> soundToggleButton;
  // One state view per language, in the order ru, en, fr.
  engine::Ref<framework::MultipleToggleButton> languageToggleButton;
  // Shows On while the hint tours are enabled.
  engine::Ref<framework::ToggleTextButton> hintsToggleTextButton;
  engine::Ref<engine::Text> idText;
  engine::Ref<engine::Text> nameChangeButtonText;
  engine::Ref<engine::Text> resetSaveButtonText;
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Text> contactUsButtonText;
  engine::Ref<engine::Text> aboutButtonText;
  engine::Ref<engine::Text> soundLabel;
  engine::Ref<engine::Text> languageLabel;
  engine::Ref<NameInputDialogView> nameInputDialog;
  // The Facebook log-in and log-out; may be none.
  engine::Ref<LogFacebookWidget> logFacebookWidget;
  // The text id of the question before a Facebook log-out.
  static constexpr int32_t FacebookLogOutQuestionTextId = 9006;

  void Init(online::AccountManager* accountManager, framework::IMessageDisplayer* messageDisplayer,
            ::AnalyticsHelper* analyticsHelper, CommonData* commonData);
  // The account's Facebook half the widget follows; none leaves it waiting.
  void SetFacebookService(FacebookService* facebook);
  void Show() override;
  void Hide() override;
  void OnBackButton() override { Hide(); }
  void OnDestroyScene();
  void OnDestroy() override;

  // ---- buttons
  void OnClickSoundOn();
  void OnClickSoundOff();
  void OnClickLanguageRu() { OnClickLanguageButton(LanguageISOCode::ru); }
  void OnClickLanguageEn() { OnClickLanguageButton(LanguageISOCode::en); }
  void OnClickLanguageFr() { OnClickLanguageButton(LanguageISOCode::fr); }
  void OnClickLanguageButton(LanguageISOCode code);
  // Clicking a state switches to the other: On switches the hints off.
  void OnClickHintsOn() { SwitchHints(false); }
  void OnClickHintsOff() { SwitchHints(true); }
  void OnClickAbout();
  void OnClickContactUsButton();
  void OnClickNameChangeButton();
  void OnClickReset();

  // ---- online::IAccountObserver
  void OnUpdateAccountId(const std::optional<std::string>& id) override;
  // ---- NameInputDialogView::INameInputObserver
  void OnNameInputFinished(const std::string& name, const std::string& defaultName) override;
  void OnNameInputDialogShown() override {}
  // ---- LogFacebookWidget::IObserver: a log-out is asked first
  void OnClickLogInFacebook(std::function<void()> processStartedAction) override;
  void OnClickLogOutFacebook(std::function<void()> processStartedAction) override;

  void UpdateLanguage();
  void UpdateIdText();
  void EnqueueLangChangedEvent(LanguageISOCode oldLanguage, LanguageISOCode newLanguage);
  void PlayClickButtonSound();

  const std::string& AccountId() const { return accountId_; }

 private:
  void StopFollowingLanguage();
  void SwitchHints(bool enabled);

  CommonData* commonData_ = nullptr;
  online::AccountManager* accountManager_ = nullptr;
  FacebookService* facebook_ = nullptr;
  framework::IMessageDisplayer* messageDisplayer_ = nullptr;
  ::AnalyticsHelper* analyticsHelper_ = nullptr;
  std::string accountId_ = DefaultAccountId;
  LanguageManager::SubscriptionId languageSubscription_{};
  bool followsLanguage_ = false;
  bool shown_ = false;
};

}  // namespace menus
