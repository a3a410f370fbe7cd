#pragma once
// The controller of the map scene "level_menu": gathers the process-wide
// managers into the scene's CommonData, brings the scene up in one of three
// ways (a reset run, the first run of the process, a return from a level),
// schedules the daily reminder and owns the ways out of the scene.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "items/IItemHandler.h"
#include "items/Item.h"
#include "framework/services/CommonData.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"

class Level;
class SaveManager;
namespace menus {
class ResetLoadingView;
class PetSceneLoadingView;
}
namespace stories {
class StoryLoadingView;
}
namespace intro {
class AnimationVideoPlayerView;
}

namespace level_menu {

class LevelMenuUIManager;

// When the daily reminder goes off and what it says.
struct ReminderPlan {
  int32_t hour = 0;
  std::tm target{};
  int64_t delaySeconds = 0;
  std::vector<LanguageManager::TextPlace> texts;
};

// As the player's item handler it answers no and does nothing: the map has
// no board for an item to act on.
class LevelMenuCtrl final : public engine::Behaviour, public ILevelStarter, public NullItemHandler {
 public:
  static constexpr const char* MessengerPreference = "FacebookMessenger";
  static constexpr int64_t MessengerProgress = 14;

  // Process-wide: true until the first scene start of the map is over.
  static bool IsFirstRun;
  // Set by RequestReset, cleared after the next scene start.
  static bool IsResetRun;
  // Back to a fresh process (tests).
  static void ResetProcessFlags();
  // Whoever may ask for a reset (the account service).
  static void RequestReset() { IsResetRun = true; }

  // The reminder for local time `now` and that explored level progress. A
  // target already past on its day moves to the next day: the plugin cannot
  // fire a notification in the past.
  static ReminderPlan DefineReminder(const std::tm& now, int64_t exploredLevelProgress);
  // The local time the reminder is planned from (tests set it).
  static void SetClock(std::function<std::tm()> clock);

  // ---- set in the scene
  engine::Ref<LevelMenuUIManager> UIManager;
  engine::Ref<menus::ResetLoadingView> resetLoadingView;
  // The level's story while the board scene loads; none: the level loads at once.
  engine::Ref<stories::StoryLoadingView> storyLoadingView;
  // The screen towards the pet scene; none: the pet scene loads at once.
  engine::Ref<menus::PetSceneLoadingView> petSceneLoadingView;
  // The player of the zone intros; none: zones come under the clouds.
  engine::Ref<intro::AnimationVideoPlayerView> introPlayerView;

  // The controller of the map on screen; none without one.
  static LevelMenuCtrl* Current();

  // False until the scene start has finished; the bot waits for it.
  bool IsReadyForBot = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  ::CommonData& CommonData() { return commonData_; }

  // Leaves for the board scene with `level` (made current first); answers
  // whether the level could be made current.
  bool StartLevel(std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                  std::shared_ptr<Level> nextLevel, LevelCardPanel* levelCard);
  // ---- ILevelStarter: the card's play
  void StartLevel(std::shared_ptr<Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                  LevelCardPanel* levelCard) override;

  void GoToLevel();
  void GoToPetScene();
  void GoToReset();
  void TryProcessOldMeta();
  // The build's version code: raise it with every release whose news the
  // what's-new dialog tells.
  static constexpr int32_t AppVersionCode = 100;
  // Once the first level is done: after an update the what's-new dialog,
  // and the version is recorded (a first installation records it silently).
  void TryShowWhatsNewDialog();

 private:
  void SetManagers();
  // The videos the map offers, loaded ahead.
  void InitAdsPlacements();
  // The skins an old save's done levels had unlocked.
  static std::vector<Item> OldMetaSkins(SaveManager& save);
  void OnSceneStart();
  void ReInitializeManagers();
  void ScheduleReminder();
  void GoToScene(const std::function<void()>& step);
  void Dispose();

  ::CommonData commonData_;
  bool disposed_ = false;
  int inventoryHandlerId_ = -1;
};

}  // namespace level_menu
