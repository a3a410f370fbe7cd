#pragma once
// What the level-playing bot needs of the scenes it drives, behind an
// interface of ours: the level menu's readiness and level start, the level
// scene's controller and its end dialogs. `GameBotScenes` reaches the real
// map and level scenes; the tests can hand in their own.

#include <cstdint>
#include <memory>
#include <string>

class LevelGameCtrl;

namespace devtools {

class IBotScenes {
 public:
  virtual ~IBotScenes() = default;
  virtual std::string ActiveScene() const = 0;
  virtual void LoadScene(const std::string& name) = 0;

  // ---- the level menu
  virtual bool MenuReadyForBot() const = 0;
  virtual void ClearMenuReady() = 0;
  // Starts the level as the card's play would; false when it cannot be.
  virtual bool StartLevel(int64_t levelId) = 0;

  // ---- the level scene
  virtual LevelGameCtrl* Level() const = 0;
  virtual bool WinDialogShown() const = 0;
  virtual void ContinueWinDialog() = 0;
  virtual bool RewardChestsShown() const = 0;
  virtual void ClickRewardChestsOk() = 0;
  virtual bool FailDialogShown() const = 0;
  virtual void QuitFailDialog() = 0;
  virtual bool LevelCardShown() const = 0;
  // The card is in its appear or disappear animation.
  virtual bool LevelCardMoving() const = 0;
  virtual void CloseLevelCard() = 0;
  // Leaves a level that did not end for the level menu.
  virtual void LeaveLevel() = 0;
  // The level's mix button can be pressed.
  virtual bool MixButtonInteractable() const = 0;
};

// The real scenes: the map's controller and UI root, the level scene's parts
// with the HUD that keeps its numbers (the bot's level scenes are headless).
std::unique_ptr<IBotScenes> MakeGameBotScenes();

}  // namespace devtools
