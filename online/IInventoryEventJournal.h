#pragma once
// What the player's grant, consumption and purchase road needs of the
// inventory journal: one call per applied event. The journal service
// implements it; tests record the calls.

#include <vector>

#include "online/InventoryEvent.h"

class IInventoryEventJournal {
 public:
  virtual ~IInventoryEventJournal() = default;
  // Appends the event (or the events it is cut into) to the journal, copies
  // the journal into the save and writes the save file.
  virtual void ProcessEvent(InventoryEventType type, const InventoryEventPayload& data,
                            const std::vector<Item>& items) = 0;
};

// The classes of kinds, by member name: the prefixes Grant, Consume, Revoke
// and Purchase exclude each other; a real-money purchase ends with Real; a
// reset kind names Reset anywhere.
namespace InventoryEventUtils {
bool IsGrant(InventoryEventType type);
bool IsConsume(InventoryEventType type);
bool IsRevoke(InventoryEventType type);
bool IsPurchase(InventoryEventType type);
bool IsPurchaseReal(InventoryEventType type);
bool IsReset(InventoryEventType type);
bool IsResetEventId(InventoryEventType type);
}  // namespace InventoryEventUtils
