#pragma once
// The pinned-cell tutorial: at the start of play the board is dimmed but
// for a plus of five cells around (4, 2), the bubble tells about the pin
// and two pieces shake; the first move that makes a match ends it.
// "completed": 0 while it runs, 1 once it ended.

#include <vector>

#include "engine/motion/Tween.h"
#include "level/scenario/AbstractScenario.h"

class PinnedCellTutorial final : public AbstractScenario {
 public:
  static constexpr const char* CompletedValue = "completed";
  static constexpr engine::Vector2 HintSize{0.05f, 0.05f};
  static constexpr GridPosition HintCell{5, 2};
  static constexpr GridPosition OpenCells[]{{3, 2}, {4, 1}, {4, 2}, {4, 3}, {5, 2}};
  static constexpr GridPosition ShakenCells[]{{5, 2}, {4, 3}};
  static constexpr int32_t Shakes = 5;

  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override { ShowPinnedTutorial(); }
  bool IsTutorial() const override { return true; }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) override;
  void OnLeaveLevel() override;

  void ShowPinnedTutorial();
  void HidePinnedTutorial();
  void DestroyTweens();
  const std::vector<engine::Tween>& Tweens() const { return goTweens_; }

 private:
  std::vector<engine::Tween> goTweens_;
};
