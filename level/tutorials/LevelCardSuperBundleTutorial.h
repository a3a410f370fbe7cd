#pragma once
// The level card's super-bundle tutorial: while the card is open it lends
// one super bundle of its type, points the finger at that bundle and, once
// it is selected, at the play button.

#include "items/ItemType.h"
#include "level/scenario/LevelCardScenario.h"

class IScenarioHintFingerDisplayer;
class Player;

class LevelCardSuperBundleTutorial final : public level_menu::ILevelCardScenario {
  using LevelCardPanel = level_menu::LevelCardPanel;

 public:
  // Over the card's own layer.
  static constexpr int OverlaySortingOrder = 9;

  LevelCardSuperBundleTutorial(SuperBundleType bundleType, Player* player,
                               IScenarioHintFingerDisplayer* scenarioHintFingerDisplayer);

  SuperBundleType BundleType() const { return bundleType_; }

  bool IsTutorial() const override { return true; }
  void OnShowing(LevelCardPanel& panel) override;
  void OnShowed(LevelCardPanel& panel) override;
  bool IsSelectSuperBundleDefaultRequired() const override { return false; }
  void OnSuperBundleSelected(LevelCardPanel& panel, SuperBundleType bundleType, bool value) override;
  void OnHiding(LevelCardPanel& panel) override;
  void OnHidden(LevelCardPanel&) override {}

 private:
  void ShowOverlay(LevelCardPanel& panel);

  SuperBundleType bundleType_;
  Player* player_;
  IScenarioHintFingerDisplayer* scenarioHintFingerDisplayer_;
};
