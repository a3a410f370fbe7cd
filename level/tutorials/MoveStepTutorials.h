#pragma once
// Tutorials that walk the player through prescribed swaps on fixed cells:
// a step lights the cells of its move, points the finger along the swap and
// closes once the player's move starts being processed. The steps reached
// so far are kept in the level's scenario values.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/motion/Tween.h"
#include "level/scenario/ScenarioManager.h"

namespace tutorials {

// One swap between two fixed cells.
struct TutorialSwap {
  GridPosition From;
  GridPosition To;
};

// The gulls: one swap that lines three of them up.
class GulTutorial final : public TutorialScenario {
 public:
  static constexpr const char* CompletedValue = "completed";

  GulTutorial() : TutorialScenario("gul_tutorial") {}
  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override { HighlightGuls(); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override;
  void HighlightGuls();
};

// A goal hint the player taps away, then one swap step.
class GoalThenSwapTutorial : public TutorialScenario {
 public:
  static constexpr const char* StepValue = "step";

  struct Script {
    TutorialType Type;
    ShapeType Goal;
    TextPlace GoalText;
    std::array<GridPosition, 4> Tappable;
    GridPosition HintCell;
    TextPlace SwapText;
    TutorialSwap Finger;
  };

  GoalThenSwapTutorial(std::string name, const Script& script) : TutorialScenario(std::move(name)), script_(script) {}
  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override { ShowPurposeTutorial(); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override;

  void ShowPurposeTutorial();
  void HidePurposeTutorial();
  void ShowMatchTutorial();
  void HideMatchTutorial();
  const Script& TheScript() const { return script_; }
  // The goal whose icon the goal hint points at: the script's when the
  // level has it, else the level's first.
  ShapeType PointedGoal() const;

 private:
  Script script_;
};

class RainbowTutorial final : public GoalThenSwapTutorial {
 public:
  static const Script& Steps();
  RainbowTutorial() : GoalThenSwapTutorial("rainbow_tutorial", Steps()) {}
};

class CarpetTutorial final : public GoalThenSwapTutorial {
 public:
  static const Script& Steps();
  CarpetTutorial() : GoalThenSwapTutorial("carpet_tutorial", Steps()) {}
};

// Breaking ice with a swap, then a swap of three crystals the tutorial
// turns pieces into.
class BreakIceCrystalTutorial final : public TutorialScenario {
 public:
  static constexpr const char* CompletedValue = "completed";
  enum Stage : int32_t {
    IceShown = 0, IceMoving = 1, CrystalShown = 2, CrystalMoving = 3, CrystalMoved = 4, Done = 5,
  };
  // The cells turned into crystals, in the order they turn.
  static constexpr std::array<GridPosition, 3> CrystalCells{{{5, 5}, {4, 6}, {4, 7}}};

  BreakIceCrystalTutorial() : TutorialScenario("crystal_ice_tutorial") {}
  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override;
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override;
  void OnTurnMatchesProcessed(TurnStarter::TurnMode) override;
  void OnLevelEnded() override;
  void OnLeaveLevel() override;

  void HighlightIceTutorialCells();
  void HighlightAndSpawnCrystalTutorialCells();

 private:
  void CloseStep(Stage next);
  void ShowCrystalHint();
  engine::Tween crystalHintDelay_;
};

}  // namespace tutorials
