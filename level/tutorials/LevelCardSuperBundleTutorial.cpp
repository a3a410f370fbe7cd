/*
 * Leads the player through a level card: first to the super bundle, then to the play button once
 * the bundle is selected. The shade goes up while the card is opening, and the finger and the
 * temporary bundle follow when it is open. Hiding the card undoes both.
 */
#include "level/tutorials/LevelCardSuperBundleTutorial.h"

#include "items/Item.h"
#include "items/Player.h"
#include "level/scenario/IScenarioHud.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"

LevelCardSuperBundleTutorial::LevelCardSuperBundleTutorial(SuperBundleType bundleType, Player* player,
                                                           IScenarioHintFingerDisplayer* scenarioHintFingerDisplayer)
    : bundleType_(bundleType), player_(player), scenarioHintFingerDisplayer_(scenarioHintFingerDisplayer) {}

void LevelCardSuperBundleTutorial::ShowOverlay(LevelCardPanel& panel) {
  if (scenarioHintFingerDisplayer_)
    scenarioHintFingerDisplayer_->ShowHintFingerShadowOverlay(panel.SortingLayerID(), OverlaySortingOrder);
}

void LevelCardSuperBundleTutorial::OnShowing(LevelCardPanel& panel) { ShowOverlay(panel); }

void LevelCardSuperBundleTutorial::OnShowed(LevelCardPanel& panel) {
  if (scenarioHintFingerDisplayer_)
    scenarioHintFingerDisplayer_->ShowLevelCardSuperBundleHintFinger(level_menu::LevelCardHintTargets(panel),
                                                                     bundleType_);
  if (player_) player_->AddTemporaryItem(ItemType::SuperBundle, ItemSubtype{bundleType_}, 1);
}

void LevelCardSuperBundleTutorial::OnSuperBundleSelected(LevelCardPanel& panel, SuperBundleType bundleType,
                                                         bool value) {
  // Selecting a different bundle does not move the tutorial on.
  if (bundleType != bundleType_) return;
  ShowOverlay(panel);
  if (!scenarioHintFingerDisplayer_) return;
  const level_menu::LevelCardHintTargets targets(panel);
  if (value) {
    scenarioHintFingerDisplayer_->ShowLevelCardPlayButtonHintFinger(targets);
    // The play button sequence leaves the bubble alone, so the bundle's text has to be closed
    // here.
    scenarioHintFingerDisplayer_->ResetScenarioHintDialog();
  } else {
    // Deselecting goes back to the first step, bubble included.
    scenarioHintFingerDisplayer_->ShowLevelCardSuperBundleHintFinger(targets, bundleType_);
  }
}

void LevelCardSuperBundleTutorial::OnHiding(LevelCardPanel&) {
  // Withdraws the bundle added in OnShowed, so it does not outlast the card.
  if (player_) player_->ResetTemporaryItem(ItemType::SuperBundle, ItemSubtype{bundleType_});
  if (scenarioHintFingerDisplayer_) scenarioHintFingerDisplayer_->ResetHintFinger();
}
