// The win dialog: the bar fill from nothing to the result with the stars
// and the name mark, the reward pages in order with their claim flights,
// the one hand-back to the level, the easter egg, and a result with no
// score scale (a king level). GAME_TEST_SHOTS=DIR writes win_<page>_<lang>.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WinDialogsTestSupport.h"
#include "framework/sound/SoundManager.h"
#include "items/Item.h"
#include "level/dialogs/BuiltDialog.h"
#include "level/dialogs/HouselessLevel.h"

namespace win_dialogs_test {
namespace {

using RT = CurrentLevel::LevelRewardType;
using Rewards = IBuiltDialog::RewardTypeToItems;

// Counts the hand-backs to the level, so a test can tell none from one and one from two.
class Observer : public IBuiltDialog::IObserver {
 public:
  void OnClickContinueBuiltDialog() override { ++continues; }
  int continues = 0;
};

// Gives fixed names; "Ann" is the text the name mark has to show.
class Names : public LanguageManager::INamesProvider {
 public:
  std::optional<std::string> GetPetName() override { return "Rex"; }
  std::optional<std::string> GetPlayerName() override { return "Ann"; }
};

Item Boost(item_subtypes::BoostType type, int32_t count) { return ItemUtils::GenerateItem(type, count); }

class BuiltDialogTest : public WinDialogsTest {
 protected:
  // Without an argument the dialog gets a three-star level. The level is kept in level_ because
  // Init takes it by reference, and dialog_ is set before Init since the helpers below read the
  // dialog through it. The caller still has to call Show with the scores and rewards.
  BuiltDialog& Dialog(std::shared_ptr<Level> level = nullptr) {
    level_ = level ? level : ThreeStarLevel();
    dialog_ = win_dialogs::InstantiateBuiltDialog(canvas_);
    EXPECT_NE(dialog_, nullptr);
    dialog_->Init(*level_, &common_, nullptr, &names_, spriteProvider_.get(), observer_);
    return *dialog_;
  }
  BuiltDialogScoreStarBarPanel& Bar() { return *dialog_->scoreStarBarPanel; }
  BuiltDialogRewardsContainer& Container() { return *dialog_->rewardsContainer; }
  float Slider() { return Bar().ProgressBarSlider->NormalizedValue(); }

  // Frames until the bar is full (it takes 1.5 s for a full bar).
  int FillBar() {
    // The cap of 600 frames ends the loop when the bar never fills, so that case fails at the
    // expectation below instead of hanging the run.
    int frames = 0;
    while (!dialog_->IsSliderFilled() && frames < 600) {
      Frames(1);
      ++frames;
    }
    EXPECT_TRUE(dialog_->IsSliderFilled());
    return frames;
  }
  // Frames until the continue is offered and taken (a tap counts once the
  // bar is full).
  void UntilContinue() {
    // Both conditions are awaited because either may come last. On the first page that can be the
    // bar; on later pages the bar is already full and only the continue is waited for. The cap of
    // 600 frames keeps a dialog that never offers it from hanging the run.
    for (int i = 0; i < 600 && !(dialog_->IsContinueEnabled() && dialog_->IsSliderFilled()); ++i) Frames(1);
    EXPECT_TRUE(dialog_->IsContinueEnabled());
  }
  // Counts the views of every kind together: a kind with two items adds two.
  int ViewCount() {
    int n = 0;
    for (const auto& [type, views] : Container().RewardTypeToRewardViews()) n += static_cast<int>(views.size());
    return n;
  }
  // Lists each kind once, in the container's order, however many views it has.
  std::vector<RT> ShownTypes() {
    std::vector<RT> types;
    for (const auto& [type, views] : Container().RewardTypeToRewardViews()) types.push_back(type);
    return types;
  }

  std::shared_ptr<Level> level_;
  BuiltDialog* dialog_ = nullptr;
  Observer observer_;
  Names names_;
};

// Pairs each fill value with the stars lit at it, then checks every pair against the thresholds.
// The score of 2500 lies between the second and third thresholds, so two stars end full and the
// third does not.
TEST_F(BuiltDialogTest, TheBarFillsFromNothingToTheResultLightingEachStarAtItsThreshold) {
  BuiltDialog& dialog = Dialog();
  std::vector<float> fills;
  std::vector<int32_t> stagesAtFill;
  // The slider tells of a change before the bar lights its stars: the stars
  // a fill lit are read at the next change.
  Bar().ProgressBarSlider->OnValueChanged().AddListener([&](float) {
    // The first change has no earlier fill to report on. At the second change the stars of fill 0
    // are stored, at the third those of fill 1, so the stars lag one entry behind the fills.
    if (!fills.empty()) stagesAtFill.push_back(Bar().AchievedStageNumber());
    fills.push_back(Slider());
  });
  dialog.Show(0, 0, 2500, {});
  const float nf = Bar().DefineNormalizedFillAmount(2500);
  EXPECT_FALSE(dialog.IsSliderFilled());
  FillBar();
  // The last fill has no later change to store its stars, so they are read here. This makes both
  // lists equally long, which the loop below relies on when it indexes them together.
  stagesAtFill.push_back(Bar().AchievedStageNumber());
  ASSERT_FALSE(fills.empty());
  EXPECT_NEAR(fills.front(), 0.01f, 1e-4f) << "the first step is one hundredth of the bar";
  EXPECT_NEAR(fills.back(), nf, 1e-5f);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  // One change per hundredth, with the last step cut short when the result is not a whole number
  // of them: 0.555 takes 56 steps. The small subtraction stops float noise from adding a step: 0.5
  // divided by 0.01 may come out just above 50 and would otherwise round up to 51.
  EXPECT_EQ(fills.size(), static_cast<std::size_t>(std::ceil(nf / 0.01f - 1e-3f)));
  LevelData::ScoreData data;
  data.ScoreToStageIdx = std::vector<int32_t>{1000, 2000, 3000};
  // Each fill is turned back into a score and staged on its own: a fill worth 1500 has passed 1000
  // but not 2000, so one star is expected. The thresholds above must match those of the level for
  // this to hold.
  for (std::size_t i = 0; i < fills.size(); ++i)
    EXPECT_EQ(stagesAtFill[i], data.DefineStageNumber(Bar().DefineScore(fills[i]))) << "at fill " << fills[i];
  Seconds(1);
  EXPECT_TRUE(Bar().IsStarFull(0));
  EXPECT_TRUE(Bar().IsStarFull(1));
  EXPECT_FALSE(Bar().IsStarFull(2));
  EXPECT_EQ(Bar().GlowsPlayed(), 2);
}

// A full bar is 100 steps of 15 ms, hence 1.5 s. Only the lower bound is checked, with a little
// slack for rounding, since whole frames can make the fill longer but must not make it shorter.
TEST_F(BuiltDialogTest, TheFillStepsEveryHundredthOfTheBarIn15msOfRealTime) {
  BuiltDialog& dialog = Dialog();
  // The score is above the last threshold, and the slider is expected to end at exactly 1.
  dialog.Show(0, 0, 4500, {});  // a full bar
  const double start = engine::Time::UnscaledTimeAsDouble();
  FillBar();
  EXPECT_GE(engine::Time::UnscaledTimeAsDouble() - start, 1.5 - 1e-6);
  EXPECT_FLOAT_EQ(Slider(), 1.0f);
}

// Shows a saved best of 1500 with one star and a new result of 2500, so the fill has to cross the
// saved place on its way.
TEST_F(BuiltDialogTest, TheNameMarkStaysAtTheSavedBestUntilTheFillPassesIt) {
  BuiltDialog& dialog = Dialog();
  EXPECT_EQ(dialog.markPlayerNameText->GetText(), "Ann");
  dialog.Show(1500, 1, 2500, {});
  const float width = Bar().FullProgressUIExtent();
  const float saved = Bar().DefineNormalizedFillAmount(1500);
  // The mark's x is compared with fill times the full width of the bar, so a fill of 0.5 belongs
  // at half the width.
  auto markX = [&] { return Bar().MarkRectTransform->AnchoredPosition().x; };
  EXPECT_NEAR(markX(), saved * width, 1e-3f);
  EXPECT_TRUE(Bar().IsStarFull(0)) << "the saved star is full from the start";
  bool followed = false;
  Bar().ProgressBarSlider->OnValueChanged().AddListener([&](float v) {
    // While the fill is worth 1500 or less the mark must not leave the saved place. Past it this
    // listener only notes that the crossing happened; the final place is checked after the fill.
    if (Bar().DefineScore(v) <= 1500) EXPECT_NEAR(markX(), saved * width, 1e-3f) << "at fill " << v;
    else followed = true;
  });
  FillBar();
  // Without this the test would also pass if the fill stopped before the saved best and the second
  // half of the rule was never reached.
  EXPECT_TRUE(followed);
  EXPECT_NEAR(markX(), Bar().DefineNormalizedFillAmount(2500) * width, 1e-3f);
}

TEST_F(BuiltDialogTest, TheLevelChipShowsTheLevelNumberWithItsButtonOff) {
  Dialog();
  HouselessLevel* chip = dialog_->LevelWidget();
  ASSERT_NE(chip, nullptr);
  EXPECT_FALSE(chip->IsButtonEnabled());
  ASSERT_NE(chip->NumberText(), nullptr);
  EXPECT_EQ(chip->NumberText()->Text(), std::to_string(level_->Number()));
  // The expected font follows the level's own done state, so the check holds whichever state the
  // test level has.
  EXPECT_EQ(chip->NumberText()->Font.Get(), level_->IsDone() ? dialog_->spriteFontHarvest.Get()
                                                            : dialog_->spriteFontHarvestGray.Get());
}

// Pages: ordinary kinds first (in the rewards' own order), then pet, then
// room; an empty list makes no entry and an empty page is skipped.
TEST_F(BuiltDialogTest, RewardsArePagedOrdinaryThenPetThenRoomSkippingEmptyOnes) {
  // The kinds are put in with the pet first, so the pages cannot simply follow the order in which
  // the rewards were added.
  BuiltDialog& dialog = Dialog();
  Rewards rewards;
  rewards[RT::Pet] = {Boost(item_subtypes::BoostType::Dynamite, 1)};
  rewards[RT::Normal] = {Boost(item_subtypes::BoostType::AddMoves, 2), Boost(item_subtypes::BoostType::Dynamite, 1)};
  rewards[RT::Room] = {};
  rewards[RT::DoneWithZeroMovesLeft] = {Boost(item_subtypes::BoostType::GetResources, 1)};
  rewards[RT::FirstAttemptDone] = {Boost(item_subtypes::BoostType::AddMoves, 1)};
  dialog.Show(0, 0, 3000, rewards);
  const float nf = Bar().DefineNormalizedFillAmount(3000);
  // The page is read before any frame runs, because entries leave it as the fill passes them.
  ASSERT_EQ(dialog.CurrentPage().size(), 3u);
  EXPECT_EQ(dialog.CurrentPage()[0].Type, RT::Normal);
  EXPECT_EQ(dialog.CurrentPage()[1].Type, RT::DoneWithZeroMovesLeft);
  EXPECT_EQ(dialog.CurrentPage()[2].Type, RT::FirstAttemptDone);
  // The entries start at a tenth of the result and lie a quarter of it apart: 0.1, 0.35 and 0.6.
  // All are scaled by the result's own fill, so a lower score brings them sooner and the last is
  // still reached before the bar stops.
  EXPECT_NEAR(dialog.CurrentPage()[0].SliderNormalizedValue, 0.1f * nf, 1e-5f);
  EXPECT_NEAR(dialog.CurrentPage()[1].SliderNormalizedValue, 0.35f * nf, 1e-5f);
  EXPECT_NEAR(dialog.CurrentPage()[2].SliderNormalizedValue, 0.6f * nf, 1e-5f);
  EXPECT_EQ(dialog.PagesLeft(), 1u) << "the pet page; the empty room list makes none";
  EXPECT_EQ(dialog.yourRewardTextView->Text(), "YOUR REWARD");
  // Two ordinary items and one for each of the two special kinds make four. The pet view is not
  // among them until its page comes up.
  EXPECT_EQ(ViewCount(), 4);
  // Labels: the first-try and last-move kinds carry theirs.
  const auto& views = Container().RewardTypeToRewardViews();
  EXPECT_FALSE(views.TryGet(RT::Normal)->front()->LabelImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(views.TryGet(RT::FirstAttemptDone)->front()->LabelImage->GetSprite(), Container().swoopLabelSprite);
  EXPECT_EQ(views.TryGet(RT::DoneWithZeroMovesLeft)->front()->LabelImage->GetSprite(),
            Container().lastMoveLabelSprite);
  // Counters only above one.
  EXPECT_TRUE(views.TryGet(RT::Normal)->at(0)->CounterContainer->GetGameObject().ActiveSelf());
  // The item with a count of 2 shows its number, while its neighbour with a count of 1 hides the
  // counter.
  EXPECT_EQ(views.TryGet(RT::Normal)->at(0)->CounterText->GetText(), "2");
  EXPECT_FALSE(views.TryGet(RT::Normal)->at(1)->CounterContainer->GetGameObject().ActiveSelf());
}

// Records how many entries are still waiting at each change of the slider and compares that with
// the thresholds. The first entry is due at 0.1 of the result and the second at 0.35.
TEST_F(BuiltDialogTest, FirstPageEntriesAppearAsTheFillPassesTheirThresholds) {
  BuiltDialog& dialog = Dialog();
  Rewards rewards;
  rewards[RT::Normal] = {Boost(item_subtypes::BoostType::AddMoves, 1)};
  rewards[RT::FirstAttemptDone] = {Boost(item_subtypes::BoostType::Dynamite, 1)};
  dialog.Show(0, 0, 3000, rewards);
  const float nf = Bar().DefineNormalizedFillAmount(3000);
  // Two entries: 0.1 and 0.1 + 0.8 of the result apart at most a quarter.
  const float second = 0.1f * nf + 0.25f * nf;
  std::vector<std::pair<float, std::size_t>> leftAtFill;
  Bar().ProgressBarSlider->OnValueChanged().AddListener(
      [&](float) { leftAtFill.emplace_back(Slider(), dialog.CurrentPage().size()); });
  FillBar();
  for (const auto& [fill, left] : leftAtFill) {
    // Below 0.1 of the result both entries wait, from there one, and from 0.35 none. The slack of
    // 1e-6 lets a fill that lands on a threshold count as having reached it.
    const std::size_t expected = fill >= second - 1e-6f ? 0 : fill >= 0.1f * nf - 1e-6f ? 1 : 2;
    EXPECT_EQ(left, expected) << "at fill " << fill;
  }
  // A full bar alone is not enough: the continue must not be on offer while one of the two views
  // has yet to appear.
  EXPECT_FALSE(dialog.IsContinueEnabled() && Container().ViewsAppeared() < 2);
  UntilContinue();
  EXPECT_EQ(Container().ViewsAppeared(), 2);
  EXPECT_TRUE(dialog.continueTextView->GetGameObject().ActiveSelf());
}

// Walks through three pages with one claim each. The level must hear nothing until the last page
// has been claimed and its flights are over, and then just once however often the button is
// tapped.
TEST_F(BuiltDialogTest, EachContinueClaimsThePageAndTheLastReachesTheLevelOnce) {
  BuiltDialog& dialog = Dialog();
  Rewards rewards;
  rewards[RT::Normal] = {Boost(item_subtypes::BoostType::AddMoves, 3), Boost(item_subtypes::BoostType::Dynamite, 1)};
  rewards[RT::Pet] = {Boost(item_subtypes::BoostType::GetResources, 1)};
  rewards[RT::Room] = {Boost(item_subtypes::BoostType::Dynamite, 2)};
  dialog.Show(0, 0, 2000, rewards);
  // The bar is still filling here, so this tap must neither start a flight nor be remembered for
  // later.
  dialog.OnClickContinue();
  EXPECT_EQ(Container().FlightsStarted(), 0) << "no continue before the bar is full";
  UntilContinue();

  // Page one leaves flying; the pet page then shows all at once.
  const std::vector<RT> pages[] = {{RT::Pet}, {RT::Room}};
  for (const auto& next : pages) {
    // Both counters run on over the whole life of the container, so each round compares the
    // difference from its own start.
    const int flights = Container().FlightsStarted(), blowUps = Container().BlowUpsLaunched();
    // Taken before the click, because afterwards the container moves on to the next page's views.
    // It is 2 for the ordinary page and 1 for the pet page.
    const int leaving = ViewCount();
    dialog.OnClickContinue();
    EXPECT_FALSE(dialog.IsContinueEnabled());
    EXPECT_EQ(Container().FlightsStarted() - flights, leaving);
    // One frame is enough for the first blow-up only. With two views leaving, the second is
    // launched later and is counted once the next page can be continued.
    Frames(1);
    EXPECT_EQ(Container().BlowUpsLaunched() - blowUps, 1) << "the first blow-up goes at once";
    UntilContinue();
    EXPECT_EQ(ShownTypes(), next);
    EXPECT_EQ(Container().BlowUpsLaunched() - blowUps, leaving);
    EXPECT_EQ(observer_.continues, 0);
  }
  EXPECT_EQ(dialog.PagesLeft(), 0u);
  dialog.OnClickContinue();
  EXPECT_EQ(observer_.continues, 0) << "the level waits for the last flight";
  // A second tap while the last flights are still under way; it must not lead to a second
  // hand-back.
  dialog.OnClickContinue();
  Seconds(5);
  EXPECT_EQ(observer_.continues, 1);
  // A tap after the hand-back must change nothing either, so the count is read again a second
  // later.
  dialog.OnClickContinue();
  Seconds(1);
  EXPECT_EQ(observer_.continues, 1);
  EXPECT_FALSE(Container().IsInvoking(BuiltDialogRewardsContainer::ShowSalutesName)) << "the fireworks stop";
}

// With no rewards there is no page to claim: the bar alone decides when the continue is offered,
// and the click reaches the level in the same call, with no frame in between.
TEST_F(BuiltDialogTest, AWinWithoutRewardsSaysWellDoneAndOneContinueFinishes) {
  BuiltDialog& dialog = Dialog();
  dialog.Show(0, 0, 1200, {});
  EXPECT_EQ(dialog.yourRewardTextView->Text(), "WELL DONE!");
  EXPECT_TRUE(dialog.IsShowRewardQueueEmpty());
  Frames(1);
  EXPECT_EQ(Container().SalutesLaunched(), 4) << "two more fill the empty middle";
  // One frame has run and the bar is still on its way, so the absence of rewards must not open the
  // continue early.
  EXPECT_FALSE(dialog.IsContinueEnabled());
  FillBar();
  EXPECT_TRUE(dialog.IsContinueEnabled());
  EXPECT_EQ(sounds_.Count(framework::TypeAudio::BUILT_SOUND), 1);
  dialog.OnClickContinue();
  EXPECT_EQ(observer_.continues, 1) << "nothing to claim: no wait";
  EXPECT_EQ(sounds_.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 1);
}

// A result the bar cannot show (no thresholds, as on a king level, or a
// score of 0) never moves the slider; its rewards still appear and the
// player can leave.
class UnmovedBar : public BuiltDialogTest, public testing::WithParamInterface<std::pair<bool, int32_t>> {};

// The slider never changes here, so neither the entries nor the end of the fill can wait for a
// change event. The bar has to count as filled all the same, since UntilContinue waits for that
// and a tap before it has no effect.
TEST_P(UnmovedBar, StillShowsTheRewardsAndLetsThePlayerLeave) {
  const auto [thresholds, score] = GetParam();
  // The empty list takes away every threshold, so even a score of 5000 has no scale to be shown
  // on.
  BuiltDialog& dialog = Dialog(thresholds ? ThreeStarLevel() : ThreeStarLevel({}));
  Rewards rewards;
  rewards[RT::Normal] = {Boost(item_subtypes::BoostType::AddMoves, 1), Boost(item_subtypes::BoostType::Dynamite, 1)};
  dialog.Show(0, 0, score, rewards);
  UntilContinue();
  EXPECT_EQ(Container().ViewsAppeared(), 2);
  dialog.OnClickContinue();
  Seconds(5);
  EXPECT_EQ(observer_.continues, 1);
}

INSTANTIATE_TEST_SUITE_P(Results, UnmovedBar,
                         testing::Values(std::pair{false, 5000}, std::pair{true, 0}), [](const auto& info) {
                           // The flag says whether the level has thresholds. The case that has
                           // them is therefore the one with a score of 0.
                           return info.param.first ? std::string("ZeroScore") : std::string("NoThresholds");
                         });

// Zone 0's king level as it is shipped, with and without rewards.
TEST_F(BuiltDialogTest, AKingLevelsResultLetsThePlayerLeave) {
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  std::shared_ptr<Level> king;
  for (const auto& header : *zone.LevelsData) {
    auto level = std::make_shared<Level>(zone.Id, header, false, false, false, 0, 0);
    // The level is loaded in full before its type is read, as it is built from a header alone.
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    if (level->Type() == LevelType::King) {
      king = level;
      break;
    }
  }
  ASSERT_NE(king, nullptr) << "zone 0 has a king level";
  for (const bool withRewards : {false, true}) {
    SCOPED_TRACE(withRewards ? "with rewards" : "without rewards");
    // The second round replaces the dialog of the first, so two never stand on the canvas
    // together. In the first round there is none yet.
    if (dialog_) engine::Destroy(&dialog_->GetGameObject());
    // Both rounds share one observer, so without the reset the second would start at 1.
    observer_.continues = 0;
    BuiltDialog& dialog = Dialog(king);
    Rewards rewards;
    if (withRewards) rewards[RT::Normal] = {Boost(item_subtypes::BoostType::Dynamite, 1)};
    dialog.Show(0, 0, 400, rewards);
    UntilContinue();
    dialog.OnClickContinue();
    // The round without rewards hands back at once, the other after its flight; the same wait
    // serves both.
    Seconds(5);
    EXPECT_EQ(observer_.continues, 1);
  }
}

// The remark answers moves of the slider made after the fill has ended. The fill moves the slider
// through the same value, so the test first proves that those moves stay silent and then drags
// both ways.
TEST_F(BuiltDialogTest, TheEasterEggWaitsForTheFullBarAndPicksTheRemarkByTheDragDirection) {
  BuiltDialog& dialog = Dialog();
  BuiltDialogSliderEEView& ee = *dialog.eEView;
  EXPECT_FALSE(ee.GetGameObject().ActiveSelf());
  dialog.Show(0, 0, 2000, {});
  EXPECT_TRUE(dialog.IsSliderEasterEggEnabled());
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_EQ(ee.Appearances(), 0) << "the fill's own moves show nothing";
  FillBar();
  EXPECT_EQ(ee.Appearances(), 0);

  // Moves the slider by turns of one step and one and a half, for example -0.002 then -0.003,
  // until the remark is up. The 200 moves allowed cover at most half of the bar. No frame runs in
  // between, so the moves alone must bring the remark.
  auto dragUntilShown = [&](float step) {
    for (int i = 0; i < 200 && !ee.GetGameObject().ActiveSelf(); ++i)
      Bar().ProgressBarSlider->SetNormalizedValue(Slider() + (i % 2 == 0 ? step : step * 1.5f));
    return ee.GetGameObject().ActiveSelf();
  };
  // A drag down: the remark is a happy one.
  ASSERT_TRUE(dragUntilShown(-0.002f));
  const auto& positive = BuiltDialogSliderEEView::BoostTypeToPositiveTextPlaces();
  // The remark is chosen among several texts for the boost shown, so the test accepts any text of
  // that boost's list rather than one fixed line.
  const auto* places = positive.TryGet(ee.LastBoost());
  ASSERT_NE(places, nullptr);
  std::vector<std::string> texts;
  for (auto place : *places) texts.push_back(LanguageManager::GetInstance().GetText(place, true));
  EXPECT_NE(std::find(texts.begin(), texts.end(), ee.text->GetText()), texts.end()) << ee.text->GetText();
  const int shown = ee.Appearances();
  // This is one more move in the same direction while the remark is visible; the count must stay
  // as it was.
  Bar().ProgressBarSlider->SetNormalizedValue(Slider() - 0.01f);
  EXPECT_EQ(ee.Appearances(), shown) << "not again while it is up";
  // The remark has to be gone before the drag up, because dragUntilShown stops at once while the
  // view is active.
  Seconds(BuiltDialogSliderEEView::ShowDuration + 0.1);
  EXPECT_FALSE(ee.GetGameObject().ActiveSelf());

  // A drag up: a grumpy one.
  ASSERT_TRUE(dragUntilShown(0.002f));
  const auto* negative = BuiltDialogSliderEEView::BoostTypeToNegativeTextPlaces().TryGet(ee.LastBoost());
  ASSERT_NE(negative, nullptr);
  // The happy texts are removed so that one of them cannot pass for a grumpy remark.
  texts.clear();
  for (auto place : *negative) texts.push_back(LanguageManager::GetInstance().GetText(place, true));
  EXPECT_NE(std::find(texts.begin(), texts.end(), ee.text->GetText()), texts.end()) << ee.text->GetText();
}

TEST_F(BuiltDialogTest, WithoutTheEasterEggViewTheDialogStillWorks) {
  // The Dialog helper is not used here, because the view has to be destroyed between the creation
  // and Init.
  BuiltDialog* dialog = win_dialogs::InstantiateBuiltDialog(canvas_);
  engine::Destroy(&dialog->eEView->GetGameObject());
  // A frame passes after the destruction, so Init meets the dialog with the view already gone.
  Frames(1);
  level_ = ThreeStarLevel();
  dialog->Init(*level_, &common_, nullptr, &names_, spriteProvider_.get(), observer_);
  // The helpers Bar and FillBar work on dialog_, so it has to be set before they are used.
  dialog_ = dialog;
  dialog->Show(0, 0, 2000, {});
  EXPECT_FALSE(dialog->IsSliderEasterEggEnabled());
  FillBar();
  // With the view in place a move like this could bring up the remark; without it the move must do
  // no harm and the continue must still work.
  Bar().ProgressBarSlider->SetNormalizedValue(0.2f);
  dialog->OnClickContinue();
  EXPECT_EQ(observer_.continues, 1);
}

// ---- pictures

class BuiltDialogPictures : public BuiltDialogTest, public testing::WithParamInterface<LanguageISOCode> {};

TEST_P(BuiltDialogPictures, EveryPage) {
  if (!Draws()) GTEST_SKIP() << "GAME_TEST_SHOTS is not set";
  const LanguageISOCode lang = GetParam();
  // The language is set before the dialog is made, so its texts and sprites are already in that
  // language.
  SetLanguage(lang);
  const std::string suffix = "_" + LangName(lang);
  BuiltDialog& dialog = Dialog();
  Rewards rewards;
  rewards[RT::Normal] = {Boost(item_subtypes::BoostType::AddMoves, 3), Boost(item_subtypes::BoostType::Dynamite, 1)};
  rewards[RT::FirstAttemptDone] = {Boost(item_subtypes::BoostType::GetResources, 2)};
  rewards[RT::DoneWithZeroMovesLeft] = {Boost(item_subtypes::BoostType::AddMoves, 1)};
  rewards[RT::Pet] = {Boost(item_subtypes::BoostType::Dynamite, 5)};
  rewards[RT::Room] = {Boost(item_subtypes::BoostType::GetResources, 1)};
  dialog.Show(1200, 1, 3200, rewards);
  // At 15 ms a step this is about 40 steps, so the picture shows the bar on its way, near 0.4.
  Seconds(0.6);
  Shot("win_filling" + suffix);
  UntilContinue();
  Seconds(0.5);
  Shot("win_page_normal" + suffix);
  dialog.OnClickContinue();
  Seconds(0.3);
  Shot("win_claim" + suffix);
  UntilContinue();
  Seconds(0.5);
  Shot("win_page_pet" + suffix);
  // This claims the pet page. The room page is the last and is left unclaimed, so the dialog is
  // still up for the easter egg picture.
  dialog.OnClickContinue();
  UntilContinue();
  Seconds(0.5);
  Shot("win_page_room" + suffix);
  // The remark of the easter egg.
  for (int i = 0; i < 200 && !dialog.eEView->GetGameObject().ActiveSelf(); ++i)
    Bar().ProgressBarSlider->SetNormalizedValue(Slider() - 0.003f);
  Seconds(0.2);
  Shot("win_easter_egg" + suffix);
}

TEST_P(BuiltDialogPictures, WellDone) {
  if (!Draws()) GTEST_SKIP() << "GAME_TEST_SHOTS is not set";
  const LanguageISOCode lang = GetParam();
  SetLanguage(lang);
  BuiltDialog& dialog = Dialog();
  dialog.Show(0, 0, 4000, {});
  FillBar();
  Seconds(1);
  Shot("win_well_done_" + LangName(lang));
}

INSTANTIATE_TEST_SUITE_P(Languages, BuiltDialogPictures,
                         testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
}  // namespace win_dialogs_test
