#pragma once
// The board scene "level": its objects, built from the current level record.

#include <memory>

#include "engine/Behaviour.h"
#include "level/HeadlessLevelHud.h"

class HeadlessGridView;
class LevelGameCtrl;

namespace level_scene {

inline constexpr const char* kSceneName = "level";

// What the scene is made of; it lives on the level controller's object and
// owns the plain parts (the board view and the dialogs).
class LevelSceneParts final : public engine::Behaviour {
 public:
  LevelSceneParts();
  ~LevelSceneParts() override;

  LevelGameCtrl* Ctrl = nullptr;
  TurnStarter* Starter = nullptr;
  HeadlessLevelUIManager* Hud = nullptr;
  HeadlessTasksDialog* TasksDialog = nullptr;
  std::unique_ptr<HeadlessGridView> GridView;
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
