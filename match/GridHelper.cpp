#include "match/GridHelper.h"

#include <algorithm>

#include "board/ICellCtrl.h"
#include "framework/utilities/Enum.h"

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
  for (auto& s : specialCollapsers_) s->Init(*this);
  for (auto& c : collapsers_) c->Init(*this);
  auto& fallback = collapsers_.emplace_back(std::make_unique<DefaultCollapser>());
  fallback->Init(*this);
  for (auto type : framework::EnumValues<ShapeType>())
    if (!typeToCollapser_.contains(type)) typeToCollapser_[type] = fallback.get();
}

void GridHelper::AddCollapseObserver(ICollapseObserver& observer) {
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
