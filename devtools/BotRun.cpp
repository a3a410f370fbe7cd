/*
 * Keeps the bot's level selection and settings in the preferences, turns them into a sequence of
 * plays and writes the outcomes to text files. Start copies the selection into the run, so later
 * ticks do not change a run under way. From then on NextLevel hands out one level per call, and
 * Record books a result against the level handed out last, so it has to come before the next
 * NextLevel. Tallies add up over all passes of a run, and each level has its own file in the run's
 * folder.
 */
#include "devtools/BotRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "content/Level.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace devtools {

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("bot"); }

std::optional<int64_t> ParseId(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12a" stops early, and an empty or overflowing text gives
  // an error code.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

void BotTask::Set(int64_t levelId) {
  LevelId = levelId;
  ZoneId = Level::DefineZoneIdById(levelId);
  try {
    LevelNumber = Level::DefineGlobalLevelNumberById(levelId);
  } catch (const std::exception& e) {
    // A level of no zone keeps number 0; the set-up drops it.
    Log()->warn("Level {} has no global number: {}", levelId, e.what());
    // Written explicitly, so that no earlier number of a reused task can remain.
    LevelNumber = 0;
  }
}

// Reuses the first free task and grows the pool only when there is none. Each task is a heap
// object of its own, so pointers handed out earlier stay valid when the vector grows.
BotTask* BotTaskPool::Take() {
  for (auto& task : tasks_)
    if (task->IsFree()) {
      task->Take();
      return task.get();
    }
  tasks_.push_back(std::make_unique<BotTask>());
  tasks_.back()->Init();
  tasks_.back()->Take();
  return tasks_.back().get();
}

void BotTaskPool::Free(BotTask* task) {
  if (task) task->Free();
}

std::string BotStatistics::ToString() const {
  // An almost won play counts as failed too: 3 wins, 2 fails and 1 almost win print as "Wins:3|
  // Fails:3| Almost Wins:1".
  return fmt::format("Wins:{}| Fails:{}| Almost Wins:{}", Wins, Fails + AlmostWins, AlmostWins);
}

BotRun::BotRun() = default;
BotRun::~BotRun() = default;

void BotRun::AddBotTask(int64_t levelId) {
  for (const auto* task : selected_)
    if (task->LevelId == levelId) return;
  BotTask* task = pool_.Take();
  task->Set(levelId);
  selected_.push_back(task);
}

void BotRun::RemoveBotTask(int64_t levelId) {
  auto it = std::find_if(selected_.begin(), selected_.end(), [&](const BotTask* t) { return t->LevelId == levelId; });
  if (it == selected_.end()) return;
  // The task goes back to the pool before the erase, which invalidates the iterator.
  pool_.Free(*it);
  selected_.erase(it);
}

std::vector<int64_t> BotRun::SelectedLevelIds() const {
  std::vector<int64_t> ids;
  for (const auto* task : selected_) ids.push_back(task->LevelId);
  return ids;
}

bool BotRun::DropLevelsNotIn(const std::vector<int64_t>& levelIds) {
  bool dropped = false;
  // Walks a copy of the ids, because RemoveBotTask erases from the selection during the loop.
  for (const int64_t id : SelectedLevelIds())
    if (std::find(levelIds.begin(), levelIds.end(), id) == levelIds.end()) {
      RemoveBotTask(id);
      dropped = true;
    }
  return dropped;
}

// Settings start again from their defaults, but the selection is not cleared: stored levels join
// the ones already there, and AddBotTask ignores duplicates. The counts are taken as stored;
// SettingsProblem is what judges them.
void BotRun::LoadConfiguration() {
  using engine::Preferences;
  Settings = BotSettings{};
  HasBotLevel = true;
  // With nothing stored the level is 2; a stored value outside 0 to 2 leaves the default level and
  // clears HasBotLevel.
  const int32_t level = Preferences::HasKey(kBotLevelKey) ? Preferences::GetInt(kBotLevelKey) : 2;
  if (level >= 0 && level <= 2) {
    Settings.Level = static_cast<BotLevel>(level);
  } else {
    HasBotLevel = false;
    Log()->warn("The stored bot level {} is none of the three", level);
  }
  if (Preferences::HasKey(kRepeatsKey)) Settings.PlaysPerLevel = Preferences::GetInt(kRepeatsKey);
  if (Preferences::HasKey(kGlobalRepeatsKey)) Settings.ExtraPasses = Preferences::GetInt(kGlobalRepeatsKey);
  if (Preferences::HasKey(kRemainPercentKey)) Settings.RemainPercent = Preferences::GetInt(kRemainPercentKey);
  const std::string levels = Preferences::GetString(kSelectedLevelsKey);
  std::size_t from = 0;
  while (!levels.empty() && from <= levels.size()) {
    // The last part has no separator, so the search result is cut to the text's length. For "3;7"
    // the parts end at 1 and 3, then from becomes 4, past the size of 3, and the loop stops.
    const std::size_t to = std::min(levels.find(';', from), levels.size());
    const std::string_view part(levels.data() + from, to - from);
    if (auto id = ParseId(part)) AddBotTask(*id);
    else Log()->warn("Selected level '{}' is not a level id", part);
    from = to + 1;
  }
}

void BotRun::SaveConfiguration() const {
  using engine::Preferences;
  Preferences::SetInt(kBotLevelKey, static_cast<int32_t>(Settings.Level));
  Preferences::SetInt(kRepeatsKey, Settings.PlaysPerLevel);
  Preferences::SetInt(kGlobalRepeatsKey, Settings.ExtraPasses);
  Preferences::SetInt(kRemainPercentKey, Settings.RemainPercent);
  std::string levels;
  for (const auto* task : selected_) levels += std::to_string(task->LevelId) + ";";
  // A closing ";" would be read back as one more, empty part and logged as a bad id.
  if (!levels.empty()) levels.pop_back();
  Preferences::SetString(kSelectedLevelsKey, levels);
  Preferences::Save();
}

std::optional<std::string> BotRun::SettingsProblem() const {
  // Either would keep the choosing loop going without ever starting a level.
  if (Settings.PlaysPerLevel < 1)
    return fmt::format("plays per level must be at least 1, not {}", Settings.PlaysPerLevel);
  if (Settings.ExtraPasses < 0)
    return fmt::format("extra passes must be 0 or more, not {} (a negative count never ends)", Settings.ExtraPasses);
  return std::nullopt;
}

std::string BotRun::FolderName(const std::tm& local, BotLevel level) {
  // The general date and time text, "/" and ":" made safe for a folder name.
  return fmt::format("{:02}.{:02}.{:04} {:02}-{:02}-{:02}_{}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                     local.tm_hour, local.tm_min, local.tm_sec, framework::EnumToString(level));
}

std::string BotRun::FileName(int64_t levelId) {
  BotTask task;
  task.Set(levelId);
  return fmt::format("Zone {} Level {}({:05}).txt", task.ZoneId, task.LevelNumber, levelId);
}

void BotRun::Start(std::chrono::system_clock::time_point now) {
  // Sorted before anything is copied, so the plays follow rising level ids whatever the order of
  // ticking.
  std::stable_sort(selected_.begin(), selected_.end(),
                   [](const BotTask* a, const BotTask* b) { return a->LevelId < b->LevelId; });
  runSelection_ = SelectedLevelIds();
  globalCount_ = Settings.ExtraPasses;
  statistics_.clear();
  for (const int64_t id : runSelection_) statistics_[id] = BotStatistics{id};
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  folder_ = resultsRoot_ / FolderName(local, Settings.Level);
  runTasks_.clear();
  pass_.clear();
  for (const auto* task : selected_) {
    runTasks_.push_back(std::make_unique<BotTask>(*task));
    pass_.push_back(runTasks_.back().get());
  }
  // The old run's tasks were destroyed above, so a pointer kept from it would dangle.
  current_ = nullptr;
  count_ = 0;
  playsStarted_ = 0;
  running_ = true;
  finished_ = false;
}

// Hands out the level of the next play, or nothing once the run is over. With levels 3 and 7, two
// plays each and one extra pass, the calls give 3, 3, 7, 7, 3, 3, 7, 7 and then nothing. The loop
// goes round again after refilling the pass or taking a new level, and grantLife runs on each
// round, so a single call may run it more than once.
std::optional<int64_t> BotRun::NextLevel(const std::function<void()>& grantLife) {
  if (!running_) return std::nullopt;
  for (;;) {
    if (grantLife) grantLife();
    if (count_ > 0 && current_) break;
    if (pass_.empty()) {
      // Written to the file of the pass's last level only; the other levels get their tally when
      // the next one is taken.
      if (current_) Append(current_->LevelId, "\nTotal:\n" + statistics_[current_->LevelId].ToString() + "\n");
      if (globalCount_ == 0 || runTasks_.empty()) {
        running_ = false;
        finished_ = true;
        return std::nullopt;
      }
      for (auto& task : runTasks_) pass_.push_back(task.get());
      --globalCount_;
    } else {
      if (current_) Append(current_->LevelId, "\n\n" + statistics_[current_->LevelId].ToString() + "\n");
      current_ = pass_.front();
      pass_.erase(pass_.begin());
      count_ = Settings.PlaysPerLevel;
    }
  }
  // The play is used up when it is handed out, not when it is recorded, so one that never gets a
  // result is not repeated.
  --count_;
  ++playsStarted_;
  return current_->LevelId;
}

void BotRun::Record(GameResult result, const std::string& line) {
  // Before the first NextLevel of a run there is no level to book the result to, so it is dropped.
  if (!current_) return;
  auto& stats = statistics_[current_->LevelId];
  switch (result) {
    case GameResult::Win: ++stats.Wins; break;
    case GameResult::Fail: ++stats.Fails; break;
    case GameResult::AlmostWin: ++stats.AlmostWins; break;
  }
  // The tally is raised before the write, so it keeps the play even if Append throws.
  Append(current_->LevelId, line + "\n");
}

void BotRun::RecordUnfinished(const std::string& reason, const std::string& stateText) {
  Record(GameResult::Fail, "Unfinished: " + reason + (stateText.empty() ? "" : " " + stateText));
}

int64_t BotRun::PlannedPlays() const {
  // Widened to 64 bits before adding 1, so the largest count cannot overflow. Two levels with 3
  // plays each and 1 extra pass make 2 * 2 * 3 = 12 plays.
  const int64_t passes = Settings.ExtraPasses < 0 ? 1 : int64_t{Settings.ExtraPasses} + 1;
  return passes * static_cast<int64_t>(runSelection_.size()) * Settings.PlaysPerLevel;
}

// Opens and closes the file for each text, so finished plays are already handed to the system if
// the program stops midway. The folder is made here, on the first write, and one that exists
// already is no error.
void BotRun::Append(int64_t levelId, const std::string& text) const {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) throw std::runtime_error(fmt::format("cannot make the results folder {}: {}", folder_.string(), ec.message()));
  const auto path = folder_ / FileName(levelId);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << text;
  // Closed before the check, because buffered text may fail to be written only at this point.
  out.close();
  if (!out) throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), std::strerror(errno)));
}

}  // namespace devtools
