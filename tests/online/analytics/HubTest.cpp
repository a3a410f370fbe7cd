// The hub's queues, their cap, the save, the write loop and the hand-over of
// the backend's answers to the main thread.

#include <thread>

#include "AnalyticsTestSupport.h"
#include "items/AnalyticsHelper.h"

namespace analytics_test {
namespace {

using T = AnalyticManagerType;
using TaskType = framework::Task::TaskType;

bool HasTask(TaskType type) { return framework::TaskManager::GetInstance().HasTask(type); }

TEST_F(HubTest, TheFourSinksAreRegisteredInOrderAndASecondOfOneTypeIsRefused) {
  std::vector<T> types;
  for (const auto& m : hub->AnalyticManagers()) types.push_back(m->Type());
  // The order is part of the contract: the cap drops events from the first queue first, so moving
  // a sink would change which events are lost.
  EXPECT_EQ(types, (std::vector<T>{T::Facebook, T::Backend, T::Metrics, T::Stream}));
  // A type identifies both a sink and its queue, so a second stream sink is refused by an
  // exception and does not replace the first.
  EXPECT_THROW(hub->RegisterAnalyticManager(std::make_unique<online::StreamAnalyticManager>(stream, "")),
               std::invalid_argument);
}

TEST_F(HubTest, ServicesAAndBStartAtOnceTheQueuedSinksAfterTheBackendLogin) {
  // The login switch is still off. Metrics and Stream ignore it and start; Facebook and Backend do
  // not, so the hub leaves a retry task behind.
  hub->TryInitialize();
  EXPECT_FALSE(hub->FindAnalyticManager(T::Facebook)->IsInitialized());
  EXPECT_FALSE(hub->FindAnalyticManager(T::Backend)->IsInitialized());
  EXPECT_TRUE(hub->FindAnalyticManager(T::Metrics)->IsInitialized());
  EXPECT_TRUE(hub->FindAnalyticManager(T::Stream)->IsInitialized());
  EXPECT_TRUE(HasTask(TaskType::ANALYTICS_INITIALIZE_CHECK));

  hub->backendLoggedIn = true;
  // Turning the switch on starts nothing by itself. Fourteen ticks are one short of the retry, and
  // the fifteenth starts both sinks and removes the task.
  TickSeconds(14);
  EXPECT_FALSE(hub->FindAnalyticManager(T::Facebook)->IsInitialized()) << "the retry waits 15 s";
  TickSeconds(1);
  EXPECT_TRUE(hub->FindAnalyticManager(T::Facebook)->IsInitialized());
  EXPECT_TRUE(hub->FindAnalyticManager(T::Backend)->IsInitialized());
  EXPECT_FALSE(HasTask(TaskType::ANALYTICS_INITIALIZE_CHECK));
  EXPECT_EQ(metrics->calls.front(), "Logging false");
  EXPECT_EQ(stream->calls.front(), "Initialize no-key ");
}

TEST_F(HubTest, TheCapDropsTheOldestEventsOfTheFirstQueueFirst) {
  // 64 social and 63 backend events make 127, which is exactly the cap, so nothing has been
  // dropped yet.
  for (int i = 0; i < 64; ++i) hub->EnqueueWriteEvent(AnalyticsEventData{{}, "social_" + std::to_string(i), 0}, T::Facebook);
  for (int i = 0; i < 63; ++i) hub->EnqueueWriteEvent(AnalyticsEventData{{}, "backend_" + std::to_string(i), 0}, T::Backend);
  ASSERT_EQ(hub->QueuedCount(), 127u);

  // One event goes into both queues and makes 129, two over the cap. Both drops come from the
  // first queue, so social_0 and social_1 go: 64 + 1 - 2 = 63 social and 63 + 1 = 64 backend.
  hub->EnqueueWriteEvent("both", {});
  EXPECT_EQ(hub->QueuedCount(), 127u);
  const auto socialQueue = QueueNames(T::Facebook);
  ASSERT_EQ(socialQueue.size(), 63u);
  EXPECT_EQ(socialQueue.front(), "social_2") << "the two oldest social events went";
  EXPECT_EQ(socialQueue.back(), "both");
  EXPECT_EQ(QueueNames(T::Backend).size(), 64u);
  EXPECT_EQ(SavedNames(T::Facebook), socialQueue) << "the save holds the capped queues";
}

TEST_F(HubTest, EventsWaitUnauthenticatedAndGoOutInOrderOnTheFirstPassAfter) {
  // The sinks can start but may not write yet, because the player is not authenticated; the two
  // switches are independent.
  hub->backendLoggedIn = true;
  hub->TryInitialize();
  hub->EnqueueWriteEvent("first", {});
  hub->EnqueueWriteEvent("second", {});
  EXPECT_EQ(SavedNames(T::Backend), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(HasTask(TaskType::SOCIALITY_WRITE_PLAYER_EVENT));
  // Several passes of the loop find writing forbidden. They must neither drop the events nor end
  // the task.
  TickSeconds(4);
  EXPECT_TRUE(backend->writes.empty());
  EXPECT_TRUE(HasTask(TaskType::SOCIALITY_WRITE_PLAYER_EVENT)) << "the loop keeps polling";

  hub->authenticated = true;
  // Two ticks are enough for the next pass, which empties both queues in the order the events came
  // and clears them from the save.
  TickSeconds(2);
  EXPECT_EQ(backend->writes, (std::vector<std::string>{"first {}", "second {}"}));
  EXPECT_EQ(social->calls, (std::vector<std::string>{"AppEvent first 1 {}", "AppEvent second 1 {}"}));
  EXPECT_EQ(hub->QueuedCount(), 0u);
  EXPECT_TRUE(SavedNames(T::Backend).empty());
  // The task outlives the pass that wrote the events; the following one finds nothing and ends it.
  TickSeconds(2);
  EXPECT_FALSE(HasTask(TaskType::SOCIALITY_WRITE_PLAYER_EVENT)) << "the loop ends once the queues are empty";
}

TEST_F(HubTest, WithNoSinkStartedEventsAreQueuedAndSavedButTheLoopWaits) {
  // No TryInitialize has run. The queued sinks keep the event in memory and in the save, while the
  // stream sink has no queue and is called at once.
  hub->EnqueueWriteEvent("early", {});
  EXPECT_EQ(SavedNames(T::Facebook), (std::vector<std::string>{"early"}));
  EXPECT_FALSE(HasTask(TaskType::SOCIALITY_WRITE_PLAYER_EVENT));
  EXPECT_EQ(stream->calls, (std::vector<std::string>{"Event early {}"})) << "service A is written at once";
}

TEST_F(HubTest, AFailedBackendWriteComesBackThroughTheMainThreadIntoTheBackendQueueOnly) {
  StartAll();
  backend->failWrites = true;
  // With everything started and the player authenticated, the enqueue writes straight away,
  // without a tick.
  hub->EnqueueWriteEvent("lost_once", {});
  backend->WaitForAnswers();
  ASSERT_EQ(backend->AnswerThreads().size(), 1u);
  EXPECT_NE(backend->AnswerThreads()[0], std::this_thread::get_id()) << "the client answers from its own thread";
  EXPECT_EQ(hub->QueuedCount(), 0u) << "nothing changes before the main thread takes the answer";

  // The failure waits as one job for the main thread, and running it puts the event back. It
  // returns to the backend queue alone: the social sink already took it and would otherwise report
  // it twice.
  EXPECT_EQ(engine::Dispatcher::GetInstance().RunPending(), 1);
  EXPECT_EQ(QueueNames(T::Backend), (std::vector<std::string>{"lost_once"}));
  EXPECT_TRUE(QueueNames(T::Facebook).empty());
  EXPECT_EQ(SavedNames(T::Backend), (std::vector<std::string>{"lost_once"}));

  backend->failWrites = false;
  TickSeconds(2);
  backend->WaitForAnswers();
  // The fake records attempts, failed ones included, so the event is there twice: once refused,
  // once accepted.
  EXPECT_EQ(backend->writes, (std::vector<std::string>{"lost_once {}", "lost_once {}"}));
  // A successful write leaves no job for the main thread.
  EXPECT_EQ(engine::Dispatcher::GetInstance().RunPending(), 0);
  EXPECT_EQ(hub->QueuedCount(), 0u);
}

TEST_F(HubTest, AnAnswerAfterTheHubIsGoneChangesNothing) {
  StartAll();
  backend->failWrites = true;
  hub->EnqueueWriteEvent("late", {});
  backend->WaitForAnswers();
  // The hub goes while the failed answer is still waiting in the dispatcher. The job is run all
  // the same, counted as 1, and must cope with having no hub to return the event to.
  hub.reset();
  EXPECT_EQ(engine::Dispatcher::GetInstance().RunPending(), 1);
}

TEST_F(HubTest, SavedQueuesComeBackBehindWaitingEventsAndUnknownSinksStayInTheSave) {
  // Fills the save directly, as if an earlier session had left these queues behind.
  auto& saved = *save->SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues;
  AnalyticsEventData nameless;  // a damaged record: no name, no body
  saved.insert_or_assign(T::Backend, std::vector<AnalyticsEventData>{AnalyticsEventData{{}, "old", 0}, nameless});
  // Reserved has no sink in this hub, and Stream has a sink but no queue: two different cases for
  // the restore below.
  saved.insert_or_assign(T::Reserved, std::vector<AnalyticsEventData>{AnalyticsEventData{{}, "kept", 0}});
  saved.insert_or_assign(T::Stream, std::vector<AnalyticsEventData>{AnalyticsEventData{{}, "to_a", 0}});
  save->Save();

  ASSERT_EQ(SavedNames(T::Backend), (std::vector<std::string>{"old", ""}));
  // The saved queues are not in the hub yet. Saving now has to put the new event ahead of the old
  // records instead of overwriting them.
  hub->EnqueueWriteEvent(AnalyticsEventData{{}, "new", 0}, T::Backend);
  EXPECT_EQ(SavedNames(T::Backend), (std::vector<std::string>{"new", "old", ""})) << "nothing saved is lost before the restore";
  // The restore appends the saved records behind the waiting event and gives the nameless one the
  // name "unknown_event". The Reserved events stay in the save and do not enter the hub.
  hub->LoadPlayerAnalyticsEventQueue();
  EXPECT_EQ(QueueNames(T::Backend), (std::vector<std::string>{"new", "old", "unknown_event"}));
  EXPECT_EQ(stream->calls, (std::vector<std::string>{"Event to_a {}"})) << "a sink without a queue is written at once";
  EXPECT_TRUE(QueueNames(T::Reserved).empty());

  StartAll();
  EXPECT_EQ(backend->writes, (std::vector<std::string>{"new {}", "old {}", "unknown_event {}"}));
  EXPECT_EQ(SavedNames(T::Reserved), (std::vector<std::string>{"kept"})) << "no sink here, nothing lost";
  EXPECT_TRUE(SavedNames(T::Backend).empty());
}

TEST_F(HubTest, AThrowingSinkLosesOnlyThatEventForThatSink) {
  // Takes the Reserved type because the four standard sinks occupy the others used here, and a
  // repeated type would be refused.
  class Throwing final : public online::BaseAnalyticManager {
   public:
    Throwing() : BaseAnalyticManager(T::Reserved) {}
    void Initialize() override { SetInitialized(); }
    void TryWriteEvent(const AnalyticsEventData& e) override {
      if (e.EventName == "bad") throw std::runtime_error("bad event");
      written.push_back(*e.EventName);
    }
    std::vector<std::string> written;
  };
  auto owned = std::make_unique<Throwing>();
  // Ownership moves to the hub on the next line; this pointer stays valid as long as the hub
  // lives.
  auto* throwing = owned.get();
  hub->RegisterAnalyticManager(std::move(owned));
  // Both events wait in the queues until StartAll, so one pass meets the failure first. It has to
  // go on to "good" for this sink and still give the backend both.
  hub->EnqueueWriteEvent("bad", {});
  hub->EnqueueWriteEvent("good", {});
  StartAll();
  EXPECT_EQ(throwing->written, (std::vector<std::string>{"good"}));
  EXPECT_EQ(backend->writes, (std::vector<std::string>{"bad {}", "good {}"}));
}

TEST_F(HubTest, UserIdPauseAndExperimentsReachTheStartedSinks) {
  hub->OnUpdateAccountId(std::nullopt);
  hub->OnUpdateAccountId(std::string{});
  hub->TryInitialize();
  // Counts the calls around the empty id, so whatever the start itself recorded does not matter.
  const auto before = stream->calls.size();
  hub->OnUpdateAccountId(std::string{});
  EXPECT_EQ(stream->calls.size(), before) << "an empty id does not reach the sinks";

  hub->OnUpdateAccountId(std::string("ACC1"));
  EXPECT_EQ(stream->calls.back(), "SetUserId ACC1");
  EXPECT_EQ(metrics->calls.back(), "SetUserId ACC1");
  // The id is also kept in the preferences, apart from the sinks.
  EXPECT_EQ(engine::Preferences::GetString("player_id"), "ACC1");

  framework::OrderedMap<online::ABExperimentType, std::string> segments;
  segments.insert_or_assign(online::ABExperimentType::RateAppDialog, "B");
  hub->SetABExperimentUserProperties(segments);
  // The property name is "Exp" followed by the experiment's name, and the segment is its text
  // value.
  EXPECT_EQ(stream->calls.back(), "UserProperties {ExpRateAppDialog=\"B\"}");

  StartAll();
  // Only a change from paused to active counts. In this sequence the repeated values do nothing
  // and there is one such change, at the first false, so ActivateApp is recorded once.
  for (bool paused : {true, true, false, false, true}) hub->OnApplicationPause(paused);
  EXPECT_EQ(std::count(social->calls.begin(), social->calls.end(), "ActivateApp"), 1)
      << "the app is active again once, on the one resume";
}

TEST_F(HubTest, AQueuedBodyKeepsItsValuesThroughTheSaveFile) {
  AnalyticsBody body;
  // The 64-bit 4 and the 32-bit 2 must come back with their widths: comparing variants compares
  // the alternative held as well as the number.
  body.insert_or_assign("LevelNumber", I64(4));
  body.insert_or_assign("Count", I32(2));
  body.insert_or_assign("Duration", AnalyticsValue{1.5});
  body.insert_or_assign("Skipped", AnalyticsValue{true});
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(AnalyticManagerType::Stream));
  body.insert_or_assign("Items", AnalyticsValue{std::vector<Item>{Item(ItemType::Crystal, std::nullopt, 5)}});
  // A nested value: an item, an enum given by type name, value name and number, a price, a
  // currency and an optional text all have to survive the file.
  body.insert_or_assign("Data", AnalyticsValue{AnalyticsPurchaseData{Item(ItemType::Crystal, std::nullopt, 30),
                                                                     AnalyticsEnumValue{"ShopItemBundleType", "pack", 1},
                                                                     1.99, "USD", std::string("tx")}});
  hub->EnqueueWriteEvent("typed", body);

  // A second manager over the same folder reads the file, not the first one's memory. No Save call
  // comes before it, so this also shows that enqueuing writes the save.
  SaveManager reread(folder.Path(), content, SaveCipherSettings::Default());
  reread.Load();
  const auto& queue = reread.SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues->at(T::Facebook);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(*queue[0].Body, body);
}

TEST_F(HubTest, TheTimestampIsUtcTicksSinceYearOneWithTheUtcKind) {
  hub->EnqueueWriteEvent("stamped", {});
  const auto saved = save->SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues->at(T::Facebook).front();
  // The layout is that of .NET's DateTime.ToBinary: the low 62 bits hold ticks of 100 ns and the
  // top two the kind, where 1 means UTC. The shift leaves just the kind.
  EXPECT_EQ(saved.BinaryTimestamp >> 62, 1);
  // The test clock counts seconds and the conversion gives milliseconds, hence the factor of 1000.
  EXPECT_EQ(online::BaseAnalyticsManager::BinaryTimestampToUnixMillis(saved.BinaryTimestamp), save_test::kNow * 1000);
}

}  // namespace
}  // namespace analytics_test

namespace analytics_test {
namespace {

// A plain substring search over the recorded calls; it finds keys and values alike, and an empty
// record mentions nothing.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(HubTest, TheTypedNameReachesOnlyOurBackend) {
  StartAll();
  AnalyticsBody body;
  body.insert_or_assign("PlayerName", Text("Ирина"));
  body.insert_or_assign("NewName", AnalyticsValue{true});
  hub->EnqueueWriteEvent("name_entered", body);
  // Leaves time for a pass of the write loop, then waits for the backend's thread before its
  // record is read.
  TickSeconds(2);
  backend->WaitForAnswers();
  ASSERT_EQ(backend->writes.size(), 1u);
  EXPECT_TRUE(Mentions(backend->writes, "Ирина"));
  EXPECT_TRUE(Mentions(social->calls, "name_entered"));
  EXPECT_TRUE(Mentions(stream->calls, "name_entered"));
  EXPECT_TRUE(Mentions(metrics->calls, "name_entered"));
  // For the three outside services both the text and its key must be gone. NewName must still be
  // there, which shows that one entry was taken out and not the whole body.
  for (const auto* calls : {&social->calls, &stream->calls, &metrics->calls}) {
    EXPECT_FALSE(Mentions(*calls, "Ирина"));
    EXPECT_FALSE(Mentions(*calls, "PlayerName"));
    EXPECT_TRUE(Mentions(*calls, "NewName"));
  }
}

TEST_F(HubTest, TheFacadesSetOncePropertyReachesTheHub) {
  StartAll();
  // The global instance now owns the hub and the fixture's pointer is empty, so the fixture's
  // destructor no longer destroys it. ResetInstance below must do that while the save and the
  // fakes are alive.
  online::AnalyticsManager::SetInstance(std::move(hub));
  AnalyticsHelper::GetInstance().SetOnceUserProperty("InstallYear", 2026);
  EXPECT_TRUE(Mentions(stream->calls, "OnceUserProperty InstallYear=2026")) << ::testing::PrintToString(stream->calls);
  online::AnalyticsManager::ResetInstance();
  AnalyticsHelper::ResetInstance();
}

}  // namespace
}  // namespace analytics_test
