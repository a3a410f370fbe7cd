/*
 * Creates the controllers of cell effects, passes board events to them and destroys them. The
 * public ways to create one all end in the InstantiateCtrl that takes an owner, where the factory
 * builds and registers the controller and the manager stores it in owned_. Events walk the
 * registry itself, so a controller that wants another created or removed during a walk queues the
 * request. OnMatchCollapsed empties both queues after its walk, while OnTurnMatchesProcessed
 * empties only the creation queue.
 */
#include "board/CellEffectManager.h"

#include <stdexcept>

#include "board/CellEffectUtils.h"
#include "board/effects/GuidedCtrl.h"
#include "board/effects/IceCtrl.h"
#include "board/effects/MonsterCtrl.h"
#include "board/effects/PlateCtrl.h"
#include "board/effects/SnowmanCtrl.h"
#include "framework/utilities/UtilitiesCore.h"

// ---- factory --------------------------------------------------------------------

namespace {
// A new effect type needs a case here, or creating it ends in the throw below.
std::unique_ptr<BaseCellEffectCtrl> Construct(CellEffectType type) {
  switch (type) {
    case CellEffectType::Monster: return std::make_unique<MonsterCtrl>();
    case CellEffectType::Dynamite: return std::make_unique<DynamiteCtrl>();
    case CellEffectType::Guided: return std::make_unique<GuidedCtrl>();
    case CellEffectType::Snowman: return std::make_unique<SnowmanCtrl>();
    case CellEffectType::SnowmanStrong: return std::make_unique<SnowmanStrongCtrl>();
    case CellEffectType::Disabled: return std::make_unique<DisabledCtrl>();
    case CellEffectType::NonMixShape: return std::make_unique<ShapeCtrl>();
    case CellEffectType::Ice: return std::make_unique<IceCtrl>();
    case CellEffectType::Pinned: return std::make_unique<PinnedCtrl>();
    case CellEffectType::BoosterBlocker: return std::make_unique<BoosterBlockerCtrl>();
    case CellEffectType::Plate: return std::make_unique<PlateCtrl>();
    case CellEffectType::Cloud: return std::make_unique<CloudCtrl>();
    case CellEffectType::NonMixCell: return std::make_unique<BackboneCtrl>();
  }
  throw std::invalid_argument("Unknown CellEffect type!");
}
}  // namespace

CellEffectFactory::CellEffectFactory(framework::DynamicIdPool& idPool, ICellEffectManager& manager,
                                     CellEffectRegistry& typeToCtrls)
    : idPool_(&idPool), manager_(&manager), typeToCtrls_(&typeToCtrls) {}

std::unique_ptr<BaseCellEffectCtrl> CellEffectFactory::InstantiateCtrl(CellEffectType type, ICellEffectHolder* owner,
                                                                       const CellEffectTemplate* cellTemplate,
                                                                       const CellEffect* effect) {
  // Constructing before the id is taken means that an unknown type throws without using up an id.
  auto ctrl = Construct(type);
  const int32_t id = idPool_->Pop();
  try {
    ctrl->Init(id, type, owner, manager_, cellTemplate, effect);
  } catch (...) {
    // A bad parameter leaves nothing behind: no registration, no stack entry, no id.
    idPool_->Push(id);
    throw;
  }
  // Only a controller whose Init succeeded becomes visible in the registry and on the owner's
  // stack.
  Registration(ctrl.get());
  owner->EffectStack().Push(ctrl.get());
  return ctrl;
}

void CellEffectFactory::Registration(BaseCellEffectCtrl* ctrl) { (*typeToCtrls_)[ctrl->Type()].insert(ctrl); }

// Undoes the registration and frees the id for a later controller. The owner's stack entry and the
// object itself are left to the caller.
void CellEffectFactory::UnRegistration(BaseCellEffectCtrl* ctrl) {
  (*typeToCtrls_)[ctrl->Type()].erase(ctrl);
  idPool_->Push(ctrl->Id());
}

// ---- manager --------------------------------------------------------------------

CellEffectManager::CellEffectManager(::Grid& grid, ::GridView& gridView, framework::SoundManager* soundMng)
    : grid_(&grid), gridView_(&gridView), soundMng_(soundMng) {
  // Gives each type a zero count and an empty set up front. Annul depends on this, as it resets
  // only entries that already exist.
  for (auto type : framework::Utilities::GetEnumValues<CellEffectType>()) {
    instantiated_[type] = 0;
    removed_[type] = 0;
    damaged_[type] = 0;
    increased_[type] = 0;
    typeToCtrls_[type];
  }
  // The factory keeps pointers to this manager, its id pool and its registry, so it must not
  // outlive them.
  factory_ = std::make_unique<CellEffectFactory>(idPool_, *this, typeToCtrls_);
}

CellEffectManager::~CellEffectManager() = default;

void CellEffectManager::InstantiateCtrls(const std::optional<Grid::CellEffectMap>& table) {
  if (!table) return;
  for (const auto& [type, rows] : *table)
    for (const auto& [row, columns] : rows)
      for (const auto& [column, cellTemplate] : columns) InstantiateCtrl(row, column, cellTemplate);
}

void CellEffectManager::InstantiateCtrl(int32_t row, int32_t column, const CellEffectTemplate& cellTemplate) {
  InstantiateCtrl(cellTemplate.Type, DefineOwner(row, column, cellTemplate.Type), &cellTemplate, nullptr);
}

void CellEffectManager::InstantiateCtrl(int32_t row, int32_t column, CellEffectType type) {
  InstantiateCtrl(type, DefineOwner(row, column, type), nullptr, nullptr);
}

// A shape type that maps to no effect creates nothing and is not an error.
void CellEffectManager::TryInstantiateCtrl(ShapeType shapeType, ICellEffectHolder* owner,
                                           const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  CellEffectType type{};
  if (CellEffectUtils::TryDefineType(shapeType, type)) InstantiateCtrl(type, owner, cellTemplate, effect);
}

BaseCellEffectCtrl* CellEffectManager::InstantiateCtrl(CellEffectType type, ICellEffectHolder* owner,
                                                       const CellEffectTemplate* cellTemplate,
                                                       const CellEffect* effect) {
  auto ctrl = factory_->InstantiateCtrl(type, owner, cellTemplate, effect);
  auto* raw = ctrl.get();
  owned_.emplace(raw, std::move(ctrl));
  // Only backbone types are counted here, and ProcessRemoveQueue applies the same test to
  // removals.
  if (CellEffectUtils::IsBackbone(type)) instantiated_[type] += 1;
  return raw;
}

// A backbone effect belongs to the cell and stays with the place; a shape effect belongs to the
// piece the cell holds at this moment. The position must be on the board, since Get is used here
// and not the range-checked TryGet.
ICellEffectHolder* CellEffectManager::DefineOwner(int32_t row, int32_t column, CellEffectType type) const {
  auto group = CellEffectUtils::DefineGroup(type);
  auto* cell = grid_->Get(row, column);
  if (CellEffectUtils::IsBackbone(group)) return &cell->Model();
  if (CellEffectUtils::IsShape(group)) return &cell->Shape();
  throw std::invalid_argument("Unknown CellEffect group!");
}

namespace {
CellEffect MakeEffect(CellEffectType type, ICellEffectHolder* initialOwner, ICellEffectHolder* targetOwner,
                      CellEffectCheckFunc check, std::any p1, std::any p2, std::any p3) {
  CellEffect e;
  e.Type = type;
  e.InitialOwner = initialOwner;
  e.TargetOwner = targetOwner;
  e.Par1 = std::move(p1);
  e.Par2 = std::move(p2);
  e.Par3 = std::move(p3);
  e.CheckFunc = std::move(check);
  return e;
}
}  // namespace

// Acts on the target's stack at once, without the queue and without creating a controller here.
void CellEffectManager::TryApplyEffect(CellEffectType type, ICellEffectHolder* initialOwner,
                                       ICellEffectHolder* targetOwner, CellEffectCheckFunc check, std::any param1,
                                       std::any param2, std::any param3) {
  auto effect = MakeEffect(type, initialOwner, targetOwner, std::move(check), std::move(param1), std::move(param2),
                           std::move(param3));
  targetOwner->EffectStack().TryApplyEffect(effect);
}

// The check is stored, not run: it decides when the queue is processed, by the state of the board
// at that time. Both owners are kept as plain pointers and must live until then.
void CellEffectManager::EnqueueInstantiateCtrl(CellEffectType type, ICellEffectHolder* initialOwner,
                                               ICellEffectHolder* targetOwner, CellEffectCheckFunc check,
                                               std::any param1, std::any param2, std::any param3) {
  instantiateQueue_.push_back(MakeEffect(type, initialOwner, targetOwner, std::move(check), std::move(param1),
                                         std::move(param2), std::move(param3)));
}

// Until ProcessRemoveQueue runs, the controller stays registered and owned and goes on receiving
// events.
void CellEffectManager::EnqueueRemoveCtrl(BaseCellEffectCtrl* ctrl) { removeQueue_.push_back(ctrl); }

bool CellEffectManager::ContainsCtrl(CellEffectType type) const {
  const auto* set = typeToCtrls_.TryGet(type);
  return set && !set->empty();
}

// Returns the live set, which changes as controllers come and go, so do not create or remove any
// while looping over it. The shared empty set keeps the reference valid for a type without an
// entry.
const framework::OrderedSet<BaseCellEffectCtrl*>& CellEffectManager::GetCtrls(CellEffectType type) const {
  static const framework::OrderedSet<BaseCellEffectCtrl*> none;
  const auto* set = typeToCtrls_.TryGet(type);
  return set ? *set : none;
}

// The list is a copy and survives registry changes, but its pointers dangle once their controllers
// are removed.
std::vector<BaseCellEffectCtrl*> CellEffectManager::GetAllCtrls() const {
  std::vector<BaseCellEffectCtrl*> out;
  for (const auto& [type, ctrls] : typeToCtrls_) out.insert(out.end(), ctrls.begin(), ctrls.end());
  return out;
}

void CellEffectManager::Annul(CellEffectCounts& counts) {
  for (auto& [type, count] : counts) count = 0;
}

void CellEffectManager::OnGridFilled() {
  Dispatch([](BaseCellEffectCtrl& c) { c.OnGridFilled(); });
  // Resetting after the walk keeps the starting content out of the count: three backbone effects
  // made before this call leave 0, and one made afterwards gives 1.
  AnnulInstantiatedCtrlCount();
}

void CellEffectManager::OnStep(bool defaultTurnMode) {
  Dispatch([&](BaseCellEffectCtrl& c) { c.OnStep(defaultTurnMode); });
}

// Creations run before removals, so a check function still finds controllers that are waiting to
// be removed. UpdateView comes last and so reaches the new controllers and none of the destroyed
// ones.
void CellEffectManager::OnMatchCollapsed(const CellsMatch& match) {
  Dispatch([&](BaseCellEffectCtrl& c) { c.OnMatchCollapsed(match); });
  ProcessInstantiateQueue();
  ProcessRemoveQueue();
  Dispatch([](BaseCellEffectCtrl& c) { c.UpdateView(); });
}

// Removals queued during this event stay pending until ProcessRemoveQueue next runs.
void CellEffectManager::OnTurnMatchesProcessed(bool defaultTurnMode) {
  Dispatch([&](BaseCellEffectCtrl& c) { c.OnTurnMatchesProcessed(defaultTurnMode); });
  ProcessInstantiateQueue();
}

// Picks the controllers by their owners' positions first and notifies them after the walk, so a
// reaction cannot alter the selection. Pass the returned list to OnRefillShiftCompleted, and
// remove none of its controllers in between.
std::vector<BaseCellEffectCtrl*> CellEffectManager::OnRefillShiftStarted(
    const framework::OrderedSet<GridPosition>& positions) {
  std::vector<BaseCellEffectCtrl*> list;
  Dispatch([&](BaseCellEffectCtrl& c) {
    if (positions.contains(c.Owner()->Position())) list.push_back(&c);
  });
  for (auto* c : list) c->OnShiftStarted(true);
  return list;
}

void CellEffectManager::OnRefillShiftCompleted(const std::vector<BaseCellEffectCtrl*>& list) {
  for (auto* c : list) c->OnShiftCompleted(true);
}

void CellEffectManager::OnGridRefilled() {
  Dispatch([](BaseCellEffectCtrl& c) { c.OnGridRefilled(); });
}

void CellEffectManager::ProcessInstantiateQueue() {
  while (!instantiateQueue_.empty()) {
    // The record leaves the queue before it is used, so a creation may queue further ones; they
    // are handled in this same loop. The controller receives a pointer to this local record, which
    // is gone after the iteration.
    CellEffect record = std::move(instantiateQueue_.front());
    instantiateQueue_.pop_front();
    // A record without a check function is dropped, just like one whose check refuses.
    if (record.CheckFunc && record.CheckFunc(record.InitialOwner, record.TargetOwner))
      InstantiateCtrl(record.Type, record.TargetOwner, nullptr, &record);
  }
}

void CellEffectManager::ProcessRemoveQueue() {
  while (!removeQueue_.empty()) {
    auto* ctrl = removeQueue_.front();
    removeQueue_.pop_front();
    // The lookup uses only the pointer's value, so a destroyed controller is not touched. With A,
    // B, A queued, the second A is not found and its removal is counted once.
    auto it = owned_.find(ctrl);
    if (it == owned_.end()) continue;  // queued twice: already gone
    if (CellEffectUtils::IsBackbone(ctrl->Type())) removed_[ctrl->Type()] += 1;
    factory_->UnRegistration(ctrl);
    ctrl->Owner()->EffectStack().Remove(ctrl);
    // Destroys the controller, so this must follow the steps above that read its type, id and
    // owner.
    owned_.erase(it);
  }
}
