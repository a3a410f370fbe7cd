#include "level/CurrentLevel.h"

namespace {
std::unique_ptr<CurrentLevel>& Slot() {
  static std::unique_ptr<CurrentLevel> instance;
  return instance;
}
}  // namespace

CurrentLevel& CurrentLevel::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CurrentLevel>();
  return *slot;
}

void CurrentLevel::ResetInstance() { Slot().reset(); }

std::shared_ptr<CurrentLevel::CurrentPart> CurrentLevel::PutCurrentPart(int64_t partId) {
  auto part = std::make_shared<CurrentPart>();
  part->LevelId = LevelId;
  part->Id = partId;
  PartIdToCurrentPart.insert_or_assign(partId, part);
  return part;
}

void CurrentLevel::CurrentPart::PutGlobalLootCount(ShapeType type, int32_t globalLootCount, bool) {
  TypeToGlobalLootCount.insert_or_assign(type, globalLootCount);
}
