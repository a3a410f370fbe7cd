#pragma once
// The level-playing bot: the component of the developer scene "bot". Once
// started it lives on an object that survives scene loads; every half second
// of real time it looks at the active scene: in the level menu it starts the
// next level of its run, in the level scene it takes the board over and
// plays turns chosen with the turn inspector until the level ends, clicks
// the end dialogs away and writes the result.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GridPosition.h"
#include "devtools/BotRun.h"
#include "devtools/BotScenes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine
class GridCtrl;
class LevelGameCtrl;
class TurnStarter;

namespace devtools {

class BotLevelListPanel;

class BotCore : public engine::Behaviour {
 public:
  static constexpr float InvokeInspectLoadScenesRepeatRate = 0.5f;
  static constexpr float WaitStartSatandbyDuration = 1.5f;
  static constexpr float FindShapesMatchHoldbackDuration = 0.1f;
  static constexpr float WaitRecognizerSatandbyDuration = 0.1f;
  static constexpr float BotTimeScale = 100.0f;
  // A level's clock runs on game time, and at the bot's time scale a single
  // frame eats more than a second of it: a timed level is played at the
  // normal scale, with a quick player's pause before each turn, so that its
  // win rate says something about a person's.
  static constexpr float TimedLevelTurnPauseSeconds = 3.0f;
  static bool IsTimedLevel(const LevelGameCtrl& level);
  static constexpr const char* kSceneName = "bot";
  static constexpr const char* kLevelMenuScene = "level_menu";
  static constexpr const char* kLevelScene = "level";

  BotCore();
  ~BotCore() override;

  // ---- set in the scene (or by the command line)
  engine::Ref<BotLevelListPanel> levelListPanel;
  engine::Ref<engine::Text> botLevelText;
  // Dumb, Normal, Smart.
  std::array<engine::Ref<engine::Toggle>, 3> botLevelToggles;
  // Real seconds a play may last before it is stopped as a failure.
  float PlayLimitSeconds = 600.0f;
  // When set, every play starts from a seed of its own made of this one, the
  // level and the play's number on that level: a level's plays come out the
  // same whichever other levels the run holds.
  std::optional<std::uint64_t> PlaySeed;
  static std::uint64_t SeedOfPlay(std::uint64_t seed, int64_t levelId, int32_t play);
  // Scenes through which the bot drives the game (the real ones unless set).
  void SetScenes(std::unique_ptr<IBotScenes> scenes) { scenes_ = std::move(scenes); }
  IBotScenes& Scenes() { return *scenes_; }
  // Told after every recorded play and when the run ends.
  std::function<void(const BotRun&)> OnProgress;
  std::function<void(const BotRun&)> OnFinished;
  // Told when a play cannot be recorded (its file cannot be written).
  std::function<void(const std::string&)> OnError;

  BotRun& Run() { return run_; }
  // Called at the end of every start of a bot component (the command line
  // sets its hooks and presses Start there).
  static std::function<void(BotCore&)> OnStarted;
  static BotCore* Current();
  static void ResetProcessFlags();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- the controls
  void SetBotLevelDumb(bool on);
  void SetBotLevelNormal(bool on);
  void SetBotLevelSmart(bool on);
  void SetBotLevel(BotLevel level);
  // Parse the text as a decimal integer; text that is not one throws
  // std::invalid_argument and keeps the setting.
  void OnRepeatCountChanged(const std::string& text);
  void OnGlobalRepeatCountChanged(const std::string& text);
  void OnRemainCountChanged(const std::string& text);
  void OnLevelSelectToggle(int64_t levelId, bool on);
  // Starts a run; answers why it cannot start, if it cannot.
  std::optional<std::string> OnClickStart();
  void OnClickBotMenu();

  // The zones in chain order from zone 0, and their level ids.
  static std::vector<int64_t> CollectLevelIds();

  // ---- what the scene watch does (public for the tests)
  void InspectScenes();
  bool CheckFinish();
  void StartNextLevel();
  bool Busy() const { return busy_; }
  // The overlay's busy indicator ("UI/BotPanel/BotImage/BotProgress"), if the scene has one.
  engine::GameObject* BusyIndicator() const { return busyIndicator_.Get(); }
  bool PlayRunning() const { return playHandle_.IsRunning(); }
  // The draws of the Dumb and Normal bot.
  engine::RandomStream& Random() { return random_; }

  // ---- the play (one level)
  std::vector<GridPosition> FindAndFillShapesMatchHitPositions(LevelGameCtrl& level);

 private:
  void LoadLevelsAndConfiguration();
  void PrepareServices();
  void ResetOverlay();
  void LaunchPlay();
  void StopPlay();
  engine::Routine TryStartPlay();
  engine::Routine AwaitResult(engine::Ref<LevelGameCtrl> level);
  void RecordUnfinished(const std::string& reason);
  void Progress();

  BotRun run_;
  std::unique_ptr<IBotScenes> scenes_;
  engine::RandomStream random_;
  std::map<int64_t, int32_t> playsByLevel_;
  engine::RoutineHandle playHandle_;
  engine::RoutineHandle resultHandle_;
  bool transitionActive_ = false;
  bool failDialogClicked_ = false;
  bool watch_ = false;
  bool busy_ = false;
  engine::Ref<engine::GameObject> busyIndicator_;
  bool finishedTold_ = false;
  // The play started last has its line.
  bool playRecorded_ = true;
  float accumulated_ = 0.0f;
  float playSeconds_ = 0.0f;
};

}  // namespace devtools
