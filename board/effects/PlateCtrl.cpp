/*
 * Draws covers as joined sheets and handles what a match does to them. The base class passes on
 * only matches that include its own cell; a plate then queues copies for all matched cells, while
 * a cloud uncovers its cell and queues its own removal. UpdateView reads the neighbours and sends
 * borders to the view only when they have changed.
 */
#include "board/effects/PlateCtrl.h"

#include "board/Grid.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "board/CellsMatch.h"

using NT = GridNeighbor::NeighborType;

const framework::OrderedMap<NT, BasePlateCtrl::CornerNeighbors>& BasePlateCtrl::NeighborToCornerNeighbors() {
  // For each corner, the two sides that meet there and the diagonal between them. UpdateView
  // treats both sides alike, so their order does not affect the result.
  static const framework::OrderedMap<NT, CornerNeighbors> table{
      {NT::TopAndLeft, {NT::Left, NT::TopAndLeft, NT::Top}},
      {NT::TopAndRight, {NT::Top, NT::TopAndRight, NT::Right}},
      {NT::BottomAndRight, {NT::Right, NT::BottomAndRight, NT::Bottom}},
      {NT::BottomAndLeft, {NT::Bottom, NT::BottomAndLeft, NT::Left}},
  };
  return table;
}

void BasePlateCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                         const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  Manager()->GridView().CoverCell(OwnerCellCtrl(), Type(), Tag(), Id());
}

void BasePlateCtrl::OnMatchCollapsed(const CellsMatch& match) {
  if (match.CellCtrls().contains(&OwnerCellCtrl())) OnOwnerCellCtrlCollapsed(match);
}

void BasePlateCtrl::UpdateView() {
  auto& grid = Manager()->Grid();
  const auto position = Owner()->Position();
  auto isCover = [this](NT direction) { return neighborIsCover_[static_cast<std::size_t>(direction)]; };
  const auto before = neighborIsCover_;
  for (auto direction : GridNeighbor::AroundNeighborTypes) {
    auto* neighbor = grid.TryGetNeighbor(position, direction);
    // The direction's number is the index, so the values in AroundNeighborTypes must stay below
    // the array size of 10. Only a cover of the same type counts: a plate does not join a cloud.
    neighborIsCover_[static_cast<std::size_t>(direction)] =
        !neighbor->IsUndefined() && neighbor->EffectStack().Contains(Type());
  }
  // The borders and corners follow from the neighbours alone.
  if (shown_ && neighborIsCover_ == before) return;
  shown_ = true;
  for (auto side : GridNeighbor::CrossNeighborTypes) borderState_.BordersState[side] = isCover(side);
  for (const auto& [corner, n] : NeighborToCornerNeighbors()) {
    const bool first = isCover(n.FirstSide);
    const bool second = isCover(n.SecondSide);
    auto& state = borderState_.CornersState[corner];
    // With Left and Top covered but not the diagonal, the inner corner is Solid and the outer
    // Rounded. With only Left covered, the inner is Solid and the outer Disabled. With neither,
    // the inner is Rounded and the outer Disabled.
    state.InnerCorner = (first || second) ? PlateCornerType::Solid : PlateCornerType::Rounded;
    if (!(first && second)) state.OuterCorner = PlateCornerType::Disabled;
    else state.OuterCorner = isCover(n.Diagonal) ? PlateCornerType::Solid : PlateCornerType::Rounded;
  }
  Manager()->GridView().UpdateCover(OwnerCellCtrl(), Type(), Tag(), Id(), borderState_);
}

void PlateCtrl::OnOwnerCellCtrlCollapsed(const CellsMatch& match) {
  auto* manager = Manager();
  for (auto* cell : match.CellCtrls()) {
    if (cell->IsUndefined()) continue;
    // The plate's own cell is queued as well; CheckFunc turns it down because it already has a
    // plate. The same test stops a second plate where several plates lie in one match.
    manager->EnqueueInstantiateCtrl(
        CellEffectType::Plate, Owner(), &manager->Grid().Get(cell->Position())->Model(),
        [manager](ICellEffectHolder* initiator, ICellEffectHolder* target) {
          return CheckFunc(*manager, initiator, target);
        });
  }
}

bool PlateCtrl::CheckFunc(ICellEffectManager& manager, ICellEffectHolder*, ICellEffectHolder* target) {
  auto* cell = manager.Grid().Get(target->Position());
  // Ice is looked for in all stacks of the target, the plate only in the cell's own stack.
  return cell->IsAvailable() && !target->AnyEffectStackContains(CellEffectType::Ice) &&
         !cell->EffectStack().Contains(CellEffectType::Plate);
}

void CloudCtrl::OnOwnerCellCtrlCollapsed(const CellsMatch&) {
  auto* manager = Manager();
  // The callback keeps the manager and not this cloud, because the cloud is about to be removed
  // and the sound may come later.
  manager->GridView().UncoverCell(OwnerCellCtrl(), Tag(), Id(),
                                  [manager] { manager->PlaySound(framework::TypeAudio::UNBLOCK_SOUND); });
  EnqueueRemove();
}
