/*
 * Splits a controller's life between a factory, which assigns ids and keeps the registry current,
 * and a manager, which holds the owning pointer and sends out events. Both work on the same id
 * pool and registry, which are members of the manager. A controller lives as long as its entry in
 * owned_; the registry and the removal queue hold plain pointers to it.
 */
#pragma once
// Owns every blocker controller of one level part: creates them (from level
// content, for new pieces, for tools, and from the deferred queue), keeps
// them by type, counts them for the goals and hands them the board's events
// in a fixed order. Creations and removals asked for during an event wait in
// queues that are carried out at fixed points.

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/CellEffects.h"
#include "board/Grid.h"
#include "framework/collections/OrderedMap.h"
#include "framework/pools/DynamicIdPool.h"

using CellEffectRegistry = framework::OrderedMap<CellEffectType, framework::OrderedSet<BaseCellEffectCtrl*>>;

// Holds no controllers itself: what it creates is returned to the caller, and what it unregisters
// still has to be destroyed there.
class CellEffectFactory {
 public:
  CellEffectFactory(framework::DynamicIdPool& idPool, ICellEffectManager& manager, CellEffectRegistry& typeToCtrls);

  // Makes, initialises, registers and pushes a controller; the caller takes ownership.
  std::unique_ptr<BaseCellEffectCtrl> InstantiateCtrl(CellEffectType type, ICellEffectHolder* owner,
                                                      const CellEffectTemplate* cellTemplate,
                                                      const CellEffect* effect);
  void Registration(BaseCellEffectCtrl* ctrl);
  // Call this while the controller is still alive, because its type and id are read.
  void UnRegistration(BaseCellEffectCtrl* ctrl);
  void RemoveCtrl(BaseCellEffectCtrl* ctrl) { UnRegistration(ctrl); }

 private:
  framework::DynamicIdPool* idPool_;
  ICellEffectManager* manager_;
  CellEffectRegistry* typeToCtrls_;
};

// The grid and the grid view are kept as plain pointers and must outlive the manager.
class CellEffectManager final : public ICellEffectManager {
 public:
  CellEffectManager(::Grid& grid, ::GridView& gridView, framework::SoundManager* soundMng);
  ~CellEffectManager() override;

  ::Grid& Grid() const override { return *grid_; }
  ::GridView& GridView() const override { return *gridView_; }
  framework::SoundManager* SoundMng() const override { return soundMng_; }
  // The four count tables are handed out by reference, so code outside the manager can change
  // them.
  CellEffectCounts& TypeToInstantiatedCtrlCount() override { return instantiated_; }
  CellEffectCounts& TypeToRemovedCtrlCount() override { return removed_; }
  CellEffectCounts& TypeToDamagedCtrlCount() override { return damaged_; }
  CellEffectCounts& TypeToIncreasedCtrlCount() override { return increased_; }

  void InstantiateCtrls(const std::optional<Grid::CellEffectMap>& table);
  void InstantiateCtrl(int32_t row, int32_t column, const CellEffectTemplate& cellTemplate);
  void InstantiateCtrl(int32_t row, int32_t column, CellEffectType type);
  void TryInstantiateCtrl(ShapeType shapeType, ICellEffectHolder* owner, const CellEffectTemplate* cellTemplate,
                          const CellEffect* effect);
  // The manager keeps ownership; the returned pointer is valid until the controller is removed.
  BaseCellEffectCtrl* InstantiateCtrl(CellEffectType type, ICellEffectHolder* owner,
                                      const CellEffectTemplate* cellTemplate, const CellEffect* effect);
  ICellEffectHolder* DefineOwner(int32_t row, int32_t column, CellEffectType type) const;

  void TryApplyEffect(CellEffectType type, ICellEffectHolder* initialOwner, ICellEffectHolder* targetOwner,
                      CellEffectCheckFunc check, std::any param1 = {}, std::any param2 = {},
                      std::any param3 = {}) override;
  // Nothing is created until ProcessInstantiateQueue runs, and then only if the check agrees.
  void EnqueueInstantiateCtrl(CellEffectType type, ICellEffectHolder* initialOwner, ICellEffectHolder* targetOwner,
                              CellEffectCheckFunc check, std::any param1 = {}, std::any param2 = {},
                              std::any param3 = {}) override;
  // Queueing the same controller twice is allowed; the second request is ignored.
  void EnqueueRemoveCtrl(BaseCellEffectCtrl* ctrl) override;

  bool ContainsCtrl(CellEffectType type) const;
  const framework::OrderedSet<BaseCellEffectCtrl*>& GetCtrls(CellEffectType type) const;
  std::vector<BaseCellEffectCtrl*> GetAllCtrls() const;
  // These resets zero the numbers and leave the entries and the controllers alone.
  void AnnulInstantiatedCtrlCount() { Annul(instantiated_); }
  void AnnulRemovedCtrlCount() { Annul(removed_); }
  void AnnulDamagedCtrlCount() { Annul(damaged_); }
  void AnnulIncreasedCtrlCount() { Annul(increased_); }

  void OnGridFilled();
  void OnStep(bool defaultTurnMode);
  void OnMatchCollapsed(const CellsMatch& match);
  // The result is meant for OnRefillShiftCompleted, so that the same controllers hear both the
  // start and the end of a shift.
  std::vector<BaseCellEffectCtrl*> OnRefillShiftStarted(const framework::OrderedSet<GridPosition>& positions);
  void OnRefillShiftCompleted(const std::vector<BaseCellEffectCtrl*>& list);
  void OnGridRefilled();
  void OnTurnMatchesProcessed(bool defaultTurnMode);

  void ProcessInstantiateQueue();
  void ProcessRemoveQueue();
  // Counts requests, not controllers: one controller queued twice counts as 2.
  std::size_t PendingRemovals() const { return removeQueue_.size(); }

 private:
  static void Annul(CellEffectCounts& counts);
  // Calls `fn` on every controller, type by type in registry order.
  template <typename Fn>
  void Dispatch(Fn&& fn) {
    // Loops over the live sets, so fn must not create or remove a controller directly; the queues
    // are there for that.
    for (auto& [type, ctrls] : typeToCtrls_)
      for (auto* ctrl : ctrls) fn(*ctrl);
  }

  ::Grid* grid_;
  ::GridView* gridView_;
  framework::SoundManager* soundMng_;
  // Declared, like idPool_, before factory_, which points to both; members are destroyed in
  // reverse order, so the factory goes first.
  CellEffectRegistry typeToCtrls_;
  CellEffectCounts instantiated_, removed_, damaged_, increased_;
  std::deque<CellEffect> instantiateQueue_;
  std::deque<BaseCellEffectCtrl*> removeQueue_;
  framework::DynamicIdPool idPool_;
  std::unique_ptr<CellEffectFactory> factory_;
  // Keyed by the plain pointer, so a queued pointer can be checked without reading the object. As
  // the last member it is destroyed first, while the registry, the id pool and the factory still
  // exist.
  std::unordered_map<BaseCellEffectCtrl*, std::unique_ptr<BaseCellEffectCtrl>> owned_;
};
