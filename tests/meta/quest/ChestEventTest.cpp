// The chest event: its chests file, starting it, the fail at the deadline
// (held back while the finish level is played, run at a restart), and the
// reward list: fixed contents, seeded rolls, unique items, doubling.

#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerSupport.h"
#include "content/ContentError.h"
#include "meta/ChestsManager.h"
#include "meta/chest/ChestEventFailTask.h"
#include "meta/chest/IngameEventsHolder.h"

namespace quest_test {
namespace {

using Chests = ChestsManager;
using TT = framework::Task::TaskType;

// Holds back a chest fail task while its finish level is "played".
class PlayedLevel : public framework::TaskManager::ITaskDataProvider {
 public:
  // Starts at -1, which equals no finish level in these tests, so a fail task is not delayed until
  // a test sets a real level id.
  int64_t levelId = -1;
  // Delays a task only if all three conditions hold: it has the chest fail type, it implements
  // IFinishLevelTask, and its finish level is the one being played. The cast gives null for tasks
  // without a finish level, so it has to be tested before GetFinishLevelId() is called.
  bool IsTaskDelayed(const framework::Task& task) override {
    const auto* finish = dynamic_cast<const framework::IFinishLevelTask*>(&task);
    return task.GetTaskType() == TT::EVENT_CHEST_FAIL && finish && finish->GetFinishLevelId() == levelId;
  }
};

// The weight is relative to the other entries of the same group: weights 1 and 3 mean one draw in
// four against three in four.
Chests::ChestContentGroup Group(std::initializer_list<std::pair<Item, int32_t>> entries) {
  Chests::ChestContentGroup group;
  for (const auto& [item, weight] : entries) group.AddEntry({item, weight});
  return group;
}

// Puts the count before the subtype, unlike the Item constructor, so that items without a subtype
// can leave it out.
Item I(ItemType type, int32_t count, std::optional<std::string> subtype = std::nullopt) {
  return Item(type, std::move(subtype), count);
}

// Turns a reward list into sorted text, so that two lists compare equal whatever order the shuffle
// left them in; repeats still count. The part of ToString() before " Type=" is cut off and so does
// not take part in the comparison. That marker has to be present, since substr() throws when
// find() does not find it.
std::vector<std::string> Sorted(const std::vector<Item>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.ToString().substr(item.ToString().find(" Type=")));
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a fresh ChestsManager, which is a singleton and would otherwise carry chests,
// content groups and pointers over from one test to the next.
class ChestEventTest : public PlayerTest {
 protected:
  // The base runs first because save and tasks are used here. The manager is reset before it is
  // fetched, then gets its save and task managers, and only then reads its data.
  void SetUp() override {
    PlayerTest::SetUp();
    Chests::ResetInstance();
    auto& chests = Chests::GetInstance();
    chests.SetSaveManager(save.get());
    chests.SetTaskManager(tasks.get());
    chests.LoadData();
    tasks->SetTaskDataProvider(&played);
  }
  // Undoes SetUp in reverse. The task manager holds a pointer to played, and the chests manager
  // holds pointers to save and tasks, so both links are cut before the base tears down its
  // objects.
  void TearDown() override {
    tasks->ResetTaskDataProvider();
    Chests::ResetInstance();
    PlayerTest::TearDown();
  }
  // Restarts the game while keeping the chest setup usable. The delay provider is taken off first
  // and put back last, and the chests manager is handed the save and task managers again after
  // Restart(). It is neither reset nor reloaded here, so a test that wants other chests has to
  // load them itself.
  void RestartWithChests() {
    tasks->ResetTaskDataProvider();
    Restart();
    Chests::GetInstance().SetSaveManager(save.get());
    Chests::GetInstance().SetTaskManager(tasks.get());
    tasks->SetTaskDataProvider(&played);
  }
  Chests& chests() { return Chests::GetInstance(); }
  // Reads the ids of the finished chests from the save record. No record, or a record without a
  // Chest entry, gives an empty list; an entry that does exist must have its CompletedEventParts
  // set, as it is dereferenced unchecked.
  std::vector<int32_t> Completed() {
    const auto& done = Record().EventsComplete;
    if (!done || !done->contains(IngameEventType::Chest)) return {};
    return *done->at(IngameEventType::Chest).CompletedEventParts;
  }
  PlayedLevel played;
};

// Chest ids and level ids are separate numbers: chest 0 starts at level 2, and level 6 carries
// chest 10. Lookup by level goes by the start level only, which is why level 4, the finish level
// of chest 0, has no chest.
TEST_F(ChestEventTest, TheShippedChestsAreFoundByIdAndByStartLevel) {
  const auto& first = chests().GetChestByChestId(0);
  EXPECT_EQ(first.StartLevelId, 2);
  EXPECT_EQ(first.FinishLevelId, 4);
  EXPECT_EQ(first.TimeMinutes, 30);
  EXPECT_TRUE(first.CanBeMultiplied);
  EXPECT_EQ(chests().GetChestByLevelId(6).Id, 10);
  EXPECT_TRUE(chests().HasChest(6));
  EXPECT_FALSE(chests().HasChest(4)) << "the finish level carries no chest";
  // Compares addresses, not values: a failed lookup must return the one shared NullChestInfo,
  // because callers can recognise a miss by its address. Its id is -1.
  EXPECT_EQ(&chests().GetChestByChestId(3), &Chests::NullChestInfo);
  EXPECT_EQ(chests().GetChestByLevelId(3).Id, -1);
  EXPECT_FALSE(chests().ChestContentGroups().empty());
}

// One faulty chest_info element and the piece of the error text that must name the fault.
struct BrokenChest {
  const char* name;
  const char* xml;
  const char* message;
};

class BrokenChests : public ::testing::TestWithParam<BrokenChest> {};

// Each faulty element is read right after a good chest with id 1 and start level 3. The RepeatedId
// and RepeatedStartLevel cases collide with exactly those two numbers, so changing the good chest
// would make them pass as valid.
TEST_P(BrokenChests, EndTheReadingKeepingTheChestsBefore) {
  // A separate manager, not the singleton, so the shipped chests cannot collide with the ids and
  // levels used here. Reading from text needs no save or task manager.
  Chests chests;
  const std::string good = R"(<chest_info id="1"><start_level_id value="3"/><time_minutes value="5"/>
      <finish_level_id value="5"/><cannot_be_multiplied/></chest_info>)";
  try {
    chests.LoadChestsInfoFromText("<chests_info>" + good + GetParam().xml + "</chests_info>");
    // FAIL() returns from the test, so the checks after the try block run only when the reading
    // threw.
    FAIL() << "read";
  } catch (const content::ContentError& e) {
    EXPECT_EQ(e.File(), "chests_info");
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // The error stops the reading but does not roll it back: the chest read before the fault can
  // still be looked up.
  EXPECT_EQ(chests.GetChestByChestId(1).StartLevelId, 3);
  EXPECT_FALSE(chests.GetChestByChestId(1).CanBeMultiplied);
}

// Each case breaks one rule and is otherwise complete, so the expected message can only come from
// that rule. The names become part of the test names, which is why they hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Chests, BrokenChests,
    ::testing::Values(
        BrokenChest{"NoFinishLevel", R"(<chest_info id="2"><start_level_id value="7"/><time_minutes value="5"/>
                    </chest_info>)", "finish_level_id"},
        BrokenChest{"TimeNotANumber", R"(<chest_info id="2"><start_level_id value="7"/><time_minutes value="ten"/>
                    <finish_level_id value="9"/></chest_info>)", "time_minutes"},
        BrokenChest{"UnknownBundle", R"(<chest_info id="2"><start_level_id value="7"/><time_minutes value="5"/>
                    <finish_level_id value="9"/><reward_multiplier_bundle_name value="Chest_X"/></chest_info>)",
                    "'Chest_X' is no ShopItemBundleType member"},
        BrokenChest{"RepeatedId", R"(<chest_info id="1"><start_level_id value="7"/><time_minutes value="5"/>
                    <finish_level_id value="9"/></chest_info>)", "chest 1 repeats"},
        BrokenChest{"RepeatedStartLevel", R"(<chest_info id="2"><start_level_id value="3"/>
                    <time_minutes value="5"/><finish_level_id value="9"/></chest_info>)",
                    "level 3 has a chest already"}),
    [](const auto& info) { return std::string(info.param.name); });

// The deadline has to agree in three places: the live event state, the save record and the
// scheduled fail task. With 30 minutes for chest 0, that is kMonday + 1800 in the first two and
// 1800 seconds left in the task.
TEST_F(ChestEventTest, StartingTheEventSavesItsDeadlineAndSchedulesItsFailOnce) {
  chests().StartChestEvent(*player, 0);
  auto& events = player->IngameEvents();
  ASSERT_TRUE(events.IsEventActive(IngameEventType::Chest));
  EXPECT_EQ(events.GetEventState(IngameEventType::Chest).EndTimeStamp, kMonday + 30 * 60);
  EXPECT_EQ(events.GetEventRemainSec(IngameEventType::Chest), 30 * 60);
  const auto& saved = Record().CurrentEventsStatus->at(IngameEventType::Chest);
  EXPECT_EQ(saved.PartId, 0);
  EXPECT_EQ(saved.EndTimeStamp, kMonday + 30 * 60);
  auto task = std::dynamic_pointer_cast<ChestEventFailTask>(tasks->GetTask(TT::EVENT_CHEST_FAIL));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetFinishLevelId(), 4);
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::EVENT_CHEST_FAIL), 30 * 60);
  EXPECT_TRUE(log.Contains("Chest event created. scheduleTime 30 min.")) << log.Text();
  // An event that was never started is treated in two ways: asking for its state throws, while
  // asking for its remaining time simply gives 0.
  EXPECT_THROW(events.GetEventState(IngameEventType::Dog), std::out_of_range);
  EXPECT_EQ(events.GetEventRemainSec(IngameEventType::Dog), 0);
}

// Chest 0 ends at level 4, so setting the played level to 4 makes the provider delay its fail
// task. The clock goes to minute 31 of 30, and the tick would run the task if it were not held
// back.
TEST_F(ChestEventTest, TheFailWaitsWhileTheFinishLevelIsPlayedAndAWinCancelsIt) {
  chests().StartChestEvent(*player, 0);
  played.levelId = 4;
  clock->AdvanceSeconds(31 * 60);
  tasks->Tick();
  EXPECT_TRUE(player->IngameEvents().IsEventActive(IngameEventType::Chest)) << "held back by the level";
  // The level is won: the event finishes with its reward and the fail is gone.
  player->IngameEvents().FinishEvent(IngameEventType::Chest, false);
  // Finishing the event must also remove the overdue task, or it would fail a chest that is
  // already won as soon as the level ends.
  EXPECT_FALSE(tasks->HasTask(TT::EVENT_CHEST_FAIL));
  EXPECT_EQ(Completed(), std::vector<int32_t>{0});
  // Collected is asked by start level, so 2 stands for chest 0 here. The lookup for chests still
  // to collect then returns the shared null chest for that level.
  EXPECT_TRUE(chests().IsChestCollected(2));
  EXPECT_EQ(&chests().TryGetNotCollectedChestByLevelId(2), &Chests::NullChestInfo);
  EXPECT_EQ(EventNames(), std::vector<std::string>{}) << "a won chest sends no failure";
}

// The delay depends on the finish level, not on a level being played at all: with level 4 played,
// the fail of chest 10 goes through on the tick.
TEST_F(ChestEventTest, TheDeadlineFailsTheEventOnceTheOtherLevelEnds) {
  Give(ItemType::ChestRewardMultiplier, 1);
  chests().StartChestEvent(*player, 10);
  played.levelId = 4;  // not chest 10's finish level
  clock->AdvanceSeconds(60 * 60);
  tasks->Tick();
  EXPECT_FALSE(player->IngameEvents().IsEventActive(IngameEventType::Chest));
  // Failing has side effects beyond ending the event: the held multiplier is lost, the chest id
  // joins the completed parts, the running event leaves the save, and one analytics event is sent.
  EXPECT_EQ(Count(ItemType::ChestRewardMultiplier), 0);
  EXPECT_EQ(Completed(), std::vector<int32_t>{10});
  EXPECT_FALSE(Record().CurrentEventsStatus->contains(IngameEventType::Chest));
  EXPECT_EQ(EventNames(), std::vector<std::string>{"event_chest_failed"});
  EXPECT_TRUE(log.Contains("Chest event failed."));
  EXPECT_TRUE(chests().IsChestCollected(6)) << "a failed chest is collected too";
}

TEST_F(ChestEventTest, AfterARestartPastTheDeadlineTheEventFailsAtOnce) {
  Give(ItemType::ChestRewardMultiplier, 1);
  chests().StartChestEvent(*player, 0);
  // No tick follows the clock change, so the fail has not run and the event goes into the restart
  // still active, 90 minutes past its 30-minute deadline.
  clock->AdvanceSeconds(2 * 3600);
  RestartWithChests();
  // Restoring the save does not judge the deadline. The event stays active until
  // TryStartIngameEventsTasks() looks at it, and that call fails it directly without leaving a
  // task behind.
  ASSERT_TRUE(player->IngameEvents().IsEventActive(IngameEventType::Chest)) << "read back from the save";
  player->TryStartIngameEventsTasks();
  EXPECT_FALSE(player->IngameEvents().IsEventActive(IngameEventType::Chest));
  EXPECT_EQ(Count(ItemType::ChestRewardMultiplier), 0);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"event_chest_failed"});
  EXPECT_FALSE(tasks->HasTask(TT::EVENT_CHEST_FAIL));
}

// The saved deadline is a point in time, not a duration, so time keeps running across the restart:
// 30 minutes minus the 10 that passed leaves 20. The finish level must come back too, as the delay
// check needs it.
TEST_F(ChestEventTest, AfterARestartBeforeTheDeadlineTheFailIsScheduledForTheTimeLeft) {
  chests().StartChestEvent(*player, 0);
  clock->AdvanceSeconds(10 * 60);
  RestartWithChests();
  player->TryStartIngameEventsTasks();
  EXPECT_TRUE(player->IngameEvents().IsEventActive(IngameEventType::Chest));
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::EVENT_CHEST_FAIL), 20 * 60);
  auto task = std::dynamic_pointer_cast<ChestEventFailTask>(tasks->GetTask(TT::EVENT_CHEST_FAIL));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetFinishLevelId(), 4);
}

TEST_F(ChestEventTest, StagesCollectedDuringTheEventReachTheSave) {
  chests().StartChestEvent(*player, 0);
  // GetEventState() returns a reference, so this changes the live state only. UpdateEventSave()
  // has to follow, since the stages are read back from the save after the restart.
  player->IngameEvents().GetEventState(IngameEventType::Chest).CollectedStages += 3;
  player->IngameEvents().UpdateEventSave(IngameEventType::Chest);
  RestartWithChests();
  EXPECT_EQ(player->IngameEvents().GetEventState(IngameEventType::Chest).CollectedStages, 3);
}

// With the life entry out, the weights left are 1 and 3, so about 10 of the 40 draws should give 5
// crystals and about 30 should give 9. The three counts 1, 5 and 9 differ so that the count alone
// tells which entry was drawn.
TEST_F(ChestEventTest, ARollDrawsOnlyWhatThePlayerCanTakeAndFollowsTheSeed) {
  // Lives are full: the life entry is never drawn, whatever its weight.
  const auto group = Group({{I(ItemType::Life, 1), 1000}, {I(ItemType::Crystal, 5), 1}, {I(ItemType::Crystal, 9), 3}});
  std::vector<int32_t> first, second;
  engine::Random::Seed(77);
  for (int i = 0; i < 40; ++i) first.push_back(group.Roll(*player).Count);
  // The same seed again must repeat the whole sequence, which holds only if each roll takes its
  // random numbers from engine::Random.
  engine::Random::Seed(77);
  for (int i = 0; i < 40; ++i) second.push_back(group.Roll(*player).Count);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::count(first.begin(), first.end(), 1), 0);
  EXPECT_GT(std::count(first.begin(), first.end(), 9), std::count(first.begin(), first.end(), 5));
  const auto nothing = Group({{I(ItemType::Life, 1), 5}});
  EXPECT_EQ(nothing.Roll(*player), I(ItemType::JunkItemMonster, 0)) << "no candidate: the null item";
}

// Each group gives one item. The first skin stays, the second is a repeat and becomes junk with
// count 1, and the group with only a life has no candidate while lives are full, so it gives junk
// with count 0.
TEST_F(ChestEventTest, AUniqueItemDrawnTwiceTurnsToJunkAndAnEmptyGroupStaysEmptyJunk) {
  const Item skin = I(ItemType::PetSkin, 1, "Artist");
  chests().SetChestContentGroups({Group({{skin, 1}}), Group({{skin, 1}}), Group({{I(ItemType::Life, 1), 1}})});
  engine::Random::Seed(5);
  EXPECT_EQ(Sorted(chests().DefineRewardItems(*player, 1, 1)),
            Sorted({I(ItemType::JunkItemMonster, 0), skin, I(ItemType::JunkItemMonster, 1)}));
}

// Doubling reaches the count of everything but the unique skin: 5 crystals become 10, the junk
// from the repeated skin goes from 1 to 2, the null item stays at 0, and the skin stays at 1.
TEST_F(ChestEventTest, AHeldMultiplierIsSpentAndDoublesWhatIsNotUnique) {
  Give(ItemType::ChestRewardMultiplier, 1);
  const Item skin = I(ItemType::PetSkin, 1, "Artist");
  chests().SetChestContentGroups(
      {Group({{I(ItemType::Crystal, 5), 1}}), Group({{skin, 1}}), Group({{skin, 1}}), Group({{I(ItemType::Life, 1), 1}})});
  // Chest 1 has no cannot_be_multiplied element, which is what lets the held multiplier apply to
  // it.
  chests().LoadChestsInfoFromText(R"(<chests_info><chest_info id="1"><start_level_id value="30"/>
      <time_minutes value="5"/><finish_level_id value="31"/></chest_info></chests_info>)");
  EXPECT_EQ(Sorted(chests().DefineRewardItems(*player, 1, 1)),
            Sorted({I(ItemType::JunkItemMonster, 0), skin, I(ItemType::JunkItemMonster, 2), I(ItemType::Crystal, 10)}));
  EXPECT_EQ(Count(ItemType::ChestRewardMultiplier), 0);
}

// The same setup as the test before except for cannot_be_multiplied: the crystals stay at 5 and
// the multiplier stays with the player for a later chest.
TEST_F(ChestEventTest, AChestThatCannotBeMultipliedKeepsTheMultiplier) {
  Give(ItemType::ChestRewardMultiplier, 1);
  chests().SetChestContentGroups({Group({{I(ItemType::Crystal, 5), 1}})});
  chests().LoadChestsInfoFromText(R"(<chests_info><chest_info id="1"><start_level_id value="30"/>
      <time_minutes value="5"/><finish_level_id value="31"/><cannot_be_multiplied/></chest_info></chests_info>)");
  EXPECT_EQ(chests().DefineRewardItems(*player, 1, 1), std::vector<Item>{I(ItemType::Crystal, 5)});
  EXPECT_EQ(Count(ItemType::ChestRewardMultiplier), 1);
}

TEST_F(ChestEventTest, TheFixedChestsGiveTheirTableReadWithinItsSixEntries) {
  // Lives have to be at zero here, or the fixed life would turn to junk, as the next test shows.
  Give(ItemType::Life, 0);
  const auto one = Group({{I(ItemType::Crystal, 1), 1}});
  // More content groups than the table has entries: the table is read to its end.
  chests().SetChestContentGroups(std::vector<Chests::ChestContentGroup>(8, one));
  const auto expected = Sorted({I(ItemType::Life, 1), I(ItemType::Boost, 1, "AddMoves"), I(ItemType::Crystal, 3),
                                I(ItemType::SuperBundle, 1, "ScotchXFirework"),
                                I(ItemType::SuperBundle, 1, "ScotchXFirework"), I(ItemType::Crystal, 2)});
  // Eight groups still give six items, because the list ends with the shorter of the two: the
  // table's entries or the content groups.
  EXPECT_EQ(Sorted(chests().DefineRewardItems(*player, 0, 1)), expected);
  // With three groups the groups are the shorter side, so chest 10 gives three items.
  chests().SetChestContentGroups(std::vector<Chests::ChestContentGroup>(3, one));
  EXPECT_EQ(Sorted(chests().DefineRewardItems(*player, 10, 1)),
            Sorted({I(ItemType::SuperBundle, 1, "ScotchXFirework"), I(ItemType::Crystal, 2), I(ItemType::Crystal, 1)}));
}

// A single group means that only the first table entry is read, the life. As it was a real entry
// that could not be taken, it becomes junk with count 1, not the count 0 of a roll without
// candidates.
TEST_F(ChestEventTest, AFixedLifeThePlayerCannotTakeBecomesJunk) {
  chests().SetChestContentGroups(std::vector<Chests::ChestContentGroup>(1, Group({{I(ItemType::Crystal, 1), 1}})));
  EXPECT_EQ(chests().DefineRewardItems(*player, 0, 1), std::vector<Item>{I(ItemType::JunkItemMonster, 1)})
      << "lives are full";
}

TEST_F(ChestEventTest, TheShuffleFollowsTheSeed) {
  chests().SetChestContentGroups(std::vector<Chests::ChestContentGroup>(
      6, Group({{I(ItemType::Crystal, 1), 1}, {I(ItemType::Crystal, 2), 1}, {I(ItemType::Crystal, 3), 1}})));
  engine::Random::Seed(11);
  // Both lists are compared unsorted, so the order after the shuffle has to repeat as well as the
  // drawn items.
  const auto a = chests().DefineRewardItems(*player, 4, 1);
  engine::Random::Seed(11);
  EXPECT_EQ(chests().DefineRewardItems(*player, 4, 1), a);
  EXPECT_EQ(a.size(), 6u);
}

}  // namespace
}  // namespace quest_test
