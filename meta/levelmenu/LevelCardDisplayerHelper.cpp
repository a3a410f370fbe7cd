/*
 * Connects a level card's events to the shop, the analytics, the tutorials and the start of a
 * level. Each card event looks up the scenario for the panel's current level and passes the event
 * on to it, with a do-nothing scenario standing in when no tutorial applies. A press on play
 * either calls the level starter at once or hands the same start action to the life dialog, to be
 * run later. Showing sets the shopping place and hiding clears it again.
 */
#include "meta/levelmenu/LevelCardDisplayerHelper.h"

#include <exception>

#include "content/Level.h"
#include "engine/Log.h"
#include "framework/project/ProjectUtilities.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/tutorials/LevelCardSuperBundleTutorial.h"
#include "framework/services/CommonData.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"
#include "shop/dialogs/ShopConfirmDialogs.h"

namespace level_menu {

bool MakeCardLevelCurrent(LevelCardPanel* levelCard, CurrentLevel& currentLevel, std::shared_ptr<::Level> level,
                          SuperBundleManager* superBundleMng, const std::vector<SuperBundleType>& selectedSuperBundles,
                          std::shared_ptr<::Level> nextLevel) {
  // The button goes off before the attempt and comes back on only in the catch below, so it stays
  // off after a successful start.
  if (levelCard) levelCard->DisablePlayButton();
  try {
    currentLevel.Change(std::move(level), superBundleMng, selectedSuperBundles, std::move(nextLevel));
    return true;
  } catch (const std::exception& e) {
    engine::Log::Get("level_menu")->error("The level could not start: {}", e.what());
    if (levelCard) levelCard->EnablePlayButton();
    return false;
  }
}

LevelCardDisplayerHelper::LevelCardDisplayerHelper(ILevelStarter* starter, ::CommonData* commonData, ::Player* player,
                                                   ShopConfirmDialogLife* shopConfirmDialogLife,
                                                   ShopManager::IDisplayer* shopManagerDisplayer)
    : starter_(starter),
      commonData_(commonData),
      player_(player),
      shopConfirmDialogLife_(shopConfirmDialogLife),
      shopManagerDisplayer_(shopManagerDisplayer) {}

int LevelCardHintTargets::CardSortingLayerID() const { return panel_.SortingLayerID(); }

// Without a level the number is 0.
int64_t LevelCardHintTargets::CardLevelNumber() const { return panel_.Level() ? panel_.Level()->Number() : 0; }

engine::Transform* LevelCardHintTargets::SuperBundleWidget(SuperBundleType type) const {
  auto* widget = panel_.GetSuperBundleWidgetRectTransformView(type);
  return widget ? &widget->GetTransform() : nullptr;
}

engine::Transform* LevelCardHintTargets::PlayButton() const {
  return panel_.PlayButtonView ? &panel_.PlayButtonView->GetTransform() : nullptr;
}

engine::Transform* LevelCardHintTargets::CloseButton() const {
  return panel_.CloseButtonView ? &panel_.CloseButtonView->GetTransform() : nullptr;
}

void LevelCardDisplayerHelper::SetUpCardTutorials(IScenarioHintFingerDisplayer* displayer) {
  // Each call replaces the scenarios stored under the same level ids, so a later call with another
  // displayer takes over from the earlier one.
  for (const CardTutorial& tutorial : CardTutorials)
    SetScenario(tutorial.LevelId, std::make_shared<LevelCardSuperBundleTutorial>(tutorial.BundleType, player_, displayer));
}

// The shop manager in the common data comes first; the global instance serves when either pointer
// is null.
ShopManager& LevelCardDisplayerHelper::Shop() const {
  return commonData_ && commonData_->ShopManager ? *commonData_->ShopManager : ShopManager::GetInstance();
}

// A null scenario removes the entry, so a stored pointer is never null and ScenarioOf can
// dereference it unchecked.
void LevelCardDisplayerHelper::SetScenario(int64_t levelId, std::shared_ptr<ILevelCardScenario> scenario) {
  if (scenario)
    levelIdToScenario_.insert_or_assign(levelId, std::move(scenario));
  else
    levelIdToScenario_.erase(levelId);
}

// Answers a reference that can be called without a check, worked out afresh for each event. For
// example, level id 7 gets its ScotchXFirework tutorial while it is not done and its data offers
// that bundle; once it is done, the do-nothing scenario answers instead.
ILevelCardScenario& LevelCardDisplayerHelper::ScenarioOf(const LevelCardPanel& panel) const {
  const auto& level = panel.Level();
  if (!level || !level->Data()) return NullLevelCardScenario::Instance();
  const auto* scenario = levelIdToScenario_.TryGet(level->Id());
  if (!scenario) return NullLevelCardScenario::Instance();
  if ((*scenario)->IsTutorial() && level->IsDone()) return NullLevelCardScenario::Instance();
  // A bundle the level does not offer cannot be chosen: its finger would
  // hold the card with the play button out of reach.
  if (const auto* bundle = dynamic_cast<const LevelCardSuperBundleTutorial*>(scenario->get()))
    if (!level->Data()->AvailableSuperBundleTypes.contains(bundle->BundleType())) return NullLevelCardScenario::Instance();
  return **scenario;
}

void LevelCardDisplayerHelper::ShowLevelCard(LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay) {
  // The finger is reset before the panel takes the new level, so nothing drawn for the previous
  // card stays up.
  if (ResetHintFinger) ResetHintFinger();
  panel.Change(std::move(level), replay);
  // A card that is already active only gets new contents; its appear sequence is not run again.
  if (!panel.GetGameObject().ActiveSelf()) panel.Show();
}

void LevelCardDisplayerHelper::OnLevelCardShowing(LevelCardPanel& panel) {
  Shop().CurrentShoppingPlace = ShoppingPlace::LevelCard;
  ScenarioOf(panel).OnShowing(panel);
}

void LevelCardDisplayerHelper::OnLevelCardShowed(LevelCardPanel& panel) { ScenarioOf(panel).OnShowed(panel); }

void LevelCardDisplayerHelper::OnLevelCardSuperBundleSelected(LevelCardPanel& panel, SuperBundleType type, bool value) {
  AnalyticsBody body;
  body.insert_or_assign("ItemType", MakeAnalyticsEnumValue(type));
  body.insert_or_assign("LevelNumber", panel.Level() ? panel.Level()->Number() : int64_t{0});
  // The common fields are added only when both the player and the save manager are known; the
  // event is queued either way.
  if (player_ && commonData_ && commonData_->SaveManager)
    framework::ProjectUtilities::AddAnalyticsCommonData(&body, *player_, *commonData_->SaveManager, true);
  AnalyticsHelper::GetInstance().EnqueueEvent(value ? "superbundle_selected" : "superbundle_deselected", std::move(body));
  ScenarioOf(panel).OnSuperBundleSelected(panel, type, value);
}

void LevelCardDisplayerHelper::OnLevelCardClickPlay(LevelCardPanel& panel, const std::vector<SuperBundleType>& selected) {
  auto level = panel.Level();
  if (!level) return;
  // Everything is captured by value because the action may run long after this call returns: the
  // shared pointer keeps the level alive, the selection is a copy, and the card is held through a
  // reference that is read only when the level starts.
  auto start = [starter = starter_, level, selected, card = engine::Ref<LevelCardPanel>(&panel)] {
    if (starter) starter->StartLevel(level, selected, card.Get());
  };
  // With no player there is no life to count, so the press falls through to the offer below.
  if (player_ && player_->GetItemCount(ItemSubtype(ItemType::Life)) > 0) {
    start();
    return;
  }
  if (ResetHintFinger) ResetHintFinger();
  if (!shopConfirmDialogLife_ || !shopManagerDisplayer_) return;
  shopConfirmDialogLife_->Change(ShopItemBundleType::life, start, nullptr);
  // The level starts once the ad has been watched to the end.
  shopConfirmDialogLife_->AdsRequestPrePlayAction = [ads = AdsManagerDisplayer, start] {
    if (!ads) return;
    ads->AddOnCompleteAction([ads, start] { ads->DispatchAdAction(start); });
  };
  shopManagerDisplayer_->ShowShopConfirmDialog(*shopConfirmDialogLife_);
}

void LevelCardDisplayerHelper::OnLevelCardHiding(LevelCardPanel& panel) {
  // Undoes the place set in OnLevelCardShowing, so purchases made after the card closes are not
  // counted as made on it.
  Shop().CurrentShoppingPlace = ShoppingPlace::Undefined;
  ScenarioOf(panel).OnHiding(panel);
}

void LevelCardDisplayerHelper::OnLevelCardHidden(LevelCardPanel& panel) { ScenarioOf(panel).OnHidden(panel); }

}  // namespace level_menu
