#pragma once
// The running scene's side of item effects: board queries, activating an item
// or a moves pack, showing that an item cannot be activated. The level
// controller implements it; outside a level NullItemHandler answers false.

#include <cstdint>

#include "board/CellEffectType.h"
#include "board/ShapeType.h"
#include "items/Item.h"
#include "match/TurnStarter.h"

class IItemHandler {
 public:
  virtual ~IItemHandler() = default;
  // `booster`: count only pieces and blockers that boosters can affect.
  virtual bool GridContainsShape(ShapeType type, bool booster) = 0;
  virtual bool GridContainsFreeShape(ShapeType type, bool booster) = 0;
  virtual bool GridContainsFreeResourceShape(bool booster) = 0;
  virtual bool GridContainsFreeFromIceShape(ShapeType type, bool booster) = 0;
  virtual bool GridContainsCellCtrlsForBoost(item_subtypes::BoostType type) = 0;
  virtual bool CanExecuteBoosterRecognizer(TurnStarter::TurnMode mode, const ItemSubtype& subtype) = 0;
  virtual bool GridContainsCellEffect(CellEffectType type, bool booster) = 0;
  virtual void ActivateItem(const ItemSubtype& subtype) = 0;
  virtual void ActivateMovesPack(ItemType type, int32_t moves) = 0;
  virtual void ShowCantActivateItem(const ItemSubtype& subtype) = 0;
  virtual void DeferredActivateItem(const ItemSubtype& subtype) = 0;
  virtual void DeferredActivateMovesPack(ItemType type, int32_t moves) = 0;
  virtual void ShowCantDeferredActivateItem(const ItemSubtype& subtype) = 0;
};

// Every query false, every action nothing (the map scene's answer).
class NullItemHandler : public IItemHandler {
 public:
  bool GridContainsShape(ShapeType, bool) override { return false; }
  bool GridContainsFreeShape(ShapeType, bool) override { return false; }
  bool GridContainsFreeResourceShape(bool) override { return false; }
  bool GridContainsFreeFromIceShape(ShapeType, bool) override { return false; }
  bool GridContainsCellCtrlsForBoost(item_subtypes::BoostType) override { return false; }
  bool CanExecuteBoosterRecognizer(TurnStarter::TurnMode, const ItemSubtype&) override { return false; }
  bool GridContainsCellEffect(CellEffectType, bool) override { return false; }
  void ActivateItem(const ItemSubtype&) override {}
  void ActivateMovesPack(ItemType, int32_t) override {}
  void ShowCantActivateItem(const ItemSubtype&) override {}
  void DeferredActivateItem(const ItemSubtype&) override {}
  void DeferredActivateMovesPack(ItemType, int32_t) override {}
  void ShowCantDeferredActivateItem(const ItemSubtype&) override {}
};
