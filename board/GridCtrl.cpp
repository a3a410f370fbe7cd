/*
 * Drives one level part by keeping the board model, its view, the piece generator, the effect
 * controllers and the refill planner in step. BuildPart shows the needed order: check the content,
 * Init, InitBehaviour, InitPartData, Fill. During a turn OnMatchCollapsing stores the special
 * piece a match earns, OnMatchCollapsed places it and reports effect counts to the observer, and
 * OnTurnMatchesProcessed drops what is left. A refill is planned first and then played frame by
 * frame. Most changes go to the model before the view, which then shows the cell's new state.
 */
#include "board/GridCtrl.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include <fmt/format.h>

#include "board/CellEffectUtils.h"
#include "board/GridUtils.h"
#include "board/ShapeUtils.h"
#include "board/effects/SnowmanCtrl.h"
#include "content/ContentError.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/utilities/Enum.h"
#include "board/CellsMatch.h"

// The view is borrowed and must outlive this object. The moves generator is bound to the model for
// life, so the model object is never replaced, just initialised again.
GridCtrl::GridCtrl(::GridView& view)
    : model_(std::make_unique<::Grid>()), view_(&view), shapeGenerator_(std::make_unique<::ShapeGenerator>()),
      gridMovesGenerator_(std::make_unique<::GridMovesGenerator>(*model_)) {}

GridCtrl::~GridCtrl() = default;

// Falls back to the shared manager until Init has supplied one.
framework::AnimationManager& GridCtrl::Animation() const {
  return animationMng_ ? *animationMng_ : framework::AnimationManager::Instance();
}

// ---- content check ----------------------------------------------------------------

namespace {

// Carries the two ids so that each failure names its level and part. Fail throws, so a check stops
// at the first problem it meets.
struct PartCheck {
  int64_t levelId;
  int64_t partId;

  [[noreturn]] void Fail(const std::string& what) const {
    throw content::ContentError(fmt::format("level {}", levelId), fmt::format("part {}: {}", partId, what));
  }

  // A template without a state passes. The text is parsed for ice and pinned effects; for other
  // types a state is accepted unread.
  void Template(const CellEffectTemplate& t, const std::string& where) const {
    const auto* state = t.Parameters.TryGet("state");
    if (!state) return;
    bool ok = true;
    if (t.Type == CellEffectType::Ice) {
      IceState s{};
      ok = framework::TryParseEnum(*state, s);
    } else if (t.Type == CellEffectType::Pinned) {
      PinnedState s{};
      ok = framework::TryParseEnum(*state, s);
    }
    if (!ok)
      Fail(fmt::format("{}: {} has an unknown state \"{}\"", where, framework::EnumToString(t.Type), *state));
  }
};

}  // namespace

// The grid and its size are tested first because the position checks below depend on them.
void GridCtrl::CheckPartData(int64_t levelId, const LevelData::PartData& part) {
  const PartCheck check{levelId, part.Id};
  if (!part.GridData) check.Fail("the part has no grid data");
  const auto& grid = *part.GridData;
  if (grid.Rows <= 0 || grid.Columns <= 0) check.Fail("the board has no cells");
  auto onBoard = [&](const GridPosition& p) {
    return GridUtils::IsValidPosition(p, grid.Rows, grid.Columns);
  };
  // Grid::Init refuses the same case with a plain out_of_range; catching it here gives an error
  // that names the level, the part and the table.
  for (const auto* table : {&grid.SpawnCells, &grid.StopCells}) {
    if (*table && !(*table)->contains(grid.DefaultGravity))
      check.Fail(fmt::format("{} has no entry for the default gravity {}",
                             table == &grid.SpawnCells ? "spawn_cells" : "stop_cells",
                             framework::EnumToString(grid.DefaultGravity)));
  }
  if (grid.CellEffects)
    for (const auto& [type, rows] : *grid.CellEffects)
      for (const auto& [row, columns] : rows)
        for (const auto& [column, t] : columns) {
          if (!onBoard({row, column})) check.Fail(fmt::format("blocker at ({};{}) is off the board", row, column));
          check.Template(t, fmt::format("blocker at ({};{})", row, column));
        }
  if (grid.DefaultShapeEffects)
    for (const auto& [type, t] : *grid.DefaultShapeEffects) check.Template(t, "default shape effects");
  if (part.RowToColumnToShapeSpawnData)
    for (const auto& [row, columns] : *part.RowToColumnToShapeSpawnData)
      for (const auto& [column, spawn] : columns) {
        const auto where = fmt::format("setting shape at ({};{})", row, column);
        if (!onBoard({row, column})) check.Fail(where + " is off the board");
        // A generic cell is a choice from a list, so the list must exist, hold something, and name
        // concrete types: an undefined, empty or again generic entry could not become a piece.
        if (spawn.Type == ShapeType::Generic) {
          const auto* types =
              part.GenericIdToShapeSpawnTypes ? part.GenericIdToShapeSpawnTypes->TryGet(spawn.GenericTypeId) : nullptr;
          if (!types || types->empty()) check.Fail(fmt::format("{} names generic id {} without types", where,
                                                               spawn.GenericTypeId));
          for (auto t : *types)
            if (ShapeUtils::IsUndefined(t) || t == ShapeType::Empty || t == ShapeType::Generic)
              check.Fail(fmt::format("{}: generic id {} lists {}", where, spawn.GenericTypeId,
                                     framework::EnumToString(t)));
        } else if (spawn.Type == ShapeType::Undefined || spawn.Type == ShapeType::Empty) {
          check.Fail(fmt::format("{} has no shape type", where));
        }
        for (const auto& [type, t] : spawn.CellEffectTypeToTemplate) check.Template(t, where);
      }
  // insert reports false in its second value when the type is already there, which is how a
  // repeated goal is found.
  std::set<ShapeType> goals;
  for (const auto& goal : part.ReqiuredResourceDatas)
    if (!goals.insert(goal.Type).second)
      check.Fail(fmt::format("goal {} is listed twice", framework::EnumToString(goal.Type)));
  if (part.DiggedSpawnDatas)
    for (const auto& dug : *part.DiggedSpawnDatas) {
      // The first corner may not lie below or to the right of the second. Equal corners pass and
      // describe an object of one cell; (2;3) to (1;5) fails because row 2 is greater than row 1.
      if (!onBoard(dug.FirstCoordinate) || !onBoard(dug.SecondCoordinate) ||
          dug.FirstCoordinate.Row > dug.SecondCoordinate.Row ||
          dug.FirstCoordinate.Column > dug.SecondCoordinate.Column)
        check.Fail(fmt::format("dug object {} from {} to {} is off the board", framework::EnumToString(dug.Type),
                               dug.FirstCoordinate.ToString(), dug.SecondCoordinate.ToString()));
    }
  // At least one resource type must stay outside the pop records. With six resource types, five
  // resource records pass and six are refused.
  int32_t registeredResources = 0;
  for (const auto& [group, data] : part.GroupToGroupPopData)
    for (const auto& [type, record] : data.TypeToTypePopData) {
      // Records are grouped by shape group, and a type filed under a foreign group would be
      // counted in the wrong place.
      if (!ShapeUtils::IsResidentOfGroup(record.Type, group))
        check.Fail(fmt::format("pop record {} is outside its group {}", framework::EnumToString(record.Type),
                               framework::EnumToString(group)));
      if (group == ShapeGroup::Resource) ++registeredResources;
    }
  if (registeredResources >= static_cast<int32_t>(ShapeUtils::GetShapeTypes(ShapeGroup::Resource).size()))
    check.Fail("every resource is counted by the pop controller: nothing is left to fill the board with");
}

// ---- set-up -----------------------------------------------------------------------

void GridCtrl::Init(framework::AnimationManager& animationMng, framework::SoundManager* soundMng,
                    std::shared_ptr<const Grid::GridData> data, const ShapeTypeSet& gridShapeTypes, bool loadDigged,
                    IObserver* observer) {
  observer_ = observer;
  animationMng_ = &animationMng;
  // Holding the shared pointer keeps the data alive for the model, which stores the addresses of
  // its spawn and stop tables.
  gridData_ = std::move(data);
  const auto& d = *gridData_;
  // The view is set up before the model, because the model's Init calls back into the view for
  // each cell it prepares.
  view_->Init(animationMng, d.Rows, d.Columns, d.StartAvailableRow, d.EndAvailableRow, d.StartAvailableColumn,
              d.EndAvailableColumn);
  soundMng_ = soundMng;
  model_->Init(d, [this](ICellCtrl& cell) { view_->InstantiateCell(cell); });

  // Effect types come from the board's own table and from the defaults for generated pieces, so
  // the assets for both are loaded before play.
  std::set<CellEffectType> effects;
  if (d.CellEffects)
    for (const auto& [type, rows] : *d.CellEffects) effects.insert(type);
  if (d.DefaultShapeEffects)
    for (const auto& [type, t] : *d.DefaultShapeEffects) effects.insert(type);
  // The same thing can appear as a piece type or as an effect type; either one calls for its
  // assets.
  auto has = [&](ShapeType shape, CellEffectType effect) {
    return gridShapeTypes.contains(shape) || effects.contains(effect);
  };
  view_->LoadCommon(d.AvailableCellCount);
  if (gridShapeTypes.contains(ShapeType::Crystal)) view_->LoadCrystal();
  if (gridShapeTypes.contains(ShapeType::Gul)) view_->LoadGul();
  const bool monsters = has(ShapeType::Monster, CellEffectType::Monster);
  if (monsters) view_->LoadMonster(soundMng);
  bool snowmen = false;
  if (has(ShapeType::Snowman, CellEffectType::Snowman)) {
    view_->LoadSnowman();
    snowmen = true;
  }
  if (has(ShapeType::SnowmanStrong, CellEffectType::SnowmanStrong)) {
    view_->LoadSnowmanStrong();
    snowmen = true;
  }
  if (has(ShapeType::Dynamite, CellEffectType::Dynamite)) view_->LoadDynamite();
  bool blockers = monsters;
  // Snowmen need the ice assets too, even on a board without an ice effect.
  if (effects.contains(CellEffectType::Ice) || snowmen) {
    view_->LoadIce(d.AvailableCellCount);
    blockers = true;
  }
  // The common blocker assets are loaded at most once. With pinned effects the flag is true in any
  // case; otherwise it tells whether there are monsters, so a board with ice alone passes false.
  if (effects.contains(CellEffectType::Pinned)) {
    view_->LoadPinned();
    view_->LoadBlockerCommon(true, d.AvailableCellCount);
  } else if (blockers) {
    view_->LoadBlockerCommon(monsters, d.AvailableCellCount);
  }
  if (has(ShapeType::Plate, CellEffectType::Plate)) view_->LoadPlate();
  if (has(ShapeType::Cloud, CellEffectType::Cloud)) view_->LoadCloud();
  if (loadDigged) view_->LoadDigged();
  if (has(ShapeType::Guided, CellEffectType::Guided)) view_->LoadGuided();
}

// Needs the cells and the sound manager from Init. The effect manager is made anew, so no
// controllers or counts of an earlier part carry over.
void GridCtrl::InitBehaviour(const Grid::GridData& data, ISelectChecker* selectChecker) {
  shapeGenerator_->Init(selectChecker);
  cellEffectManager_ = std::make_unique<::CellEffectManager>(*model_, *view_, soundMng_);
  cellEffectManager_->InstantiateCtrls(data.CellEffects);
  gridMovesGenerator_->InitVirtualGrid();
}

void GridCtrl::InitPartData(const std::vector<bool>* levelsPassHistory,
                            std::shared_ptr<const GlobalFortuneData> globalFortune,
                            const LevelData::PartData& partData) {
  shapeGenerator_->InitPartData(levelsPassHistory, std::move(globalFortune), partData);
  // Cleared before the early return, so a part without dug objects does not keep those of the part
  // before.
  diggedCtrlList_.clear();
  if (!partData.DiggedSpawnDatas) return;
  for (const auto& dug : *partData.DiggedSpawnDatas) {
    // Both corners are looked up on the board, so the model must already have the size of this
    // part.
    auto ctrl = std::make_unique<DiggedCtrl>(*model_, dug.Type, *model_->Get(dug.FirstCoordinate),
                                             *model_->Get(dug.SecondCoordinate), dug.RewardCollection);
    ctrl->Unlocked.push_back([this](DiggedCtrl& c) { DiggedCtrlUnlocked(c); });
    view_->SpawnDigged(*ctrl);
    // Moving the unique pointer leaves the controller at the same address, so the reference given
    // to the view above stays good.
    diggedCtrlList_.push_back(std::move(ctrl));
  }
}

// The generator decides the pieces and hands each back through the callback, which places model,
// picture and effects. The effect manager is told after the last piece is in.
void GridCtrl::Fill() {
  shapeGenerator_->Fill(*model_, [this](const ShapeSpawnData& spawnData) { return PutShape(spawnData); });
  cellEffectManager_->OnGridFilled();
}

// Collects the types a part can bring in from its generation chances, set cells, generic lists,
// pop records and goals. Init uses the result to choose which assets to load.
ShapeTypeSet GridCtrl::GatherShapeTypes(const LevelData::PartData& part) {
  ShapeTypeSet types;
  if (part.ShapesGenerateData)
    for (const auto& [t, chance] : *part.ShapesGenerateData) types.insert(t);
  // A generic entry is not a piece itself and is skipped here; the types it may turn into are
  // added from the generic lists below.
  if (part.RowToColumnToShapeSpawnData)
    for (const auto& [row, columns] : *part.RowToColumnToShapeSpawnData)
      for (const auto& [column, spawn] : columns)
        if (spawn.Type != ShapeType::Generic) types.insert(spawn.Type);
  if (part.GenericIdToShapeSpawnTypes)
    for (const auto& [id, list] : *part.GenericIdToShapeSpawnTypes)
      for (auto t : list) types.insert(t);
  for (const auto& [group, data] : part.GroupToGroupPopData)
    for (const auto& [t, record] : data.TypeToTypePopData) types.insert(t);
  for (const auto& goal : part.ReqiuredResourceDatas) types.insert(goal.Type);
  return types;
}

void GridCtrl::BuildPart(int64_t levelId, const LevelData::PartData& partData,
                         framework::AnimationManager& animationMng, framework::SoundManager* soundMng,
                         const ShapeTypeSet& gridShapeTypes, ISelectChecker* selectChecker, IObserver* observer) {
  // Runs before anything is changed, so bad content throws while the old state is still whole.
  CheckPartData(levelId, partData);
  const bool digged = partData.DiggedSpawnDatas && !partData.DiggedSpawnDatas->empty();
  auto types = GatherShapeTypes(partData);
  // The caller can add types that the part data does not mention, so their assets are loaded as
  // well.
  for (auto t : gridShapeTypes) types.insert(t);
  Init(animationMng, soundMng, partData.GridData, types, digged, observer);
  InitBehaviour(*partData.GridData, selectChecker);
  InitPartData(nullptr, nullptr, partData);
  Fill();
}

// ---- gravity ------------------------------------------------------------------------

void GridCtrl::SetGravityDefault(GravityDirect gravity) {
  // Setting the same direction again shows nothing and plays no sound.
  if (gravity == model_->GravityDefault()) return;
  model_->SetGravityDefault(gravity);
  ShowGravityDefault();
}

float GridCtrl::ShowGravityDefault() {
  // The callback holds the sound pointer itself instead of this object, and copes with a part that
  // has no sound.
  auto* sound = soundMng_;
  return view_->ShowGravityDefault(model_->GravityDefault(), [sound] {
    if (sound) sound->PlaySound(framework::TypeAudio::GRAVITY_SOUND, false, false);
  });
}

// ---- pieces -------------------------------------------------------------------------

ICellCtrl* GridCtrl::PutShape(const GridPosition& position, ShapeType type) {
  auto* cell = model_->PutShape(position.Row, position.Column, type);
  view_->SpawnShape(*cell, 0.0f, 0.0f);
  return cell;
}

ICellCtrl* GridCtrl::PutShape(const ShapeSpawnData& spawnData) {
  auto* cell = PutShape(spawnData.Position, spawnData.Type);
  // Must follow the placing above, since the flag belongs to the piece that is now in the cell.
  cell->SetIsShapeFromPopCtrl(spawnData.IsShapeFromPopCtrl);
  TryInstantiateCellEffectCtrlsOnPut(*cell, spawnData.CellEffectTypeToTemplate);
  return cell;
}

// Fills the model and creates the effects but no picture; PlayRefillFrame asks the view for that
// right afterwards, because a refilled piece falls in.
ICellCtrl* GridCtrl::SpawnPutShape(int32_t row, int32_t column, ShapeType type, bool isShapeFromPopCtrl,
                                   const ShapeSpawnData::TemplateMap& templates) {
  auto* cell = model_->PutShape(row, column, type);
  cell->SetIsShapeFromPopCtrl(isShapeFromPopCtrl);
  TryInstantiateCellEffectCtrlsOnPut(*cell, templates);
  return cell;
}

void GridCtrl::TryInstantiateCellEffectCtrlsOnPut(ICellCtrl& cellCtrl, const ShapeSpawnData::TemplateMap& templates) {
  CellEffectType own{};
  // A piece whose own effect type is among the templates gets its controller from the loop below.
  // Without this test it would be given a default one as well.
  if (!CellEffectUtils::TryDefineType(cellCtrl.ShapeType(), own) || !templates.contains(own))
    cellEffectManager_->TryInstantiateCtrl(cellCtrl.ShapeType(), &cellCtrl.Shape(), nullptr, nullptr);
  const auto p = cellCtrl.Position();
  for (const auto& [type, t] : templates) cellEffectManager_->InstantiateCtrl(p.Row, p.Column, t);
}

void GridCtrl::ReplaceShape(ICellCtrl& cellCtrl, ShapeType type) {
  if (cellCtrl.ContainsShapeView()) view_->DetachShape(cellCtrl, false, true);
  // The old piece leaves the counts of its pop controller; the new one is not counted.
  shapeGenerator_->OnRemoveShape(cellCtrl.ShapeType(), cellCtrl.ShapeGroup(), cellCtrl.IsShapeFromPopCtrl());
  cellCtrl.SetIsShapeFromPopCtrl(false);
  PutShape(cellCtrl.Position(), type);
}

// Changes the model alone. A caller that wants the picture to follow must deal with the view
// itself.
void GridCtrl::ReplaceShapeModel(ICellCtrl& cellCtrl, ShapeType targetType) {
  RemoveShape(cellCtrl);
  cellCtrl.SetIsShapeFromPopCtrl(false);
  model_->PutShape(cellCtrl.Position().Row, cellCtrl.Position().Column, targetType);
}

void GridCtrl::RemoveShape(ICellCtrl& cellCtrl) {
  // The generator is told while the cell still knows its type and group; after the model's removal
  // they would be gone. The picture is not touched here, so callers detach it themselves.
  shapeGenerator_->OnRemoveShape(cellCtrl.ShapeType(), cellCtrl.ShapeGroup(), cellCtrl.IsShapeFromPopCtrl());
  // The emptied piece object is no longer counted when it comes back filled.
  cellCtrl.SetIsShapeFromPopCtrl(false);
  model_->RemoveShape(cellCtrl);
}

void GridCtrl::RemoveShapes(const std::vector<ICellCtrl*>& cellCtrls) {
  for (auto* cell : cellCtrls) RemoveShape(*cell);
}

void GridCtrl::SetCellEnabled(int32_t row, int32_t column, bool value) {
  auto* cell = model_->Get(row, column);
  // Needed for more than speed: the model changes its available count on every call, so a repeated
  // request would shift it.
  if (cell->IsAvailable() == value) return;
  if (!value) {
    // The piece goes through the normal removal first, so the counts stay right.
    if (cell->ContainsShapeView()) view_->DetachShape(*cell, false, true);
    // Has to come before the cell is disabled, because removal puts the cell into the empty set
    // and disabling then takes it out again.
    if (!cell->IsEmpty()) RemoveShape(*cell);
  }
  model_->SetCellEnabled(row, column, value);
  if (value) view_->AttachTile(*cell);
  else view_->DetachTile(*cell);
}

// ---- colliders ----------------------------------------------------------------------

void GridCtrl::SetCellCtrlColliderEnable(int32_t row, int32_t column, bool enable) {
  auto* cell = model_->Get(row, column);
  if (cell->View()) cell->View()->SetColliderEnabled(enable);
  // The listener is told even when the cell has no view, so it hears of the change for blocked
  // cells too.
  if (CellCtrlColliderListener) CellCtrlColliderListener->OnChangeCellCtrlColliderEnable(row, column, enable);
}

void GridCtrl::EnableAllCellsColliders() {
  model_->ForEachCell([&](ICellCtrl& c) { SetCellCtrlColliderEnable(c.Position().Row, c.Position().Column, true); });
}

void GridCtrl::DisableAllCellsColliders() {
  model_->ForEachCell([&](ICellCtrl& c) { SetCellCtrlColliderEnable(c.Position().Row, c.Position().Column, false); });
}

// ---- queries ------------------------------------------------------------------------

bool GridCtrl::IsSimpleFreeResource(const ICellCtrl& cell) const {
  return cell.IsAvailable() && !cell.IsCaptured() && !cell.IsMatchBlocked() &&
         ShapeUtils::IsDefinedNonSpecial(cell.ShapeGroup());
}

ICellCtrl* GridCtrl::GetFirstFreeSimpleShape() const {
  return GetFirstFreeSimpleShapeEx([this](ICellCtrl& c) { return IsSimpleFreeResource(c); });
}

ICellCtrl* GridCtrl::GetFirstFreeSimpleShapeEx(const std::function<bool(ICellCtrl&)>& check) const {
  ICellCtrl* found = nullptr;
  model_->ForEachCell([&](ICellCtrl& c) {
    // ForEachCell cannot stop early, so the first hit is kept and the check is not called for the
    // cells after it.
    if (!found && check(c)) found = &c;
  });
  return found ? found : model_->GetNull();
}

// An undefined start cell means the search begins at the start of the board; otherwise it goes on
// from the given cell, so passing the last result back steps through the candidates.
ICellCtrl* GridCtrl::GetFirstFreeSimpleShapes(const ICellCtrl& startCell) const {
  ICellCtrl* cell = startCell.IsUndefined() ? GetFirstFreeSimpleShape() : GetNextMatchable(startCell);
  while (!cell->IsUndefined()) {
    // A matchable cell need not be a free simple piece, so each candidate is tested again.
    if (IsSimpleFreeResource(*cell)) return cell;
    cell = GetNextMatchable(*cell);
  }
  return model_->GetNull();
}

// Both filters are optional: a null set excludes nothing and an empty function accepts every
// position. The result is the null cell, not nullptr, when nothing fits.
ICellCtrl* GridCtrl::TryGetFirsSimpleShapeEx(ShapeType type, const ICellCtrl& cellFirst, const CellCtrlSet* except,
                                            const std::function<bool(int32_t, int32_t)>& checkShapeFunc) const {
  ICellCtrl* cell = GetNextMatchable(cellFirst);
  while (!cell->IsUndefined()) {
    const auto p = cell->Position();
    if (cell->ShapeType() == type && IsSimpleFreeResource(*cell) && (!checkShapeFunc || checkShapeFunc(p.Row, p.Column)) &&
        !(except && except->contains(cell)))
      return cell;
    cell = GetNextMatchable(*cell);
  }
  return model_->GetNull();
}

// Captured cells are not ruled out separately here; what counts is that the cell is matchable, has
// the type and is not in the excluded set.
bool GridCtrl::HaveMatchebleShapeMore(ShapeType type, const CellCtrlSet& exceptCells) const {
  bool found = false;
  model_->ForEachCell([&](ICellCtrl& c) {
    if (c.IsMatchable() && c.ShapeType() == type && !exceptCells.contains(&c)) found = true;
  });
  return found;
}

// Lists the cells where a super piece may be placed, in board order. Monsters, supers, unbreakable
// pieces and captured cells are always left out; the four flags each admit one more kind of cell.
std::vector<ICellCtrl*> GridCtrl::GetCellsForSuperBundle(bool allowFromPopCtrl, bool allowBunusesAndAntibonuses,
                                                         bool allowSettingShapes, bool allowNearbySuper) const {
  std::vector<ICellCtrl*> out;
  model_->ForEachCell([&](ICellCtrl& c) {
    const auto type = c.ShapeType();
    if (!c.IsAvailable() || type == ShapeType::Monster || ShapeUtils::IsSuper(type) || ShapeUtils::IsUnbreakable(type))
      return;
    // Diagonal neighbours belong to the around set too, so without the flag a cell touching a
    // super at a corner is also skipped.
    if (!allowNearbySuper)
      for (auto d : GridNeighbor::AroundNeighborTypes)
        if (model_->TryGetNeighbor(c.Position(), d)->ShapeGroup() == ShapeGroup::Super) return;
    if (c.IsCaptured()) return;
    if (c.IsShapeFromPopCtrl() && !allowFromPopCtrl) return;
    if ((c.ShapeGroup() == ShapeGroup::Antibonus || c.ShapeGroup() == ShapeGroup::Bonus) && !allowBunusesAndAntibonuses)
      return;
    // Asks the generator whether the level sets a piece at this position, so such pieces are not
    // overwritten unless allowed.
    if (!allowSettingShapes && shapeGenerator_->IsCellForSettingShape(c.Position().Row, c.Position().Column)) return;
    out.push_back(&c);
  });
  return out;
}

// Without the immunity check one controller of the type is enough. With it, there must be at least
// one whose cell and piece are both open to boosters.
bool GridCtrl::ContainsEffect(CellEffectType type, bool checkImmunityToBooster) const {
  for (auto* ctrl : cellEffectManager_->GetCtrls(type)) {
    if (!checkImmunityToBooster) return true;
    auto& cell = ctrl->OwnerCellCtrl();
    if (!cell.EffectStack().IsOwnerImmunityToBooster(nullptr) &&
        !cell.ShapeEffectStack().IsOwnerImmunityToBooster(nullptr))
      return true;
  }
  return false;
}

void GridCtrl::AddEffect(CellEffectType type, const ICellCtrl& cellCtrl) {
  cellEffectManager_->InstantiateCtrl(cellCtrl.Position().Row, cellCtrl.Position().Column, type);
}

// ---- turn events --------------------------------------------------------------------

void GridCtrl::OnTurnMatchesProcessing(bool) { view_->OnTurnMatchesProcessing(); }

// The special piece is chosen while the match is still forming its collapse and is kept under the
// match's address until OnMatchCollapsed places it. On a king level none is stored.
void GridCtrl::OnMatchCollapsing(const CellsMatch& match, bool isKingLevel) {
  if (isKingLevel) return;
  // Matches are keyed by address and a later match of the turn may get a
  // freed one's: it starts with nothing of the old match's.
  matchToBlowUpSpawnDatas_.erase(&match);
  ShapeSpawnData spawnData;
  if (shapeGenerator_->TryGenerateSuperShape(match, spawnData)) matchToBlowUpSpawnDatas_[&match].push_back(spawnData);
}

void GridCtrl::OnMatchCollapsed(const CellsMatch& match) {
  if (auto* found = matchToBlowUpSpawnDatas_.TryGet(&match)) {
    // Taken out before use, so a match freed after this cannot hand it on.
    const std::vector<ShapeSpawnData> spawns = std::move(*found);
    matchToBlowUpSpawnDatas_.erase(&match);
    for (const auto& spawnData : spawns) {
      if (observer_) observer_->OnMatchCollapsedShapeSpawning(spawnData);
      PutShape(spawnData);
    }
  }
  // Must come before the removed counts are reported below, because melted snowmen are added to
  // those counts.
  MeltSnowmenBeside(match);
  cellEffectManager_->OnMatchCollapsed(match);
  UpdateAppliedCellEffectCtrls();
  // The report also clears the counts, so the next match starts from zero and nothing is reported
  // twice.
  UpdateRemovedCellEffectCtrls();
  cellEffectManager_->AnnulDamagedCtrlCount();
  cellEffectManager_->AnnulIncreasedCtrlCount();
  for (auto& dug : diggedCtrlList_) dug->OnMatchCollapsed(match);
}

// Each snowman beside the matched pieces takes one hit per match; a melted
// one leaves the board and is reported as removed, so its goal counts it.
void GridCtrl::MeltSnowmenBeside(const CellsMatch& match) {
  // Hits are gathered before any snowman is touched, so the board does not change during the scan.
  // The search in the list drops repeats: a snowman next to three matched cells still takes one
  // hit.
  std::vector<SnowmanCtrl*> hit;
  for (auto* source : match.Sources())
    for (auto side : GridNeighbor::CrossNeighborTypes) {
      auto* cell = model_->TryGetNeighbor(source->Position(), side);
      if (!cell || cell->IsUndefined() || !ShapeUtils::IsSnowman(cell->ShapeType())) continue;
      const auto type = cell->ShapeType() == ShapeType::Snowman ? CellEffectType::Snowman : CellEffectType::SnowmanStrong;
      for (auto* effect : cell->ShapeEffectStack().Get(type))
        if (auto* snowman = dynamic_cast<SnowmanCtrl*>(effect);
            snowman && std::find(hit.begin(), hit.end(), snowman) == hit.end())
          hit.push_back(snowman);
    }
  for (auto* snowman : hit) {
    // A snowman that withstands the hit stays on the board and is not counted.
    if (!snowman->TakeMatchBeside()) continue;
    auto& cell = snowman->OwnerCellCtrl();
    // Read before the piece is removed, so the count below does not depend on the snowman still
    // being there.
    const CellEffectType type = snowman->Type();
    view_->BlowUpShapeSimultaneous(cell, {});
    // The test avoids a second removal, which would tell the generator about the same piece twice.
    if (!cell.IsEmpty()) RemoveShape(cell);
    cellEffectManager_->TypeToRemovedCtrlCount()[type] += 1;
  }
}

void GridCtrl::OnTurnMatchesProcessed(bool defaultTurnMode) {
  view_->OnTurnMatchesProcessed();
  cellEffectManager_->OnTurnMatchesProcessed(defaultTurnMode);
  shapeGenerator_->OnTurnMatchesProcessed();
  // Drops the stored pieces of matches that never reached OnMatchCollapsed; their addresses mean
  // nothing in the next turn.
  matchToBlowUpSpawnDatas_.clear();
  // Comes after the effect manager's end of turn, so effects created there are reported as well.
  UpdateAppliedCellEffectCtrls();
}

// The counts are cleared even without an observer, so they do not pile up until one is set.
void GridCtrl::UpdateAppliedCellEffectCtrls() {
  if (observer_) observer_->OnAppliedCellEffectCtrls(cellEffectManager_->TypeToInstantiatedCtrlCount());
  cellEffectManager_->AnnulInstantiatedCtrlCount();
}

void GridCtrl::UpdateRemovedCellEffectCtrls() {
  if (observer_) observer_->OnRemovedCellEffectCtrls(cellEffectManager_->TypeToRemovedCtrlCount());
  cellEffectManager_->AnnulRemovedCtrlCount();
}

void GridCtrl::DiggedCtrlUnlocked(DiggedCtrl& diggedCtrl) {
  if (observer_) observer_->OnDiggedUnlocked(diggedCtrl);
}

// ---- move routines ------------------------------------------------------------------

void GridCtrl::PrepareRefill() {
  // Works out the whole refill in advance on the virtual grid; the real board stays as it is until
  // the frames are played.
  gridMovesGenerator_->MakeMoves();
  const auto& spawned = gridMovesGenerator_->GetSpawnVirtualCellCtrls();
  // A refill that brings no new piece leaves the one-type choice for the next one.
  if (specialGenerateCtrl_.CanRefill() && !spawned.empty()) specialGenerateCtrl_.OneRefill(spawned);
  else shapeGenerator_->Refill(gridMovesGenerator_->VirtualGrid(), spawned);
  // The controllers returned here are kept until FinishRefill, which hands them back to the
  // manager.
  shiftedEffectCtrls_ = cellEffectManager_->OnRefillShiftStarted(gridMovesGenerator_->ShiftedPositions());
}

// Carries out one planned frame and gives the time to wait for it. When no frame is left it
// returns false and leaves the duration as it was.
bool GridCtrl::PlayRefillFrame(float& duration) {
  const auto* frame = gridMovesGenerator_->TakeFrame();
  if (!frame) return false;
  MaxDurationAnimation = 0.0f;
  for (auto* command : *frame) {
    switch (command->Type) {
      case GridMovesCommand::TypeCommand::Swap: {
        const float d = MoveShape(*model_->Get(command->RowFrom, command->ColumnFrom),
                                  *model_->Get(command->RowTo, command->ColumnTo));
        // The moves of a frame run side by side, so the longest one sets the wait: 0.2 and 0.3
        // seconds give 0.3, not 0.5. A stop adds no time.
        MaxDurationAnimation = std::max(MaxDurationAnimation, d);
        break;
      }
      case GridMovesCommand::TypeCommand::Stop: {
        // A stop names its cell in the From fields, while a spawn uses the To fields.
        auto* cell = model_->Get(command->RowFrom, command->ColumnFrom);
        if (cell->ContainsShapeView()) view_->FallBounceShape(*cell);
        break;
      }
      case GridMovesCommand::TypeCommand::Spawn: {
        auto* cell = SpawnPutShape(command->RowTo, command->ColumnTo, command->ShapeType, command->ShapeFromPopCtrl,
                                   command->CellEffectTypeToTemplate);
        MaxDurationAnimation = std::max(MaxDurationAnimation, view_->FillSpawnShape(*cell, 1, *cell));
        break;
      }
    }
  }
  duration = MaxDurationAnimation;
  return true;
}

// Must follow the last frame, when the pieces have reached their cells. The saved list is cleared
// so that it does not reach into the next refill.
void GridCtrl::FinishRefill() {
  cellEffectManager_->OnRefillShiftCompleted(shiftedEffectCtrls_);
  shiftedEffectCtrls_.clear();
  cellEffectManager_->OnGridRefilled();
}

engine::Routine GridCtrl::Refill() {
  PrepareRefill();
  float duration = 0.0f;
  // A frame without duration, such as one made of stops alone, runs straight into the next without
  // giving up control.
  while (PlayRefillFrame(duration))
    if (duration != 0.0f) co_await engine::WaitForSeconds(duration);
  FinishRefill();
}

float GridCtrl::MoveShape(ICellCtrl& cellCtrlFrom, ICellCtrl& cellCtrlTo) {
  // The model is swapped rather than overwritten, so the cell left behind takes over what the
  // target held, normally the empty piece.
  model_->SwapShapes(cellCtrlFrom, cellCtrlTo);
  return view_->MoveShape(cellCtrlFrom, cellCtrlTo);
}

engine::Routine GridCtrl::SwapShapes(std::vector<ICellCtrl*> cellCtrls) {
  // The negative duration selects the animation manager's standard time for a gesture.
  co_await SwapShapes(std::move(cellCtrls), -1.0f, 1.0f, true);
}

// The list is taken by value because the routine outlives the call that starts it.
engine::Routine GridCtrl::SwapShapes(std::vector<ICellCtrl*> cellCtrls, float gestureMoveDuration, float speedMod,
                                     bool swapModels) {
  float duration = gestureMoveDuration < 0.0f ? Animation().GestureMoveDuration() : gestureMoveDuration;
  // A higher speed shortens the time: 0.3 seconds at speed 2 becomes 0.15. The speed must not be
  // zero.
  duration /= speedMod;
  SwapShapesSimultanious(cellCtrls, duration, swapModels);
  co_await engine::WaitForSeconds(duration);
}

void GridCtrl::SwapShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float gestureMoveDuration,
                                      bool swapModels) {
  // Swaps the first two cells, so the list needs at least two. Passing false moves the pictures
  // and leaves the model as it was.
  if (swapModels) model_->SwapShapes(*cellCtrls[0], *cellCtrls[1]);
  view_->ShiftShapesSimultanious(cellCtrls, gestureMoveDuration);
}

// Joins two specials into one. For cells {A, B} the piece in B is kept and A is lost; the list
// must hold two different cells, because both are dereferenced.
engine::Routine GridCtrl::WedShapes(std::vector<ICellCtrl*> cellCtrls, ShapeType weddingType) {
  ICellCtrl* keep = CellsMatch::DefineWeddingCellCtrl(cellCtrls);
  ICellCtrl* lose = nullptr;
  for (auto* c : cellCtrls)
    if (c != keep) {
      lose = c;
      break;
    }
  co_await view_->WedShapes(*lose, *keep);
  co_await engine::WaitForSeconds(Animation().WeddingSpawnSuperDelay());
  // Follows the animation and the delay, so the picture is still there while it plays. The lost
  // piece goes through the normal removal and leaves the generator's counts.
  view_->DetachShape(*lose, false, true);
  RemoveShape(*lose);
  // Replaces the kept piece in the same step as the other one vanishes, so just the combined
  // special is left to see.
  ReplaceShape(*keep, weddingType);
  co_await engine::WaitForSeconds(Animation().WeddingAfterSpawnDelay());
}

void GridCtrl::SetShape(ICellCtrl& cellCtrlTo, ICellCtrl& cellCtrlFrom, float adjustDuration) {
  auto* view = cellCtrlFrom.ShapeView();
  // The source cell receives a fresh piece object in exchange, so it never holds a null one. The
  // view pointer is read before this exchange.
  auto shape = cellCtrlFrom.Model().ExchangeShape(std::make_unique<::Shape>());
  SetShape(cellCtrlTo, cellCtrlFrom.Position(), std::move(shape), view, adjustDuration, false);
}

void GridCtrl::SetShape(ICellCtrl& cellCtrlTo, const GridPosition&, std::unique_ptr<::Shape> shape,
                        IShapeView* shapeView, float adjustDuration, bool) {
  // The returned piece is not kept, so whatever the target cell held is destroyed here.
  model_->SetShape(cellCtrlTo, std::move(shape));
  view_->SetShape(cellCtrlTo, shapeView, adjustDuration);
}

engine::Routine GridCtrl::ShiftMoveShapes(std::vector<ICellCtrl*> cellCtrls, int32_t idxOffset,
                                          Vector2 adjustDistance) {
  // Pictures already in their cells leave nothing to glide; a line that was
  // dragged by whole cells still rotates, at once.
  const bool inPlace = adjustDistance.x == 0.0f && adjustDistance.y == 0.0f;
  if (inPlace && idxOffset <= 0) co_return;
  const auto step = view_->CellOffset();
  // The distance is divided by the cell step, so the duration is based on cells travelled and not
  // on the size of the board on screen.
  const float duration =
      inPlace ? 0.0f : view_->CalcMoveDuration(adjustDistance.x / step.x, adjustDistance.y / step.y);
  const int32_t n = static_cast<int32_t>(cellCtrls.size());
  if (idxOffset <= 0) {
    // Without an offset the pieces stay where they belong, and their pictures glide back into
    // place.
    for (auto* cell : cellCtrls) view_->AdjustShape(*cell, duration);
  } else {
    // Afterwards the cell at index i holds the piece that was at (i - offset) mod n.
    std::vector<std::unique_ptr<::Shape>> shapes;
    std::vector<IShapeView*> views;
    // All pieces are lifted out before any is put down. Placing them one by one would destroy
    // pieces that have not moved yet.
    for (auto* cell : cellCtrls) {
      views.push_back(cell->ShapeView());
      shapes.push_back(cell->Model().ExchangeShape(std::make_unique<::Shape>()));
    }
    for (int32_t i = 0; i < n; ++i) {
      // The remainder of a negative number is negative in C++, so n is added before the second
      // remainder. With n = 5 and an offset of 2, index 0 gives -2, then 3, and takes the piece
      // from index 3; index 4 takes the one from index 2.
      const int32_t from = ((i - idxOffset) % n + n) % n;
      SetShape(*cellCtrls[static_cast<std::size_t>(i)], cellCtrls[static_cast<std::size_t>(from)]->Position(),
               std::move(shapes[static_cast<std::size_t>(from)]), views[static_cast<std::size_t>(from)], duration,
               false);
    }
  }
  // With the pictures already in place the rotation is done at once, and there is nothing to wait
  // for.
  if (!inPlace) co_await engine::WaitForSeconds(duration);
}
