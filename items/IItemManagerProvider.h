#pragma once
// Where the item routing finds the store of any item kind (the player).

#include "items/Item.h"

class IItemManager;
class Inventory;
class CrystalCtrl;
class StarCtrl;
class LifeCtrl;

class IItemManagerProvider {
 public:
  virtual ~IItemManagerProvider() = default;
  virtual ::Inventory& Inventory() = 0;
  virtual ::CrystalCtrl& CrystalCtrl() = 0;
  virtual ::StarCtrl& StarCtrl() = 0;
  virtual ::LifeCtrl& LifeCtrl() = 0;
  virtual IItemManager& DefineItemManager(const ItemSubtype& subtype) = 0;
  virtual IItemManager& GetItemManager(ItemType type) = 0;
};
