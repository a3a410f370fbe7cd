#pragma once
// Board item effects: one-shot actions on the board of a running level
// (break all ice, kill monsters, fill the shift gauge, add moves ...). An
// effect is tested and applied to the board model at once (CanExecute,
// OnExecuting); then its recognizer becomes the turn starter's current one and
// plays the change out as a turn of its own, without the player's input.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include <pugixml.hpp>

#include "board/ICellCtrl.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "match/BaseRecognizer.h"

class CellsMatchCtrl;
class GridCtrl;
class KWRewardBuildersItemEffectManager;
class Player;
class ShiftCtrl;
class TurnStarter;

// What an activation carries: nothing, or the builders reward that granted it
// as a std::shared_ptr<EventsOfBuildersCtrl::EventData::RewardInfo>.
using ItemEffectPayload = std::any;

// What an effect may read and change of the running level.
class IItemEffectLinkHandler {
 public:
  // Goal shape type -> what the goal still needs (required less collected
  // less the pieces flying to it), in goal order.
  using RequiredResourceRemains = framework::OrderedMap<ShapeType, int32_t>;

  virtual ~IItemEffectLinkHandler() = default;
  virtual ::GridCtrl& GetGridCtrl() = 0;
  virtual CellsMatchCtrl& GetCellsMatchCtrl() = 0;
  virtual ::Player& GetPlayer() = 0;
  virtual ::ShiftCtrl& GetShiftCtrl() = 0;
  virtual RequiredResourceRemains GetRequiredResource() = 0;
  virtual void AddAvailableMovesByGul(int32_t count) = 0;
};

template <typename T>
class IBaseItemEffect2;

// Every effect, whatever its recognizer's type, is usable as this (the
// registry keeps them so).
template <>
class IBaseItemEffect2<BaseRecognizer> {
 public:
  virtual ~IBaseItemEffect2() = default;
  // The recognizer that plays the effect's turn; none: the effect has no turn.
  virtual BaseRecognizer* Recognizer() const = 0;
  // `data` is the entry's settings (may be empty).
  virtual bool Init(pugi::xml_node data, IItemEffectLinkHandler& linkHandler) = 0;
  virtual void SetCount(int32_t count) = 0;
  virtual void ApplyPayload(const ItemEffectPayload& payload) = 0;
  virtual bool CanExecute() = 0;
  virtual void OnExecuting() = 0;
};

template <typename T>
class IBaseItemEffect2 : public IBaseItemEffect2<BaseRecognizer> {
 public:
  T* Recognizer() const override = 0;
};

// Who runs an activated effect (the level).
class IItemEffectExecuter {
 public:
  virtual ~IItemEffectExecuter() = default;
  virtual bool ExecuteItemEffect(IBaseItemEffect2<BaseRecognizer>& itemEffect, int32_t count,
                                 const ItemEffectPayload& payload) = 0;
};

// The level's way of running an effect: count and payload, the check, the
// board change, then the recognizer's turn; an effect without a recognizer
// calls `onNoTurn` (the finish-or-continue check) instead. False when the
// effect refused: nothing changed and no turn follows.
bool ExecuteItemEffectTurn(IBaseItemEffect2<BaseRecognizer>& itemEffect, int32_t count,
                           const ItemEffectPayload& payload, TurnStarter& turnStarter,
                           const std::function<void()>& onNoTurn);

// A marker the one-dynamite effect carries; nothing reads it.
class BlowUpExecuter {
 public:
  virtual ~BlowUpExecuter() = default;
};

class BlowUpDynamiteOneExecutor final : public BlowUpExecuter {};

template <typename T>
class BaseItemEffect2 : public IBaseItemEffect2<T> {
 public:
  T* Recognizer() const override { return actualRecognizer.get(); }
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override {
    linkHandler = &handler;
    return LoadData(data);
  }
  void SetCount(int32_t) override {}
  void ApplyPayload(const ItemEffectPayload&) override {}
  virtual bool LoadData(pugi::xml_node) { return true; }

  // The owning registry; left unset, read by nothing.
  KWRewardBuildersItemEffectManager* Manager = nullptr;
  std::unique_ptr<BlowUpExecuter> BlowUpExecutor;

 protected:
  // The base Init, then the recognizer over the level's board and match finder.
  bool InitWithRecognizer(pugi::xml_node data, IItemEffectLinkHandler& handler) {
    if (!BaseItemEffect2::Init(data, handler)) return false;
    actualRecognizer = std::make_unique<T>(handler.GetGridCtrl(), handler.GetCellsMatchCtrl());
    return true;
  }

  IItemEffectLinkHandler* linkHandler = nullptr;
  std::unique_ptr<T> actualRecognizer;
};
