/*
 * Connects the bot to the running game by looking up the current level menu or level scene on each
 * call. Nothing is cached, so calls stay valid across scene changes. When the wanted scene is not
 * there, questions answer false or null and actions do nothing.
 */
#include "devtools/BotScenes.h"

#include <stdexcept>

#include "content/ContentError.h"
#include "content/ZoneDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "level/HeadlessLevelHud.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "meta/map/LevelMenuZones.h"

namespace devtools {

namespace {

class GameBotScenes final : public IBotScenes {
 public:
  std::string ActiveScene() const override { return engine::SceneManager::ActiveSceneName(); }
  void LoadScene(const std::string& name) override { engine::SceneManager::LoadScene(name); }

  bool MenuReadyForBot() const override {
    auto* ctrl = level_menu::CurrentCtrl();
    return ctrl && ctrl->IsReadyForBot;
  }
  void ClearMenuReady() override {
    if (auto* ctrl = level_menu::CurrentCtrl()) ctrl->IsReadyForBot = false;
  }
  // Every failure comes back as false, with a logged error when an exception caused it, so one
  // broken level does not throw into the bot.
  bool StartLevel(int64_t levelId) override {
    auto* ctrl = level_menu::CurrentCtrl();
    auto* ui = level_menu::CurrentUI();
    // The zones are needed twice, to find the level and to name the one after it.
    if (!ctrl || !ui || !ui->Zones()) return false;
    std::shared_ptr<::Level> level;
    try {
      level = ui->Zones()->GetLevel(levelId);
    } catch (const std::exception& e) {
      engine::Log::Get("bot")->error("Level {} cannot be started: {}", levelId, e.what());
      return false;
    }
    if (!level) return false;
    // Played as a level won before: a tutorial would wait for taps the bot never makes.
    try {
      // The full load comes first, so that the scenario name is cleared on the loaded data and not
      // filled in afterwards.
      ZoneDataManager::EnsureLevelDataFullLoad(*level);
      if (level->Data()) level->Data()->ScenarioName.reset();
    } catch (const std::exception& e) {
      engine::Log::Get("bot")->error("Level {} cannot be read: {}", levelId, e.what());
      return false;
    }
    // A king level built before lets no piece build again: each play builds as the first one.
    if (level->Data() && level->Data()->Type == LevelType::King) level->SetIsDone(false);
    // The third argument is the next level that is not a dummy, looked up from this one.
    return ctrl->StartLevel(level, {}, ui->Zones()->TryGetNextNotDummyLevel(*level), nullptr);
  }

  LevelGameCtrl* Level() const override {
    auto* parts = level_scene::Current();
    return parts ? parts->Ctrl : nullptr;
  }
  // Reads the dialog's state from the level scene's parts, whereas the fail dialog and the level
  // card are read from the HUD.
  bool WinDialogShown() const override {
    auto* parts = level_scene::Current();
    return parts && parts->BuiltDialog.Visible;
  }
  void ContinueWinDialog() override {
    if (auto* parts = level_scene::Current()) parts->BuiltDialog.Continue();
  }
  bool RewardChestsShown() const override {
    auto* parts = level_scene::Current();
    return parts && parts->RewardDialogChests.Visible;
  }
  void ClickRewardChestsOk() override {
    if (auto* parts = level_scene::Current()) parts->RewardDialogChests.ClickOk();
  }
  // The fail dialog counts as shown while the HUD's optional holds a value.
  bool FailDialogShown() const override {
    auto* hud = Hud();
    return hud && hud->FailDialog.has_value();
  }
  void QuitFailDialog() override {
    if (auto* hud = Hud()) hud->ConfirmQuit();
  }
  bool LevelCardShown() const override {
    auto* hud = Hud();
    return hud && hud->LevelCardShown;
  }
  // The headless card has no animation.
  bool LevelCardMoving() const override { return false; }
  void CloseLevelCard() override {
    if (auto* hud = Hud()) hud->CloseLevelCard();
  }
  void LeaveLevel() override {
    if (auto* level = Level()) level->GoToLevelMenu();
  }
  // The button must be both active and interactable; one alone is not enough.
  bool MixButtonInteractable() const override {
    auto* hud = Hud();
    return hud && hud->MixButtonActive && hud->MixButtonInteractable;
  }

 private:
  // Null outside a level scene, and also when the scene has no HUD of this kind, so callers test
  // it.
  static HeadlessLevelUIManager* Hud() {
    auto* parts = level_scene::Current();
    return parts ? parts->Hud : nullptr;
  }
};

}  // namespace

std::unique_ptr<IBotScenes> MakeGameBotScenes() { return std::make_unique<GameBotScenes>(); }

}  // namespace devtools
