/*
 * Joins the drawn level HUD to the tutorial's hints and converts between the board's world and the
 * screen. The constructor builds the finger, bubble, blocker and click catcher;
 * InitGridShadowOverlay is a second step, which adds the board's shadow overlay and rebuilds the
 * helper around the same widgets. Questions about a HUD part go from its screen rectangle through
 * the camera to world units, while hint requests go the other way. A press on the click catcher
 * can also be shared with the board, through PassesPressToBoard.
 */
#include "level/scenario/LevelScenarioHud.h"

#include <algorithm>
#include <cmath>

#include "board_view/BoardOverlays.h"
#include "board_view/DrawnGridView.h"
#include "board_view/PieceTemplates.h"
#include "board/GridCtrl.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/hints/HintFingerOverHud.h"
#include "level/hints/HintTemplates.h"
#include "level/hud/HudBuild.h"
#include "level/hud/LevelUIManager.h"
#include "level/scenario/ScenarioHintDialog.h"
#include "level/scenario/UIBlocker.h"

namespace {

// Over the HUD's own canvas: the blocker, the bubble, then the click catcher over all.
constexpr int kBlockerOrder = 50;
constexpr int kBubbleOrder = 60;
// By default the catcher lies over the blocker (50) but under the finger (58) and the bubble (60);
// at 70 it covers them all.
constexpr int kCatcherOrder = 55;
constexpr int kCatcherOverOrder = 70;
// The finger over the HUD's buttons and the blocker, under the bubble.
constexpr int kFingerOrder = 58;
// The finger's width in board cells.
constexpr float kFingerCells = 0.6f;

// The part's screen rectangle; a hidden part has none unless its laid-out place is asked for.
engine::Rect ScreenBounds(engine::Transform* part, bool evenHidden = false) {
  // A null part, or one without a RectTransform, gives an empty rectangle.
  auto* rt = dynamic_cast<engine::RectTransform*>(part);
  if (!rt || (!evenHidden && !rt->GetGameObject().ActiveInHierarchy())) return {};
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  // Opposite corners are sorted by value, so a mirrored part still gets a positive width and
  // height.
  const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Both board and camera may be null. Without a board the finger has no parent and assumes cells
// one unit wide; without a camera, world and screen coordinates are taken as equal.
LevelScenarioHud::LevelScenarioHud(LevelUIManager& hud, engine::Transform& canvasRoot, engine::RectTransform& hudArea,
                                   board_view::DrawnGridView* board, engine::Camera* camera)
    : hud_(hud), board_(board), camera_(camera) {
  using namespace hud::build;
  UIBlocker* blocker = hints::BuildUIBlocker(canvasRoot);
  blocker->canvas->SetSortingOrder(kBlockerOrder);
  blocker->InitialSortingOrder = kBlockerOrder;
  blocker->Unblock();
  ScenarioHintDialog* bubble = hints::BuildScenarioHintDialog(hudArea);
  bubble->canvas->SetSortingOrder(kBubbleOrder);
  bubble->InitialSortingOrder = kBubbleOrder;
  bubble->Init(nullptr);

  engine::GameObject* catcher = Fill("ClickableScreenOverlay", &canvasRoot);
  auto* canvas = catcher->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kCatcherOrder);
  // Fully transparent: the picture gives the button an area to click without showing anything.
  Picture(*catcher, "Sprites/blank_white", engine::ImageType::Simple, true)->SetColor({0, 0, 0, 0});
  catcherButton_ = catcher->AddComponent<engine::Button>();
  catcher->SetActive(false);
  catcher_ = catcher;

  // A first estimate of the cell size; InitGridShadowOverlay fits the finger again.
  const float cell = board ? board->CellOffset().x : 1.0f;
  HintFingerCtrl* finger = hints::BuildHintFinger(board ? &board->GetTransform() : nullptr, cell * kFingerCells,
                                                  board ? board->OverBoardPeakLayerID : 0);
  if (finger) fingerOverHud_ = HintFingerOverHud::Build(canvasRoot, kFingerOrder, *finger, camera);
  // The first null is the shadow overlay, which does not exist yet.
  displayer_ = std::make_unique<ScenarioHintFingerDisplayerHelper>(finger, nullptr, bubble, blocker, &hudArea, nullptr);
}

LevelScenarioHud::~LevelScenarioHud() = default;

void LevelScenarioHud::InitGridShadowOverlay(GridCtrl& gridCtrl) {
  // Stored before the early returns, because OverBoardCell needs the grid even when no overlay can
  // be made. A repeated call updates the grid and keeps the first overlay.
  grid_ = &gridCtrl;
  board_view::DrawnGridView* board = board_.Get();
  if (!board || overlay_) return;
  engine::GameObject* go = engine::Templates::Instantiate(board_view::PieceTemplates::GridShadowOverlay, &board->GetTransform());
  auto* overlay = go ? go->GetComponent<GridShadowOverlayCtrl>() : nullptr;
  if (!overlay) return;
  // Over the whole view the camera shows, in front of the board's pieces.
  const engine::Rect view = camera_ ? camera_->WorldViewRect() : engine::Rect{-10, -10, 20, 20};
  go->GetTransform().SetPosition({view.Center().x, view.Center().y, 0});
  // Half as much again as the view, to leave a margin around it: the fallback view of 20 by 20
  // gives a scale of 30 by 30.
  go->GetTransform().SetLocalScale({view.width * 1.5f, view.height * 1.5f, 1});
  // Taken after the scaling, so it holds the fitted scale and not the template's.
  overlay->InitialLocalScale = go->GetTransform().LocalScale();
  overlay->SetSortingLayerID(board->BoardPeakLayerID);
  overlay->InitialSortingLayerID = board->BoardPeakLayerID;
  overlay->Init(gridCtrl);
  overlay_ = overlay;
  HintFingerCtrl* finger = displayer_->Finger();
  // The board's cells have their size now.
  if (finger) hints::FitHintFinger(*finger, board->CellOffset().x * kFingerCells);
  // The widgets must be read out of the old helper before the assignment below destroys it. The
  // bubble's parent serves as the area again.
  ScenarioHintDialog* bubble = displayer_->Dialog();
  UIBlocker* blocker = displayer_->Blocker();
  auto* area = dynamic_cast<engine::RectTransform*>(bubble ? bubble->GetTransform().Parent() : nullptr);
  displayer_ = std::make_unique<ScenarioHintFingerDisplayerHelper>(finger, overlay, bubble, blocker, area, nullptr);
}

std::optional<engine::Vector3> LevelScenarioHud::CellWorldPosition(GridPosition position) const {
  if (!board_) return std::nullopt;
  return board_->CellWorldPosition(position);
}

ShadowOverlayCtrl* LevelScenarioHud::ShadowOverlay() { return overlay_.Get(); }

framework::IPooledView* LevelScenarioHud::TakeFingerTrail() {
  board_view::DrawnGridView* board = board_.Get();
  if (!board || !board->ShapeFlyTrailViewPool) return nullptr;
  return board->ShapeFlyTrailViewPool->Pop();
}

void LevelScenarioHud::ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                                              std::function<void()> onClickAction) {
  // Works on a copy, since the caller's data is const and in world units while the helper expects
  // screen units.
  HintDialogData screen = hintData;
  screen.position = ToScreen(hintData.position);
  const float ppu = camera_ ? camera_->PixelsPerUnit() : 1.0f;
  // An offset is a length and not a point, so it is scaled but not moved: 0.5 units at 100 pixels
  // per unit become 50 pixels.
  screen.positionOffset = hintData.positionOffset * ppu;
  // The rectangle is converted just when adjusting is asked for; otherwise it is passed on as
  // given.
  if (hintData.adjust) screen.adjustToRect = ToScreen(hintData.adjustToRect);
  displayer_->ShowScenarioHintDialog(screen, textPlace, std::move(onClickAction));
}

engine::Vector2 LevelScenarioHud::ToScreen(engine::Vector2 world) const {
  if (!camera_) return world;
  const engine::Vector3 p = camera_->WorldToScreenPoint({world.x, world.y, 0});
  return {p.x, p.y};
}

engine::Vector3 LevelScenarioHud::ToWorld(engine::Vector2 screen) const {
  if (!camera_) return {screen.x, screen.y, 0};
  engine::Vector3 p = camera_->ScreenToWorldPoint({screen.x, screen.y, 0});
  // The board's world is treated as flat, so the depth from the camera is dropped.
  p.z = 0;
  return p;
}

engine::Rect LevelScenarioHud::ToScreen(const engine::Rect& world) const {
  // Two opposite corners are converted and then sorted, which keeps the size positive even if an
  // axis changes direction.
  const engine::Vector2 a = ToScreen({world.XMin(), world.YMin()}), b = ToScreen({world.XMax(), world.YMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::Rect LevelScenarioHud::ToWorld(const engine::Rect& screen) const {
  const engine::Vector3 a = ToWorld({screen.XMin(), screen.YMin()}), b = ToWorld({screen.XMax(), screen.YMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A hidden or missing part has an empty rectangle centred on screen point (0, 0), so the answer is
// that corner's place in the world, not the world's origin.
engine::Vector3 LevelScenarioHud::WorldCentreOf(engine::Transform* part) const {
  const engine::Rect r = ScreenBounds(part);
  return ToWorld(r.Center());
}

// The whole rectangle is converted before measuring, so the size is in world units.
engine::Vector2 LevelScenarioHud::WorldSizeOf(engine::Transform* part) const {
  const engine::Rect r = ToWorld(ScreenBounds(part));
  return {r.width, r.height};
}

engine::Rect LevelScenarioHud::HudSafeWorldRect() const { return ToWorld(displayer_->HudSafeWorldRect()); }

// The first of these widgets that exists speaks for all boosts; with none the size is zero.
engine::Vector2 LevelScenarioHud::GetBoostSize() const {
  for (auto type : {item_subtypes::BoostType::GetResources, item_subtypes::BoostType::AddMoves,
                    item_subtypes::BoostType::Dynamite})
    if (LevelBoostWidget* widget = hud_.BoostWidget(type)) return WorldSizeOf(&widget->GetTransform());
  return {};
}

engine::Vector3 LevelScenarioHud::DefineBoostPosition(item_subtypes::BoostType type) const {
  if (LevelBoostWidget* widget = hud_.BoostWidget(type)) return WorldCentreOf(&widget->GetTransform());
  // No button for it (a king level hides the boost panel): the panel's own
  // place on the bottom bar, not the screen's corner.
  return ToWorld(ScreenBounds(hud_.Part("BoostsPanel"), true).Center());
}

engine::Vector3 LevelScenarioHud::DefineRRPosition(ShapeType type) const {
  RequiredResourceView* view = hud_.GoalView(type);
  // Unlike a hidden part, a goal without a view gives the world's origin.
  return view ? WorldCentreOf(&view->GetTransform()) : engine::Vector3{};
}

engine::Rect LevelScenarioHud::RRWorldBounds(ShapeType type) const {
  RequiredResourceView* view = hud_.GoalView(type);
  if (!view) return {};
  engine::Rect screen = ScreenBounds(&view->GetTransform());
  if (framework::TextView* count = view->counterTextView.Get()) {
    const engine::Rect c = ScreenBounds(&count->GetTransform());
    // Grows the rectangle to cover both picture and count: a picture from x 10 to 50 and a count
    // from 40 to 70 give 10 to 70, a width of 60.
    const float x0 = std::min(screen.XMin(), c.XMin()), y0 = std::min(screen.YMin(), c.YMin());
    const float x1 = std::max(screen.XMax(), c.XMax()), y1 = std::max(screen.YMax(), c.YMax());
    screen = {x0, y0, x1 - x0, y1 - y0};
  }
  return ToWorld(screen);
}

engine::Vector3 LevelScenarioHud::DefineShiftPosition() const { return WorldCentreOf(hud_.Part("ShiftArea")); }

engine::Vector2 LevelScenarioHud::ShiftBoundsSize() const { return WorldSizeOf(hud_.Part("ShiftArea")); }

engine::Vector3 LevelScenarioHud::DefineMovesPosition() const { return WorldCentreOf(hud_.Part("MovesPanel")); }

engine::Vector2 LevelScenarioHud::MovesBoundsSize() const { return WorldSizeOf(hud_.Part("MovesPanel")); }

engine::Vector3 LevelScenarioHud::DefineCrystalWidgetPosition() const { return WorldCentreOf(hud_.Part("CrystalBar")); }

void LevelScenarioHud::SetBoostAllowability(item_subtypes::BoostType type, bool allow) {
  // Remembered even when the boost has no widget, so BoostAllowed still answers for it.
  boostAllowed_[type] = allow;
  if (LevelBoostWidget* widget = hud_.BoostWidget(type)) widget->ShowAllowability(allow);
}

bool LevelScenarioHud::BoostAllowed(item_subtypes::BoostType type) const {
  auto it = boostAllowed_.find(type);
  // A boost that was never set counts as allowed.
  return it == boostAllowed_.end() || it->second;
}

void LevelScenarioHud::EnableAllScreenClick(std::function<void()> action, bool overTheShadowOverlay) {
  engine::GameObject* catcher = catcher_.Get();
  if (!catcher) return;
  // The high order lets a tap on the bubble reach the catcher too; the low one leaves bubble and
  // finger above it.
  catcher->GetComponent<engine::Canvas>()->SetSortingOrder(overTheShadowOverlay ? kCatcherOverOrder : kCatcherOrder);
  catcherButton_->OnClick().AddListener(std::move(action));
  catcher->SetActive(true);
}

// Puts back the order, the listeners and the active state together; calling it while the catcher
// is already off does no harm.
void LevelScenarioHud::DisableAllScreenClick() {
  engine::GameObject* catcher = catcher_.Get();
  if (!catcher) return;
  catcher->GetComponent<engine::Canvas>()->SetSortingOrder(kCatcherOrder);
  catcherButton_->OnClick().RemoveAllListeners();
  catcher->SetActive(false);
}

// Reads the catcher's own switch, so a hidden parent does not change the answer.
bool LevelScenarioHud::AllScreenClickEnabled() const { return catcher_ && catcher_->ActiveSelf(); }

// Tells whether the current press should reach the board although the catcher covers it. The
// choice is made once, on the frame the pointer goes down, and holds through dragging and release;
// the first call with no pointer activity clears it.
bool LevelScenarioHud::PassesPressToBoard(engine::Vector2 screen) {
  if (!engine::Input::PointerHeld() && !engine::Input::PointerDown() && !engine::Input::PointerUp()) {
    boardPress_ = false;
    return false;
  }
  const int64_t frame = engine::Time::FrameCount();
  // Several calls may come in one frame. If the press starts on frame 10, the first call decides
  // and runs the action, and a second call on frame 10 returns the stored choice without running
  // it again.
  if (engine::Input::PointerDown() && boardPressFrame_ != frame) {
    boardPressFrame_ = frame;
    engine::GameObject* catcher = catcher_.Get();
    // The catcher must be the topmost UI under the pointer, so a press on a bubble or button above
    // it stays with that widget. The point must also lie on an available cell.
    boardPress_ = catcher && catcher->ActiveInHierarchy() &&
                  engine::EventSystem::GetInstance().RaycastUI(screen) == catcher && OverBoardCell(screen);
    // Runs after the choice is stored, so an action that switches the catcher off does not take
    // the press away from the board.
    if (boardPress_) catcherButton_->OnClick().Invoke();
  }
  return boardPress_;
}

bool LevelScenarioHud::OverBoardCell(engine::Vector2 screen) const {
  board_view::DrawnGridView* board = board_.Get();
  // False until InitGridShadowOverlay has supplied the grid.
  if (!board || !grid_) return false;
  const engine::Vector3 world = ToWorld(screen);
  // A cell reaches half an offset to each side of its centre: with an offset of 1, a centre at x =
  // 2 covers 1.5 to 2.5, edges included. The absolute value allows for an offset that is negative
  // on an axis.
  const float halfX = std::abs(board->CellOffset().x) / 2, halfY = std::abs(board->CellOffset().y) / 2;
  bool over = false;
  grid_->Model().ForEachCell([&](ICellCtrl& cell) {
    // Once a cell matches, the rest of the walk is skipped so that a later cell cannot reset the
    // result. Unavailable cells never match.
    if (over || !cell.IsAvailable()) return;
    const engine::Vector3 at = board->CellWorldPosition(cell.Position());
    over = std::abs(world.x - at.x) <= halfX && std::abs(world.y - at.y) <= halfY;
  });
  return over;
}

void LevelScenarioHud::ShowScenarioMessage(const std::string& message) { hud_.ShowMessageDialog(message, {}, false); }
