#pragma once
// The board scene "level": its objects, built from the current level record.

#include <memory>

#include "engine/Behaviour.h"
#include "level/HeadlessLevelHud.h"

class GridView;
class HeadlessGridView;
class LevelGameCtrl;
class LevelUIManager;

namespace board_view {
class DrawnGridView;
}
namespace engine {
class Camera;
}

namespace level_scene {

inline constexpr const char* kSceneName = "level";

// Which board the scenes built from now on get. Automatic: the drawn one
// when the game draws (its backend has a render device: a window, or a
// headless run asked for pictures), the headless one otherwise.
enum class BoardChoice { Automatic, Headless, Drawn };
void SetBoardChoice(BoardChoice choice);
BoardChoice GetBoardChoice();
// Whether the next scene built draws its board.
bool DrawsBoard();
// Which HUD the scenes built from now on get. Automatic: the drawn HUD over
// a drawn board, the one that keeps its numbers only over a headless board.
enum class HudChoice { Automatic, Headless };
void SetHudChoice(HudChoice choice);
bool DrawsHud();

// What the scene is made of; it lives on the level controller's object and
// owns the plain parts (the board view and the dialogs).
class LevelSceneParts final : public engine::Behaviour {
 public:
  LevelSceneParts();
  ~LevelSceneParts() override;

  LevelGameCtrl* Ctrl = nullptr;
  TurnStarter* Starter = nullptr;
  // The HUD: the drawn one, or (without drawing) the one that keeps numbers.
  ILevelUIManager* UI = nullptr;
  LevelUIManager* DrawnHud = nullptr;
  HeadlessLevelUIManager* Hud = nullptr;
  HeadlessTasksDialog* TasksDialog = nullptr;
  // The board: the headless view, or the drawn one (a child of this object)
  // with the camera that frames it.
  std::unique_ptr<HeadlessGridView> GridView;
  board_view::DrawnGridView* DrawnBoard = nullptr;
  engine::Camera* BoardCamera = nullptr;
  ::GridView& Board();
  HeadlessBuiltDialog BuiltDialog;
  HeadlessPauseDialog PauseDialog;
  HeadlessRewardDialogChests RewardDialogChests;
  HeadlessSceneRoad Road;
};

// Builds the scene's objects (the builder registered under "level").
LevelSceneParts& Build();
void Register();

// The scene's parts while it is loaded; none otherwise.
LevelSceneParts* Current();

}  // namespace level_scene
