#pragma once
// The room object carousel of one slot: the objects that fit it, owned first.
// A tap previews the object in the slot; apply buys what must be bought (the
// locked slot, or an object not owned in a furnished slot) and places it;
// cancel restores the slot.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/collections/OrderedMap.h"
#include "pet/ObjectSelection.h"
#include "pet/PetShop.h"
#include "pet/PetSkins.h"
#include "pet/Room.h"

class GameMetaCtrl;
class Player;

class IRoomObjectWidget : public ISelectionWidget {
 public:
  virtual RoomObjectType Type() const = 0;
  virtual void Change(RoomObjectType type) = 0;
  virtual void ShowLock(bool show, int32_t costInCrystals) = 0;
  virtual void Select(bool value) = 0;
  virtual void SetPreview(const PetSprite& sprite) = 0;
  virtual void ShowPriceTag(int32_t cost) = 0;
  virtual void HidePriceTag() = 0;
};

class HeadlessRoomObjectWidget final : public IRoomObjectWidget {
 public:
  void SetShown(bool shown) override { Shown = shown; }
  RoomObjectType Type() const override { return type; }
  void Change(RoomObjectType t) override { type = t; }
  void ShowLock(bool show, int32_t) override { Locked = show; }
  void Select(bool value) override { Selected = value; }
  void SetPreview(const PetSprite& sprite) override { Preview = sprite; }
  void ShowPriceTag(int32_t cost) override { PriceTag = cost; }
  void HidePriceTag() override { PriceTag.reset(); }

  bool Shown = true;
  bool Locked = false;
  bool Selected = false;
  PetSprite Preview;
  std::optional<int32_t> PriceTag;

 private:
  RoomObjectType type = RoomObjectType::Empty;
};

// The slot button that opens the carousel, as the carousel reads it.
struct RoomSlotCaller {
  std::string LocationName;
  int32_t Cost = 0;  // the slot's star price
};

class IRoomSlotRefundListener {
 public:
  virtual ~IRoomSlotRefundListener() = default;
  virtual void OnRoomObjectSlotRefunded(int32_t costInStars) = 0;
};

class RoomObjectSelectionCtrl final : public BaseObjectSelectionCtrl<IRoomObjectWidget, RoomObjectType> {
 public:
  static constexpr const char* ParNameCaller = "Caller";
  static constexpr const char* ParNameFreeMode = "FreeMode";
  static constexpr const char* ParNameBundle = "Bundle";
  static constexpr const char* ParNameLocked = "Locked";

  // Every object needs a bundle that sells it (the shop's error otherwise).
  RoomObjectSelectionCtrl(std::vector<IRoomObjectWidget*> widgets, IRoomSlotRefundListener& refundListener,
                          Player& player, GameMetaCtrl& meta, IPetShop& shop, IRoomObjectsProvider& objectsProvider,
                          RoomObjectHelper& objectHelper, std::function<void()> onObjectChanged);

  void SetAnalyticsHelper(IPetAnalytics* analytics) { analytics_ = analytics ? analytics : &NullPetAnalytics::Instance(); }
  void Change(const ObjectSelectionParam& par) override;
  void OnPanelShown() override;
  int32_t FindObjectIndex(RoomObjectType objectType) const;
  void ScrollRight() { NextObject(); }
  void ScrollLeft() { PreviousObject(); }

  RoomObjectType CurrentObject() const { return currentObject_; }
  RoomObjectType StartingObject() const { return startingObject_; }

 protected:
  void UpdateObjectsList() override;
  void ChangeWidget(IRoomObjectWidget& widget, RoomObjectType type) override;
  void OnObjectSelected(IRoomObjectWidget& widget) override;
  void ApplySelectedObject() override;
  void RevertSelectedObject() override;

 private:
  bool Owned(RoomObjectType type) const;
  void Place(bool isNew);
  void Draw(RoomObjectType type);

  IPetAnalytics* analytics_ = &NullPetAnalytics::Instance();
  std::optional<std::string> location_;
  int32_t costInStars_ = 0;
  RoomObjectType currentObject_ = RoomObjectType::Empty;
  RoomObjectType startingObject_ = RoomObjectType::Empty;
  framework::OrderedMap<RoomObjectType, ShopItemBundleType> objectTypeToBundle_;
  bool freeMode_ = false;
  bool locked_ = false;
  ShopItemBundleType bundle_{};
  Player& player_;
  GameMetaCtrl& meta_;
  IPetShop& shop_;
  IRoomObjectsProvider& objectsProvider_;
  RoomObjectHelper& objectHelper_;
  IRoomSlotRefundListener& refundListener_;
};
