#pragma once
// What both level HUDs (drawn and headless) do with the player's items: they
// observe the level's boosts, every tool and every super bundle while the
// level runs, pass activations on to the level, and activate an item one
// frame after it was asked for (the store's observers run on the next frame,
// as after a click).

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "items/BoostsManager.h"
#include "items/SuperBundleManager.h"
#include "items/ToolsManager.h"

class LevelGameCtrl;

class LevelItemRelay : public BoostCtrl::IObserver, public ToolCtrl::IObserver, public SuperBundleCtrl::IObserver {
 public:
  void RegisterItemObservers(LevelGameCtrl& level);
  void UnregisterItemObservers();

  // Activations, run by `host` one frame later.
  static void ActivateBoostLater(engine::Behaviour& host, item_subtypes::BoostType type);
  static void ActivateSuperBundleLater(engine::Behaviour& host, SuperBundleType type);
  static void ActivateToolLater(engine::Behaviour& host, item_subtypes::ToolType type);

  void OnChangeItemCount(BoostCtrl&) override {}
  void OnChangeItemAvailability(BoostCtrl&) override {}
  void OnChangeItemActivation(BoostCtrl& ctrl) override;
  void OnChangeItemEnable(BoostCtrl&) override {}
  void OnChangeItemCount(ToolCtrl&) override {}
  void OnChangeItemAvailability(ToolCtrl&) override {}
  void OnChangeItemActivation(ToolCtrl& ctrl) override;
  void OnChangeItemEnable(ToolCtrl&) override {}
  void OnChangeItemCount(SuperBundleCtrl&) override {}
  void OnChangeItemAvailability(SuperBundleCtrl&) override {}
  void OnChangeItemActivation(SuperBundleCtrl& ctrl) override;
  void OnChangeItemEnable(SuperBundleCtrl&) override {}

 protected:
  LevelGameCtrl* relayLevel_ = nullptr;

 private:
  bool registered_ = false;
  std::vector<item_subtypes::BoostType> boosts_;
};
