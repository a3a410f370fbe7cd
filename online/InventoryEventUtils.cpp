#include <string_view>

#include "online/IInventoryEventJournal.h"

namespace {

bool NameStartsWith(InventoryEventType type, std::string_view prefix) {
  return framework::EnumToString(type).starts_with(prefix);
}

}  // namespace

namespace InventoryEventUtils {
bool IsGrant(InventoryEventType type) { return NameStartsWith(type, "Grant"); }
bool IsConsume(InventoryEventType type) { return NameStartsWith(type, "Consume"); }
bool IsPurchase(InventoryEventType type) { return NameStartsWith(type, "Purchase"); }
}  // namespace InventoryEventUtils
