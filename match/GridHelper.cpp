/*
 * Sets up the collapse rules of the shape types, shuffles the board and pulses the hinted match.
 * Owning lists keep the collapsers, while the type tables hold plain pointers to them, so a
 * collapser must stay in its list as long as a table names it. While Known() holds, the hint's
 * start and stop calls just set request flags; its loop reads them after each wait, so a stop can
 * take up to two seconds and a restart is queued behind it.
 */
#include "match/GridHelper.h"

#include <algorithm>

#include "board/ICellCtrl.h"
#include "board/GridCtrl.h"
#include "board/GridView.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"
#include "framework/utilities/Enum.h"
#include "match/AreaCollapsers.h"
#include "match/CellsMatchCtrl.h"
#include "match/LineCollapsers.h"
#include "match/PairingCollapsers.h"
#include "match/PieceCollapsers.h"

GridHelper::GridHelper(::GridCtrl& gridCtrl, framework::SoundManager& soundMng,
                       framework::AnimationManager& animationMng, ICollapseChecker& checker,
                       const ICollapseTargets* targets)
    : gridCtrl_(gridCtrl),
      soundMng_(soundMng),
      animationMng_(animationMng),
      generator_(&gridCtrl, &checker, targets) {
  InitCollapsers();
}

GridHelper::~GridHelper() = default;

void GridHelper::InitCollapsers() {
  auto addSpecial = [this](ShapeType type, std::unique_ptr<BaseSpecialCollapser> collapser) {
    // The pointer is taken before the move, as collapser is null afterwards.
    typeToSpecialCollapser_[type] = collapser.get();
    specialCollapsers_.push_back(std::move(collapser));
  };
  // The single specials; the pairings follow in the same table.
  addSpecial(ShapeType::Dynamite, std::make_unique<DynamiteCollapser>());
  addSpecial(ShapeType::ScotchH, std::make_unique<ScotchHCollapser>());
  addSpecial(ShapeType::ScotchV, std::make_unique<ScotchVCollapser>());
  addSpecial(ShapeType::RailsH, std::make_unique<RailsHCollapser>());
  addSpecial(ShapeType::RailsV, std::make_unique<RailsVCollapser>());
  addSpecial(ShapeType::Propeller, std::make_unique<PropellerCollapser>());
  addSpecial(ShapeType::Firework, std::make_unique<FireworkCollapser>());
  RegisterPairingCollapsers(specialCollapsers_, typeToSpecialCollapser_);
  for (auto& s : specialCollapsers_) s->Init(*this);
  // The pieces with match rules of their own; every other type has the default.
  auto addPiece = [this](ShapeType type, std::unique_ptr<BaseCollapser> collapser) {
    collapser->Init(*this);
    typeToCollapser_[type] = collapser.get();
    collapsers_.push_back(std::move(collapser));
  };
  addPiece(ShapeType::Crystal, std::make_unique<CrystalCollapser>());
  addPiece(ShapeType::Gul, std::make_unique<GulCollapser>());
  addPiece(ShapeType::Box, std::make_unique<BoxCollapser>());
  addPiece(ShapeType::Monster, std::make_unique<MonsterCollapser>());
  // The reference points into collapsers_, so nothing may be appended to that list before the loop
  // below is done.
  auto& fallback = collapsers_.emplace_back(std::make_unique<DefaultCollapser>());
  fallback->Init(*this);
  // Fills the gaps for CollapseMatch(), whose at() throws on an absent type.
  for (auto type : framework::EnumValues<ShapeType>())
    if (!typeToCollapser_.contains(type)) typeToCollapser_[type] = fallback.get();
}

void GridHelper::AddCollapseObserver(ICollapseObserver& observer) {
  // Just the address is kept, so an observer must be removed before it is destroyed; adding it
  // twice still registers it once.
  if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) observers_.push_back(&observer);
}

void GridHelper::RemoveCollapseObserver(ICollapseObserver& observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

engine::Routine GridHelper::CollapseMatch(CellsMatch& match, TurnProcessData processData) {
  co_await typeToCollapser_.at(match.ShapeType())->Collapse(match, processData);
}

bool GridHelper::CheckSuitableCellForMix(const ICellCtrl& cellCtrl) {
  return !cellCtrl.IsMoveBlocked() && cellCtrl.IsSwapable() && cellCtrl.IsMixable();
}

// Splits the mixable cells into two groups and swaps random pairs across them, then awaits the
// callback and waits out the rest of the shuffle effect.
engine::Routine GridHelper::ShuffleShapes(std::function<engine::Routine()> checkPosibleMatchAndMakeItFunc) {
  auto& grid = gridCtrl_.Model();
  const float effect = gridCtrl_.View().ShowShuffle();
  const float budget = animationMng_.GestureMoveForShuffleMaxDuration();
  const int32_t halfCount = grid.AvailableCellCount / 2;
  std::vector<ICellCtrl*> a;
  std::vector<ICellCtrl*> b;
  auto suitable = [](ICellCtrl& c) { return CheckSuitableCellForMix(c); };
  for (ICellCtrl* c = grid.GetNextCellCtrlEx(0, -1, suitable); c != nullptr;
       c = grid.GetNextCellCtrlEx(c->Position().Row, c->Position().Column, suitable)) {
    (static_cast<int32_t>(a.size()) < halfCount ? a : b).push_back(c);
  }
  // halfCount comes from the available cells, but unsuitable ones were skipped, so a can outgrow
  // b. With halfCount 30 and 40 suitable cells, a has 30 and b 10; moving 10 makes both 20.
  if (a.size() > b.size()) {
    const std::size_t move = (a.size() - b.size()) / 2;
    b.insert(b.begin(), a.end() - static_cast<std::ptrdiff_t>(move), a.end());
    a.resize(a.size() - move);
  }
  auto takeRandom = [](std::vector<ICellCtrl*>& from) -> ICellCtrl* {
    if (from.empty()) return nullptr;
    const auto idx = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())));
    ICellCtrl* cell = from[idx];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(idx));
    return cell;
  };
  ICellCtrl* p = takeRandom(a);
  // Shares the budget among halfCount swaps, the most there can be: 3 seconds over 30 give 0.1
  // each.
  const float exchange = halfCount > 0 ? budget / static_cast<float>(halfCount) : 0.0f;
  const float pause = animationMng_.DelayBetweenAnimationAndShuffle();
  co_await engine::WaitForSeconds(pause);
  float spent = 0.0f;
  while (p != nullptr) {
    int tries = 5;
    for (ICellCtrl* q = takeRandom(b); q != nullptr && tries > 0; q = takeRandom(b)) {
      // Each piece is tested in the other's cell, since a swap that makes a match on either side
      // is refused.
      if (CellsMatchUtils::BeMatchAround(gridCtrl_, *p, q->ShapeType()) ||
          CellsMatchUtils::BeMatchAround(gridCtrl_, *q, p->ShapeType())) {
        --tries;
        b.push_back(q);
        continue;
      }
      std::vector<ICellCtrl*> pair{p, q};
      co_await gridCtrl_.SwapShapes(std::move(pair), exchange, 1.0f, true);
      spent += exchange;
      break;
    }
    p = takeRandom(a);
  }
  co_await checkPosibleMatchAndMakeItFunc();
  // The callback's own time is not counted. With an effect of 2 seconds, a pause of 0.3 and ten
  // swaps of 0.1, the final wait is 0.7.
  spent += pause;
  if (effect > spent) co_await engine::WaitForSeconds(effect - spent);
}

// ---- hint

void GridHelper::HintMatch::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) {
    TryStartShowHintMatchShapes();
  } else if (Known()) {
    requestStopShowHintMatchShapes = true;
  } else {
    StopShowHintMatchShapes();
  }
}

void GridHelper::HintMatch::TryStartShowHintMatchShapes() {
  if (requestStartShowHintMatchShapes) return;
  if (Known()) {
    // The hint is restarted through its own loop: the stop request ends it, and
    // StopShowHintMatchShapes() then finds the start request and begins again.
    requestStopShowHintMatchShapes = true;
    requestStartShowHintMatchShapes = true;
    return;
  }
  StopShowHintMatchShapes();
  StartShowHintMatchShapes();
}

bool GridHelper::HintMatch::TryStopShowHintMatchShapes() {
  if (Known()) {
    requestStopShowHintMatchShapes = true;
    // False tells the caller that the hint has yet to stop.
    return false;
  }
  StopShowHintMatchShapes();
  return true;
}

void GridHelper::HintMatch::StartShowHintMatchShapes() {
  // Cleared here, or the next stop would start the hint once more.
  requestStartShowHintMatchShapes = false;
  loopKnown_ = true;
  loop_ = parent_.StartRoutine(LoopHintMatchShapes());
}

void GridHelper::HintMatch::StopShowHintMatchShapes() {
  if (pulseKnown_) pulse_.Stop();
  if (loopKnown_) loop_.Stop();
  pulseKnown_ = false;
  loopKnown_ = false;
  // A pulse stopped midway leaves shapes faded, down to 0.3, so full opacity is restored once both
  // routines are stopped.
  ResetShapeGosOpacity(HintMatchCellCtrls);
  // Must be cleared before the restart below, or the new loop would see it after its first wait
  // and end without a pulse.
  requestStopShowHintMatchShapes = false;
  if (requestStartShowHintMatchShapes) StartShowHintMatchShapes();
}

void GridHelper::HintMatch::ResetShapeGosOpacity(const std::optional<std::vector<ICellCtrl*>>& hintCellCtrls) {
  if (!hintCellCtrls) return;
  for (auto* cell : *hintCellCtrls)
    if (!cell->IsEmpty()) view_.SetShapeAlpha(*cell, 1.0f);
}

engine::Routine GridHelper::HintMatch::LoopHintMatchShapes() {
  co_await engine::WaitForSeconds(2.0f);
  if (!requestStopShowHintMatchShapes && HintMatchCellCtrls) {
    do {
      pulseKnown_ = true;
      pulse_ = parent_.StartRoutine(AnimateHintMatchShapes(*HintMatchCellCtrls));
      // A pulse takes 16 steps of 0.05 seconds, 0.8 in all, so it is over before the next one
      // starts.
      co_await engine::WaitForSeconds(2.0f);
    } while (!requestStopShowHintMatchShapes);
  }
  if (requestStopShowHintMatchShapes) {
    // The stop forgets this loop; stopping it from inside would end it here.
    loopKnown_ = false;
    StopShowHintMatchShapes();
    co_return;
  }
  // Ended for want of cells: forget the loop, so the next start is not
  // queued behind a stop that nothing would ask for.
  loopKnown_ = false;
  pulseKnown_ = false;
}

// Takes the list by value so that the routine keeps its own copy across the waits, even if
// HintMatchCellCtrls changes meanwhile.
engine::Routine GridHelper::HintMatch::AnimateHintMatchShapes(std::vector<ICellCtrl*> hintList) {
  static constexpr float kSteps[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f,
                                     0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  for (float alpha : kSteps) {
    // Emptiness is asked again at every step, as a cell may lose its piece during the waits.
    for (auto* cell : hintList)
      if (!cell->IsEmpty()) view_.SetShapeAlpha(*cell, alpha);
    co_await engine::WaitForSeconds(0.05f);
  }
}
