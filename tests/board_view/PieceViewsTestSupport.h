#pragma once
// Tests of the drawn cell and piece views, the overlays and the idle wobble:
// a headless engine on its fixed 1/60 s clock drawing into an off-screen
// picture (one world unit = 40 pixels unless told, origin at the bottom-left corner),
// the view and board templates registered, and, on demand, a board built
// with the headless board view whose cells then get drawn cell views.
// Frames go to $GAME_TEST_SHOTS as PNG files when it is set.

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/board/BoardText.h"
#include "board_view/CellView.h"
#include "board_view/PieceTemplates.h"
#include "board_view/ShapeView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "framework/views/ViewTemplates.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace pieceviewtest {

inline bool NearV(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) { return engine::Approximately(a, b, eps); }

class PieceViewsTest : public ::testing::Test {
 protected:
  static constexpr float kPixelsPerUnit = 40;

  void SetUp() override { Start(320, 320); }
  void TearDown() override {
    ctrl.reset();
    view.reset();
    test_support::RestoreGameTemplates();
    CurrentLevel::ResetInstance();
    framework::AnimationManager::ResetInstance();
    engine::Engine::ResetInstance();
  }

  // Without `draw` the frames are stepped but not drawn (timing tests).
  void Start(int width, int height, float pixelsPerUnit = kPixelsPerUnit, bool draw = true) {
    ppu_ = pixelsPerUnit;
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    framework::AnimationManager::ResetInstance();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(11);
    std::string error;
    ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, width, height, draw), error))
        << error;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({width / 2.0f / ppu_, height / 2.0f / ppu_, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(height / 2.0f / ppu_);
    camera->SetBackgroundColor({0.14f, 0.16f, 0.22f, 1});
    host = engine::GameObject::Create("board")->AddComponent<board_test::RoutineHost>();
  }

  engine::Engine& E() { return engine::Engine::GetInstance(); }
  void Frames(int n) { E().StepFrames(n); }
  void Seconds(double s) { E().StepSeconds(s); }

  template <typename T>
  T* Make(std::string_view path, engine::Transform* parent = nullptr) {
    T* v = engine::Templates::Instantiate<T>(path, parent);
    EXPECT_NE(v, nullptr) << path;
    return v;
  }

  // A board from text, built with the headless view; then every cell gets a
  // drawn cell view one world unit apart (row 0 at the bottom), each
  // holding a plain piece picture when the cell has a piece.
  GridCtrl& Board(const std::vector<std::string>& pieces, engine::Vector3 origin = {1, 1, 0}) {
    view = std::make_unique<HeadlessGridView>(host);
    part = std::make_unique<LevelData::PartData>(board_test::PartFromText(pieces));
    ctrl = std::make_unique<GridCtrl>(*view);
    ctrl->BuildPart(1, *part, framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr, &observer);
    auto& grid = ctrl->Model();
    for (int32_t r = 0; r < grid.RowCount(); ++r) {
      for (int32_t c = 0; c < grid.ColumnCount(); ++c) {
        ICellCtrl* cell = grid.Get(r, c);
        auto* cellView = Make<CellView>(board_view::PieceTemplates::Cell);
        cellView->SetPosition({origin.x + c, origin.y + r, 0});
        if (cell->IsAvailable() && cell->ShapeType() != ShapeType::Empty) {
          auto* piece = Make<ShapeView>(board_view::PieceTemplates::Shape);
          piece->SetType(cell->ShapeType());
          piece->SetSprite(engine::Resources::LoadSprite("Sprites/shapes/resource_" +
                                                         framework::EnumToString(cell->ShapeType())));
          piece->SetPosition(cellView->Position());
          cellView->AttachShapeContainerView(*piece);
          cellView->SetShapeSpriteView(piece);
        }
        cellViews.push_back(cellView);
        cell->SetView(cellView);
      }
    }
    return *ctrl;
  }

  // Writes the last frame as <name>.png into $GAME_TEST_SHOTS (if set).
  void Shot(const std::string& name) { test_support::WriteShot(*E().GetBackend()->Device(), name); }
  engine::Color WorldPixel(float x, float y) {
    return E().GetBackend()->Device()->ReadPixel(static_cast<int>(x * ppu_), static_cast<int>(y * ppu_));
  }

  board_test::RoutineHost* host = nullptr;
  std::unique_ptr<HeadlessGridView> view;
  std::unique_ptr<LevelData::PartData> part;
  std::unique_ptr<GridCtrl> ctrl;
  framework::SoundManager sound;
  board_test::RecordingObserver observer;
  std::vector<CellView*> cellViews;
  test_support::ScopedWallClock wallClock{1'700'000'000};

 private:
  float ppu_ = kPixelsPerUnit;
};

}  // namespace pieceviewtest
