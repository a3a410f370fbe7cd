/*
 * Lets the player try objects in one room slot and then keep or drop the choice. Change must run
 * first: it takes the slot, the mode flags and the cost from the parameters, builds the list and
 * picks the object to start from. Taps only redraw the slot and move currentObject_, while meta_
 * is written in Place alone, which ApplySelectedObject reaches directly or from a purchase
 * callback. Cancelling therefore needs just a redraw of startingObject_ and, for a locked slot
 * with a cost, a refund.
 */
#include "pet/RoomObjectSelection.h"

#include "items/Player.h"
#include "pet/GameMetaCtrl.h"

RoomObjectSelectionCtrl::RoomObjectSelectionCtrl(std::vector<IRoomObjectWidget*> widgets,
                                                 IRoomSlotRefundListener& refundListener, Player& player,
                                                 GameMetaCtrl& meta, IPetShop& shop,
                                                 IRoomObjectsProvider& objectsProvider, RoomObjectHelper& objectHelper,
                                                 std::function<void()> onObjectChanged)
    : BaseObjectSelectionCtrl(std::move(widgets), std::move(onObjectChanged)),
      player_(player),
      meta_(meta),
      shop_(shop),
      objectsProvider_(objectsProvider),
      objectHelper_(objectHelper),
      refundListener_(refundListener) {
  // Bundles are looked up once here, so later price tags and purchases read only the map.
  for (RoomObjectType type : framework::EnumValues<RoomObjectType>())
    if (type != RoomObjectType::Empty)
      objectTypeToBundle_.insert_or_assign(type, shop_.FindFirstContainingItem(framework::EnumToString(type)));
}

bool RoomObjectSelectionCtrl::Owned(RoomObjectType type) const { return player_.GetItemCount(type) >= 1; }

void RoomObjectSelectionCtrl::Draw(RoomObjectType type) {
  objectHelper_.ChangeRoomObject(location_.value_or(""), framework::EnumToString(type));
}

// An object missing from the list also gives 0, so 0 does not prove a match: in a list of three,
// the second object gives 1 and an unknown one gives 0.
int32_t RoomObjectSelectionCtrl::FindObjectIndex(RoomObjectType objectType) const {
  for (std::size_t i = 0; i < selectableObjects.size(); ++i)
    if (selectableObjects[i] == objectType) return static_cast<int32_t>(i);
  return 0;
}

// Enum order is kept within both groups: if three objects fit the slot and only the third is
// owned, the list becomes third, first, second.
void RoomObjectSelectionCtrl::UpdateObjectsList() {
  std::vector<RoomObjectType> owned, other;
  for (RoomObjectType type : framework::EnumValues<RoomObjectType>()) {
    if (type == RoomObjectType::Empty || !objectsProvider_.IsForLocation(type, location_)) continue;
    (Owned(type) ? owned : other).push_back(type);
  }
  selectableObjects = owned;
  selectableObjects.insert(selectableObjects.end(), other.begin(), other.end());
  currentObjectIndex = FindObjectIndex(currentObject_);
  UpdateWidgets();
}

void RoomObjectSelectionCtrl::Change(const ObjectSelectionParam& par) {
  const auto caller = par.Get<RoomSlotCaller>(ParNameCaller);
  location_ = caller.LocationName;
  freeMode_ = par.Get<bool>(ParNameFreeMode);
  bundle_ = par.Get<ShopItemBundleType>(ParNameBundle);
  locked_ = par.Get<bool>(ParNameLocked);
  // Only a locked slot keeps its cost: with a Cost of 5, a locked slot stores 5, which cancelling
  // refunds, and an open slot stores 0, which refunds nothing.
  costInStars_ = locked_ ? caller.Cost : 0;
  UpdateObjectsList();
  if (const auto* placed = meta_.RoomLocationToRoomObject().TryGet(*location_)) {
    startingObject_ = currentObject_ = *placed;
    // UpdateObjectsList worked out the index from the object of the previous call, so it is set
    // again for the one placed here.
    currentObjectIndex = FindObjectIndex(*placed);
  } else {
    startingObject_ = RoomObjectType::Empty;
    // A slot that no object fits stays empty.
    currentObject_ = selectableObjects.empty() ? RoomObjectType::Empty : selectableObjects.front();
    currentObjectIndex = 0;
  }
  Draw(currentObject_);
  UpdateWidgets();
}

void RoomObjectSelectionCtrl::ChangeWidget(IRoomObjectWidget& widget, RoomObjectType type) {
  widget.HidePriceTag();
  widget.SetPreview({std::string(RoomObjectHelper::AtlasPath), framework::EnumToString(type)});
  widget.ShowLock(false, 0);
  widget.Change(type);
  widget.Select(currentObject_ == type);
}

void RoomObjectSelectionCtrl::OnObjectSelected(IRoomObjectWidget& widget) {
  currentObject_ = widget.Type();
  Draw(currentObject_);
  // ChangeWidget hides the price tag, so the refresh has to come before the tag is shown below.
  UpdateWidgets();
  if (locked_) return;
  const auto* bundle = objectTypeToBundle_.TryGet(currentObject_);
  if (Owned(currentObject_) || !bundle)
    widget.HidePriceTag();
  else
    widget.ShowPriceTag(static_cast<int32_t>(shop_.GetPrice(*bundle)));
}

// Change must have set location_ before this runs.
void RoomObjectSelectionCtrl::Place(bool isNew) {
  meta_.ChangeRoomObject(*location_, currentObject_);
  analytics_->Enqueue({"decor_changed",
                       {{"Placement", *location_},
                        {"Object", framework::EnumToString(currentObject_)},
                        {"isNew", isNew ? "true" : "false"}}});
}

void RoomObjectSelectionCtrl::ApplySelectedObject() {
  if (currentObject_ == RoomObjectType::Empty) return;  // nothing fits this slot
  if (locked_) {
    // The callback captures this, so the controller has to outlive the purchase. An object that is
    // neither free nor owned is not placed here, and only the slot is bought.
    shop_.TryPlayerPurchaseIngame(bundle_, [this] {
      // The slot is bought; its object is placed when it is free (first in
      // an empty slot) or already owned. Only a placement is recorded.
      if (freeMode_ && !Owned(currentObject_)) {
        player_.GrantRoomSlotUnlockedItem(currentObject_);
        Place(true);
      } else if (Owned(currentObject_)) {
        Place(false);
      }
      if (onObjectChanged) onObjectChanged();
      UpdateWidgets();
    });
    return;
  }
  bool isNew = false;
  if (freeMode_ && !Owned(currentObject_)) {
    player_.GrantRoomSlotUnlockedItem(currentObject_);
    isNew = true;
  } else if (!Owned(currentObject_)) {
    const auto* bundle = objectTypeToBundle_.TryGet(currentObject_);
    if (!bundle) return;
    shop_.TryPlayerPurchaseIngame(*bundle, [this] {
      Place(true);
      UpdateWidgets();
      if (onObjectChanged) onObjectChanged();
    });
    return;
  }
  // Reached only with an object the player already had or was just granted; a bought one is placed
  // in the callback above.
  Place(isNew);
  if (onObjectChanged) onObjectChanged();
}

void RoomObjectSelectionCtrl::RevertSelectedObject() {
  Draw(startingObject_);
  if (costInStars_ > 0) refundListener_.OnRoomObjectSlotRefunded(costInStars_);
  if (onObjectChanged) onObjectChanged();
}

void RoomObjectSelectionCtrl::OnPanelShown() {
  analytics_->Enqueue({"decor_dialog", {{"Placement", location_.value_or("")}, {"Object", "Empty"}}});
}
