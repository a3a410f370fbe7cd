// The meta controller: search and rest times and tasks, listeners, the room
// decoration in the save.

#include "PetTestSupport.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

using TT = framework::Task::TaskType;

// One object for both interfaces, with a counter for each, so a test can tell a call that never
// came from one that came twice.
struct CountingListener : Pet::IPetSearchListener, Pet::IPetRestListener {
  void OnPetSearchDone() override { ++searches; }
  void OnPetRestDone() override { ++rests; }
  int searches = 0, rests = 0;
};

class MetaCtrlTest : public PetFixture {
 protected:
  CountingListener listener;
};

// The listener is looked up when the task ends, not when it starts. Advancing by 899 and then 1
// second pins the end to exactly 900.
TEST_F(MetaCtrlTest, SearchEndsAfter900SecondsAtTheListenerOfThatMoment) {
  meta->StartSearchForTreasure(GameMetaCtrl::SearchSeconds);
  EXPECT_EQ(env->save->GetPetSearchRemainTime(), 900);
  EXPECT_EQ(env->FilePlayer().PlayerPetData->SearchFinishedTime, Now() + 900);
  EXPECT_EQ(analytics.Count("event_th_started"), 1);
  Advance(899);
  meta->SetPetSearchListener(&listener);  // claimed after the start
  EXPECT_EQ(listener.searches, 0);
  Advance(1);
  EXPECT_EQ(listener.searches, 1);
  // The finish time stays until the chest is opened: 0 left, not -1.
  EXPECT_EQ(env->save->GetPetSearchRemainTime(), 0);
}

// The two tasks treat a second start differently: the search keeps its 100 seconds, while the rest
// takes over the new 500.
TEST_F(MetaCtrlTest, ASecondSearchTaskKeepsTheFirstAndARestTaskReplaces) {
  meta->TryStartPetSearchTask(100);
  meta->TryStartPetSearchTask(500);
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::PET_TREASURE_SEARCH), 100);
  meta->TryStartOrRestartPetRestTask(100);
  meta->TryStartOrRestartPetRestTask(500);
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::PET_RESTING), 500);
}

TEST_F(MetaCtrlTest, AnEndBetweenScenesReachesTheDoNothingListener) {
  meta->SetPetRestListener(&listener);
  meta->TryStartOrRestartPetRestTask(10);
  // Has to come before the clock moves. Replacing the listener doesn't cancel the task; its end
  // simply no longer reaches the counter.
  meta->SetPetRestListenerDummy();
  Advance(10);
  EXPECT_EQ(listener.rests, 0);
}

// restLeft is the rest in seconds before the stars are counted, and 0 means that no rest is
// started at all.
struct StarCase {
  const char* name;
  int64_t restLeft;
  int32_t stars;
  int64_t expectedLeft;
};
class RestStars : public MetaCtrlTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RestStars, EachStarTakesAnHourOff) {
  if (GetParam().restLeft > 0) meta->UpdatePetRestTime(GetParam().restLeft);
  meta->DecreasePetRestTimeByCollectedStars(GetParam().stars);
  EXPECT_EQ(env->save->GetPetRestRemainTime(), GetParam().expectedLeft);
  // The saved finish time moves along with the remaining time. With nothing left it is expected to
  // equal the current time, even in the case where no rest was running.
  EXPECT_EQ(env->FilePlayer().PlayerPetData->PetRestFinishedTime, Now() + GetParam().expectedLeft);
}

// A star is worth 3600 seconds: 10800 - 3600 = 7200 and 5000 - 3600 = 1400. Three stars on 7200
// would give -3600, and the result stops at 0.
INSTANTIATE_TEST_SUITE_P(Stars, RestStars,
                         ::testing::Values(StarCase{"FullRestOneStar", 10800, 1, 7200},
                                           StarCase{"TwoHoursThreeStars", 7200, 3, 0},
                                           StarCase{"NoRestRunning", 0, 2, 0},
                                           StarCase{"PartHour", 5000, 1, 1400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetaCtrlTest, RoomDecorationRoundTripsThroughTheSaveByLocationName) {
  meta->ChangeRoomObject("Room1Bed", RoomObjectType::ColorfulBed);
  meta->ChangeRoomObject("Room1Carpet", RoomObjectType::Empty);
  EXPECT_TRUE(meta->IsAnyObjectAtRoomLocation("Room1Carpet"));  // an Empty entry counts
  EXPECT_FALSE(meta->IsAnyObjectAtRoomLocation("Room1Center"));
  RestartProcess();
  // Both entries come back, so a location set to Empty is saved like any other and isn't dropped.
  ASSERT_EQ(meta->RoomLocationToRoomObject().size(), 2u);
  EXPECT_EQ(meta->RoomLocationToRoomObject().at("Room1Bed"), RoomObjectType::ColorfulBed);
}

TEST_F(MetaCtrlTest, AnUnknownLocationFailsTheSaveAndLeavesTheDecorationWhole) {
  meta->ChangeRoomObject("Room1Bed", RoomObjectType::PlainBed);
  // Names are matched by case, so "room1bed" is not Room1Bed. The call must throw before it
  // changes the stored decoration.
  EXPECT_THROW(meta->ChangeRoomObject("room1bed", RoomObjectType::ColorfulBed), std::invalid_argument);
  // The save is keyed by slot type and not by name, so a name without a slot has no place in it.
  // The one entry left must still be the plain bed.
  const auto& saved = *env->save->SaveData()->SPlayerData->RoomDecorationData;
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved.at(RoomObjectSlotType::Room1Bed), RoomObjectType::PlainBed);
}

TEST_F(MetaCtrlTest, SearchAndRestTasksAreRescheduledFromSavedTimesAfterARestart) {
  meta->StartSearchForTreasure(900);
  Advance(300);
  // After this the saved finish time is all that is left of the search, so the listener and the
  // task have to be set up again below.
  RestartProcess();  // no task survives
  EXPECT_FALSE(tasks->HasTask(TT::PET_TREASURE_SEARCH));
  meta->SetPetSearchListener(&listener);
  // The remaining time is worked out from the saved finish: 900 - 300 = 600 seconds, so the search
  // ends when it would have without the restart.
  meta->TryStartPetSearchTask(env->save->GetPetSearchRemainTime());
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::PET_TREASURE_SEARCH), 600);
  Advance(600);
  EXPECT_EQ(listener.searches, 1);
}

}  // namespace
}  // namespace pet_test
