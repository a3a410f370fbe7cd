/*
 * Shows single hints that a tap closes, all through one open and close pair. A tutorial supplies
 * what to light and what to show; opening dims the board and switches items and match hints off,
 * and closing reverses this and runs the stored undo. Tutorials that look for a piece give up
 * before opening anything when it is not on the board. The monster tutorial also watches turns,
 * using a stored value to show its second hint once.
 */
#include "level/tutorials/PieceHintTutorials.h"

#include "board/GridCtrl.h"
#include "items/ItemType.h"

namespace tutorials {

namespace {

// A lookup that returns a reference cannot return a null pointer, so a miss is recognised by the
// address of the shared null cell.
bool IsOnBoard(const ICellCtrl& cell) { return &cell != &static_cast<const ICellCtrl&>(CellCtrl::Null); }

}  // namespace

// ---- the frame

void PieceHintTutorial::OpenHint(const std::function<void()>& light, const std::function<void()>& show,
                                 std::function<void()> undo) {
  ActivateShadowOverlay(true);
  if (light) light();
  // Replaced on each opening, even by an empty function, so an undo from an earlier hint cannot
  // run for this one. It is stored before the hint is shown, so it is in place for any tap.
  undo_ = std::move(undo);
  show();
  SetItemsEnabled(false, false, false);
  EnableMatchHints(false);
}

void PieceHintTutorial::CloseHint() {
  DeactivateShadowOverlay();
  // The undo is taken out and the member cleared before it runs, so a second close does not repeat
  // it. The explicit clear matters because a moved-from function has no guaranteed state.
  if (auto undo = std::move(undo_)) {
    undo_ = {};
    undo();
  }
  HideHint();
  SetItemsEnabled(true, true, true);
  EnableMatchHints(true);
}

// ---- found pieces

bool FoundPieceHintTutorial::TryShowSnowmanTutorial() {
  ICellCtrl& cell = FindFirst({piece_});
  if (!IsOnBoard(cell)) return false;
  // The position is copied, so the lambdas do not depend on the cell reference.
  const GridPosition at = cell.Position();
  OpenHint([this, at] { HighlightCell(at.Row, at.Column); },
           [this, at] {
             ShowHint(at.Row, at.Column, DefaultHintDialogSize, HintCursor::LeftBottom, 0.5f,
                      HintCharacterType::RedHatBoy, text_, true, [this] { HideSnowmanTutorial(); });
           });
  return true;
}

// ---- the cone

void ConeTutorial::ShowConeTutorial() {
  OpenHint(
      [this] {
        HighlightCell(ConeRow, ConeColumn);
        const int32_t rows = linkCtrl_.GridCtrl ? linkCtrl_.GridCtrl->Model().RowCount() : 0;
        // Lights the rest of the column without unblocking it: with 9 rows that is rows 0 to 6 and
        // 8, while the finger runs from (7, 6) to (0, 6). Without a grid controller the count is 0
        // and only the cone's cell is lit.
        for (int32_t row = 0; row < rows; ++row)
          if (row != ConeRow) HighlightCellNotUnblock(row, ConeColumn);
        StartFingerHintSwap(ConeRow, ConeColumn, 0, ConeColumn, FingerSeconds);
      },
      [this] { ShowHint(ConeRow, ConeColumn, TextPlace::T_CONE_HINT, false, [this] { HideConeTutorial(); }); });
}

void ConeTutorial::HideConeTutorial() {
  // The shared close does not touch the finger, so it is stopped here.
  HideFinger();
  CloseHint();
}

// ---- the monster

void MonsterSuperBundleTutorial::OnLevelSceneStarted() {
  PieceHintTutorial::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, 0);
}

void MonsterSuperBundleTutorial::OnLeaveLevel() {
  ResetTemporaryItem(ItemType::SuperBundle, ItemSubtype{SuperBundleType::ScotchXFirework});
}

// The start is logged only once the cell is known to be on the board, so a false result leaves no
// log entry and no overlay.
bool MonsterSuperBundleTutorial::ShowAtCell(ICellCtrl& cell, TextPlace text, TutorialType type, ClickAction hide) {
  if (!IsOnBoard(cell)) return false;
  const GridPosition at = cell.Position();
  LogTutorialStarted(type);
  // The tap action is captured by reference and moved from, which holds only because OpenHint
  // calls the show function before it returns and does not keep it.
  OpenHint([this, at] { HighlightCell(at.Row, at.Column); },
           [this, at, text, &hide] { ShowHint(at.Row, at.Column, text, true, std::move(hide)); });
  return true;
}

bool MonsterSuperBundleTutorial::TryShowMonsterTutorial() {
  return ShowAtCell(FindFirst({ShapeType::Monster}), TextPlace::T_MONSTER, TutorialType::MonsterHint,
                    [this] { HideMonsterTutorial(); });
}

// Tried both when a turn starts being processed and when it is done. The value stays 0 until a
// captured cell is found, so turns without one keep looking.
bool MonsterSuperBundleTutorial::TryShowMonsterNetTutorial() {
  if (!ScenarioValueCheck(CompletedValue, 0, CheckType::Equal)) return false;
  ICellCtrl& captured = FindCapturedByMonster();
  if (!IsOnBoard(captured)) return false;
  // Set before the hint opens, so the next turn callback does not open it again.
  ScenarioValueSet(CompletedValue, 1);
  return ShowAtCell(captured, TextPlace::T_MONSTER_NET, TutorialType::MonsterNetHint,
                    [this] { HideMonsterNetTutorial(); });
}

void MonsterSuperBundleTutorial::HideMonsterTutorial() {
  CloseHint();
  LogTutorialFinished(TutorialType::MonsterHint);
}

void MonsterSuperBundleTutorial::HideMonsterNetTutorial() {
  CloseHint();
  LogTutorialFinished(TutorialType::MonsterNetHint);
}

// ---- gravity

void MovesCounterHintTutorial::ShowGravityTutorial() {
  // Lighting the counter is paired with an undo, which the close runs after the overlay is down.
  OpenHint([this] { HighlighMovesCounter(); },
           [this] {
             ShowMovesHint(DefaultHintDialogSize, HintCursor::LeftTop, HintCharacterType::RedHatBoy, text_, false,
                           [this] { HideGravityTutorial(); }, true);
           },
           [this] { UnhiglightMovesCounter(); });
}

}  // namespace tutorials
