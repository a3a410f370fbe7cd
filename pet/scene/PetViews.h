#pragma once
// The pet scene's drawn pieces in the room: the pet (its sprite parts, its
// emotions as named states, its fades and the gestures on it), the egg it
// hatches from, and the reward chest of a treasure search.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Text.h"
#include "items/Item.h"
#include "shop/views/ItemView.h"
#include "pet/Pet.h"
#include "pet/PetServices.h"
#include "pet/PetSkins.h"

namespace engine {
class Camera;
}

namespace pet_scene {

// The layer of the pet's touch colliders.
inline constexpr int PetLayer = 9;
inline constexpr const char* PetLayerName = "Pet";

// Loads a pet sprite named by atlas and name; none when either is missing.
std::shared_ptr<engine::Sprite> LoadPetSprite(const PetSprite& sprite);

class PetView final : public engine::Behaviour,
                      public IPetView,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::AnimationEventReceiver {
 public:
  // The pet's animator: a state per emotion, each with its clip.
  static constexpr const char* AnimatorControllerPath = "Animations/Pet/pet_animator";
  static constexpr const char* EmotionIdParamName = "EmotionId";
  static constexpr float FadeDuration = 0.2f;
  static constexpr float FadeEndDelay = 0.3f;
  static constexpr const char* IdleStateName = "Idle";
  static constexpr const char* BumpStateName = "Bump";
  static constexpr const char* CaressStateName = "Caress";
  static constexpr const char* FeedingStateName = "Feeding";
  static constexpr const char* HealingStateName = "Healing";
  // The poses the emotion id leads to from Idle.
  static constexpr const char* HungryStateName = "Hungry";
  static constexpr const char* SickStateName = "Sick";
  // A press held this long, or moved this far, is a caress.
  static constexpr float HeldSeconds = 0.5f;
  static constexpr float SwipePixels = 24;

  // One base part of the pet: its container in the skeleton and its drawing.
  struct Part {
    std::unique_ptr<PetPartContainer> Container;
    engine::Ref<engine::GameObject> Object;
    engine::SpriteRenderer* Renderer = nullptr;
    engine::Vector3 Home;
    // The skin's drawings under this part.
    std::vector<engine::Ref<engine::GameObject>> SkinObjects;
  };

  void Init(IPetSounds* sounds, engine::Camera* camera, bool interactable);
  // The designer's parts: a name, its sprite, its place and drawing order.
  void AddPart(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 at, int order);

  // ---- IPetView
  void SetListener(IPetViewListener* listener) override { listener_ = listener; }
  void PlayPetEmotion(EmotionType emotion) override;
  PetViewSkeleton& Skeleton() override { return skeleton_; }
  void OnSkinApplied() override;

  void FadeOut(bool immediately, std::function<void()> onComplete);
  void FadeIn(bool immediately, std::function<void()> onComplete);
  void Dispose();

  // Gestures: reported to the listener only when the view takes them and the
  // finger (its last or its start position, screen pixels) is on the pet.
  bool TryInteractBump(engine::Vector2 last, engine::Vector2 start);
  bool TryInteractCaress(engine::Vector2 last, engine::Vector2 start);
  bool HitsPet(engine::Vector2 last, engine::Vector2 start) const;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // ---- the state hook's observer
  void OnFeedingAnimationStateExit();
  void OnHealingAnimationStateExit();
  void OnBumpAnimationStateExit();
  void OnCaressAnimationStateExit();

  // ---- sound hooks of the states
  void PlayIdleSound() { Play(framework::TypeAudio::PET_IDLE_SOUND); }
  void PlayHungrySound() { Play(framework::TypeAudio::PET_HUNGRY_SOUND); }
  void PlayEatingSound() { Play(framework::TypeAudio::PET_EATING_SOUND); }
  void PlaySickSound() { Play(framework::TypeAudio::PET_SICK_SOUND); }
  void PlayHealingSound() { Play(framework::TypeAudio::PET_HEALING_SOUND); }
  void PlayBumpSound() { Play(framework::TypeAudio::PET_TAP_REACT_SOUND); }
  void PlayCaressSound() { Play(framework::TypeAudio::PET_SWIPE_REACT_SOUND); }
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;

  // ---- what tests and the scene read
  engine::Animator* GetAnimator() const { return animator_.Get(); }
  const std::string& StateName() const;
  // Seconds into the current state's clip.
  float StateTime() const;
  int EmotionId() const;
  bool FadingIn() const { return fadingIn_; }
  bool FadingOut() const { return fadingOut_; }
  bool AnimatorEnabled() const { return animator_ && animator_->Enabled(); }
  bool Interactable() const { return interactable_; }
  bool HasSavedState() const { return savedState_.has_value(); }
  std::vector<engine::SpriteRenderer*> Renderers() const;
  const std::vector<float>& CapturedAlphas() const { return resetSpriteAlphas_; }
  const std::vector<Part>& Parts() const { return parts_; }
  // The length of a state's clip, 0 for one that loops.
  static float StateDuration(const std::string& state);

  void Update() override;
  void OnDestroy() override;

 private:
  struct SavedState {
    std::string State;
    float NormalizedTime = 0;
  };
  bool ParentActive() const;
  bool ViewActive() const { return IsActiveAndEnabled(); }
  void Play(framework::TypeAudio type);
  engine::Animator& EnsureAnimator();
  void SetAnimatorEnabled(bool enabled);
  void PlayState(const char* state);
  // A reaction resumed part way: its clip plays on from there, then the
  // reaction ends as if it had played whole.
  void ResumeState(const std::string& state, float normalizedTime);
  void EndResume();
  void OnStateLeft(void (PetView::*report)());
  void CaptureAlphas();
  void SetAlphas(float alpha);
  void KillFades();
  void Interrupt();
  void CompleteFadeOut(const std::function<void()>& onComplete);
  void ResetAnimationDefaults();
  void RestoreSavedState();
  void CompleteFadeIn(const std::function<void()>& onComplete);
  void StartAlphaFade(const std::vector<float>& targets, bool in, std::function<void()> onEnd);

  IPetSounds* sounds_ = &NullPetSounds::Instance();
  engine::Camera* camera_ = nullptr;
  bool interactable_ = false;
  IPetViewListener* listener_ = nullptr;
  PetViewSkeleton skeleton_;
  std::vector<Part> parts_;
  std::vector<float> resetSpriteAlphas_;
  std::optional<SavedState> savedState_;
  std::vector<engine::Tween> fadeTweens_;
  bool fadingOut_ = false, fadingIn_ = false;
  engine::Ref<engine::Animator> animator_;
  // Set while the view itself switches states: a state cut short by a new
  // emotion has not ended.
  bool switching_ = false;
  bool resuming_ = false;
  float pressTime_ = 0;
};

// The egg the pet hatches from on the map.
// The way a locked skin unlocks, on its carousel widget: the level that
// gives it, or a chest.
class SkinUnlockedByView : public engine::Behaviour {
 public:
  virtual void Change(const std::vector<int64_t>& p) { (void)p; }
  void Show() { GetGameObject().SetActive(true); }
  void Hide() { GetGameObject().SetActive(false); }
  bool Shown() const { return GetGameObject().ActiveSelf(); }
};

class SkinUnlockedByLevelView final : public SkinUnlockedByView {
 public:
  engine::Ref<engine::Text> levelNumberTextView;
  void Change(const std::vector<int64_t>& p) override;
};

class SkinUnlockedFromChestView final : public SkinUnlockedByView {};

// The two unlock views as object templates.
void RegisterSkinUnlockViewTemplates();
SkinUnlockedByView* CreateUnlockedByLevelView(engine::Transform* parent);
SkinUnlockedByView* CreateUnlockedFromAChestView(engine::Transform* parent);

class PetEggView final : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* AnimatorControllerPath = "Animations/Pet/egg_animator";
  static constexpr const char* HatchingStateName = "Hatching";
  static constexpr const char* UpStateName = "Up";
  static constexpr float HatchingSeconds = 1.6f;
  static constexpr float UpSeconds = 0.9f;

  engine::Ref<engine::Transform> PetViewContainer;
  engine::SpriteRenderer* eggRenderer = nullptr;

  void Init(IPetSounds* sounds, std::function<void()> onCompleteHatchingAction, std::function<void()> onCompleteAction);
  void Show();
  void OnHatchingAnimationStateExit();
  void OnUpAnimationStateExit();
  void PlayHatchSound() { sounds_->PlaySound(framework::TypeAudio::BLOCK_ICE_SOUND); }
  void PlayCaressSound() { sounds_->PlaySound(framework::TypeAudio::PET_SWIPE_REACT_SOUND); }
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
  engine::Animator* GetAnimator() const { return animator_.Get(); }
  // The state of its animator: "" before it is shown and once it is done.
  std::string StateName() const;

 private:
  engine::Animator& EnsureAnimator();

  IPetSounds* sounds_ = &NullPetSounds::Instance();
  std::function<void()> onCompleteHatchingAction_, onCompleteAction_;
  engine::Ref<engine::Animator> animator_;
};

// The chest of a finished search, standing in the room until it is tapped.
class PetSearchRewardChestView final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr const char* ShowRewardsStateName = "ShowRewards";
  static constexpr const char* ShowRewardsIdleStateName = "ShowRewardsIdle";
  static constexpr float ShowRewardsSeconds = 0.45f;
  static constexpr float ScaleInSeconds = 0.3125f;
  static constexpr float FlightSeconds = 1.25f;
  static constexpr float FirstFlightDelay = 0;
  static constexpr float OverlapCoefficient = 0.2f;
  static constexpr float MinFlightDelay = 0;
  static constexpr float ArcAngle = 70;
  static constexpr float CollapseWait = 2.5f;
  static float FinalWait(int views) { return (views > 0 ? 1.0f : 0.25f) * CollapseWait + 0.5f; }

  // Designer values of the template.
  engine::Vector3 PetContainerLocalPosition{1.3f, -2.8f, 0};
  engine::Vector3 PetContainerLocalScale{0.85f, 0.85f, 1};
  engine::Vector2 rewardPositionMinOffset{0, 1.4f};
  engine::Vector2 rewardPositionMaxOffset{2.4f, 2.6f};
  engine::SpriteRenderer* chestRenderer = nullptr;
  engine::Ref<engine::Transform> rewardsContainer;
  engine::Ref<engine::Transform> rewardsEffectsContainer;

  std::function<void()> OnClickAction;
  // The rewards as the game's item views, icon and count, on a screen
  // canvas over the room: each follows its flying reward through the scene
  // camera. None set: the rewards are their icons alone.
  shop_views::IItemViewFactory* itemViewFactory = nullptr;
  engine::Ref<engine::Transform> rewardsCanvas;
  engine::Ref<engine::Camera> rewardsCamera;

  void Init(IPetSounds* sounds);
  void SetChestSprites(std::shared_ptr<engine::Sprite> closed, std::shared_ptr<engine::Sprite> open);
  void Show();
  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  // The reward views of the granted items (none for empty counts and junk),
  // then the opening; onComplete runs once everything is over.
  void ShowRewards(const std::vector<Item>& items, std::function<void()> onComplete);
  void OnShowRewardsAnimationStateEnter();
  void OnShowRewardsAnimationStateExit();
  void OnClickRewardItemView(int index);
  void Dispose();

  // The endpoints of n views fanned out from a chest at (cx, cy): x from the
  // world origin 0, -s, +s, -2s, ..., y above or below the chest by a random
  // amount within the band; `random` gives values in [0, 1].
  static std::vector<engine::Vector3> Endpoints(int n, float cx, float cy, engine::Vector2 minOffset,
                                                engine::Vector2 maxOffset, const std::function<float()>& random);

  const std::vector<engine::Ref<engine::GameObject>>& RewardViews() const { return rewardViews_; }
  // The item views of the rewards, in the same order (none without a factory).
  const std::vector<engine::Ref<engine::GameObject>>& RewardItemViews() const { return rewardItemViews_; }
  const std::vector<engine::Vector3>& Targets() const { return targets_; }
  const std::string& StateName() const { return state_; }
  bool Opened() const { return opened_; }
  int Collapsed() const { return collapsed_; }
  void Update() override;

 private:
  void Collapse(int index);
  engine::GameObject* MakeRewardItemView(engine::GameObject& reward, engine::SpriteRenderer& icon, const Item& item);
  void Keep(const engine::Tween& t) { tweens_.push_back(t); }

  IPetSounds* sounds_ = &NullPetSounds::Instance();
  std::shared_ptr<engine::Sprite> openSprite_;
  std::vector<engine::Ref<engine::GameObject>> rewardViews_;
  std::vector<engine::Ref<engine::GameObject>> rewardItemViews_;
  std::vector<bool> collapsedViews_;
  std::vector<engine::Vector3> targets_;
  std::vector<engine::Tween> tweens_;
  std::function<void()> onShowRewardsCompleteAction_;
  std::string state_;
  float stateTime_ = 0;
  bool opened_ = false;
  int collapsed_ = 0;
};

// Keeps a screen view over a world object: its place through the camera,
// its scale and whether it is shown; it goes when the object goes.
class ScreenFollower final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> content;
  void LateUpdate() override;
};

// A tap on one flying or resting reward view.
class RewardViewTap final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  std::function<void()> onClick;
  void OnPointerClick(engine::PointerEventData&) override {
    if (onClick) onClick();
  }
};

}  // namespace pet_scene
