/*
 * Runs the left panel on which builders order board pieces and hand out rewards. The On...
 * handlers turn events into coroutines; the shared base plays the order, hit, reward and like
 * sequences on the quest panel, and the two derived views supply BeginNewOrder and StopEvent for
 * their own characters. Sequences can overlap, so two flags order them: waitingRewardDelay_ holds
 * a pending reward's activation until the reward is on show, and in the houseless view
 * waitingOrderDelay_ holds the next order until a builder has finished its like clip. A missing
 * view, clip or animator shortens a sequence but does not stop it.
 */
#include "level/LeftUIBuildersPanels.h"

#include <algorithm>
#include <string>

#include "board/ShapeType.h"
#include "board_view/DrawnGridView.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ButtonSound.h"
#include "items/BaseItemEffectManager.h"
#include "items/Inventory.h"
#include "items/Player.h"

namespace {

// An item store's named picture as the screen draws it.
std::shared_ptr<engine::Sprite> ScreenSprite(const SpriteRef& sprite) {
  return sprite ? engine::Resources::LoadSprite("Sprites/" + sprite->Name) : nullptr;
}

void PlaySound(framework::IButtonSoundPlayer* sound, framework::TypeAudio type) {
  if (sound) sound->PlaySound(static_cast<int32_t>(type), false, false);
}

}  // namespace

// ---- small views

void OrderResourceView::ShowRemain(int32_t count, int32_t /*delta*/) {
  // Takes the new total, not a change: the delta is ignored and the text is simply overwritten.
  remain_ = count;
  if (engine::Text* text = countText.Get()) text->SetText(std::to_string(count));
}

void OrderResourceView::ResetInternals() {
  ImageView::ResetInternals();
  ShowRemain(0, 0);
}

// A count of 0 or less clears the label instead of printing a zero. ShowReward passes 0 for
// effects, which therefore appear as a picture without a number.
void RewardItemContainerView::Init(std::shared_ptr<engine::Sprite> picture, int32_t count) {
  count_ = count;
  if (engine::Image* image = itemImage.Get()) image->SetSprite(std::move(picture));
  if (engine::Text* text = countText.Get()) text->SetText(count > 0 ? std::to_string(count) : std::string());
}

// ---- the shared panel

void LeftUIBuildersPanel::Keep(Player* player, board_view::DrawnGridView* gridView,
                               KWRewardAnimationData::IKWRewardAnimationDataProvider* provider,
                               framework::IButtonSoundPlayer* soundManager) {
  // Plain pointers that the panel does not own; they must outlive its routines. Each may be null,
  // and the code that uses it then falls back or skips that part.
  player_ = player;
  gridView_ = gridView;
  rewardAnimationDataProvider_ = provider;
  soundManager_ = soundManager;
}

void LeftUIBuildersPanel::SetupBuildersItemEffectManager(KWRewardBuildersItemEffectManager& manager) {
  // The reward view has to be set on the panel before this call, or the manager is given null.
  manager.RewardItemView = rewardItemContainerView.Get();
}

engine::Vector3 LeftUIBuildersPanel::RequiredResourcePosition() const {
  return requiredResourceView ? requiredResourceView->Position() : engine::Vector3{};
}

void LeftUIBuildersPanel::ShowView(const engine::Ref<framework::View>& view, bool show) {
  if (framework::View* v = view.Get()) {
    // Reset comes before the switch, so a view shown again starts from its initial state and not
    // from where the last clip or flight left it.
    v->ResetInternals();
    if (show) v->Show();
    else v->Hide();
  }
}

// Returns the panel to its idle look: the bubble, mission, box, heart and reward item are hidden,
// while the exclamation and the inner containers are shown, ready for when the bubble opens.
void LeftUIBuildersPanel::ResetAnimations(bool stopAllRoutines) {
  if (stopAllRoutines) StopAllRoutines();
  // Flights are dropped before the views are reset; a tween still running would move the reward
  // away from its place again.
  tweens_.Dispose();
  questPanelFluctationRoutine_ = {};
  // The routine that would lower this flag may just have been stopped, and a later pending
  // activation would then wait for ever.
  waitingRewardDelay_ = false;
  for (const auto* hidden : {&bubbleImageView, &missionPanelView, &rewardBoxView, &heartImageView}) ShowView(*hidden, false);
  // This reference has its own view type and cannot join the list above, so it is converted to a
  // plain view reference here.
  if (rewardItemContainerView) ShowView(engine::Ref<framework::View>(rewardItemContainerView.Get()), false);
  for (const auto* shown : {&explamationImageView, &requiredResourceContainerView, &rerwardItemContainerView, &rewardItemTextView})
    ShowView(*shown, true);
  if (requiredResourceView) requiredResourceView->ResetInternals();
}

// Of the reward types, the two that break ice or pins get a sound here; the rest pass silently.
// ActivateReward hands this to the grid view as a callback, so the effect decides when it is
// heard.
void LeftUIBuildersPanel::PlayActivationSound(ItemType itemType) {
  if (itemType == ItemType::EffectRandomBreakIce || itemType == ItemType::EffectRandomBreakPin)
    PlaySound(soundManager_, framework::TypeAudio::BOMB_SOUND);
}

// Ends at once when the clip, the panel or its animator is missing, so the sequences built on it
// still reach their later steps, such as calling the activation.
engine::Routine LeftUIBuildersPanel::PlayQuestPanel(framework::ClipPtr clip) {
  if (clip && questPanelView && questPanelView->AnimatorCtrl()) co_await questPanelView->PlayAnimationBySpeedMod(clip, 1);
}

engine::Routine LeftUIBuildersPanel::PlayQuestPanelFluctationAnimation() {
  // An endless chain in one kept routine: stopping it ends the chain.
  for (;;) {
    if (!questPanelFluctationClips.empty()) {
      // The upper bound is excluded: with two clips k is 0 or 1. With no clips the loop goes on
      // with the pauses alone.
      const int k = engine::Random::Range(0, static_cast<int>(questPanelFluctationClips.size()));
      co_await PlayQuestPanel(questPanelFluctationClips[static_cast<std::size_t>(k)]);
    }
    co_await engine::WaitForSeconds(QuestPanelFluctationMinDelay + engine::Random::Value() * (QuestPanelFluctationMaxDelay -
                                                                                             QuestPanelFluctationMinDelay));
  }
}

// A clip cut off midway leaves its views displaced, so the three it may have moved are reset by
// hand.
void LeftUIBuildersPanel::StopQuestPanelFluctationAnimation() {
  questPanelFluctationRoutine_.Stop();
  questPanelFluctationRoutine_ = {};
  for (const auto* view : {&bubbleImageView, &missionPanelView, &explamationImageView})
    if (framework::View* v = view->Get()) v->ResetInternals();
}

engine::Routine LeftUIBuildersPanel::PlayQuestPanelHitAnimation(int32_t newCount, int32_t delta) {
  // The number changes before the clip starts, so the count is right even while the hit is still
  // playing.
  if (requiredResourceView) requiredResourceView->ShowRemain(newCount, delta);
  co_await PlayQuestPanel(questPanelHitClip);
}

engine::Routine LeftUIBuildersPanel::PlayQuestPanelLastHitAnimation() {
  // Both animations use the quest panel's animator. If the chain were left running, its next clip
  // could break into the last hit or the reward that follows.
  StopQuestPanelFluctationAnimation();
  co_await PlayQuestPanel(questPanelLastHitClip);
  if (missionPanelView) missionPanelView->Hide();
}

engine::Routine LeftUIBuildersPanel::PlayLikeAnimation() {
  if (heartImageView) heartImageView->Show();
  co_await PlayQuestPanel(questPanelLikeClip);
  if (heartImageView) heartImageView->Hide();
}

// Puts an order on show. BeginNewOrder may hold this back until the previous order's builder is
// done, so the picture and count are set after it and do not overwrite an order still being
// closed.
engine::Routine LeftUIBuildersPanel::NewOrder(ShapeType type, int32_t count) {
  co_await BeginNewOrder();
  if (requiredResourceView) {
    std::shared_ptr<engine::Sprite> picture;
    if (player_) picture = ScreenSprite(player_->Inventory().TryGetCompositeItemWidgetSpriteState(type).Normal);
    // The board's own picture of the piece where the store names none that loads.
    if (!picture && gridView_) picture = gridView_->ShapeSprite(type);
    // If neither source has a picture, the earlier one stays in place and the count is still
    // updated.
    if (picture) requiredResourceView->SetSprite(std::move(picture));
    requiredResourceView->ShowRemain(count, 0);
  }
  if (bubbleImageView) bubbleImageView->Show();
  if (missionPanelView) missionPanelView->Show();
  co_await PlayQuestPanel(questPanelNewOrderClip);
  // The handle is kept so that the last hit can end the chain. It starts after the new order clip,
  // for both need the same animator.
  questPanelFluctationRoutine_ = StartRoutine(PlayQuestPanelFluctationAnimation());
}

// Closes an order without a reward. Unlike UnavailableReward it shows no heart, though StopEvent
// still lets a houseless builder play its like clip.
engine::Routine LeftUIBuildersPanel::CancelEvent() {
  co_await PlayQuestPanelLastHitAnimation();
  co_await StopEvent();
}

engine::Routine LeftUIBuildersPanel::UnavailableReward() {
  co_await PlayQuestPanelLastHitAnimation();
  co_await StopEvent();
  co_await PlayLikeAnimation();
}

// Opens the reward box, puts the item behind it and collapses the box to reveal it. The item is
// left visible, since ActivateReward later flies it from this spot.
engine::Routine LeftUIBuildersPanel::ShowReward(RewardPtr rewardInfo) {
  co_await engine::WaitForFixedUpdate();
  if (rewardBoxView) rewardBoxView->Show();
  co_await PlayQuestPanel(questPanelRewardBoxClip);
  // A reward without a subtype is treated as its own subtype, so the root type can be found the
  // same way in both cases.
  const ItemSubtype subType = rewardInfo->SubRewardType.value_or(ItemSubtype(rewardInfo->RewardType));
  const ItemType root = ItemUtils::DefineRootItemType(subType);
  std::shared_ptr<engine::Sprite> picture;
  int32_t count = 0;
  const engine::Vector3 at = rewardItemContainerView ? rewardItemContainerView->Position() : engine::Vector3{};
  if (ItemUtils::IsEffect(root)) {
    // Effects are not kept in an item store, so their picture comes from the animation data, and
    // the count stays 0 to leave the label empty.
    if (rewardAnimationDataProvider_)
      picture = ScreenSprite(rewardAnimationDataProvider_->GetRewardAnimationData(root, subType, at).RewardSprite);
  } else {
    if (player_) picture = ScreenSprite(player_->GetItemManager(root).GetItemWidgetSpriteState(subType).Normal);
    // The board's picture is a fallback for board pieces alone: another subtype whose store has no
    // picture is shown without one.
    if (const ShapeType* shape = std::get_if<ShapeType>(&subType); !picture && shape && gridView_)
      picture = gridView_->ShapeSprite(*shape);
    count = rewardInfo->CountReward;
  }
  if (rewardItemContainerView) {
    rewardItemContainerView->Init(std::move(picture), count);
    rewardItemContainerView->Show();
  }
  if (rerwardItemContainerView) rerwardItemContainerView->Show();
  PlaySound(soundManager_, framework::TypeAudio::BONUS_SOUND);
  co_await PlayQuestPanel(questPanelRewardBoxCollapseClip);
  if (rewardBoxView) rewardBoxView->Hide();
}

// Flies the reward to its target, plays its effect there, then calls onComplete and closes the
// order. The order matters: the reward takes hold after the player has seen it arrive.
engine::Routine LeftUIBuildersPanel::ActivateReward(RewardPtr rewardInfo, EventsOfBuildersCtrl::ActivationAction onComplete) {
  const ItemSubtype subType = rewardInfo->SubRewardType.value_or(ItemSubtype(rewardInfo->RewardType));
  const ItemType root = ItemUtils::DefineRootItemType(subType);
  // Without a reward view the flight and effect are skipped, yet onComplete is still called, so
  // the reward itself is not lost.
  if (RewardItemContainerView* container = rewardItemContainerView.Get()) {
    // Without animation data the end is the start, and the reward takes effect where it stands.
    const engine::Vector3 end = rewardAnimationDataProvider_
                                    ? rewardAnimationDataProvider_->GetRewardAnimationData(root, subType, container->Position()).EndPosition
                                    : container->Position();
    // On an overlay canvas the way is in pixels: the flight keeps to a
    // reward's usual length.
    const engine::Vector3 from = container->Position();
    const float duration =
        std::min(framework::AnimationManager::Instance().CalcMoveToEndPointDuration(from, end, 1.0f), MaxRewardFlightSeconds);
    // The arc's sign follows the direction: -25 when the reward starts below its target, 25 when
    // it starts level with it or above.
    const float flight = framework::AnimationManager::MoveViewAlongArc<RewardItemContainerView>(
        &tweens_, container, end, duration, 0, from.y - end.y < 0 ? -25.0f : 25.0f, engine::Ease::InCubic, false, {}, {},
        std::nullopt);
    // The call only starts the tween and returns its length, so the routine has to wait that long
    // itself before the effect can begin at the target.
    co_await engine::WaitForSeconds(flight);
    // The effect's length comes back in the same way; with no grid view it is 0 and the sequence
    // moves straight on.
    const float effect = gridView_ ? gridView_->PlayRewardEffect(container, root, subType,
                                                                 [this, root] { PlayActivationSound(root); })
                                   : 0.0f;
    co_await engine::WaitForSeconds(effect);
    container->Hide();
  }
  co_await engine::WaitForFixedUpdate();
  if (onComplete) onComplete();
  co_await StopEvent();
  co_await PlayLikeAnimation();
}

engine::Routine LeftUIBuildersPanel::ImmediateReward(RewardPtr rewardInfo, EventsOfBuildersCtrl::ActivationAction activation) {
  // The mission has to leave the bubble first, because the reward box opens in its stead.
  co_await PlayQuestPanelLastHitAnimation();
  co_await ShowReward(rewardInfo);
  co_await ActivateReward(rewardInfo, std::move(activation));
}

engine::Routine LeftUIBuildersPanel::PendingReward(RewardPtr rewardInfo) {
  // Raised before the first wait and lowered when the reward is fully on show. An activation that
  // arrives in between waits for it and does not start flying an item that is still in its box.
  waitingRewardDelay_ = true;
  co_await PlayQuestPanelLastHitAnimation();
  co_await ShowReward(rewardInfo);
  waitingRewardDelay_ = false;
}

engine::Routine LeftUIBuildersPanel::ActivatePendingReward(RewardPtr rewardInfo, EventsOfBuildersCtrl::ActivationAction activation) {
  // Passes straight through when the reward is already on show.
  co_await engine::WaitWhile([this] { return waitingRewardDelay_; });
  co_await ActivateReward(rewardInfo, std::move(activation));
}

// Each event starts its own routine and returns at once; nothing queues them here, so their order
// depends on the flags.
void LeftUIBuildersPanel::OnNewOrder(ShapeType type, int32_t count) { StartRoutine(NewOrder(type, count)); }
void LeftUIBuildersPanel::OnChangeShapesCount(int32_t newCount, int32_t delta) {
  StartRoutine(PlayQuestPanelHitAnimation(newCount, delta));
}
void LeftUIBuildersPanel::OnCancelEvent() { StartRoutine(CancelEvent()); }
void LeftUIBuildersPanel::OnShowUnavailableReward() { StartRoutine(UnavailableReward()); }
// The coroutine takes the reward by value, so it holds its own pointer through the waits after
// this reference is gone. The sound action is unused, since sounds go through the kept sound
// player.
void LeftUIBuildersPanel::OnShowAndActivateRewardImmediately(const RewardPtr& rewardInfo,
                                                             EventsOfBuildersCtrl::ActivationAction activation,
                                                             EventsOfBuildersCtrl::SoundAction) {
  StartRoutine(ImmediateReward(rewardInfo, std::move(activation)));
}
void LeftUIBuildersPanel::OnShowPendingReward(const RewardPtr& rewardInfo) { StartRoutine(PendingReward(rewardInfo)); }
void LeftUIBuildersPanel::OnActivatePendingReward(const RewardPtr& rewardInfo,
                                                  EventsOfBuildersCtrl::ActivationAction activation,
                                                  EventsOfBuildersCtrl::SoundAction) {
  StartRoutine(ActivatePendingReward(rewardInfo, std::move(activation)));
}

// ---- houseless: three builders

void LeftUIHouselessView::Init(Player* player, board_view::DrawnGridView* gridView,
                               KWRewardAnimationData::IKWRewardAnimationDataProvider* provider,
                               framework::IButtonSoundPlayer* soundManager, int64_t zoneId) {
  Keep(player, gridView, provider, soundManager);
  // The builder routines look up their view and like clip in these two tables, so Init must run
  // before Show starts the animations.
  builderToView_ = {{Builder::Hummer, builderHummerView},
                    {Builder::Foreman, builderForemanView},
                    {Builder::SpiritLevel, builderSpiritLevelView}};
  builderToLikeClip_ = {{Builder::Hummer, builderHummerLikeClip},
                        {Builder::Foreman, builderForemanLikeClip},
                        {Builder::SpiritLevel, builderSpiritLevelLikeClip}};
  ResetAnimations(true);
  if (zoneId != 1 && zoneId != 2) return;  // other zones keep the designer's decorations
  if (spiritLevelIndicatorImage) spiritLevelIndicatorImage->SetActive(zoneId == 2);
  // For zone 2 the first post is loaded from "Sprites/Zones/Zone_2/Builders/post00".
  const std::string folder = "Sprites/Zones/Zone_" + std::to_string(zoneId) + "/Builders/";
  const std::pair<engine::Ref<engine::Image>*, const char*> decorations[] = {
      {&spiritLevelImage, "spiritLevel"}, {&postImage0, "post00"}, {&postImage1, "post01"}, {&postImage2, "post02"}};
  for (const auto& [image, name] : decorations)
    if (engine::Image* i = image->Get()) i->SetSprite(engine::Resources::LoadSprite(folder + name));
}

void LeftUIHouselessView::Show() {
  LeftUIBuildersPanel::Show();
  StartBuildersAnimations();
}

void LeftUIHouselessView::Hide() {
  LeftUIBuildersPanel::Hide();
  // Hiding also stops every routine, so a reward still in flight is dropped and its activation is
  // not called.
  ResetAnimations(true);
}

// Clears what the base does not know about. The order flag must fall here: the LikeThen that would
// lower it has been stopped, and BeginNewOrder would wait on it without end.
void LeftUIHouselessView::ResetAnimations(bool stopAllRoutines) {
  LeftUIBuildersPanel::ResetAnimations(stopAllRoutines);
  orderBuilderType_ = Builder::Undefined;
  rewardBuilderType_ = Builder::Undefined;
  builderToRoutine_.clear();
  waitingOrderDelay_ = false;
}

// A builder with no entry, as after a stop or reset, counts as not running.
bool LeftUIHouselessView::IsBuilderRunning(Builder builder) const {
  const auto it = builderToRoutine_.find(builder);
  return it != builderToRoutine_.end() && it->second.IsRunning();
}

engine::Routine LeftUIHouselessView::PlayBuilderSimultaniousAnimation(Builder builder, framework::ClipPtr clip) {
  framework::View* view = builderToView_[builder].Get();
  // The length test protects the loop below: a clip that takes no time would be replayed for ever
  // without giving the frame a chance to go on.
  if (!view || !view->AnimatorCtrl() || !clip || clip->length <= 0) co_return;
  for (;;) co_await view->PlayAnimationBySpeedMod(clip, 1);
}

engine::Routine LeftUIHouselessView::PlayOnce(Builder builder, framework::ClipPtr clip) {
  framework::View* view = builderToView_[builder].Get();
  if (view && view->AnimatorCtrl() && clip) co_await view->PlayAnimationBySpeedMod(clip, 1);
}

// The start clip plays once, then the second clip repeats until the routine is stopped, which
// keeps the builder in its pause for as long as the order is open.
engine::Routine LeftUIHouselessView::PauseThenLoop(Builder builder, framework::ClipPtr start, framework::ClipPtr loop) {
  co_await PlayOnce(builder, std::move(start));
  co_await PlayBuilderSimultaniousAnimation(builder, std::move(loop));
}

// Plays the thanks and then opens the way for the next order. The flag is lowered before next
// begins, because next is usually an endless loop and code after it would not be reached.
engine::Routine LeftUIHouselessView::LikeThen(Builder builder, engine::Routine next) {
  co_await PlayOnce(builder, builderToLikeClip_[builder]);
  waitingOrderDelay_ = false;
  co_await std::move(next);
}

// Gives each builder one routine: the one who placed the order pauses, the others work, and the
// one just served plays its like clip first. Both choices come from the two builder fields, so
// they must be set before the call.
void LeftUIHouselessView::StartBuildersAnimations() {
  auto routineOf = [this](Builder builder) -> engine::Routine {
    const bool paused = builder == orderBuilderType_;
    switch (builder) {
      case Builder::Hummer:
        return paused ? PauseThenLoop(builder, builderHummerPauseStartClip, builderHummerPauseFinishClip)
                      : PlayBuilderSimultaniousAnimation(builder, builderHummerWorkClip);
      case Builder::Foreman:
        // The foreman has a single pause clip, so his routine ends after it while the other two
        // repeat theirs.
        return paused ? PlayOnce(builder, builderForemanPauseClip)
                      : PlayBuilderSimultaniousAnimation(builder, builderForemanWorkClip);
      default:
        return paused ? PauseThenLoop(builder, builderSpiritLevelPauseStartClip, builderSpiritLevelPauseFinishClip)
                      : PlayBuilderSimultaniousAnimation(builder, builderSpiritLevelWorkClip);
    }
  };
  for (Builder builder : {Builder::Hummer, Builder::Foreman, Builder::SpiritLevel}) {
    engine::Routine routine = routineOf(builder);
    if (builder == rewardBuilderType_) routine = LikeThen(builder, std::move(routine));
    builderToRoutine_[builder] = StartRoutine(std::move(routine));
  }
  // Cleared so that the like is played once; the next start would otherwise thank the same builder
  // again.
  rewardBuilderType_ = Builder::Undefined;
}

// Also forgets who ordered. A caller that still needs that builder has to copy it first, as
// StopEvent does.
void LeftUIHouselessView::StopBuildersAnimations() {
  orderBuilderType_ = Builder::Undefined;
  for (auto& [builder, handle] : builderToRoutine_) handle.Stop();
  builderToRoutine_.clear();
}

engine::Routine LeftUIHouselessView::BeginNewOrder() {
  // Holds the order until the last builder's like clip is over. Stopping the animations earlier
  // would cut off LikeThen, the step that lowers this flag.
  co_await engine::WaitWhile([this] { return waitingOrderDelay_; });
  StopBuildersAnimations();
  co_await engine::WaitForFixedUpdate();
  waitingOrderDelay_ = true;
  // The upper bound is excluded, so the result is 1, 2 or 3, one value for each of the three
  // builders.
  orderBuilderType_ = static_cast<Builder>(engine::Random::Range(1, 4));
  StartBuildersAnimations();
}

// Closes the order: the builder who asked for it becomes the one to play the like clip, and all
// three start again. If the foreman ordered, he likes and then works, while the other two go
// straight to work.
engine::Routine LeftUIHouselessView::StopEvent() {
  if (bubbleImageView) bubbleImageView->Hide();
  const Builder liking = orderBuilderType_;
  StopBuildersAnimations();
  // Set after the stop and before the start, so the restart finds the builder who is to give
  // thanks.
  rewardBuilderType_ = liking;
  co_await engine::WaitForFixedUpdate();
  // Without a builder to like, nothing would ever let the next order in.
  if (rewardBuilderType_ == Builder::Undefined) waitingOrderDelay_ = false;
  StartBuildersAnimations();
}

// ---- playground: animator switches

void LeftUIPlaygroundView::Init(Player* player, board_view::DrawnGridView* gridView,
                                KWRewardAnimationData::IKWRewardAnimationDataProvider* provider,
                                framework::IButtonSoundPlayer* soundManager) {
  Keep(player, gridView, provider, soundManager);
  ResetAnimations(true);
}

// Switched on here and off by OnSwingFinishStomping, so the calls have to come in pairs.
void LeftUIPlaygroundView::OnSwingStartStomping() {
  if (engine::Animator* a = AnimatorCtrl()) a->SetBool(IS_ONSWING_STOMPING, true);
}

void LeftUIPlaygroundView::OnSwingFinishStomping() {
  if (engine::Animator* a = AnimatorCtrl()) a->SetBool(IS_ONSWING_STOMPING, false);
}

// Sets every working switch, which also undoes the one that BeginNewOrder turned off, without
// having to remember which it was.
void LeftUIPlaygroundView::StartWorking() {
  if (engine::Animator* a = AnimatorCtrl())
    for (const std::string& name : isWorkingParameters) a->SetBool(name, true);
}

// One working switch picked at random goes off, so one character stops while the others go on.
// Nothing waits for an earlier order here, unlike in the houseless view.
engine::Routine LeftUIPlaygroundView::BeginNewOrder() {
  co_await engine::WaitForFixedUpdate();
  if (engine::Animator* a = AnimatorCtrl(); a && !isWorkingParameters.empty()) {
    const int k = engine::Random::Range(0, static_cast<int>(isWorkingParameters.size()));
    a->SetBool(isWorkingParameters[static_cast<std::size_t>(k)], false);
  }
}

engine::Routine LeftUIPlaygroundView::StopEvent() {
  if (bubbleImageView) bubbleImageView->Hide();
  StartWorking();
  // With nothing to wait for, this is what makes the function a coroutine, so callers can await it
  // like the houseless one.
  co_return;
}
