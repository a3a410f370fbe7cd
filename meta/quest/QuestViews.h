#pragma once
// The views of the quests on the map: the quest dialog (one speaker at a
// time, drawn from head, body and hands pictures), the quest marks of the
// zone map, the quest description dialog and the quest button. The level
// menu owns them; they show what they are given and report clicks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "meta/quest/QuestData.h"
#include "meta/story/StoriesPanels.h"

class CommonData;
class QuestManager;
namespace framework {
class SpriteFont;
}
class LevelData;
namespace map {
class BaseLevelWidget;
}

class QuestCharacterView : public framework::RectTransformView {
 public:
  static constexpr engine::Vector3 MirrorRotation{0, 180, 0};
  // ---- template
  framework::ImageView* bodyImageView = nullptr;
  framework::ImageView* handsImageView = nullptr;
  framework::ImageView* headImageView = nullptr;

  // Draws the speaker: each part's sprite from the quest resources, turned
  // when mirrored and placed by the positions table; the whole view stands
  // at the body's offset.
  void Init(const QuestManager& questManager, const QuestDialogCharacterData& data);
};

class QuestDialogView : public framework::RectTransformView {
 public:
  using framework::RectTransformView::Show;
  static constexpr const char* CharacterNameFormatString = "{0}:";
  // ---- template
  QuestCharacterView* leftCharacterView = nullptr;
  QuestCharacterView* rightCharacterView = nullptr;
  framework::TextView* leftCharacterName = nullptr;
  framework::TextView* rightCharacterName = nullptr;
  framework::TextView* text = nullptr;
  framework::RectTransformView* nextImageView = nullptr;
  framework::ButtonView* nextDialogButton = nullptr;

  void Init(CommonData* commonData);
  // Shows the line at `idx`; an index past the list ends the dialog (its
  // showed action runs, as after the last line).
  void Show(const std::vector<QuestDialogData>& dialogs, int32_t idx, std::function<void()> showedAction);
  // Hides; with invokeShowed the next button stops taking taps and the
  // showed action runs once.
  void HideByAnimation(bool invokeShowed);
  void OnClickNext();
  void ShowNextImageView() { nextImageView->Show(); }
  void HideNextImageView() { nextImageView->Hide(); }
  void ClearData();

  int32_t CurrentIdx() const { return currentQuestDialogDataIdx_; }
  const std::vector<QuestDialogData>& DialogDatas() const { return dialogDatas_; }

 private:
  void PrepareLine();

  CommonData* commonData_ = nullptr;
  std::vector<QuestDialogData> dialogDatas_;
  int32_t currentQuestDialogDataIdx_ = -1;
  std::function<void()> showedAction_;
};

// A quest mark on a zone map: its "before" look until its quest is done or
// skipped, then its "after" look.
class QuestEventView : public framework::RectTransformView {
 public:
  // ---- template
  int32_t questId = -1;
  // The sprite-text template of the mark's number and where it goes (both optional).
  std::string numberTextTemplate;
  framework::RectTransformView* numberContainerView = nullptr;
  framework::RectTransformView* beforeView = nullptr;
  framework::RectTransformView* afterView = nullptr;

  int32_t QuestId() const { return questId; }
  void Init(bool isDone);
  // The number in that font, in the number container; nothing without one.
  void InitLevelNumber(int64_t number, framework::SpriteFont* font);
  void ShowDone(const std::function<void()>& showedAction);
  void ShowSkip() { ShowDone(nullptr); }
};

class QuestButtonView : public framework::ButtonView {
 public:
  using framework::ButtonView::Show;
  // ---- template
  framework::RectTransformView* explamationView = nullptr;

  void Init(const QuestManager* questManager, CommonData* commonData);
  void Show(const QuestData& questData, bool isDone, bool exclamation, bool animate);
  void HideButton() { Hide(); }
  void OnClick();
  const QuestData& ShownQuest() const { return questData_; }

 private:
  const QuestManager* questManager_ = nullptr;
  CommonData* commonData_ = nullptr;
  QuestData questData_;
  bool isDone_ = false;
};

// The quest's story level: the card story of its done level, then the level
// itself (its widget) or, once the quest is done, the level's win story;
// arrows to the neighbouring quests with a story of their own.
class QuestDescriptionDialogView : public framework::RectTransformView {
 public:
  using framework::RectTransformView::Show;
  // (level id, force houseless, custom template) -> a widget under the map.
  using InstantiateLevelWidgetFunc =
      std::function<map::BaseLevelWidget*(int64_t, bool, const std::optional<std::string>&)>;
  static constexpr float UpdateDuration = 0.5f;
  // ---- template
  framework::TextView* titleText = nullptr;
  framework::TextView* levelNameText = nullptr;
  framework::ButtonView* nextButton = nullptr;
  framework::ButtonView* prevButton = nullptr;
  framework::ButtonView* closeButton = nullptr;
  stories::CardStoriesPanel* cardStoriesPanel = nullptr;
  stories::WinStoriesPanel* winStoriesPanel = nullptr;
  framework::RectTransformView* levelContainer = nullptr;
  engine::Transform* levelWidgetContainer = nullptr;

  void Init(const QuestManager* questManager, CommonData* commonData,
            framework::ISpriteProvider* spriteProvider = nullptr, InstantiateLevelWidgetFunc instantiateLevelWidget = {});
  void Show(const QuestData& questData, bool isDone);
  void OnClickNext();
  void OnClickPrev();
  void OnClickClose();
  int32_t NextButtonQuestId() const { return nextButtonQuestId_; }
  int32_t PrevButtonQuestId() const { return prevButtonQuestId_; }
  // The level widget shown for a quest not yet done; none otherwise.
  map::BaseLevelWidget* LevelWidget() const { return levelWidget_; }
  const QuestData& ShownQuest() const { return questData_; }

 private:
  void ShowQuest(int32_t id);
  // The first quest from `id` on (following `step`) whose done level has a
  // story of its own; -1 when none.
  int32_t StoryQuest(int32_t id, bool forward) const;
  std::shared_ptr<LevelData> DoneLevelData(const QuestData& quest) const;
  void DropLevelWidget();

  const QuestManager* questManager_ = nullptr;
  CommonData* commonData_ = nullptr;
  InstantiateLevelWidgetFunc instantiateLevelWidgetFunc_;
  QuestData questData_;
  bool isDone_ = false;
  int32_t nextButtonQuestId_ = -1;
  int32_t prevButtonQuestId_ = -1;
  map::BaseLevelWidget* levelWidget_ = nullptr;
  int64_t levelWidgetLevelId_ = -1;
};
