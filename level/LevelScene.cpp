#include "level/LevelScene.h"

#include <algorithm>

#include "board_view/BoardFraming.h"
#include "board_view/DrawnGridView.h"
#include "board_view/GridViewTemplates.h"
#include "board_view/HeadlessGridView.h"
#include "board_view/IdleWobble.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "framework/services/ProcessComposer.h"
#include "framework/tasks/TaskManager.h"
#include "framework/timers/Timers.h"
#include "items/Player.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "level/CurrentLevel.h"
#include "save/SaveManager.h"
#include "level/LevelGameCtrl.h"
#include "level/hud/LevelUIManager.h"
#include "match/TurnStarter.h"

namespace level_scene {

namespace {
LevelSceneParts*& Slot() {
  static LevelSceneParts* parts = nullptr;
  return parts;
}

BoardChoice& Choice() {
  static BoardChoice choice = BoardChoice::Automatic;
  return choice;
}

HudChoice& HudChosen() {
  static HudChoice choice = HudChoice::Automatic;
  return choice;
}

// The zone's backdrop behind the board, covering the camera's view (cropped
// rather than stretched) whatever the camera shows.
class SceneBackdrop final : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::SpriteRenderer> Renderer;

  void LateUpdate() override {
    engine::Camera* camera = Camera.Get();
    engine::SpriteRenderer* renderer = Renderer.Get();
    if (!camera || !renderer || !renderer->GetSprite()) return;
    const engine::Rect view = camera->WorldViewRect();
    if (view == covered_) return;
    covered_ = view;
    const engine::Vector2 size = renderer->GetSprite()->Size();
    const float cover = std::max(view.width / std::max(size.x, 1e-6f), view.height / std::max(size.y, 1e-6f));
    auto& t = renderer->GetTransform();
    t.SetPosition({view.Center().x, view.Center().y, 0});
    t.SetLocalScale({cover, cover, 1});
  }

 private:
  engine::Rect covered_;  // the view the backdrop covers now
};

void BuildBackdrop(engine::GameObject& cameraObject, engine::Camera& camera) {
  auto* back = engine::GameObject::Create("BackgroundSprite");
  auto* renderer = back->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(-1000);
  // The zone id in decimal names the picture (0 for a negative id).
  const auto& level = CurrentLevel::GetInstance().Level;
  const int64_t zone = level ? std::max<int64_t>(level->ZoneId(), 0) : 0;
  if (auto atlas = engine::Resources::LoadAtlas(ZoneDataManager::SceneBackgroundsAtlasPath))
    renderer->SetSprite(atlas->GetSprite(std::to_string(zone)));
  auto* backdrop = cameraObject.AddComponent<SceneBackdrop>();
  backdrop->Camera = &camera;
  backdrop->Renderer = renderer;
}

// The drawn board under the scene's root, its camera, and the turn
// starter's point query through both: touches on the board reach every
// recognizer.
void BuildDrawnBoard(LevelSceneParts& parts, engine::GameObject& root) {
  engine::GameObject* go = engine::Templates::Instantiate(board_view::GridViewTemplates::Board, &root.GetTransform());
  auto* board = go ? go->GetComponent<board_view::DrawnGridView>() : nullptr;
  if (!board) throw std::runtime_error("the board template has no drawn board view");
  board->SetShapeSpriteSource(&Player::GetInstance().Inventory());
  parts.DrawnBoard = board;

  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0.1f, 0.12f, 0.18f, 1});
  parts.BoardCamera = camera;
  BuildBackdrop(*cameraObject, *camera);
  if (DrawsHud()) {
    // The HUD frames the board in the room its panels leave.
    // Under the controller's object: the controller's own end still finds it.
    parts.DrawnHud = LevelUIManager::Build(board, camera, &root.GetTransform());
  } else {
    auto* framing = cameraObject->AddComponent<board_view::BoardFraming>();
    framing->Camera = camera;
    framing->Board = board;
    framing->Frame();
  }

  // A press the HUD or a dialog took never reaches the board (a tap on a
  // dialog's button that closes it would otherwise pick the piece under it),
  // but for one that starts on the board under a tutorial's click catcher.
  parts.Starter->PointQuery = [board = engine::Ref<board_view::DrawnGridView>(board),
                               camera = engine::Ref<engine::Camera>(camera),
                               hud = engine::Ref<LevelUIManager>(parts.DrawnHud)](engine::Vector2 screen) -> ICellCtrl* {
    if (engine::EventSystem::GetInstance().IsPointerOverUI() &&
        !(hud && hud->TutorialPresenter().PassesPressToBoard(screen)))
      return nullptr;
    auto* view = board.Get();
    return view ? view->CellAtScreenPoint(screen, camera.Get()) : nullptr;
  };
}

// A level started without the menus finds the process as the road would
// have left it, and plays the first level when none was chosen.
void EnsureManagers() {
  framework::Process().EnsureComposed();
  auto& player = Player::GetInstance();
  auto& current = CurrentLevel::GetInstance();
  if (!current.Level) {
    // Started straight into the board: the first level of the first zone.
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    if (zones.empty() || !zones.front()->Data() || !zones.front()->Data()->LevelsData ||
        zones.front()->Data()->LevelsData->empty())
      throw std::runtime_error("the level scene has no level to play: no zone is loaded");
    const auto& zone = *zones.front()->Data();
    auto level = std::make_shared<Level>(zone.Id, zone.LevelsData->front(), false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    current.Change(level, &player.Inventory().SuperBundleMngr(), std::nullopt, nullptr);
  }
}
}  // namespace

LevelSceneParts::LevelSceneParts() { Slot() = this; }
LevelSceneParts::~LevelSceneParts() {
  if (Slot() == this) Slot() = nullptr;
}

LevelSceneParts* Current() { return Slot(); }

::GridView& LevelSceneParts::Board() {
  if (DrawnBoard) return *DrawnBoard;
  if (!GridView) throw std::logic_error("the level scene has no board view");
  return *GridView;
}

void SetBoardChoice(BoardChoice choice) { Choice() = choice; }
BoardChoice GetBoardChoice() { return Choice(); }

bool DrawsBoard() {
  switch (Choice()) {
    case BoardChoice::Headless: return false;
    case BoardChoice::Drawn: return true;
    case BoardChoice::Automatic: break;
  }
  engine::Backend* backend = engine::Engine::GetInstance().GetBackend();
  return backend && backend->Device() != nullptr;
}

void SetHudChoice(HudChoice choice) { HudChosen() = choice; }
bool DrawsHud() { return HudChosen() == HudChoice::Automatic && DrawsBoard(); }

LevelSceneParts& Build() {
  EnsureManagers();
  auto* root = engine::GameObject::Create("LevelGameCtrl");
  auto* parts = root->AddComponent<LevelSceneParts>();
  parts->Starter = root->AddComponent<TurnStarter>();
  auto* timer = root->AddComponent<framework::TimeSpanTimer>();
  auto* wobble = root->AddComponent<FluctuationShapeCtrl>();
  if (DrawsBoard()) BuildDrawnBoard(*parts, *root);
  else parts->GridView = std::make_unique<HeadlessGridView>(parts);

  if (parts->DrawnHud) {
    parts->UI = parts->DrawnHud;
  } else {
    auto* hudObject = engine::GameObject::Create("LevelUIManager");
    parts->Hud = hudObject->AddComponent<HeadlessLevelUIManager>();
    auto* dialogObject = engine::GameObject::Create("LevelTasksDialog");
    dialogObject->GetTransform().SetParent(&hudObject->GetTransform(), false);
    parts->TasksDialog = dialogObject->AddComponent<HeadlessTasksDialog>();
    parts->Hud->SetTasksDialog(parts->TasksDialog);
    parts->UI = parts->Hud;
  }

  // The controller goes last: its wake-up finds every part in place.
  auto* ctrl = root->AddComponent<LevelGameCtrl>();
  LevelGameCtrl::SceneRefs refs;
  refs.Starter = parts->Starter;
  refs.GameTimer = timer;
  refs.UIManager = parts->UI;
  if (parts->DrawnHud) {
    refs.BuiltDialog = parts->DrawnHud->WinDialog();
    refs.PauseDialog = parts->DrawnHud->PauseDialog();
    refs.RewardDialogChests = parts->DrawnHud->ChestDialog();
  } else {
    refs.BuiltDialog = &parts->BuiltDialog;
    refs.PauseDialog = &parts->PauseDialog;
    refs.RewardDialogChests = &parts->RewardDialogChests;
  }
  refs.Road = &parts->Road;
  refs.GridView = &parts->Board();
  refs.Fluctuation = wobble;
  ctrl->SetSceneRefs(refs);
  parts->Ctrl = ctrl;
  return *parts;
}

void Register() {
  engine::SceneManager::RegisterScene(kSceneName, [] { Build(); });
}

}  // namespace level_scene
