/*
 * Finds the store that keeps an item kind. A subtype value is first reduced to its root kind,
 * which is then tested against the moves pack and effect groups and last against a switch of
 * single kinds.
 */
#include <fmt/format.h>

#include "framework/utilities/Errors.h"
#include "items/IItemManagerProvider.h"
#include "items/Inventory.h"
#include "items/LifeCtrl.h"
#include "items/Wallets.h"

IItemManager& ItemUtils::GetItemManager(IItemManagerProvider& provider, ItemType type) {
  // The two group tests stand in for cases: moves packs and effects have none below, so without
  // these lines MovesPack_10 would reach the throw.
  if (IsMovesPack(type)) return provider.Inventory().StuffMng();
  if (IsEffect(type)) return provider.Inventory();
  ::Inventory& inventory = provider.Inventory();
  switch (type) {
    case ItemType::Tool: return inventory.ToolsMng();
    case ItemType::SuperBundle: return inventory.SuperBundleMngr();
    case ItemType::Crystal: return provider.CrystalCtrl();
    case ItemType::Boost: return inventory.BoostsMng();
    case ItemType::Life:
    case ItemType::LifeSlot: return provider.LifeCtrl();
    case ItemType::Resource:
    case ItemType::JunkItemMonster: return inventory;
    case ItemType::Star: return provider.StarCtrl();
    case ItemType::ChestRewardMultiplier:
    case ItemType::PetHeal: return inventory.StuffMng();
    case ItemType::PetSkin: return inventory.PetSkinItemMngr();
    case ItemType::RoomObjectSlotUnlock: return inventory.RoomObjectSlotItemManager();
    case ItemType::RoomObject: return inventory.RoomObjectItemManager();
    // A kind added to ItemType without a group or a case ends in the throw at run time; because of
    // this default, compilers do not warn about the missing case.
    default: break;
  }
  throw framework::ArgumentException(fmt::format("ItemType '{}' must be handled!", framework::EnumToString(type)));
}

IItemManager& ItemUtils::DefineItemManager(IItemManagerProvider& provider, const ItemSubtype& value) {
  return GetItemManager(provider, DefineRootItemType(value));
}
