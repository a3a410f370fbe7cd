// The builders event's state machine: matches until the order, shapes locked
// and delivered, the reward roll with its exclusions, the immediate and the
// pending reward roads, cancel and reset; and the reward parameters' getters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ShapeType.h"
#include "engine/Random.h"
#include "framework/views/ViewErrors.h"
#include "level/EventsOfBuildersCtrl.h"

namespace {

using Ctrl = EventsOfBuildersCtrl;
using EventData = Ctrl::EventData;
using State = Ctrl::BuildersState;

// Drives the builders event controller through its states without any view, and checks both the
// state and the exact order of the messages it sends out. A Recorder stands in for the view and
// the process side at once and writes every message as a short string into one list. The
// controller counts matches until an order opens, then shapes are locked while they fly and land
// on unlock. The last delivery rolls a reward, which is either shown at once or kept pending. The
// reward's action is stored by the Recorder and run by the test, which separates showing from
// granting.
Ctrl::RewardPtr Reward(ItemType type, int32_t count = 1) {
  auto reward = std::make_shared<EventData::RewardInfo>();
  reward->RewardType = type;
  reward->CountReward = count;
  return reward;
}

// Every reward gets the same weight of 1.0, so no reward is favoured in the roll.
EventData Event(ShapeType type, int32_t shapes, int32_t matches, std::vector<Ctrl::RewardPtr> rewards) {
  EventData data;
  data.ReqShapeType = type;
  data.ReqCountShapes = shapes;
  data.CountMatchForActivation = matches;
  for (auto& r : rewards) data.RewardData.emplace(r, 1.0f);
  return data;
}

// Records what the view and the process side hear, in order.
struct Recorder : Ctrl::IViewObserver, Ctrl::IProcessObserver {
  // The shape type is written as its enum number, so an order for five Timber reads "order 1 5".
  // Changing the enum's values changes the expected strings.
  void OnNewOrder(ShapeType type, int32_t count) override {
    heard.push_back("order " + std::to_string(static_cast<int>(type)) + " " + std::to_string(count));
  }
  // The first number is what is still needed and the second what has just landed: two of five
  // delivered reads "count 3 2".
  void OnChangeShapesCount(int32_t newCount, int32_t delta) override {
    heard.push_back("count " + std::to_string(newCount) + " " + std::to_string(delta));
  }
  void OnCancelEvent() override { heard.push_back("cancel"); }
  void OnShowUnavailableReward() override { heard.push_back("unavailable"); }
  // Keeps the action instead of calling it, so "granted" appears in the list only once a test runs
  // it. The sound action is dropped.
  void OnShowAndActivateRewardImmediately(const Ctrl::RewardPtr& r, Ctrl::ActivationAction a, Ctrl::SoundAction) override {
    heard.push_back("immediate");
    shown = r;
    action = std::move(a);
  }
  void OnShowPendingReward(const Ctrl::RewardPtr& r) override {
    heard.push_back("pending");
    shown = r;
  }
  void OnActivatePendingReward(const Ctrl::RewardPtr& r, Ctrl::ActivationAction a, Ctrl::SoundAction) override {
    heard.push_back("activate");
    shown = r;
    action = std::move(a);
  }
  void OnBuildersRewardReady() override { heard.push_back("ready"); }
  bool CanExecuteEffectReward(const Ctrl::RewardPtr&) override { return canExecute; }
  void ActivateBuildersReward(const Ctrl::RewardPtr& r) override {
    heard.push_back("granted");
    granted = r;
  }
  // An empty optional equals no item type, so nothing is excepted until a test sets `excepted`.
  bool CheckRewardItemForExcept(ItemType type, const std::optional<ItemSubtype>&) override {
    return type == excepted;
  }

  std::vector<std::string> heard;
  Ctrl::RewardPtr shown, granted;
  Ctrl::ActivationAction action;
  bool canExecute = true;
  std::optional<ItemType> excepted;
};

class BuildersEvent : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the reward roll the same on every run.
    engine::Random::Seed(7);
    ctrl.SetObservers(&rec, &rec);
  }
  // Plays matches until the order, then delivers `shapes` of the order's type.
  void Deliver(int32_t shapes) {
    // Locks one shape at a time, then lands them all with a single unlock, which is why two shapes
    // give one count message with a delta of 2. A failing ASSERT leaves only this helper, and the
    // calling test goes on.
    for (int32_t i = 0; i < shapes; ++i) ASSERT_TRUE(ctrl.TryLockResource(ShapeType::Timber));
    ctrl.UnlockResources();
  }
  void Activate(int32_t matches) {
    for (int32_t i = 0; i < matches; ++i) ctrl.IncMatchCount();
  }

  Ctrl ctrl;
  Recorder rec;
};

TEST_F(BuildersEvent, AnEmptyListKeepsTheControllerIdle) {
  ctrl.Init({});
  EXPECT_TRUE(ctrl.IsIdleState());
  ctrl.IncMatchCount();
  EXPECT_TRUE(ctrl.IsIdleState());
  EXPECT_FALSE(ctrl.IsEventActive());
  EXPECT_FALSE(ctrl.TryToggleNextEvent());
  EXPECT_TRUE(rec.heard.empty());
}

TEST_F(BuildersEvent, TheOrderComesAfterItsMatchesAndCountsDeliveriesDown) {
  ctrl.Init({Event(ShapeType::Timber, 5, 3, {Reward(ItemType::Crystal, 20)})});
  EXPECT_TRUE(ctrl.IsAccumulateMatchState());
  Activate(2);
  EXPECT_FALSE(ctrl.IsEventActive());
  EXPECT_FALSE(ctrl.NeedResource(ShapeType::Timber)) << "no order before its matches";
  Activate(1);
  EXPECT_EQ(ctrl.State(), State::WaitingRequired);
  EXPECT_TRUE(ctrl.IsEventActive());
  EXPECT_FALSE(ctrl.TryLockResource(ShapeType::Dirt)) << "another shape type";
  Deliver(2);
  EXPECT_EQ(ctrl.Event().HaveCount, 2);
  // The three locks that follow send no message of their own; only landing shapes change the count
  // shown to the view.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"order 1 5", "count 3 2"}));
  // Locked shapes already count against the order: 5 ordered, 2 landed and 3 in flight leave 0, so
  // a sixth shape is refused.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ctrl.TryLockResource(ShapeType::Timber));
  EXPECT_FALSE(ctrl.TryLockResource(ShapeType::Timber)) << "remain is 0 once the rest is flying";
}

TEST_F(BuildersEvent, AnItemRewardIsShownAndGrantedAtOnce) {
  const auto crystals = Reward(ItemType::Crystal, 20);
  ctrl.Init({Event(ShapeType::Timber, 2, 1, {crystals})});
  Activate(1);
  Deliver(2);
  EXPECT_TRUE(ctrl.IsProcessImmediateRewardState());
  EXPECT_EQ(rec.shown, crystals);
  ASSERT_TRUE(rec.action);
  rec.action();
  EXPECT_EQ(rec.granted, crystals);
  // The delivery that completes the order is announced as "ready" and not as a count of 0.
  // "granted" comes last because it was the test that ran the action.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"order 1 2", "ready", "immediate", "granted"}));
}

// An effect goes through two steps where an item needs one: it is shown as pending on delivery and
// starts only when ActivatePendingEffectReward is called. That call clears the pending reward
// before the action has run, so calling it again sends nothing and the list stays at five entries.
TEST_F(BuildersEvent, AnEffectRewardWaitsPendingUntilTheTurnEnds) {
  const auto ice = Reward(ItemType::EffectRandomBreakIce);
  ctrl.Init({Event(ShapeType::Timber, 1, 1, {ice})});
  Activate(1);
  Deliver(1);
  EXPECT_TRUE(ctrl.IsPendingEffectRewardState());
  EXPECT_EQ(ctrl.PendingEffectReward(), ice);
  ctrl.ActivatePendingEffectReward();
  EXPECT_TRUE(ctrl.IsProcessEffectRewardState());
  EXPECT_EQ(ctrl.PendingEffectReward(), nullptr) << "the pending reward is forgotten";
  EXPECT_EQ(rec.shown, ice);
  rec.action();
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"order 1 1", "ready", "pending", "activate", "granted"}));
  // A second activation has nothing to activate.
  ctrl.ActivatePendingEffectReward();
  EXPECT_EQ(rec.heard.size(), 5u);
}

TEST_F(BuildersEvent, ARefusedEffectOrEveryRewardExceptedIsShownUnavailable) {
  ctrl.Init({Event(ShapeType::Timber, 1, 1, {Reward(ItemType::EffectRandomBreakPin)})});
  // The refusal is asked for when the reward is about to be used, so it is enough to set this
  // after Init and before the delivery.
  rec.canExecute = false;
  Activate(1);
  Deliver(1);
  EXPECT_TRUE(ctrl.IsIdleState());
  EXPECT_EQ(rec.heard.back(), "unavailable");

  // The second road to "unavailable" needs a fresh controller: its only reward is excepted, so the
  // roll has nothing left to draw from.
  Ctrl other;
  Recorder r2;
  other.SetObservers(&r2, &r2);
  r2.excepted = ItemType::Crystal;
  other.Init({Event(ShapeType::Timber, 1, 1, {Reward(ItemType::Crystal)})});
  other.IncMatchCount();
  ASSERT_TRUE(other.TryLockResource(ShapeType::Timber));
  other.UnlockResources();
  EXPECT_EQ(other.ExceptItems().size(), 1u);
  EXPECT_EQ(r2.heard.back(), "unavailable");
}

// Twenty rounds are needed because one could pass by luck. With even odds between the two rewards,
// a roll that ignored the exception would draw the star twenty times running about once in a
// million.
TEST_F(BuildersEvent, TheRollDrawsOnlyRewardsNotExcepted) {
  const auto crystals = Reward(ItemType::Crystal), star = Reward(ItemType::Star);
  rec.excepted = ItemType::Crystal;
  for (int i = 0; i < 20; ++i) {
    Ctrl ctrl2;
    ctrl2.SetObservers(&rec, &rec);
    ctrl2.Init({Event(ShapeType::Timber, 1, 1, {crystals, star})});
    ctrl2.IncMatchCount();
    ASSERT_TRUE(ctrl2.TryLockResource(ShapeType::Timber));
    ctrl2.UnlockResources();
    EXPECT_EQ(rec.shown, star);
  }
}

// Shapes in flight outlive a reset, since they are still on their way when the order goes. The
// first order has one landed and one flying; the reset clears the landed count but keeps the lock,
// and the later unlock adds nothing. Moving on to the next event starts from no locks, so its
// order for 3 still needs all 3.
TEST_F(BuildersEvent, ResetKeepsFlyingShapesButTheNextOrderStartsWithNone) {
  ctrl.Init({Event(ShapeType::Timber, 5, 1, {Reward(ItemType::Crystal)}),
             Event(ShapeType::Timber, 3, 1, {Reward(ItemType::Crystal)})});
  Activate(1);
  Deliver(1);
  ASSERT_TRUE(ctrl.TryLockResource(ShapeType::Timber));
  ctrl.ResetEvent();
  EXPECT_EQ(ctrl.Event().LockCount, 1) << "shapes still flying stay counted";
  EXPECT_EQ(ctrl.Event().HaveCount, 0);
  ctrl.UnlockResources();
  EXPECT_EQ(ctrl.Event().HaveCount, 0) << "nothing lands on an inactive event";
  ASSERT_TRUE(ctrl.TryToggleNextEvent());
  EXPECT_EQ(ctrl.Event().LockCount, 0);
  ctrl.IncMatchCount();
  EXPECT_EQ(ctrl.Event().Remain(), 3) << "the last order's shapes never count toward this one";
}

// "cancel" is sent only for an order the view has been told about. While matches are still being
// counted the controller goes idle silently, since there is nothing on screen to take back.
TEST_F(BuildersEvent, StopAllEventsCancelsAnActiveOrderOnly) {
  ctrl.Init({Event(ShapeType::Timber, 5, 2, {Reward(ItemType::Crystal)})});
  ctrl.StopAllEvents();
  EXPECT_TRUE(rec.heard.empty()) << "not active yet";
  EXPECT_TRUE(ctrl.IsIdleState());
  Ctrl active;
  Recorder r2;
  active.SetObservers(&r2, &r2);
  active.Init({Event(ShapeType::Timber, 5, 1, {Reward(ItemType::Crystal)})});
  active.IncMatchCount();
  active.StopAllEvents();
  EXPECT_EQ(r2.heard.back(), "cancel");
  EXPECT_TRUE(active.IsIdleState());
  EXPECT_FALSE(active.IsEventActive());
}

// Observers are optional: without them no one can refuse or except a reward, and the single item
// still reaches the immediate reward state.
TEST_F(BuildersEvent, WithoutObserversTheEventStillRunsItsStates) {
  Ctrl bare;
  bare.Init({Event(ShapeType::Timber, 1, 1, {Reward(ItemType::Crystal)})});
  bare.IncMatchCount();
  ASSERT_TRUE(bare.TryLockResource(ShapeType::Timber));
  bare.UnlockResources();
  EXPECT_TRUE(bare.IsProcessImmediateRewardState());
}

// An int parameter also answers the float getter, 4 becoming 4.0, but a float does not answer the
// int getter. Asking for the wrong kind throws, whereas a string that names no enum value gives
// nullopt, so callers have to handle the two differently.
TEST(BuildersRewardParams, EachKindAnswersItsOwnGettersOnly) {
  using P = EventData::RewardParam;
  const P i = EventData::IntRewardParam{4}, f = EventData::FloatRewardParam{2.5f},
          s = EventData::StringRewardParam{"Timber"};
  EXPECT_EQ(EventData::GetIntValue(i), 4);
  EXPECT_FLOAT_EQ(EventData::GetFloatValue(i), 4.0f);
  EXPECT_FLOAT_EQ(EventData::GetFloatValue(f), 2.5f);
  EXPECT_EQ(EventData::GetStringValue(s), "Timber");
  EXPECT_EQ(EventData::GetEnumValue<ShapeType>(s), ShapeType::Timber);
  EXPECT_EQ(EventData::GetEnumValue<ShapeType>(P{EventData::StringRewardParam{"timber"}}), std::nullopt)
      << "case-sensitive";
  EXPECT_THROW(EventData::GetIntValue(f), framework::NotImplementedException);
  EXPECT_THROW(EventData::GetStringValue(i), framework::NotImplementedException);
  EXPECT_THROW(EventData::GetFloatValue(s), framework::NotImplementedException);
}

}  // namespace
