// `game --bot` and `game --walk-content` as a developer or CI runs them:
// the built executable on the shipped content, its result files read back
// field by field, the settings it refuses, its own data folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameCommand.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

using Outcome = test_support::GameOutcome;
// Runs the built program once and waits for its outcome. The tests look at it from outside: its
// exit code, its output, and the files left in the folders that the arguments name. `env` stays
// empty unless a test has to change the environment the program starts in.
Outcome Game(const std::string& args, const std::string& env = "") { return test_support::RunGame(args, env); }

// Lines come without their newline, and the newline at the file's end adds no empty line. A file
// that cannot be opened gives an empty list, so the callers check the size before they index.
std::vector<std::string> LinesOf(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The run folder the bot made under `out` (exactly one is expected).
fs::path RunFolder(const fs::path& out) {
  // Gathers the entries instead of taking the first, so that no folder and two folders both give
  // an empty path. A caller then fails on that path or on the missing result files under it.
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(out)) folders.push_back(e.path());
  if (folders.size() != 1) return {};
  return folders.front();
}

// One result line, field by field.
struct ResultLine {
  std::string state, history, timeSpan, result;
  // ParseResult fills each of these, so a -1 start value marks an object it has not filled.
  long id = -1, steps = -1, remains = -1, matches = -1, required = -1, combos = -1, score = -1;
};
// Turns one line of a result file into its fields, or nothing when a field is missing, out of
// order or misspelt. The groups are read by number, 1 to 11. The inner groups of the history and
// the fraction of a second are non-capturing, so they take no number; a new capturing group would
// shift the ones after it.
std::optional<ResultLine> ParseResult(const std::string& line) {
  static const std::regex form(
      R"(^GameStateCtrl\{(\d+) State=(\w+) StateHistory=\{((?:\w+->)*)\} Steps=(\d+) TimeSpan=(\d{2}:\d{2}:\d{2}(?:\.\d{7})?) )"
      R"(ResourcesRemains=(-?\d+) Matches=(\d+) RequiredMatches=(\d+) Combos=(\d+) Score=(\d+) Result=(Win|AlmostWin|Fail)\}$)");
  std::smatch m;
  // The whole line has to match, so text before or after the braces is refused too.
  if (!std::regex_match(line, m, form)) return std::nullopt;
  ResultLine r;
  // The pattern lets only digits through to the conversions, with a minus sign for the remains
  // alone, so stol finds a number each time.
  r.id = std::stol(m[1]);
  r.state = m[2];
  r.history = m[3];
  r.steps = std::stol(m[4]);
  r.timeSpan = m[5];
  r.remains = std::stol(m[6]);
  r.matches = std::stol(m[7]);
  r.required = std::stol(m[8]);
  r.combos = std::stol(m[9]);
  r.score = std::stol(m[10]);
  r.result = m[11];
  return r;
}

// gtest builds a new fixture for each test, so the runs share neither saves and preferences nor
// result folders.
class BotCommand : public ::testing::Test {
 protected:
  test_support::TempFolder data{"bot_cmd_data"};
  test_support::TempFolder out{"bot_cmd_out"};
  // Begins with a space so that it can be put straight after the last argument.
  std::string Folders() const { return " --data-dir '" + data.Path().string() + "' --out '" + out.Path().string() + "'"; }
};

// Which plays the bot wins is not fixed here. The test counts the results from the play lines and
// then expects the same counts in the level's statistics, in its line of output and in the grand
// total of 3 x 5 = 15 plays.
TEST_F(BotCommand, ThreeLevelsFivePlaysWriteTheFilesAndTheTotals) {
  // `--passes` counts the extra passes, so 0 leaves a single pass and one block of plays in each
  // file.
  const Outcome o = Game("--bot --levels 0-2 --plays 5 --passes 0 --bot-level Smart --seed 5" + Folders());
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const fs::path run = RunFolder(out.Path());
  ASSERT_FALSE(run.empty()) << o.output;
  EXPECT_TRUE(std::regex_match(run.filename().string(), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d-\d\d-\d\d_Smart)")))
      << run.filename();
  int totalWins = 0;
  // Each play's game state is a new object with a number of its own, in
  // play order (a new one in a freed one's place took the old number).
  std::vector<long> numbers;
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE("level " + std::to_string(id));
    // The level number shown is the id plus one and the id is padded to five digits: id 2 gives
    // "Zone 0 Level 3(00002).txt". The fixed "0000" suits ids of one digit.
    const fs::path file = run / ("Zone 0 Level " + std::to_string(id + 1) + "(0000" + std::to_string(id) + ").txt");
    const auto lines = LinesOf(file);
    // Eight lines are five plays, an empty line, a line that is empty or says "Total:", and the
    // statistics. The assert stops the test before a short file is indexed past its end.
    ASSERT_EQ(lines.size(), 8u) << o.output;
    int wins = 0, almost = 0, fails = 0;
    for (int i = 0; i < 5; ++i) {
      const auto parsed = ParseResult(lines[static_cast<std::size_t>(i)]);
      ASSERT_TRUE(parsed) << lines[static_cast<std::size_t>(i)];
      EXPECT_EQ(parsed->state, "End");
      numbers.push_back(parsed->id);
      EXPECT_NE(parsed->history.find("Play->"), std::string::npos) << parsed->history;
      EXPECT_GT(parsed->steps, 0);
      EXPECT_GT(parsed->matches, 0);
      (parsed->result == "Win" ? wins : parsed->result == "AlmostWin" ? almost : fails)++;
      // Only a win fixes the remains, at 0; for the other two results the number is not checked.
      if (parsed->result == "Win") {
        EXPECT_EQ(parsed->remains, 0);
      }
    }
    EXPECT_EQ(lines[5], "");
    // An almost won play counts under both headings: 3 wins, 1 almost win and 1 fail read "Wins:3|
    // Fails:2| Almost Wins:1".
    const std::string stats = "Wins:" + std::to_string(wins) + "| Fails:" + std::to_string(fails + almost) +
                              "| Almost Wins:" + std::to_string(almost);
    // The last level of the pass carries the "Total:" line; the levels before it have an empty
    // line in its place, so the line count stays the same.
    if (id < 2) {
      EXPECT_EQ(lines[6], "");
    } else {
      EXPECT_EQ(lines[6], "Total:");
    }
    EXPECT_EQ(lines[7], stats);
    EXPECT_TRUE(o.Says("Zone 0 Level " + std::to_string(id + 1) + "(0000" + std::to_string(id) + "): 5 plays, " +
                       std::to_string(wins) + " won"))
        << o.output;
    totalWins += wins;
  }
  EXPECT_TRUE(o.Says("Total: 15 plays, " + std::to_string(totalWins) + " won")) << o.output;
  // Looks for a neighbouring pair whose left number is greater than or equal to the right one.
  // Finding none means the numbers rise strictly, so a repeated number fails as well as a falling
  // one.
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<>()), numbers.end())
      << "not rising: " << testing::PrintToString(numbers);
  // The bot's save is in its own data folder.
  EXPECT_TRUE(fs::exists(data.Path() / "game.log"));
}

// A refusal has three signs: status 2, the reason in the output, and an output folder that is
// still empty, so the check has to come before the run folder is made.
TEST_F(BotCommand, SettingsThatNeverEndAreRefusedWithStatus2) {
  struct Case {
    const char* args;
    const char* says;
  };
  // The last two cases sit at the ends of the signed 64-bit range. The first spans just two ids,
  // the greatest value among them, so it is refused for its ids and not its length. The second
  // spans more ids than a signed 64-bit count can hold and has to be refused for its length.
  for (const Case c : {Case{"--plays 0", "--plays needs 1 or more"}, Case{"--plays -2", "--plays needs 1 or more"},
                       Case{"--passes -1", "--passes needs 0 or more"},
                       Case{"--levels 0 --bot-level Genius", "Dumb, Normal or Smart"},
                       Case{"--levels 99999", "not a playable shipped level"},
                       Case{"--levels 3-1", "runs backwards"}, Case{"--speed 3", "unknown bot option"},
                       Case{"--levels 9223372036854775806-9223372036854775807", "not a playable shipped level"},
                       Case{"--levels -9223372036854775807-9223372036854775807", "is too long"}}) {
    SCOPED_TRACE(c.args);
    const Outcome o = Game(std::string("--bot ") + c.args + Folders());
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_TRUE(o.Says(c.says)) << o.output;
    EXPECT_TRUE(fs::is_empty(out.Path())) << "nothing was played";
  }
}

TEST_F(BotCommand, StoredSettingsThatNeverEndAreRefusedToo) {
  // A negative pass count left in the bot's preferences by the bot scene.
  fs::create_directories(data.Path());
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the program starts.
  std::ofstream(data.Path() / "preferences.json") << R"({"values": {"BotGlobalRepeats": {"type": "int", "value": -1}}, "version": 1})";
  // No `--passes` here: the stored value is used only because the command line does not replace
  // it.
  const Outcome o = Game("--bot --levels 0" + Folders());
  EXPECT_EQ(o.exitCode, 2) << o.output;
  EXPECT_TRUE(o.Says("extra passes must be 0 or more")) << o.output;
}

TEST_F(BotCommand, PlaysOnItsOwnDataFolderByDefault) {
  test_support::TempFolder xdg("bot_xdg");
  // Without `--data-dir` the program picks the folder itself. HOME is unset and XDG_DATA_HOME
  // points into a temporary folder, so the test cannot touch the data of whoever runs it.
  const Outcome o = Game("--bot --levels 0 --plays 1 --passes 0 --out '" + out.Path().string() + "'",
                         "-u HOME XDG_DATA_HOME=" + xdg.Path().string());
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const fs::path player = xdg.Path() / "PuzzleGame" / "game";
  EXPECT_TRUE(fs::exists(player / "bot" / "game.log"));
  EXPECT_TRUE(fs::exists(player / "bot" / "preferences.json"));
  // Goes through the entries of the player's folder, so any file written beside "bot" fails the
  // test, whatever its name.
  for (const auto& e : fs::directory_iterator(player))
    EXPECT_EQ(e.path().filename(), "bot") << "the player's folder gets nothing of the bot's";
}

TEST_F(BotCommand, APlayThatDoesNotEndInTimeIsAFailAndTheRunGoesOn) {
  // With one second for each play, neither play of a level reaches its end. The exit code is still
  // 0, since an unfinished play is a result and not an error of the run.
  const Outcome o = Game("--bot --levels 0,1 --plays 2 --passes 0 --play-limit 1" + Folders());
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const fs::path run = RunFolder(out.Path());
  for (const char* name : {"Zone 0 Level 1(00000).txt", "Zone 0 Level 2(00001).txt"}) {
    SCOPED_TRACE(name);
    const auto lines = LinesOf(run / name);
    // Two plays, the two lines before the statistics, and the statistics make five.
    ASSERT_EQ(lines.size(), 5u);
    // `rfind` with position 0 can match only at the start of the line; what follows the reason is
    // left unchecked.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("Unfinished: the level did not end within 1 s", 0), 0u)
          << lines[static_cast<std::size_t>(i)];
    EXPECT_EQ(lines[4], "Wins:0| Fails:2| Almost Wins:0");
  }
}

TEST(WalkContent, TheShippedContentWalksClean) {
  const Outcome o = Game("--walk-content");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  // The counts have to start with a digit from 1 to 9, so a walk that found no content and
  // therefore no errors does not pass.
  EXPECT_TRUE(std::regex_search(o.output, std::regex(R"(Walked [1-9]\d* zones, [1-9]\d* levels, [1-9]\d* parts: 0 errors)")))
      << o.output;
}

TEST(WalkContent, ADamagedLevelFileIsNamedAndFailsTheWalk) {
  test_support::TempFolder assets("walk_assets");
  // The damage is done to a copy, so the shipped content stays whole for the other tests.
  fs::copy(GAME_TEST_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
  const fs::path level = assets.Path() / "Zones" / "zone0" / "level00002.xml";
  ASSERT_TRUE(fs::exists(level));
  // Truncating first leaves nothing but a tag that never closes. The exit status expected below is
  // 1, apart from the 2 that refused bot settings give.
  std::ofstream(level, std::ios::trunc) << "<level><part";
  const Outcome o = Game("--walk-content --assets '" + assets.Path().string() + "'");
  EXPECT_EQ(o.exitCode, 1) << o.output;
  // The file is named by its path under the assets folder, without the extension.
  EXPECT_TRUE(o.Says("content error: zone 0: Zones/zone0/level00002")) << o.output;
  EXPECT_TRUE(o.Says("1 errors")) << o.output;
}

TEST(WalkContent, ABrokenQuestsFileIsNamedAndFailsTheWalk) {
  test_support::TempFolder assets("walk_assets");
  fs::copy(GAME_TEST_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
  const fs::path quests = assets.Path() / "Quests" / "quests.xml";
  ASSERT_TRUE(fs::exists(quests));
  std::ofstream(quests, std::ios::trunc) << "<quests><quest id=\"0\"";
  const Outcome o = Game("--walk-content --assets '" + assets.Path().string() + "'");
  EXPECT_EQ(o.exitCode, 1) << o.output;
  // The quests file belongs to no zone, so its message names the file alone, with no zone number
  // before it.
  EXPECT_TRUE(o.Says("content error: Quests/quests: ")) << o.output;
  EXPECT_TRUE(o.Says("1 errors")) << o.output;
}

}  // namespace

namespace {

// The content check as a command: the Smart bot plays the valley's levels 5
// times; a level that no play wins fails. Each level's win rate goes to the
// test's output. Every other zone is checked in the release tree
// (scripts/difficulty.sh --check), where the bot plays many times faster.
TEST(ContentCheck, TheSmartBotWinsEveryValleyLevel) {
  test_support::TempFolder data("content_check_data");
  test_support::TempFolder out("content_check_out");
  // `--fail-unwon` ties the exit code to the win rates, so the check on status 0 below is the
  // content check itself.
  const Outcome o = Game("--bot --levels 0-9 --plays 5 --passes 0 --bot-level Smart --seed 1 --fail-unwon --data-dir '" +
                         data.Path().string() + "' --out '" + out.Path().string() + "'");
  // Printed on success too, as the messages of the checks show only on failure. The output goes in
  // as an argument, so a percent sign in it is not read as a format.
  std::printf("%s", o.output.c_str());
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_TRUE(o.Says("Total: ")) << o.output;
}

}  // namespace
