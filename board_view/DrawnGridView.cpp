/*
 * Builds and stocks the drawn board: it measures where the cells go, creates cell, tile and port
 * objects from named templates, fills the view pools and hands out piece views from them. Init
 * comes first, because the layout it computes is read by InstantiateCell, the port code and the
 * position lookups. OnLoad turns a load name into one loader, and the loaders fill the pools,
 * clips, sprites and template paths that later calls read. A pooled kind must therefore be loaded
 * before PopShapeViewFromPool is asked for it. Pools made with an idle time are also handed to a
 * trimmer that Update advances.
 */
#include "board_view/DrawnGridView.h"

#include <stdexcept>

#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "board_view/GridViewTemplates.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/motion/AnimationClip.h"
#include "framework/animation/AnimationManager.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/UtilitiesRoutines.h"
#include "items/IItemManager.h"

namespace board_view {

namespace {
// One tick is 100 nanoseconds. MakePool uses this to turn idle seconds into the whole ticks its
// pools take.
constexpr int64_t kTicksPerSecond = 10'000'000;
}

DrawnGridView::DrawnGridView() = default;
DrawnGridView::~DrawnGridView() = default;

// Before Init has stored a manager this falls back to the shared instance, so duration queries
// also work on a board that is not set up yet.
framework::AnimationManager& DrawnGridView::AnimationMng() const {
  return animationMng_ ? *animationMng_ : framework::AnimationManager::Instance();
}

// Built afresh on each call from whichever manager is current, so there is no cached table to
// refresh when Init brings another manager.
BoardDurations DrawnGridView::Durations() const { return BoardDurations(AnimationMng()); }

float DrawnGridView::CalcMoveDuration(float rowDistance, float columnDistance) const {
  return Durations().CalcMoveDuration(rowDistance, columnDistance);
}

// The inventory names its sprites; the pictures are in the shapes atlases.
SpritePtr DrawnGridView::ShapeSprite(ShapeType type) {
  // Fallback name made from the enum's text. It is kept when there is no inventory, or when the
  // inventory's state for this type has no normal sprite.
  std::string name = "resource_" + framework::EnumToString(type);
  if (shapeSpriteSource_) {
    if (auto sprite = shapeSpriteSource_->GetItemWidgetSpriteState(type).Normal) name = sprite->Name;
  }
  // The cache is keyed by sprite name, not by piece type. When the inventory starts naming another
  // sprite for a type, the new name misses here and is looked up, while the old entry stays valid.
  auto it = shapeSprites_.find(name);
  if (it != shapeSprites_.end()) return it->second;
  SpritePtr sprite;
  // The atlases are tried in this order and the first one that has the name wins, so a name
  // present in both comes from the plain shapes.
  for (const char* atlas : {"Sprites/shapes", "Sprites/composite_shapes"})
    if (auto a = engine::Resources::LoadAtlas(atlas); a && (sprite = a->GetSprite(name))) break;
  // A failed lookup is stored as well. Later calls for that name get the null sprite back at once
  // and do not go through the atlases again.
  shapeSprites_[name] = sprite;
  return sprite;
}

// ---- paths and instances

std::string DrawnGridView::PrefabPath(std::string_view name) const {
  // The constant already ends in a slash, so the name is appended directly: "level_grid_tile"
  // becomes "Prefabs/Grid/level_grid_tile".
  return "Prefabs/" + std::string(ResourcesGridPath) + std::string(name);
}
// Effects sit one folder below the grid templates: "Spawn" becomes "Prefabs/Grid/Effects/Spawn".
std::string DrawnGridView::EffectPath(std::string_view name) const {
  return "Prefabs/" + std::string(ResourcesEffectsPath) + std::string(name);
}
// Clips use the same grid folder under another root: "shape_hit" is loaded from
// "Animations/Grid/shape_hit".
ClipPtr DrawnGridView::LoadAnimationClip(std::string_view name) const {
  return engine::AnimationClip::Load("Animations/" + std::string(ResourcesGridPath) + std::string(name));
}

// The callers test the result for null and decide for themselves what a missing template means: an
// exception for cells and pool items, a silent skip for tiles and ports.
engine::GameObject* DrawnGridView::Instantiate(const std::string& path, engine::Transform* parent) const {
  return engine::Templates::Instantiate(path, parent);
}

// Makes a pool whose items are created from one template, and enters it in the name map and, if it
// has an idle time, in the trimmer. The caller owns the returned pool; both registries keep plain
// pointers to it.
template <typename T>
std::unique_ptr<framework::DynamicObjectPool<T>> DrawnGridView::MakePool(const std::string& name,
                                                                         const std::string& templatePath, int capacity,
                                                                         int count, float idleSeconds,
                                                                         std::function<void(T&)> prepare) {
  // The path and the preparer are captured by copy, because the pool keeps this creator and can
  // call it long after the arguments of MakePool are gone.
  auto create = [this, templatePath, prepare]() -> T* {
    engine::GameObject* go = Instantiate(templatePath, &GetTransform());
    // Throwing instead of returning null keeps empty entries out of the pool, so code that pops a
    // view need not test for a bad template.
    if (!go) throw std::runtime_error("The board template '" + templatePath + "' is missing.");
    T* item = go->GetComponent<T>();
    if (!item) throw std::runtime_error("The board template '" + templatePath + "' has no view of the pool's kind.");
    // Runs when an item is created, not each time it is popped, so it suits wiring that lasts for
    // the item's whole life, such as the sound manager of the monsters.
    if (prepare) prepare(*item);
    return item;
  };
  // For example, 30 seconds become 300,000,000 ticks, and 0 seconds stay 0, which the next lines
  // treat as "do not trim".
  const auto idle = static_cast<int64_t>(idleSeconds * static_cast<float>(kTicksPerSecond));
  auto pool = std::make_unique<framework::DynamicObjectPool<T>>(capacity, count, create, idle);
  if (idle > 0) poolTrimmer_.RegisterPool(pool.get());
  // Loading again under the same name makes the map point at the newest pool.
  poolsByName_[name] = pool.get();
  return pool;
}

// Answers null for a name whose loader has not run, so a caller can use it to ask whether a pool
// exists.
framework::IPool* DrawnGridView::Pool(const std::string& name) const {
  auto it = poolsByName_.find(name);
  return it == poolsByName_.end() ? nullptr : it->second;
}

// With a delay of zero or less the action runs inside this call, and its results are visible to
// the caller on return. Otherwise it is scheduled and counted in liveRoutines_ until it fires.
void DrawnGridView::After(float delay, std::function<void()> action) {
  if (delay <= 0) {
    action();
    return;
  }
  ++liveRoutines_;
  auto run = [this, action = std::move(action)] {
    // Lowered before the action runs, so the action does not count itself. If it schedules another
    // delayed action, the count goes from 1 to 0 and back to 1.
    --liveRoutines_;
    action();
  };
  framework::Utilities::InvokeCoroutine(*this, std::move(run), delay, false);
}

// ---- set-up

void DrawnGridView::Init(framework::AnimationManager& animationMng, int rows, int columns, int startAvailableRow,
                         int endAvailableRow, int startAvailableColumn, int endAvailableColumn) {
  // Only the address is kept, so the manager has to outlive the board's use of it.
  animationMng_ = &animationMng;
  // On a repeated Init the tween container is emptied before the positions its tweens may work
  // with are measured again.
  tweenContainer_.Dispose();
  // Must precede the next two calls: the centre container is placed from layout_, and the ports
  // from both layout_ and part_.
  Measure(rows, columns, startAvailableRow, endAvailableRow, startAvailableColumn, endAvailableColumn);
  InitCenterContainer();
  InitPorts();
}

// Gathers the designer-set fields and the current state of the backdrop into one plain value, so
// the measuring code needs no access to the board object itself.
GridViewLayoutInput DrawnGridView::LayoutInput() const {
  GridViewLayoutInput in;
  in.GridPanPixel = GridPanPixel;
  in.CellDistancePixel = CellDistancePixel;
  in.ShapeScale = ShapeScale;
  in.LocalScale = GetTransform().LocalScale();
  const auto sprite = Sprite();
  // Without a backdrop sprite, 100 pixels count as one unit, which keeps the pixel distances
  // convertible.
  in.PixelsPerUnit = sprite ? sprite->PixelsPerUnit() : 100.0f;
  in.BackdropSize = BoundsSize();
  return in;
}

// Stores the part next to the layout measured from it, because InitPorts later needs the two
// together and they must describe the same board.
void DrawnGridView::Measure(int rows, int columns, int startAvailableRow, int endAvailableRow,
                            int startAvailableColumn, int endAvailableColumn) {
  part_ = {rows, columns, startAvailableRow, endAvailableRow, startAvailableColumn, endAvailableColumn};
  layout_ = GridViewLayout::Measure(LayoutInput(), part_);
}

void DrawnGridView::InitCenterContainer() {
  // The container is optional. When it is set, its depth is reset to 0 along with the move to the
  // measured centre.
  if (CenterContainer)
    CenterContainer->SetLocalPosition({layout_.localCenterPosition.x, layout_.localCenterPosition.y, 0});
}

void DrawnGridView::InitPorts() {
  // A board without a port holder simply has no ports. InstantiatePort relies on this check, since
  // it uses the holder without testing it.
  if (!PortsView) return;
  // Ports of an earlier set-up are removed first; otherwise a second Init would leave two sets on
  // top of each other.
  for (auto* go : portObjects_) engine::Destroy(go);
  portObjects_.clear();
  PortsInput ports;
  ports.LeftRightPanPixel = PortsLeftRightPanPixel;
  ports.TopBottomPanPixel = PortsTopBottomPanPixel;
  // The port sprite's numbers, read from one copy.
  if (engine::GameObject* probe = Instantiate(PrefabPath(portPrefab), nullptr)) {
    if (auto* view = probe->GetComponent<framework::SpriteView>()) {
      // A pixel density of zero or less is replaced by 100, so the port placement is not given a
      // scale it cannot divide by.
      ports.PortPixelsPerUnit = view->PixelsPerUnit() > 0 ? view->PixelsPerUnit() : 100.0f;
      ports.PortExtentY = view->BoundsExtents().y;
    }
    // The probe was made without a parent and only to be measured, so it goes away before the real
    // ports are placed.
    engine::Destroy(probe);
  }
  for (const PortPlace& p : PortPlaces(LayoutInput(), part_, layout_, ports)) InstantiatePort(p.x, p.y, p.direction);
  // New ports start out hidden; set-up alone does not show them.
  HidePorts();
}

void DrawnGridView::InstantiatePort(float x, float y, framework::Direction direction) {
  engine::GameObject* go = Instantiate(PrefabPath(portPrefab), &PortsView->GetTransform());
  if (!go) return;
  // Local to the board: the holder sits at the board's origin.
  go->GetTransform().SetPosition(GetTransform().TransformPoint({x, y, 0}));
  if (auto* view = go->GetComponent<framework::SpriteView>()) view->SetDirection(direction);
  // Recorded even when the template has no sprite view, so the next InitPorts can still destroy
  // the object.
  portObjects_.push_back(go);
}

int DrawnGridView::PortCount() const { return static_cast<int>(portObjects_.size()); }

// Works from the measured layout alone, with depth 0 on the board, so it needs Init but no cell
// object.
engine::Vector3 DrawnGridView::CellWorldPosition(GridPosition position) const {
  const engine::Vector2 local = layout_.LocalCellPosition(position.Row, position.Column);
  return GetTransform().TransformPoint({local.x, local.y, 0});
}

ICellCtrl* DrawnGridView::CellAtWorldPoint(engine::Vector2 world) const {
  // Several colliders can lie under one point. Those that fail the test below are passed over, and
  // the first one that belongs to a cell of this board is the answer.
  for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(world)) {
    auto* cell = collider->GetGameObject().GetComponent<CellColliderView>();
    // Another board's cells (or anything else with a collider) are not ours.
    if (cell && cell->CellCtrl && cell->GetTransform().IsChildOf(&GetTransform())) return cell->CellCtrl;
  }
  return nullptr;
}

ICellCtrl* DrawnGridView::CellAtScreenPoint(engine::Vector2 screen, const engine::Camera* camera) const {
  // A null camera means the main one. If there is no main camera either, the lookup ends without a
  // cell.
  if (!camera) camera = engine::Camera::Main();
  if (!camera) return nullptr;
  // Only x and y of the converted point are used, because the collider test is two-dimensional.
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return CellAtWorldPoint({world.x, world.y});
}

// Builds two nested objects: an outer one with the touch collider, placed and scaled by the
// layout, and the cell view inside it. Init must have run, and a missing collider template or cell
// view throws, because the board cannot work without its cells.
void DrawnGridView::InstantiateCell(ICellCtrl& cellCtrl) {
  engine::GameObject* colliderGo = Instantiate(PrefabPath(cellColliderPrefab), &GetTransform());
  if (!colliderGo) throw std::runtime_error("The cell collider template is missing.");
  colliderGo->GetTransform().SetLocalScale(layout_.cellScale);
  const GridPosition p = cellCtrl.Position();
  const engine::Vector2 local = layout_.LocalCellPosition(p.Row, p.Column);
  colliderGo->GetTransform().SetLocalPosition({local.x, local.y, 0});
  auto* collider = colliderGo->GetComponent<CellColliderView>();
  // This back link is what CellAtWorldPoint follows from a touched collider to the model cell. The
  // model cell therefore has to live as long as the collider can be hit.
  if (collider) collider->CellCtrl = &cellCtrl;

  // As a child of the collider object, the cell view takes over its position and scale and needs
  // no placing of its own.
  engine::GameObject* cellGo = Instantiate(PrefabPath(cellPrefab), &colliderGo->GetTransform());
  auto* cellView = cellGo ? cellGo->GetComponent<::CellView>() : nullptr;
  if (!cellView) throw std::runtime_error("The cell template has no cell view.");
  // Has to happen before AttachTile below, which finds the drawn view through the model cell and
  // would throw without it.
  cellCtrl.SetView(cellView);
  if (collider) cellView->SetCollider(collider->Collider.Get());
  // These four containers share the scale measured for pieces; the container for additions has a
  // scale of its own.
  for (engine::Transform* c : {cellView->TileContainer(), cellView->BottomContainer(), cellView->TopContainer(),
                               &cellView->ShapeContainer()->GetTransform()})
    c->SetLocalScale(layout_.shapeContainerScale);
  cellView->AdditionContainer()->SetLocalScale(layout_.additionContainerScale);
  // Unavailable cells still get a collider and a view, but no tile is drawn for them.
  if (cellCtrl.IsAvailable()) AttachTile(cellCtrl);
}

// Gives null both when the cell has no view and when its view is of another kind, since a dynamic
// cast of a null pointer is null.
IDrawnCellView* DrawnGridView::ViewOf(const ICellCtrl& cellCtrl) const {
  return dynamic_cast<IDrawnCellView*>(cellCtrl.View());
}

// For callers that cannot go on without a drawn view; the exception names the cell, which a null
// dereference would not.
IDrawnCellView& DrawnGridView::CellView(const ICellCtrl& cellCtrl) const {
  auto* view = ViewOf(cellCtrl);
  if (!view) throw std::out_of_range("The cell " + cellCtrl.ToString() + " has no drawn view.");
  return *view;
}

void DrawnGridView::AttachTile(ICellCtrl& cellCtrl) {
  auto& cellView = CellView(cellCtrl);
  engine::GameObject* go = Instantiate(PrefabPath(tilePrefab), cellView.TileContainer());
  auto* tile = go ? go->GetComponent<framework::SpriteView>() : nullptr;
  // Unlike a missing cell template, a missing tile is tolerated: the cell stays in use without a
  // background picture.
  if (!tile) return;
  cellView.SetTileView(tile);
  SpritePtr sprite;
  // The picture is no game draw: a drawn board fills as a headless one.
  if (!tileSprites.empty())
    sprite = tileSprites[static_cast<std::size_t>(
        engine::Random::Cosmetic().Range(0, static_cast<int>(tileSprites.size())))];
  else sprite = tile->Sprite();
  // A tile has no direction and brings no effect, hence the undefined direction and the null
  // pointer.
  AttachCellSpriteView(cellView, cellView.TileContainer(), *tile, sprite, framework::Direction::Undefined, nullptr);
}

void DrawnGridView::DetachTile(ICellCtrl& cellCtrl) {
  auto& cellView = CellView(cellCtrl);
  // Loops over a copy of the child list, because destroying a child may change the container's own
  // list during the loop. Every child goes, not just the tile that was attached last.
  for (engine::Transform* child : std::vector<engine::Transform*>(cellView.TileContainer()->Children()))
    engine::Destroy(&child->GetGameObject());
  // Clears the cell's pointer so that it does not go on referring to a destroyed tile.
  cellView.SetTileView(nullptr);
}

// Shared last step for sprites put on a cell. The view is attached to its container first, since
// the local position zeroed further down is relative to that parent.
void DrawnGridView::AttachCellSpriteView(IDrawnCellView& cellView, engine::Transform* container,
                                         framework::ISpriteView& view, SpritePtr sprite,
                                         framework::Direction direction, ParticleView* effect) {
  cellView.AttachView(container, view);
  framework::SpriteViewExtensions::SetGraphics(view, std::move(sprite), direction);
  // The view may come from a pool and still carry a tint from its last use.
  view.ResetColor();
  view.ZeroLocalPosition(true);
  TryPlayEffectSimultaneous(cellView, effect);
}

// ---- loading

void DrawnGridView::OnLoad(const std::string& what, int count) {
  // The names are matched exactly, including case. The count reaches only the loaders whose pools
  // grow with the board; the others ignore it. An unknown name is logged and otherwise skipped, so
  // the caller gets no exception.
  if (what == "Common") LoadCommon(count);
  else if (what == "Crystal") LoadCrystal();
  else if (what == "Gul") LoadGul();
  else if (what == "Monster") LoadMonster();
  else if (what == "Snowman") LoadSnowman();
  else if (what == "SnowmanStrong") LoadSnowmanStrong();
  else if (what == "Dynamite") LoadDynamite();
  else if (what == "Ice") LoadIce(count);
  else if (what == "Pinned") LoadPinned();
  else if (what == "BlockerCommonTap") LoadBlockerCommon(true, count);
  else if (what == "BlockerCommon") LoadBlockerCommon(false, count);
  else if (what == "Plate") LoadPlate();
  else if (what == "Cloud") LoadCloud();
  else if (what == "Digged") LoadDigged();
  else if (what == "Guided") LoadGuided();
  else engine::Log::Get("board_view")->error("Unknown board load '{}'.", what);
}

// Loads what every board needs, whatever blockers it has. The argument sizes the piece pool and
// two of the highlight pools; the other pools have fixed sizes.
void DrawnGridView::LoadCommon(int availableCellCount) {
  const int count = availableCellCount;
  shapePreCollapseClip = LoadAnimationClip("shape_pre_collapse");
  shapeBlowUpClip = LoadAnimationClip("shape_blow_up");
  shapeFlyStartClip = LoadAnimationClip("shape_fly_start");
  shapeFlyFinishClip = LoadAnimationClip("shape_fly_finish");
  shapeFallBounceClip = LoadAnimationClip("shape_fall_bounce");
  fireworkActivationClip = LoadAnimationClip("firework_activation");
  propellerActivationClip = LoadAnimationClip("propeller_activation");
  propellerFlyingClip = LoadAnimationClip("propeller_flying");
  railsHActivationClip = LoadAnimationClip("rails_h_activation");
  railsVActivationClip = LoadAnimationClip("rails_v_activation");
  InitShapeBlowUpColorData();
  convertShapeShowClip = LoadAnimationClip("convert_shape_show");
  convertShapeHideClip = LoadAnimationClip("convert_shape_hide");
  shapeHitClip = LoadAnimationClip("shape_hit");
  shapeHighlightClip = LoadAnimationClip("shape_highlight");
  HighlightHitCellDuration = BoardDurations::HighlightHitCell();

  // One and a half views per cell, rounded down: 63 cells give a capacity of 94 and a count of 63.
  // The idle time of 0 keeps plain pieces out of the trimmer.
  shapeViewPool = MakePool<PooledShapeViewBase>("shapeViewPool", PrefabPath(shapePrefab), count * 3 / 2, count, 0);
  // The first argument is the text under which Pool finds the result. It is spelled like the
  // member being filled, but nothing ties the two together, so a renamed member needs its text
  // changed too.
  auto effects = [this](const char* field, const char* name, int n, float idle) {
    return MakePool<framework::PooledParticleSystemView>(field, EffectPath(name), n, n, idle);
  };
  // Special pieces use the same element type as plain ones, which lets PopShapeViewFromPool treat
  // both alike.
  auto specials = [this](const char* field, const char* name, int n) {
    return MakePool<PooledShapeViewBase>(field, PrefabPath(name), n, n, 30);
  };
  shapeBlowUpEffectViewPool = effects("shapeBlowUpEffectViewPool", "ShapeBlowUp", 8, 30);
  shapeFlyBlowUpStartEffectViewPool = effects("shapeFlyBlowUpStartEffectViewPool", "ShapeFlyBlowUpStart", 8, 30);
  shapeFlyFinishEffectViewPool = effects("shapeFlyFinishEffectViewPool", "ShapeFlyFinish", 8, 30);
  ShapeFlyTrailViewPool =
      MakePool<framework::PooledTrailRendererView>("ShapeFlyTrailViewPool", EffectPath("ShapeFlyTrail"), 8, 8, 30);
  scotchHViewPool = specials("scotchHViewPool", "level_grid_scotch_h", 2);
  scotchVViewPool = specials("scotchVViewPool", "level_grid_scotch_v", 2);
  scotchBlowUpChildEffectViewPool = effects("scotchBlowUpChildEffectViewPool", "ScotchBlowUpChild", 8, 30);
  railsHViewPool = specials("railsHViewPool", "level_grid_rails_h", 1);
  railsVViewPool = specials("railsVViewPool", "level_grid_rails_v", 1);
  scotchRailsTailBracketEffectViewPool =
      effects("scotchRailsTailBracketEffectViewPool", "ScotchRailsTailBracket", 8, 30);
  scotchRailsGrandFinalEffectViewPool = effects("scotchRailsGrandFinalEffectViewPool", "ScotchRailsGrandFinal", 8, 30);
  fireworkViewPool = specials("fireworkViewPool", "level_grid_firework", 1);
  fireworkRocketTailEffectViewPool = effects("fireworkRocketTailEffectViewPool", "FireworkRocketTail", 4, 30);
  fireworkFinishBlowUpEffectViewPool = effects("fireworkFinishBlowUpEffectViewPool", "FireworkFinishBlowUp", 8, 30);
  SalutRedEffectViewPool = effects("SalutRedEffectViewPool", "SalutRed", 4, 30);
  SalutYellowEffectViewPool = effects("SalutYellowEffectViewPool", "SalutYellow", 4, 30);
  propellerViewPool = specials("propellerViewPool", "level_grid_propeller", 1);
  propellerFullEffectViewPool = effects("propellerFullEffectViewPool", "PropellerFull", 1, 30);
  propellerExplosionEffectViewPool = effects("propellerExplosionEffectViewPool", "PropellerExplosion", 2, 30);
  propellerTornadoEffectViewPool = effects("propellerTornadoEffectViewPool", "PropellerTornado", 1, 30);
  propellerGatherEffectViewPool = effects("propellerGatherEffectViewPool", "PropellerGather", 4, 30);
  specialShapeBlowUpEffectViewPool = effects("specialShapeBlowUpEffectViewPool", "SpecialShapeBlowUp", 2, 30);
  spawnEffecViewPool = effects("spawnEffecViewPool", "Spawn", 2, 30);
  convertShapeEffectViewPool = effects("convertShapeEffectViewPool", "ShapeConvert", 3, 30);
  highlightViewPool =
      MakePool<framework::PooledSpriteView>("highlightViewPool", PrefabPath(highlightPrefab), 8, 8, 30);
  boostGetResourcesTapHighlightViewPool = MakePool<framework::PooledParticleSystemView>(
      "boostGetResourcesTapHighlightViewPool", EffectPath("BoostGetResourcesTapHighlight"), count / 2, 8, 30);
  boostGetResourcesUseHighlightViewPool = MakePool<framework::PooledParticleSystemView>(
      "boostGetResourcesUseHighlightViewPool", EffectPath("BoostGetResourcesUseHighlight"), count / 2, 8, 30);
}

void DrawnGridView::LoadCommonCrystalGul() {
  // The crystal load and the gul load both need this pool. Without the flag the second of them
  // would replace it and destroy the first one's pool.
  if (commonCrystalGulLoaded_) return;
  shapeFlyBlowUpEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "shapeFlyBlowUpEffectViewPool", EffectPath("ShapeFlyBlowUp"), 8, 8, 120);
  commonCrystalGulLoaded_ = true;
}

void DrawnGridView::LoadCrystal() {
  LoadCommonCrystalGul();
  crystalFlyStartClip = LoadAnimationClip("crystal_fly_start");
  crystalFlyStartEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "crystalFlyStartEffectViewPool", EffectPath("CrystalFlyStart"), 5, 5, 120);
}

void DrawnGridView::LoadGul() {
  LoadCommonCrystalGul();
  gulFlyStartClip = LoadAnimationClip("gul_fly_start");
  gulFlyStartEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "gulFlyStartEffectViewPool", EffectPath("GulFlyStart"), 8, 8, 60);
}

void DrawnGridView::LoadMonster() {
  // Fetched once and captured by pointer for every monster the pool creates. Without a sound
  // manager the views are created but their Init is not called.
  framework::SoundManager* sound = MonsterSoundMng();
  monsterViewPool = MakePool<MonsterView>("monsterViewPool", PrefabPath("level_grid_monster"), 8, 8, 120,
                                          [sound](MonsterView& view) {
                                            if (sound) view.Init(*sound);
                                          });
  if (auto atlas = engine::Resources::LoadAtlas("Sprites/blocker_monster"))
    blockMonsterSprite = atlas->GetSprite("block_monster");
  monsterTapClip = LoadAnimationClip("monster_shape_tap");
  monsterBlowUpClip = LoadAnimationClip("monster_blow_up");
  monsterBoomEffectViewPool = MakePool<framework::PooledParticleSystemView>("monsterBoomEffectViewPool",
                                                                            EffectPath("MonsterBoom"), 4, 4, 120);
}

// Snowmen have no pool; only the template's path is kept. The filled optional also marks the kind
// as loaded, which PopShapeViewFromPool checks.
void DrawnGridView::LoadSnowman() { snowmanPrefab = PrefabPath("level_grid_snowman"); }
void DrawnGridView::LoadSnowmanStrong() { snowmanStrongPrefab = PrefabPath("level_grid_snowman_strong"); }

void DrawnGridView::LoadDynamite() {
  dynamtieMiniboomEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "dynamtieMiniboomEffectViewPool", EffectPath("DynamiteChildExplosion"), 8, 8, 120);
}

// The capacity follows the board while the count is a quarter of it: 64 cells give 64 and 16.
void DrawnGridView::LoadIce(int availableCellCount) {
  iceIncBlockEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "iceIncBlockEffectViewPool", EffectPath("IceIncBlock"), availableCellCount, availableCellCount / 4, 45);
  iceDecBlockEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "iceDecBlockEffectViewPool", EffectPath("IceDecBlock"), availableCellCount, availableCellCount / 4, 45);
  // Emptied before the atlas is tried, so a missing atlas leaves no sprites rather than those of
  // an earlier load.
  blockIceSprites_.clear();
  if (auto atlas = engine::Resources::LoadAtlas("Sprites/blocker_ice")) blockIceSprites_ = atlas->Sprites();
}

void DrawnGridView::LoadPinned() {
  if (auto atlas = engine::Resources::LoadAtlas("Sprites/blocker_pinned")) {
    pinnedSpriteBack = atlas->GetSprite("gum1");
    pinnedSpriteTop = atlas->GetSprite("gum2");
  }
}

// Serves two load names that differ only in the tap clip. The pool is sized at two sprites per
// cell: 64 cells give a capacity of 128 and a count of 64.
void DrawnGridView::LoadBlockerCommon(bool loadTap, int availableCellCount) {
  spriteViewPool = MakePool<framework::PooledSpriteView>("spriteViewPool", PrefabPath("level_grid_sprite"),
                                                         availableCellCount * 2, availableCellCount, 120);
  if (loadTap) blockerTapClip = LoadAnimationClip("blocker_tap");
}

void DrawnGridView::LoadPlate() { plateBackbonePrefab = PrefabPath("level_grid_plate"); }
void DrawnGridView::LoadCloud() { cloudBackbonePrefab = PrefabPath("level_grid_cloud"); }
void DrawnGridView::LoadDigged() { diggedViewPrefab = PrefabPath("level_grid_digged"); }
// Besides keeping the path, this raises the flag that IsGuidedRequestTargetsInit reports.
void DrawnGridView::LoadGuided() {
  guidedPlacePrefab = PrefabPath("level_grid_guided_place");
  isGuidedRequestTargetsInit_ = true;
}

void DrawnGridView::LoadFinishWin() {
  laserEffectViewPool =
      MakePool<framework::PooledParticleSystemView>("laserEffectViewPool", EffectPath("Laser"), 3, 3, 0);
}

void DrawnGridView::LoadFinishWinChestEvent() {
  clickableRewardBoxEffectViewPool = MakePool<framework::PooledParticleSystemView>(
      "clickableRewardBoxEffectViewPool", EffectPath("ClickableRewardBox"), 4, 4, 0);
}

ParticleView* DrawnGridView::GetRewardChestEffect() {
  // Loads on first use, so the effect can be had even when the chest event was not loaded
  // beforehand.
  if (!clickableRewardBoxEffectViewPool) LoadFinishWinChestEvent();
  return clickableRewardBoxEffectViewPool->Pop();
}

// Only the tweens are dropped here; pools, ports and cell objects stay as they are.
void DrawnGridView::Dispose() { tweenContainer_.Dispose(); }

// Not pooled: each call creates a new object under the board. The result is null when the template
// or its particle view is missing.
ParticleView* DrawnGridView::GetWeddingSplashEffect() {
  engine::GameObject* go = Instantiate(EffectPath("WeddingSplash"), &GetTransform());
  return go ? go->GetComponent<framework::SinglePooledParticleSystemView>() : nullptr;
}

// A view comes about in one of three ways: popped from the pool of its kind, created singly from a
// template, or popped from the plain pool and given a sprite.
SortingSpriteView* DrawnGridView::PopShapeViewFromPool(ShapeType type) {
  // Generic because the monster pool has another element type than the rest. A null pool means the
  // kind's load has not run, and the message names the kind.
  auto pooled = [type](auto* pool) -> SortingSpriteView* {
    if (!pool) throw std::logic_error("The pieces of kind " + framework::EnumToString(type) + " were not loaded.");
    auto* view = pool->Pop();
    // Pooled views are reused, so the type is set on every pop rather than once at creation.
    view->SetType(type);
    return view;
  };
  auto single = [this, type](const std::string& path) -> SortingSpriteView* {
    engine::GameObject* go = Instantiate(path, &GetTransform());
    auto* view = go ? go->GetComponent<SingleShapeViewBase>() : nullptr;
    if (!view) throw std::logic_error("The piece template '" + path + "' is missing.");
    view->SetType(type);
    // Some templates serve several types, as the rails pairings do. Where the template carries
    // this part, it is told which type to arrange itself for.
    if (auto* layout = go->GetComponent<KindLayout>()) layout->Apply(type);
    return view;
  };
  // The specials, pairings, monsters and snowmen are drawn by their
  // templates' parts; a plain piece shows the inventory's picture.
  auto plain = [&]() -> SortingSpriteView* {
    SortingSpriteView* view = pooled(shapeViewPool.get());
    // Has to follow every pop, since the view may last have shown a piece of another type.
    view->SetSprite(ShapeSprite(type));
    return view;
  };
  switch (type) {
    case ShapeType::Monster: return pooled(monsterViewPool.get());
    case ShapeType::Snowman:
      if (!snowmanPrefab) throw std::logic_error("Snowmen were not loaded.");
      return single(*snowmanPrefab);
    case ShapeType::SnowmanStrong:
      if (!snowmanStrongPrefab) throw std::logic_error("Strong snowmen were not loaded.");
      return single(*snowmanStrongPrefab);
    case ShapeType::ScotchH: return pooled(scotchHViewPool.get());
    case ShapeType::ScotchV: return pooled(scotchVViewPool.get());
    case ShapeType::RailsH: return pooled(railsHViewPool.get());
    case ShapeType::RailsV: return pooled(railsVViewPool.get());
    case ShapeType::Propeller: return pooled(propellerViewPool.get());
    case ShapeType::Firework: return pooled(fireworkViewPool.get());
    case ShapeType::ScotchHScotchH:
    case ShapeType::ScotchHScotchV: return single(PrefabPath("level_grid_scotchh_scotchv"));
    case ShapeType::ScotchHRailsH: return single(PrefabPath("level_grid_scotch_h_rails_h"));
    case ShapeType::ScotchVRailsH: return single(PrefabPath("level_grid_scotch_v_rails_h"));
    case ShapeType::ScotchHRailsV: return single(PrefabPath("level_grid_scotch_h_rails_v"));
    case ShapeType::ScotchVRailsV: return single(PrefabPath("level_grid_scotch_v_rails_v"));
    case ShapeType::ScotchHFirework: return single(PrefabPath("level_grid_scotchh_firework"));
    case ShapeType::ScotchVFirework: return single(PrefabPath("level_grid_scotchv_firework"));
    // All three combinations of two rails share one template, and the type passed on by the helper
    // tells them apart.
    case ShapeType::RailsHRailsH:
    case ShapeType::RailsHRailsV:
    case ShapeType::RailsVRailsV: return single(PrefabPath("level_grid_rails_rails"));
    case ShapeType::RailsHPropeller: return single(PrefabPath("level_grid_railsh_propeller"));
    case ShapeType::RailsHFirework: return single(PrefabPath("level_grid_railsh_firework"));
    case ShapeType::RailsVPropeller: return single(PrefabPath("level_grid_railsv_propeller"));
    case ShapeType::RailsVFirework: return single(PrefabPath("level_grid_railsv_firework"));
    case ShapeType::PropellerPropeller: return single(PrefabPath("level_grid_propeller_propeller"));
    case ShapeType::PropellerFirework: return single(PrefabPath("level_grid_propeller_firework"));
    case ShapeType::FireworkFirework: return single(PrefabPath("level_grid_firework_firework"));
    // The one type that yields null, so callers that may pass it have to test the result.
    case ShapeType::Empty: return nullptr;
    default: return plain();
  }
}

// ---- HUD anchors

framework::ISortingOrder& DrawnGridView::GetUI(CollapseType collapseType) {
  framework::ISortingOrder* ui = nullptr;
  switch (collapseType) {
    case CollapseType::RequiredResource:
    case CollapseType::OrderForBuilder: ui = leftUI; break;
    case CollapseType::ToMoves: ui = movesUI; break;
    case CollapseType::ToCrystals: ui = crystalBarUI; break;
    default: break;
  }
  return ui ? *ui : framework::NullSortingOrder::Instance();
}

void DrawnGridView::OnTurnMatchesProcessing() {
  turnMatchesProcessing_ = true;
  // Two collapse types lead to the left anchor, so it is visited twice in this loop and again in
  // the resetting one; its sorting calls have to bear repetition.
  for (CollapseType t : framework::EnumValues<CollapseType>()) GetUI(t).SetSortingLayerID(BoardLayerID);
}

// Counterpart of OnTurnMatchesProcessing: the two are meant as a pair, and the anchors stay on the
// board's layer until this one runs.
void DrawnGridView::OnTurnMatchesProcessed() {
  turnMatchesProcessing_ = false;
  for (CollapseType t : framework::EnumValues<CollapseType>()) GetUI(t).ResetSortingLayerID();
}

// Uses unscaled time, so idle views keep ageing at the normal rate while the game is slowed down
// or paused.
void DrawnGridView::Update() { poolTrimmer_.TryTrim(engine::Time::UnscaledDeltaTime()); }

}  // namespace board_view
