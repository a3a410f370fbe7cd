/*
 * Keeps the current chest source in one shared slot; ChestSource lends it as a raw pointer, null
 * until one is set.
 */
#include "content/LevelServices.h"

namespace content {

namespace {
std::shared_ptr<const IChestSource>& ChestSlot() {
  static std::shared_ptr<const IChestSource> source;
  return source;
}
}  // namespace

void SetChestSource(std::shared_ptr<const IChestSource> source) { ChestSlot() = std::move(source); }
const IChestSource* ChestSource() { return ChestSlot().get(); }

}  // namespace content
