/*
 * Gives the quest tests a real QuestManager over fixture XML and a plain-text record of what it
 * asks the screen to show. A test first prepares the save through Done or UpdateSaveQuestData,
 * then calls Make, then drives the manager and compares displayer.Take() and Saved() after a step.
 * TwoZones is shared by the save and the manager, so both number levels alike.
 */
#pragma once
// Shared pieces of the quest tests: the fixture files, a two-zone level table,
// a save in a scratch folder and a displayer that writes down what it is told.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "meta/quest/QuestManager.h"
#include "save/ISaveContent.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/support/TestSupport.h"

namespace quest_test {

// A file that cannot be opened gives an empty string, with no error raised here.
inline std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(GAME_FIXTURES_DIR) + "/quests/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Zone 1: levels 0..11, king levels after 9; zone 2: 10000..10011, king
// levels after 10009. Global numbers count the non-king levels from 1.
class TwoZones : public ISaveContent {
 public:
  TwoZones() {
    for (int64_t zone = 0; zone < 2; ++zone) {
      ZoneRef ref{zone, zone * 10000 + 9, {}};
      for (int64_t i = 0; i < 12; ++i) ref.Levels.push_back({zone * 10000 + i, false});
      zones.push_back(ref);
    }
  }
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return zones; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t zoneId) const override { return zoneId * 10000 + 9; }
  // Ten numbers per zone: id 10003 gives 1 * 10 + 3 + 1 = 14. Only non-king ids have a number of
  // their own, since king level 10 would give 11, the same as id 10000.
  int64_t DefineGlobalLevelNumberById(int64_t levelId) const override {
    return levelId / 10000 * 10 + levelId % 10000 + 1;
  }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
  // The id of a global level number (1-based).
  static int64_t IdOf(int64_t number) { return (number - 1) / 10 * 10000 + (number - 1) % 10; }

  std::vector<ZoneRef> zones;
};

class RecordingDisplayer : public QuestManager::IDisplayer {
 public:
  std::vector<std::string> log;
  bool prevent = false;

  void SkipAllQuestEventsByQuestId(int32_t id) override { log.push_back("skip " + std::to_string(id)); }
  void OnTriggerQuestByLevelFailed() override { log.push_back("trigger failed"); }
  void ShowQuestIntroDialogs(const Quest& q) override { log.push_back("intro " + std::to_string(q.Data.Id)); }
  void OnQuestIntroDialogsShowed(const Quest& q) override {
    log.push_back("intro shown " + std::to_string(q.Data.Id));
  }
  void ShowQuestDoneDialogs(const Quest& q) override { log.push_back("done " + std::to_string(q.Data.Id)); }
  // Logs nothing and drops the callback; tests report shown dialogs to the manager themselves.
  void OnClickQuestDialogNext(const std::vector<QuestDialogData>&, int32_t, const std::function<void()>&) override {}
  void OnQuestDone(const Quest& q) override { log.push_back("quest done " + std::to_string(q.Data.Id)); }
  void OnQuestManagerTaskCompleted(int64_t level, QuestManager::CompletedTask task) override {
    // Indexed by the enum's value, so the order must follow CompletedTask.
    static const char* names[] = {"intro", "level done", "level failed", "done event"};
    log.push_back(std::string("task ") + names[static_cast<int>(task)] + " " + std::to_string(level));
  }
  void SetQuestIconEnable(bool enable) override { log.push_back(enable ? "icon on" : "icon off"); }
  void ShowQuestDescriptionDialog(const QuestData&, bool) override {}
  bool IsSomethingPreventDialogsFromShowing() override { return prevent; }
  void OnQuestDialogsShown() override { log.push_back("dialogs shown"); }
  // The log since the last call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

class QuestTest : public ::testing::Test {
 protected:
  // No manager is built yet, so a test can still change the save that Make will use.
  void SetUp() override {
    save = std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
    save->Load();
  }

  // A manager over the fixture files (or the quest file given), initialised.
  QuestManager& Make(const std::string& quests = Fixture("quests.xml")) {
    // A second call replaces the manager over the same save, like a new load, and ends the life of
    // the reference returned before.
    manager = std::make_unique<QuestManager>(quests, Fixture("quest_resources.xml"), Fixture("quest_characters.xml"));
    manager->SetSaveManager(save.get());
    manager->SetLevelContent(content);
    manager->OnDisplayerSceneInited(&displayer);
    manager->Initialize();
    return *manager;
  }

  void Done(int64_t number) {
    // Number 14 becomes id 10003 in zone 1; zone ids count from 0, while the tests speak of zones
    // from 1.
    const int64_t id = TwoZones::IdOf(number);
    save->PutCurrentLevel({id / 10000, id}, {}, 100, 3, true);
  }

  const SaveData::SaveQuestData& Saved() { return *save->GetSaveQuestData(); }

  test_support::LogCapture log;
  test_support::TempFolder folder{"quest_test"};
  std::shared_ptr<TwoZones> content = std::make_shared<TwoZones>();
  std::unique_ptr<SaveManager> save;
  std::unique_ptr<QuestManager> manager;
  RecordingDisplayer displayer;
};

}  // namespace quest_test
