// The zone map in its scene: the scroll range for the player's progress,
// the zone switches past either end, the guide's destination, direction and
// walk, a press on a level, the wheel, and levels asked for by an id no
// zone lists.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "content/Level.h"
#include "content/ZoneManager.h"
#include "content/localisation/LanguageManager.h"
#include "framework/animation/AnimationManager.h"
#include "level/CurrentLevel.h"
#include "MapSupport.h"
#include "meta/menu/LoadingViews.h"

namespace map_test {
namespace {

constexpr float kViewport = 1280;  // the test screen is the reference screen

// ---- the scroll range, shipped valley (slots from MapTemplates, 40 cut at the bottom, 60 at the top)

struct RangeCase {
  const char* name;
  std::vector<int64_t> done;
  bool zoneDone;
  float height, next, contentY;
};

std::ostream& operator<<(std::ostream& os, const RangeCase& c) { return os << c.name; }

const RangeCase kRangeCases[] = {
    // The first level low on the map: the range is exactly one viewport.
    {"FreshSave", {}, false, kViewport, -120, 0},
    // Level 3 at 850: half a viewport above it is 1450, less the 40 cut off below.
    {"ThreeLevelsDone", {0, 1, 2}, false, 1410, -250, -130},
    // Level 6 at 1470: the range ends at 2070.
    {"SixLevelsDone", {0, 1, 2, 3, 4, 5}, false, 2030, -870, -750},
    // A done zone: the whole map but the 60 at the top.
    {"ZoneDone", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true, 2600, -1440, -1320},
};

class ScrollRangeTest : public MapTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScrollRangeTest, EndsHalfAViewportAboveTheGuideUnlessTheZoneIsDone) {
  const RangeCase& c = GetParam();
  for (int64_t id : c.done) MarkDone(0, {id});
  if (c.zoneDone) MarkZoneDone(0);
  LoadMap();
  EXPECT_FLOAT_EQ(ContainerHeight(), c.height);
  EXPECT_FLOAT_EQ(Ctrl().TrigerToNextContainerAnchoredPositionY(), c.next);
  EXPECT_FLOAT_EQ(Ctrl().TrigerToPreviousContainerAnchoredPositionY(), 120);
  // The map opens with the guide's level in view: at the top of the range when it lies above the middle.
  EXPECT_NEAR(ContainerY(), c.contentY, 0.01);
  EXPECT_FLOAT_EQ(Ctrl().ScrollMinY(), std::min(0.0f, -(c.height - kViewport)));
}

INSTANTIATE_TEST_SUITE_P(Valley, ScrollRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// ---- the guide's destination and direction

struct GuideCase {
  const char* name;
  std::vector<int64_t> done;
  int64_t destination;
  std::optional<int64_t> direction;
  // With no level after it the guide keeps the facing it has.
  std::optional<bool> facesRight;
};

std::ostream& operator<<(std::ostream& os, const GuideCase& c) { return os << c.name; }

const GuideCase kGuideCases[] = {
    {"FirstLevelNotDone", {}, 0, 1, true},
    {"FourDone", {0, 1, 2, 3}, 4, 5, true},
    // A level done past a gap: the first open level that is not done.
    {"GapInTheRoad", {1, 2}, 0, 1, true},
    // Everything playable done: the last level that is neither placeholder nor king.
    {"AllDone", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, std::nullopt, std::nullopt},
    {"KingsNeverTheDestination", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 9, std::nullopt, std::nullopt},
};

class GuideDestinationTest : public MapTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(GuideDestinationTest, WalksToItsLevelAndFacesTheNext) {
  const GuideCase& c = GetParam();
  for (int64_t id : c.done) MarkDone(0, {id});
  framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                           false);
  LoadMap();
  auto destination = Zones().DefineGuideDestinationLevel();
  ASSERT_NE(destination, nullptr);
  EXPECT_EQ(destination->Id(), c.destination);
  auto direction = Zones().DefineGuideDirectionLevel();
  EXPECT_EQ(direction ? std::optional<int64_t>(direction->Id()) : std::nullopt, c.direction);
  auto& guide = *View().GuideView();
  EXPECT_EQ(guide.Type(), ZoneMapGuideType::Dicky);
  const engine::Vector3 at = View().GetLevelWidgetLocalPosition(c.destination);
  EXPECT_EQ(guide.DestinationLocalPosition, at);
  EXPECT_EQ(guide.DirectionLocalPosition(),
            c.direction ? View().GetLevelWidgetLocalPosition(*c.direction) : map::ZoneMapGuideView::DefaultDestinationLocalPosition);
  Step(60);
  EXPECT_NEAR(guide.LocalPosition().x, at.x, 0.01);
  EXPECT_NEAR(guide.LocalPosition().y, at.y, 0.01);
  if (c.facesRight) {
    EXPECT_EQ(guide.LocalScale().x > 0, *c.facesRight);
  }
}

INSTANTIATE_TEST_SUITE_P(Valley, GuideDestinationTest, ::testing::ValuesIn(kGuideCases),
                         [](const ::testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

// ---- the guide's walk

class GuideWalkTest : public MapTest {
 protected:
  map::ZoneMapGuideView& Guide() {
    LoadMap();
    auto* guide = engine::Templates::Instantiate<map::ZoneMapGuideView>(map::MapTemplates::GuideBalloon,
                                                                         &View().GetTransform());
    guide->Init(ZoneMapGuideType::Balloon, &framework::AnimationManager::Instance());
    guide->SetLocalPosition({0, 0, 0});
    return *guide;
  }
};

TEST_F(GuideWalkTest, ToldToGoWhereItStandsItOnlyKeepsItsFacing) {
  auto& guide = Guide();
  guide.SetLocalScale({-1, 1, 1});
  guide.DestinationLocalPosition = {0, 0, 0};
  guide.Move();
  EXPECT_FALSE(guide.MoveTween().IsActive());
  EXPECT_EQ(guide.LocalScale().x, -1);
}

TEST_F(GuideWalkTest, FacesWhereItWalksAndTurnsToItsDirectionOnArrival) {
  auto& guide = Guide();
  guide.DestinationLocalPosition = {300, 200, 0};
  guide.SetDirectionLocalPosition({-500, 0, 0});  // standing: it turns at once
  EXPECT_LT(guide.LocalScale().x, 0);
  guide.Move();
  EXPECT_GT(guide.LocalScale().x, 0) << "walking right, it faces right";
  // The walk lasts distance / 100 x the unit duration / 4.5.
  const float expected = 360.555f / 100 * framework::AnimationManager::Instance().UnitMoveToEndPointDuration() / 4.5f;
  EXPECT_NEAR(guide.MoveTween().Duration(), expected, 1e-4);
  guide.SetDirectionLocalPosition({-900, 0, 0});
  EXPECT_GT(guide.LocalScale().x, 0) << "a new direction waits for the arrival";
  Step(static_cast<int>(std::ceil(expected * 60)) + 2);
  EXPECT_NEAR(guide.LocalPosition().x, 300, 0.01);
  EXPECT_LT(guide.LocalScale().x, 0) << "arrived, it faces its direction";
}

// ---- presses, the wheel and the drag's glide

// A press on an open level opens its card; one on a locked level does nothing.
TEST_F(MapTest, APressOnAnOpenLevelOpensItsCardAndOnALockedOneDoesNot) {
  auto& ui = LoadMap();
  auto& card = *ui.levelCardPanel;
  Tap(View().GetLevelWidget(1)->GetTransform());
  EXPECT_FALSE(card.GetGameObject().ActiveInHierarchy());
  Tap(View().GetLevelWidget(0)->GetTransform());
  Step(30);
  EXPECT_TRUE(card.GetGameObject().ActiveInHierarchy());
  ASSERT_TRUE(card.Level());
  EXPECT_EQ(card.Level()->Id(), 0);
}

TEST_F(MapTest, TheWheelScrollsInsideTheRange) {
  for (int64_t id = 0; id < 12; ++id) MarkDone(0, {id});
  MarkZoneDone(0);
  LoadMap();
  ASSERT_NEAR(ContainerY(), -1320, 0.01);
  engine::Input::EnqueueWheel(-3);  // down the map
  Step();
  EXPECT_NEAR(ContainerY(), -1320 + 3 * map::ZoneMapCtrl::WheelStep, 0.01);
  engine::Input::EnqueueWheel(-100);
  Step();
  EXPECT_NEAR(ContainerY(), 0, 0.01);
  engine::Input::EnqueueWheel(100);
  Step();
  EXPECT_NEAR(ContainerY(), -1320, 0.01);
  EXPECT_EQ(Zones().CurrentZone()->Id(), 0);
}

TEST_F(MapTest, AFlungMapGlidesOnAfterTheRelease) {
  for (int64_t id = 0; id < 12; ++id) MarkDone(0, {id});
  MarkZoneDone(0);
  LoadMap();
  Drag({360, 400}, 300, 4);  // up the screen: the map moves down, towards its bottom
  const float released = ContainerY();
  Step(10);
  EXPECT_GT(ContainerY(), released + 20);
  EXPECT_LE(ContainerY(), 0.01f + 0);
}

// ---- ids no zone lists

TEST_F(MapTest, AnUnknownLevelIdIsAContentErrorNamingItAndTheMapGoesOn) {
  LoadMap();
  try {
    Zones().GetLevel(987654);
    FAIL() << "no error";
  } catch (const content::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("987654"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Zones().GetLevel(42), content::ContentError);
  EXPECT_THROW(Zones().GetLevel(-5), content::ContentError);
  Zones().StartLevel(42);  // logged, nothing started
  EXPECT_FALSE(CurrentLevel::GetInstance().Level);
  EXPECT_EQ(Zones().GetLevel(3)->Id(), 3);
  EXPECT_EQ(View().LevelWidgets().size(), 12u);
}

TEST_F(MapTest, TheMapSceneStartsHeadlessOnTheSavedZone) {
  LoadMap();
  EXPECT_EQ(Zones().CurrentZone()->Id(), 0);
  EXPECT_EQ(View().LevelWidgets().size(), 12u);
  EXPECT_NE(View().GuideView(), nullptr);
  EXPECT_TRUE(SaveManager::GetInstance().IsZoneExplored(0));
  const auto events = EventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "zone_open"), events.end());
  // Every plot level of the chain has its pictures' place on the map, and nothing else has one.
  std::size_t plots = 0;
  for (const auto& zone : ZoneManager::GetInstance().GetAllZonesOrdered())
    for (const auto& header : *zone->Data()->LevelsData) {
      if (header->Type != LevelType::Plot) continue;
      ++plots;
      const int64_t number = Level::DefineGlobalLevelNumberById(header->Id);
      EXPECT_TRUE(Zones().LevelNumberToPlotData().contains(number)) << "plot level " << number;
    }
  EXPECT_EQ(Zones().LevelNumberToPlotData().size(), plots);
  // The plot levels carry their story pictures; the others none.
  auto* plot = dynamic_cast<map::HouselessLevel*>(View().GetLevelWidget(2));
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->plotContainerView->ChildCount(), 2);
  EXPECT_EQ(dynamic_cast<map::HouselessLevel*>(View().GetLevelWidget(1))->plotContainerView->ChildCount(), 0);
}

TEST_F(MapTest, WidgetOperationsByLevelNumberReachTheirWidgetOrNothing) {
  LoadMap();
  EXPECT_EQ(View().GetLevelWidget(4242), nullptr);
  View().TryShowQuestExplamationView(4242, map::MapTemplates::CrownFull);  // no widget: nothing
  map::BaseLevelWidget& third = *View().GetLevelWidget(2);  // global number 3
  View().TryShowQuestExplamationView(3, map::MapTemplates::CrownFull);
  EXPECT_EQ(third.QuestContainerView()->ChildCount(), 1);
  View().TryHideQuestExplamationView(3);
  Step();
  EXPECT_EQ(third.QuestContainerView()->ChildCount(), 0);
  View().PlayLevelWidgetAnimation(3, nullptr, std::string(map::MapTemplates::CrownEmpty));
  EXPECT_EQ(third.EffectContainerView()->ChildCount(), 1);
  third.SetLocalPosition({5, 7, 0});
  third.SetLocalScale({2, 2, 1});
  View().StopLevelWidgetAnimation(3);
  Step();
  EXPECT_EQ(third.EffectContainerView()->ChildCount(), 0);
  EXPECT_EQ(third.LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(third.LocalScale(), (engine::Vector3{1, 1, 1}));
  View().HideLevelWidgetPassingContainer(2);
  EXPECT_FALSE(third.PassingContainerView()->GetGameObject().ActiveSelf());
  View().OnLevelDone(3, true);
  EXPECT_TRUE(third.isLevelDoneFirstTime);
}

TEST_F(MapTest, APlotLevelDoneTheFirstTimePlaysTheGivenClipThroughThePlotController) {
  LoadMap();
  auto* plot = dynamic_cast<map::HouselessLevel*>(View().GetLevelWidget(2));  // global number 3, a plot level
  ASSERT_TRUE(plot && plot->animator);
  auto clip = engine::AnimationClip::Load("Animations/LevelMenu/houseless_level_done");
  ASSERT_NE(clip, nullptr);
  View().OnLevelDone(3, true);
  View().PlayLevelDoneAnimation(3, clip, std::nullopt);
  const auto& controller = plot->animator->Controller();
  ASSERT_NE(controller, nullptr) << "the plot's controller is missing";
  const auto* done = controller->FindState(map::HouselessLevel::LevelDoneAnimStateName);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->clip, clip) << "the controller's placeholder clip is replaced by the given one";
  Step();
  EXPECT_TRUE(plot->animator->IsInState(map::HouselessLevel::LevelDoneAnimStateName));
}

// ---- zone switches, on the three-zone chain

class ZoneSwitchTest : public MapTest {
 protected:
  bool Chain() const override { return true; }
  // From the top end of the range (the wheel takes it there), on past it.
  void PullPastTop() {
    engine::Input::EnqueueWheel(100);
    Step();
    ASSERT_NEAR(ContainerY(), Ctrl().ScrollMinY(), 0.01);
    Drag({360, 900}, -800);
  }
  void PullPastBottom() { Drag({360, 300}, 800); }
  void Settle() { Step(240); }
};

TEST_F(ZoneSwitchTest, PastTheTopOfAnUnfinishedZoneNothingHappens) {
  LoadMap();
  PullPastTop();
  Settle();
  EXPECT_EQ(Zones().CurrentZone()->Id(), 0);
  EXPECT_TRUE(Ctrl().IsScrollEnabled());
  const auto events = EventNames();
  EXPECT_EQ(std::find(events.begin(), events.end(), "zone_close"), events.end());
}

TEST_F(ZoneSwitchTest, PastTheTopOfADoneZoneTheNextOneComesUnderTheClouds) {
  MarkZoneDone(0);
  LoadMap();
  AnalyticsHelper::GetInstance().RecordedEvents();
  PullPastTop();
  EXPECT_FALSE(Ctrl().IsScrollEnabled()) << "no second switch while the clouds come";
  Settle();
  EXPECT_EQ(Zones().CurrentZone()->Id(), 1);
  EXPECT_EQ(SaveManager::GetInstance().SaveData()->LastZoneId, 1);
  EXPECT_TRUE(Ctrl().IsScrollEnabled());
  const auto& recorded = AnalyticsHelper::GetInstance().RecordedEvents();
  std::vector<std::string> tail;
  for (const auto& e : recorded) tail.push_back(e.Name);
  ASSERT_GE(tail.size(), 2u);
  EXPECT_EQ(tail[tail.size() - 2], "zone_close");
  EXPECT_EQ(tail.back(), "zone_open");
  const auto& close = recorded[recorded.size() - 2];
  EXPECT_EQ(std::get<int32_t>(*close.Body.TryGet("CloseType")), 0);
  EXPECT_EQ(std::get<int64_t>(*close.Body.TryGet("ZoneId")), 0);
}

TEST_F(ZoneSwitchTest, PastTheBottomAnyZoneGoesBackWhetherDoneOrNot) {
  SetLastZone(1);
  LoadMap();
  ASSERT_EQ(Zones().CurrentZone()->Id(), 1);
  PullPastBottom();
  Settle();
  EXPECT_EQ(Zones().CurrentZone()->Id(), 0);
  // From the first zone there is nothing below.
  PullPastBottom();
  Settle();
  EXPECT_EQ(Zones().CurrentZone()->Id(), 0);
}

TEST_F(ZoneSwitchTest, PastTheTopOfTheLastDoneZoneTheMessageShowsOnce) {
  SetLastZone(2);
  MarkZoneDone(2);
  LoadMap();
  auto& dialog = *UI()->messageDialog;
  ASSERT_FALSE(dialog.GetGameObject().ActiveSelf());
  PullPastTop();
  EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
  EXPECT_EQ(dialog.messageText->GetText(),
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::LM_ZONE_DONE_TO_BE_CONTINUED, true));
  EXPECT_EQ(Zones().CurrentZone()->Id(), 2);
  EXPECT_TRUE(Ctrl().IsScrollEnabled());
}

TEST_F(ZoneSwitchTest, TheGuideArrivesFromTheEdgeOfTheZoneItCameFrom) {
  LoadMap();
  Zones().SwitchZone(1);  // a later zone: from the bottom edge
  auto start = [] { return View().GuideView()->LocalPosition(); };
  engine::Vector2 bottom = Ctrl().PreviousZoneGuideLocalPosition();
  EXPECT_NEAR(start().x, bottom.x, 0.01);
  EXPECT_NEAR(start().y, bottom.y, 0.01);
  Step(2);
  Zones().SwitchZone(0);  // an earlier zone: from the top edge
  engine::Vector2 top = Ctrl().NextZoneGuideLocalPosition();
  EXPECT_NEAR(start().x, top.x, 0.01);
  EXPECT_NEAR(start().y, top.y, 0.01);
  EXPECT_GT(top.y, bottom.y - 1e6f);
  EXPECT_NEAR(top.y - Ctrl().PreviousZoneGuideLocalPosition().y, kViewport, 0.01);
}

TEST_F(ZoneSwitchTest, AnotherZonesLevelIsMadeWithoutBeingKept) {
  LoadMap();
  const auto level = Zones().GetLevel(10003);
  EXPECT_EQ(level->ZoneId(), 1);
  EXPECT_TRUE(level->IsLockedByDone());
  EXPECT_FALSE(Zones().CurrentLevels().contains(10003));
  EXPECT_EQ(Zones().TryGetNextNotDummyLevel(*level), nullptr) << "not the shown zone";
}

}  // namespace
}  // namespace map_test
