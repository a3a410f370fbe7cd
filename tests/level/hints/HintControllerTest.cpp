// A scene's hint tour through the controller: the wait before a hint, Next
// through the tour, the toggle, the additional hint, and a scene without
// dialogs that must not be held up by a tour it cannot show.

#include <gtest/gtest.h>

#include <vector>

#include "HintsSupport.h"
#include "engine/GameObject.h"
#include "level/hints/HeadlessHintDialogs.h"
#include "level/hints/HintController.h"

namespace {

using hintstest::HintsTest;
using Arena = HintManager::HintArena;
using Place = LanguageManager::HintPlace;

// Runs scene hint tours against the real HintManager singleton, using a controller that counts its
// callbacks in place of a real scene. The component is also its own routine host, so the delayed
// shows run on it as frames pass. The fixture hands the controller headless dialogs that keep what
// was last shown, and the tests read the counters, those dialogs and the saved preferences side by
// side. A tour has to be switched on in HintManager before StartShowHints; the additional hint
// needs no such step.
class RecordingTour : public engine::Behaviour, public HintController {
 public:
  int Starts = 0, Stops = 0, AddStops = 0;
  std::vector<Place> NextClicks;

 protected:
  void OnStartShowHints() override { ++Starts; }
  void OnStopShowHints() override { ++Stops; }
  void OnStopShowAddHints() override { ++AddStops; }
  void OnHintClickNext(Place place) override { NextClicks.push_back(place); }
  engine::Behaviour& HintRoutineHost() override { return *this; }
};

class HintControllerTest : public HintsTest {
 protected:
  static constexpr float kDelay = 0.5f;
  // Without dialogs both bubbles are passed as null and no start dialog is set, which is the case
  // of a scene that cannot show a tour.
  RecordingTour& Tour(bool withDialogs, Arena arena = Arena::LEVEL_MENU) {
    auto* tour = engine::GameObject::Create("Tour")->AddComponent<RecordingTour>();
    tour->Init(&HintManager::GetInstance(), withDialogs ? &bubble_ : nullptr, arena, kDelay,
               withDialogs ? &addBubble_ : nullptr, kDelay);
    if (withDialogs) tour->SetStartHintDialog(&start_);
    return *tour;
  }
  // The cast truncates, so one more frame is added to get past the asked time: 0.5 s gives 30 + 1
  // frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
  HeadlessHintDialog bubble_, addBubble_;
  HeadlessStartHintDialog start_;
};

TEST_F(HintControllerTest, HintsOffTheSceneGoesOnAtOnce) {
  RecordingTour& tour = Tour(true);
  tour.StartShowHints();
  EXPECT_EQ(tour.Stops, 1);
  EXPECT_EQ(tour.Starts, 0);
  // Runs well past kDelay, so a hint that was merely waiting would have appeared by now.
  Seconds(1);
  EXPECT_FALSE(start_.Visible || bubble_.Visible);
}

TEST_F(HintControllerTest, TourShowsAfterItsDelayAndNextWalksItToTheEnd) {
  HintManager::GetInstance().SetEnabled(true, true);
  RecordingTour& tour = Tour(true, Arena::LEVEL_CARD);
  tour.StartShowHints();
  EXPECT_EQ(tour.Starts, 1);
  // 28 frames, two short of the 30 that make up kDelay; the next wait then carries the count past
  // it.
  Frames(static_cast<int>(kDelay * 60) - 2);
  EXPECT_FALSE(bubble_.Visible) << "shown before its delay";
  Seconds(0.1f);
  ASSERT_TRUE(bubble_.Visible);
  EXPECT_EQ(bubble_.Place, Place::REQUIRED_RESOURCES);
  tour.OnClickNext(Place::REQUIRED_RESOURCES);
  EXPECT_EQ(bubble_.Place, Place::PLAY);
  EXPECT_EQ(tour.Stops, 0);
  tour.OnClickNext(Place::PLAY);
  EXPECT_FALSE(bubble_.Visible);
  EXPECT_EQ(tour.Stops, 1);
  // PLAY is the card tour's last place, so the stored next place is now UNDEFINED, whose value is
  // 0.
  EXPECT_EQ(Stored("h_m_LEVEL_CARD"), 0);
  EXPECT_EQ(tour.NextClicks, (std::vector<Place>{Place::REQUIRED_RESOURCES, Place::PLAY}));
}

TEST_F(HintControllerTest, NextWithTheToggleOffSwitchesHintsOffAndKeepsTheProgress) {
  HintManager::GetInstance().SetEnabled(true, true);
  RecordingTour& tour = Tour(true, Arena::LEVEL_CARD);
  bubble_.ToggleOn = false;
  tour.OnClickNext(Place::REQUIRED_RESOURCES);
  EXPECT_FALSE(HintManager::GetInstance().IsEnabled());
  EXPECT_EQ(Stored(HintManager::EnabledKey), 0);
  // With the toggle on, this click would have moved the tour to PLAY.
  EXPECT_EQ(HintManager::GetInstance().NextHintPlace(Arena::LEVEL_CARD), Place::REQUIRED_RESOURCES);
  EXPECT_EQ(tour.Stops, 1);
}

// Hints switched on in a scene with no dialogs: the tour cannot advance
// there, so it must not keep the scene waiting (the map's quests).
TEST_F(HintControllerTest, SceneWithoutDialogsIsNotHeldByATourItCannotShow) {
  HintManager::GetInstance().SetEnabled(true, true);
  RecordingTour& tour = Tour(false);
  tour.StartShowHints();
  EXPECT_EQ(tour.Stops, 1);
  EXPECT_EQ(tour.Starts, 0);
  Seconds(1);
  EXPECT_EQ(HintManager::GetInstance().NextHintPlace(Arena::LEVEL_MENU), Place::START) << "progress kept";
}

TEST_F(HintControllerTest, AdditionalHintShowsOnceAndNextRecordsIt) {
  RecordingTour& tour = Tour(true);
  // UNDEFINED is not a valid additional hint, so the stop callback comes at once and the scene
  // goes on.
  tour.StartShowAddHint(Place::UNDEFINED);
  EXPECT_EQ(tour.AddStops, 1);
  tour.StartShowAddHint(Place::CRYSTALS);
  Seconds(kDelay + 0.1f);
  ASSERT_TRUE(addBubble_.Visible) << "additional hints do not depend on the switch";
  EXPECT_EQ(addBubble_.Place, Place::CRYSTALS);
  tour.OnClickAddNext();
  EXPECT_FALSE(addBubble_.Visible);
  EXPECT_EQ(tour.AddStops, 2);
  EXPECT_EQ(Stored("h_m_CRYSTALS"), 1);
  tour.StartShowAddHint(Place::CRYSTALS);
  // CRYSTALS is already recorded, so this third stop comes without any wait.
  EXPECT_EQ(tour.AddStops, 3);
}

}  // namespace
