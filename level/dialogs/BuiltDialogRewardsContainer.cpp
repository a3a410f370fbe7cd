/*
 * Builds a view for each item of a reward page, lets the views appear one after another, keeps
 * fireworks going behind them and finally flies them to their destinations. Change fills a map
 * from reward kind to views, which ShowRewards, the fireworks and ShowClaimRewards all read, so it
 * has to run before them. Reset empties that map and the panel and must come between two pages,
 * since Change only adds. The timed work runs as routines and a named repeating call on this
 * object, which Reset stops. The board view lends the pooled effects; without it the rewards still
 * appear and fly, with fewer effects.
 */
#include "level/dialogs/BuiltDialogRewardsContainer.h"

#include <algorithm>
#include <exception>

#include "board_view/DrawnGridView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/views/ParticleViews.h"
#include "framework/views/SortingViews.h"
#include "framework/views/UtilitiesObjects.h"
#include "framework/services/CommonData.h"
#include "shop/views/ItemView.h"

namespace {

using framework::TypeAudio;

// A draw of 0.5 turns 0.9 .. 1.7 into 1.3.
float RandomIn(float min, float max) { return min + (max - min) * engine::Random::Cosmetic().Value(); }
bool Chance(float p) { return engine::Random::Cosmetic().Value() < p; }

}  // namespace

// The callback is stored here and called once the page's last reward kind has appeared. Only two
// kinds get a label sprite; for the others LabelSprite returns null and the label is hidden.
void BuiltDialogRewardsContainer::Init(CommonData* commonData, board_view::DrawnGridView* gridView,
                                       std::function<void()> onCompleteShowRewards) {
  commonData_ = commonData;
  gridView_ = gridView;
  onCompleteShowRewardsAction_ = std::move(onCompleteShowRewards);
  tweenContainer_.Dispose();
  rewardTypeToLabelSprite_.clear();
  rewardTypeToLabelSprite_[RewardType::FirstAttemptDone] = swoopLabelSprite;
  rewardTypeToLabelSprite_[RewardType::DoneWithZeroMovesLeft] = lastMoveLabelSprite;
}

std::shared_ptr<engine::Sprite> BuiltDialogRewardsContainer::LabelSprite(RewardType type) const {
  const auto* sprite = rewardTypeToLabelSprite_.TryGet(type);
  return sprite ? *sprite : nullptr;
}

// Item types without a template of their own share the default one.
const std::string& BuiltDialogRewardsContainer::DefineItemIconTemplate(ItemType type) const {
  switch (type) {
    case ItemType::SuperBundle:
      return rewardItemIconSuperBundleTemplate;
    case ItemType::Boost:
      return rewardItemIconBoostTemplate;
    case ItemType::Life:
      return rewardItemIconLifeTemplate;
    case ItemType::LifeSlot:
      return rewardItemIconLifeSlotTemplate;
    case ItemType::PetSkin:
      return rewardItemIconPetSkinTemplate;
    case ItemType::RoomObjectSlotUnlock:
      return rewardItemIconPetRoomSlotTemplate;
    default:
      return rewardItemIconDefaultTemplate;
  }
}

// Null when the template gives no usable image. Without a sprite provider, or when the lookup
// throws, the icon is still returned with the picture its template came with.
engine::Image* BuiltDialogRewardsContainer::MakeIcon(BuiltDialogRewardView& view, const Item& item,
                                                     framework::ISpriteProvider* spriteProvider) {
  auto* icon = engine::Templates::Instantiate<framework::ImageView>(DefineItemIconTemplate(item.Type),
                                                                    view.IconContainer.Get());
  if (!icon || !icon->Image()) return nullptr;
  if (spriteProvider) {
    try {
      icon->SetSprite(shop_views::ItemViewUtils::ScreenSprite(spriteProvider->ProvideItemSpriteState(item).Normal));
    } catch (const std::exception& e) {
      // The reward still counts and flies; only its picture is missing.
      engine::Log::Get("level")->error("No picture for the reward {}: {}", item.ToString(), e.what());
    }
  }
  return icon->Image();
}

// Views are created for the whole page at once but aren't made to appear here; that is left to
// ShowRewards. An item whose view can't be made is logged and skipped, and the rest of the page
// goes on.
void BuiltDialogRewardsContainer::Change(const Page& rewardShowDatas, framework::ISpriteProvider* spriteProvider) {
  for (const BuiltDialogRewardShowData& data : rewardShowDatas) {
    for (const Item& item : data.Items) {
      auto* view =
          engine::Templates::Instantiate<BuiltDialogRewardView>(rewardViewTemplate, rewardPanelTransform.Get());
      if (!view) {
        engine::Log::Get("level")->error("The reward view template \"{}\" makes no reward view", rewardViewTemplate);
        continue;
      }
      // The claim later reads this item back from the view to find where it should fly.
      view->SetShownItem(item);
      view->SetIcon(MakeIcon(*view, item, spriteProvider));
      if (engine::Image* label = view->LabelImage.Get()) {
        const auto sprite = LabelSprite(data.Type);
        label->SetSprite(sprite);
        label->GetGameObject().SetActive(sprite != nullptr);
      }
      // The number is shown from two up; for a single item the whole counter is switched off.
      if (item.Count > 1) {
        if (engine::Text* counter = view->CounterText.Get()) counter->SetText(std::to_string(item.Count));
      } else if (engine::Transform* counter = view->CounterContainer.Get()) {
        counter->GetGameObject().SetActive(false);
      }
      // Filed under the reward kind, because the dialog releases a page kind by kind.
      rewardTypeToRewardViews_[data.Type].push_back(view);
    }
  }
  ArrangeRewardViews();
}

// Centres the views in rows around the middle of the panel, a short last row included. With three
// to a row, five views give (5 + 2) / 3 = 2 rows; the second has inRow = 2, so its x values are
// -0.5 and 0.5 of the spacing, and the rows lie at y = 0.5 and -0.5 of it.
void BuiltDialogRewardsContainer::ArrangeRewardViews() {
  std::vector<BuiltDialogRewardView*> views;
  for (const auto& [type, list] : rewardTypeToRewardViews_) views.insert(views.end(), list.begin(), list.end());
  const int count = static_cast<int>(views.size());
  const int rows = (count + RewardsPerRow - 1) / RewardsPerRow;
  for (int i = 0; i < count; ++i) {
    const int row = i / RewardsPerRow;
    const int inRow = std::min(RewardsPerRow, count - row * RewardsPerRow);
    const float x = (static_cast<float>(i % RewardsPerRow) - static_cast<float>(inRow - 1) / 2) * rewardSpacing.x;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * rewardSpacing.y;
    if (engine::RectTransform* rt = views[static_cast<std::size_t>(i)]->RectTransform()) {
      // Both anchors go to the parent's centre, as the positions below are offsets from there.
      rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rt->SetAnchoredPosition({x, y});
    }
  }
}

// Returns at once. Calls for several kinds run side by side, each with its own routine.
void BuiltDialogRewardsContainer::ShowRewards(RewardType type, bool isLast) {
  StartRoutine(DoShowRewards(type, isLast));
}

// Plays one kind's views in turn with a pause after each, the last one included, so completion is
// reported one pause after the final view starts. A kind without views reports at once when it is
// the last, which keeps the continue button reachable even if no view could be made.
engine::Routine BuiltDialogRewardsContainer::DoShowRewards(RewardType type, bool isLast) {
  // A copy: a reset during the waits clears the list.
  std::vector<engine::Ref<BuiltDialogRewardView>> views;
  if (const auto* list = rewardTypeToRewardViews_.TryGet(type))
    for (BuiltDialogRewardView* view : *list) views.emplace_back(view);
  for (auto& ref : views) {
    BuiltDialogRewardView* view = ref.Get();
    // A view destroyed during an earlier pause is skipped, without an effect or a pause of its
    // own.
    if (!view) continue;
    if (auto* effect = engine::Templates::Instantiate<framework::ParticleSystemView>(rewardAppearEffectTemplate,
                                                                                     view->EffectContainer.Get())) {
      // Over the board and its HUD; without a board the template's own layer.
      if (gridView_) effect->SetSortingLayerID(gridView_->VideoLayerID);
      effect->Play();
    }
    if (engine::Animator* animator = view->AnimatorCtrl()) animator->Play(BuiltDialogRewardView::AppearStateName);
    ++viewsAppeared_;
    co_await engine::WaitForSeconds(RewardShowingDelay);
  }
  if (isLast && onCompleteShowRewardsAction_) onCompleteShowRewardsAction_();
}

// The first round starts without delay. The name is the handle by which Reset and the dialog's
// Finish cancel the loop.
void BuiltDialogRewardsContainer::ShowSalutesLoop() {
  InvokeRepeating(ShowSalutesName, [this] { ShowSalutes(); }, 0, SalutesPeriod);
}

// One round sends a rocket up on the left and one on the right, and two more in the middle when
// the page has no reward views.
void BuiltDialogRewardsContainer::ShowSalutes() {
  if (Chance(0.15f)) PlaySound(static_cast<int32_t>(TypeAudio::OVATIONS_SOUND));
  // x before y: two draws in one argument list come in the compiler's order.
  auto launch = [this](float minX, float maxX) {
    const float x = RandomIn(minX, maxX);
    const float y = RandomIn(-200, 200);
    LaunchSalute(x, y);
  };
  launch(-600, -300);
  // Nothing stands in the middle: fireworks fill it too.
  if (rewardTypeToRewardViews_.empty()) {
    launch(-200, 100);
    launch(-100, 200);
  }
  launch(300, 600);
}

// Turns an offset from the panel into a world position; without a panel this object's own
// transform serves.
engine::Vector3 BuiltDialogRewardsContainer::PanelPoint(float x, float y) const {
  const engine::Transform* panel = rewardPanelTransform ? rewardPanelTransform.Get() : &GetTransform();
  return panel->TransformPoint({x * saluteSpaceScale, y * saluteSpaceScale, 0});
}

// Picks colour, size and a start delay of up to three seconds at random. With no board, no pool or
// nothing left to pop, the picture is dropped and the sounds may still play.
void BuiltDialogRewardsContainer::LaunchSalute(float x, float y) {
  ++salutesLaunched_;
  const bool yellow = engine::Random::Cosmetic().Value() > 0.5f;
  const float scale = RandomIn(0.9f, 1.7f);
  const float delay = RandomIn(0, 3);
  if (gridView_) {
    auto& pool = yellow ? gridView_->SalutYellowEffectViewPool : gridView_->SalutRedEffectViewPool;
    if (framework::IPooledParticleSystemView* effect = pool ? pool->Pop() : nullptr) {
      effect->SetSortingLayerID(gridView_->VideoLayerID);
      effect->SetLocalScale(scale);
      effect->SetPosition(PanelPoint(x, y));
      framework::Utilities::PlayEffectInContainerWithDelay(*this, &GetTransform(), *effect, delay, true, false);
    }
  }
  // The sounds are drawn separately from the picture and don't wait for its delay. Half the
  // launches are silent; in the other half rocket and bomb are independent, so overall a rocket is
  // heard in 0.5 * 0.35 = 17.5% and a bomb in 22.5% of launches, sometimes both.
  if (Chance(0.5f)) {
    if (Chance(0.35f)) PlaySound(static_cast<int32_t>(TypeAudio::FIREWORK_ROCKET_SOUND));
    if (Chance(0.45f))
      PlaySound(static_cast<int32_t>(Chance(0.5f) ? TypeAudio::BOMB_BIG_SOUND : TypeAudio::BOMB_SOUND));
  }
}

void BuiltDialogRewardsContainer::LaunchBlowUp(float x, float y) {
  ++blowUpsLaunched_;
  if (gridView_) {
    if (framework::IPooledParticleSystemView* splash = gridView_->GetWeddingSplashEffect()) {
      splash->SetSortingLayerID(gridView_->VideoLayerID);
      splash->SetLocalScale(RandomIn(0.9f, 1.7f));
      splash->SetPosition(PanelPoint(x, y));
      framework::Utilities::PlayEffectInContainer(*this, &GetTransform(), *splash, true, false);
    }
  }
  PlaySound(static_cast<int32_t>(TypeAudio::REWARD_SOUND));
}

// Runs as a routine of this object, so a reset before the time is up cancels the splash.
engine::Routine BuiltDialogRewardsContainer::BlowUpAfter(float realSeconds, float x, float y) {
  co_await engine::WaitForSecondsRealtime(realSeconds);
  LaunchBlowUp(x, y);
}

// Starts a flight for every view of the page and returns how many seconds the dialog should wait
// before moving on. The wait is a fraction of the estimated total, shorter between pages than at
// the end; with no views it is 0 and the dialog goes on without a pause.
float BuiltDialogRewardsContainer::ShowClaimRewards(bool isLast) {
  const engine::Transform* dest = rewardDestTransform.Get();
  auto& animations = framework::AnimationManager::Instance();
  int k = 0;
  float delay = 0, total = 0, f = 0;
  for (const auto& [type, views] : rewardTypeToRewardViews_) {
    for (BuiltDialogRewardView* view : views) {
      ++k;
      if (gridView_ && gridView_->ShapeFlyTrailViewPool) {
        if (framework::IPooledTrailRendererView* trail = gridView_->ShapeFlyTrailViewPool->Pop()) {
          // Parented to the view, the trail follows it along the arc. If the pool gives none, the
          // view flies without one.
          trail->SetParent(view->EffectContainer.Get(), false);
          trail->SetSortingLayerID(gridView_->VideoLayerID);
        }
      }
      const engine::Vector3 from = view->Transform()->Position();
      const engine::Vector3 to = ClaimDestination(view->ShownItem(), dest ? dest->Position() : GetTransform().Position());
      // World positions are divided down to units before the duration is worked out, while the
      // flight itself uses the undivided ones.
      const float duration =
          animations.CalcMoveToEndPointDuration(from / CanvasPixelsPerUnit, to / CanvasPixelsPerUnit, 1.0f);
      const float end = framework::AnimationManager::MoveViewAlongArc<framework::IView>(
          &tweenContainer_, view, to, duration, delay, ClaimArcAngle, engine::Ease::InOutCubic, false, {}, {},
          std::nullopt);
      ++flightsStarted_;
      const float x = RandomIn(-50, 50);
      const float y = RandomIn(-300, -200);
      // The splash is timed with the start of this view's flight, as both get the same delay.
      StartRoutine(BlowUpAfter(delay, x, y));
      // The pause before the next flight is this one's end less 0.1 per view so far, but at least
      // 0.2. If the ends come back as 1.0 and 1.2, the steps are 0.9 and 1.0, total grows to 1.9
      // and f to 1.2 + 1.9 = 3.1; the result is 1.86 for the last page and 1.55 for an earlier
      // one.
      const float step = std::max(end - 0.1f * static_cast<float>(k), 0.2f);
      total += step;
      f = std::max(f, end + total);
      // Holds the latest step alone, not the running sum kept in total.
      delay = step;
    }
  }
  return isLast ? f * 0.6f : f * 0.5f;
}

// Asks the provider for the item's place in the level and falls back to the given position when
// there is no provider or it throws.
engine::Vector3 BuiltDialogRewardsContainer::ClaimDestination(const Item& item, engine::Vector3 defaultPosition) const {
  if (!rewardAnimationDataProvider_) return defaultPosition;
  try {
    return rewardAnimationDataProvider_->GetRewardAnimationData(item.Type, item.DefineSubtype(), defaultPosition)
        .EndPosition;
  } catch (const std::exception&) {
    // Stars, pets' and rooms' rewards have no place in the level: the dialog's own.
    return defaultPosition;
  }
}

// Order matters: the routines and the fireworks stop first, then the map lets go of its raw
// pointers, and only then are the views destroyed. The completion callback of a stopped routine
// doesn't come.
void BuiltDialogRewardsContainer::Reset() {
  CancelInvoke(ShowSalutesName);
  StopAllRoutines();
  rewardTypeToRewardViews_.clear();
  if (engine::Transform* panel = rewardPanelTransform.Get())
    for (engine::Transform* child : std::vector<engine::Transform*>(panel->Children()))
      engine::Destroy(&child->GetGameObject());
}

// Ends the flights only; views, routines and fireworks are left to Reset.
void BuiltDialogRewardsContainer::Dispose() { tweenContainer_.Dispose(); }

void BuiltDialogRewardsContainer::OnDestroy() { Dispose(); }

// Does nothing when there is no CommonData or it has no sound manager.
void BuiltDialogRewardsContainer::PlaySound(int32_t typeAudio) {
  if (commonData_ && commonData_->SoundManager) commonData_->SoundManager->PlaySound(typeAudio, false, false);
}
