#pragma once
// The level card's scenario (the card shown before a level starts) and the
// shared one that does nothing. The card lives in the level menu; a tutorial
// of the level rides on it through this interface.

#include "items/ItemType.h"

namespace level_menu {

class LevelCardPanel;

// A tutorial riding on the card of one level.
class ILevelCardScenario {
 public:
  virtual ~ILevelCardScenario() = default;
  virtual bool IsTutorial() const = 0;
  virtual void OnShowing(LevelCardPanel& panel) = 0;
  virtual void OnShowed(LevelCardPanel& panel) = 0;
  virtual bool IsSelectSuperBundleDefaultRequired() const = 0;
  virtual void OnSuperBundleSelected(LevelCardPanel& panel, SuperBundleType type, bool value) = 0;
  virtual void OnHiding(LevelCardPanel& panel) = 0;
  virtual void OnHidden(LevelCardPanel& panel) = 0;
};

class NullLevelCardScenario final : public ILevelCardScenario {
 public:
  static NullLevelCardScenario& Instance();
  bool IsTutorial() const override { return false; }
  void OnShowing(LevelCardPanel&) override {}
  void OnShowed(LevelCardPanel&) override {}
  bool IsSelectSuperBundleDefaultRequired() const override { return false; }
  void OnSuperBundleSelected(LevelCardPanel&, SuperBundleType, bool) override {}
  void OnHiding(LevelCardPanel&) override {}
  void OnHidden(LevelCardPanel&) override {}
};

}  // namespace level_menu
