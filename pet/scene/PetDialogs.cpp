/*
 * Runs the pet's panels: the search button with its rest countdown, the search in progress, the
 * confirmation before a search, the name input and the medicine purchase. The two countdown views
 * and the name input follow language changes, and their Init ends the former subscription before
 * taking a new one. Countdowns are stored as absolute deadlines and turned into text on every
 * Update, so they need no tick counter. The search widget, the confirmation and the name input
 * report the user's choices through the callbacks or the observer given to Init.
 */
#include "pet/scene/PetDialogs.h"

#include <algorithm>

#include "content/localisation/LanguageManager.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/services/CommonData.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/dialogs/TextInputField.h"
#include "save/SaveClock.h"
#include "save/SaveManager.h"

namespace pet_scene {

namespace {
using TP = LanguageManager::TextPlace;

// Falls back to the shared manager when there is no common data or it carries no manager, so
// callers can use the result directly.
LanguageManager* Language(CommonData* data) {
  return data && data->LanguageManager ? data->LanguageManager : &LanguageManager::GetInstance();
}

// Needs the same common data that was used to subscribe, so that the id goes back to the manager
// that issued it. Without a subscription it does nothing, so repeated calls are harmless.
void StopFollowing(CommonData* data, std::optional<uint64_t>& subscription) {
  if (subscription) Language(data)->RemoveLanguageChanged(*subscription);
  subscription.reset();
}

// A deadline that has passed, or none, gives 0, so the countdown text never gets a negative
// number.
int64_t SecondsLeft(const std::optional<int64_t>& deadline) {
  return deadline ? std::max<int64_t>(0, *deadline - save_clock::NowSeconds64()) : 0;
}
}  // namespace

std::string PetCountdownText(int64_t seconds) {
  auto& lang = LanguageManager::GetInstance();
  // 3725 seconds give 1 hour, 2 minutes and 5 seconds, and the text shows "1" and "02" with the
  // hour and minute units, dropping the seconds. 125 seconds give no hour, so the text shows "2"
  // and "05" with the minute and second units.
  const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return fmt::format("{}{} {:02}{}", h, lang.GetText(TP::HOURS_SHORT, true), m, lang.GetText(TP::MINUTES_SHORT, true));
  return fmt::format("{}{} {:02}{}", m, lang.GetText(TP::MINUTES_SHORT, true), s, lang.GetText(TP::SECONDS_SHORT, true));
}

// ---- the search widget

void PetTreasureSearchWidget::Init(CommonData* commonData, std::function<void()> onTreasureSearchClickedAction,
                                   std::function<void()> onClickRestHelpAction) {
  // Comes before commonData_ is replaced, because the old subscription is removed through the old
  // data. It also stops the rest timer, so StartRestTimer belongs after Init.
  OnSceneDestroyed();
  commonData_ = commonData;
  onTreasureSearchClickedAction_ = std::move(onTreasureSearchClickedAction);
  onClickRestHelpAction_ = std::move(onClickRestHelpAction);
  // The callback tests this reference before it uses the widget, as the language manager may call
  // it after the widget is gone.
  engine::Ref<PetTreasureSearchWidget> self(this);
  languageSubscription_ = Language(commonData_)->AddLanguageChanged([self] {
    if (self) self->UpdateLanguage();
  });
  UpdateLanguage();
}

void PetTreasureSearchWidget::UpdateLanguage() {
  LanguageManager* lang = Language(commonData_);
  menus::build::SetLabel(treasureSearchButtonText, lang->GetText(TP::P_TREASURE_SEARCH_BUTTON, true));
  menus::build::SetLabel(restTextView, lang->GetText(TP::PN_RESTING, true));
  // The countdown contains translated units, so a running one is written again in the new
  // language.
  if (restDeadline_) menus::build::SetLabel(restTimerView, PetCountdownText(SecondsLeft(restDeadline_)));
}

void PetTreasureSearchWidget::OnStartTreasureSearchClicked() {
  framework::PlayDialogClickSound(commonData_);
  // Called through a local copy, so the function stays alive even if it replaces the member, for
  // example by calling Init again.
  if (auto action = onTreasureSearchClickedAction_) action();
}

void PetTreasureSearchWidget::OnRestHelpButtonClicked() {
  if (auto action = onClickRestHelpAction_) action();
}

void PetTreasureSearchWidget::SetExclamationMarkVisible(bool visible) {
  if (auto* go = exclamationMarkView.Get()) go->SetActive(visible);
}
void PetTreasureSearchWidget::SetSearchViewVisible(bool visible) {
  if (auto* go = searchReadyView.Get()) go->SetActive(visible);
}
void PetTreasureSearchWidget::SetRestViewVisible(bool visible) {
  if (auto* go = restView.Get()) go->SetActive(visible);
}

void PetTreasureSearchWidget::StartRestTimer(int64_t seconds) {
  // With the clock at 1000, 90 seconds store a deadline of 1090, and at 1030 the label shows 60
  // seconds left. A negative duration counts as 0.
  restDeadline_ = save_clock::NowSeconds64() + std::max<int64_t>(0, seconds);
  Update();
}

void PetTreasureSearchWidget::OnSceneDestroyed() {
  StopFollowing(commonData_, languageSubscription_);
  StopRestTimer();
}

void PetTreasureSearchWidget::Update() {
  // Reaching zero does not clear the deadline: the label stays at zero until the timer is stopped
  // or started again.
  if (restDeadline_) menus::build::SetLabel(restTimerView, PetCountdownText(SecondsLeft(restDeadline_)));
}

// ---- the search in progress

void TreasureSearchInProgressDialogView::Init(CommonData* commonData) {
  // Ends the old subscription through the old common data and stops a running tween. The deadline
  // is kept, so the Update below redraws a countdown that is already set.
  Dispose();
  commonData_ = commonData;
  engine::Ref<TreasureSearchInProgressDialogView> self(this);
  languageSubscription_ = Language(commonData_)->AddLanguageChanged([self] {
    if (self) self->Update();
  });
  Update();
}

void TreasureSearchInProgressDialogView::Show() {
  tween_.Kill();
  GetGameObject().SetActive(true);
  GetTransform().SetLocalScale({1, 1, 1});
}

void TreasureSearchInProgressDialogView::ShowAppear() {
  // A view already showing is left alone, so repeated calls do not restart the animation.
  if (GetGameObject().ActiveSelf() && Enabled()) return;
  Show();
  OnAppearAnimationStateEnter();
  // Set after Show, which puts the scale at 1; the tween then grows the view from 0.6 to full
  // size.
  GetTransform().SetLocalScale({0.6f, 0.6f, 1});
  engine::Ref<TreasureSearchInProgressDialogView> self(this);
  tween_ = engine::Tweens::Scale(GetTransform(), engine::Vector3{1, 1, 1}, AppearSeconds)
               .SetEase(engine::Ease::OutBack)
               .OnComplete([self] {
                 if (self) self->OnAppearAnimationStateExit();
               });
}

void TreasureSearchInProgressDialogView::ShowDisappear(std::function<void()> onComplete) {
  if (!GetGameObject().ActiveSelf() || !Enabled()) {
    // With nothing to animate the callback runs at once, so a caller waiting for the end is still
    // told.
    if (onComplete) onComplete();
    return;
  }
  // Kept until the tween completes, when OnDisappearAnimationStateExit calls it.
  onDissapearedAction_ = std::move(onComplete);
  OnDisappearAnimationStateEnter();
  tween_.Kill();
  engine::Ref<TreasureSearchInProgressDialogView> self(this);
  tween_ = engine::Tweens::Scale(GetTransform(), engine::Vector3{0, 0, 1}, DisappearSeconds)
               .SetEase(engine::Ease::InQuart)
               .OnComplete([self] {
                 if (self) self->OnDisappearAnimationStateExit();
               });
}

void TreasureSearchInProgressDialogView::OnDisappearAnimationStateExit() {
  GetGameObject().SetActive(false);
  // The tween ended at scale 0, so full size is put back while the view is inactive.
  GetTransform().SetLocalScale({1, 1, 1});
  // The member is emptied before the call, so the action runs once and may itself start another
  // ShowDisappear.
  if (auto action = std::exchange(onDissapearedAction_, {})) action();
}

void TreasureSearchInProgressDialogView::StartTimer(int64_t seconds) {
  deadline_ = save_clock::NowSeconds64() + std::max<int64_t>(0, seconds);
  Update();
}

void TreasureSearchInProgressDialogView::Dispose() {
  StopFollowing(commonData_, languageSubscription_);
  tween_.Kill();
}

void TreasureSearchInProgressDialogView::Update() {
  if (deadline_) menus::build::SetLabel(timerView, PetCountdownText(SecondsLeft(deadline_)));
}

// ---- the explanation before the first search

void SearchConfirmationDialog::RegisterTemplate() {
  using namespace menus::build;
  // The builder leaves Text1 and the confirm label for Init to fill, while the cancel label is
  // written here. The root ends up inactive, so the dialog stays hidden until it is shown.
  engine::Templates::Register(Template, [](engine::Transform* parent) {
    GameObject* root = DimmedScreen("SearchConfirmationDialog", parent);
    auto* dialog = root->AddComponent<SearchConfirmationDialog>();
    GameObject* panel = Panel(&root->GetTransform(), Size{600, 520});
    GameObject* text = Box("Text1", &panel->GetTransform(), Size{520, 330}, At{0, 40});
    dialog->Text1 = engine::Ref<engine::Text>(FittedText(text, "", 40, 20, kInk));
    // The button listeners test this reference before they call the dialog.
    engine::Ref<SearchConfirmationDialog> self(dialog);
    auto* confirm = TextButton("ConfirmButton", &panel->GetTransform(), Size{260, 100}, At{140, -170},
                               "Sprites/UI/button_green", kGreenFace, 40);
    dialog->confirmButtonText = confirm->TargetText;
    confirm->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([self] {
      if (self) self->OnClickConfirm();
    });
    auto* cancel = TextButton("CancelButton", &panel->GetTransform(), Size{260, 100}, At{-140, -170},
                              "Sprites/UI/button_green", kGreyFace, 40);
    SetLabel(cancel->TargetText,
             LanguageManager::GetInstance().GetText(framework::DialogTemplates::CloseTextId, true));
    cancel->GetGameObject().GetComponent<engine::Button>()->OnClick().AddListener([self] {
      if (self) self->OnClickCancel();
    });
    root->SetActive(false);
    return root;
  });
}

SearchConfirmationDialog* SearchConfirmationDialog::CreateInstance(engine::Transform* parent) {
  return engine::Templates::Instantiate<SearchConfirmationDialog>(Template, parent);
}

void SearchConfirmationDialog::Init(CommonData* commonData, std::function<void()> confirmAction) {
  commonData_ = commonData;
  confirmAction_ = std::move(confirmAction);
  // The texts are read once and no language change is followed here, so a new language needs
  // another Init.
  LanguageManager* lang = Language(commonData_);
  menus::build::SetLabel(Text1, lang->GetText(TP::PN_TREASURE_SEARCH_CONFIRM_TEXT_1, true));
  menus::build::SetLabel(confirmButtonText, lang->GetText(TP::PN_TREASURE_SEARCH_CONFIRM_BUTTON, true));
}

void SearchConfirmationDialog::PlayClick() { framework::PlayDialogClickSound(commonData_); }

void SearchConfirmationDialog::OnClickConfirm() {
  PlayClick();
  // The action runs before the dialog hides, and the dialog hides even when there is no action.
  if (auto action = confirmAction_) action();
  Hide();
}

void SearchConfirmationDialog::OnClickCancel() {
  PlayClick();
  Hide();
}

// ---- the pet's name

void PetNameInputDialogView::Init(::SaveManager* saveManager, ::LanguageManager* languageManager,
                                  CommonData* commonData, INameInputObserver* nameInputObserver) {
  // Unsubscribes through the former languageManager_, so it must come before that pointer is
  // replaced.
  OnSceneDestroy();
  saveManager_ = saveManager;
  languageManager_ = languageManager ? languageManager : &LanguageManager::GetInstance();
  commonData_ = commonData;
  nameInputObserver_ = nameInputObserver;
  engine::Ref<PetNameInputDialogView> self(this);
  languageSubscription_ = languageManager_->AddLanguageChanged([self] {
    if (self) self->UpdateLanguage();
  });
  UpdateLanguage();
}

void PetNameInputDialogView::UpdateLanguage() {
  if (languageManager_) menus::build::SetLabel(promptText, languageManager_->GetText(TP::P_PET_NAME_INPUT_PROMPT, true));
}

void PetNameInputDialogView::Show(const std::optional<std::string>& defaultName) {
  LanguageManager* lang = languageManager_ ? languageManager_ : &LanguageManager::GetInstance();
  const std::string fallback = lang->GetText(TP::PET_DEFAULT_NAME, true);
  if (auto* field = inputField.Get()) {
    // A given name fills the field, and without one the translated default does. The placeholder
    // is the translated default either way, so clearing the field still shows it.
    field->SetText(defaultName.value_or(fallback));
    field->SetPlaceholder(fallback);
  }
  GetGameObject().SetActive(true);
  // Told last, when the field is filled and the dialog is active.
  if (nameInputObserver_) nameInputObserver_->OnNameInputDialogShown();
}

void PetNameInputDialogView::OnClickOk() {
  std::string name = inputField ? inputField->GetText() : "";
  LanguageManager* lang = languageManager_ ? languageManager_ : &LanguageManager::GetInstance();
  const std::string defaultName = lang->GetText(TP::PET_DEFAULT_NAME, true);
  framework::PlayDialogClickSound(commonData_);
  GetGameObject().SetActive(false);
  // Without an observer the dialog just closes and the name is not saved.
  if (!nameInputObserver_) return;
  // An empty field counts as the default name. The name is saved before the observer hears of it,
  // and the observer also gets the default, so it can tell whether the player chose another.
  if (name.empty()) name = defaultName;
  if (saveManager_) saveManager_->SetPetName(name);
  nameInputObserver_->OnNameInputFinished(name, defaultName);
}

void PetNameInputDialogView::ClearInputField() {
  if (auto* field = inputField.Get()) field->SetText("");
}

void PetNameInputDialogView::OnSceneDestroy() {
  // The subscription id is cleared afterwards, so a second call, such as the one at the start of
  // Init, removes nothing twice.
  if (languageSubscription_ && languageManager_) languageManager_->RemoveLanguageChanged(*languageSubscription_);
  languageSubscription_.reset();
}

// ---- the medicine

void PetHealConfirmDialog::Init(::Player* player, ShopManager::IDisplayer* displayer,
                                framework::ISoundPlayer* soundPlayer, ::CommonData* commonData) {
  // The base dialog is set up first, and then Change points it at the one bundle this dialog
  // sells.
  ShopConfirmDialog::Init(player, displayer, soundPlayer, commonData);
  Change(ShopItemBundleType::pet_heal_1, SuccessAction, {});
}

void PetHealConfirmDialog::OnClickBuy() {
  PlayClickSound();
  // SuccessAction goes along with the purchase, the same callback that Init hands to Change.
  Shop().TryPlayerPurchaseIngame(ItemBundleType, SuccessAction, false);
}

}  // namespace pet_scene
