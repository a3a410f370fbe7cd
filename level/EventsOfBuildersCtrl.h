#pragma once
// Builders events of a level part: after enough matches the builders order
// a number of shapes of one type; collapsed shapes of that type fly to the
// order, and the complete order gives one of the event's rewards, each with
// its chance. The level drives it; a view shows the order and the reward,
// and a process side grants the reward.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "items/Item.h"

enum class ShapeType : int32_t;

class EventsOfBuildersCtrl {
 public:
  enum class BuildersState : int32_t {
    Idle = 0,
    AccumulateMatch = 1,
    WaitingRequired = 2,
    PendingEffectReward = 3,
    ProcessEffectReward = 4,
    ProcessImmediateReward = 5,
  };

  class EventData {
   public:
    struct IntRewardParam {
      int32_t value = 0;
      bool operator==(const IntRewardParam&) const = default;
    };
    struct FloatRewardParam {
      float value = 0.0f;
      bool operator==(const FloatRewardParam&) const = default;
    };
    struct StringRewardParam {
      std::string value;
      bool operator==(const StringRewardParam&) const = default;
    };
    using RewardParam = std::variant<IntRewardParam, FloatRewardParam, StringRewardParam>;

    struct RewardInfo {
      ItemType RewardType = ItemType::Tool;
      std::optional<ItemSubtype> SubRewardType;
      int32_t CountReward = 0;
      framework::OrderedMap<std::string, RewardParam> Parameters;
    };

    ShapeType ReqShapeType = static_cast<ShapeType>(0);
    int32_t ReqCountShapes = 0;
    int32_t CountMatchForActivation = 0;
    // Each reward record with its chance, in file order.
    framework::OrderedMap<std::shared_ptr<RewardInfo>, float> RewardData;

    // A parameter read as a kind it is not throws a not-implemented error;
    // an integer reads as a float too.
    static int32_t GetIntValue(const RewardParam& param);
    static float GetFloatValue(const RewardParam& param);
    static const std::string& GetStringValue(const RewardParam& param);
    // The text as a member name of E, exactly and case-sensitively.
    template <typename E>
    static std::optional<E> GetEnumValue(const RewardParam& param);
  };

  using RewardPtr = std::shared_ptr<EventData::RewardInfo>;
  // What the event wants run once the reward has arrived, and the sound of
  // an activation (which plays nothing).
  using ActivationAction = std::function<void()>;
  using SoundAction = std::function<void(ItemType)>;

  class IViewObserver {
   public:
    virtual ~IViewObserver() = default;
    virtual void OnNewOrder(ShapeType orderType, int32_t count) = 0;
    virtual void OnChangeShapesCount(int32_t newCount, int32_t delta) = 0;
    virtual void OnCancelEvent() = 0;
    virtual void OnShowUnavailableReward() = 0;
    virtual void OnShowAndActivateRewardImmediately(const RewardPtr& rewardInfo, ActivationAction activationAction,
                                                    SoundAction soundAction) = 0;
    virtual void OnShowPendingReward(const RewardPtr& rewardInfo) = 0;
    virtual void OnActivatePendingReward(const RewardPtr& rewardInfo, ActivationAction activationAction,
                                         SoundAction soundAction) = 0;
  };

  class IProcessObserver {
   public:
    virtual ~IProcessObserver() = default;
    virtual void OnBuildersRewardReady() = 0;
    virtual bool CanExecuteEffectReward(const RewardPtr& rewardInfo) = 0;
    virtual void ActivateBuildersReward(const RewardPtr& rewardInfo) = 0;
    virtual bool CheckRewardItemForExcept(ItemType type, const std::optional<ItemSubtype>& subType) = 0;
  };

  struct ActivationData {
    bool IsActive = false;
    int32_t ActivationCount() const { return activationCount; }
    // Also starts the count again.
    void SetActivationCount(int32_t value) {
      activationCount = value;
      count = 0;
    }
    // Adds n; whether the count has reached the activation count.
    bool CheckActivation(int32_t n) {
      count += n;
      return count >= activationCount;
    }
    int32_t activationCount = 0;
    int32_t count = 0;
  };

  // The running event.
  struct EventCtrl {
    std::shared_ptr<const EventData> Data;
    int32_t HaveCount = 0;  // shapes delivered
    int32_t LockCount = 0;  // shapes flying to the order
    ActivationData Activation;
    int32_t Remain() const { return Data ? Data->ReqCountShapes - HaveCount - LockCount : 0; }
  };

  void Init(std::vector<EventData> eventDatas);
  // Neither is owned; no level scene connects them.
  void SetObservers(IViewObserver* viewObserver, IProcessObserver* processObserver);

  void ResetEvent();
  bool TryToggleNextEvent();
  void IncMatchCount();
  bool NeedResource(ShapeType type) const;
  bool TryLockResource(ShapeType type);
  void UnlockResources();
  void ActivatePendingEffectReward();
  void StopAllEvents();

  bool IsEventActive() const { return eventCtrl_.Activation.IsActive; }
  BuildersState State() const { return state_; }
  bool IsIdleState() const { return state_ == BuildersState::Idle; }
  bool IsAccumulateMatchState() const { return state_ == BuildersState::AccumulateMatch; }
  bool IsPendingEffectRewardState() const { return state_ == BuildersState::PendingEffectReward; }
  bool IsProcessEffectRewardState() const { return state_ == BuildersState::ProcessEffectReward; }
  bool IsProcessImmediateRewardState() const { return state_ == BuildersState::ProcessImmediateReward; }
  const EventCtrl& Event() const { return eventCtrl_; }
  const RewardPtr& PendingEffectReward() const { return pendingEffectRewardInfo_; }
  const std::vector<RewardPtr>& ExceptItems() const { return exceptItems_; }

 private:
  ActivationAction ActivationFor(const RewardPtr& reward);

  BuildersState state_ = BuildersState::Idle;
  EventCtrl eventCtrl_;
  IViewObserver* viewObserver_ = nullptr;
  IProcessObserver* processObserver_ = nullptr;
  std::vector<std::shared_ptr<const EventData>> eventDatas_;
  std::size_t nextEventDataIdx_ = 0;
  std::vector<RewardPtr> exceptItems_;
  RewardPtr pendingEffectRewardInfo_;
};

template <typename E>
std::optional<E> EventsOfBuildersCtrl::EventData::GetEnumValue(const RewardParam& param) {
  return framework::EnumFromName<E>(GetStringValue(param));
}
