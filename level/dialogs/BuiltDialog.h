#pragma once
// The dialog over the board when a level is won: the level's chip, a score
// bar that fills from zero to the play's score while its stars light and the
// player's name mark follows, then the rewards in up to three pages
// (ordinary, pet, room) with fireworks behind. Each continue sends a page's
// rewards flying and opens the next; the last one hands the level back to
// its controller. Once the bar is full, dragging it may make a boost
// character pop up with a remark.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/fonts/SpriteText.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "level/LevelHud.h"
#include "level/dialogs/BuiltDialogRewardsContainer.h"
#include "level/dialogs/BuiltDialogScoreStarBarPanel.h"
#include "level/dialogs/BuiltDialogSliderEEView.h"

class CommonData;
class HouselessLevel;
class Level;
namespace board_view {
class DrawnGridView;
}
namespace framework {
class ISpriteProvider;
class SoundManager;
}  // namespace framework

class BuiltDialog : public framework::View, public IBuiltDialog {
 public:
  using RewardType = CurrentLevel::LevelRewardType;
  using RewardShowData = BuiltDialogRewardShowData;
  using Page = BuiltDialogRewardsContainer::Page;

  static constexpr float UpdateProgressBarFillAmountStep = 0.01f;
  static constexpr float UpdateProgressBarStepSeconds = 0.015f;  // real time
  static constexpr float UpdateProgressBarDurationSeconds = 1.5f;
  static constexpr const char* ContinueTextTriggerNameHide = "Hide";

  // The reward kinds of each page, in page order.
  static const std::vector<std::vector<RewardType>>& OrderIdxToRewardTypes();

  // ---- designer-set
  engine::Ref<engine::Image> titleImage;  // the language's "level built" picture
  engine::Ref<engine::Transform> levelWidgetContainer;
  std::string levelWidgetTemplate;
  std::string houselessLevelNumberSpriteTextTemplate;
  engine::Ref<framework::SpriteFont> spriteFontHarvest, spriteFontHarvestGray;
  engine::Ref<BuiltDialogScoreStarBarPanel> scoreStarBarPanel;
  engine::Ref<engine::Text> markPlayerNameText;
  engine::Ref<BuiltDialogSliderEEView> eEView;  // none: no easter egg
  engine::Ref<BuiltDialogRewardsContainer> rewardsContainer;
  engine::Ref<framework::TextView> yourRewardTextView, continueTextView;
  engine::Ref<engine::Button> continueButton;

  // Once per level scene. The board view brings the effects (none: no
  // effects); the sound manager, when given, voices the boost characters.
  void Init(const Level& level, CommonData* commonData, board_view::DrawnGridView* gridView,
            LanguageManager::INamesProvider* namesProvider, framework::ISpriteProvider* spriteProvider,
            IObserver& observer, framework::SoundManager* soundManager = nullptr);

  // ---- IBuiltDialog
  // Only the observer; what else the dialog needs came with the full Init.
  void Init(IObserver& observer) override { observer_ = &observer; }
  using View::Show;
  void Show(int32_t savedScore, int32_t savedStages, int32_t resultScore,
            const RewardTypeToItems& rewardTypeToItems) override;
  void Hide() override { View::Hide(); }
  void Dispose() override;

  // Bound to the bar slider's changes (the fill's and the player's drags).
  void OnStageProgressSliderValueChanged();
  void OnClickContinue();
  void OnCompleteShowRewards();
  void Reset();
  void OnDestroy() override;

  // ---- what it shows
  bool IsSliderFilled() const { return isSliderFilled_; }
  bool IsSliderEasterEggEnabled() const { return isSliderEasterEggEnabled_; }
  bool IsShowRewardQueueEmpty() const { return isShowRewardQueueEmpty_; }
  const Page& CurrentPage() const { return currentRewardShowDataQueue_; }
  std::size_t PagesLeft() const { return rewardShowDatasQueue_.size(); }
  HouselessLevel* LevelWidget() const { return levelWidget_.Get(); }
  bool IsContinueEnabled() const { return continueButton && continueButton->Interactable(); }
  int Finishes() const { return finishes_; }

 private:
  engine::Routine ShowStageProgressBarFill(float nf);
  void ShowEntriesLeft();
  void ShowNextPage();
  void Finish();
  void PlaySound(int32_t typeAudio, bool fadeOut = false);
  float SliderValue() const;

  CommonData* commonData_ = nullptr;
  framework::ISpriteProvider* spriteProvider_ = nullptr;
  framework::SoundManager* soundManager_ = nullptr;
  IObserver* observer_ = nullptr;
  engine::Ref<HouselessLevel> levelWidget_;
  std::deque<Page> rewardShowDatasQueue_;
  Page currentRewardShowDataQueue_;
  engine::WaitForSecondsRealtime updateProgressBarStepWait_{UpdateProgressBarStepSeconds};
  bool isSliderEasterEggEnabled_ = false;
  bool isSliderFilled_ = false;
  bool isShowRewardQueueEmpty_ = false;
  bool finished_ = false;
  float stageProgressSliderPrevValue_ = 0;
  float stageProgressSliderDeltaValue_ = 0;
  int finishes_ = 0;
  int sliderListener_ = -1;
  int continueListener_ = -1;
};
