#pragma once
// The level-playing bot's run: the settings and the selection kept in the
// device preferences, the passes over the selection, the plays of each
// level, the statistics and the result files. No scenes here: the bot's
// component asks it which level to start and tells it how each play ended.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/BotTurnChoice.h"
#include "match/GameStateCtrl.h"

namespace devtools {

// One selected level.
class BotTask {
 public:
  int64_t ZoneId = 0;
  int64_t LevelId = 0;
  int64_t LevelNumber = 0;

  void Init() { Set(0); }
  void Set(int64_t levelId);
  void Take() { free_ = false; }
  void Free() { free_ = true; }
  bool IsFree() const { return free_; }
  int64_t GetLastFreeTicks() const { return 0; }
  void Destroy() {}

 private:
  bool free_ = true;
};

// A small pool of task records, so that ticking levels on and off does not
// make new ones.
class BotTaskPool {
 public:
  BotTask* Take();
  void Free(BotTask* task);

 private:
  std::vector<std::unique_ptr<BotTask>> tasks_;
};

struct BotStatistics {
  int64_t LevelId = 0;
  int32_t Wins = 0;
  int32_t Fails = 0;
  int32_t AlmostWins = 0;
  // The printed fail count holds the almost-wins too.
  std::string ToString() const;
};

struct BotSettings {
  BotLevel Level = BotLevel::Smart;
  int32_t PlaysPerLevel = 5;
  int32_t ExtraPasses = 1;
  int32_t RemainPercent = 15;
};

class BotRun {
 public:
  static constexpr const char* kBotLevelKey = "BotLevel";
  static constexpr const char* kRepeatsKey = "BotRepeats";
  static constexpr const char* kGlobalRepeatsKey = "BotGlobalRepeats";
  static constexpr const char* kRemainPercentKey = "RemainPercentToAlmostWin";
  static constexpr const char* kSelectedLevelsKey = "SelectedLevels";
  static constexpr const char* kResultsFolder = "BotResults";

  BotRun();
  ~BotRun();

  BotSettings Settings;
  // False when the stored bot level names none of the three.
  bool HasBotLevel = true;

  // ---- the selection
  void AddBotTask(int64_t levelId);
  void RemoveBotTask(int64_t levelId);
  std::vector<int64_t> SelectedLevelIds() const;
  // Drops the levels no zone holds; answers whether any went.
  bool DropLevelsNotIn(const std::vector<int64_t>& levelIds);

  // ---- the preferences
  void LoadConfiguration();
  void SaveConfiguration() const;

  // What keeps these settings from making a run that ends; none when fine.
  std::optional<std::string> SettingsProblem() const;

  // The folder the run folders go under (relative paths are taken from the
  // working directory).
  void SetResultsRoot(std::filesystem::path root) { resultsRoot_ = std::move(root); }
  const std::filesystem::path& ResultsRoot() const { return resultsRoot_; }

  // Sorts the selection, counts the passes, clears the statistics and names
  // the run folder from `now` (local time).
  void Start(std::chrono::system_clock::time_point now);
  bool Running() const { return running_; }
  bool Finished() const { return finished_; }

  // The next level to play, or none when the run is over; `grantLife` is
  // called once for every turn of the choosing loop (a life for each start).
  std::optional<int64_t> NextLevel(const std::function<void()>& grantLife);

  // A play of the current level ended: its result counted and its line
  // written. Throws std::runtime_error when the file cannot be written.
  void Record(GameResult result, const std::string& line);
  // A play stopped before its end (it did not end in time, it could not
  // start): a fail, its line saying why.
  void RecordUnfinished(const std::string& reason, const std::string& stateText);

  const BotTask* CurrentTask() const { return current_; }
  const std::map<int64_t, BotStatistics>& Statistics() const { return statistics_; }
  const std::filesystem::path& RunFolder() const { return folder_; }
  // The run folder's name for a start at that local time.
  static std::string FolderName(const std::tm& local, BotLevel level);
  // The result file of a level, inside the run folder.
  static std::string FileName(int64_t levelId);
  std::filesystem::path FileOf(int64_t levelId) const { return folder_ / FileName(levelId); }
  // Plays the run will make in all, when it ends.
  int64_t PlannedPlays() const;
  int64_t PlaysStarted() const { return playsStarted_; }

 private:
  void Append(int64_t levelId, const std::string& text) const;

  BotTaskPool pool_;
  std::vector<BotTask*> selected_;
  std::vector<BotTask*> pass_;
  std::vector<int64_t> runSelection_;
  std::vector<std::unique_ptr<BotTask>> runTasks_;
  BotTask* current_ = nullptr;
  int32_t count_ = 0;
  int32_t globalCount_ = 0;
  std::map<int64_t, BotStatistics> statistics_;
  std::filesystem::path resultsRoot_ = kResultsFolder;
  std::filesystem::path folder_;
  bool running_ = false;
  bool finished_ = false;
  int64_t playsStarted_ = 0;
};

}  // namespace devtools
