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
#include "engine/Routine.h"
#include "engine/motion/Tween.h"
#include "framework/fonts/SpriteFonts.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "meta/quest/QuestData.h"
#include "meta/story/StoriesPanels.h"

class CommonData;
class QuestManager;
namespace engine {
class Animator;
class AnimationClip;
class AnimatorController;
class CanvasGroup;
}  // namespace engine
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

// The quest dialog's animator: the pop-up's appear and disappear states and,
// between them, a line changing: "UpdateDisappear" (the old line fades out)
// then "UpdateAppear" (the new one fades in), started by "UpdateAllowed".
class QuestDialogStateMachine {
 public:
  using Base = framework::AppearDisappearStateMachine;
  static constexpr const char* ParameterUpdateAllowed = "UpdateAllowed";
  static constexpr const char* UpdateAppearStateName = "UpdateAppear";
  static constexpr const char* UpdateDisappearStateName = "UpdateDisappear";

  class IObserver : public Base::IObserver {
   public:
    virtual void OnUpdateDisappearAnimationStateEnter() = 0;
    virtual void OnUpdateDisappearAnimationStateExit() = 0;
  };

  // Hidden -> Appear(show) -> AppearIdle; AppearIdle -(UpdateAllowed)->
  // UpdateDisappear(updateHide) -> UpdateAppear(updateShow) -> AppearIdle;
  // AppearIdle -(DisappearAllowed)-> Disappear(hide) -> DisappearIdle.
  static std::shared_ptr<engine::AnimatorController> BuildController(
      std::string name, std::shared_ptr<const engine::AnimationClip> show,
      std::shared_ptr<const engine::AnimationClip> updateShow, std::shared_ptr<const engine::AnimationClip> updateHide,
      std::shared_ptr<const engine::AnimationClip> hide);

  void Init(IObserver* observer) { observer_ = observer; }
  // Hooks the six states of the animator's controller.
  void Attach(engine::Animator& animator);
  void OnStateEnter(std::string_view stateName);

 private:
  IObserver* observer_ = nullptr;
};

class QuestDialogView : public framework::RectTransformView, public QuestDialogStateMachine::IObserver {
 public:
  using framework::RectTransformView::Show;
  static constexpr const char* CharacterNameFormatString = "{0}:";
  // ---- template
  engine::CanvasGroup* changeContentCanvasGroup = nullptr;
  QuestCharacterView* leftCharacterView = nullptr;
  QuestCharacterView* rightCharacterView = nullptr;
  framework::TextView* leftCharacterName = nullptr;
  framework::TextView* rightCharacterName = nullptr;
  framework::TextView* text = nullptr;
  framework::RectTransformView* nextImageView = nullptr;
  framework::ButtonView* nextDialogButton = nullptr;
  std::shared_ptr<const engine::AnimationClip> showClip, updateShowClip, updateHideClip, hideClip;
  // Built from the four clips; without an animator the dialog changes at once.
  engine::Animator* animator = nullptr;

  void Init(CommonData* commonData);
  // Shows the line at `idx`: on an open dialog the old line fades out first.
  // An index past the list ends the dialog (its showed action runs, as after
  // the last line).
  void Show(const std::vector<QuestDialogData>& dialogs, int32_t idx, std::function<void()> showedAction);
  // Hides by the disappear animation; with invokeShowed the next button stops
  // taking taps and the showed action runs once, when the dialog is gone.
  void HideByAnimation(bool invokeShowed);
  void OnClickNext();
  void ShowNextImageView() { nextImageView->Show(); }
  void HideNextImageView() { nextImageView->Hide(); }
  void ClearData();

  int32_t CurrentIdx() const { return currentQuestDialogDataIdx_; }
  const std::vector<QuestDialogData>& DialogDatas() const { return dialogDatas_; }
  // The line on screen is the current one and the dialog stays: a tap now
  // goes on from it.
  bool TakesTaps() const;

  // ---- the state machine's reactions
  void OnAppearAnimationStateEnter() override {}
  void OnAppearAnimationStateExit() override {}
  void OnDisappearAnimationStateEnter() override {}
  void OnDisappearAnimationStateExit() override;
  void OnUpdateDisappearAnimationStateEnter() override {}
  void OnUpdateDisappearAnimationStateExit() override;

 private:
  void PrepareLine();
  // Open and not on its way out.
  bool Showing() const;
  engine::Animator* Animator() const;

  CommonData* commonData_ = nullptr;
  std::vector<QuestDialogData> dialogDatas_;
  int32_t currentQuestDialogDataIdx_ = -1;
  std::function<void()> showedAction_;
  bool invokeShowedRequired_ = false;
  bool lineChangePending_ = false;
  QuestDialogStateMachine stateMachine_;
  engine::Animator* attachedAnimator_ = nullptr;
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
  std::shared_ptr<const engine::AnimationClip> updateClip;
  engine::Animator* animator = nullptr;

  int32_t QuestId() const { return questId; }
  void Init(bool isDone);
  // The number in that font, in the number container; nothing without one.
  void InitLevelNumber(int64_t number, framework::SpriteFont* font);
  // The after look shows, the update clip plays to its end, then the before
  // look goes and the action runs.
  void ShowDone(std::function<void()> showedAction);
  void ShowSkip() { ShowDone(nullptr); }

 private:
  engine::Routine ShowDoneRoutine(std::function<void()> showedAction);
};

class QuestButtonView : public framework::ButtonView {
 public:
  using framework::ButtonView::Show;
  // ---- template
  framework::RectTransformView* explamationView = nullptr;
  std::shared_ptr<const engine::AnimationClip> showClip, updateShowClip, updateHideClip, hideClip;
  engine::Animator* animator = nullptr;

  void Init(const QuestManager* questManager, CommonData* commonData);
  // When animating: the old icon goes by updateHideClip (if the button was
  // shown), the new one comes by updateShowClip, or showClip when newly shown.
  void Show(const QuestData& questData, bool isDone, bool exclamation, bool animate);
  // Plays hideClip to its end, then hides the button.
  void HideButton();
  void OnClick();
  const QuestData& ShownQuest() const { return questData_; }

 private:
  engine::Routine ShowRoutine(bool animate, bool wasShown);
  engine::Routine HideRoutine();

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
  engine::CanvasGroup* topCanvasGroup = nullptr;
  engine::CanvasGroup* bottomCanvasGroup = nullptr;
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
  // On an open dialog both halves fade out, change, and fade back in, taking
  // no touches meanwhile.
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
  engine::Routine ShowRoutine(bool wasOpen);
  void Change();
  void SetTouches(bool on);

  const QuestManager* questManager_ = nullptr;
  CommonData* commonData_ = nullptr;
  InstantiateLevelWidgetFunc instantiateLevelWidgetFunc_;
  QuestData questData_;
  bool isDone_ = false;
  int32_t nextButtonQuestId_ = -1;
  int32_t prevButtonQuestId_ = -1;
  map::BaseLevelWidget* levelWidget_ = nullptr;
  int64_t levelWidgetLevelId_ = -1;
  std::vector<engine::Tween> fades_;
};
