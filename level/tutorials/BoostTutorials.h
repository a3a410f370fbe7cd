#pragma once
// The boost tutorials: the add-moves boost (handed out, tapped, done), and
// the two boosts that wait for a target, get-resources and dynamite, which
// share one scheme: the button step, then the target step, closed by the
// boost's turn. "completed": 0 until the boost was used, then 1.

#include "level/scenario/AbstractScenario.h"

class BoostAddMovesTutorial final : public AbstractScenario {
 public:
  static constexpr const char* CompletedValue = "completed";

  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override;
  bool IsTutorial() const override { return true; }
  void OnBoostStartUsing(BoostType boostType) override;
  void OnBoostUsed(BoostType) override {}
  void OnLeaveLevel() override;

  void Reset();
};

// The scheme of the boosts that are armed and then aimed.
class BoostTargetTutorial : public AbstractScenario {
 public:
  static constexpr const char* CompletedValue = "completed";

  void OnLevelSceneStarted() override;
  // While the tutorial runs a tap out of the boost's reach keeps it armed.
  bool BoosterCanBeCancelled(ItemType, const ItemSubtype&) override { return ScenarioValueGet(CompletedValue) == 1; }
  void OnLevelGameStarted() override;
  bool IsTutorial() const override { return true; }
  void OnBoostStartUsing(BoostType boostType) override;
  void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) override;
  void OnLeaveLevel() override;

  void ShowBoostButtonTutorial();
  void HideBoostButtonTutorial();
  void ShowBoostTutorial(BoostType boostType);
  void HideBoostTutorial();

  BoostType Boost() const { return boost_; }

 protected:
  BoostTargetTutorial(BoostType boost, TurnStarter::TurnMode mode, TutorialType analyticsType, TextPlace buttonText)
      : boost_(boost), mode_(mode), analyticsType_(analyticsType), buttonText_(buttonText) {}
  // Where the target step's bubble points.
  virtual void ShowTargetHint() = 0;

 private:
  void AllowOtherBoosts(bool allow);

  BoostType boost_;
  TurnStarter::TurnMode mode_;
  TutorialType analyticsType_;
  TextPlace buttonText_;
};

class BoostGetResourcesTutorial final : public BoostTargetTutorial {
 public:
  BoostGetResourcesTutorial();

 protected:
  void ShowTargetHint() override;
};

class BoostDynamiteTutorial final : public BoostTargetTutorial {
 public:
  // The cell the target step points at.
  static constexpr GridPosition Target{4, 4};

  BoostDynamiteTutorial();
  // The dynamite's recognizer also ends the tutorial when it resets.
  void OnBoostUsed(BoostType boostType) override;

 protected:
  void ShowTargetHint() override;
};
