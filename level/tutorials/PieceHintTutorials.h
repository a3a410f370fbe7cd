#pragma once
// Tutorials that bring in a piece or a board rule with one hint the player
// closes with a tap: the board dims, the piece (or the moves counter) stands
// out, the items and the idle match hint wait until the tap.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/scenario/ScenarioManager.h"

namespace tutorials {

// The frame every hint here opens with and the undo its tap runs.
class PieceHintTutorial : public TutorialScenario {
 public:
  using TutorialScenario::TutorialScenario;

 protected:
  // Dims, lights (`light`), shows the hint (`show`; its tap action ends in
  // CloseHint), switches the items and the idle match hint off. `undo`
  // puts back what `light` lifted; CloseHint runs it.
  void OpenHint(const std::function<void()>& light, const std::function<void()>& show,
                std::function<void()> undo = {});
  void CloseHint();

 private:
  std::function<void()> undo_;
};

// A piece found on the board when play starts, with its hint at its cell.
class FoundPieceHintTutorial : public PieceHintTutorial {
 public:
  FoundPieceHintTutorial(std::string name, ShapeType piece, TextPlace text)
      : PieceHintTutorial(std::move(name)), piece_(piece), text_(text) {}
  void OnLevelGameStarted() override { TryShowSnowmanTutorial(); }
  // Nothing when the board holds no such piece.
  bool TryShowSnowmanTutorial();
  void HideSnowmanTutorial() { CloseHint(); }

 private:
  ShapeType piece_;
  TextPlace text_;
};

// The cone at (7, 6) and the column it drops down.
class ConeTutorial final : public PieceHintTutorial {
 public:
  static constexpr int32_t ConeRow = 7;
  static constexpr int32_t ConeColumn = 6;
  static constexpr float FingerSeconds = 2.0f;

  ConeTutorial() : PieceHintTutorial("cone_tutorial") {}
  void OnLevelGameStarted() override { ShowConeTutorial(); }
  void ShowConeTutorial();
  void HideConeTutorial();
};

class SnowmanTutorial final : public FoundPieceHintTutorial {
 public:
  SnowmanTutorial() : FoundPieceHintTutorial("snowman_tutorial", ShapeType::Snowman, TextPlace::T_SNOWMAN_HINT) {}
};

class SnowmanStrongTutorial final : public FoundPieceHintTutorial {
 public:
  SnowmanStrongTutorial()
      : FoundPieceHintTutorial("snowman_strong_tutorial", ShapeType::SnowmanStrong,
                               TextPlace::T_SNOWMAN_STRONG_HINT) {}
};

// The first monster at play start; later, once, the first cell a monster
// has captured.
class MonsterSuperBundleTutorial final : public PieceHintTutorial {
 public:
  static constexpr const char* CompletedValue = "completed";

  MonsterSuperBundleTutorial() : PieceHintTutorial("super_bundle_monster_tutorial") {}
  void OnLevelSceneStarted() override;
  void OnLevelGameStarted() override { TryShowMonsterTutorial(); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override { TryShowMonsterNetTutorial(); }
  void OnTurnMatchesProcessed(TurnStarter::TurnMode) override { TryShowMonsterNetTutorial(); }
  // The temporary super bundles go back; the hint stays as it is.
  void OnLeaveLevel() override;

  bool TryShowMonsterTutorial();
  void HideMonsterTutorial();
  bool TryShowMonsterNetTutorial();
  void HideMonsterNetTutorial();

 private:
  bool ShowAtCell(ICellCtrl& cell, TextPlace text, TutorialType type, ClickAction hide);
};

// A hint at the moves counter, which stands above the dimming.
class MovesCounterHintTutorial : public PieceHintTutorial {
 public:
  MovesCounterHintTutorial(std::string name, TextPlace text) : PieceHintTutorial(std::move(name)), text_(text) {}
  void OnLevelGameStarted() override { ShowGravityTutorial(); }
  void ShowGravityTutorial();
  void HideGravityTutorial() { CloseHint(); }

 private:
  TextPlace text_;
};

class GravityHintTutorial final : public MovesCounterHintTutorial {
 public:
  GravityHintTutorial() : MovesCounterHintTutorial("gravity_tutorial", TextPlace::T_GRAVITY_HINT) {}
};

class VariableGravityHintTutorial final : public MovesCounterHintTutorial {
 public:
  VariableGravityHintTutorial() : MovesCounterHintTutorial("var_gravity_tutorial", TextPlace::T_VAR_GRAVITY_HINT) {}
};

}  // namespace tutorials
