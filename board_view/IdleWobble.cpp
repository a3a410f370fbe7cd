#include "board_view/IdleWobble.h"

#include "board_view/CellView.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace {
constexpr const char* kProcessIdleCheck = "ProcessIdleCheck";
constexpr const char* kProcessFluctuationShape = "ProcessFluctuationShape";
constexpr const char* kStartShapeAnimation = "StartShapeAnimation";
}  // namespace

void FluctuationShapeCtrl::Init(GridCtrl& gridCtrl) { gridCtrl_ = &gridCtrl; }

void FluctuationShapeCtrl::OnActivity() {
  run_ = State::Stop;
  Restart();
}

void FluctuationShapeCtrl::Stop() {
  CancelInvoke(kProcessIdleCheck);
  isRunIdleCheck_ = false;
  run_ = State::Stop;
  StopRoutine(kStartShapeAnimation);
  StopLoopFluctuationShapes();
}

void FluctuationShapeCtrl::Restart() {
  StopRoutine(kStartShapeAnimation);
  StopLoopFluctuationShapes();
  RestartIdleCheck();
}

// Every activity starts the idle time afresh. (Cancelling a pending check
// without a new one would leave the board still after two quick taps until
// the player happened to act once more.)
void FluctuationShapeCtrl::RestartIdleCheck() {
  if (isRunIdleCheck_) {
    CancelInvoke(kProcessIdleCheck);
    isRunIdleCheck_ = false;
  }
  StartIdleCheck();
}

void FluctuationShapeCtrl::StartIdleCheck() {
  isRunIdleCheck_ = true;
  run_ = State::Ready;
  Invoke(kProcessIdleCheck, [this] { ProcessIdleCheck(); }, dalayStartLoop);
}

void FluctuationShapeCtrl::ProcessIdleCheck() {
  if (run_ == State::Ready) RestartLoopFluctuationShapes();
  isRunIdleCheck_ = false;
}

void FluctuationShapeCtrl::RestartLoopFluctuationShapes() {
  if (isRunLoopFluctuationShapes_) {
    StopLoopFluctuationShapes();
    return;
  }
  isRunLoopFluctuationShapes_ = true;
  InvokeRepeating(kProcessFluctuationShape, [this] { ProcessFluctuationShape(); }, 0.0f, dalayStartAnimation);
}

void FluctuationShapeCtrl::StopLoopFluctuationShapes() {
  CancelInvoke(kProcessFluctuationShape);
  isRunLoopFluctuationShapes_ = false;
}

void FluctuationShapeCtrl::ProcessFluctuationShape() {
  ICellCtrl* cell = GetCellCtrl();
  currentCellCtrl_ = cell ? cell : &CellCtrl::Null;
  if (currentCellCtrl_->IsUndefined()) return;
  StartRoutine(kStartShapeAnimation, StartShapeAnimation(*cell));
}

ICellCtrl* FluctuationShapeCtrl::GetCellCtrl() const {
  if (!gridCtrl_) return nullptr;
  int32_t row = 0, column = 0;
  if (!currentCellCtrl_->IsUndefined()) {
    row = currentCellCtrl_->Position().Row;
    column = currentCellCtrl_->Position().Column;
  }
  // Which piece wobbles is no game draw.
  row += engine::Random::Cosmetic().Range(0, deltaRandonRow);
  column += engine::Random::Cosmetic().Range(0, deltaRandonColumn);
  return gridCtrl_->Model().GetNextMatchable(row, column);
}

// The clip plays on the piece's own animator (it dies with the piece); this
// routine only waits it out, so a piece freed meanwhile harms nothing.
engine::Routine FluctuationShapeCtrl::StartShapeAnimation(ICellCtrl& cellCtrl) {
  ++wobbleCount_;
  float length = 0;
  if (AnimationClip) length = AnimationClip->length;
  if (CellView* cellView = CellViewOf(cellCtrl); cellView && AnimationClip) {
    if (auto* piece = dynamic_cast<framework::View*>(cellView->ShapeSpriteView())) {
      if (piece->AnimatorCtrl()) piece->PlayAnimationBySpeedModInCoroutine(AnimationClip, 1.0f);
    }
  }
  co_await engine::WaitForSeconds(length);
}
