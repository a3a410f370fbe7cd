/*
 * Item-effect turns share one path: a setter fills the hits, OnHitsState may highlight them, and
 * OnTurnProcessing waits, resets the hits and hands over to the base routine. The process-shape
 * and dynamite turns add an Effect match to the match set before that last step, so the cells must
 * be set before the turn starts. The ice and common turns add none.
 */
#include "match/ItemEffectRecognizers.h"

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "level/ILevelGameCtrl.h"

BaseItemEffectRecognizer::BaseItemEffectRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl)
    : BaseRecognizer(TurnStarter::TurnMode::BoostDynamite, gridCtrl, matchCtrl),
      highlightDuration(gridCtrl.View().HighlightHitCellDuration * HighlightDurationMod) {}

void BaseItemEffectRecognizer::SetHits(const std::vector<ICellCtrl*>& cells) {
  hits.clear();
  for (auto* cell : cells) hits.insert(cell);
}

// ---- process shape

void EffectProcessShapeRecognizer::SetCellCtrls(const CellCtrlSet& cells) {
  collectCellCtrls = cells;
  SetHits(Cells(cells.begin(), cells.end()));
}

// Both members are sets, so a cell listed twice is collected and hit once.
void EffectProcessShapeRecognizer::SetCellCtrls(const Cells& cells) {
  collectCellCtrls.clear();
  for (auto* cell : cells) collectCellCtrls.insert(cell);
  SetHits(cells);
}

void EffectProcessShapeRecognizer::SetCellCtrl(ICellCtrl& cell) { SetCellCtrls(Cells{&cell}); }

// Replaces both functions at once; either may be empty, since each is tested before its call.
void EffectProcessShapeRecognizer::SetMethods(ProcessFunction processFunc, AfterTurnAction afterTurn) {
  processCellCtrlsFunc = std::move(processFunc);
  processOnTurnProcessed = std::move(afterTurn);
}

bool EffectProcessShapeRecognizer::OnHitsState() {
  if (HighlightRequired)
    for (auto* hit : hits) gridCtrl.View().HighlightHitCell(*hit);
  return true;
}

engine::Routine EffectProcessShapeRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  if (HighlightRequired) co_await engine::WaitForSeconds(highlightDuration);
  // Copied before ResetHits, so the steps below keep their cells whatever happens to the hits,
  // also across the waits.
  const Cells cells(hits.begin(), hits.end());
  ResetHits();
  bool makeMatch = true;
  // Without a function makeMatch stays true. A function that fills the match set itself returns
  // false to prevent a second match of the same cells.
  if (processCellCtrlsFunc) makeMatch = processCellCtrlsFunc(cells, matchCtrl, matches);
  // Awaited after the process function, so it sees the matches that one added, but not yet the
  // match made below.
  if (PrematchFunc) co_await PrematchFunc(cells, allCellCtrls, matches);
  // An effect that found no cell has nothing to collapse: the turn refills.
  if (makeMatch && !cells.empty()) matchCtrl.GenerateMatchTo(matches, CellsMatchType::Effect, cells);
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}

void EffectProcessShapeRecognizer::OnTurnProcessed() {
  BaseRecognizer::OnTurnProcessed();
  if (processOnTurnProcessed) processOnTurnProcessed();
}

// With highlighting off, OnHitsState marked no cell, so there is nothing to undo.
void EffectProcessShapeRecognizer::ResetHit(ICellCtrl& hit) {
  if (HighlightRequired) BaseRecognizer::ResetHit(hit);
}

// ---- one dynamite

void EffectDynamiteOneRecognizer::SetMonsterCellCtrl(ICellCtrl& cell) {
  // Kept apart from the hits so that GetPositionMonster still has its cell after the turn has
  // reset them.
  monsterCellCtrl = &cell;
  SetHits({&cell});
}

engine::Vector3 EffectDynamiteOneRecognizer::GetPositionMonster() const {
  return monsterCellCtrl ? gridCtrl.View().CellPosition(*monsterCellCtrl) : engine::Vector3{};
}

bool EffectDynamiteOneRecognizer::OnHitsState() {
  if (!hits.empty()) gridCtrl.View().HighlightHitCell(**hits.begin());
  return true;
}

engine::Routine EffectDynamiteOneRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  co_await engine::WaitForSeconds(highlightDuration);
  const std::vector<ICellCtrl*> cells(hits.begin(), hits.end());
  ResetHits();
  if (!cells.empty()) matchCtrl.GenerateMatchTo(matches, CellsMatchType::Effect, cells);
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}

// ---- all ice, all pins

engine::Routine EffectBreakAllIceRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  co_await engine::WaitForSeconds(highlightDuration);
  ResetHits();
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}

// The base ends the turn before the queue is touched; the applied and removed effects are updated
// only after the queue has run.
void EffectBreakAllIceRecognizer::OnTurnProcessed() {
  BaseRecognizer::OnTurnProcessed();
  gridCtrl.ProcessEffectRemoveQueue();
  gridCtrl.UpdateAppliedCellEffectCtrls();
  gridCtrl.UpdateRemovedCellEffectCtrls();
}

// ---- common

engine::Routine EffectCommonRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  co_await engine::WaitForSeconds(highlightDuration);
  ResetHits();
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}
