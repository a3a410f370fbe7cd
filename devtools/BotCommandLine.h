#pragma once
// The game's developer jobs from the command line: `game --bot` plays
// chosen levels with the bot through the real level menu and level scenes,
// headless, on a data folder of its own and with the online services off,
// and writes the result files; `game --walk-content` reads all content.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/BotTurnChoice.h"

namespace devtools {

struct BotUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct BotCommandOptions {
  // Empty: every shipped level that has a toggle in the bot scene.
  std::vector<int64_t> Levels;
  std::optional<BotLevel> Level;
  std::optional<int32_t> Plays;
  std::optional<int32_t> Passes;
  std::optional<int32_t> AlmostWinPercent;
  std::optional<std::filesystem::path> Out;
  std::optional<uint64_t> Seed;
  // Real seconds one play may last before it is stopped as a failure.
  std::optional<float> PlayLimitSeconds;
  // Exit with status 3 when a level was played and never won.
  bool FailUnwon = false;
  // Keep the online services (the backend): off unless asked.
  bool Online = false;
};

inline constexpr const char* kBotUsage =
    "Bot mode (game --bot [options]): plays levels through the level menu and level\n"
    "scenes, headless, and writes BotResults/<date time>_<bot level>/Zone Z Level N(ID).txt\n"
    "  --levels LIST     level ids: 0,1,2 or 0-9 or all (default: every playable level)\n"
    "  --bot-level L     Dumb, Normal or Smart (default: the stored one, else Smart)\n"
    "  --plays N         plays per level, 1 or more (default: stored, else 5)\n"
    "  --passes N        extra passes over the levels, 0 or more (default: stored, else 1)\n"
    "  --almost-win P    percentage of a goal left that still counts as almost won (15)\n"
    "  --out DIR         the folder the run folder goes in (default: BotResults)\n"
    "  --seed N          seeds the game's and the bot's draws\n"
    "  --play-limit S    real seconds a play may last before it is stopped (600)\n"
    "  --fail-unwon      exit with status 3 when a level was never won\n"
    "  --online          keep the backend (off by default)\n"
    "  --data-dir DIR    the bot's data folder (default: a 'bot' folder in the game's)\n"
    "  --assets DIR      read resources from DIR\n"
    "Content walk (game --walk-content [--assets DIR]): loads every zone, level, part\n"
    "and content file the game reads; exits with status 1 on a content error, naming\n"
    "the file.\n";

// The level list "0,1,2", "0-9" or "all" (empty for all).
std::vector<int64_t> ParseLevelList(std::string_view text);
// Throws BotUsageError for an option it does not know or a bad value.
BotCommandOptions ParseBotOptions(std::span<const std::string> args);

// The preferences the bot scene reads, from the options (what is not given
// keeps its stored value).
void ApplyBotOptions(const BotCommandOptions& options, const std::vector<int64_t>& levels);

// Runs the job on the engine already given its backend and scenes; answers
// the exit status: 0, 2 for refused settings, 3 for an unwon level when asked.
int RunBot(const BotCommandOptions& options);
int RunContentWalk();

}  // namespace devtools
