/*
 * Splits the builders event's display into a shared base and two concrete panels. Order and reward
 * news enters through the controller's IViewObserver calls, which the base overrides, and runs on
 * as the routines in its protected part. Where the kinds differ the base leaves two pure virtual
 * routines, BeginNewOrder and StopEvent, so a new kind cannot be created without both. Either kind
 * gets its collaborators through its own Init, as the base's pointers to them start out null.
 */
#pragma once
// The builders event's panels on the left of the level screen: builders
// order pieces of one resource, the deliveries count down, and the complete
// order hands out its reward. Two kinds: three animated builders with zone
// decorations (houseless), and a playground driven by animator switches.
// No level scene creates or drives them; they work when a scene does.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"
#include "items/KWReward.h"
#include "level/EventsOfBuildersCtrl.h"

namespace board_view {
class DrawnGridView;
}
class KWRewardBuildersItemEffectManager;
class Player;
namespace framework {
class IButtonSoundPlayer;
}

// The ordered resource's picture and how many are still wanted.
class OrderResourceView : public framework::ImageView {
 public:
  engine::Ref<engine::Text> countText;
  void ShowRemain(int32_t count, int32_t delta);
  int32_t Remain() const { return remain_; }
  void ResetInternals() override;

 private:
  // Starts at zero, so Remain() gives a defined number on a view that has shown no order yet.
  int32_t remain_ = 0;
};

// The reward's picture with its count, which flies to where the reward goes.
class RewardItemContainerView : public framework::RectTransformView {
 public:
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> countText;
  // A count of 0 shows no number.
  void Init(std::shared_ptr<engine::Sprite> picture, int32_t count);
  int32_t Count() const { return count_; }

 private:
  int32_t count_ = 0;
};

// The speech panel both kinds share, and the order and reward roads.
class LeftUIBuildersPanel : public framework::View, public EventsOfBuildersCtrl::IViewObserver {
 public:
  // Bounds for the fluctuation delay, one second apart around 4. Keep the minimum at or below the
  // maximum if either changes.
  static constexpr float QuestPanelFluctationMinDelay = 3.5f;
  static constexpr float QuestPanelFluctationMaxDelay = 4.5f;
  static constexpr float MaxRewardFlightSeconds = 0.8f;
  using RewardPtr = EventsOfBuildersCtrl::RewardPtr;

  // ---- designer-set
  engine::Ref<framework::View> questPanelView, bubbleImageView, missionPanelView, explamationImageView,
      requiredResourceContainerView;
  engine::Ref<OrderResourceView> requiredResourceView;
  engine::Ref<framework::View> rerwardItemContainerView, rewardBoxView;
  engine::Ref<RewardItemContainerView> rewardItemContainerView;
  engine::Ref<framework::View> rewardItemTextView, heartImageView;
  framework::ClipPtr questPanelNewOrderClip;
  // A list, so the number of variants is the designer's choice. It is empty until filled, so check
  // its size before indexing it.
  std::vector<framework::ClipPtr> questPanelFluctationClips;
  framework::ClipPtr questPanelHitClip, questPanelLastHitClip, questPanelRewardBoxClip,
      questPanelRewardBoxCollapseClip, questPanelLikeClip;

  void SetupBuildersItemEffectManager(KWRewardBuildersItemEffectManager& manager);
  engine::Vector3 RequiredResourcePosition() const;
  // Virtual because the houseless panel keeps routines per builder that a reset has to cover too;
  // the playground panel does not override it. The flag has no default, so the caller has to
  // decide whether the routines stop as well.
  virtual void ResetAnimations(bool stopAllRoutines);
  void PlayActivationSound(ItemType itemType);

  // ---- EventsOfBuildersCtrl::IViewObserver: each starts one routine.
  void OnNewOrder(ShapeType type, int32_t count) override;
  void OnChangeShapesCount(int32_t newCount, int32_t delta) override;
  void OnCancelEvent() override;
  void OnShowUnavailableReward() override;
  void OnShowAndActivateRewardImmediately(const RewardPtr& rewardInfo, EventsOfBuildersCtrl::ActivationAction activation,
                                          EventsOfBuildersCtrl::SoundAction soundAction) override;
  void OnShowPendingReward(const RewardPtr& rewardInfo) override;
  void OnActivatePendingReward(const RewardPtr& rewardInfo, EventsOfBuildersCtrl::ActivationAction activation,
                               EventsOfBuildersCtrl::SoundAction soundAction) override;

  bool WaitingRewardDelay() const { return waitingRewardDelay_; }

 protected:
  // Protected, so outside code hands the collaborators over through a concrete panel's Init. The
  // parameters match the four raw pointer members below one for one; those objects have to outlive
  // the panel.
  void Keep(Player* player, board_view::DrawnGridView* gridView, KWRewardAnimationData::IKWRewardAnimationDataProvider* provider,
            framework::IButtonSoundPlayer* soundManager);
  // The kind's own first step of a new order, and its stop-event step.
  virtual engine::Routine BeginNewOrder() = 0;
  virtual engine::Routine StopEvent() = 0;

  engine::Routine PlayQuestPanel(framework::ClipPtr clip);
  engine::Routine PlayQuestPanelFluctationAnimation();
  void StopQuestPanelFluctationAnimation();
  engine::Routine PlayQuestPanelHitAnimation(int32_t newCount, int32_t delta);
  engine::Routine PlayQuestPanelLastHitAnimation();
  engine::Routine PlayLikeAnimation();
  engine::Routine NewOrder(ShapeType type, int32_t count);
  engine::Routine CancelEvent();
  engine::Routine UnavailableReward();
  // From here on the reward comes by value, while the observer calls take it by const reference. A
  // routine runs on after the call that started it has returned, so it needs its own copy rather
  // than a reference to the caller's.
  engine::Routine ShowReward(RewardPtr rewardInfo);
  engine::Routine ActivateReward(RewardPtr rewardInfo, EventsOfBuildersCtrl::ActivationAction onComplete);
  engine::Routine ImmediateReward(RewardPtr rewardInfo, EventsOfBuildersCtrl::ActivationAction activation);
  engine::Routine PendingReward(RewardPtr rewardInfo);
  engine::Routine ActivatePendingReward(RewardPtr rewardInfo, EventsOfBuildersCtrl::ActivationAction activation);
  static void ShowView(const engine::Ref<framework::View>& view, bool show);

  Player* player_ = nullptr;
  board_view::DrawnGridView* gridView_ = nullptr;
  KWRewardAnimationData::IKWRewardAnimationDataProvider* rewardAnimationDataProvider_ = nullptr;
  framework::IButtonSoundPlayer* soundManager_ = nullptr;
  // The one routine whose handle the base stores, so that this movement can be ended by itself
  // while the panel's other routines go on.
  engine::RoutineHandle questPanelFluctationRoutine_;
  bool waitingRewardDelay_ = false;
  framework::TweenContainer tweens_;
};

class LeftUIHouselessView : public LeftUIBuildersPanel {
 public:
  // Undefined is zero and is the starting value of both builder fields below, so it stands for no
  // builder chosen. Code that turns a builder into a view or a clip has to allow for it.
  enum class Builder : int32_t { Undefined = 0, Hummer = 1, Foreman = 2, SpiritLevel = 3 };

  // ---- designer-set
  engine::Ref<framework::View> builderHummerView, builderForemanView, builderSpiritLevelView;
  // The hummer and the spirit level builder have separate clips for the start and the finish of a
  // pause, the foreman a single one. Code that treats the three alike has to allow for that.
  framework::ClipPtr builderHummerWorkClip, builderHummerPauseStartClip, builderHummerPauseFinishClip,
      builderHummerLikeClip;
  framework::ClipPtr builderForemanWorkClip, builderForemanPauseClip, builderForemanLikeClip;
  framework::ClipPtr builderSpiritLevelWorkClip, builderSpiritLevelPauseStartClip, builderSpiritLevelPauseFinishClip,
      builderSpiritLevelLikeClip;
  engine::Ref<engine::Image> postImage0, postImage1, postImage2, spiritLevelImage;
  engine::Ref<framework::View> spiritLevelIndicatorImage;

  void Init(Player* player, board_view::DrawnGridView* gridView, KWRewardAnimationData::IKWRewardAnimationDataProvider* provider,
            framework::IButtonSoundPlayer* soundManager, int64_t zoneId);
  void Show() override;
  void Hide() override;
  void ResetAnimations(bool stopAllRoutines) override;

  Builder OrderBuilderType() const { return orderBuilderType_; }
  bool WaitingOrderDelay() const { return waitingOrderDelay_; }
  bool IsBuilderRunning(Builder builder) const;

 protected:
  engine::Routine BeginNewOrder() override;
  engine::Routine StopEvent() override;

 private:
  void StartBuildersAnimations();
  void StopBuildersAnimations();
  engine::Routine PlayBuilderSimultaniousAnimation(Builder builder, framework::ClipPtr clip);
  engine::Routine PauseThenLoop(Builder builder, framework::ClipPtr start, framework::ClipPtr loop);
  engine::Routine PlayOnce(Builder builder, framework::ClipPtr clip);
  engine::Routine LikeThen(Builder builder, engine::Routine next);

  // Keyed by builder, so code can go from a builder chosen at run time to its view, like clip or
  // routine without a switch. Prefer find for lookups: operator[] would add an empty entry for
  // Undefined, and it cannot be used in the const IsBuilderRunning.
  std::map<Builder, engine::Ref<framework::View>> builderToView_;
  std::map<Builder, framework::ClipPtr> builderToLikeClip_;
  std::map<Builder, engine::RoutineHandle> builderToRoutine_;
  Builder orderBuilderType_ = Builder::Undefined;
  Builder rewardBuilderType_ = Builder::Undefined;
  bool waitingOrderDelay_ = false;
};

class LeftUIPlaygroundView : public LeftUIBuildersPanel {
 public:
  // These strings have to match the animator's parameter names letter for letter; the compiler
  // cannot catch a mismatch.
  static constexpr const char* IS_FOOTBALLER_AND_WITHBUCKET_WORKING = "isFootballerAndWithBucketWorking";
  static constexpr const char* IS_ONSWING_WORKING = "isOnSwingWorking";
  static constexpr const char* IS_ONSWING_STOMPING = "isOnSwingStomping";

  // Holds two of the three switches. Stomping is left out, as it has its own pair of calls,
  // OnSwingStartStomping and OnSwingFinishStomping.
  std::vector<std::string> isWorkingParameters{IS_FOOTBALLER_AND_WITHBUCKET_WORKING, IS_ONSWING_WORKING};

  void Init(Player* player, board_view::DrawnGridView* gridView, KWRewardAnimationData::IKWRewardAnimationDataProvider* provider,
            framework::IButtonSoundPlayer* soundManager);
  void OnSwingStartStomping();
  void OnSwingFinishStomping();
  void StartWorking();

 protected:
  // This kind overrides just the two steps the base demands; showing, hiding and resetting are
  // inherited.
  engine::Routine BeginNewOrder() override;
  engine::Routine StopEvent() override;
};
