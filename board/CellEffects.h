#pragma once
// The cell-effect (blocker) framework: the record of an effect applied between
// holders, the controller and manager interfaces, and the controller bases.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "board/CellEffectStack.h"
#include "board/CellEffectType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "framework/sound/SoundManager.h"

class Grid;
class GridView;
class ICellCtrl;
class CellsMatch;

using CellEffectCheckFunc = std::function<bool(ICellEffectHolder* initialOwner, ICellEffectHolder* targetOwner)>;

// One holder's effect on another, or a controller whose creation waits.
struct CellEffect {
  CellEffectType Type = CellEffectType::Monster;
  ICellEffectHolder* TargetOwner = nullptr;
  ICellEffectHolder* InitialOwner = nullptr;
  std::any Par1;
  std::any Par2;
  std::any Par3;
  CellEffectCheckFunc CheckFunc;
};

using CellEffectCounts = framework::OrderedMap<CellEffectType, int32_t>;

class BaseCellEffectCtrl;

class ICellEffectManager {
 public:
  virtual ~ICellEffectManager() = default;
  virtual ::Grid& Grid() const = 0;
  virtual ::GridView& GridView() const = 0;
  virtual framework::SoundManager* SoundMng() const = 0;
  virtual CellEffectCounts& TypeToInstantiatedCtrlCount() = 0;
  virtual CellEffectCounts& TypeToRemovedCtrlCount() = 0;
  virtual CellEffectCounts& TypeToDamagedCtrlCount() = 0;
  virtual CellEffectCounts& TypeToIncreasedCtrlCount() = 0;
  virtual void TryApplyEffect(CellEffectType type, ICellEffectHolder* initialOwner, ICellEffectHolder* targetOwner,
                              CellEffectCheckFunc check, std::any param1 = {}, std::any param2 = {},
                              std::any param3 = {}) = 0;
  virtual void EnqueueInstantiateCtrl(CellEffectType type, ICellEffectHolder* initialOwner,
                                      ICellEffectHolder* targetOwner, CellEffectCheckFunc check, std::any param1 = {},
                                      std::any param2 = {}, std::any param3 = {}) = 0;
  virtual void EnqueueRemoveCtrl(BaseCellEffectCtrl* ctrl) = 0;
  // Plays a sound when the board has a sound service.
  void PlaySound(framework::TypeAudio type) const {
    if (auto* sound = SoundMng()) sound->PlaySound(type, false, false);
  }
};

class ICellEffectCtrl {
 public:
  virtual ~ICellEffectCtrl() = default;
  virtual int32_t Id() const = 0;
  virtual CellEffectType Type() const = 0;
  virtual const std::string& Tag() const = 0;
  virtual ICellEffectHolder* Owner() const = 0;
  virtual ICellCtrl& OwnerCellCtrl() const = 0;
  virtual ICellEffectManager* Manager() const = 0;
  virtual void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                    const CellEffectTemplate* cellTemplate, const CellEffect* effect) = 0;
  virtual void OnGridFilled() = 0;
  virtual void OnTap() = 0;
  virtual void OnStep(bool defaultTurnMode) = 0;
  virtual void OnTurnMatchesProcessed(bool defaultTurnMode) = 0;
  virtual void OnShiftStarted(bool refill) = 0;
  virtual void OnShiftCompleted(bool refill) = 0;
  virtual bool IsOwnerImmunityToBooster(const int* boosterType) const = 0;
  virtual bool IsOwnerImmunityTo(ShapeType type) const = 0;
  virtual bool IsImmunityTo(ShapeType type) const = 0;
  virtual void OnMatchCollapsed(const CellsMatch& match) = 0;
  virtual void UpdateView() = 0;
  virtual void TryApplyEffect(const CellEffect& effect) = 0;
  virtual void OnRemoveOwner() = 0;
  virtual void EnqueueRemove() = 0;
  virtual void OnDamaged() = 0;
  virtual void OnIncreased() = 0;
};

class BaseCellEffectCtrl : public ICellEffectCtrl {
 public:
  int32_t Id() const override { return id_; }
  CellEffectType Type() const override { return type_; }
  const std::string& Tag() const override { return tag_; }
  ICellEffectHolder* Owner() const override { return owner_; }
  // Looked up on every use, so a piece's controller follows its piece.
  ICellCtrl& OwnerCellCtrl() const override;
  ICellEffectManager* Manager() const override { return manager_; }

  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  void OnGridFilled() override {}
  void OnTap() override {}
  void OnStep(bool) override {}
  void OnTurnMatchesProcessed(bool) override {}
  void OnShiftStarted(bool) override {}
  void OnShiftCompleted(bool) override {}
  virtual void OnGridRefilled() {}
  bool IsOwnerImmunityToBooster(const int*) const override { return false; }
  bool IsOwnerImmunityTo(ShapeType) const override { return false; }
  bool IsImmunityTo(ShapeType) const override { return false; }
  void OnMatchCollapsed(const CellsMatch&) override {}
  void UpdateView() override {}
  void TryApplyEffect(const CellEffect&) override {}
  void OnRemoveOwner() override { EnqueueRemove(); }
  void EnqueueRemove() override;
  void OnDamaged() override;
  void OnIncreased() override;

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;

 private:
  int32_t id_ = -1;
  CellEffectType type_ = CellEffectType::Monster;
  std::string tag_;
  ICellEffectHolder* owner_ = nullptr;
  ICellEffectManager* manager_ = nullptr;
};

// Base of the effects bound to a cell; created as is for NonMixCell.
class BackboneCtrl : public BaseCellEffectCtrl {};

// Base of the effects bound to a piece; created as is for NonMixShape.
class ShapeCtrl : public BaseCellEffectCtrl {
 public:
  // A super blast spares the piece unless the piece is a super itself; a
  // monster's grip shields it too.
  bool IsOwnerImmunityTo(ShapeType type) const override;
};
