// The pet's status machine over its real-time deadlines, and the controller
// that schedules its update task.

#include "PetTestSupport.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

using S = PetState::PetStatus;
// Seconds: 27 hours, 30 hours and 3 hours. A feed sets the first two from the same moment, and
// 97200 + 10800 = 108000, so a pet noticed hungry exactly on time falls sick at the time the feed
// had set.
constexpr int64_t kHunger = 97200, kSick = 108000, kHungryToSick = 10800;

// Tests write the deadlines into the save record first and call InitPet after, because Init picks
// the starting status from them.
class PetStatusTest : public PetFixture {
 protected:
  // The pet hatched, with deadlines relative to now.
  void Deadlines(int64_t hungerIn, int64_t sickIn) {
    // Until this flag is set the delays read as a fresh feed, whatever the two times below hold.
    PetRecord().IsPetTutorialDone = true;
    PetRecord().HungryStartTime = Now() + hungerIn;
    PetRecord().SickStartTime = Now() + sickIn;
  }
  // Fetched through meta on each call, since rebuilding meta also replaces the pet and would leave
  // a kept reference dangling.
  PetState& State() { return meta->GetPet().State(); }
  // Outlives the pet that points at it: TearDown resets meta before the fixture's members are
  // destroyed.
  FakePetView view;
};

// Offsets are seconds from now; a negative one is a deadline already passed.
struct StartCase {
  const char* name;
  int64_t hungerIn, sickIn;
  S expected;
};

class PetStartStatus : public PetStatusTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PetStartStatus, FollowsTheSavedDeadlines) {
  Deadlines(GetParam().hungerIn, GetParam().sickIn);
  InitPet();
  EXPECT_EQ(State().Status(), GetParam().expected);
}

// Init compares strictly: hungerIn 0 is still Healthy and -1 is Hungry. The case names become part
// of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Deadlines, PetStartStatus,
                         ::testing::Values(StartCase{"Fed", 100, 200, S::Healthy},
                                           StartCase{"AtHungerSecond", 0, 100, S::Healthy},
                                           StartCase{"PastHunger", -1, 100, S::Hungry},
                                           // strict at the sick second: still hungry
                                           StartCase{"AtSickSecond", -100, 0, S::Hungry},
                                           // sick at once, never hungry in this run
                                           StartCase{"PastSickWhileClosed", -kSick, -1, S::Sick}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetStatusTest, UpdateTaskWalksHealthyHungrySickOnTheFakeClock) {
  PetRecord().IsPetTutorialDone = true;
  State().Listener = &meta->GetPetCtrl();
  InitPet();
  State().Feed();
  // The clock is manual, so this stays the exact second of the feed until Advance moves it.
  const int64_t fed = Now();
  EXPECT_EQ(State().Status(), S::Healthy);
  EXPECT_EQ(tasks->GetTaskRemainTime(framework::Task::TaskType::PET_STATE_UPDATE), kHunger);

  // 97199 s after the feed the task is not yet due, so nothing may change.
  Advance(kHunger - 1);
  EXPECT_EQ(State().Status(), S::Healthy);
  // The task runs at the deadline itself and turns the pet hungry, although Init at that same
  // second would still read Healthy.
  Advance(1);
  EXPECT_EQ(State().Status(), S::Hungry);
  // The sick deadline counts from the moment hunger was noticed.
  EXPECT_EQ(State().SickStartTimeSec, fed + kHunger + kHungryToSick);
  EXPECT_EQ(tasks->GetTaskRemainTime(framework::Task::TaskType::PET_STATE_UPDATE), kHungryToSick);

  Advance(kHungryToSick);
  EXPECT_EQ(State().Status(), S::Sick);
  // Sick is the last step and has no deadline after it, so no task is left waiting.
  EXPECT_FALSE(tasks->HasTask(framework::Task::TaskType::PET_STATE_UPDATE));
  // Every change reached the save file.
  const auto file = env->FilePlayer();
  EXPECT_EQ(file.PlayerPetData->SickStartTime, State().SickStartTimeSec);
}

// The status tick that finds the hunger time passed, however late it comes,
// turns the pet hungry and gives it three hours from that tick to fall sick,
// saved; its sick time from the feed is not kept.
TEST_F(PetStatusTest, AHealthyPetTurnsHungryOnTheTickAndFallsSickThreeHoursAfterIt) {
  PetRecord().IsPetTutorialDone = true;
  State().Listener = &meta->GetPetCtrl();
  InitPet();
  State().Feed();
  ASSERT_EQ(State().Status(), S::Healthy);
  // The tick comes 2000 s after the hunger time (a device asleep, say).
  Advance(kHunger + 2000);
  EXPECT_EQ(State().Status(), S::Hungry);
  // The tick comes at feed + 99200, so the sick time is feed + 110000. Had the feed's own time
  // been kept, it would be feed + 108000, only 8800 s away.
  EXPECT_EQ(State().SickStartTimeSec, Now() + kHungryToSick);
  EXPECT_EQ(env->FilePlayer().PlayerPetData->SickStartTime, Now() + kHungryToSick);
  EXPECT_EQ(tasks->GetTaskRemainTime(framework::Task::TaskType::PET_STATE_UPDATE), kHungryToSick);
}

TEST_F(PetStatusTest, HealLeavesThePetHungryForThreeHoursAndFeedResetsBoth) {
  Deadlines(-kSick, -1);
  InitPet();
  ASSERT_EQ(State().Status(), S::Sick);
  // Healing does not feed: the pet goes back to Hungry and gets a new three-hour sick deadline.
  State().Heal();
  EXPECT_EQ(State().Status(), S::Hungry);
  EXPECT_EQ(State().SickStartTimeSec, Now() + kHungryToSick);
  State().Feed();
  EXPECT_EQ(State().Status(), S::Healthy);
  EXPECT_EQ(State().HungerStartTimeSec, Now() + kHunger);
  EXPECT_EQ(State().SickStartTimeSec, Now() + kSick);
  // Saved after the change (the meta controller's post-change save).
  EXPECT_EQ(env->FilePlayer().PlayerPetData->HungryStartTime, Now() + kHunger);
}

TEST_F(PetStatusTest, BumpReturnsToTheInterruptedStatusAndSickPetsIgnoreTaps) {
  Deadlines(-1, 1000);
  InitPet();
  meta->GetPet().SetPetView(&view);
  // SetPetView registers the pet as the view's listener, so the test can send taps the way a real
  // view would.
  ASSERT_EQ(view.listener, &meta->GetPet());
  view.listener->OnInteracted(InteractionType::Bump);
  EXPECT_EQ(State().Status(), S::Bump);
  view.listener->OnInteracted(InteractionType::Caress);  // a caress over the bump
  EXPECT_EQ(State().Status(), S::Caress);
  // One finished animation leads straight back to Hungry: the caress must not have recorded Bump
  // as the status to return to.
  view.listener->OnCaressAnimationDone();
  EXPECT_EQ(State().Status(), S::Hungry);
  EXPECT_EQ(sounds.played,
            (std::vector{framework::TypeAudio::PET_TAP_SOUND, framework::TypeAudio::PET_SWIPE_SOUND}));
  EXPECT_EQ(view.emotions.back(), EmotionType::Hungry);

  // Passes the time in directly and leaves the clock alone. It equals the sick deadline exactly,
  // and that is enough for Update to turn the pet sick.
  State().Update(Now() + 1000);
  ASSERT_EQ(State().Status(), S::Sick);
  // Cleared so that the check below sees only a sound from the tap on the sick pet.
  sounds.played.clear();
  view.listener->OnInteracted(InteractionType::Bump);
  EXPECT_EQ(State().Status(), S::Sick);
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(PetStatusTest, BeforeHatchingTimersReadAsAFreshFeedAndNoReminderIsSent) {
  PetRecord().IsPetTutorialDone = false;
  PetRecord().HungryStartTime = Now() + 10;
  PetRecord().SickStartTime = Now() + 20;
  InitPet();
  EXPECT_EQ(State().GetHungerDelay(), kHunger);
  EXPECT_EQ(State().GetSickDelay(), kSick);
  // The level follows the same replaced delays: (97200 + 108000) / 108000 = 1.9, well above the
  // 0.75 needed for 3.
  EXPECT_EQ(State().GetPetHungerLevel(), 3);
  EXPECT_EQ(tasks->GetTaskRemainTime(framework::Task::TaskType::PET_STATE_UPDATE), kHunger);
  EXPECT_TRUE(notifications.sent.empty());

  env->save->SetPetTutorialDone(true);
  State().OnTutorialDone(PetTutorialType::Start);
  // With the tutorial done the saved time counts again, so the delay drops from 97200 to the 10 s
  // written above.
  EXPECT_EQ(State().GetHungerDelay(), 10);
  State().Feed();
  ASSERT_EQ(notifications.sent.size(), 1u);
  EXPECT_EQ(notifications.sent[0].Type, PetNotificationType::PetHungry);
  EXPECT_EQ(notifications.sent[0].Delay, kHunger);
}

struct LevelCase {
  const char* name;
  int64_t hungerIn, sickIn;
  int32_t level;
};
class PetHungerLevel : public PetStatusTest, public ::testing::WithParamInterface<LevelCase> {};

// A hunger offset of 0 adds nothing, so the sick delay alone sets the level: 81000 / 108000 is
// exactly 0.75 and gives 3, one second less gives 2.
TEST_P(PetHungerLevel, ReadsTheSumOfBothDelays) {
  Deadlines(GetParam().hungerIn, GetParam().sickIn);
  InitPet();
  EXPECT_EQ(State().GetPetHungerLevel(), GetParam().level);
}

// x = (h + s) / 108000: 0.75 and up 3, 0.5 up 2, 0.25 up 1.
INSTANTIATE_TEST_SUITE_P(Levels, PetHungerLevel,
                         ::testing::Values(LevelCase{"Fed", kHunger, kSick, 3}, LevelCase{"JustThree", 0, 81000, 3},
                                           LevelCase{"JustBelowThree", 0, 80999, 2},
                                           LevelCase{"Half", 0, 54000, 2}, LevelCase{"Quarter", 0, 27000, 1},
                                           LevelCase{"Empty", 0, 26999, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetStatusTest, SickDaysAreWholeDaysCappedAtTwo) {
  // Three days sick are capped to 2, and one second is no whole day. There is no lower bound: a
  // sick time two days ahead gives -2.
  for (auto [sickIn, days] : std::vector<std::pair<int64_t, int32_t>>{
           {-1, 0}, {-86400, 1}, {-3 * 86400, 2}, {2 * 86400, -2}}) {
    Deadlines(-kSick, sickIn);
    // Init does not run here, so the state's own field is set by hand next to the record.
    State().SickStartTimeSec = Now() + sickIn;
    EXPECT_EQ(State().GetSickDays(), days) << sickIn;
  }
}

TEST_F(PetStatusTest, ResumeAfterTheHungerDeadlineWaitsForTheSickDeadline) {
  Deadlines(100, 1000);
  InitPet();
  meta->GetPetCtrl().OnPauseStateChanged(true);
  EXPECT_FALSE(tasks->HasTask(framework::Task::TaskType::PET_STATE_UPDATE));
  // Moves the clock without ticking the scheduler, as time passes while the game is paused.
  env->clock->AdvanceSeconds(200);
  meta->GetPetCtrl().OnPauseStateChanged(false);
  // Resuming does not work out the status again. The hunger time passed 100 s ago, so the task is
  // set for the sick time instead: 1000 - 200 = 800 s.
  EXPECT_EQ(State().Status(), S::Healthy);
  EXPECT_EQ(tasks->GetTaskRemainTime(framework::Task::TaskType::PET_STATE_UPDATE), 800);
}

TEST_F(PetStatusTest, DeadlinesPast2038RoundTripThroughTheSave) {
  // Far above 2147483647, so a 32-bit step anywhere on the way to the file and back would change
  // the value.
  const int64_t far = int64_t{1} << 33;  // year 2242
  PetRecord().HungryStartTime = far;
  PetRecord().SickStartTime = far + kHungryToSick;
  InitPet();
  meta->Save(true);
  RestartProcess();
  EXPECT_EQ(pet_save::Record(*env->save).HungryStartTime, far);
  EXPECT_EQ(pet_save::Record(*env->save).SickStartTime, far + kHungryToSick);
}

TEST_F(PetStatusTest, After2038TheDeadlinesAndRemainingTimesStillCount) {
  // Must come before Deadlines, which counts from the current clock. 2^31 is the first second a
  // signed 32-bit time cannot hold.
  env->clock->SetUnixSeconds((int64_t{1} << 31) + 5000);  // March 2038 and on
  Deadlines(-1, 600);
  InitPet();
  EXPECT_EQ(State().Status(), S::Hungry);
  EXPECT_EQ(State().GetSickDelay(), 600);
  meta->UpdatePetRestTime(300);
  EXPECT_EQ(env->save->GetPetRestRemainTime(), 300);
  meta->UpdatePetSearchFinishedTime(900);
  EXPECT_EQ(env->save->GetPetSearchRemainTime(), 900);
  // The record's default hunger time is taken from the clock at construction, so it must also pass
  // the 32-bit limit.
  SaveData::PlayerPetData fresh;
  EXPECT_EQ(fresh.HungryStartTime, Now() + kHunger);
}

TEST_F(PetStatusTest, ATaskLeftByARebuiltControllerDoesNothing) {
  Deadlines(-1, 50);
  InitPet();
  ASSERT_TRUE(tasks->HasTask(framework::Task::TaskType::PET_STATE_UPDATE));
  meta.reset();  // the player is initialised again
  // The scheduler outlives meta, so the task due at 50 s still runs here and must not touch the
  // destroyed pet.
  Advance(60);   // the old task runs on a pet that is gone
  MakeMeta();
  InitPet();
  // The new pet reads the same record, whose sick time is now 10 s past.
  EXPECT_EQ(meta->GetPet().State().Status(), S::Sick);
}

}  // namespace
}  // namespace pet_test
