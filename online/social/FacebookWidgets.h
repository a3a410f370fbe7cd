#pragma once
// The Facebook log-in widgets: the main menu's (a log-in button) and the
// settings window's (log-in and log-out buttons). They show the session the
// account service reports, pass clicks to their host and dim their button
// while a log-in or log-out is under way.

#include <functional>

#include "content/localisation/LanguageManager.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/View.h"
#include "online/social/FacebookService.h"

class CommonData;

class BaseFacebookWidget : public framework::View, public IFacebookObserver {
 public:
  void OnFacebookInited(bool loggedIn) override;
  virtual void Init(CommonData* commonData);
  virtual void UpdateLanguage() = 0;
  // The host follows its own showing and hiding with these.
  void EnableUpdateLanguage();
  void DisableUpdateLanguage();
  void OnDestroy() override { DisableUpdateLanguage(); }

 protected:
  CommonData* commonData_ = nullptr;

 private:
  std::optional<LanguageManager::SubscriptionId> languageSubscription_;
};

class BaseLogFacebookWidget : public BaseFacebookWidget {
 public:
  // ---- designer-set (the main menu's widget has no log-out button)
  framework::TextButtonView* logInButtonView = nullptr;
  framework::TextButtonView* logOutButtonView = nullptr;

  virtual void OnLogInClick() = 0;
  virtual void OnLogOutClick() = 0;

  // Enabled: takes presses, text alpha 1; waiting: none, text alpha 0.5.
  static void SetEnabledLook(framework::TextButtonView* button);
  static void SetWaitingLook(framework::TextButtonView* button);
  static bool IsWaiting(const framework::TextButtonView* button);
};

class LogInFacebookWidget final : public BaseLogFacebookWidget {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickLogInFacebook(std::function<void()> processStartedAction) = 0;
  };
  IObserver* Observer = nullptr;

  void Init(CommonData* commonData) override;
  void UpdateLanguage() override;
  void OnFacebookLoggedIn() override;
  void OnFacebookLoggedOut() override;
  void OnLogInClick() override;
  void OnLogOutClick() override {}
};

class LogFacebookWidget final : public BaseLogFacebookWidget {
 public:
  class IObserver : public LogInFacebookWidget::IObserver {
   public:
    virtual void OnClickLogOutFacebook(std::function<void()> processStartedAction) = 0;
  };
  IObserver* Observer = nullptr;

  void Init(CommonData* commonData) override;
  void UpdateLanguage() override;
  void OnFacebookLoggedIn() override;
  void OnFacebookLoggedOut() override;
  void OnLogInClick() override;
  void OnLogOutClick() override;
};

namespace facebook_widgets {

inline constexpr const char* LogInTemplate = "Prefabs/Views/LogInFacebookWidget";
inline constexpr const char* LogTemplate = "Prefabs/Views/LogFacebookWidget";

// Registers both templates (again after the registry was cleared).
void RegisterAll();

}  // namespace facebook_widgets
