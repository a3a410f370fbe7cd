/*
 * Plays one match off the board in two phases, first the source records, then the specials.
 * Collapse drives both: CollapseSources turns the cells into records and hands them one by one to
 * CollapseShape, which takes off blockers, plays the blow-up or the flight, removes the piece and
 * reports the wait before the next one. Specials run as separate view routines that share a
 * CollapseLock and a counter, and the match ends once the counter is down to zero. Init has to run
 * first, because the pointers used here start as null.
 */
#include "match/BaseCollapser.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/IBlockCtrl.h"
#include "board/GridView.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "match/BlastCollapserBase.h"
#include "match/GridHelper.h"

void BaseCollapser::Init(GridHelper& gridHelper) {
  GridCtrl = &gridHelper.GridCtrl();
  SoundMng = &gridHelper.SoundMng();
  AnimationMng = &gridHelper.AnimationMng();
  CollapseObservers = &gridHelper.CollapseObservers();
  TypeToCollapser = &gridHelper.TypeToCollapser();
  TypeToSpecialCollapser = &gridHelper.TypeToSpecialCollapser();
  CollapseDataGenerator = &gridHelper.CollapseDataGenerator();
}

// Returns the length of the animation, from which CollapseShape works out the wait before the next
// piece. The callback copies the kind, so the sound does not depend on the record still existing.
float BaseCollapser::BlowUpShapeSimultaneous(CellsMatchType, CollapseData& collapseData) {
  const ShapeType type = collapseData.ShapeType;
  return GridCtrl->View().BlowUpShapeSimultaneous(*collapseData.CellCtrl, [this, type] { PlayCollapseSound(type); });
}

// The list keeps the order of the sources for the waves, while the table groups the same shared
// records by collapse type and kind for the observers. A change to a record shows in both.
void BaseCollapser::GenerateCollapseDatas(const CellsMatch& match, StructuredCollapseDatas& structuredCollapseDatas,
                                          CollapseDataList& collapseDatas) {
  structuredCollapseDatas = StructuredCollapseDatas{};
  collapseDatas.clear();
  for (auto* cell : match.Sources()) {
    auto data = GenerateCollapseData(*cell);
    structuredCollapseDatas[data->Type][data->ShapeType].push_back(data);
    collapseDatas.push_back(std::move(data));
  }
}

CollapseDataPtr BaseCollapser::GenerateCollapseData(ICellCtrl& cellCtrl) {
  return std::make_shared<CollapseData>(cellCtrl.ShapeType(), &cellCtrl);
}

void BaseCollapser::PlayCollapseSound(ShapeType) { SoundMng->PlaySound(framework::TypeAudio::COLLAPSE_SOUND, false, false); }

void BaseCollapser::PlayCollapseMoveSound(ShapeType) {
  SoundMng->PlaySound(framework::TypeAudio::COLLAPSE_MOVE_SOUND, false, false);
}

// The match is held by reference here and in the special routines, so the caller must keep it
// alive until this routine ends.
engine::Routine BaseCollapser::Collapse(CellsMatch& match, TurnProcessData processData) {
  for (auto* o : *CollapseObservers) o->OnMatchCollapsing(match, processData);
  co_await CollapseSources(match);
  co_await CollapseSpecials(match);
  for (auto* o : *CollapseObservers) o->OnMatchCollapsed(match, processData);
}

engine::Routine BaseCollapser::CollapseSources(CellsMatch& match) {
  if (match.SourcesCount() == 0) co_return;
  StructuredCollapseDatas table;
  CollapseDataList list;
  GenerateCollapseDatas(match, table, list);
  auto& view = GridCtrl->View();
  for (auto& data : list) view.PreCollapseShape(*data->CellCtrl);
  co_await engine::WaitForSeconds(view.PreCollapseDuration());
  for (auto* o : *CollapseObservers) o->OnShapesCollapsing(table);

  CollapseOrderEnumerator waves(list, !match.IsRuleType());
  int32_t i = 0;
  float duration = 0.0f;
  float delay = 0.0f;
  float allDelays = 0.0f;
  float maxDuration = 0.0f;
  while (waves.MoveNext()) {
    const CollapseDataList wave = waves.Current();
    for (const auto& data : wave) {
      ++i;
      CollapseData& record = *data;
      CollapseShape(
          match.Type(), std::nullopt, record, [this, &match, &record] { return BlowUpShapeSimultaneous(match.Type(), record); },
          true, duration, i, delay);
      if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
      // Tracks when the last animation ends, counted from the first piece. With durations of 0.3
      // and delays of 0.2, two pieces end at 0.3 and 0.5 while 0.4 has been waited, so 0.1 is left
      // to wait after the loop.
      maxDuration = std::max(allDelays + duration, maxDuration);
      allDelays += delay;
    }
  }
  if (maxDuration - allDelays != 0.0f) co_await engine::WaitForSeconds(maxDuration - allDelays);
  for (auto* o : *CollapseObservers) o->OnShapesCollapsed(table);
}

void BaseCollapser::CollapseShape(CellsMatchType, std::optional<ShapeType> rootSpecialShapeType,
                                  CollapseData& collapseData, const BlowUpFunc& blowUpShapeFunc, bool sequential,
                                  float& duration, int32_t i, float& delay) {
  // Two specials crossing one cell both made a record of its blockers; the
  // first one released them, and a released blocker may be gone already.
  // Only the blockers that still hold the cell's piece are taken off.
  if (collapseData.UnblockCtrls && collapseData.CellCtrl) {
    const auto& holding = collapseData.CellCtrl->ShapeBlockCtrls();
    std::erase_if(*collapseData.UnblockCtrls, [&holding](IBlockCtrl* block) {
      return std::find(holding.begin(), holding.end(), block) == holding.end();
    });
  }
  for (auto* o : *CollapseObservers) o->OnShapeCollapsing(rootSpecialShapeType, collapseData);
  const float cB = AnimationMng->BlowUpOverlapCoefficient();
  const float mB = AnimationMng->BlowUpMinDelay();
  const float cM = AnimationMng->MoveToEndPointOverlapCoefficient();
  const float mM = AnimationMng->MoveToEndPointMinDelay();
  const float fi = static_cast<float>(i);
  float d = 0.0f;
  float f = 0.0f;
  if (collapseData.IsUnblock()) {
    for (auto* block : *collapseData.UnblockCtrls) block->UnBlock();
    // The duration is still the one passed in, as the blow-up has not run yet. With 0.4, a
    // coefficient of 0.25 and index 2 the wait is 0.4 - 0.2 = 0.2; from index 4 on the minimum
    // delay takes over.
    if (sequential) d = std::max(duration - cB * duration * fi, mB);
  }
  // An undefined record only loses its blockers; the piece stays on the cell.
  if (!collapseData.IsUndefined()) {
    if (collapseData.IsBlowUp()) {
      duration = blowUpShapeFunc();
      if (sequential) f = std::max(duration - cB * duration * fi, mB);
    } else {
      PlayCollapseMoveSound(collapseData.ShapeType);
      duration = GridCtrl->View().MoveShapeToEndPointSimultaneous(*collapseData.CellCtrl, collapseData.TargetPosition);
      if (sequential) f = std::max(duration - cM * fi, mM);
    }
    // The piece leaves the cell as soon as its animation is started, and the caller waits out the
    // rest through the duration.
    GridCtrl->RemoveShape(*collapseData.CellCtrl);
  }
  delay = sequential ? std::max(d, f) : 0.0f;
}

// Does not check Handled itself. The special must already be in that set, or it could lower the
// counter twice and end the match early.
void BaseCollapser::Release(const std::shared_ptr<CollapseLock>&, framework::RefInt& counter) {
  counter.SetValue(counter.Value() - 1);
}

void BaseCollapser::CollapseSpecial(std::shared_ptr<CollapseLock> lockObj, std::shared_ptr<framework::RefInt> counter,
                                    CellsMatch& match, std::optional<ShapeType> rootSpecialShapeType,
                                    ICellCtrl& special, ShapeType shapeType) {
  // Each special runs once and lowers the counter once.
  if (!lockObj->Handled.insert(&special).second) return;
  auto it = TypeToSpecialCollapser->find(shapeType);
  if (it == TypeToSpecialCollapser->end())
    throw std::out_of_range("No special collapser for " + std::string(framework::EnumToString(shapeType)));
  // The routine is started, not awaited, so specials overlap. It lowers the counter itself as its
  // last act.
  GridCtrl->View().StartRoutine(
      it->second->CollapseSpecial(*this, std::move(lockObj), std::move(counter), match, rootSpecialShapeType, special,
                                  shapeType));
}

engine::Routine BaseCollapser::CollapseSpecials(CellsMatch& match) {
  if (!match.ContainsSpecials()) co_return;
  auto lockObj = std::make_shared<CollapseLock>();
  std::set<const ICellCtrl*> distinct;
  const auto sources = match.SourceSpecials();
  for (auto* c : sources) distinct.insert(c);
  for (auto* c : match.ChildSpecials()) distinct.insert(c);
  // A cell that is both source and child counts once, just as it can enter Handled only once. Two
  // sources sharing one child give 3.
  auto counter = std::make_shared<framework::RefInt>(static_cast<int32_t>(distinct.size()));
  for (auto* cell : sources) {
    // A wedding cell runs under the combined kind of the pair instead of the kind of its own
    // piece.
    const ShapeType type = match.IsWedding(cell) ? match.WeddingType() : cell->ShapeType();
    CollapseSpecial(lockObj, counter, match, std::nullopt, *cell, type);
  }
  while (counter->Value() > 0) co_await engine::NextFrame();
}

CollapseDataPtr DefaultCollapser::GenerateCollapseData(ICellCtrl& cellCtrl) {
  auto data = BaseCollapser::GenerateCollapseData(cellCtrl);
  CollapseDataGenerator->GenerateDefaultTo(*data);
  return data;
}
