// The builders panels driven on their own: the order and reward roads with
// their waits, the zone decorations, the activation sound, the progress
// steps of the house panel; and the drawn houseless panel
// (GAME_TEST_SHOTS=DIR: builders_order, builders_reward).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/framework/views/ViewsTestSupport.h"
#include "board/ShapeType.h"
#include "engine/Resources.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"
#include "level/HudTemplates.h"
#include "level/LeftUIBuildHouseView.h"
#include "level/LeftUIBuildersPanels.h"

namespace {

// Runs the builders panels on a test canvas with simulated time and checks what they show, play
// and wait for. The tests call a panel's observer methods directly, in the order an event would,
// then let seconds pass so that its routines can advance. Sounds are collected in a list that the
// fixture shares with the panels it builds. The waits matter most here: a new order holds back
// until the last builder has finished, and a reward's action until its showing is over. Later
// tests cover the playground's animator switches, the step table and the house panel's routines.
struct Sounds : framework::IButtonSoundPlayer {
  void PlaySound(int32_t type, bool, bool) override { played.push_back(type); }
  std::vector<int32_t> played;
};

// The player receives sounds as plain integers, so the enum values are converted the same way
// before they are compared.
constexpr int32_t Sound(framework::TypeAudio t) { return static_cast<int32_t>(t); }

EventsOfBuildersCtrl::RewardPtr Reward(ItemType type, int32_t count) {
  auto r = std::make_shared<EventsOfBuildersCtrl::EventData::RewardInfo>();
  r->RewardType = type;
  r->CountReward = count;
  return r;
}

class BuildersPanels : public viewtest::ViewsTest {
 protected:
  // Each call builds another panel under the same canvas, so one test can hold several zones side
  // by side. Init comes before Show, and the panel receives only the sound player and the zone,
  // with null for its other partners. Zone 3 is the default because it leaves the designer's
  // sprites alone.
  LeftUIHouselessView& Panel(int64_t zone = 3, bool drawn = true) {
    auto* panel = hud::BuildHouselessPanel(&CanvasRoot(), drawn);
    panel->Init(nullptr, nullptr, nullptr, &sounds_, zone);
    panel->Show();
    return *panel;
  }
  Sounds sounds_;
};

TEST_F(BuildersPanels, ANewOrderShowsTheBubbleAndItsCountAndCountsDown) {
  LeftUIHouselessView& panel = Panel();
  EXPECT_FALSE(panel.bubbleImageView->GetGameObject().ActiveSelf()) << "reset hides the bubble";
  EXPECT_TRUE(panel.explamationImageView->GetGameObject().ActiveSelf());
  panel.OnNewOrder(ShapeType::Timber, 12);
  Seconds(1);
  EXPECT_TRUE(panel.bubbleImageView->GetGameObject().ActiveSelf());
  EXPECT_EQ(panel.requiredResourceView->Remain(), 12);
  EXPECT_EQ(panel.requiredResourceView->countText->GetText(), "12");
  EXPECT_NE(panel.OrderBuilderType(), LeftUIHouselessView::Builder::Undefined);
  EXPECT_TRUE(panel.WaitingOrderDelay());
  panel.OnChangeShapesCount(7, 5);
  Seconds(0.1);
  EXPECT_EQ(panel.requiredResourceView->Remain(), 7);
  // Of the two builders only the one giving the order stops working, so the loop skips that one
  // and checks the other.
  for (auto b : {LeftUIHouselessView::Builder::Hummer, LeftUIHouselessView::Builder::SpiritLevel})
    if (b != panel.OrderBuilderType()) {
      EXPECT_TRUE(panel.IsBuilderRunning(b)) << "the builders work on";
    }
}

// Counted from the cancel, the last hit ends at 0.5 s and the like at 1.0 s. The new order arrives
// at 0.6 s, so at 0.8 s the panel still shows the old 3, and by 1.8 s it shows 9.
TEST_F(BuildersPanels, ANewOrderWaitsWhileTheLastOrdersBuilderStillLikes) {
  LeftUIHouselessView& panel = Panel();
  panel.OnNewOrder(ShapeType::Timber, 3);
  Seconds(1);
  panel.OnCancelEvent();  // last hit 0.5 s, then the builder likes for 0.5 s
  Seconds(0.6);
  EXPECT_TRUE(panel.WaitingOrderDelay()) << "the like has not finished";
  panel.OnNewOrder(ShapeType::Dirt, 9);
  Seconds(0.2);
  EXPECT_EQ(panel.requiredResourceView->Remain(), 3) << "the new order waits";
  Seconds(1);
  EXPECT_EQ(panel.requiredResourceView->Remain(), 9);
}

// The activation is requested straight after the showing begins, with no time between, so the
// panel has to queue it. At 0.8 s the action has not run, and by 2.8 s it has run exactly once.
// The bonus sound is heard once for the two calls together.
TEST_F(BuildersPanels, APendingRewardsActivationWaitsForItsShowingToEnd) {
  LeftUIHouselessView& panel = Panel();
  panel.OnNewOrder(ShapeType::Timber, 1);
  Seconds(1);
  int activated = 0;
  panel.OnShowPendingReward(Reward(ItemType::Crystal, 25));
  panel.OnActivatePendingReward(Reward(ItemType::Crystal, 25), [&] { ++activated; }, {});
  EXPECT_TRUE(panel.WaitingRewardDelay());
  Seconds(0.8);
  EXPECT_EQ(activated, 0) << "still showing";
  Seconds(2);
  EXPECT_FALSE(panel.WaitingRewardDelay());
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(panel.rewardItemContainerView->Count(), 25);
  EXPECT_EQ(std::count(sounds_.played.begin(), sounds_.played.end(), Sound(framework::TypeAudio::BONUS_SOUND)), 1);
}

// The count of 3 is passed in but the view stays at 0, unlike the 25 crystals above. The action
// still runs once.
TEST_F(BuildersPanels, AnEffectRewardShowsNoCount) {
  LeftUIHouselessView& panel = Panel();
  int activated = 0;
  panel.OnShowAndActivateRewardImmediately(Reward(ItemType::EffectRandomBreakIce, 3), [&] { ++activated; }, {});
  Seconds(3);
  EXPECT_EQ(panel.rewardItemContainerView->Count(), 0);
  EXPECT_EQ(activated, 1);
}

TEST_F(BuildersPanels, OnlyZonesOneAndTwoChangeTheDecorations) {
  LeftUIHouselessView& other = Panel(3);
  // Zone 3's sprite serves as the reference: both posts carry the same one as long as no zone
  // artwork has replaced them.
  const auto designer = other.postImage0->GetSprite();
  EXPECT_EQ(other.postImage1->GetSprite(), designer) << "zone 3 keeps the designer's posts";
  LeftUIHouselessView& two = Panel(2);
  EXPECT_EQ(two.postImage0->GetSprite(), engine::Resources::LoadSprite("Sprites/Zones/Zone_2/Builders/post00"));
  EXPECT_EQ(two.spiritLevelImage->GetSprite(), engine::Resources::LoadSprite("Sprites/Zones/Zone_2/Builders/spiritLevel"));
  EXPECT_TRUE(two.spiritLevelIndicatorImage->GetGameObject().ActiveSelf());
  LeftUIHouselessView& one = Panel(1);
  EXPECT_FALSE(one.spiritLevelIndicatorImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(one.postImage2->GetSprite(), engine::Resources::LoadSprite("Sprites/Zones/Zone_1/Builders/post02"));
}

// The parentheses in the expected vector matter: they mean two copies of the bomb sound, where
// braces would mean the numbers 2 and the sound. The dynamite effect and the crystal add nothing
// to the list.
TEST_F(BuildersPanels, OnlyIceAndPinEffectsSoundTheBomb) {
  LeftUIHouselessView& panel = Panel();
  panel.PlayActivationSound(ItemType::EffectRandomBreakIce);
  panel.PlayActivationSound(ItemType::EffectRandomBreakPin);
  panel.PlayActivationSound(ItemType::EffectOneDynamit);
  panel.PlayActivationSound(ItemType::Crystal);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>(2, Sound(framework::TypeAudio::BOMB_SOUND))));
}

// The animator and its controller are wired up by hand before Init, and the controller must
// declare each switch that the panel sets and the test reads. The footballer and the figure with
// the bucket share one switch, so they start and stop together.
TEST_F(BuildersPanels, ThePlaygroundsSwitchesFollowTheOrder) {
  auto* go = engine::RectTransform::CreateObject("Playground", &CanvasRoot());
  auto* panel = go->AddComponent<LeftUIPlaygroundView>();
  panel->animator = go->AddComponent<engine::Animator>();
  // The playground's controller: one switch per figure and the swing's stomp.
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char* name : {LeftUIPlaygroundView::IS_FOOTBALLER_AND_WITHBUCKET_WORKING,
                           LeftUIPlaygroundView::IS_ONSWING_WORKING, LeftUIPlaygroundView::IS_ONSWING_STOMPING})
    controller->parameters.push_back({name, engine::AnimatorParameterType::Bool, 0});
  panel->animator->SetController(controller);
  panel->Init(nullptr, nullptr, nullptr, &sounds_);
  panel->StartWorking();
  for (const auto& name : panel->isWorkingParameters) EXPECT_TRUE(panel->animator->GetBool(name));
  panel->OnNewOrder(ShapeType::Timber, 4);
  Seconds(0.1);
  int stopped = 0;
  // Counts the switches that are off. Which figure takes the order is left open, so the test asks
  // only that exactly one has stopped.
  for (const auto& name : panel->isWorkingParameters) stopped += !panel->animator->GetBool(name);
  EXPECT_EQ(stopped, 1) << "one figure stops to order";
  panel->OnCancelEvent();
  Seconds(0.1);
  for (const auto& name : panel->isWorkingParameters) EXPECT_TRUE(panel->animator->GetBool(name));
  panel->OnSwingStartStomping();
  EXPECT_TRUE(panel->animator->GetBool(LeftUIPlaygroundView::IS_ONSWING_STOMPING));
  panel->OnSwingFinishStomping();
  EXPECT_FALSE(panel->animator->GetBool(LeftUIPlaygroundView::IS_ONSWING_STOMPING));
}

// The map's keys are thresholds, and a step lasts until the next key is reached: 0.5 gives step 1
// and so does 0.99. Progress below the first key stays at step 0, and progress past the last key
// stays at step 2.
TEST(StepBuildingCtrl, StepsFollowTheProgressKeys) {
  LeftUIBuildHouseView::StepBuildingCtrl steps;
  framework::OrderedMap<float, std::string> map;
  map.emplace(0.0f, "Sprites/Builders/heart");
  map.emplace(0.5f, "Sprites/Builders/reward_box");
  map.emplace(1.0f, "Sprites/Builders/exclamation");
  steps.Init(map);
  EXPECT_EQ(steps.GetCountSteps(), 3);
  const std::pair<float, int32_t> table[] = {{-1, 0}, {0.2f, 0}, {0.5f, 1}, {0.99f, 1}, {1, 2}, {3, 2}};
  for (const auto& [progress, step] : table) EXPECT_EQ(steps.GetStepFromProgress(progress), step) << progress;
  // GetStepFromProgress only looks a step up, while IsChangeImage also moves the current one. The
  // table above ended on step 2, yet 0.1 reports no change because the current step is still 0.
  // GetDirect gives only the direction: the jump from 0 to 2 is 1, and the return from 2 to 1 is
  // -1.
  EXPECT_FALSE(steps.IsChangeImage(0.1f));
  EXPECT_EQ(steps.GetDirect(), 0);
  EXPECT_TRUE(steps.IsChangeImage(1));
  EXPECT_EQ(steps.GetDirect(), 1);
  EXPECT_EQ(steps.GetCurrentImage(), engine::Resources::LoadSprite("Sprites/Builders/exclamation"));
  EXPECT_TRUE(steps.IsChangeImage(0.6f));
  EXPECT_EQ(steps.GetDirect(), -1);
  steps.Reset();
  EXPECT_EQ(steps.CurrentStep(), 0);
}

TEST_F(BuildersPanels, TheHousePanelsRoutinesFadeFillAndWait) {
  auto* go = engine::RectTransform::CreateObject("House", &CanvasRoot());
  auto* house = go->AddComponent<LeftUIBuildHouseView>();
  auto* positive = engine::RectTransform::CreateObject("Positive", &go->GetTransform())->AddComponent<engine::Image>();
  auto* negative = engine::RectTransform::CreateObject("Negative", &go->GetTransform())->AddComponent<engine::Image>();
  positive->SetSprite(engine::Resources::LoadSprite("Sprites/Builders/heart"));
  house->StartRoutine(house->ShowPositiveBuildingImage(positive, negative));
  // The routine runs up to its first wait as soon as it is started, so the image is already at 0.3
  // before any time has passed. It then brightens in steps, and at the end the negative image
  // takes over the positive one's sprite.
  EXPECT_NEAR(positive->GetColor().a, 0.3f, 1e-5f);
  Seconds(0.09);
  EXPECT_NEAR(positive->GetColor().a, 0.4f, 1e-5f);
  Seconds(1);
  EXPECT_FLOAT_EQ(positive->GetColor().a, 1);
  EXPECT_EQ(negative->GetSprite(), positive->GetSprite());

  // The fill amount is reset to 0 on a filled image, so that the value read afterwards comes from
  // the routine alone.
  positive->SetType(engine::ImageType::Filled);
  positive->SetFillAmount(0);
  house->StartRoutine(house->ShowProgressBuildingGainCoroutine({nullptr, positive, negative}, 0.3f));
  Seconds(1);
  EXPECT_NEAR(positive->FillAmount(), 0.3f, 0.011f);

  // Both waits start at the same moment, so the times below add up for each of them: the work flag
  // is still set at 2.4 s and cleared by 3.6 s, while the pause flag is still set at 3.6 s and
  // cleared by 7.6 s.
  house->StartRoutine(house->WaitBuilderWhellbarrowWorkDelay());
  house->StartRoutine(house->WaitBuilderWhellbarrowPauseDelay());
  EXPECT_TRUE(house->waitingBuilderWheelbarrowWorkDelay);
  Seconds(2.4);
  EXPECT_TRUE(house->waitingBuilderWheelbarrowWorkDelay);
  Seconds(1.2);
  EXPECT_FALSE(house->waitingBuilderWheelbarrowWorkDelay);
  EXPECT_TRUE(house->waitingBuilderWheelbarrowPauseDelay);
  Seconds(4);
  EXPECT_FALSE(house->waitingBuilderWheelbarrowPauseDelay);
}

TEST_F(BuildersPanels, ShotOrderAndReward) {
  camera->SetBackgroundColor({0.55f, 0.75f, 0.5f, 1});
  LeftUIHouselessView& panel = Panel(1);
  static_cast<engine::RectTransform&>(panel.GetTransform()).SetAnchoredPosition({10, 10});
  panel.OnNewOrder(ShapeType::Timber, 12);
  Seconds(1);
  // The sprite is set by hand after the order has appeared, and one more frame is run so that the
  // shot includes it. The reward below is handled the same way.
  panel.requiredResourceView->SetSprite(engine::Resources::LoadSprite("Sprites/shapes/resource_Timber"));
  Frames(1);
  Shot("builders_order");
  panel.OnShowPendingReward(Reward(ItemType::Crystal, 25));
  Seconds(2);
  panel.rewardItemContainerView->itemImage->SetSprite(engine::Resources::LoadSprite("Sprites/Icons/crystal"));
  Frames(1);
  Shot("builders_reward");
  EXPECT_TRUE(panel.rewardItemContainerView->GetGameObject().ActiveInHierarchy());
}

}  // namespace
