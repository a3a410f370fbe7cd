/*
 * Builds the sandbox scene in code: a board of plain pieces with the combined ones placed on it, a
 * camera that keeps it framed, and a canvas of buttons. The board is filled first and then handed
 * to the logic, which from then on finds its cells there. One table drives both the pieces placed
 * and the buttons, so an entry adds the two together. A button calls the logic through a Ref,
 * which makes a click harmless once the logic is gone. A file-level pointer gives other code the
 * current logic.
 */
#include "devtools/SandboxScene.h"

#include <stdexcept>

#include "board/GridCtrl.h"
#include "board/ShapeType.h"
#include "board_view/BoardFraming.h"
#include "board_view/DrawnGridView.h"
#include "board_view/GridViewTemplates.h"
#include "content/LevelData.h"
#include "content/XMLZonesLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "framework/animation/AnimationManager.h"
#include "meta/menu/MenuBuilders.h"
#include "meta/menu/MenuScenes.h"

namespace devtools {

namespace {

// Not an owner. It is set once the board is ready, so a build that throws before that leaves the
// former value.
DummyLevelLogic* current = nullptr;

// Owns the sandbox's board for the scene's life.
class SandboxBoard final : public engine::Behaviour {
 public:
  // Declared before ctrl so that it is destroyed after it: the controller is built from this data.
  std::unique_ptr<LevelData::PartData> part;
  std::unique_ptr<GridCtrl> ctrl;
  engine::Ref<DummyLevelLogic> logic;

  void OnDestroy() override {
    // Compared first, so that tearing down an older scene does not clear the pointer to a newer
    // one.
    if (current == logic.Get()) current = nullptr;
    ctrl.reset();
  }
};

// Frames the board in the upper part of the screen, the buttons' room below it.
class SandboxFraming final : public engine::Behaviour {
 public:
  // The room under the board, a share of the board's height.
  static constexpr float ButtonRoom = 0.55f;
  engine::Ref<engine::Camera> Camera;
  engine::Ref<board_view::DrawnGridView> Board;

  void Frame() {
    engine::Camera* camera = Camera.Get();
    board_view::DrawnGridView* board = Board.Get();
    // Does nothing until the camera, the board and its renderer are all there; a later frame tries
    // again.
    if (!camera || !board || !board->SpriteRenderer()) return;
    engine::Rect shown = board->SpriteRenderer()->Bounds();
    const float room = shown.height * ButtonRoom;
    // Lowers the bottom edge and leaves the top where it was. A board 8 high starting at y = 0
    // gets 4.4 of room and becomes 12.4 high from y = -4.4.
    shown.y -= room;
    shown.height += room;
    const auto frame = board_view::FrameBoard(shown, camera->Aspect(), board_view::BoardFraming::Margin);
    auto& t = camera->GetTransform();
    // Only x and y follow the board; z stays as the scene set it.
    t.SetPosition({frame.Centre.x, frame.Centre.y, t.Position().z});
    camera->SetOrthographicSize(frame.OrthographicSize);
  }
  // Run each frame, so a change of the screen's aspect or of the board's bounds is followed.
  void LateUpdate() override { Frame(); }
};

constexpr ShapeType kPlain[] = {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water,
                                ShapeType::Stone};

// Plain pieces in a pattern with no two alike side by side.
std::unique_ptr<LevelData::PartData> SandboxPart(int32_t rows, int32_t columns) {
  auto part = std::make_unique<LevelData::PartData>();
  part->Id = 1;
  auto grid = std::make_shared<Grid::GridData>();
  grid->Rows = rows;
  grid->Columns = columns;
  grid->DefaultGravity = GravityDirect::Bottom;
  // An empty map blocks no cell, which is why the count below is the full rows * columns: 64 for 8
  // by 8, with 7 as the last row and column.
  grid->RowToBlockedColumns = Grid::RowToColumns{};
  grid->AvailableCellCount = rows * columns;
  grid->EndAvailableRow = rows - 1;
  grid->EndAvailableColumn = columns - 1;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      ShapeSpawnData spawn;
      // A step along a row moves the index by 2 and a step along a column by 1. Neither is a
      // multiple of 5, so neighbours differ: row 0 runs 0, 2, 4, 1, 3, 0.
      spawn.Type = kPlain[(r + 2 * c) % 5];
      (*part->RowToColumnToShapeSpawnData)[r][c] = spawn;
    }
  part->GridData = grid;
  XMLZonesLoader::FillPartSpawnCellsDefault(*part);
  XMLZonesLoader::FillPartStopCellsDefault(*part);
  part->ShapesGenerateData = content::ShapesGenerateMap{};
  // The five plain types get the same value, so none is favoured over another.
  for (auto t : kPlain) (*part->ShapesGenerateData)[t] = 1.0f;
  return part;
}

}  // namespace

// The centres must equal those written in the matching Collapse methods. If only one side changes,
// the combined piece stands in one cell and the waves start from another.
const std::vector<SandboxScenario>& SandboxScenarios() {
  static const std::vector<SandboxScenario> all = {
      {"ScotchH RailsH", ShapeType::ScotchHRailsH, {1, 1}, &DummyLevelLogic::CollapseScotchHRailsH},
      {"ScotchH RailsV", ShapeType::ScotchHRailsV, {1, 4}, &DummyLevelLogic::CollapseScotchHRailsV},
      {"ScotchV RailsH", ShapeType::ScotchVRailsH, {3, 3}, &DummyLevelLogic::CollapseScotchVRailsH},
      {"ScotchV RailsV", ShapeType::ScotchVRailsV, {3, 6}, &DummyLevelLogic::CollapseScotchVRailsV},
      {"RailsH RailsV", ShapeType::RailsHRailsV, {4, 1}, &DummyLevelLogic::CollapseRailsHRailsV},
      {"RailsH Propeller", ShapeType::RailsHPropeller, {6, 3}, &DummyLevelLogic::CollapseRailsHPropeller},
      {"RailsV Propeller", ShapeType::RailsVPropeller, {6, 6}, &DummyLevelLogic::CollapseRailsVPropeller},
  };
  return all;
}

DummyLevelLogic* CurrentSandbox() { return current; }

void BuildSandboxScene() {
  using namespace menus::build;
  engine::GameObject* boardObject = engine::Templates::Instantiate(board_view::GridViewTemplates::Board);
  auto* view = boardObject ? boardObject->GetComponent<board_view::DrawnGridView>() : nullptr;
  // Stops before anything else is created, since the controller needs a view to refer to.
  if (!view) throw std::runtime_error("the board template has no drawn board view");

  auto* sandboxObject = engine::GameObject::Create("Sandbox");
  auto* logic = sandboxObject->AddComponent<DummyLevelLogic>();
  auto* holder = sandboxObject->AddComponent<SandboxBoard>();
  holder->logic = logic;
  holder->part = SandboxPart(logic->RowCount, logic->ColumnCount);
  holder->ctrl = std::make_unique<GridCtrl>(*view);
  holder->ctrl->BuildPart(1, *holder->part, framework::AnimationManager::Instance(), nullptr, ShapeTypeSet{}, nullptr,
                          nullptr);
  // Comes after BuildPart, whose plain pieces these replace at the seven centres.
  for (const auto& scenario : SandboxScenarios()) holder->ctrl->PutShape(scenario.centre, scenario.piece);
  logic->UseBoard(*holder->ctrl, *view);
  // The gravity previews are the board's own.
  logic->ShowGravityPreview = [board = engine::Ref<board_view::DrawnGridView>(view)](GravityDirect direct) {
    auto* b = board.Get();
    return b ? b->ShowGravityDefault(direct, {}) : 0.0f;
  };
  // Called again here because the preview function was only just set; a call before that shows
  // nothing and answers 0.
  logic->ShowGravityDefault(logic->CurrentGravity(), {});
  current = logic;

  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0.1f, 0.12f, 0.18f, 1});
  auto* framing = cameraObject->AddComponent<SandboxFraming>();
  framing->Camera = camera;
  framing->Board = view;
  // Framed once now, so the camera is right before its first LateUpdate.
  framing->Frame();

  engine::Transform* canvas = menus::BuildMenuCanvas("Sandbox", 0);
  engine::Ref<DummyLevelLogic> ref(logic);
  // The scenario buttons in two columns under the board, the gravity button over it.
  const auto& scenarios = SandboxScenarios();
  // i = 3 goes to the right column in the second row, at (175, -330). Seven buttons leave (175,
  // -490) free, and the gravity button takes it; an eighth scenario would land on top of it.
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    const float x = i % 2 == 0 ? -175.0f : 175.0f;
    const float y = -250.0f - 80.0f * static_cast<float>(i / 2);
    auto* button = TextButton(scenarios[i].name, canvas, Size{330, 68}, At{x, y}, "Sprites/UI/button_green", kGreenFace, 30);
    SetLabel(button->TargetText, scenarios[i].name);
    auto start = scenarios[i].start;
    // Buttons are added in table order, so a button's index is its scenario's index.
    logic->ScenarioButtons.emplace_back(button->GetGameObject().GetComponent<engine::Button>());
    logic->ScenarioButtons.back()->OnClick().AddListener([ref, start] {
      if (auto* l = ref.Get()) (l->*start)();
    });
  }
  auto* gravity = TextButton("Gravity", canvas, Size{330, 68}, At{175, -490}, "Sprites/UI/button_blue", kBlueFace, 30);
  SetLabel(gravity->TargetText, "Gravity");
  auto* gravityButton = gravity->GetGameObject().GetComponent<engine::Button>();
  // Gives SwitchGravity the button it locks; without it, quick clicks would each turn the gravity.
  logic->GravityButton = gravityButton;
  gravityButton->OnClick().AddListener([ref] {
    if (auto* l = ref.Get()) l->SwitchGravity();
  });
}

void RegisterSandboxScene() { engine::SceneManager::RegisterScene(kSandboxSceneName, BuildSandboxScene); }

}  // namespace devtools
