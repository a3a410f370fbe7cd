#pragma once
// The idle wobble: when the player has done nothing for a while, one piece
// after another plays a short wobble clip, to draw the eye back to the
// board, until the player acts again. Its timers are the component's own
// named calls in scaled game seconds.

#include <cstdint>

#include "board/GridCtrl.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/views/View.h"

class FluctuationShapeCtrl final : public engine::Behaviour {
 public:
  enum class State : int32_t { Stop = 0, Ready = 1, Go = 2 };

  static constexpr float dalayStartLoop = 5.0f;      // seconds of idleness before the wobble starts
  static constexpr float dalayStartAnimation = 1.0f;  // seconds between two wobbles
  static constexpr int32_t deltaRandonRow = 3;        // exclusive bounds of the random step
  static constexpr int32_t deltaRandonColumn = 5;     // from one wobbling piece to the next

  // designer-set: the wobble played on one piece
  framework::ClipPtr AnimationClip;

  void Init(GridCtrl& gridCtrl);
  // The player acted: a running wobble and loop stop, and the idle check
  // starts again from now.
  void OnActivity();
  // Nothing pending, nothing running.
  void Stop();

  State Run() const { return run_; }
  bool IsRunIdleCheck() const { return isRunIdleCheck_; }
  bool IsRunLoopFluctuationShapes() const { return isRunLoopFluctuationShapes_; }
  const ICellCtrl& CurrentCellCtrl() const { return *currentCellCtrl_; }
  // How many wobbles started so far.
  int WobbleCount() const { return wobbleCount_; }

 private:
  void Restart();
  void RestartIdleCheck();
  void StartIdleCheck();
  void ProcessIdleCheck();
  void RestartLoopFluctuationShapes();
  void StopLoopFluctuationShapes();
  void ProcessFluctuationShape();
  ICellCtrl* GetCellCtrl() const;
  engine::Routine StartShapeAnimation(ICellCtrl& cellCtrl);

  GridCtrl* gridCtrl_ = nullptr;
  State run_ = State::Stop;
  bool isRunIdleCheck_ = false;
  bool isRunLoopFluctuationShapes_ = false;
  const ICellCtrl* currentCellCtrl_ = &CellCtrl::Null;
  int wobbleCount_ = 0;
};
