// The bot's run and pass machine over shipped zone 0 levels: which level
// each start plays, the lives it grants, the statistics and the result
// files block by block; the settings it refuses; its preferences.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "devtools/BotRun.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using devtools::BotRun;

// Reads the bytes as they are, so the tests compare newlines exactly. A file that cannot be opened
// reads as empty text.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// No level is really played here. A test ticks levels, sets the plays and passes and calls Start;
// PlayAll or the test itself then takes the game's part, asking NextLevel for a level and handing
// its result to Record until no level comes back.
class BotRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before it is replaced, so that TearDown can put it back for the tests that follow.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::App::SetDataFolder(data_.Path());
    // The shared instances are dropped after the folders change, so nothing loaded from the
    // earlier folders carries over into the test.
    engine::Preferences::ResetInstance();
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    run.SetResultsRoot(out_.Path());
  }
  void TearDown() override {
    // The instances go while the test's own folders are still set; the folders are put back last.
    engine::Preferences::ResetInstance();
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
  }

  // Plays the run to its end, each play's result from `result(n)` (n counts
  // from 0); answers the levels started and the lives granted before each.
  std::vector<std::pair<int64_t, int>> PlayAll(const std::function<GameResult(int)>& result) {
    std::vector<std::pair<int64_t, int>> starts;
    // The bound turns a run that never ends into a failure instead of a hang. The longest run here
    // has 20 plays.
    for (int n = 0; n < 1000; ++n) {
      int lives = 0;
      // The callback runs once for each life granted, so the count belongs to this one start.
      auto next = run.NextLevel([&lives] { ++lives; });
      if (!next) {
        // The call that finds no further level can still grant lives. There is no start to pair
        // them with, so they are kept apart.
        finalLives = lives;
        return starts;
      }
      starts.emplace_back(*next, lives);
      const GameResult r = result(n);
      // The text carries the play's number, so the files show which play was written where.
      run.Record(r, "play " + std::to_string(n) + " " + framework::EnumToString(r));
    }
    ADD_FAILURE() << "the run did not end";
    return starts;
  }

  std::string FileOf(int64_t levelId) const { return Read(run.FileOf(levelId)); }
  // Builds the lines that PlayAll records: Lines(5, 2) is "play 5 Win", then "play 6 Win", each
  // with its newline. One call has one result, so mixed blocks are joined from several calls.
  static std::string Lines(int from, int count, GameResult r = GameResult::Win) {
    std::string s;
    for (int n = from; n < from + count; ++n) s += "play " + std::to_string(n) + " " + framework::EnumToString(r) + "\n";
    return s;
  }

  test_support::TempFolder data_{"bot_data"};
  test_support::TempFolder out_{"bot_out"};
  std::filesystem::path previousRoot_;
  BotRun run;
  // Stays -1 until PlayAll sees a run end, so an unfinished run cannot pass for one that granted
  // no lives.
  int finalLives = -1;
};

TEST_F(BotRunTest, OnePassPlaysEachLevelItsPlaysThenEnds) {
  // Level 3 is ticked before level 0, yet the starts below expect level 0 first: the order of
  // ticking does not decide the order of play.
  run.AddBotTask(3);
  run.AddBotTask(0);
  run.Settings.PlaysPerLevel = 5;
  run.Settings.ExtraPasses = 0;
  run.Start(std::chrono::system_clock::now());
  const auto starts = PlayAll([](int) { return GameResult::Win; });
  ASSERT_EQ(starts.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(starts[static_cast<std::size_t>(i)].first, i < 5 ? 0 : 3) << "start " << i;
  // A new level takes two lives, one more of the same level one.
  EXPECT_EQ(starts[0].second, 2);
  EXPECT_EQ(starts[1].second, 1);
  EXPECT_EQ(starts[5].second, 2);
  // One life is granted after the tenth play, though no level follows it.
  EXPECT_EQ(finalLives, 1);
  EXPECT_TRUE(run.Finished());
  EXPECT_FALSE(run.NextLevel({})) << "a finished run starts nothing";
  // Level 0 is not the last of the pass, so two empty lines come before its statistics; level 3 is
  // the last and has "Total:" on the second of them.
  EXPECT_EQ(FileOf(0), Lines(0, 5) + "\n\nWins:5| Fails:0| Almost Wins:0\n");
  EXPECT_EQ(FileOf(3), Lines(5, 5) + "\nTotal:\nWins:5| Fails:0| Almost Wins:0\n");
}

TEST_F(BotRunTest, ASecondPassAddsToTheStatisticsAndWritesBothBlocks) {
  run.AddBotTask(0);
  run.AddBotTask(3);
  run.Settings.PlaysPerLevel = 5;
  run.Settings.ExtraPasses = 1;
  run.Start(std::chrono::system_clock::now());
  // Level 3's third play of the second pass is almost won.
  const auto starts = PlayAll([](int n) { return n == 17 ? GameResult::AlmostWin : GameResult::Win; });
  ASSERT_EQ(starts.size(), 20u);
  EXPECT_EQ(starts[10].first, 0);
  EXPECT_EQ(starts[10].second, 3) << "a new pass takes three lives";
  // Between the passes the first statistics stand once more, after two empty lines. The second
  // block's figures run on from the first: 5 + 4 = 9 wins, with the almost win under both of its
  // headings.
  EXPECT_EQ(FileOf(3), Lines(5, 5) + "\nTotal:\nWins:5| Fails:0| Almost Wins:0\n" +
                           "\n\nWins:5| Fails:0| Almost Wins:0\n" + Lines(15, 2) +
                           Lines(17, 1, GameResult::AlmostWin) + Lines(18, 2) +
                           "\nTotal:\nWins:9| Fails:1| Almost Wins:1\n");
  const auto& stats = run.Statistics().at(3);
  EXPECT_EQ(stats.Wins, 9);
  EXPECT_EQ(stats.AlmostWins, 1);
  // The statistics keep the two kinds apart, while the file's "Fails:1" is their sum, 0 + 1.
  EXPECT_EQ(stats.Fails, 0);
}

TEST_F(BotRunTest, AnEmptySelectionStartsNothing) {
  run.Settings.ExtraPasses = 0;
  run.Start(std::chrono::system_clock::now());
  EXPECT_FALSE(run.NextLevel({}));
  EXPECT_TRUE(run.Finished());
}

TEST_F(BotRunTest, SettingsThatWouldNeverEndAreRefused) {
  struct Case {
    int32_t plays, passes;
    bool fine;
  };
  // One play with no extra pass is the smallest pair accepted. Zero plays are refused even when
  // the passes are fine, and negative passes even when the plays are.
  for (const Case c : {Case{5, 1, true}, Case{1, 0, true}, Case{0, 0, false}, Case{-3, 0, false},
                       Case{5, -1, false}, Case{0, -1, false}}) {
    run.Settings.PlaysPerLevel = c.plays;
    run.Settings.ExtraPasses = c.passes;
    const auto problem = run.SettingsProblem();
    EXPECT_EQ(!problem.has_value(), c.fine) << c.plays << " plays, " << c.passes << " passes";
  }
  run.Settings.PlaysPerLevel = 0;
  EXPECT_NE(run.SettingsProblem()->find("at least 1"), std::string::npos);
}

TEST_F(BotRunTest, UnfinishedPlaysAreFailsWithTheirReason) {
  run.AddBotTask(1);
  run.Settings.PlaysPerLevel = 1;
  run.Settings.ExtraPasses = 0;
  run.Start(std::chrono::system_clock::now());
  // The empty callback is accepted where a new level would otherwise grant two lives.
  ASSERT_EQ(run.NextLevel({}), 1);
  // Takes the place of Record for this play: the reason and the state make up the line, and the
  // play counts as a fail.
  run.RecordUnfinished("the level did not end within 600 s", "GameStateCtrl{1 State=Play}");
  EXPECT_FALSE(run.NextLevel({}));
  EXPECT_EQ(FileOf(1), "Unfinished: the level did not end within 600 s GameStateCtrl{1 State=Play}\n\nTotal:\n"
                       "Wins:0| Fails:1| Almost Wins:0\n");
}

TEST_F(BotRunTest, AFileThatCannotBeWrittenIsAnError) {
  // Nothing can be created under /proc, not even by root, which a folder without write permission
  // would not ensure.
  run.SetResultsRoot("/proc/self/no");
  run.AddBotTask(0);
  run.Start(std::chrono::system_clock::now());
  // The level still starts; the error comes when the first result has to be written.
  ASSERT_TRUE(run.NextLevel({}));
  EXPECT_THROW(run.Record(GameResult::Win, "x"), std::runtime_error);
}

TEST_F(BotRunTest, NamesOfTheRunFolderAndTheLevelFiles) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 11 is December and the folder name
  // begins with "12.28.2026".
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 28;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(BotRun::FolderName(t, devtools::BotLevel::Normal), "12.28.2026 09-05-03_Normal");
  EXPECT_EQ(BotRun::FileName(0), "Zone 0 Level 1(00000).txt");
  EXPECT_EQ(BotRun::FileName(7), "Zone 0 Level 8(00007).txt");
}

TEST_F(BotRunTest, TheSelectionIsKeptInThePreferences) {
  engine::Preferences::SetString(BotRun::kSelectedLevelsKey, "3;0");
  engine::Preferences::SetInt(BotRun::kRepeatsKey, 7);
  run.LoadConfiguration();
  // The ids come back in the stored order, not sorted.
  EXPECT_EQ(run.SelectedLevelIds(), (std::vector<int64_t>{3, 0}));
  EXPECT_EQ(run.Settings.PlaysPerLevel, 7);
  // Nothing is stored for the passes or the bot level, so these two are the defaults.
  EXPECT_EQ(run.Settings.ExtraPasses, 1);
  EXPECT_EQ(run.Settings.Level, devtools::BotLevel::Smart);
  run.AddBotTask(3);
  run.RemoveBotTask(99);
  EXPECT_EQ(run.SelectedLevelIds().size(), 2u) << "ticking twice or unticking what is not ticked changes nothing";
  // The answer is true because something was dropped: level 3 is not in the list, and level 0
  // stays as the whole selection.
  EXPECT_TRUE(run.DropLevelsNotIn({0, 1, 2}));
  run.SaveConfiguration();
  EXPECT_EQ(engine::Preferences::GetString(BotRun::kSelectedLevelsKey), "0");
  run.RemoveBotTask(0);
  run.SaveConfiguration();
  EXPECT_EQ(engine::Preferences::GetString(BotRun::kSelectedLevelsKey), "");
  BotRun empty;
  empty.LoadConfiguration();
  EXPECT_TRUE(empty.SelectedLevelIds().empty());
  // 7 is no bot level, so the flag goes false; the stored 0 below is a valid one and reads as
  // Dumb.
  engine::Preferences::SetInt(BotRun::kBotLevelKey, 7);
  empty.LoadConfiguration();
  EXPECT_FALSE(empty.HasBotLevel);
  engine::Preferences::SetInt(BotRun::kBotLevelKey, 0);
  empty.LoadConfiguration();
  EXPECT_EQ(empty.Settings.Level, devtools::BotLevel::Dumb);
}

}  // namespace
