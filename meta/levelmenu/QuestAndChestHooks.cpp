#include "meta/levelmenu/QuestAndChestHooks.h"

#include "engine/Log.h"

namespace level_menu {

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("level_menu"); }
}  // namespace

NullLevelMenuQuests& NullLevelMenuQuests::Instance() {
  static NullLevelMenuQuests instance;
  return instance;
}

void NullLevelMenuQuests::OnLevelDone(int64_t levelNumber) {
  Log()->info("Quest step for level {} done: no quests yet, the step ends", levelNumber);
  if (displayer_) displayer_->OnQuestManagerTaskCompleted(QuestStepKind::LevelDone);
}

void NullLevelMenuQuests::OnLevelFailed(int64_t levelNumber) {
  Log()->info("Quest step for level {} failed: no quests yet, the step ends", levelNumber);
  if (displayer_) displayer_->OnQuestManagerTaskCompleted(QuestStepKind::LevelFailed);
}

void NullLevelMenuQuests::TryTriggerRequestedNextQuest() { Log()->info("Next quest asked for: no quests yet"); }

void ChestProgressDialog::Show(int32_t chestId, bool fromWidget) {
  Log()->info("Chest dialog for chest {} ({})", chestId, fromWidget ? "from its widget" : "after a level");
  shown_ = true;
  shownChests_.push_back(chestId);
}

}  // namespace level_menu
