#pragma once
// The rewards of the win dialog: one view per reward item, grouped by reward
// kind, that appear one after another with a small burst; the fireworks
// that run behind them; and the claim, where the shown rewards fly off to
// the dialog's destination point one after another.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/collections/OrderedMap.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/ScreenViews.h"
#include "items/Item.h"
#include "items/KWReward.h"
#include "level/CurrentLevel.h"

class CommonData;
namespace board_view {
class DrawnGridView;
}
namespace framework {
class ISpriteProvider;
}

// One kind of reward of a page, and where on the bar's fill it appears
// (the first page only).
struct BuiltDialogRewardShowData {
  CurrentLevel::LevelRewardType Type = CurrentLevel::LevelRewardType::Normal;
  std::vector<Item> Items;
  float SliderNormalizedValue = 0;
};

// One reward item: its icon, its count and the label of its reward kind.
class BuiltDialogRewardView : public framework::RectTransformView {
 public:
  static constexpr const char* AppearStateName = "Appear";

  // ---- designer-set
  engine::Ref<engine::Transform> ItemContainer;
  engine::Ref<engine::Transform> IconContainer;
  engine::Ref<engine::Transform> CounterContainer;
  engine::Ref<engine::Text> CounterText;
  engine::Ref<engine::Image> LabelImage;
  engine::Ref<engine::Transform> EffectContainer;

  // The item it shows.
  const Item& ShownItem() const { return item_; }
  void SetShownItem(const Item& item) { item_ = item; }
  engine::Image* Icon() const { return icon_.Get(); }
  void SetIcon(engine::Image* icon) { icon_ = icon; }

 private:
  Item item_;
  engine::Ref<engine::Image> icon_;
};

class BuiltDialogRewardsContainer : public engine::Behaviour {
 public:
  using RewardType = CurrentLevel::LevelRewardType;
  using Page = std::deque<BuiltDialogRewardShowData>;
  static constexpr float RewardShowingDelay = 0.2f;  // between two views, scaled seconds
  static constexpr float SalutesPeriod = 1.5f;
  static constexpr const char* ShowSalutesName = "ShowSalutes";
  static constexpr float ClaimArcAngle = 35.0f;
  // The canvas counts this many pixels a world unit (as the UI sprites do):
  // the flights' lengths are measured in world units.
  static constexpr float CanvasPixelsPerUnit = 100.0f;

  // ---- designer-set
  std::string rewardViewTemplate;
  std::string rewardItemIconSuperBundleTemplate, rewardItemIconBoostTemplate, rewardItemIconLifeTemplate,
      rewardItemIconLifeSlotTemplate, rewardItemIconPetSkinTemplate, rewardItemIconPetRoomSlotTemplate,
      rewardItemIconDefaultTemplate;
  std::shared_ptr<engine::Sprite> swoopLabelSprite, lastMoveLabelSprite;
  std::string rewardAppearEffectTemplate;
  engine::Ref<engine::Transform> rewardPanelTransform;
  engine::Ref<engine::Transform> rewardDestTransform;
  // Firework places are given in a space 1200 wide around the panel's
  // centre; this scales them to the canvas.
  float saluteSpaceScale = 0.3f;
  // The views of a page stand in centred rows this far apart.
  engine::Vector2 rewardSpacing{70, 84};
  static constexpr int RewardsPerRow = 4;

  void Init(CommonData* commonData, board_view::DrawnGridView* gridView, std::function<void()> onCompleteShowRewards);
  // Where each claimed reward flies (crystals to the crystal bar, ...); without
  // one, or for a kind it does not place, to rewardDestTransform.
  void SetRewardAnimationDataProvider(KWRewardAnimationData::IKWRewardAnimationDataProvider* provider) {
    rewardAnimationDataProvider_ = provider;
  }
  // The end of a claimed reward's flight.
  engine::Vector3 ClaimDestination(const Item& item, engine::Vector3 defaultPosition) const;
  // Makes the views of one page.
  void Change(const Page& rewardShowDatas, framework::ISpriteProvider* spriteProvider);
  void ShowRewards(RewardType type, bool isLast);
  engine::Routine DoShowRewards(RewardType type, bool isLast);
  void ShowSalutesLoop();
  void ShowSalutes();
  void LaunchSalute(float x, float y);
  void LaunchBlowUp(float x, float y);
  // Sends every shown reward flying; answers how long to wait before the
  // next page (or the end), in real seconds.
  float ShowClaimRewards(bool isLast);
  void Reset();
  void Dispose();
  void OnDestroy() override;

  const std::string& DefineItemIconTemplate(ItemType type) const;

  // ---- what it shows
  const framework::OrderedMap<RewardType, std::vector<BuiltDialogRewardView*>>& RewardTypeToRewardViews() const {
    return rewardTypeToRewardViews_;
  }
  std::shared_ptr<engine::Sprite> LabelSprite(RewardType type) const;
  int SalutesLaunched() const { return salutesLaunched_; }
  int BlowUpsLaunched() const { return blowUpsLaunched_; }
  int ViewsAppeared() const { return viewsAppeared_; }
  int FlightsStarted() const { return flightsStarted_; }
  framework::TweenContainer& Tweens() { return tweenContainer_; }

 private:
  void ArrangeRewardViews();
  void PlaySound(int32_t typeAudio);
  engine::Vector3 PanelPoint(float x, float y) const;
  engine::Routine BlowUpAfter(float realSeconds, float x, float y);
  engine::Image* MakeIcon(BuiltDialogRewardView& view, const Item& item, framework::ISpriteProvider* spriteProvider);

  CommonData* commonData_ = nullptr;
  KWRewardAnimationData::IKWRewardAnimationDataProvider* rewardAnimationDataProvider_ = nullptr;
  board_view::DrawnGridView* gridView_ = nullptr;
  std::function<void()> onCompleteShowRewardsAction_;
  framework::TweenContainer tweenContainer_;
  framework::OrderedMap<RewardType, std::shared_ptr<engine::Sprite>> rewardTypeToLabelSprite_;
  framework::OrderedMap<RewardType, std::vector<BuiltDialogRewardView*>> rewardTypeToRewardViews_;
  int salutesLaunched_ = 0;
  int blowUpsLaunched_ = 0;
  int viewsAppeared_ = 0;
  int flightsStarted_ = 0;
};
