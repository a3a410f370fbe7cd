#pragma once
// The main-menu scene "main_menu": its controller `CoreMainMenu`, which wires
// the process-wide managers together once per process, loads the save and
// sends the first-launch analytics; its screen root `UIMainMenu`, the play
// panel `MainPanel` and the privacy-policy window `PrivacyPolicy`.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fitters/Fitters.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"
#include "meta/menu/LoadingViews.h"
#include "meta/menu/dialogs/MenuDialogs.h"
#include "online/social/FacebookWidgets.h"

class AnalyticsHelper;
class Player;
namespace framework {
class AnimationManager;
}
namespace online {
class AccountManager;
class AdsManager;
}

namespace menus {

inline constexpr const char* MainMenuSceneName = "main_menu";
inline constexpr const char* LevelMenuSceneName = "level_menu";
// Device preferences.
inline constexpr const char* PrivacyAcceptedKey = "IsPrivatePolicyAccepted";
inline constexpr const char* IntroPlayedKey = "introPlayed";
inline constexpr const char* ReferrerKey = "referrer_string";

// The first-time intro's loading screen, as the main menu drives it: it
// plays the intro video while the map scene loads behind it, and marks the
// intro played. None until the intro is built; Play then takes the
// cross-loading road.
class IIntroLoadingView {
 public:
  virtual ~IIntroLoadingView() = default;
  virtual void Init(CommonData* commonData, Player* player) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool LoadScene(const std::string& sceneName) = 0;
};

class CoreMainMenu;
class UIMainMenu;

class MainPanel : public framework::View {
 public:
  engine::Ref<engine::Button> playButton;
  engine::Ref<framework::TextButtonView> playButtonView;

  void Init(UIMainMenu* uiMainMenu, CommonData* commonData);
  void UpdateLanguage(const LanguageManager* language);
  void OnClickPlay();

 private:
  UIMainMenu* uiMainMenu_ = nullptr;
};

class PrivacyPolicy : public framework::View {
 public:
  static constexpr const char* TermsOfUsePath = "/terms-of-use";
  static constexpr const char* PrivacyPolicyPath = "/privacy-policy";

  // ---- designer-set
  engine::Ref<engine::Text> messageText;
  engine::Ref<framework::TextButtonView> termsOfUseText;
  engine::Ref<framework::TextButtonView> privacyPolicyText;
  engine::Ref<framework::TextButtonView> acceptText;

  void Init(CommonData* commonData);
  void SetActions(std::function<void()> onShownAction, std::function<void()> onAcceptAction);
  // Runs the on-shown action, then shows the window.
  void Show() override;
  void OpenTermsOfUse();
  void OpenPrivacyPolicy();
  void Accept();

  static bool IsAccepted();

 private:
  void PlayClickSound();

  CommonData* commonData_ = nullptr;
  std::function<void()> onShownAction_;
  std::function<void()> onAcceptAction_;
};

class UIMainMenu : public engine::Behaviour,
                   public framework::SoundManager::IDisplayer,
                   public framework::IMessageDisplayer,
                   public framework::ISoundPlayer,
                   public framework::IButtonSoundPlayer,
                   public LogInFacebookWidget::IObserver {
 public:
  // Where the play panel sits, below the screen root.
  static constexpr const char* MainPanelPath = "HudSafeRect/MainPanel";

  // ---- designer-set
  engine::Ref<framework::CameraScaler> cameraScaler;
  engine::Ref<engine::RectTransform> cameraScalerSizeView;
  engine::Ref<engine::RectTransform> hudSafeRect;
  engine::Ref<framework::MessageDialog> messageDialog;
  engine::Ref<MenuDialogs> menuDialogs;
  // The Facebook log-in and why to connect; may be none.
  engine::Ref<LogInFacebookWidget> logInFacebookWidget;
  engine::Ref<engine::Text> facebookLoginCauseText;

  void Start() override;
  void Init(CoreMainMenu* coreMainMenu);
  void OnClickPlay();
  void OnDestroyScene();
  void OnDestroy() override;

  // ---- framework::IMessageDisplayer
  void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                         bool onClickOkActionChoice) override;
  void ShowCantAdmitMessageDialog(LanguageManager::TextPlace, const std::vector<Item>&) override {}

  // ---- framework::ISoundPlayer (only the click sound plays here)
  void PlayClickButtonSound() override;
  void PlayBuySound(const PriceData&) override {}
  void PlayChoiceSound() override {}
  void PlayRewardSound() override {}
  // ---- framework::IButtonSoundPlayer
  void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) override;
  // ---- LogInFacebookWidget::IObserver
  void OnClickLogInFacebook(std::function<void()> processStartedAction) override;

  void PlayMainMenuMusic();
  void StopMainMenuMusic();

  MainPanel* GetMainPanel() const { return mainPanel_.Get(); }
  // The menu's own texts in the current language; called again on every switch.
  void UpdateLanguage();

 private:
  void StopFollowingLanguage();

  // Stops the account reporting to the widget; by pointer, as the widget may be gone first.
  void RemoveFacebookObserver();

  CoreMainMenu* coreMainMenu_ = nullptr;
  engine::Ref<MainPanel> mainPanel_;
  online::AccountManager* facebookAccount_ = nullptr;
  IFacebookObserver* facebookObserver_ = nullptr;
  LanguageManager* language_ = nullptr;
  LanguageManager::SubscriptionId languageSubscription_{};
};

class CoreMainMenu : public engine::Behaviour {
 public:
  // True when the process starts; false once the managers were wired.
  static bool IsFirstRun;

  // ---- designer-set
  engine::Ref<UIMainMenu> uiMainMenu;
  engine::Ref<CrossLoadingView> crossLoadingView;
  IIntroLoadingView* introLoadingView = nullptr;
  engine::Ref<PrivacyPolicy> privatePolicyView;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The menu's controller while its scene is loaded; none otherwise.
  static CoreMainMenu* Current();

  void SetManagers();
  void FirstRun();
  void OnSceneStart();
  void EnsureInitializeAdsManager();
  void OnPlayClicked();
  // False (logged) when the map scene is not there: the menu stays.
  bool GoToLevelMenu();

  ::CommonData* GetCommonData() { return &commonData_; }
  ::AnalyticsHelper* AnalyticsHelper() const { return analyticsHelper_; }
  online::AccountManager* AccountManager() const { return accountManager_; }
  online::AdsManager* AdsManager() const { return adsManager_; }
  ::Player* Player() const { return player_; }
  framework::AnimationManager* AnimationManager() const { return animationManager_; }

  // The one-time wiring's steps as they ran in this process, by name.
  static const std::vector<std::string>& FirstRunSteps();
  // Back to a new process (tests).
  static void ResetProcessState();

 private:

  ::CommonData commonData_;
  ::AnalyticsHelper* analyticsHelper_ = nullptr;
  online::AccountManager* accountManager_ = nullptr;
  online::AdsManager* adsManager_ = nullptr;
  ::Player* player_ = nullptr;
  framework::AnimationManager* animationManager_ = nullptr;
  int inventoryHandlerId_ = -1;
};

}  // namespace menus
