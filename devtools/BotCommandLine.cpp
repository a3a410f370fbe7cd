/*
 * Runs the developer jobs and turns their outcome into an exit status. ParseBotOptions reads the
 * arguments and throws BotUsageError on bad ones. RunBot checks the levels against the content,
 * writes the options into the preferences the bot scene reads, hooks BotCore::OnStarted, and loads
 * that scene. The engine then runs until one of the bot's callbacks quits it, after which the
 * collected statistics are printed. RunContentWalk is independent of this and reports what
 * WalkAllContent found.
 */
#include "devtools/BotCommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <set>

#include "content/Level.h"
#include "devtools/BotCore.h"
#include "devtools/BotLevelList.h"
#include "devtools/ContentWalkers.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/DeviceSystem.h"

namespace devtools {

namespace {

// The whole text must be the number: "12x" leaves `end` before the x and is refused, as are an
// empty text, a leading plus and a value too large for T. For an unsigned T a minus sign is
// refused as well.
template <typename T>
T ParseNumber(std::string_view option, std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw BotUsageError(fmt::format("{} needs a whole number, not '{}'", option, text));
  return value;
}

// Every level of the collected zones that the bot scene shows a toggle for,
// the king levels included.
std::vector<int64_t> PlayableLevels() {
  // Dummy levels are left out here, whereas BotCore::CollectLevelIds keeps them, so the two lists
  // can differ.
  std::vector<int64_t> ids;
  for (const auto& zone : BotLevelListPanel::CollectZones())
    if (zone->LevelsData)
      for (const auto& level : *zone->LevelsData)
        if (!level->IsDummy) ids.push_back(level->Id);
  return ids;
}

}  // namespace

std::vector<int64_t> ParseLevelList(std::string_view text) {
  std::vector<int64_t> ids;
  // An empty result stands for "all"; RunBot replaces it with the playable levels.
  if (text == "all") return ids;
  std::size_t from = 0;
  // The `<=` gives a text that ends in a comma one more, empty part. For "1," the second pass
  // starts at 2, which equals the size, and ParseNumber refuses the empty part; an empty text is
  // refused the same way.
  while (from <= text.size()) {
    const std::size_t to = std::min(text.find(',', from), text.size());
    const std::string_view part = text.substr(from, to - from);
    // The search starts at the second character so that a leading minus counts as a sign. "-5" has
    // no dash and is one id, while "-3-2" splits at position 2 into -3 and 2.
    const std::size_t dash = part.find('-', 1);
    if (dash == std::string_view::npos) {
      ids.push_back(ParseNumber<int64_t>("--levels", part));
    } else {
      const auto first = ParseNumber<int64_t>("--levels", part.substr(0, dash));
      const auto last = ParseNumber<int64_t>("--levels", part.substr(dash + 1));
      if (last < first) throw BotUsageError(fmt::format("--levels: the range '{}' runs backwards", part));
      // The distance in unsigned arithmetic, and a loop that stops on `last`:
      // neither may step past INT64_MAX.
      if (static_cast<uint64_t>(last) - static_cast<uint64_t>(first) > 100000)
        throw BotUsageError(fmt::format("--levels: the range '{}' is too long", part));
      for (int64_t id = first;; ++id) {
        ids.push_back(id);
        if (id == last) break;
      }
    }
    from = to + 1;
  }
  return ids;
}

// Later options override earlier ones of the same name.
BotCommandOptions ParseBotOptions(std::span<const std::string> args) {
  BotCommandOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Splits at the first equals sign, so "--out=a=b" gives the option "--out" with the value
    // "a=b".
    if (auto eq = arg.find('='); eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // Without an inline value this consumes the next argument by advancing `i`, so a branch may
    // call it just once. The next argument is taken whatever it looks like, even if it starts with
    // dashes.
    auto value = [&]() -> std::string {
      if (inlineValue) return std::string(*inlineValue);
      if (i + 1 >= args.size()) throw BotUsageError(fmt::format("option '{}' needs a value", arg));
      return args[++i];
    };
    if (arg == "--levels") {
      o.Levels = ParseLevelList(value());
    } else if (arg == "--bot-level") {
      const std::string v = value();
      BotLevel level{};
      // Converting the parsed level back and comparing it with the input leaves the exact member
      // name as the accepted spelling.
      if (!framework::TryParseEnum(v, level) || framework::EnumToString(level) != v)
        throw BotUsageError(fmt::format("--bot-level needs Dumb, Normal or Smart, not '{}'", v));
      o.Level = level;
    } else if (arg == "--plays") {
      o.Plays = ParseNumber<int32_t>(arg, value());
    } else if (arg == "--passes") {
      o.Passes = ParseNumber<int32_t>(arg, value());
    } else if (arg == "--almost-win") {
      o.AlmostWinPercent = ParseNumber<int32_t>(arg, value());
      if (*o.AlmostWinPercent < 0 || *o.AlmostWinPercent > 100)
        throw BotUsageError(fmt::format("--almost-win needs a percentage from 0 to 100, not {}", *o.AlmostWinPercent));
    } else if (arg == "--out") {
      o.Out = value();
      if (o.Out->empty()) throw BotUsageError("--out needs a folder");
    } else if (arg == "--seed") {
      o.Seed = ParseNumber<uint64_t>(arg, value());
    } else if (arg == "--play-limit") {
      const auto seconds = ParseNumber<int32_t>(arg, value());
      if (seconds < 1) throw BotUsageError(fmt::format("--play-limit needs 1 second or more, not {}", seconds));
      o.PlayLimitSeconds = static_cast<float>(seconds);
    } else if (arg == "--fail-unwon" && !inlineValue) {
      o.FailUnwon = true;
    } else if (arg == "--online" && !inlineValue) {
      o.Online = true;
    } else {
      throw BotUsageError(fmt::format("unknown bot option '{}'", arg));
    }
  }
  // Caught here, before anything is played: either would never end.
  if (o.Plays && *o.Plays < 1) throw BotUsageError(fmt::format("--plays needs 1 or more, not {}", *o.Plays));
  // Zero is allowed here, unlike for the plays, because these passes come on top of the first one.
  if (o.Passes && *o.Passes < 0) throw BotUsageError(fmt::format("--passes needs 0 or more, not {}", *o.Passes));
  return o;
}

void ApplyBotOptions(const BotCommandOptions& options, const std::vector<int64_t>& levels) {
  using engine::Preferences;
  if (options.Level) Preferences::SetInt(BotRun::kBotLevelKey, static_cast<int32_t>(*options.Level));
  if (options.Plays) Preferences::SetInt(BotRun::kRepeatsKey, *options.Plays);
  if (options.Passes) Preferences::SetInt(BotRun::kGlobalRepeatsKey, *options.Passes);
  if (options.AlmostWinPercent) Preferences::SetInt(BotRun::kRemainPercentKey, *options.AlmostWinPercent);
  std::string joined;
  // The ids are joined with semicolons: 0, 1 and 2 become "0;1;2". Unlike the optional settings
  // above, the selection is written on every call and replaces the stored one.
  for (const int64_t id : levels) joined += (joined.empty() ? "" : ";") + std::to_string(id);
  Preferences::SetString(BotRun::kSelectedLevelsKey, joined);
}

int RunBot(const BotCommandOptions& options) {
  std::vector<int64_t> levels;
  try {
    const auto playable = PlayableLevels();
    levels = options.Levels.empty() ? playable : options.Levels;
    // A set of the playable ids for the lookups below. Ids given by the user keep their order and
    // their duplicates.
    const std::set<int64_t> known(playable.begin(), playable.end());
    for (const int64_t id : levels)
      if (!known.contains(id)) {
        std::fprintf(stderr, "game: --levels: %lld is not a playable shipped level\n", static_cast<long long>(id));
        return 2;
      }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game: the content cannot be read: %s\n", e.what());
    return 1;
  }
  ApplyBotOptions(options, levels);
  {
    // A throwaway run reads the preferences back, so values stored earlier are checked together
    // with the new ones before a scene is loaded.
    BotRun check;
    check.LoadConfiguration();
    if (auto problem = check.SettingsProblem()) {
      std::fprintf(stderr, "game: the bot cannot start: %s\n", problem->c_str());
      return 2;
    }
  }
  if (options.Seed) {
    engine::Random::Seed(*options.Seed);
    engine::Random::LookAhead().Seed(*options.Seed);
  }
  const bool terminal = platform::ErrorOutputIsTerminal();
  struct Finished {
    std::map<int64_t, BotStatistics> Statistics;
    std::filesystem::path Folder;
  };
  // The callbacks below write to these locals by reference, which works because the engine runs to
  // its end inside this function.
  std::optional<Finished> finished;
  std::string error;
  BotCore::OnStarted = [&](BotCore& bot) {
    if (options.Out) bot.Run().SetResultsRoot(*options.Out);
    if (options.Seed) {
      bot.Random().Seed(*options.Seed);
      bot.PlaySeed = *options.Seed;
    }
    if (options.PlayLimitSeconds) bot.PlayLimitSeconds = *options.PlayLimitSeconds;
    bot.OnProgress = [terminal](const BotRun& run) {
      // The progress line rewrites itself with a carriage return, which makes sense on a terminal
      // but would clutter a redirected log.
      if (!terminal) return;
      const auto* task = run.CurrentTask();
      std::fprintf(stderr, "\rbot: %lld/%lld plays, level %lld   ", static_cast<long long>(run.PlaysStarted()),
                   static_cast<long long>(run.PlannedPlays()), static_cast<long long>(task ? task->LevelId : -1));
      std::fflush(stderr);
    };
    bot.OnFinished = [&finished](const BotRun& run) {
      // Statistics and folder are copied out, so the report below does not need the bot after the
      // engine has stopped.
      finished = Finished{run.Statistics(), run.RunFolder()};
      engine::App::Quit();
    };
    bot.OnError = [&error](const std::string& message) {
      error = message;
      engine::App::Quit();
    };
    BotCore::OnStarted = nullptr;
    if (auto problem = bot.OnClickStart()) {
      error = *problem;
      engine::App::Quit();
    }
  };
  engine::SceneManager::LoadScene(BotCore::kSceneName);
  engine::Engine::GetInstance().Run(-1);
  // Clears the hook also when the scene did not start, since it refers to locals of this function.
  BotCore::OnStarted = nullptr;
  if (terminal) std::fputs("\n", stderr);
  // An error takes precedence over a finished run, so status 1 is returned even if results were
  // collected as well.
  if (!error.empty()) {
    std::fprintf(stderr, "game: the bot stopped: %s\n", error.c_str());
    return 1;
  }
  if (!finished) {
    std::fprintf(stderr, "game: the bot was stopped before its run ended\n");
    return 1;
  }
  bool unwon = false;
  int64_t plays = 0, wins = 0;
  for (const auto& [id, stats] : finished->Statistics) {
    const int32_t total = stats.Wins + stats.Fails + stats.AlmostWins;
    plays += total;
    wins += stats.Wins;
    // A level with no recorded play is not counted as unwon.
    if (total > 0 && stats.Wins == 0) unwon = true;
    // The rate is whole-number division: 1 win in 3 plays prints 33%. A level without plays prints
    // 0% and avoids dividing by zero.
    std::printf("%s: %d plays, %d won, %d almost won, %d failed, win rate %d%%\n",
                std::filesystem::path(BotRun::FileName(id)).stem().string().c_str(), total, stats.Wins, stats.AlmostWins, stats.Fails,
                total ? stats.Wins * 100 / total : 0);
  }
  std::printf("Total: %lld plays, %lld won; results in %s\n", static_cast<long long>(plays),
              static_cast<long long>(wins), finished->Folder.string().c_str());
  if (unwon && options.FailUnwon) {
    std::fprintf(stderr, "game: a level was never won\n");
    return 3;
  }
  return 0;
}

int RunContentWalk() {
  const ContentWalkReport report = WalkAllContent();
  // Errors go to the error output and the summary to standard output, so the two can be separated.
  for (const auto& e : report.Errors) std::fprintf(stderr, "game: content error: %s\n", e.c_str());
  std::printf("Walked %lld zones, %lld levels, %lld parts: %zu errors\n", static_cast<long long>(report.Zones),
              static_cast<long long>(report.Levels), static_cast<long long>(report.Parts), report.Errors.size());
  return report.Errors.empty() ? 0 : 1;
}

}  // namespace devtools
