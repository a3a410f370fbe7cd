/*
 * Runs the win dialog as a chain of callbacks. Show sorts the rewards into pages and starts a
 * routine that fills the score bar; the bar's slider reports its changes back here, and those
 * reports release the first page's rewards at set points of the fill. The rewards container calls
 * OnCompleteShowRewards when the last kind has appeared, which unlocks the continue button. A
 * continue sends the page's rewards flying and, after a delay, opens the next page or tells the
 * observer. Init must come before Show, and Reset between two showings, because Show leaves the
 * fill flag and the container's views as they are.
 */
#include "level/dialogs/BuiltDialog.h"

#include <algorithm>

#include "content/Level.h"
#include "engine/GameObject.h"
#include "level/dialogs/DialogSupport.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/utilities/UtilitiesResources.h"
#include "engine/motion/Animator.h"
#include "framework/sound/SoundManager.h"
#include "level/dialogs/HouselessLevel.h"
#include "framework/services/CommonData.h"
#include "shop/views/ItemView.h"

using framework::TypeAudio;
using TP = LanguageManager::TextPlace;

// Pages open in the order of the outer list, and a reward kind found in none of the inner lists is
// left out of the dialog.
const std::vector<std::vector<BuiltDialog::RewardType>>& BuiltDialog::OrderIdxToRewardTypes() {
  static const std::vector<std::vector<RewardType>> pages{
      {RewardType::Normal, RewardType::FirstAttemptDone, RewardType::DoneWithZeroMovesLeft},
      {RewardType::Pet},
      {RewardType::Room}};
  return pages;
}

// Can run again on the same dialog: the level widget is replaced, and the listener ids keep the
// slider and the button from being bound twice. Most parts are optional, so a missing one drops
// its own feature and the rest still gets set up.
void BuiltDialog::Init(const Level& level, CommonData* commonData, board_view::DrawnGridView* gridView,
                       LanguageManager::INamesProvider* namesProvider, framework::ISpriteProvider* spriteProvider,
                       IObserver& observer, framework::SoundManager* soundManager) {
  commonData_ = commonData;
  spriteProvider_ = spriteProvider;
  soundManager_ = soundManager;
  observer_ = &observer;
  if (BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get()) {
    const auto& data = level.Data();
    // A level without score data still gives the bar an empty ScoreData, so the panel is
    // initialised either way.
    bar->Init(data && data->LevelScoreData ? *data->LevelScoreData : LevelData::ScoreData{}, commonData);
    // A negative id means not yet subscribed. A second subscription would handle one slider change
    // twice and release two rewards for it.
    if (engine::Slider* slider = bar->ProgressBarSlider.Get(); slider && sliderListener_ < 0)
      sliderListener_ = slider->OnValueChanged().AddListener([this](float) { OnStageProgressSliderValueChanged(); });
  }
  if (BuiltDialogSliderEEView* ee = eEView.Get()) ee->Hide();

  // The widget from an earlier Init goes first, or two level chips would sit in the container.
  if (engine::GameObject* old = levelWidget_ ? &levelWidget_->GetGameObject() : nullptr) engine::Destroy(old);
  levelWidget_ = HouselessLevel::Create(levelWidgetTemplate, levelWidgetContainer.Get(), level,
                                        houselessLevelNumberSpriteTextTemplate, spriteFontHarvest.Get(),
                                        spriteFontHarvestGray.Get());
  if (HouselessLevel* widget = levelWidget_.Get()) widget->SetButtonEnabled(false);

  if (engine::Image* title = titleImage.Get(); title && commonData && commonData->LanguageManager) {
    // A missing picture is logged and the dialog goes on, since the player must still be able to
    // collect the rewards and leave.
    try {
      const std::string path = commonData->LanguageManager->GetSpritePath(LanguageManager::SpritePlace::L_BUILT);
      title->SetSprite(engine::Resources::LoadSprite(framework::Utilities::SpritePath(path)));
    } catch (const std::exception& e) {
      engine::Log::Get("level")->error("The win dialog has no title picture: {}", e.what());
    }
  }
  if (engine::Text* mark = markPlayerNameText.Get())
    mark->SetText(namesProvider ? namesProvider->GetPlayerName().value_or("") : "");

  if (engine::Button* button = continueButton.Get()) {
    // Locked until OnCompleteShowRewards, so a page can't be left before its rewards have been
    // shown.
    button->SetInteractable(false);
    if (continueListener_ < 0) continueListener_ = button->OnClick().AddListener([this] { OnClickContinue(); });
  }
  if (framework::TextView* text = continueTextView.Get()) {
    if (commonData && commonData->LanguageManager)
      text->SetText(commonData->LanguageManager->GetText(TP::TAP_TO_CONTINUE, true));
    text->Hide();
  }
  if (BuiltDialogRewardsContainer* container = rewardsContainer.Get())
    container->Init(commonData, gridView, [this] { OnCompleteShowRewards(); });
  rewardShowDatasQueue_.clear();
  currentRewardShowDataQueue_.clear();
  updateProgressBarStepWait_ = engine::WaitForSecondsRealtime(UpdateProgressBarStepSeconds);
}

// Lays out the pages, gives the first page its release points and then starts the fill. The
// container gets its views before the routine starts, because a release looks them up by reward
// kind.
void BuiltDialog::Show(int32_t savedScore, int32_t savedStages, int32_t resultScore,
                       const RewardTypeToItems& rewardTypeToItems) {
  View::Show();
  finished_ = false;
  BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get();
  if (bar) bar->Change(savedScore, savedStages);
  isSliderEasterEggEnabled_ = eEView && eEView->IsReady();

  PlaySound(static_cast<int32_t>(TypeAudio::POP_UP_DIALOG_SOUND));
  PlaySound(static_cast<int32_t>(TypeAudio::BUILT_SOUND), true);
  PlaySound(static_cast<int32_t>(TypeAudio::OVATIONS_SOUND));
  if (framework::TextView* text = yourRewardTextView.Get()) text->Show();

  const float nf = bar ? bar->DefineNormalizedFillAmount(resultScore) : 0.0f;

  rewardShowDatasQueue_.clear();
  if (!rewardTypeToItems.empty()) {
    // Goes by page first and by reward kind second, so the pages keep their fixed order while the
    // order inside a page is that of the incoming map. Kinds with no items are dropped and a page
    // left empty isn't queued: items for FirstAttemptDone and Room alone give two pages, not
    // three.
    for (const auto& pageTypes : OrderIdxToRewardTypes()) {
      Page page;
      for (const auto& [type, items] : rewardTypeToItems)
        if (!items.empty() && std::find(pageTypes.begin(), pageTypes.end(), type) != pageTypes.end())
          page.push_back({type, items, 0});
      if (!page.empty()) rewardShowDatasQueue_.push_back(std::move(page));
    }
  }
  // Taken before the first page leaves the queue, so it means that there are no rewards at all,
  // not that no further pages wait. The fill routine reads it at its end.
  isShowRewardQueueEmpty_ = rewardShowDatasQueue_.empty();

  const LanguageManager* language = commonData_ ? commonData_->LanguageManager : nullptr;
  auto title = [language](TP place) {
    return language ? shop_views::ItemViewUtils::ToUpper(language->GetText(place, true)) : std::string();
  };
  currentRewardShowDataQueue_.clear();
  if (!isShowRewardQueueEmpty_) {
    if (framework::TextView* text = yourRewardTextView.Get()) text->SetText(title(TP::L_WIN_YOUR_REWARD));
    currentRewardShowDataQueue_ = std::move(rewardShowDatasQueue_.front());
    rewardShowDatasQueue_.pop_front();
    // The entries appear as the fill passes 0.1 of the result, then evenly
    // spread, never further apart than a quarter of it.
    const std::size_t n = currentRewardShowDataQueue_.size();
    // With a result of 0.8 and three entries the gap is min(0.64 / 2, 0.2) = 0.2, giving 0.08,
    // 0.28 and 0.48. The even spread takes over from five entries on: 0.64 / 4 = 0.16 puts the
    // last at 0.72. A single entry needs no gap, and the check keeps n - 1 from being a zero
    // divisor.
    const float c = n == 1 ? 0.0f : std::min((nf - 0.2f * nf) / static_cast<float>(n - 1), 0.25f * nf);
    float threshold = 0.1f * nf;
    for (RewardShowData& entry : currentRewardShowDataQueue_) {
      entry.SliderNormalizedValue = threshold;
      threshold += c;
    }
  } else if (framework::TextView* text = yourRewardTextView.Get()) {
    text->SetText(title(TP::L_WIN_WELL_DONE));
  }

  if (BuiltDialogRewardsContainer* container = rewardsContainer.Get()) {
    container->Change(currentRewardShowDataQueue_, spriteProvider_);
    container->ShowSalutesLoop();
  }
  StartRoutine(ShowStageProgressBarFill(nf));
}

// Raises the bar by 0.01 every 0.015 real seconds, so a full bar takes about 1.5 seconds and a
// result of 0.4 about 0.6. Rewards aren't released here directly but through the slider's change
// callback.
engine::Routine BuiltDialog::ShowStageProgressBarFill(float nf) {
  BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get();
  float fill = 0;
  if (bar) bar->UpdateProgressByFillAmount(fill);
  co_await updateProgressBarStepWait_;
  // The cap at nf makes the last step land exactly on the result: from 0.42 with nf at 0.425 the
  // next value is 0.425, and after that next equals fill and the loop ends. With nf at 0 it
  // doesn't run at all.
  for (float next = std::min(fill + UpdateProgressBarFillAmountStep, nf); next > fill;
       next = std::min(fill + UpdateProgressBarFillAmountStep, nf)) {
    fill = next;
    // The panel is fetched anew after each wait, since it may be gone by then.
    if ((bar = scoreStarBarPanel.Get())) bar->UpdateProgressByFillAmount(fill);
    co_await updateProgressBarStepWait_;
  }
  // The first drag is measured from where the fill stopped. This has to be set before the flag
  // below, which switches the slider callback from releasing rewards to remarks.
  stageProgressSliderPrevValue_ = SliderValue();
  isSliderFilled_ = true;
  // Entries the slider never reached (a result of no fill, or several
  // thresholds passed in one step) appear now, or the page could never be
  // left.
  ShowEntriesLeft();
  // With no rewards the container has no last kind to report, so the dialog unlocks the continue
  // button itself.
  if (isShowRewardQueueEmpty_) OnCompleteShowRewards();
}

// The entry is popped before the call so that an empty queue marks the last one; that mark is what
// makes the container report completion. The kinds start together, as ShowRewards doesn't wait for
// its routine.
void BuiltDialog::ShowEntriesLeft() {
  while (!currentRewardShowDataQueue_.empty()) {
    const RewardType type = currentRewardShowDataQueue_.front().Type;
    currentRewardShowDataQueue_.pop_front();
    if (BuiltDialogRewardsContainer* container = rewardsContainer.Get())
      container->ShowRewards(type, currentRewardShowDataQueue_.empty());
  }
}

float BuiltDialog::SliderValue() const {
  const BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get();
  const engine::Slider* slider = bar ? bar->ProgressBarSlider.Get() : nullptr;
  return slider ? slider->NormalizedValue() : 0.0f;
}

// Has two jobs, split by isSliderFilled_: during the fill it releases rewards, afterwards it
// answers the player's drags.
void BuiltDialog::OnStageProgressSliderValueChanged() {
  const float value = SliderValue();
  if (!isSliderFilled_) {
    // One change releases at most one entry, even if the value has passed several release points;
    // ShowEntriesLeft picks up what remains.
    if (!currentRewardShowDataQueue_.empty() && value >= currentRewardShowDataQueue_.front().SliderNormalizedValue) {
      const RewardType type = currentRewardShowDataQueue_.front().Type;
      currentRewardShowDataQueue_.pop_front();
      if (BuiltDialogRewardsContainer* container = rewardsContainer.Get())
        container->ShowRewards(type, currentRewardShowDataQueue_.empty());
    }
    return;
  }
  if (!isSliderEasterEggEnabled_) return;
  // The direction of this very move decides the remark (the move before it
  // would give the first drag of either way a grumpy one).
  stageProgressSliderDeltaValue_ = value - stageProgressSliderPrevValue_;
  // Updated even while a remark is on screen, so that the next difference covers one move only:
  // from 0.62 to 0.60 it is -0.02.
  stageProgressSliderPrevValue_ = value;
  if (BuiltDialogSliderEEView* ee = eEView.Get(); ee && !ee->GetGameObject().ActiveSelf()) {
    const BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get();
    const engine::Transform* handle = bar ? bar->ProgressBarHandle.Get() : nullptr;
    const engine::Vector3 at = handle ? handle->Position() : ee->Position();
    // A drag down picks a happy remark; up, or no move, a grumpy one.
    ee->ShowAppearing(at, stageProgressSliderDeltaValue_ < 0, spriteProvider_,
                      commonData_ ? commonData_->LanguageManager : nullptr, soundManager_);
  }
}

// Taps before the bar is full are ignored even if the button is already unlocked, which happens
// when the first page's rewards finish appearing during the fill.
void BuiltDialog::OnClickContinue() {
  if (!isSliderFilled_ || finished_) return;
  PlaySound(static_cast<int32_t>(TypeAudio::CLICK_BUTTON_SOUND));
  if (engine::Button* button = continueButton.Get()) button->SetInteractable(false);
  if (framework::TextView* text = continueTextView.Get())
    if (engine::Animator* animator = text->AnimatorCtrl()) animator->SetTrigger(ContinueTextTriggerNameHide);

  // Counted before the pop below, because the claim needs to know whether the page being left is
  // the last one.
  const std::size_t pagesLeft = rewardShowDatasQueue_.size();
  std::function<void()> followUp;
  if (pagesLeft > 0) {
    // The next page is only stored here; the container still holds the old page's views, which are
    // about to fly. Slider changes during the delay can't release it, as the bar is already full.
    currentRewardShowDataQueue_ = std::move(rewardShowDatasQueue_.front());
    rewardShowDatasQueue_.pop_front();
    followUp = [this] { ShowNextPage(); };
  } else {
    // Taken at once: a second tap during the claim must not finish twice.
    finished_ = true;
    followUp = [this] { Finish(); };
  }
  BuiltDialogRewardsContainer* container = rewardsContainer.Get();
  const float delay = container ? container->ShowClaimRewards(pagesLeft == 0) : 0.0f;
  StartRoutine(level_dialogs::AfterRealSeconds(delay, std::move(followUp)));
}

// The container is reset before Change, which adds to the views it has and would otherwise mix the
// old page with the new. That reset also stops the fireworks, so their loop is started again.
void BuiltDialog::ShowNextPage() {
  if (framework::TextView* text = continueTextView.Get()) text->Hide();
  BuiltDialogRewardsContainer* container = rewardsContainer.Get();
  if (container) {
    container->Reset();
    container->Change(currentRewardShowDataQueue_, spriteProvider_);
    container->ShowSalutesLoop();
  }
  // Later pages show everything at once.
  ShowEntriesLeft();
}

void BuiltDialog::Finish() {
  // The fireworks repeat until cancelled by name, so they are stopped before control goes back to
  // the observer.
  if (BuiltDialogRewardsContainer* container = rewardsContainer.Get())
    container->CancelInvoke(BuiltDialogRewardsContainer::ShowSalutesName);
  ++finishes_;
  if (observer_)
    observer_->OnClickContinueBuiltDialog();
  else
    engine::Log::Get("level")->error("The win dialog was left with no one to hear it");
}

// Reached from the container's callback, or straight from the fill routine when there are no
// rewards.
void BuiltDialog::OnCompleteShowRewards() {
  if (engine::Button* button = continueButton.Get()) button->SetInteractable(true);
  if (framework::TextView* text = continueTextView.Get()) text->Show();
}

// Brings the dialog back to its state before Show but keeps what Init set up: the listeners, the
// level widget and the observer.
void BuiltDialog::Reset() {
  Dispose();
  if (BuiltDialogSliderEEView* ee = eEView.Get()) ee->Hide();
  if (engine::Button* button = continueButton.Get()) button->SetInteractable(false);
  if (framework::TextView* text = continueTextView.Get()) text->Hide();
  if (framework::TextView* text = yourRewardTextView.Get()) text->Hide();
  if (BuiltDialogRewardsContainer* container = rewardsContainer.Get()) container->Reset();
  // Drops an unfinished fill and also a pending follow-up of a continue, so neither a page change
  // nor a finish arrives after the reset.
  StopAllRoutines();
  stageProgressSliderPrevValue_ = 0;
  stageProgressSliderDeltaValue_ = 0;
  isSliderFilled_ = false;
  rewardShowDatasQueue_.clear();
  currentRewardShowDataQueue_.clear();
  isShowRewardQueueEmpty_ = false;
  finished_ = false;
  // Comes last: with the queue empty and the fill flag down, a slider change caused by it does
  // nothing in the callback.
  if (BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get()) bar->Reset();
}

void BuiltDialog::Dispose() {
  if (BuiltDialogScoreStarBarPanel* bar = scoreStarBarPanel.Get()) bar->Dispose();
  if (BuiltDialogRewardsContainer* container = rewardsContainer.Get()) container->Dispose();
}

void BuiltDialog::OnDestroy() {
  Dispose();
  View::OnDestroy();
}

// The dialog's own sounds go through CommonData; soundManager_ is only handed on to the
// character's remark. Without a sound manager the call does nothing.
void BuiltDialog::PlaySound(int32_t typeAudio, bool fadeOut) {
  if (commonData_ && commonData_->SoundManager) commonData_->SoundManager->PlaySound(typeAudio, fadeOut, false);
}
