#pragma once
// What the map asks of the quests and of the chest event. Both arrive later;
// until then their null forms stand in: a quest step that is asked for is
// logged and ends at once, and the chest dialog only keeps its chest id and
// what it was told to show.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace level_menu {

// How a quest step on the map ended; every step ends in one place.
enum class QuestStepKind : int32_t { LevelDone = 0, LevelFailed = 1 };

class ILevelMenuQuests {
 public:
  // The map: where every quest step ends.
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
    virtual void OnQuestManagerTaskCompleted(QuestStepKind kind) = 0;
  };

  virtual ~ILevelMenuQuests() = default;
  virtual void OnDisplayerSceneInited(IDisplayer* displayer) = 0;
  virtual void OnDisplayerSceneDestroyed() = 0;
  virtual void OnLevelDone(int64_t levelNumber) = 0;
  virtual void OnLevelFailed(int64_t levelNumber) = 0;
  virtual void TryTriggerRequestedNextQuest() = 0;
};

// No quests yet: each step is logged and ends at once.
class NullLevelMenuQuests final : public ILevelMenuQuests {
 public:
  static NullLevelMenuQuests& Instance();
  void OnDisplayerSceneInited(IDisplayer* displayer) override { displayer_ = displayer; }
  void OnDisplayerSceneDestroyed() override { displayer_ = nullptr; }
  void OnLevelDone(int64_t levelNumber) override;
  void OnLevelFailed(int64_t levelNumber) override;
  void TryTriggerRequestedNextQuest() override;
  IDisplayer* Displayer() const { return displayer_; }

 private:
  IDisplayer* displayer_ = nullptr;
};

// The chest event's dialog as the map drives it. The base is its null form.
class ChestProgressDialog {
 public:
  virtual ~ChestProgressDialog() = default;

  // The chest the board scene asked to offer; -1 when none is due.
  int32_t CurrentChest = -1;

  // The OK action used until another is set. The chest id is left alone: the
  // scene start hands it over before the UI is set up.
  virtual void Init(std::function<void()> okAction) { okAction_ = std::move(okAction); }
  void SetOkAction(std::function<void()> okAction) { okAction_ = std::move(okAction); }
  virtual void Show(int32_t chestId, bool fromWidget);
  virtual void Hide() { shown_ = false; }
  // What a press on OK does.
  void OnClickOk() {
    if (auto action = okAction_) action();
  }
  bool IsShown() const { return shown_; }
  // The chests shown, in order (the null form's record).
  const std::vector<int32_t>& ShownChests() const { return shownChests_; }

 private:
  std::function<void()> okAction_;
  bool shown_ = false;
  std::vector<int32_t> shownChests_;
};

}  // namespace level_menu
