/*
 * Runs the level card and its row of super bundles. Init builds the widgets, Change fits them to a
 * level, and Show starts the appear sequence, whose enter and exit callbacks register the row with
 * the bundle store and tell the displayer; disappearing runs the mirror image. Taps on widgets
 * update the ordered selection, which a press on play copies and hands to the displayer. The texts
 * are redrawn together from the current level, replay flag and bundle counts whenever any of these
 * or the language changes.
 */
#include "meta/levelmenu/LevelCardPanel.h"

#include <algorithm>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/RectTransform.h"
#include "framework/utilities/Enum.h"
#include "framework/views/ViewTemplates.h"
#include "items/Inventory.h"
#include "items/Player.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/ViewSound.h"
#include "shop/ShopManager.h"
#include "shop/views/ItemView.h"

namespace level_menu {

using Machine = framework::AppearDisappearStateMachine;
using shop_views::SelectableSuperBundleWidget;
using TextPlace = LanguageManager::TextPlace;

// ---- the row of super bundles

std::vector<SuperBundleType> LevelCardSuperBundlePanel::Types() const {
  // Registering and unregistering both pass this list, so the widget map must not change between
  // the two.
  std::vector<SuperBundleType> out;
  for (const auto& [type, widget] : superBundleTypeToWidget_) out.push_back(type);
  return out;
}

void LevelCardSuperBundlePanel::PlaySound(framework::TypeAudio sound) const { PlayViewSound(commonData_, sound); }

void LevelCardSuperBundlePanel::Init(::SuperBundleManager* superBundleMng, ::CommonData* commonData,
                                     level_menu::LevelCardPanel* card) {
  // This has to come first: it needs the old store and the old widget types, and both are replaced
  // just below.
  UnregisterSuperBundles();
  superBundleMng_ = superBundleMng;
  commonData_ = commonData;
  levelCardPanel = card;
  superBundleTypeToWidget_.clear();
  selectedSuperBundles_.clear();
  engine::Transform* row = Transform();
  // Counting down keeps the remaining indexes valid even if a child leaves the row as it is
  // destroyed.
  for (int i = row->ChildCount() - 1; i >= 0; --i) engine::Destroy(&row->GetChild(i)->GetGameObject());
  if (!superBundleMng_) return;

  std::vector<SuperBundleType> types;
  for (SuperBundleType type : superBundleMng_->GetAllItemTypes()) {
    if (type == SuperBundleType::Undefined || !ZoneDataManager::IsSuperBundleEnabled(type)) continue;
    types.push_back(type);
    if (types.size() == MaxWidgets) break;
  }
  // Centres the row on 0. Three types start at -128 * 2 / 2 = -128 and sit at -128, 0 and 128; two
  // sit at -64 and 64. With no types the loop does not run and the value goes unused.
  const float first = -WidgetSpacing * static_cast<float>(types.size() - 1) / 2;
  for (std::size_t i = 0; i < types.size(); ++i) {
    auto* holder = engine::RectTransform::CreateObject("SuperBundleHolder", row);
    auto& rect = static_cast<engine::RectTransform&>(holder->GetTransform());
    rect.SetSizeDelta({WidgetSpacing, WidgetSpacing});
    rect.SetAnchoredPosition({first + WidgetSpacing * static_cast<float>(i), 0});
    auto* widget = framework::ViewTemplates::Instantiate<SelectableSuperBundleWidget>(widgetTemplate, &holder->GetTransform());
    // A failed widget leaves its holder empty and its type out of the map; the others keep their
    // places.
    if (!widget) {
      engine::Log::Get("level_menu")->error("The super bundle template '{}' makes no widget", widgetTemplate);
      continue;
    }
    widget->Init(this);
    widget->Change(types[i], shop_views::ItemViewUtils::ScreenSpriteState(
                                 superBundleMng_->GetItemWidgetSpriteState(ItemSubtype(types[i]))));
    widget->ShowCount(superBundleMng_->GetItemCount(ItemSubtype(types[i])));
    widget->Show();
    superBundleTypeToWidget_.insert_or_assign(types[i], widget);
  }
}

void LevelCardSuperBundlePanel::ResetPanel() {
  selectedSuperBundles_.clear();
  for (auto& [type, widget] : superBundleTypeToWidget_) widget->ResetSelection();
  ResetLocalPosition();
}

void LevelCardSuperBundlePanel::Change(level_menu::LevelCardPanel& panel) {
  // The selection is cleared before the new level is read, so a choice made for one level is not
  // carried to the next.
  ResetPanel();
  const auto& level = panel.Level();
  const LevelData* data = level ? level->Data().get() : nullptr;
  for (auto& [type, widget] : superBundleTypeToWidget_) {
    const bool allowed = data && data->AvailableSuperBundleTypes.contains(type);
    widget->ShowAllowability(allowed);
    // A bundle the level does not allow keeps its last count and availability; only its allowed
    // state is refreshed.
    if (!allowed || !superBundleMng_) continue;
    widget->ShowCount(superBundleMng_->GetItemCount(ItemSubtype(type)));
    widget->ShowAvailability(superBundleMng_->GetItemCount(ItemSubtype(type)) > 0);
    widget->ShowSelection();
  }
}

// Weighs only the bundles that have a widget. One that is offered and owned settles it at once.
// Otherwise an offered bundle with a count of 0 gives the "none owned" line, even if others are
// merely unlocked; with nothing offered, a bundle unlocked by this level's number gives "none
// here", and none unlocked gives "later".
LanguageManager::TextPlace LevelCardSuperBundlePanel::ChoiceLine(const ::Level* level) const {
  const LevelData* data = level ? level->Data().get() : nullptr;
  bool allowed = false;
  bool unlocked = false;
  for (const auto& [type, widget] : superBundleTypeToWidget_) {
    if (level && ZoneDataManager::IsSuperBundleUnlocked(type, level->Number())) unlocked = true;
    if (!data || !data->AvailableSuperBundleTypes.contains(type)) continue;
    allowed = true;
    if (superBundleMng_ && superBundleMng_->GetItemCount(ItemSubtype(type)) > 0) return TextPlace::LC_CHOOSE_BOOSTERS;
  }
  if (allowed) return TextPlace::LC_NO_BOOSTERS_OWNED;
  return unlocked ? TextPlace::LC_NO_BOOSTERS_HERE : TextPlace::LC_BOOSTERS_LATER;
}

void LevelCardSuperBundlePanel::RegisterSuperBundles() {
  // The flag makes repeated calls harmless and keeps each registration paired with one removal.
  // Counts are followed only while registered; Change reads them directly, so a card prepared
  // while hidden still shows current numbers.
  if (!superBundleMng_ || registered_) return;
  superBundleMng_->RegisterObserver(Types(), this);
  registered_ = true;
}

void LevelCardSuperBundlePanel::UnregisterSuperBundles() {
  if (!superBundleMng_ || !registered_) return;
  superBundleMng_->UnregisterObserver(Types(), this);
  registered_ = false;
}

SelectableSuperBundleWidget* LevelCardSuperBundlePanel::GetWidgetRectTransformView(SuperBundleType type) const {
  auto* const* widget = superBundleTypeToWidget_.TryGet(type);
  return widget ? *widget : nullptr;
}

void LevelCardSuperBundlePanel::OnChangeItemCount(SuperBundleCtrl& ctrl) {
  if (auto* widget = GetWidgetRectTransformView(ctrl.Type)) widget->ShowCount(ctrl.Count());
  // The line depends on the counts too: when the only offered bundle falls from 1 to 0, the
  // invitation to choose must give way to the "none owned" line.
  if (levelCardPanel) levelCardPanel->ShowChoiceLine();
}

void LevelCardSuperBundlePanel::OnChangeItemAvailability(SuperBundleCtrl& ctrl) {
  if (auto* widget = GetWidgetRectTransformView(ctrl.Type)) widget->ShowAvailability(ctrl.Availabled());
}

void LevelCardSuperBundlePanel::OnPointerDownItemWidget(SelectableSuperBundleWidget& widget) {
  widget.ShowSelectionAnimation();
}

void LevelCardSuperBundlePanel::OnPointerUpItemWidget(SelectableSuperBundleWidget& widget) {
  widget.ShowSelectionAfterAnimationsDone();
}

void LevelCardSuperBundlePanel::OnClickItemWidget(SelectableSuperBundleWidget& widget) {
  PlaySound(framework::TypeAudio::CHOICE_SOUND);
  const SuperBundleType type = widget.Type();
  // A tap toggles, so the new state is the opposite of what the widget holds now.
  const bool selected = !widget.Selected();
  widget.SetSelected(selected);
  widget.ShowSelectionAfterAnimationsDone();
  if (selected) {
    if (selectedSuperBundles_.size() >= MaxWidgets) {
      if (auto* last = GetWidgetRectTransformView(selectedSuperBundles_.back())) {
        last->ResetSelection();
        last->ShowSelection();
      }
      selectedSuperBundles_.pop_back();
    }
    selectedSuperBundles_.push_back(type);
  } else {
    // Removing by value keeps the order of the rest: A, B, C with B tapped off leaves A, C.
    std::erase(selectedSuperBundles_, type);
  }
  // Reported last, so a displayer that reads the selection during the call finds it already
  // updated.
  if (levelCardPanel && levelCardPanel->Displayer())
    levelCardPanel->Displayer()->OnLevelCardSuperBundleSelected(*levelCardPanel, type, selected);
}

void LevelCardSuperBundlePanel::OnClickItemWidgetCounter(SelectableSuperBundleWidget&) {
  PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND);
  // Uses the shop from the common data, or the global instance when there is none.
  ShopManager* shop = commonData_ && commonData_->ShopManager ? commonData_->ShopManager : &ShopManager::GetInstance();
  shop->ShowShopDonationDialog(false);
}

// ---- the card

std::shared_ptr<engine::AnimatorController> LevelCardPanel::Controller() {
  // Built on the first call and shared by every card afterwards.
  static const auto controller = Machine::BuildController("level_card", AppearSeconds, DisappearSeconds);
  return controller;
}

void LevelCardPanel::PlaySound(framework::TypeAudio sound) const { PlayViewSound(commonData_, sound); }

void LevelCardPanel::Init(::Player* player, ::CommonData* commonData, IDisplayer* displayer) {
  commonData_ = commonData;
  displayer_ = displayer;
  // Without a player the row gets no store, so it is emptied and builds no widgets.
  if (superBundlePanel)
    superBundlePanel->Init(player ? &player->Inventory().SuperBundleMngr() : nullptr, commonData, this);
  language_.Follow(commonData, [this](const LanguageManager& language) { OnLanguageChanged(language); });
}

void LevelCardPanel::Change(std::shared_ptr<::Level> level, bool replay) {
  // The level is stored before the row is changed because the row reads it back through the panel;
  // the texts come last, once both are up to date.
  level_ = std::move(level);
  replay_ = replay;
  if (superBundlePanel) superBundlePanel->Change(*this);
  ShowChoiceLine();
}

// Besides language changes, ShowChoiceLine comes through here, so this must stay cheap to repeat
// and draw everything from stored state. Each text is optional.
void LevelCardPanel::OnLanguageChanged(const LanguageManager& language) {
  if (levelNameText)
    levelNameText->SetText(level_ ? language.GetFormattedTextArgs(TextPlace::LEVEL_NAME, true, level_->Number()) : "");
  if (chooseBoostersText) {
    const TextPlace line = superBundlePanel ? superBundlePanel->ChoiceLine(level_.get()) : TextPlace::LC_BOOSTERS_LATER;
    chooseBoostersText->SetText(language.GetText(line, true));
  }
  if (playButtonText)
    playButtonText->SetText(
        shop_views::ItemViewUtils::ToUpper(language.GetText(replay_ ? TextPlace::L_REPLAY : TextPlace::LC_PLAY, true)));
}

void LevelCardPanel::ShowChoiceLine() {
  // Without a language manager the texts stay as they are.
  if (commonData_ && commonData_->LanguageManager) OnLanguageChanged(*commonData_->LanguageManager);
}

void LevelCardPanel::Show() {
  CanvasView::Show();
  auto* anim = GetGameObject().GetComponent<engine::Animator>();
  // With no animator there are no state callbacks, so both are called by hand: the row still
  // registers and the displayer still hears showing, then showed.
  if (!anim) {
    // Without its clips the card appears at once.
    OnAppearAnimationStateEnter();
    OnAppearAnimationStateExit();
    return;
  }
  // The machine is attached once and kept for later shows, so its callbacks are not set up again
  // each time the card opens.
  if (!stateMachineAttached_) {
    stateMachine_.Init(this);
    stateMachine_.Attach(*anim);
    stateMachineAttached_ = true;
  }
  // The flag is still true from an earlier ShowDisappear, so it is cleared before the appear state
  // plays again.
  anim->SetBool(Machine::ParameterDisappearAllowed, false);
  anim->Play(Machine::AppearStateName);
}

void LevelCardPanel::ShowAppear() {
  if (!GetGameObject().ActiveSelf()) Show();
}

void LevelCardPanel::ShowDisappear() {
  if (!GetGameObject().ActiveSelf()) return;
  auto* anim = GetGameObject().GetComponent<engine::Animator>();
  if (!anim) {
    OnDisappearAnimationStateEnter();
    OnDisappearAnimationStateExit();
    return;
  }
  // This only permits the disappearing; the card stays active until OnDisappearAnimationStateExit
  // hides it.
  anim->SetBool(Machine::ParameterDisappearAllowed, true);
}

void LevelCardPanel::OnClickPlay() {
  PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND);
  if (!displayer_) return;
  // A copy: the displayer may change the card while it handles the press.
  const std::vector<SuperBundleType> selected =
      superBundlePanel ? superBundlePanel->SelectedSuperBundles() : std::vector<SuperBundleType>{};
  displayer_->OnLevelCardClickPlay(*this, selected);
}

void LevelCardPanel::OnClickClose() {
  PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND);
  // The selection is left alone here; the next Change clears it.
  ShowDisappear();
}

void LevelCardPanel::DisablePlayButton() {
  if (PlayButtonView) PlayButtonView->SetInteractable(false);
}

void LevelCardPanel::EnablePlayButton() {
  if (PlayButtonView) PlayButtonView->SetInteractable(true);
}

SelectableSuperBundleWidget* LevelCardPanel::GetSuperBundleWidgetRectTransformView(SuperBundleType type) const {
  return superBundlePanel ? superBundlePanel->GetWidgetRectTransformView(type) : nullptr;
}

// Lets the scene detach the row from the store early; the row's own OnDestroy then finds the flag
// down and does nothing more.
void LevelCardPanel::OnDestroyScene() {
  if (superBundlePanel) superBundlePanel->UnregisterSuperBundles();
}

void LevelCardPanel::OnDestroy() {
  // The follower's callback holds a plain pointer to this card, so it must stop before the card
  // goes.
  language_.Stop();
  CanvasView::OnDestroy();
}

void LevelCardSuperBundlePanel::OnDestroy() {
  // The store outlives the scene; it must not call a panel that is gone.
  UnregisterSuperBundles();
  RectTransformView::OnDestroy();
}

void LevelCardPanel::OnAppearAnimationStateEnter() {
  PlaySound(framework::TypeAudio::POP_UP_DIALOG_SOUND);
  // Registered before the displayer is told, so counts changed from within its handler already
  // reach the widgets.
  if (superBundlePanel) superBundlePanel->RegisterSuperBundles();
  if (displayer_) displayer_->OnLevelCardShowing(*this);
}

void LevelCardPanel::OnAppearAnimationStateExit() {
  if (displayer_) displayer_->OnLevelCardShowed(*this);
}

void LevelCardPanel::OnDisappearAnimationStateEnter() {
  PlaySound(framework::TypeAudio::POP_UP_DIALOG_SOUND);
  if (superBundlePanel) superBundlePanel->UnregisterSuperBundles();
  if (displayer_) displayer_->OnLevelCardHiding(*this);
}

void LevelCardPanel::OnDisappearAnimationStateExit() {
  // Hidden before the displayer is told, so a displayer that shows the card again from its handler
  // is not undone by this hide.
  CanvasView::Hide();
  if (displayer_) displayer_->OnLevelCardHidden(*this);
}

}  // namespace level_menu
