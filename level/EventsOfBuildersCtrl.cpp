/*
 * Runs builders orders one after another as a state machine: matches are counted until an order
 * opens, shapes are locked and later turned into delivered ones in a batch, and a full order draws
 * a reward. That reward either starts at once or waits for ActivatePendingEffectReward. A step
 * called in the wrong state changes nothing. Handing out a reward does not bring the state back to
 * Idle; ResetEvent has to run before TryToggleNextEvent can open the next order.
 */
#include "level/EventsOfBuildersCtrl.h"

#include "board/ShapeType.h"
#include "framework/utilities/UtilitiesCore.h"
#include "framework/views/ViewErrors.h"

using EventData = EventsOfBuildersCtrl::EventData;

int32_t EventData::GetIntValue(const RewardParam& param) {
  if (const auto* i = std::get_if<IntRewardParam>(&param)) return i->value;
  throw framework::NotImplementedException();
}

float EventData::GetFloatValue(const RewardParam& param) {
  if (const auto* f = std::get_if<FloatRewardParam>(&param)) return f->value;
  // Large integers can lose precision here: 16777217 reads as 16777216.
  if (const auto* i = std::get_if<IntRewardParam>(&param)) return static_cast<float>(i->value);
  throw framework::NotImplementedException();
}

// The reference points into param, so it must not outlive it.
const std::string& EventData::GetStringValue(const RewardParam& param) {
  if (const auto* s = std::get_if<StringRewardParam>(&param)) return s->value;
  throw framework::NotImplementedException();
}

void EventsOfBuildersCtrl::Init(std::vector<EventData> eventDatas) {
  eventDatas_.clear();
  for (EventData& data : eventDatas) eventDatas_.push_back(std::make_shared<const EventData>(std::move(data)));
  nextEventDataIdx_ = 0;
  // TryToggleNextEvent refuses any state but Idle, so the reset comes first. With an empty list
  // the state simply stays Idle.
  ResetEvent();
  TryToggleNextEvent();
}

void EventsOfBuildersCtrl::SetObservers(IViewObserver* viewObserver, IProcessObserver* processObserver) {
  viewObserver_ = viewObserver;
  processObserver_ = processObserver;
}

void EventsOfBuildersCtrl::ResetEvent() {
  state_ = BuildersState::Idle;
  eventCtrl_.Activation.IsActive = false;
  eventCtrl_.HaveCount = 0;  // shapes still flying stay counted
}

bool EventsOfBuildersCtrl::TryToggleNextEvent() {
  if (state_ != BuildersState::Idle || nextEventDataIdx_ >= eventDatas_.size()) return false;
  // A new order starts with nothing locked: shapes that flew to the last
  // order never count toward this one.
  eventCtrl_ = EventCtrl{};
  eventCtrl_.Data = eventDatas_[nextEventDataIdx_++];
  eventCtrl_.Activation.SetActivationCount(eventCtrl_.Data->CountMatchForActivation);
  exceptItems_.clear();
  pendingEffectRewardInfo_.reset();
  state_ = BuildersState::AccumulateMatch;
  return true;
}

void EventsOfBuildersCtrl::IncMatchCount() {
  // The state test comes first because CheckActivation also adds to the count. With an activation
  // count of 3, the third match opens the order.
  if (state_ != BuildersState::AccumulateMatch || !eventCtrl_.Activation.CheckActivation(1)) return;
  eventCtrl_.Activation.IsActive = true;
  state_ = BuildersState::WaitingRequired;
  if (viewObserver_) viewObserver_->OnNewOrder(eventCtrl_.Data->ReqShapeType, eventCtrl_.Data->ReqCountShapes);
}

// Shapes on their way already lower Remain: with 10 required, 4 delivered and 6 locked it is 0, so
// no further shape is taken.
bool EventsOfBuildersCtrl::NeedResource(ShapeType type) const {
  return IsEventActive() && eventCtrl_.Data && eventCtrl_.Data->ReqShapeType == type && eventCtrl_.Remain() > 0;
}

bool EventsOfBuildersCtrl::TryLockResource(ShapeType type) {
  if (!NeedResource(type)) return false;
  ++eventCtrl_.LockCount;
  return true;
}

// The action holds its own share of the reward but a plain pointer to this controller, which must
// outlive it. The process observer is looked up when the action runs.
EventsOfBuildersCtrl::ActivationAction EventsOfBuildersCtrl::ActivationFor(const RewardPtr& reward) {
  return [this, reward] {
    if (processObserver_) processObserver_->ActivateBuildersReward(reward);
  };
}

void EventsOfBuildersCtrl::UnlockResources() {
  if (eventCtrl_.LockCount <= 0 || !IsEventActive()) return;
  const int32_t delta = eventCtrl_.LockCount;
  // Moving shapes from locked to delivered leaves Remain unchanged: 10 required, 4 delivered and 3
  // locked gives 3 before and after, and the view hears 3 remaining, 3 new.
  eventCtrl_.HaveCount += delta;
  eventCtrl_.LockCount = 0;
  const int32_t remain = eventCtrl_.Remain();
  if (remain > 0) {
    if (viewObserver_) viewObserver_->OnChangeShapesCount(remain, delta);
    return;
  }
  if (processObserver_) processObserver_->OnBuildersRewardReady();

  exceptItems_.clear();
  std::vector<RewardPtr> left;
  for (const auto& [reward, chance] : eventCtrl_.Data->RewardData) {
    if (processObserver_ && processObserver_->CheckRewardItemForExcept(reward->RewardType, reward->SubRewardType))
      exceptItems_.push_back(reward);
    else
      left.push_back(reward);
  }
  const RewardPtr reward = framework::Utilities::GetRandomElement(left, eventCtrl_.Data->RewardData);
  const bool effect = reward && ItemUtils::IsEffect(reward->RewardType);
  // An effect reward needs the process observer's consent, so without an observer it counts as
  // unavailable, just as an empty pick does.
  if (!reward || (effect && !(processObserver_ && processObserver_->CanExecuteEffectReward(reward)))) {
    ResetEvent();
    if (viewObserver_) viewObserver_->OnShowUnavailableReward();
    return;
  }
  if (ItemUtils::CanExecImmediately(reward->RewardType)) {
    // Set before the view is called, since a view may run the activation inside that call.
    state_ = BuildersState::ProcessImmediateReward;
    if (viewObserver_) viewObserver_->OnShowAndActivateRewardImmediately(reward, ActivationFor(reward), [](ItemType) {});
    return;
  }
  state_ = BuildersState::PendingEffectReward;
  pendingEffectRewardInfo_ = reward;
  if (viewObserver_) viewObserver_->OnShowPendingReward(reward);
}

void EventsOfBuildersCtrl::ActivatePendingEffectReward() {
  // Without a pending reward there is nothing to show or grant.
  if (state_ != BuildersState::PendingEffectReward || !pendingEffectRewardInfo_) return;
  state_ = BuildersState::ProcessEffectReward;
  const RewardPtr reward = std::move(pendingEffectRewardInfo_);
  pendingEffectRewardInfo_.reset();
  if (viewObserver_) viewObserver_->OnActivatePendingReward(reward, ActivationFor(reward), [](ItemType) {});
}

void EventsOfBuildersCtrl::StopAllEvents() {
  // An order still accumulating matches was never announced to the view, so it ends without a
  // cancel call.
  if (IsEventActive() && viewObserver_) viewObserver_->OnCancelEvent();
  ResetEvent();
}
