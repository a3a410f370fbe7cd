#pragma once
// The first level's tutorial: the goal while the goals dialog waits, the
// first swap, the goal panel of the HUD, then the first special piece.
// "completed": 0, 1 after the goal-tape step, 2 while the swap is shown,
// 3 after it, 4 while the goal panel is shown, 5 after it.

#include "level/tutorials/AbstractSuperElementTutorial.h"

class ILevelTasksDialog;

class MatchTutorial final : public AbstractSuperElementTutorial {
 public:
  static constexpr const char* CompletedValue = "completed";
  // The goal the steps point at, and the swap the first-swap step teaches.
  static constexpr ShapeType GoalShape = ShapeType::Sand;
  static constexpr GridPosition SwapFrom{3, 2}, SwapTo{3, 3};
  static constexpr GridPosition ContextAbove{4, 3}, ContextBelow{2, 3};
  static constexpr engine::Vector2 SwapHintSize{0.07f, 0};
  static constexpr float SwapFingerSeconds = 1.0f;

  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override;
  void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) override;
  void OnTurnMatchesProcessed(TurnStarter::TurnMode mode) override;

  void ShowPurposeTapeTutorial();
  void HidePurposeTapeTutorial();
  void ShowMatchTutorial();
  void HideMatchTutorial();
  void ShowPurposePanelTutorial();
  void HidePurposePanelTutorial();

 private:
  ILevelTasksDialog* TasksDialog() const;
};
