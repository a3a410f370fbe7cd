/*
 * Runs the main menu from the scene's start to the departure for the level menu. The controller
 * first sees that the process is composed, then collects the shared managers and a record of them,
 * initialises the loading screens with that record, and last sets up the interface and the privacy
 * window. A press on Play travels from the panel through the interface object to the controller,
 * which queues an event and loads the next scene. The managers are shared instances, so the menu's
 * subscriptions to them are taken off before that load starts.
 */
#include "meta/menu/MainMenu.h"


#include <string>

#include "content/localisation/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "framework/animation/AnimationManager.h"
#include "framework/services/FPSManger.h"
#include "framework/services/ProcessComposer.h"
#include "items/Player.h"
#include "meta/StoryManager.h"
#include "meta/quest/QuestManager.h"
#include "meta/menu/WebPages.h"
#include "items/AnalyticsHelper.h"
#include "online/StartupServices.h"
#include "online/account/AccountManager.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace menus {

namespace {
auto Log() { return engine::Log::Get("menus"); }

// Names the menu that woke last; null before the first one and after that one is destroyed.
CoreMainMenu*& CurrentSlot() {
  static CoreMainMenu* current = nullptr;
  return current;
}

framework::SoundManager* Sound() { return framework::SoundManager::GetInstance(); }

void SetLabel(const engine::Ref<framework::TextButtonView>& button, const std::string& text) {
  if (auto* view = button.Get()) view->SetText(text);
}
}  // namespace

// Static, so a return to the main menu in the same process finds it already false.
bool CoreMainMenu::IsFirstRun = true;

// ---- MainPanel ------------------------------------------------------------------------------------

void MainPanel::Init(UIMainMenu* uiMainMenu, CommonData* commonData) {
  uiMainMenu_ = uiMainMenu;
  UpdateLanguage(commonData ? commonData->LanguageManager : nullptr);
  if (auto* button = playButton.Get()) button->OnClick().AddListener([this] { OnClickPlay(); });
}

void MainPanel::UpdateLanguage(const LanguageManager* language) {
  if (language) SetLabel(playButtonView, language->GetText(LanguageManager::TextPlace::LC_PLAY, true));
}

void MainPanel::OnClickPlay() {
  if (uiMainMenu_) uiMainMenu_->OnClickPlay();
}

// ---- PrivacyPolicy --------------------------------------------------------------------------------

void PrivacyPolicy::Init(CommonData* commonData) {
  commonData_ = commonData;
  const LanguageManager* language = commonData ? commonData->LanguageManager : nullptr;
  if (!language) return;
  using TP = LanguageManager::TextPlace;
  if (auto* text = messageText.Get()) text->SetText(language->GetText(TP::GDPR_UPDATE, true));
  SetLabel(termsOfUseText, language->GetText(TP::GDPR_TERMS_OF_USE, true));
  SetLabel(privacyPolicyText, language->GetText(TP::GDPR_PRIVACY_POLICY, true));
  SetLabel(acceptText, language->GetText(TP::GDPR_ACCEPT, true));
}

void PrivacyPolicy::SetActions(std::function<void()> onShownAction, std::function<void()> onAcceptAction) {
  onShownAction_ = std::move(onShownAction);
  onAcceptAction_ = std::move(onAcceptAction);
}

// The shown action runs before the window appears, so SetActions must have been called by then or
// no action runs.
void PrivacyPolicy::Show() {
  if (onShownAction_) onShownAction_();
  View::Show();
}

void PrivacyPolicy::PlayClickSound() {
  if (commonData_ && commonData_->SoundManager)
    commonData_->SoundManager->PlaySound(framework::IButtonSoundPlayer::ClickButtonSound, false, false);
}

void PrivacyPolicy::OpenTermsOfUse() {
  PlayClickSound();
  WebPages::OpenPage(TermsOfUsePath);
}

void PrivacyPolicy::OpenPrivacyPolicy() {
  PlayClickSound();
  WebPages::OpenPage(PrivacyPolicyPath);
}

// The accept action runs before the acceptance is stored, so on a first acceptance it still finds
// IsAccepted() false.
void PrivacyPolicy::Accept() {
  if (onAcceptAction_) onAcceptAction_();
  PlayClickSound();
  engine::Preferences::SetInt(PrivacyAcceptedKey, 1);
  // Written at once: a run killed right after Accept keeps it.
  engine::Preferences::Save();
  Hide();
}

// A missing key reads as 0, which counts as not accepted.
bool PrivacyPolicy::IsAccepted() { return engine::Preferences::GetInt(PrivacyAcceptedKey, 0) == 1; }

// ---- UIMainMenu -----------------------------------------------------------------------------------

void UIMainMenu::Start() {
  if (cameraScaler && cameraScalerSizeView) cameraScaler->ScaleByRect(*cameraScalerSizeView, 1.0f, nullptr, true, true);
  if (auto* rect = hudSafeRect.Get()) framework::SafeAreaBounder::Bound(*rect);
}

void UIMainMenu::Init(CoreMainMenu* coreMainMenu) {
  if (auto* sound = Sound()) sound->OnDisplayerSceneInited(this);
  coreMainMenu_ = coreMainMenu;
  CommonData* commonData = coreMainMenu->GetCommonData();
  // Found by its path under this object rather than set by the designer. Without it the rest of
  // the menu is still set up.
  engine::GameObject* panelObject = GetGameObject().FindChild(MainPanelPath);
  mainPanel_ = panelObject ? panelObject->GetComponent<MainPanel>() : nullptr;
  if (auto* panel = mainPanel_.Get()) {
    panel->Init(this, commonData);
    panel->Show();
  } else {
    Log()->error("The main menu has no \"{}\": Play cannot be pressed", MainPanelPath);
  }
  if (auto* dialog = messageDialog.Get()) {
    dialog->Init(commonData, nullptr, nullptr);
    dialog->Hide();
  }
  if (auto* widget = logInFacebookWidget.Get()) {
    widget->Init(commonData);
    widget->Observer = this;
    widget->Show();
  }
  // Drops the subscription of an earlier Init while language_ still names its manager; otherwise a
  // language change would call UpdateLanguage twice.
  StopFollowingLanguage();
  if (commonData && commonData->LanguageManager) {
    language_ = commonData->LanguageManager;
    languageSubscription_ = language_->AddLanguageChanged([this] { UpdateLanguage(); });
  }
  UpdateLanguage();
  if (auto* widget = logInFacebookWidget.Get()) {
    widget->EnableUpdateLanguage();
    // The account tells the widget at once whether the social SDK is ready and logged in.
    if (auto* account = coreMainMenu->AccountManager()) {
      // The account and the widget are kept as a pair, so the later removal takes off exactly what
      // was added. An earlier pair goes first, before the fields are overwritten.
      RemoveFacebookObserver();
      facebookAccount_ = account;
      facebookObserver_ = widget;
      account->AddFacebookObserver(widget);
    }
  }
  if (auto* dialogs = menuDialogs.Get())
    dialogs->Init(commonData, this, coreMainMenu->AccountManager(), coreMainMenu->AnalyticsHelper());
}

void UIMainMenu::UpdateLanguage() {
  if (!language_) return;
  if (auto* panel = mainPanel_.Get()) panel->UpdateLanguage(language_);
  if (auto* cause = facebookLoginCauseText.Get())
    cause->SetText(language_->GetText(LanguageManager::TextPlace::FB_CONNECT_CAUSE, true));
}

// A null language_ marks that nothing is subscribed, so OnDestroyScene and OnDestroy can both call
// this and the second call does nothing.
void UIMainMenu::StopFollowingLanguage() {
  if (language_) language_->RemoveLanguageChanged(languageSubscription_);
  language_ = nullptr;
}

void UIMainMenu::OnClickPlay() {
  if (coreMainMenu_) coreMainMenu_->OnPlayClicked();
}

void UIMainMenu::OnClickLogInFacebook(std::function<void()> processStartedAction) {
  if (!coreMainMenu_) return;
  if (auto* analytics = coreMainMenu_->AnalyticsHelper())
    analytics->EnqueueFacebookButtonEvent(FBButtonEvent::Connect, FBButtonLocation::MainMenu);
  if (auto* account = coreMainMenu_->AccountManager())
    account->Facebook().LogInFacebook(std::move(processStartedAction), nullptr, nullptr);
}

// GoToLevelMenu calls this while the scene is still alive, to detach the menu from the managers
// before the next scene loads. OnDestroy repeats the account and language removals for a scene
// that goes another way.
void UIMainMenu::OnDestroyScene() {
  RemoveFacebookObserver();
  StopFollowingLanguage();
  if (auto* widget = logInFacebookWidget.Get()) widget->DisableUpdateLanguage();
  if (auto* dialogs = menuDialogs.Get()) dialogs->OnDestroyScene();
}

void UIMainMenu::OnDestroy() {
  RemoveFacebookObserver();
  StopFollowingLanguage();
}

void UIMainMenu::RemoveFacebookObserver() {
  if (facebookAccount_ && facebookObserver_) facebookAccount_->RemoveFacebookObserver(facebookObserver_);
  facebookAccount_ = nullptr;
  facebookObserver_ = nullptr;
}

void UIMainMenu::ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                   bool onClickOkActionChoice) {
  // Takes the text from the shared language manager, not from language_, so it also works after
  // StopFollowingLanguage.
  ShowMessageDialog(LanguageManager::GetInstance().GetText(textPlace, true), std::move(onClickOkAction),
                    onClickOkActionChoice);
}

void UIMainMenu::ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                   bool onClickOkActionChoice) {
  if (auto* dialog = messageDialog.Get()) dialog->Show(msg, std::move(onClickOkAction), onClickOkActionChoice);
}

void UIMainMenu::PlayClickButtonSound() {
  if (auto* sound = Sound()) sound->PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND);
}

void UIMainMenu::PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) {
  // The cast checks nothing: typeAudio must be the number of a TypeAudio value.
  if (auto* sound = Sound()) sound->PlaySound(static_cast<framework::TypeAudio>(typeAudio), fadeOut, fadeIn);
}

void UIMainMenu::PlayMainMenuMusic() {
  if (auto* sound = Sound()) sound->PlaySound(framework::TypeAudio::MAIN_MENU_MUSIC, false, false);
}

void UIMainMenu::StopMainMenuMusic() {
  if (auto* sound = Sound()) sound->StopSound(framework::TypeAudio::MAIN_MENU_MUSIC, true);
}

// ---- CoreMainMenu ---------------------------------------------------------------------------------

const std::vector<std::string>& CoreMainMenu::FirstRunSteps() { return framework::Process().Steps(); }

void CoreMainMenu::ResetProcessState() { IsFirstRun = true; }

CoreMainMenu* CoreMainMenu::Current() { return CurrentSlot(); }

void CoreMainMenu::OnDestroy() {
  // Another menu's Awake may already have taken the slot; clearing it without the check would lose
  // the new one.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

void CoreMainMenu::Awake() {
  CurrentSlot() = this;
  framework::FPSManger::GetInstance().SetTargetFrameRate(framework::FPSManger::FPSPreset::MainMenu);
  Log()->debug("Referrer {}", engine::Preferences::GetString(ReferrerKey));
}

void CoreMainMenu::Start() {
  // The process first: the scene's record points to what it made (a
  // process released since, as between tests, is made again).
  if (IsFirstRun || !framework::Process().IsComposed()) {
    FirstRun();
    IsFirstRun = false;
  }
  // What follows relies on this: the loading screens are given the address of commonData_, and
  // OnSceneStart uses the ads manager and the analytics helper without a null check.
  SetManagers();
  if (auto* cross = crossLoadingView.Get()) {
    cross->Init(&commonData_);
    cross->Hide();
  }
  if (introLoadingView) {
    introLoadingView->Init(&commonData_, player_);
    introLoadingView->Hide();
  }
  OnSceneStart();
}

void CoreMainMenu::SetManagers() {
  adsManager_ = &online::AdsManager::GetInstance();
  accountManager_ = &online::AccountManager::GetInstance();
  commonData_ = ::CommonData::ForScene(uiMainMenu.Get());
  animationManager_ = &framework::AnimationManager::Instance();
  player_ = &Player::GetInstance();
  analyticsHelper_ = &AnalyticsHelper::GetInstance();
  // The handler captures the helper and not this, so it holds no pointer to the menu.
  // GoToLevelMenu drops it.
  inventoryHandlerId_ = player_->AddProcessInventoryEventHandler(
      [helper = analyticsHelper_](InventoryEventType type, const PlayerEventData& data, const std::vector<Item>& items) {
        helper->EnqueueProcessPlayerInventoryEvent(type, data, items);
      });
}

// The process's composer runs the first run's steps, the same for every way
// into the game.
void CoreMainMenu::FirstRun() { framework::Process().EnsureComposed(); }

void CoreMainMenu::OnSceneStart() {
  EnsureInitializeAdsManager();
  if (auto* ui = uiMainMenu.Get()) {
    ui->Init(this);
    ui->PlayMainMenuMusic();
  }
  auto* policy = privatePolicyView.Get();
  if (!policy) {
    Log()->error("The main menu has no privacy window");
    return;
  }
  policy->Init(&commonData_);
  policy->SetActions([helper = analyticsHelper_] { helper->EnqueueEvent("policy_show", {}); },
                     [helper = analyticsHelper_] {
                       helper->EnqueueEvent("policy_accepted", {});
                       helper->EnqueueSessionStartEvent();
                     });
  // The session start is sent on either path, but at different times. With the acceptance stored
  // by an earlier run, the window stays hidden and the event goes out right away; without it, the
  // window opens and the event waits for the accept action.
  if (!PrivacyPolicy::IsAccepted()) {
    policy->Show();
    return;
  }
  policy->Hide();
  analyticsHelper_->EnqueueSessionStartEvent();
}

void CoreMainMenu::EnsureInitializeAdsManager() {
  adsManager_->EnsureInitialize();
  adsManager_->ResetActiveLoadPlacements();
  adsManager_->EnsureActiveAdManager();
}

void CoreMainMenu::OnPlayClicked() {
  analyticsHelper_->EnqueueEvent("main_menu_play_clicked", {}, true);
  GoToLevelMenu();
}

// Detaches the menu from the shared managers before a screen starts the load. The result is that
// screen's own answer, which for the cross-loading screen means that its load routine is running,
// not that the scene is there.
bool CoreMainMenu::GoToLevelMenu() {
  // Checked first: without the map scene the menu stays as it is.
  if (!engine::SceneManager::HasScene(LevelMenuSceneName)) {
    Log()->warn("Play: no scene named '{}' is registered; the main menu stays", LevelMenuSceneName);
    return false;
  }
  // This takes the inventory handler added in SetManagers with it, so the stored id goes back to
  // -1.
  player_->ClearEventCallbacks();
  inventoryHandlerId_ = -1;
  accountManager_->EnsureLogin(true);
  if (auto* ui = uiMainMenu.Get()) ui->OnDestroyScene();
  // A missing key reads as 0. With 0 and an intro screen, the intro leads on and the music is not
  // stopped here; with 0 and no intro screen, or with 1, the music stops and the cross-loading
  // screen takes over. The key is only read here, not set.
  const bool introPlayed = engine::Preferences::GetInt(IntroPlayedKey, 0) == 1;
  if (!introPlayed && introLoadingView) {
    introLoadingView->Show();
    return introLoadingView->LoadScene(LevelMenuSceneName);
  }
  if (!introPlayed) Log()->info("Play: the intro is not built yet; the cross-loading screen leads on");
  if (auto* ui = uiMainMenu.Get()) ui->StopMainMenuMusic();
  auto* cross = crossLoadingView.Get();
  if (!cross) {
    Log()->error("The main menu has no cross-loading screen; '{}' is not loaded", LevelMenuSceneName);
    return false;
  }
  return cross->LoadScene(LevelMenuSceneName);
}

}  // namespace menus
