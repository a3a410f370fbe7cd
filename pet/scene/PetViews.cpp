#include "pet/scene/PetViews.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "framework/animation/AnimationManager.h"
#include "items/Player.h"
#include "shop/views/ItemView.h"
#include "engine/ui/Graphic.h"
#include "pet/SearchingTreasureHelper.h"
#include "pet/PetSkinUnlockManager.h"
#include "meta/menu/MenuBuilders.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"

namespace pet_scene {

namespace {
std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("PetScene"); }

float Alpha(const engine::SpriteRenderer& r) { return r.GetColor().a; }
void SetAlpha(engine::SpriteRenderer& r, float a) {
  auto c = r.GetColor();
  c.a = a;
  r.SetColor(c);
}
}  // namespace

std::shared_ptr<engine::Sprite> LoadPetSprite(const PetSprite& sprite) {
  if (sprite.Atlas.empty() || sprite.Name.empty()) return nullptr;
  const auto atlas = engine::Resources::LoadAtlas(sprite.Atlas);
  return atlas ? atlas->GetSprite(sprite.Name) : nullptr;
}

// ---- PetView ---------------------------------------------------------------------------------------

float PetView::StateDuration(const std::string& state) {
  if (state == FeedingStateName) return 1.2f;
  if (state == HealingStateName) return 1.4f;
  if (state == BumpStateName) return 0.6f;
  if (state == CaressStateName) return 1.0f;
  return 0;  // Idle loops
}

void PetView::AddPart(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 at, int order) {
  Part part;
  part.Container = std::make_unique<PetPartContainer>();
  part.Container->Name = name;
  part.Container->SortingOrder = order;
  engine::GameObject* go = engine::GameObject::Create(name, &GetTransform());
  go->GetTransform().SetLocalPosition(at);
  part.Renderer = go->AddComponent<engine::SpriteRenderer>(std::move(sprite));
  part.Renderer->SetSortingOrder(order);
  part.Object = engine::Ref<engine::GameObject>(go);
  part.Home = at;
  skeleton_.parts.push_back(part.Container.get());
  parts_.push_back(std::move(part));
}

void PetView::Init(IPetSounds* sounds, engine::Camera* camera, bool interactable) {
  sounds_ = sounds ? sounds : &NullPetSounds::Instance();
  camera_ = camera;
  interactable_ = interactable;
  skeleton_.PartIdToContainer = {};
  skeleton_.Init();
  CaptureAlphas();
}

bool PetView::ParentActive() const {
  const engine::Transform* parent = GetTransform().Parent();
  return !parent || parent->GetGameObject().ActiveInHierarchy();
}

void PetView::Play(framework::TypeAudio type) {
  if (interactable_) sounds_->PlaySound(type);
}

std::vector<engine::SpriteRenderer*> PetView::Renderers() const {
  std::vector<engine::SpriteRenderer*> out;
  for (const auto& part : parts_) {
    out.push_back(part.Renderer);
    for (const auto& skin : part.SkinObjects)
      if (auto* go = skin.Get())
        if (auto* r = go->GetComponent<engine::SpriteRenderer>()) out.push_back(r);
  }
  return out;
}

void PetView::CaptureAlphas() {
  resetSpriteAlphas_.clear();
  for (auto* r : Renderers()) resetSpriteAlphas_.push_back(Alpha(*r));
}

void PetView::SetAlphas(float alpha) {
  for (auto* r : Renderers()) SetAlpha(*r, alpha);
}

void PetView::OnSkinApplied() {
  // The skin helper filled the containers: draw what they hold.
  for (auto& part : parts_) {
    for (auto& old : part.SkinObjects)
      if (auto* go = old.Get()) engine::Destroy(go);
    part.SkinObjects.clear();
    if (part.Renderer) part.Renderer->SetEnabled(part.Container->ParentRendererEnabled);
    for (const auto& child : part.Container->Children) {
      engine::GameObject* go = engine::GameObject::Create(child->Name, &part.Object->GetTransform());
      go->GetTransform().SetLocalPosition({child->LocalX, child->LocalY, 0});
      go->GetTransform().SetLocalScale({child->ScaleX, child->ScaleY, child->ScaleZ});
      auto* r = go->AddComponent<engine::SpriteRenderer>(LoadPetSprite(child->Sprite));
      if (!r->GetSprite()) Log()->warn("No sprite {} in {}", child->Sprite.Name, child->Sprite.Atlas);
      r->SetSortingOrder(child->SortingOrder);
      part.SkinObjects.emplace_back(go);
    }
  }
  CaptureAlphas();
}

void PetView::PlayPetEmotion(EmotionType emotion) {
  if (!ViewActive() || fadingIn_ || fadingOut_) return;
  emotionId_ = static_cast<int>(emotion);
  switch (emotion) {
    case EmotionType::Eat: EnterState(FeedingStateName); break;
    case EmotionType::Heal: EnterState(HealingStateName); break;
    case EmotionType::Bump: EnterState(BumpStateName); break;
    case EmotionType::Caress: EnterState(CaressStateName); break;
    case EmotionType::Hungry: PlayHungrySound(); break;
    case EmotionType::Sick: PlaySickSound(); break;
    case EmotionType::Idle: break;
  }
}

void PetView::EnterState(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  if (state == FeedingStateName) PlayEatingSound();
  if (state == HealingStateName) PlayHealingSound();
  if (state == BumpStateName) PlayBumpSound();
  if (state == CaressStateName) PlayCaressSound();
}

void PetView::LeaveState() {
  const std::string left = state_;
  state_ = IdleStateName;
  stateTime_ = 0;
  if (left == FeedingStateName) OnFeedingAnimationStateExit();
  if (left == HealingStateName) OnHealingAnimationStateExit();
  if (left == BumpStateName) OnBumpAnimationStateExit();
  if (left == CaressStateName) OnCaressAnimationStateExit();
}

void PetView::OnFeedingAnimationStateExit() {
  if (listener_) listener_->OnFedingAnimationDone();
}
void PetView::OnHealingAnimationStateExit() {
  if (listener_) listener_->OnHealingAnimationDone();
}
void PetView::OnBumpAnimationStateExit() {
  if (listener_) listener_->OnBumpAnimationDone();
}
void PetView::OnCaressAnimationStateExit() {
  if (listener_) listener_->OnCaressAnimationDone();
}

void PetView::Update() {
  if (!animatorEnabled_) return;
  const float dt = engine::Time::DeltaTime();
  clock_ += dt;
  stateTime_ += dt;
  const float duration = StateDuration(state_);
  if (duration > 0 && stateTime_ >= duration) LeaveState();
  Pose();
}

// The pose of the current state and emotion, from the parts' home places.
void PetView::Pose() {
  const float t = stateTime_;
  const float pi = std::numbers::pi_v<float>;
  float squashX = 1, squashY = 1, headDrop = 0, tilt = 0, earFlap = 0;
  engine::Color tint = engine::Color::White();
  if (state_ == FeedingStateName) {
    headDrop = 0.12f * std::fabs(std::sin(t * 4 * pi));
  } else if (state_ == HealingStateName) {
    const float k = std::sin(t / StateDuration(state_) * pi);
    squashY = 1 + 0.12f * k;
    tint = {1, 1, 0.8f + 0.2f * (1 - k), 1};
  } else if (state_ == BumpStateName) {
    const float k = std::sin(t / StateDuration(state_) * pi);
    squashX = 1 + 0.18f * k;
    squashY = 1 - 0.18f * k;
  } else if (state_ == CaressStateName) {
    tilt = 10 * std::sin(t * 3 * pi);
    earFlap = 0.08f * std::sin(t * 6 * pi);
  } else if (emotionId_ == static_cast<int>(EmotionType::Hungry)) {
    // Head down, swaying slowly: it waits for its meal.
    headDrop = 0.2f;
    tilt = 8 * std::sin(clock_ * 1.5f);
    squashY = 0.97f + 0.015f * std::sin(clock_ * 2);
  } else if (emotionId_ == static_cast<int>(EmotionType::Sick)) {
    headDrop = 0.16f;
    tilt = -6;
    tint = {0.75f, 0.95f, 0.7f, 1};
  } else {
    squashY = 1 + 0.03f * std::sin(clock_ * 2.5f);
  }
  for (auto& part : parts_) {
    auto* go = part.Object.Get();
    if (!go) continue;
    engine::Vector3 p = part.Home;
    const std::string& name = part.Container->Name;
    if (name == "Head" || name == "LeftEar" || name == "RightEar") p.y -= headDrop;
    if (name == "LeftEar") p.y += earFlap;
    if (name == "RightEar") p.y -= earFlap;
    p.y *= squashY;
    p.x *= squashX;
    go->GetTransform().SetLocalPosition(p);
    go->GetTransform().SetLocalEulerAngles({0, 0, name == "Head" ? tilt : 0});
    if (part.Renderer) {
      auto c = tint;
      c.a = Alpha(*part.Renderer);
      part.Renderer->SetColor(c);
    }
  }
  GetTransform().SetLocalScale({squashX, squashY, 1});
}

bool PetView::HitsPet(engine::Vector2 last, engine::Vector2 start) const {
  if (!camera_) return false;
  auto hits = [this](engine::Vector2 screen) {
    const engine::Vector3 w = camera_->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (auto* c : engine::Physics2D::OverlapPointAll({w.x, w.y}))
      if (c->GetGameObject().Layer() == PetLayer) return true;
    return false;
  };
  return hits(last) || hits(start);
}

bool PetView::TryInteractBump(engine::Vector2 last, engine::Vector2 start) {
  if (!ViewActive() || !interactable_ || fadingIn_ || fadingOut_ || !HitsPet(last, start)) return false;
  if (listener_) listener_->OnInteracted(InteractionType::Bump);
  return true;
}

bool PetView::TryInteractCaress(engine::Vector2 last, engine::Vector2 start) {
  if (!ViewActive() || !interactable_ || fadingIn_ || fadingOut_ || !HitsPet(last, start)) return false;
  if (listener_) listener_->OnInteracted(InteractionType::Caress);
  return true;
}

void PetView::OnPointerDown(engine::PointerEventData&) { pressTime_ = engine::Time::UnscaledTime(); }

void PetView::OnPointerUp(engine::PointerEventData& e) {
  const engine::Vector2 d{e.position.x - e.pressPosition.x, e.position.y - e.pressPosition.y};
  const bool swiped = std::hypot(d.x, d.y) >= SwipePixels;
  const bool held = engine::Time::UnscaledTime() - pressTime_ >= HeldSeconds;
  if (swiped || held)
    TryInteractCaress(e.position, e.pressPosition);
  else
    TryInteractBump(e.position, e.pressPosition);
}

// ---- fades

void PetView::KillFades() {
  for (auto& t : fadeTweens_) t.Kill();
  fadeTweens_.clear();
}

void PetView::Interrupt() {
  if (!fadingIn_ && !fadingOut_) return;
  KillFades();
  fadingIn_ = fadingOut_ = false;
  animatorEnabled_ = true;
}

void PetView::StartAlphaFade(const std::vector<float>& targets, bool in, std::function<void()> onEnd) {
  auto renderers = Renderers();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    engine::Ref<engine::SpriteRenderer> r(renderers[i]);
    const float target = in ? (i < targets.size() ? targets[i] : 1.0f) : 0.0f;
    fadeTweens_.push_back(engine::Tweens::To([r] { return r ? Alpha(*r.Get()) : 0.0f; },
                                             [r](float a) {
                                               if (r) SetAlpha(*r.Get(), a);
                                             },
                                             target, FadeDuration, renderers[i]));
  }
  engine::Ref<PetView> self(this);
  fadeTweens_.push_back(engine::Tweens::Delay(FadeEndDelay).SetTarget(this).OnComplete([self, onEnd] {
    if (self && onEnd) onEnd();
  }));
}

void PetView::FadeOut(bool immediately, std::function<void()> onComplete) {
  if (immediately || !ParentActive()) {
    if (ViewActive()) {
      Interrupt();
      CompleteFadeOut(onComplete);
    } else if (onComplete) {
      onComplete();
    }
    return;
  }
  if (!ViewActive() || fadingOut_) return;
  fadingOut_ = true;
  if (fadingIn_) {
    KillFades();
    fadingIn_ = false;
  } else {
    CaptureAlphas();
  }
  animatorEnabled_ = false;
  StartAlphaFade({}, false, [this, onComplete] {
    fadingOut_ = false;
    fadeTweens_.clear();
    animatorEnabled_ = true;
    CompleteFadeOut(onComplete);
  });
}

void PetView::CompleteFadeOut(const std::function<void()>& onComplete) {
  savedState_ = SavedState{state_, StateDuration(state_) > 0 ? stateTime_ / StateDuration(state_) : 0};
  auto renderers = Renderers();
  for (std::size_t i = 0; i < renderers.size() && i < resetSpriteAlphas_.size(); ++i)
    SetAlpha(*renderers[i], resetSpriteAlphas_[i]);
  ResetAnimationDefaults();
  GetGameObject().SetActive(false);
  if (onComplete) onComplete();
}

void PetView::ResetAnimationDefaults() {
  if (!ParentActive()) return;
  animatorEnabled_ = true;
  state_ = IdleStateName;
  stateTime_ = 0;
}

void PetView::RestoreSavedState() {
  if (!savedState_) return;
  state_ = savedState_->State;
  stateTime_ = savedState_->NormalizedTime * StateDuration(state_);
}

void PetView::FadeIn(bool immediately, std::function<void()> onComplete) {
  const bool active = ViewActive();
  if (immediately || !ParentActive() || (active && (fadingIn_ || !fadingOut_))) {
    if (!active) {
      ResetAnimationDefaults();
      GetGameObject().SetActive(true);
      Interrupt();
      RestoreSavedState();
      CompleteFadeIn(onComplete);
    } else if (onComplete) {
      onComplete();
    }
    return;
  }
  fadingIn_ = true;
  std::vector<float> targets;
  ResetAnimationDefaults();
  GetGameObject().SetActive(true);
  if (fadingOut_) {
    KillFades();
    fadingOut_ = false;
    targets = resetSpriteAlphas_;
  } else {
    targets = resetSpriteAlphas_;
    SetAlphas(0);
  }
  RestoreSavedState();
  animatorEnabled_ = false;
  StartAlphaFade(targets, true, [this, onComplete] {
    fadingIn_ = false;
    fadeTweens_.clear();
    animatorEnabled_ = true;
    CompleteFadeIn(onComplete);
  });
}

void PetView::CompleteFadeIn(const std::function<void()>& onComplete) {
  if (savedState_) {
    savedState_.reset();
    if (listener_) listener_->OnReshowed();
  }
  CaptureAlphas();
  if (onComplete) onComplete();
}

void PetView::Dispose() {
  KillFades();
  fadingIn_ = fadingOut_ = false;
  animatorEnabled_ = true;
}

void PetView::OnDestroy() { Dispose(); }

// ---- PetEggView ------------------------------------------------------------------------------------

void PetEggView::Init(IPetSounds* sounds, std::function<void()> onCompleteHatchingAction,
                      std::function<void()> onCompleteAction) {
  sounds_ = sounds ? sounds : &NullPetSounds::Instance();
  onCompleteHatchingAction_ = std::move(onCompleteHatchingAction);
  onCompleteAction_ = std::move(onCompleteAction);
}

void PetEggView::Show() {
  GetGameObject().SetActive(true);
  state_ = HatchingStateName;
  stateTime_ = 0;
  cracked_ = false;
}

void PetEggView::OnHatchingAnimationStateExit() {
  if (onCompleteHatchingAction_) onCompleteHatchingAction_();
}

void PetEggView::OnUpAnimationStateExit() {
  if (onCompleteAction_) onCompleteAction_();
}

void PetEggView::Update() {
  if (state_.empty()) return;
  stateTime_ += engine::Time::DeltaTime();
  const float pi = std::numbers::pi_v<float>;
  if (state_ == HatchingStateName) {
    // Wobbles harder and harder, then cracks.
    const float k = stateTime_ / HatchingSeconds;
    GetTransform().SetLocalEulerAngles({0, 0, 14 * k * std::sin(stateTime_ * 9 * pi)});
    if (!cracked_ && k >= 0.7f) {
      cracked_ = true;
      if (eggRenderer && crackedSprite) eggRenderer->SetSprite(crackedSprite);
      PlayHatchSound();
    }
    if (stateTime_ >= HatchingSeconds) {
      state_ = UpStateName;
      stateTime_ = 0;
      GetTransform().SetLocalEulerAngles({0, 0, 0});
      PlayCaressSound();
      OnHatchingAnimationStateExit();
    }
  } else if (state_ == UpStateName) {
    const float k = std::min(1.0f, stateTime_ / UpSeconds);
    if (eggRenderer) {
      auto c = eggRenderer->GetColor();
      c.a = 1 - k;
      eggRenderer->SetColor(c);
    }
    if (auto* pet = PetViewContainer.Get()) pet->SetLocalPosition({0, 0.9f * std::sin(k * pi / 2), 0});
    if (stateTime_ >= UpSeconds) {
      state_.clear();
      OnUpAnimationStateExit();
    }
  }
}

// ---- PetSearchRewardChestView ----------------------------------------------------------------------

void PetSearchRewardChestView::Init(IPetSounds* sounds) { sounds_ = sounds ? sounds : &NullPetSounds::Instance(); }

void PetSearchRewardChestView::SetChestSprites(std::shared_ptr<engine::Sprite> closed,
                                               std::shared_ptr<engine::Sprite> open) {
  if (chestRenderer) chestRenderer->SetSprite(std::move(closed));
  openSprite_ = std::move(open);
}

void PetSearchRewardChestView::Show() { GetGameObject().SetActive(true); }

void PetSearchRewardChestView::OnClick() {
  if (OnClickAction) OnClickAction();
}

std::vector<engine::Vector3> PetSearchRewardChestView::Endpoints(int n, float cx, float cy, engine::Vector2 minOffset,
                                                                 engine::Vector2 maxOffset,
                                                                 const std::function<float()>& random) {
  std::vector<engine::Vector3> out;
  if (n <= 0) return out;
  const float s = 2 * maxOffset.x / static_cast<float>(n);
  float x = 0;
  (void)cx;
  for (int i = 0; i < n; ++i) {
    if (i > 0) x += (i % 2 == 1 ? -1.0f : 1.0f) * static_cast<float>(i) * s;
    const float b = random() > 0.5f ? 1.0f : -1.0f;
    const float lo = cy + b * minOffset.y, hi = cy + b * maxOffset.y;
    out.push_back({x, lo + (hi - lo) * random(), 0});
  }
  return out;
}

engine::GameObject* PetSearchRewardChestView::MakeRewardItemView(engine::GameObject& reward,
                                                                engine::SpriteRenderer& icon, const Item& item) {
  engine::Transform* canvas = rewardsCanvas.Get();
  if (!itemViewFactory || !canvas) return nullptr;
  engine::GameObject* holder = engine::RectTransform::CreateObject("RewardItemView", canvas);
  try {
    shop_views::ItemView* view = itemViewFactory->GenerateItemView(&holder->GetTransform(), item);
    if (!view) throw std::logic_error("no item view");
    // Pet things have no screen picture of their own: the reward's icon stands in.
    if (auto* image = view->Image(); image && !image->ActiveSprite() && icon.GetSprite()) image->SetSprite(icon.GetSprite());
    auto* follower = holder->AddComponent<ScreenFollower>();
    follower->target = engine::Ref<engine::GameObject>(&reward);
    follower->camera = rewardsCamera;
    follower->content = engine::Ref<engine::GameObject>(&view->GetGameObject());
    follower->LateUpdate();
    // The item view draws the icon now, with its count.
    icon.SetColor({1, 1, 1, 0});
    return holder;
  } catch (const std::exception& e) {
    engine::Log::Get("PetScene")->error("The reward {} has no item view: {}", framework::EnumToString(item.Type), e.what());
    engine::Destroy(holder);
    return nullptr;
  }
}

void ScreenFollower::LateUpdate() {
  engine::GameObject* t = target.Get();
  if (!t) {
    engine::Destroy(&GetGameObject());
    return;
  }
  if (auto* c = content.Get()) c->SetActive(t->ActiveInHierarchy());
  const engine::Camera* cam = camera.Get();
  if (!cam) return;
  const engine::Vector3 at = cam->WorldToScreenPoint(t->GetTransform().Position());
  GetTransform().SetPosition({at.x, at.y, 0});
  GetTransform().SetLocalScale(t->GetTransform().LocalScale());
}

void PetSearchRewardChestView::ShowRewards(const std::vector<Item>& items, std::function<void()> onComplete) {
  rewardViews_.clear();
  rewardItemViews_.clear();
  collapsedViews_.clear();
  engine::Transform* parent = rewardsContainer.Get() ? rewardsContainer.Get() : &GetTransform();
  const engine::Vector3 at = GetTransform().Position();
  int index = 0;
  for (const Item& item : items) {
    if (item.Count <= 0 || ItemUtils::IsJunk(item.Type)) continue;
    engine::GameObject* go = engine::GameObject::Create("Reward" + std::to_string(index), parent);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale({0, 0, 0});
    const auto subtype = item.DefineSubtype();
    auto state = Player::GetInstance().IsInitialized()
                     ? shop_views::ItemViewUtils::ScreenSpriteState(
                           Player::GetInstance().DefineItemManager(subtype).GetItemWidgetSpriteState(subtype))
                     : framework::SpriteState{};
    auto* r = go->AddComponent<engine::SpriteRenderer>(state.Normal);
    r->SetSortingOrder(40);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    auto* tap = go->AddComponent<RewardViewTap>();
    engine::Ref<PetSearchRewardChestView> self(this);
    tap->onClick = [self, index] {
      if (self) self->OnClickRewardItemView(index);
    };
    rewardViews_.emplace_back(go);
    rewardItemViews_.emplace_back(MakeRewardItemView(*go, *r, item));
    collapsedViews_.push_back(false);
    ++index;
  }
  onShowRewardsCompleteAction_ = std::move(onComplete);
  opened_ = true;
  // The opening: the lid comes up with the reward sound, then the fan-out.
  state_ = ShowRewardsStateName;
  stateTime_ = 0;
  OnShowRewardsAnimationStateEnter();
}

void PetSearchRewardChestView::OnShowRewardsAnimationStateEnter() {
  sounds_->PlaySound(framework::TypeAudio::REWARD_SOUND);
  if (chestRenderer && openSprite_) chestRenderer->SetSprite(openSprite_);
}

void PetSearchRewardChestView::Update() {
  if (state_ != ShowRewardsStateName) return;
  stateTime_ += engine::Time::DeltaTime();
  if (stateTime_ >= ShowRewardsSeconds) {
    state_ = ShowRewardsIdleStateName;
    OnShowRewardsAnimationStateExit();
  }
}

void PetSearchRewardChestView::OnShowRewardsAnimationStateExit() {
  const int n = static_cast<int>(rewardViews_.size());
  const engine::Vector3 c = GetTransform().Position();
  targets_ = Endpoints(n, c.x, c.y, rewardPositionMinOffset, rewardPositionMaxOffset,
                       [] { return engine::Random::Value(); });
  engine::Ref<PetSearchRewardChestView> self(this);
  auto finish = [self, n] {
    if (!self) return;
    self->Keep(engine::Tweens::Delay(FinalWait(n)).SetTarget(self.Get()).OnComplete([self] {
      if (!self) return;
      auto done = std::move(self->onShowRewardsCompleteAction_);
      self->Dispose();
      if (done) done();
    }));
  };
  if (n == 0) {
    finish();
    return;
  }
  const auto delays = framework::AnimationManager::ArcStartDelays(n, FlightSeconds, FirstFlightDelay,
                                                                  OverlapCoefficient, MinFlightDelay);
  const float tanHalf = std::tan(ArcAngle * 0.5f * std::numbers::pi_v<float> / 180);
  for (int i = 0; i < n; ++i) {
    auto* go = rewardViews_[static_cast<std::size_t>(i)].Get();
    if (!go) continue;
    engine::Transform& t = go->GetTransform();
    const engine::Vector3 from = t.Position(), to = targets_[static_cast<std::size_t>(i)];
    const engine::Vector3 mid{(from.x + to.x) / 2, (from.y + to.y) / 2, 0};
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The control point off the chord's middle bends the flight by the arc angle.
    const engine::Vector3 control{mid.x - dy * tanHalf * 0.5f, mid.y + dx * tanHalf * 0.5f + std::fabs(dx) * 0.3f, 0};
    const float delay = delays[static_cast<std::size_t>(i)];
    engine::Ref<engine::Transform> tr(&t);
    Keep(engine::Tweens::Delay(delay).SetTarget(go).OnComplete([self, tr] {
      if (self && tr) self->Keep(engine::Tweens::Scale(*tr.Get(), engine::Vector3{1, 1, 1}, ScaleInSeconds));
    }));
    const bool last = i + 1 == n;
    Keep(engine::Tweens::MovePath(t, control, to, FlightSeconds)
             .SetDelay(delay)
             .SetEase(engine::Ease::OutQuart)
             .OnComplete([self, i, last, finish] {
               if (!self) return;
               self->Keep(engine::Tweens::Delay(CollapseWait).SetTarget(self.Get()).OnComplete([self, i] {
                 if (self) self->Collapse(i);
               }));
               if (last) finish();
             }));
  }
}

void PetSearchRewardChestView::OnClickRewardItemView(int index) { Collapse(index); }

void PetSearchRewardChestView::Collapse(int index) {
  if (index < 0 || index >= static_cast<int>(rewardViews_.size())) return;
  auto* go = rewardViews_[static_cast<std::size_t>(index)].Get();
  if (!go || !go->ActiveSelf() || collapsedViews_[static_cast<std::size_t>(index)]) return;
  collapsedViews_[static_cast<std::size_t>(index)] = true;
  ++collapsed_;
  sounds_->PlaySound(framework::TypeAudio::BONUS_SOUND);
  // A short burst where the reward was, in the effects' container.
  engine::Transform* parent = rewardsEffectsContainer.Get() ? rewardsEffectsContainer.Get() : &GetTransform();
  engine::GameObject* burst = engine::GameObject::Create("ClickableRewardBox", parent);
  burst->GetTransform().SetPosition(go->GetTransform().Position());
  auto* r = burst->AddComponent<engine::SpriteRenderer>(LoadPetSprite({"Sprites/PetScene/ui", "ready_glow"}));
  r->SetSortingOrder(41);
  engine::Ref<engine::GameObject> b(burst);
  Keep(engine::Tweens::Scale(burst->GetTransform(), engine::Vector3{1.6f, 1.6f, 1}, 0.35f).OnComplete([b] {
    if (b) engine::Destroy(b.Get());
  }));
  go->SetActive(false);
}

void PetSearchRewardChestView::Dispose() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
  engine::Destroy(&GetGameObject());
}

// ---- the unlock views of locked skins

void SkinUnlockedByLevelView::Change(const std::vector<int64_t>& p) {
  if (p.empty()) return;
  // The number in the game's own words for a level ("Level 6").
  menus::build::SetLabel(levelNumberTextView,
                         LanguageManager::GetInstance().GetFormattedTextArgs(LanguageManager::TextPlace::LEVEL_NAME, true, p[0]));
}

void RegisterSkinUnlockViewTemplates() {
  using namespace menus::build;
  engine::Templates::Register(std::string(PetSkinUnlockManager::UnlockedByLevelTemplate), [](engine::Transform* parent) {
    GameObject* go = Box(std::string(PetSkinUnlockManager::UnlockedByLevelTemplate), parent, Size{160, 40}, At{0, 0});
    auto* view = go->AddComponent<SkinUnlockedByLevelView>();
    GameObject* text = Box("LevelNumber", &go->GetTransform(), Size{160, 40}, At{0, 0});
    view->levelNumberTextView = engine::Ref<engine::Text>(FittedText(text, "", 30, 16, kInk));
    return go;
  });
  engine::Templates::Register(std::string(PetSkinUnlockManager::UnlockedFromChestTemplate), [](engine::Transform* parent) {
    GameObject* go = Box(std::string(PetSkinUnlockManager::UnlockedFromChestTemplate), parent, Size{160, 40}, At{0, 0});
    go->AddComponent<SkinUnlockedFromChestView>();
    GameObject* icon = Box("Chest", &go->GetTransform(), Size{48, 42}, At{0, 0});
    const std::string atlas(SearchingTreasureHelper::ChestSprite::ChestsAtlas);
    icon->AddComponent<engine::Image>(LoadPetSprite({atlas, "chest_day1"}))->SetRaycastTarget(false);
    return go;
  });
}

SkinUnlockedByView* CreateUnlockedByLevelView(engine::Transform* parent) {
  return engine::Templates::Instantiate<SkinUnlockedByLevelView>(PetSkinUnlockManager::UnlockedByLevelTemplate, parent);
}

SkinUnlockedByView* CreateUnlockedFromAChestView(engine::Transform* parent) {
  return engine::Templates::Instantiate<SkinUnlockedFromChestView>(PetSkinUnlockManager::UnlockedFromChestTemplate,
                                                                   parent);
}

}  // namespace pet_scene
