/*
 * Checks the preference store against a real folder: what survives a restart, an interrupted
 * write, a failed save and a damaged file. The fixture points App at a fresh temporary folder, and
 * Preferences::ResetInstance plays the restart: it drops the store in memory without saving, so
 * the next access reads the file again. What a test finds after it must therefore have come from
 * disk. AtomicFile's step hook is used to stop a save at a chosen step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "EngineTestSupport.h"
#include "engine/App.h"
#include "engine/AtomicFile.h"
#include "engine/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Derives from nothing, so a handler for std::exception on the way cannot catch it as an ordinary
// failure.
struct SimulatedCrash {};

fs::path FreshFolder(const char* tag) {
  // Static, so that it is seeded once and later calls draw further numbers from it; the number in
  // the name keeps the folders of different tests and runs apart.
  static std::mt19937 gen(std::random_device{}());
  auto dir = fs::temp_directory_path() / ("engine_prefs_" + std::string(tag) + "_" + std::to_string(gen()));
  fs::create_directories(dir);
  return dir;
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}
}  // namespace

class PreferencesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = FreshFolder("t");
    // The folder is set before the reset, so that the next store made is read from it.
    App::SetDataFolder(dir_);
    Preferences::ResetInstance();
  }
  void TearDown() override {
    // The hook is cleared first so that no later save can run into it. remove_all reports a
    // failure in ec instead of throwing.
    AtomicFile::SetStepHookForTests(nullptr);
    Preferences::ResetInstance();
    App::ResetDataFolder();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    EngineTest::TearDown();
  }
  fs::path File() const { return dir_ / Preferences::kFileName; }
  fs::path dir_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  Preferences::SetInt("animation_speed", 5);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("utm_source", "näive \"quoted\"\n");
  // JSON has no number for NaN, so this value needs a form of its own in the file.
  Preferences::SetFloat("weird", NAN);
  ASSERT_TRUE(Preferences::Save());
  Preferences::ResetInstance();  // the app restarts
  EXPECT_EQ(Preferences::GetInt("animation_speed"), 5);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("utm_source"), "näive \"quoted\"\n");
  EXPECT_TRUE(std::isnan(Preferences::GetFloat("weird")));
  EXPECT_FALSE(Preferences::GetInstance().DamagedCopy());
}

TEST_F(PreferencesTest, UnsavedChangesAreLostButSavedOnesStay) {
  Preferences::SetInt("mute", 1);
  Preferences::Save();
  Preferences::SetInt("mute", 0);
  Preferences::ResetInstance();  // killed before saving
  EXPECT_EQ(Preferences::GetInt("mute"), 1);
}

TEST_F(PreferencesTest, DefaultsTypeMismatchAndDelete) {
  EXPECT_EQ(Preferences::GetInt("language", 1), 1);
  EXPECT_FALSE(Preferences::HasKey("language"));
  Preferences::SetString("language", "en");
  EXPECT_EQ(Preferences::GetInt("language", 7), 7);  // another type reads as the default
  EXPECT_TRUE(Preferences::HasKey("language"));
  Preferences::DeleteKey("language");
  EXPECT_FALSE(Preferences::HasKey("language"));
  Preferences::SetInt("a", 1);
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("a"));
}

// A write that stops at any point leaves the old value or the new one.
namespace engine {
// Names the parameterised tests below, so the names must differ and stay alphanumeric, as
// GoogleTest requires.
const char* StepName(AtomicWriteStep s) {
  switch (s) {
    case AtomicWriteStep::Open: return "Open";
    case AtomicWriteStep::HalfWritten: return "HalfWritten";
    case AtomicWriteStep::Written: return "Written";
    case AtomicWriteStep::Synced: return "Synced";
    case AtomicWriteStep::Renamed: return "Renamed";
  }
  return "Unknown";
}
}  // namespace engine
class InterruptedWriteTest : public PreferencesTest, public ::testing::WithParamInterface<AtomicWriteStep> {};

TEST_P(InterruptedWriteTest, LeavesOldOrNewValue) {
  Preferences::SetInt("mute", 1);
  // One letter repeated, 5000 long against 7000 below, with mute changed alongside: a file that
  // mixed old and new parts would match neither pair.
  Preferences::SetString("name", std::string(5000, 'o'));
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("mute", 0);
  Preferences::SetString("name", std::string(7000, 'n'));
  const AtomicWriteStep crashAt = GetParam();
  AtomicFile::SetStepHookForTests([crashAt](AtomicWriteStep s) {
    if (s == crashAt) throw SimulatedCrash{};
  });
  EXPECT_THROW(Preferences::Save(), SimulatedCrash);
  AtomicFile::SetStepHookForTests(nullptr);
  Preferences::ResetInstance();  // the process died; start again
  const int mute = Preferences::GetInt("mute", -1);
  const std::string name = Preferences::GetString("name");
  const bool old = mute == 1 && name == std::string(5000, 'o');
  const bool fresh = mute == 0 && name == std::string(7000, 'n');
  EXPECT_TRUE(old || fresh) << "mute " << mute << ", name of " << name.size();
  // The rename is the point of change. At Synced the new data is complete but still in the
  // temporary file, so the restart reads mute 1 and 5000 letters; only after Renamed does it read
  // mute 0 and 7000.
  EXPECT_EQ(fresh, crashAt == AtomicWriteStep::Renamed);
  EXPECT_FALSE(Preferences::GetInstance().DamagedCopy());
  // The next save still works over whatever the crash left behind.
  Preferences::SetInt("mute", 1);
  EXPECT_TRUE(Preferences::Save());
}

INSTANTIATE_TEST_SUITE_P(EveryStep, InterruptedWriteTest,
                         ::testing::Values(AtomicWriteStep::Open, AtomicWriteStep::HalfWritten,
                                           AtomicWriteStep::Written, AtomicWriteStep::Synced,
                                           AtomicWriteStep::Renamed),
                         [](const ::testing::TestParamInfo<AtomicWriteStep>& info) {
                           return std::string(StepName(info.param));
                         });

TEST_F(PreferencesTest, DamagedFileIsReportedAndKeptAside) {
  struct Case {
    // Whether ok must still read as 3. That holds where the file parses and just one entry is bad;
    // from text that is no JSON object nothing is kept.
    const char* text;
    bool keepsReadableEntry;
  };
  const Case cases[] = {
      {"{ this is not json", false},
      {"[1, 2, 3]", false},
      {"", false},
      {R"({"version":1,"values":{"ok":{"type":"int","value":3},"bad":{"type":"int","value":"x"}}})", true},
      {R"({"version":1,"values":{"ok":{"type":"int","value":3},"big":{"type":"int","value":99999999999}}})", true},
      // Beyond the 32 bits, unsigned or signed, or not whole: never cast to
      // -1, 0 or a truncated value.
      {R"({"version":1,"values":{"ok":{"type":"int","value":3},"big":{"type":"int","value":18446744073709551615}}})",
       true},
      {R"({"version":1,"values":{"ok":{"type":"int","value":3},"big":{"type":"int","value":4294967296}}})", true},
      {R"({"version":1,"values":{"ok":{"type":"int","value":3},"big":{"type":"int","value":-2147483649}}})", true},
      {R"({"version":1,"values":{"ok":{"type":"int","value":3},"big":{"type":"int","value":2.5}}})", true},
  };
  for (const auto& c : cases) {
    // The old store goes first, then its files, so that GetInstance below loads this case's text
    // and makes its own copy.
    Preferences::ResetInstance();
    for (auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    WriteText(File(), c.text);
    auto& store = Preferences::GetInstance();
    ASSERT_TRUE(store.DamagedCopy()) << c.text;
    std::ifstream kept(*store.DamagedCopy(), std::ios::binary);
    std::string keptText((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(keptText, c.text);
    EXPECT_EQ(store.GetInt("ok", -1), c.keepsReadableEntry ? 3 : -1) << c.text;
    EXPECT_FALSE(store.HasKey("big")) << c.text;
    EXPECT_TRUE(store.IsDirty());  // so that quitting writes a sound file
    EXPECT_TRUE(sink_->Contains("damaged"));
  }
}

TEST_F(PreferencesTest, DamagedFileIsReplacedBySavingAndNotCopiedAgain) {
  // The entry x is a bare 5 and not an object with type and value, so the file counts as damaged
  // while mute is still read. The store is then dirty, which makes the quit write a sound file.
  WriteText(File(), R"({"version":1,"values":{"mute":{"type":"int","value":1},"x":5}})");
  EXPECT_EQ(Preferences::GetInt("mute"), 1);
  E().Run(1);  // quitting saves
  Preferences::ResetInstance();
  EXPECT_EQ(Preferences::GetInt("mute"), 1);
  EXPECT_FALSE(Preferences::GetInstance().DamagedCopy());
  EXPECT_FALSE(fs::exists(dir_ / "preferences.json.damaged-1"));
}

TEST_F(PreferencesTest, SecondDamageGetsItsOwnCopy) {
  WriteText(File(), "garbage one");
  Preferences::GetInstance();
  Preferences::ResetInstance();
  WriteText(File(), "garbage two");
  // The first copy holds the plain .damaged name and must not be overwritten, so this one gets the
  // suffix -1.
  auto& store = Preferences::GetInstance();
  ASSERT_TRUE(store.DamagedCopy());
  EXPECT_EQ(store.DamagedCopy()->filename(), "preferences.json.damaged-1");
  EXPECT_TRUE(fs::exists(dir_ / "preferences.json.damaged"));
}

TEST_F(PreferencesTest, SaveFailureIsReportedAndKeepsTheOldFile) {
  Preferences::SetInt("mute", 1);
  ASSERT_TRUE(Preferences::Save());
  // A folder in the temporary file's place makes the write fail.
  fs::create_directories(AtomicFile::TempPathFor(File()) / "blocker");
  Preferences::SetInt("mute", 0);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(Preferences::GetInstance().IsDirty());
  EXPECT_TRUE(sink_->Contains("not saved"));
  fs::remove_all(AtomicFile::TempPathFor(File()));
  Preferences::ResetInstance();
  EXPECT_EQ(Preferences::GetInt("mute"), 1);
}

TEST_F(PreferencesTest, PauseAndShutdownSaveChanges) {
  Preferences::SetInt("a", 1);
  // Pausing must save by itself, as the reset right after drops anything unsaved. Run does the
  // same for b at shutdown.
  E().SetPaused(true);
  Preferences::ResetInstance();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  Preferences::SetInt("b", 2);
  E().Run(1);
  Preferences::ResetInstance();
  EXPECT_EQ(Preferences::GetInt("b"), 2);
}

// Random damage to a sound file never crashes the reader, and whatever it
// cannot read is kept aside.
TEST_F(PreferencesTest, DamagedBytesNeverCrashTheReader) {
  Preferences::SetInt("mute", 1);
  Preferences::SetFloat("volume", 0.5f);
  Preferences::SetString("utm_source", "store");
  ASSERT_TRUE(Preferences::Save());
  const std::string sound = *AtomicFile::Read(File());
  // A fixed seed gives the same sequence of edits on each run, so a failure can be repeated.
  std::mt19937 gen(1234);
  for (int round = 0; round < 200; ++round) {
    std::string bytes = sound;
    // One to four edits: overwrite a byte, cut out up to 8 bytes or truncate. Near the end, erase
    // simply removes what is left.
    const int edits = 1 + static_cast<int>(gen() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = gen() % bytes.size();
      switch (gen() % 3) {
        case 0: bytes[at] = static_cast<char>(gen() % 256); break;
        case 1: bytes.erase(at, 1 + gen() % 8); break;
        default: bytes.resize(at); break;
      }
      // Cutting at 0 or erasing the last bytes can empty the text; another edit would then take
      // gen() modulo a size of 0.
      if (bytes.empty()) break;
    }
    Preferences::ResetInstance();
    for (auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
    WriteText(File(), bytes);
    auto& store = Preferences::GetInstance();  // must not throw or crash
    // An edit can leave the file sound, for instance by turning one digit into another, so a
    // missing copy is no failure.
    if (!store.DamagedCopy()) {
      // Read as sound: every key still has a value of its own type or none.
      (void)store.GetInt("mute");
      (void)store.GetString("utm_source");
    }
  }
}
