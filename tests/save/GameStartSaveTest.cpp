// The game started as a user starts it, again and again on one data folder:
// the save stays bounded, what a killed write left behind is cleared, and a
// save that cannot be read stops the game with the reason, untouched.

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "online/analytics/AnalyticsManager.h"
#include "SaveTestSupport.h"
#include "tests/support/GameCommand.h"

namespace {

namespace fs = std::filesystem;

test_support::GameOutcome Start(const fs::path& data) {
  return test_support::RunGame("--headless --frames 30 --data-dir '" + data.string() + "'");
}

SaveManager StoreOver(const fs::path& data) {
  return SaveManager(data, std::make_shared<save_test::FakeContent>(), SaveCipherSettings::Default());
}

template <typename Queues>
std::size_t QueuedCount(const Queues& queues) {
  std::size_t count = 0;
  for (const auto& [sink, events] : queues) count += events.size();
  return count;
}

std::size_t QueuedEvents(const fs::path& data) {
  auto store = StoreOver(data);
  store.Load();
  return QueuedCount(*store.SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues);
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each start queues the privacy window's event for the sinks that could not
// send it yet; the queues keep the newest events only, so a player who starts
// the game for years without sending them keeps a save of the same size.
TEST(GameStartSaveTest, TheSaveStaysBoundedOverManyStarts) {
  test_support::TempFolder data("save_starts");
  ASSERT_EQ(Start(data.Path()).exitCode, 0);
  const auto firstSize = fs::file_size(data.Path() / "save.gd");
  ASSERT_EQ(Start(data.Path()).exitCode, 0);
  EXPECT_GT(fs::file_size(data.Path() / "save.gd"), firstSize) << "a start queues an event";
  {
    // The queues as about 60 more starts leave them.
    auto store = StoreOver(data.Path());
    store.Load();
    auto& queues = *store.SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues;
    ASSERT_FALSE(queues.empty());
    auto& first = queues.begin()->second;
    ASSERT_FALSE(first.empty());
    const AnalyticsEventData sample = first.back();
    while (QueuedCount(queues) < online::AnalyticsManager::EventSaveCount) first.push_back(sample);
    store.Save();
    store.WaitForWrites();
  }
  auto previous = fs::file_size(data.Path() / "save.gd");
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    const auto out = Start(data.Path());
    ASSERT_EQ(out.exitCode, 0) << out.output;
    const auto size = fs::file_size(data.Path() / "save.gd");
    EXPECT_LE(size, previous);
    EXPECT_LE(QueuedEvents(data.Path()), online::AnalyticsManager::EventSaveCount);
    previous = size;
  }
}

TEST(GameStartSaveTest, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextStart) {
  test_support::TempFolder data("save_temps");
  ASSERT_EQ(Start(data.Path()).exitCode, 0);
  const std::string save = Bytes(data.Path() / "save.gd");
  std::ofstream(data.Path() / "save.gd.tmp", std::ios::binary) << save.substr(0, save.size() / 2);
  std::ofstream(data.Path() / "save.gd.bak.tmp", std::ios::binary) << save;
  const auto out = Start(data.Path());
  ASSERT_EQ(out.exitCode, 0) << out.output;
  const auto files = data.Files();
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.ends_with(".tmp"); }), 0);
  EXPECT_TRUE(fs::exists(data.Path() / "save.gd"));
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.find(".unreadable-") != std::string::npos; }),
            0);
}

// Not damage: the file is there but cannot be read now. The game says so
// and stops; neither the save nor its backup is touched or moved aside.
TEST(GameStartSaveTest, ASaveThatCannotBeReadStopsTheGameAndStaysAsItIs) {
  test_support::TempFolder data("save_unreadable");
  ASSERT_EQ(Start(data.Path()).exitCode, 0);
  ASSERT_EQ(Start(data.Path()).exitCode, 0);
  const std::string backup = Bytes(data.Path() / "save.gd.bak");
  ASSERT_FALSE(backup.empty());
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"LinkLoop", [](const fs::path& save) { fs::create_symlink(save.filename(), save); }},
      {"Folder", [](const fs::path& save) {
         fs::create_directory(save);
         std::ofstream(save / "kept") << "x";
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path save = data.Path() / "save.gd";
    fs::remove_all(save);
    c.make(save);
    const auto before = data.Files();
    const auto out = Start(data.Path());
    EXPECT_EQ(out.exitCode, 3) << out.output;
    EXPECT_TRUE(out.Says("the save could not be read")) << out.output;
    EXPECT_TRUE(out.Says("save.gd")) << out.output;
    auto after = data.Files();
    std::erase_if(after, [](const std::string& f) { return f.starts_with("game.log"); });
    auto expected = before;
    std::erase_if(expected, [](const std::string& f) { return f.starts_with("game.log"); });
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Bytes(data.Path() / "save.gd.bak"), backup);
  }
  fs::remove_all(data.Path() / "save.gd");
}

}  // namespace
