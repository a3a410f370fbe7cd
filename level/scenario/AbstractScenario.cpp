/*
 * Turns a tutorial's steps into calls on the board, the HUD, the player and the level, reached
 * through the linkCtrl_ that SetLinkCtrl has to fill in first. When one of these is absent, the
 * call is skipped or gives zero, an empty value or the null cell. OnLevelSceneStarted measures the
 * cursor offsets that later hints read, so it has to run before them. The ShowHint overloads here
 * fill in defaults and narrow down to one that hands finished dialog data to the HUD.
 * ActivateShadowOverlay closes the cells' colliders and DeactivateShadowOverlay opens them again,
 * so the two belong in pairs.
 */
#include "level/scenario/AbstractScenario.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "board/GridCtrl.h"
#include "content/Level.h"
#include "board/ShapeUtils.h"
#include "board_view/BoardOverlays.h"
#include "board/GridView.h"
#include "engine/WallClock.h"
#include "framework/project/ProjectUtilities.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/EventsOfBuildersCtrl.h"
#include "level/LevelGameCtrl.h"
#include "level/RequiredResourceManager.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/IScenarioHud.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"

namespace {

// Scales a size into a cursor offset that stays in the board's plane: {2, 1} with 0.3 gives {0.6,
// 0.3, 0}.
engine::Vector3 Widen(engine::Vector2 v, float mod) { return {v.x * mod, v.y * mod, 0}; }

}  // namespace

// ---- hooks

void AbstractScenario::OnLevelSceneStarted() {
  // The offsets are taken once per scene start and kept in members. A scenario that overrides this
  // hook still has to call the base, or its hints use whatever offsets the object already held,
  // perhaps those of an earlier play.
  IScenarioHud* hud = Hud();
  if (linkCtrl_.GridView) {
    const CellOffsetVector offset = linkCtrl_.GridView->CellOffset();
    cellCursorOffset_ = {offset.x * HintCursorCellOffsetMod, offset.y * HintCursorCellOffsetMod, 0};
  }
  if (hud) {
    toolCursorOffset_ = Widen(hud->GetToolSize(), HintCursorToolOffsetMod);
    boostCursorOffset_ = Widen(hud->GetBoostSize(), HintCursorBoostOffsetMod);
    movesCursorOffset_ = Widen(hud->MovesBoundsSize(), HintCursorMovesOffsetMod);
    shiftCursorOffset_ = Widen(hud->ShiftBoundsSize(), HintCursorShiftOffsetMod);
    buildersCursorOffset_ = Widen(hud->GetBuildersSize(), HintCursorBuildersOffsetMod);
  }
  // The start time lives in the scenario's own copy of the links, so a SetLinkCtrl after this
  // point replaces it. LogTutorialFinished measures from it, and it is set only when IsTutorial()
  // is true.
  if (IsTutorial()) linkCtrl_.TutorialStartTime = engine::WallClock::LocalTicks();
}

bool AbstractScenario::IsBuildersEventActive() const {
  return linkCtrl_.EventOfBuildersCtrl && linkCtrl_.EventOfBuildersCtrl->IsEventActive();
}

// An override that drops the base call leaves the bubble, the finger, the dimming and the blocked
// cells to be cleared by the scenario itself.
void AbstractScenario::OnLevelEnded() {
  HideHint();
  HideFinger();
  DeactivateShadowOverlay();
}

// Clears the bubble and the finger only; unlike OnLevelEnded it leaves the dimming and the cells'
// colliders as they are.
void AbstractScenario::OnLeaveLevel() {
  HideHint();
  HideFinger();
}

// ---- scenario values

void AbstractScenario::ScenarioValueSet(const std::string& name, int32_t value) {
  // Without a level the value is dropped, and a later ScenarioValueGet answers 0.
  if (linkCtrl_.Level) linkCtrl_.Level->SetScenarioValue(name, value);
}

void AbstractScenario::ScenarioValueChange(const std::string& name, int32_t value) {
  if (linkCtrl_.Level) linkCtrl_.Level->ChangeScenarioValue(name, value);
}

int32_t AbstractScenario::ScenarioValueGet(const std::string& name) const {
  return linkCtrl_.Level ? linkCtrl_.Level->GetScenarioValue(name) : 0;
}

// The argument stands on the left of the comparison: with 2 stored, a check of 3 with Greater is
// true, and a check of 1 with Lesser is true. Without a level the stored side counts as 0.
bool AbstractScenario::ScenarioValueCheck(const std::string& name, int32_t valueToCheck, CheckType check) const {
  const int32_t current = ScenarioValueGet(name);
  switch (check) {
    case CheckType::Equal: return valueToCheck == current;
    case CheckType::NotEqual: return valueToCheck != current;
    case CheckType::Greater: return valueToCheck > current;
    case CheckType::Lesser: return valueToCheck < current;
    case CheckType::LEqual: return valueToCheck <= current;
    case CheckType::GEqual: return valueToCheck >= current;
  }
  // A new CheckType needs its own case above, or checking with it ends in this exception.
  throw std::invalid_argument("Unhandled check type " + std::to_string(static_cast<int32_t>(check)));
}

// ---- analytics

void AbstractScenario::LogTutorialStarted(TutorialType type) { EnqueueTutorialEvent("tutorial_shown", type, false); }

// Pairs with LogTutorialStarted; the flag adds the time spent, which the start event leaves out.
void AbstractScenario::LogTutorialFinished(TutorialType type) { EnqueueTutorialEvent("tutorial_done", type, true); }

void AbstractScenario::EnqueueTutorialEvent(const char* eventName, TutorialType type, bool withTime) {
  // The linked analytics object takes precedence, and the shared instance stands in when none is
  // linked.
  AnalyticsHelper& analytics = linkCtrl_.Analytics ? *linkCtrl_.Analytics : AnalyticsHelper::GetInstance();
  // Zone and number come from the CurrentLevel singleton, not from linkCtrl_.Level; without a
  // current level both are sent as 0.
  const auto& level = CurrentLevel::GetInstance().Level;
  AnalyticsBody body;
  body.insert_or_assign("ZoneId", AnalyticsValue{static_cast<int64_t>(level ? level->ZoneId() : 0)});
  body.insert_or_assign("LevelNumber", AnalyticsValue{static_cast<int64_t>(level ? level->Number() : 0)});
  body.insert_or_assign("TutorialName", MakeAnalyticsEnumValue(type));
  if (withTime) {
    // Both sides become double before the division so that fractions survive: a difference of 2.5
    // times kTicksPerSecond is sent as 2.5.
    const double seconds = static_cast<double>(engine::WallClock::LocalTicks() - linkCtrl_.TutorialStartTime) /
                           static_cast<double>(engine::WallClock::kTicksPerSecond);
    body.insert_or_assign("TutorialTimeSpent", AnalyticsValue{seconds});
  }
  // Stays 0 when there is no save, no statistics or no entry for this level number, so the event
  // carries the field in any case.
  int32_t tries = 0;
  if (linkCtrl_.SaveManager && level) {
    const auto* save = linkCtrl_.SaveManager->SaveData();
    if (save && save->SGameStats && save->SGameStats->LevelsTriesBeforeWin)
      if (const auto* found = save->SGameStats->LevelsTriesBeforeWin->TryGet(level->Number())) tries = *found;
  }
  body.insert_or_assign("Tries", AnalyticsValue{tries});
  // The common fields need both the player and the save manager; with either missing, the event
  // goes out with just the fields above.
  if (linkCtrl_.Player && linkCtrl_.SaveManager)
    framework::ProjectUtilities::AddAnalyticsCommonData(&body, *linkCtrl_.Player, *linkCtrl_.SaveManager, true);
  analytics.EnqueueEvent(eventName, std::move(body));
}

// ---- the board's dimming

void AbstractScenario::ActivateShadowOverlay(bool fromAlpha) {
  if (ShadowOverlayCtrl* overlay = Hud() ? Hud()->ShadowOverlay() : nullptr) {
    if (fromAlpha) {
      // The overlay's own alpha is the target of the fade, so it has to be read before it is
      // zeroed. An overlay at 0.6 drops to 0 and climbs back to 0.6 in ShadowFadeSeconds, on
      // unscaled time, so a slowed or paused game does not hold it up.
      const float alpha = overlay->ColorAlpha();
      overlay->SetColorAlpha(0);
      if (shadowFade_.IsActive()) shadowFade_.Kill();
      shadowFade_ = framework::SpriteViewExtensions::ColorAlphaTo(*overlay, alpha, ShadowFadeSeconds, 0, false)
                        .SetUnscaled(true);
    }
    overlay->Show();
  }
  // Runs even without an overlay: the cells stop taking input, and a step then opens the ones it
  // wants with HighlightCell. That order matters, since this call closes cells opened earlier.
  if (linkCtrl_.GridCtrl) linkCtrl_.GridCtrl->DisableAllCellsColliders();
}

// Opens the colliders of all cells, not just those a step had highlighted, and clears the
// overlay's masks so that the next dimming starts without old openings.
void AbstractScenario::DeactivateShadowOverlay() {
  ShadowOverlayCtrl* overlay = Hud() ? Hud()->ShadowOverlay() : nullptr;
  if (overlay) overlay->Hide();
  if (linkCtrl_.GridCtrl) linkCtrl_.GridCtrl->EnableAllCellsColliders();
  if (overlay) overlay->HideAllMask();
}

void AbstractScenario::HighlightCell(int32_t row, int32_t column) {
  // Gives input back to this one cell after ActivateShadowOverlay has taken it from the whole
  // board.
  if (linkCtrl_.GridCtrl) linkCtrl_.GridCtrl->EnableCellCollider(row, column);
}

void AbstractScenario::HighlightCellNotUnblock(int32_t row, int32_t column) {
  // Shows the cell through the dimming but leaves its collider alone, so a cell blocked by
  // ActivateShadowOverlay stays blocked. An overlay that is not a GridShadowOverlayCtrl has no
  // cell masks and is skipped.
  if (auto* overlay = dynamic_cast<GridShadowOverlayCtrl*>(Hud() ? Hud()->ShadowOverlay() : nullptr))
    overlay->ShowMask(row, column);
}

void AbstractScenario::HighlightAllAvailCells() {
  if (!linkCtrl_.GridCtrl) return;
  linkCtrl_.GridCtrl->Model().ForEachCell([this](ICellCtrl& cell) {
    // Unavailable cells keep the closed collider they got from ActivateShadowOverlay.
    if (cell.IsAvailable()) HighlightCell(cell.Position().Row, cell.Position().Column);
  });
}

void AbstractScenario::HighlightAllResources(ShapeType shapeType) {
  if (!linkCtrl_.GridCtrl) return;
  linkCtrl_.GridCtrl->Model().ForEachCell([this, shapeType](ICellCtrl& cell) {
    if (cell.ShapeType() == shapeType) HighlightCell(cell.Position().Row, cell.Position().Column);
  });
}

void AbstractScenario::HighlighRequiredResources() {
  // The moves counter goes one step higher than the left part, 2 against 1.
  Lift(ScenarioHudPart::Left, 1);
  Lift(ScenarioHudPart::MovesCounter, 2);
}

void AbstractScenario::UnhiglightRequiredResources() {
  Lower(ScenarioHudPart::Left);
  // The moves counter is the same HUD part that HighlighMovesCounter lifts, so this call lowers it
  // for both uses.
  Lower(ScenarioHudPart::MovesCounter);
}

void AbstractScenario::Lift(ScenarioHudPart part, int orderAbove) {
  if (Hud()) Hud()->LiftHudPart(part, orderAbove);
}

void AbstractScenario::Lower(ScenarioHudPart part) {
  if (Hud()) Hud()->LowerHudPart(part);
}

// ---- items, goals, pieces

void AbstractScenario::SetItemsEnabled(bool shiftEnabled, bool boostEnabled, bool toolsEnabled) {
  if (linkCtrl_.LevelGameCtrl) linkCtrl_.LevelGameCtrl->SetItemsEnabled(shiftEnabled, boostEnabled, toolsEnabled);
}

void AbstractScenario::SetBoostAllowability(BoostType boostType, bool allow) {
  if (Hud()) Hud()->SetBoostAllowability(boostType, allow);
}

void AbstractScenario::EnableMatchHints(bool enable) {
  if (linkCtrl_.LevelGameCtrl) linkCtrl_.LevelGameCtrl->SetHintMatchEnabled(enable);
}

void AbstractScenario::GiveTemporaryBoost(BoostType boostType, int32_t count) {
  if (linkCtrl_.Player) linkCtrl_.Player->AddTemporaryItem(ItemType::Boost, ItemSubtype{boostType}, count);
}

void AbstractScenario::GiveTemporaryTool(ToolType toolType, int32_t count) {
  if (linkCtrl_.Player) linkCtrl_.Player->AddTemporaryItem(ItemType::Tool, ItemSubtype{toolType}, count);
}

void AbstractScenario::ResetTemporaryItem(ItemType type, const ItemSubtype& subtype) {
  if (linkCtrl_.Player) linkCtrl_.Player->ResetTemporaryItem(type, subtype);
}

void AbstractScenario::FillShift() {
  // The shift belongs to the level game, so without one there is nothing to fill or enable.
  if (!linkCtrl_.LevelGameCtrl) return;
  ::ShiftCtrl& shift = linkCtrl_.LevelGameCtrl->GetShiftCtrl();
  shift.SetFull();
  shift.SetEnabled(true);
}

void AbstractScenario::GiveRequiredRes(ShapeType type, int32_t count) {
  // Giving a resource means lowering what the goal still requires, by `count`.
  if (linkCtrl_.RequredResourceManager) linkCtrl_.RequredResourceManager->DecrRequiredResource(type, count);
}

void AbstractScenario::ShowMessageDialog(const std::string& message) {
  if (Hud()) Hud()->ShowScenarioMessage(message);
}

void AbstractScenario::PutShape(int32_t row, int32_t column, ShapeType shape) {
  if (!linkCtrl_.GridCtrl) return;
  // A position off the board yields no cell and is ignored.
  if (ICellCtrl* cell = linkCtrl_.GridCtrl->Model().TryGet(row, column)) linkCtrl_.GridCtrl->ReplaceShape(*cell, shape);
}

// ---- finding cells

ICellCtrl& AbstractScenario::FindFirst(const std::vector<ShapeType>& types) const {
  ICellCtrl* found = linkCtrl_.GridCtrl ? linkCtrl_.GridCtrl->Model().FindFirstCellCtrl(types) : nullptr;
  // Callers get a reference in any case, so they have to test for the null cell before acting on
  // the result.
  return found ? *found : static_cast<ICellCtrl&>(CellCtrl::Null);
}

ICellCtrl& AbstractScenario::FindFirstFree(const std::vector<ShapeType>& types) const {
  ICellCtrl* found = linkCtrl_.GridCtrl ? linkCtrl_.GridCtrl->Model().FindFirstFreeCellCtrl(types) : nullptr;
  return found ? *found : static_cast<ICellCtrl&>(CellCtrl::Null);
}

ICellCtrl& AbstractScenario::FindFirstSuper() const {
  ICellCtrl* found = nullptr;
  if (linkCtrl_.GridCtrl)
    linkCtrl_.GridCtrl->Model().ForEachCell([&found](ICellCtrl& cell) {
      // The test on `found` keeps the first match; without it each later super piece would
      // overwrite it and the last one would win.
      if (!found && ShapeUtils::IsSuper(cell.ShapeType())) found = &cell;
    });
  return found ? *found : static_cast<ICellCtrl&>(CellCtrl::Null);
}

ICellCtrl& AbstractScenario::FindCapturedByMonster() const {
  ICellCtrl* found = nullptr;
  if (linkCtrl_.GridCtrl)
    linkCtrl_.GridCtrl->Model().ForEachCell([&found](ICellCtrl& cell) {
      // As in FindFirstSuper, only the first match in the board's visiting order is kept.
      if (!found && cell.IsCapturedBy(CellEffectType::Monster)) found = &cell;
    });
  return found ? *found : static_cast<ICellCtrl&>(CellCtrl::Null);
}

// ---- the finger

void AbstractScenario::StartFingerHintSwap(int32_t rowFrom, int32_t columnFrom, int32_t rowTo, int32_t columnTo,
                                           float duration) {
  HintFingerCtrl* finger = Hud() ? Hud()->HintFinger() : nullptr;
  // Leaving here also means that no trail is taken from the HUD when there is no finger to draw
  // it.
  if (!finger) return;
  finger->SwapCells(DefineCellPosition(rowFrom, columnFrom), DefineCellPosition(rowTo, columnTo),
                    HintFingerLocalScaleMod, duration, Hud()->TakeFingerTrail());
}

void AbstractScenario::StartFingerHintTap(int32_t row, int32_t column) {
  // Resolves the cell to a world position and passes it to the overload below, which also serves
  // targets outside the board.
  StartFingerHintTap(DefineCellPosition(row, column));
}

void AbstractScenario::StartFingerHintTap(engine::Vector3 target) {
  if (HintFingerCtrl* finger = Hud() ? Hud()->HintFinger() : nullptr) finger->Tap(target, HintFingerLocalScaleMod);
}

void AbstractScenario::HideFinger() {
  if (HintFingerCtrl* finger = Hud() ? Hud()->HintFinger() : nullptr) finger->Kill();
}

// ---- the hint bubble

void AbstractScenario::ShowHint(int32_t row, int32_t column, TextPlace textPlace, bool adjust,
                                ClickAction onClickAction, bool over) {
  // Picks the cursor from the row. On a board of 9 rows, row 8 gets RightTop, row 0 RightBottom
  // and row 4 Right. On a board of one row the last-row test comes first, so RightTop wins.
  // Without a board, -1 matches no real row.
  const int32_t lastRow = linkCtrl_.GridCtrl ? linkCtrl_.GridCtrl->Model().RowCount() - 1 : -1;
  const HintCursor cursor = row == lastRow ? HintCursor::RightTop : row == 0 ? HintCursor::RightBottom : HintCursor::Right;
  ShowHint(row, column, cursor, textPlace, adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(int32_t row, int32_t column, HintCursor cursor, TextPlace textPlace, bool adjust,
                                ClickAction onClickAction, bool over) {
  // Hints on cells bring the RedHatBoy character by default, while the matching boost overload
  // shows none.
  ShowHint(row, column, DefaultHintDialogSize, cursor, 0.5f, HintCharacterType::RedHatBoy, textPlace, adjust,
           std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(int32_t row, int32_t column, engine::Vector2 size, HintCursor cursor,
                                float cursorPosition, HintCharacterType characterType, TextPlace textPlace,
                                bool adjust, ClickAction onClickAction, bool over) {
  ShowHint(DefineCellPosition(row, column), cellCursorOffset_, size, cursor, cursorPosition, characterType, textPlace,
           adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(BoostType boostType, HintCursor cursor, TextPlace textPlace, bool adjust,
                                ClickAction onClickAction, bool over) {
  ShowHint(boostType, DefaultHintDialogSize, cursor, 0.5f, HintCharacterType::None, textPlace, adjust,
           std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(BoostType boostType, engine::Vector2 size, HintCursor cursor, float cursorPosition,
                                HintCharacterType characterType, TextPlace textPlace, bool adjust,
                                ClickAction onClickAction, bool over) {
  ShowHint(DefineBoostPosition(boostType), boostCursorOffset_, size, cursor, cursorPosition, characterType, textPlace,
           adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowHintRequiredResource(ShapeType type, HintCursor cursor, HintCharacterType characterType,
                                                TextPlace textPlace, bool adjust, ClickAction onClickAction,
                                                bool over) {
  // Goals have no measured offset of their own and borrow the cell's, so the cursor's distance
  // follows the board's cell size.
  ShowHint(DefineRRPosition(type), cellCursorOffset_, DefaultHintDialogSize, cursor, 0.5f, characterType, textPlace,
           adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowHintCrystalWidget(HintCharacterType characterType, TextPlace textPlace, bool adjust,
                                             ClickAction onClickAction, bool over) {
  // The crystal widget uses the offset measured from the tool size, and its cursor is fixed to
  // RightTop.
  ShowHint(DefineCrystalWidgetPosition(), toolCursorOffset_, DefaultHintDialogSize, HintCursor::RightTop, 0.5f,
           characterType, textPlace, adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowMovesHint(engine::Vector2 size, HintCursor cursor, HintCharacterType characterType,
                                     TextPlace textPlace, bool adjust, ClickAction onClickAction, bool over) {
  ShowHint(DefineMovesPosition(), movesCursorOffset_, size, cursor, 0.5f, characterType, textPlace, adjust,
           std::move(onClickAction), over);
}

void AbstractScenario::ShowShiftHint(HintCursor cursor, TextPlace textPlace, bool adjust, ClickAction onClickAction,
                                     bool over) {
  ShowHint(DefineShiftPosition(), shiftCursorOffset_, DefaultHintDialogSize, cursor, 0.5f, HintCharacterType::None,
           textPlace, adjust, std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(engine::Vector3 position, engine::Vector3 cursorOffset, engine::Vector2 size,
                                HintCursor cursor, float cursorPosition, HintCharacterType characterType,
                                TextPlace textPlace, bool adjust, ClickAction onClickAction, bool over) {
  // The safe area is asked for only when the bubble is to be adjusted; otherwise, or without a
  // HUD, an empty rectangle is passed.
  const engine::Rect safe = adjust && Hud() ? Hud()->HudSafeWorldRect() : engine::Rect{};
  ShowHint(ScenarioHintDialog::CreateDialogData(position, cursorOffset, size, cursor, cursorPosition, characterType,
                                                adjust, safe),
           textPlace, std::move(onClickAction), over);
}

void AbstractScenario::ShowHint(const HintDialogData& hintData, TextPlace textPlace, ClickAction onClickAction,
                                bool clickActionOverTheShadowOverlay) {
  // Stays empty when the caller gave no action; the bubble then shows without a click handler and
  // the full-screen click is not switched on.
  ClickAction wrapper;
  if (onClickAction) {
    wrapper = [this, action = std::move(onClickAction)] {
      // The full-screen click goes off before the action runs, because the action may show the
      // next hint and switch it on again; the reverse order would cancel that new click. The
      // lambda holds `this`, so the scenario has to outlive the bubble and the click.
      DisableAllScreenClick();
      action();
    };
    // The screen click gets a copy and the bubble the original, so a click on either leads to the
    // same action.
    EnableAllScreenClick(wrapper, clickActionOverTheShadowOverlay);
  }
  if (Hud()) Hud()->ShowScenarioHintDialog(hintData, textPlace, std::move(wrapper));
}

void AbstractScenario::HideHint() {
  // Takes down only the bubble; a full-screen click set up with it is ended by
  // DisableAllScreenClick.
  if (Hud()) Hud()->HideScenarioHintDialog();
}

void AbstractScenario::EnableAllScreenClick(ClickAction action, bool overTheShadowOverlay) {
  if (Hud()) Hud()->EnableAllScreenClick(std::move(action), overTheShadowOverlay);
}

void AbstractScenario::DisableAllScreenClick() {
  if (Hud()) Hud()->DisableAllScreenClick();
}

// ---- targets

engine::Vector3 AbstractScenario::DefineCellPosition(int32_t row, int32_t column) const {
  // A missing board, view or cell gives the default vector, which a caller cannot tell from a real
  // position with the same values.
  if (!linkCtrl_.GridCtrl || !linkCtrl_.GridView) return {};
  ICellCtrl* cell = linkCtrl_.GridCtrl->Model().TryGet(row, column);
  if (!cell) return {};
  if (Hud())
    if (auto drawn = Hud()->CellWorldPosition(cell->Position())) return *drawn;
  // Used only when the HUD reports no drawn position for the cell, since the position actually
  // drawn is preferred.
  return linkCtrl_.GridView->CellPosition(*cell);
}

engine::Vector3 AbstractScenario::DefineBoostPosition(BoostType type) const {
  return Hud() ? Hud()->DefineBoostPosition(type) : engine::Vector3{};
}

engine::Vector3 AbstractScenario::DefineRRPosition(ShapeType type) const {
  return Hud() ? Hud()->DefineRRPosition(type) : engine::Vector3{};
}

engine::Rect AbstractScenario::DefineRRWorldBounds(ShapeType type) const {
  // Without a HUD the rectangle is a default one, so callers should not take its size for that of
  // a real goal.
  return Hud() ? Hud()->RRWorldBounds(type) : engine::Rect{};
}

engine::Vector3 AbstractScenario::DefineCrystalWidgetPosition() const {
  return Hud() ? Hud()->DefineCrystalWidgetPosition() : engine::Vector3{};
}

engine::Vector3 AbstractScenario::DefineMovesPosition() const {
  return Hud() ? Hud()->DefineMovesPosition() : engine::Vector3{};
}

engine::Vector3 AbstractScenario::DefineShiftPosition() const {
  return Hud() ? Hud()->DefineShiftPosition() : engine::Vector3{};
}
