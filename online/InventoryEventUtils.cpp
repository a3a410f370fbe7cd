/*
 * Sorts event kinds into classes by the text of their enum names, so renaming an enumerator can
 * change its class.
 */
#include <string>

#include "online/IInventoryEventJournal.h"

namespace {

std::string Name(InventoryEventType type) { return framework::EnumToString(type); }

}  // namespace

namespace InventoryEventUtils {
bool IsGrant(InventoryEventType type) { return Name(type).starts_with("Grant"); }
bool IsConsume(InventoryEventType type) { return Name(type).starts_with("Consume"); }
bool IsRevoke(InventoryEventType type) { return Name(type).starts_with("Revoke"); }
bool IsPurchase(InventoryEventType type) { return Name(type).starts_with("Purchase"); }
bool IsPurchaseReal(InventoryEventType type) { return IsPurchase(type) && Name(type).ends_with("Real"); }
// Overlaps the other classes: GrantReset is both a grant and a reset, and ResetEventId counts as a
// reset though it has none of the four prefixes.
bool IsReset(InventoryEventType type) { return Name(type).find("Reset") != std::string_view::npos; }
bool IsResetEventId(InventoryEventType type) { return type == InventoryEventType::ResetEventId; }
}  // namespace InventoryEventUtils
