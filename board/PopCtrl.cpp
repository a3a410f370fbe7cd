/*
 * Decides when a counted piece may enter the board by weighing per-type counters against per-type
 * limits. Init fills both maps from the defaults and the level's records; OnPush, OnRemove, OnLoot
 * and OnStep then move the counters, and CanPop, IsLootable and GetDealingTypes read them. Dealing
 * and counting are separate: GetDealingTypes does not consult CanPop, and neither changes a count,
 * so the caller reports a new piece through OnPush.
 */
#include "board/PopCtrl.h"

#include "board/ShapeUtils.h"
#include "content/Level.h"
#include "content/LevelData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/Errors.h"

namespace {
auto& PopLog() {
  static auto log = engine::Log::Get("board");
  return log;
}
std::string Name(ShapeType type) { return std::string(framework::EnumToString(type)); }
}  // namespace

const std::vector<int32_t>& PopCtrlBase::GetDefSpawnAxes() const {
  static const std::vector<int32_t> axes{-1};
  return axes;
}

const framework::OrderedMap<ShapeType, content::TypePopData>& PopCtrlBase::GetDefGeneratedDataByType() const {
  static const framework::OrderedMap<ShapeType, content::TypePopData> none;
  return none;
}

void PopCtrlBase::Clear() {
  typeToCounter_.clear();
  typeToGeneratedData_.clear();
  totalCount_ = 0;
  totalPlayerStepNumber_ = 0;
  totalRefillStepNumber_ = 0;
  maxTotalCount_ = 0;
}

void PopCtrlBase::Init(const content::GroupPopData* groupPopData, const GlobalLootCounts& typeToGlobalLootCount) {
  Clear();
  // Defaults go in only for types the level does not list, so a level record replaces the default
  // one whole.
  for (const auto& [type, data] : GetDefGeneratedDataByType())
    if (!groupPopData || !groupPopData->TypeToTypePopData.contains(type)) SetData(data, typeToGlobalLootCount);
  if (groupPopData)
    for (const auto& [type, data] : groupPopData->TypeToTypePopData) SetData(data, typeToGlobalLootCount);
  // A negative MaxTotalCount falls back to the default, while 0 is taken as it is and stops all
  // pops.
  maxTotalCount_ = groupPopData && groupPopData->MaxTotalCount >= 0 ? groupPopData->MaxTotalCount
                                                                    : GetDefMaxTotalCount();
  spawnAxes_ = groupPopData && !groupPopData->SpawnAxes.empty() ? groupPopData->SpawnAxes : GetDefSpawnAxes();
}

// Writes both maps under one key, which lets IsRegistered look at the counters alone. Counts start
// at 0 except the global one, which takes the stored value if that is positive.
void PopCtrlBase::SetData(const content::TypePopData& data, const GlobalLootCounts& typeToGlobalLootCount) {
  if (!ShapeUtils::IsResidentOfGroup(data.Type, GetGroup()))
    throw framework::ArgumentException("ResourceGroup of ResourceType must be " +
                                       std::string(framework::EnumToString(GetGroup())) + "!");
  PopCounter counter;
  const auto* global = typeToGlobalLootCount.TryGet(data.Type);
  counter.GlobalLootCount = global && *global > 0 ? *global : 0;
  typeToCounter_.insert_or_assign(data.Type, counter);
  typeToGeneratedData_.insert_or_assign(data.Type, data);
}

std::vector<ShapeType> PopCtrlBase::RegisteredShapeTypes() const {
  std::vector<ShapeType> out;
  for (const auto& [type, data] : typeToGeneratedData_) out.push_back(type);
  return out;
}

// An unregistered type reads as 0, for these counters and for the limits below.
#define GAME_POP_COUNTER(getter, field)                        \
  int32_t PopCtrlBase::getter(ShapeType type) const {          \
    const auto* c = typeToCounter_.TryGet(type);               \
    return c ? c->field : 0;                                   \
  }
GAME_POP_COUNTER(GetCount, Count)
GAME_POP_COUNTER(GetLootCount, LootCount)
GAME_POP_COUNTER(GetGlobalLootCount, GlobalLootCount)
GAME_POP_COUNTER(GetCountInSession, CountInSession)
#undef GAME_POP_COUNTER

#define GAME_POP_LIMIT(getter, field)                          \
  int32_t PopCtrlBase::getter(ShapeType type) const {          \
    const auto* d = typeToGeneratedData_.TryGet(type);         \
    return d ? d->field : 0;                                   \
  }
GAME_POP_LIMIT(GetMaxCount, MaxCount)
GAME_POP_LIMIT(GetMaxLootCount, MaxLootCount)
GAME_POP_LIMIT(GetMaxGlobalLootCount, MaxGlobalLootCount)
GAME_POP_LIMIT(GetMaxCountInSession, MaxCountInSession)
GAME_POP_LIMIT(GetStepsPeriod, StepsPeriod)
#undef GAME_POP_LIMIT

float PopCtrlBase::GetChance(ShapeType type) const {
  const auto* d = typeToGeneratedData_.TryGet(type);
  return d ? d->Chance : 0.0f;
}

int32_t PopCtrlBase::GetTotalSteps(ShapeType type) const {
  const auto* d = typeToGeneratedData_.TryGet(type);
  if (!d) return 0;
  return d->StepIsRefill ? totalRefillStepNumber_ : totalPlayerStepNumber_;
}

int32_t PopCtrlBase::GetStepNumber(ShapeType type) const {
  const int32_t total = GetTotalSteps(type);
  const int32_t period = GetStepsPeriod(type);
  // A period of 0 would divide by zero, so the total itself is used. With period 3, total 7 gives
  // 1 and total 6 gives 0.
  return period == 0 ? total : total % period;
}

// Pieces on the board count as loot to come: with MaxLootCount 5, Count 2 and LootCount 3 the type
// is no longer lootable. A limit of 0 or less is no limit.
bool PopCtrlBase::IsLootable(ShapeType type) const {
  const auto* d = typeToGeneratedData_.TryGet(type);
  const auto* c = typeToCounter_.TryGet(type);
  if (!d || !c) return false;
  if (d->MaxLootCount > 0 && c->Count + c->LootCount >= d->MaxLootCount) return false;
  return d->MaxGlobalLootCount <= 0 || c->Count + c->GlobalLootCount < d->MaxGlobalLootCount;
}

bool PopCtrlBase::ContainsLootable() const {
  for (const auto& [type, data] : typeToGeneratedData_)
    if (IsLootable(type)) return true;
  return false;
}

bool PopCtrlBase::CanPopInSession(ShapeType type) const {
  // A negative limit means unlimited; 0 allows none.
  return GetMaxCountInSession(type) < 0 || GetCountInSession(type) < GetMaxCountInSession(type);
}

bool PopCtrlBase::CanPop(ShapeType type, float chance) const {
  if (!IsRegistered(type)) return false;
  if (GetCount(type) >= GetMaxCount(type)) return false;
  if (!CanPopInSession(type)) return false;
  if (totalCount_ >= maxTotalCount_) return false;
  if (!IsLootable(type)) return false;
  // Drawn last, so a type refused above uses up no random number.
  return chance >= engine::Random::Value();
}

void PopCtrlBase::OnStep(bool isRefill) {
  if (isRefill) ++totalRefillStepNumber_;
  else ++totalPlayerStepNumber_;
}

std::vector<ShapeType> PopCtrlBase::GetDealingTypes(bool isRefill) const {
  // One draw serves all types, so their results are linked: 0.3 passes chance 0.5 and fails 0.2,
  // and a draw that passes 0.2 passes 0.5 too.
  const float v = engine::Random::Value();
  std::vector<ShapeType> out;
  // Step number 0 is when a type is due: with period 3, at totals 0, 3 and 6. With period 0 that
  // holds only while the total is still 0.
  for (const auto& [type, data] : typeToGeneratedData_)
    if (data.StepIsRefill == isRefill && GetStepNumber(type) == 0 && data.Chance > 0.0f && v <= data.Chance)
      out.push_back(type);
  return out;
}

ShapeType PopCtrlBase::GetRandomType() const {
  if (typeToGeneratedData_.empty()) return ShapeType::Undefined;
  const int k = engine::Random::Range(0, static_cast<int>(typeToGeneratedData_.size()));
  auto it = typeToGeneratedData_.begin();
  // Needs Range to leave out its upper bound, since k equal to the size would reach the end
  // iterator.
  std::advance(it, k);
  return it->first;
}

bool PopCtrlBase::OnPush(ShapeType type) {
  auto* c = typeToCounter_.TryGet(type);
  if (!c) return false;
  ++c->Count;
  ++c->CountInSession;
  ++totalCount_;
  PopLog()->debug("IncCount {}: count={} countInSession={} total={}", Name(type), c->Count, c->CountInSession,
                  totalCount_);
  return true;
}

// CountInSession stays, so taking a piece off gives back room on the board but not in the session.
bool PopCtrlBase::OnRemove(ShapeType type) {
  auto* c = typeToCounter_.TryGet(type);
  if (!c) return false;
  --c->Count;
  --totalCount_;
  PopLog()->debug("DecCount {}: count={} total={}", Name(type), c->Count, totalCount_);
  return true;
}

bool PopCtrlBase::OnLoot(ShapeType type) {
  auto* c = typeToCounter_.TryGet(type);
  if (!c) return false;
  // The check includes pieces still on the board. With MaxLootCount 5, LootCount 4 and Count 1
  // this throws; once OnRemove has brought Count to 0 it passes, so remove first.
  if (!IsLootable(type))
    throw framework::ArgumentException("IncLootCount " + Name(type) + ": ResourceType " + Name(type) +
                                       " not lootable!");
  ++c->LootCount;
  ++c->GlobalLootCount;
  PopLog()->debug("IncLootCount {}: lootCount={} globalLootCount={}", Name(type), c->LootCount, c->GlobalLootCount);
  return true;
}

// Answers false for every group but Crystal. Each part gets a fresh controller with no pieces
// counted, so among its registered types only the stored global counts can rule one out.
bool PopCtrlBase::ContainsLootable(ShapeGroup group, const Level& level) {
  if (group != ShapeGroup::Crystal || !level.Data()) return false;
  for (const auto& part : level.Data()->PartDataList) {
    CrystalPopCtrl ctrl;
    const auto* data = part.GroupToGroupPopData.TryGet(ShapeGroup::Crystal);
    const auto* stored = level.PartIdToPart().TryGet(part.Id);
    ctrl.Init(data, stored ? stored->TypeToGlobalLootCount : GlobalLootCounts{});
    if (ctrl.ContainsLootable()) return true;
  }
  return false;
}
