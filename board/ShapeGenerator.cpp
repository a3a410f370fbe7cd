/*
 * Three sources feed a new piece's type: level data for fixed cells, a weighted draw from
 * CurrentShapesGenerateData, and forced pieces waiting in ShapesStack. Pop controllers, one per
 * limited group, stand across all of them: CanPop bars a type from the draw or the stack, OnPush
 * counts a piece as soon as it is chosen, and OnRemove and OnLoot follow it off the board. Init
 * builds the stack and the controllers, so it must run before InitPartData, which loads one part's
 * data into them; Fill and Refill come after both.
 */
#include "board/ShapeGenerator.h"

#include "board/CellEffectUtils.h"
#include "board/Grid.h"
#include "board/ShapeUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/UtilitiesCore.h"
#include "board/CellsMatch.h"
#include "match/GridMovesGenerator.h"
#include "match/SuperMatchRecognizers.h"

// The patterns that earn a special piece, asked in this order.
ShapeGenerator::ShapeGenerator() : superMatchRecognizers_(BaseSuperMatchRecognizer::CreateAll()) {}

// Starts with a new stack and new controllers, so a repeated call drops the pieces and counts of
// the earlier ones. Groups with no entry here, such as Super, get null from PopCtrlOf.
void ShapeGenerator::Init(ISelectChecker* selectChecker) {
  ShapesStack = std::make_unique<ShapeStack>();
  GroupToPopCtrl.clear();
  GroupToPopCtrl.emplace(ShapeGroup::Crystal, std::make_unique<CrystalPopCtrl>());
  GroupToPopCtrl.emplace(ShapeGroup::Guided, std::make_unique<GuidedPopCtrl>());
  GroupToPopCtrl.emplace(ShapeGroup::Bonus, std::make_unique<BonusPopCtrl>());
  GroupToPopCtrl.emplace(ShapeGroup::Antibonus, std::make_unique<AntibonusPopCtrl>());
  GroupToPopCtrl.emplace(ShapeGroup::Resource, std::make_unique<ResourcePopCtrl>());
  FortuneCtrl.Init(selectChecker);
}

PopCtrlBase* ShapeGenerator::PopCtrlOf(ShapeGroup group) const {
  const auto* ctrl = GroupToPopCtrl.TryGet(group);
  return ctrl ? ctrl->get() : nullptr;
}

// Keeps raw pointers into partData for the placed pieces and the default effects, so partData must
// outlive their use or be replaced by another call.
void ShapeGenerator::InitPartData(const std::vector<bool>* levelsPassHistory,
                                  std::shared_ptr<const GlobalFortuneData> globalFortuneData,
                                  const LevelData::PartData& partData) {
  FortuneCtrl.InitPartData(levelsPassHistory, std::move(globalFortuneData), partData.FortuneData);
  InitialShapesGenerateData = partData.ShapesGenerateData.value_or(content::ShapesGenerateMap{});
  CurrentShapesGenerateData = InitialShapesGenerateData;
  genericIdToShapeType_.clear();
  // One type is drawn per generic id for the whole part, so cells that share an id match: if id 2
  // lists Sand and Stone and Stone is drawn, each cell with id 2 gets Stone.
  if (partData.GenericIdToShapeSpawnTypes)
    for (const auto& [id, types] : *partData.GenericIdToShapeSpawnTypes)
      genericIdToShapeType_.insert_or_assign(id, framework::Utilities::GetRandomElement(types));
  rowToColumnToShapeSpawnData_ = partData.RowToColumnToShapeSpawnData ? &*partData.RowToColumnToShapeSpawnData
                                                                       : nullptr;
  defaultShapeEffectToTemplate_ =
      partData.GridData && partData.GridData->DefaultShapeEffects ? &*partData.GridData->DefaultShapeEffects : nullptr;
  auto& current = CurrentLevel::GetInstance();
  auto* stored = current.PartIdToCurrentPart.TryGet(partData.Id);
  currentPart_ = stored ? *stored : current.PutCurrentPart(partData.Id);
  for (auto& [group, ctrl] : GroupToPopCtrl)
    ctrl->Init(partData.GroupToGroupPopData.TryGet(group), currentPart_->TypeToGlobalLootCount);
}

void ShapeGenerator::Fill(Grid& grid, const PutShapeFunc& putShapeFunc) {
  ShapeSpawnData spawnData;
  auto visit = [&](ICellCtrl* cell, bool settingShape) {
    spawnData.Reset();
    spawnData.Position = cell->Position();
    GenerateShapeSpawnDataTo(grid, spawnData, settingShape);
    putShapeFunc(spawnData);
  };
  // Placed pieces go in first, because OnPush counts them and the random draw that follows asks
  // CanPop. The list is gathered before any is put, and the empty cells are copied afresh for the
  // second pass.
  std::vector<ICellCtrl*> setting;
  for (auto* cell : grid.EmptyCellCtrlsCopy())
    if (IsCellForSettingShape(cell->Position().Row, cell->Position().Column)) setting.push_back(cell);
  for (auto* cell : setting) visit(cell, true);
  for (auto* cell : grid.EmptyCellCtrlsCopy())
    if (!IsCellForSettingShape(cell->Position().Row, cell->Position().Column)) visit(cell, false);
  FortuneCtrl.OnFilled();
}

void ShapeGenerator::Refill(VGrid& vGrid, const std::vector<ICellCtrl*>& spawnCellCtrlVs) {
  // The deal must come first: pieces it pushes are then on the stack when FortuneCtrl fills the
  // spawn cells.
  CheckPushPopToGrid(true);
  FortuneCtrl.Refill(*this, vGrid, spawnCellCtrlVs);
}

void ShapeGenerator::CheckPushPopToGrid(bool isRefill) {
  for (auto& [group, ctrl] : GroupToPopCtrl) {
    ctrl->OnStep(isRefill);
    for (auto type : ctrl->GetDealingTypes(isRefill)) TryPushPopToStackForGrid(type, 1.0f);
  }
}

bool ShapeGenerator::IsCellForSettingShape(int32_t row, int32_t column) const {
  if (!rowToColumnToShapeSpawnData_) return false;
  const auto* columns = rowToColumnToShapeSpawnData_->TryGet(row);
  return columns && columns->contains(column);
}

// Positions with no entry give Undefined, so a caller may ask about neighbours past the board's
// edge.
ShapeType ShapeGenerator::TryGetSettingShapeType(int32_t row, int32_t column) const {
  if (!rowToColumnToShapeSpawnData_) return ShapeType::Undefined;
  const auto* columns = rowToColumnToShapeSpawnData_->TryGet(row);
  if (!columns) return ShapeType::Undefined;
  const auto* data = columns->TryGet(column);
  return data ? GetSettingShapeType(*data) : ShapeType::Undefined;
}

ShapeType ShapeGenerator::GetSettingShapeType(const ShapeSpawnData& spawnData) const {
  if (spawnData.Type != ShapeType::Generic) return spawnData.Type;
  const auto* type = genericIdToShapeType_.TryGet(spawnData.GenericTypeId);
  return type ? *type : ShapeType::Undefined;
}

std::vector<ShapeType> ShapeGenerator::PopRegisteredShapeTypes() const {
  std::vector<ShapeType> out;
  for (const auto& [group, ctrl] : GroupToPopCtrl)
    for (auto t : ctrl->RegisteredShapeTypes()) out.push_back(t);
  return out;
}

std::vector<ShapeType> ShapeGenerator::ShapesGenerateNonZeroChanceTypes() const {
  std::vector<ShapeType> out;
  for (const auto& [type, chance] : CurrentShapesGenerateData)
    if (chance > 0.0f) out.push_back(type);
  return out;
}

bool ShapeGenerator::IsPopRegistered(ShapeType type) const {
  for (const auto& [group, ctrl] : GroupToPopCtrl)
    if (ctrl->IsRegistered(type)) return true;
  return false;
}

bool ShapeGenerator::HasGenerateChance(ShapeType type) const {
  const float* chance = CurrentShapesGenerateData.TryGet(type);
  return chance && *chance > 0.0f;
}

bool ShapeGenerator::CanCountAsPop(ShapeType type) const {
  auto* ctrl = PopCtrlOf(ShapeUtils::DefineGroup(type));
  return ctrl && ctrl->IsRegistered(type);
}

namespace {
// The enum number is the bit index; a number above Empty is outside TypeMask and makes set or test
// throw.
std::size_t Bit(ShapeType t) { return static_cast<std::size_t>(t); }
}  // namespace

ShapeType ShapeGenerator::GenerateRandomShapeType(const ShapeTypeSet* exceptShapeTypes) {
  TypeMask except;
  if (exceptShapeTypes)
    for (auto t : *exceptShapeTypes) except.set(Bit(t));
  return GenerateRandomShapeType(except);
}

// Narrows in four steps until a type is found: a weighted draw, an even draw that also takes zero
// chances, an even draw over resources, and resources again with the caller's exclusions dropped.
// Undefined comes back when even the last list is empty.
ShapeType ShapeGenerator::GenerateRandomShapeType(TypeMask except) {
  TypeMask popBarred;
  for (const auto& entry : GroupToPopCtrl) {
    const PopCtrlBase& ctrl = *entry.second;
    ctrl.ForEachRegistered([&](ShapeType t) {
      if (!ctrl.CanPop(t)) popBarred.set(Bit(t));
    });
  }
  // popBarred stays apart from except, because the last fallback lifts the caller's exclusions yet
  // keeps the counted types out.
  except |= popBarred;

  // Weighted over the types with a chance (one draw against the running sum).
  candidates_.clear();
  weights_.clear();
  double total = 0.0;
  for (const auto& [t, chance] : CurrentShapesGenerateData)
    if (chance > 0.0f && !except.test(Bit(t))) {
      candidates_.push_back(t);
      weights_.push_back(chance);
      total += static_cast<double>(chance);
    }
  if (!candidates_.empty()) {
    const float r = engine::Random::Value();
    if (total > 0.0) {
      // Chances need not add up to 1. With chances 1 and 3 the step is 0.25 and the running sum
      // goes 0.25, 1.0, so a draw of 0.2 takes the first type and 0.6 the second. If rounding
      // leaves the last sum just below the draw, the even draw below takes over.
      const double step = 1.0 / total;
      double sum = 0.0;
      for (std::size_t i = 0; i < candidates_.size(); ++i) {
        sum += step * static_cast<double>(weights_[i]);
        if (static_cast<double>(r) <= sum) return candidates_[i];
      }
    }
  }

  auto uniform = [this]() {
    if (candidates_.empty()) return ShapeType::Undefined;
    return candidates_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates_.size())))];
  };
  candidates_.clear();
  for (const auto& [t, chance] : CurrentShapesGenerateData)
    if (!except.test(Bit(t))) candidates_.push_back(t);
  if (auto type = uniform(); type != ShapeType::Undefined) return type;

  static const auto resources = ShapeUtils::GetShapeTypes(ShapeGroup::Resource);
  candidates_.clear();
  for (auto t : resources)
    if (!except.test(Bit(t))) candidates_.push_back(t);
  if (auto type = uniform(); type != ShapeType::Undefined) return type;

  // Every type is barred: a line of three is better than a hole of no type.
  // Only the counted pieces stay out (the level build guarantees one is left).
  candidates_.clear();
  for (auto t : resources)
    if (!popBarred.test(Bit(t))) candidates_.push_back(t);
  return uniform();
}

void ShapeGenerator::GenerateShapeSpawnDataTo(const BaseGrid& grid, ShapeSpawnData& spawnData, bool settingShape) {
  const int32_t r = spawnData.Position.Row;
  const int32_t c = spawnData.Position.Column;
  if (settingShape) {
    // settingShape may be true just for a cell that has an entry here, as Fill ensures with
    // IsCellForSettingShape; the lookup has no fallback.
    const auto& setting = rowToColumnToShapeSpawnData_->at(r).at(c);
    spawnData.Type = GetSettingShapeType(setting);
    spawnData.CellEffectTypeToTemplate = setting.CellEffectTypeToTemplate;
  } else {
    // Undefined is folded into Empty so that two neighbours without a type do not pass for a
    // matching pair.
    auto typeAt = [&](int32_t row, int32_t column) {
      auto t = grid.TryGet(row, column)->ShapeType();
      return t == ShapeType::Undefined ? ShapeType::Empty : t;
    };
    TypeMask except;
    const auto b1 = typeAt(r - 1, c);
    const auto l1 = typeAt(r, c - 1);
    if (b1 != ShapeType::Empty || l1 != ShapeType::Empty) {
      const auto b2 = typeAt(r - 2, c);
      const auto l2 = typeAt(r, c - 2);
      // Two equal pieces in a row bar their type: with Sand at r - 1 and r - 2, Sand here would
      // complete three.
      if (b1 == b2 && b1 != ShapeType::Empty) except.set(Bit(b1));
      if (l1 == l2 && l1 != ShapeType::Empty) except.set(Bit(l1));
    }
    // Placed neighbours on the higher side come from the level data. A type set at c + 1 is barred
    // if c - 1 or c + 2 holds it too: Sand at c - 1 and c + 1 would close a line through this
    // cell.
    const auto t = TryGetSettingShapeType(r, c + 1);
    if (t != ShapeType::Undefined) {
      if (t == typeAt(r, c - 1) || t == TryGetSettingShapeType(r, c + 2)) except.set(Bit(t));
    }
    const auto u = TryGetSettingShapeType(r + 1, c);
    if (u != ShapeType::Undefined) {
      if (u == typeAt(r - 1, c) || u == TryGetSettingShapeType(r + 2, c)) except.set(Bit(u));
    }
    spawnData.Type = GenerateRandomShapeType(except);
  }
  // Every piece of a registered type is counted, a placed one over the
  // limits too: the board holds it, and its collection is checked then.
  if (CanCountAsPop(spawnData.Type)) {
    PopCtrlOf(ShapeUtils::DefineGroup(spawnData.Type))->OnPush(spawnData.Type);
    // OnRemoveShape and OnLootShape skip pieces not flagged so, and the count made here would then
    // never be settled.
    spawnData.IsShapeFromPopCtrl = true;
  }
  TryGenerateShapeEffectTemplatesTo(spawnData.Type, spawnData.Position, spawnData.CellEffectTypeToTemplate);
}

// Templates already present win: the part's default is added just when neither the level's placed
// piece nor the extend step has given one of that type.
void ShapeGenerator::TryGenerateShapeEffectTemplatesTo(ShapeType shapeType, const GridPosition&,
                                                       TemplateMap& templates) {
  CellEffectUtils::TryAddExtendCellEffectTemplatesTo(shapeType, templates);
  CellEffectType type{};
  if (!CellEffectUtils::TryDefineType(shapeType, type) || templates.contains(type)) return;
  if (!defaultShapeEffectToTemplate_) return;
  if (const auto* t = defaultShapeEffectToTemplate_->TryGet(type)) templates.insert_or_assign(type, *t);
}

// The first recognizer that accepts decides, so their order is a priority. Each gets a fresh
// result, and spawnData stays untouched when none accepts.
bool ShapeGenerator::TryGenerateSuperShape(const CellsMatch& match, ShapeSpawnData& spawnData) {
  if (!match.IsRuleType() || match.SourcesCount() == 0) return false;
  for (auto& recognizer : superMatchRecognizers_) {
    ShapeSpawnData result;
    if (!recognizer->Recognize(match, result)) continue;
    spawnData = result;
    if (auto* moved = match.SourceMovedCell()) spawnData.Position = moved->Position();
    return true;
  }
  return false;
}

// Gives the listed types equal shares, such as 0.25 each for four. With an empty list the chances
// stay cleared, and a draw then falls back to the resource types.
void ShapeGenerator::InitFinishWinSupers(const std::vector<ShapeType>& availableResources) {
  FortuneCtrl.InitFinishWinSupers();
  CurrentShapesGenerateData.clear();
  if (availableResources.empty()) return;
  const float chance = 1.0f / static_cast<float>(availableResources.size());
  for (auto t : availableResources) CurrentShapesGenerateData.insert_or_assign(t, chance);
}

void ShapeGenerator::OnRemoveShape(ShapeType type, ShapeGroup group, bool shapeFromPopCtrl) {
  if (!shapeFromPopCtrl) return;
  if (auto* ctrl = PopCtrlOf(group)) ctrl->OnRemove(type);
}

void ShapeGenerator::OnLootShape(ShapeType type, ShapeGroup group, bool shapeFromPopCtrl) {
  if (!shapeFromPopCtrl) return;
  auto* ctrl = PopCtrlOf(group);
  if (!ctrl) return;
  // A collected piece past its loot limit is not counted again; the collapse goes on.
  if (ctrl->IsRegistered(type) && !ctrl->IsLootable(type)) {
    engine::Log::Get("board")->warn("OnLootShape {}: not lootable any more, not counted",
                                    framework::EnumToString(type));
    return;
  }
  if (ctrl->OnLoot(type) && currentPart_)
    currentPart_->PutGlobalLootCount(type, ctrl->GetGlobalLootCount(type), true);
}

bool ShapeGenerator::TryPushPopToStackForGrid(ShapeType type, float chance) {
  auto* ctrl = PopCtrlOf(ShapeUtils::DefineGroup(type));
  return ctrl ? TryPushPopToStackForGrid(*ctrl, type, chance) : false;
}

// The piece is counted when it is pushed, not when it later enters the board, so the controller
// already knows of pieces waiting on the stack at the next CanPop.
bool ShapeGenerator::TryPushPopToStackForGrid(PopCtrlBase& controller, ShapeType type, float chance) {
  if (!controller.CanPop(type, chance)) return false;
  ShapesStack->Push(type, true, controller.SpawnAxes());
  controller.OnPush(type);
  return true;
}

bool ShapeGenerator::TryPushPopToStackForGrid(ShapeGroup group, float chance) {
  auto* ctrl = PopCtrlOf(group);
  if (!ctrl) return false;
  // A controller that registers no type has nothing to push.
  const auto type = ctrl->GetRandomType();
  if (type == ShapeType::Undefined) return false;
  return TryPushPopToStackForGrid(*ctrl, type, chance);
}

// Skips both CanPop and OnPush: no controller hears of this push, even when shapeFromPopCtrl is
// true.
void ShapeGenerator::PushToStackForGrid(ShapeType type, bool shapeFromPopCtrl, std::vector<int32_t> spawnAxes) {
  ShapesStack->Push(type, shapeFromPopCtrl, std::move(spawnAxes));
}

bool ShapeGenerator::ContainsShapeTypeInColumn(const IGrid& grid, int32_t column, ShapeType type) {
  for (int32_t row = 0; row < grid.RowCount(); ++row)
    if (grid.Get(row, column)->ShapeType() == type) return true;
  return false;
}

bool ShapeGenerator::ContainsShapeTypeInRow(const IGrid& grid, int32_t row, ShapeType type) {
  for (int32_t column = 0; column < grid.ColumnCount(); ++column)
    if (grid.Get(row, column)->ShapeType() == type) return true;
  return false;
}

// ---- one-type refill ------------------------------------------------------------

bool SpecialGenerateShapeCtrl::OneRefill(const std::vector<ICellCtrl*>& spawnCellCtrlVs) {
  // The type serves one refill: it is cleared afterwards, so the next call returns false until
  // SetShapeType is called again.
  if (onlyType_ == ShapeType::Undefined) return false;
  Refill(spawnCellCtrlVs);
  onlyType_ = ShapeType::Undefined;
  return true;
}

void SpecialGenerateShapeCtrl::Refill(const std::vector<ICellCtrl*>& spawnCellCtrlVs) {
  for (auto* cell : spawnCellCtrlVs) {
    cell->SetShapeType(onlyType_);
    cell->SetFortuneType(TemptFortuneType::Undefined);
    // A cell's command carries its own copy of the type, so both must agree. The pop flag is
    // cleared because no controller counted this piece.
    if (auto* command = cell->Command()) {
      command->ShapeType = onlyType_;
      command->ShapeFromPopCtrl = false;
    }
  }
}

