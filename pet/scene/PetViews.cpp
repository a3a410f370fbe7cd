/*
 * Drives the drawn pet, its hatching egg and the reward chest through animator states, skin
 * sprites, fades, pointer input and tweens. A pet's reactions run in its animator, and state-exit
 * hooks report their end to the listener unless the view itself forced the change. A fade-out
 * saves the current state with its progress, restores the normal alphas and deactivates the
 * object; the next fade-in takes that state up again. Saved alphas are matched to renderers by
 * position, so the renderer list has to keep its order between capture and use. The chest builds
 * its rewards first, then opens, flies them out along curves, collapses them, destroys itself and
 * calls the completion callback.
 */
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
// Keeps the colour's red, green and blue, so a tinted sprite stays tinted through a fade.
void SetAlpha(engine::SpriteRenderer& r, float a) {
  auto c = r.GetColor();
  c.a = a;
  r.SetColor(c);
}
}  // namespace

// Gives null when the atlas or sprite name is empty or the atlas does not load, so callers must
// cope with a missing picture.
std::shared_ptr<engine::Sprite> LoadPetSprite(const PetSprite& sprite) {
  if (sprite.Atlas.empty() || sprite.Name.empty()) return nullptr;
  const auto atlas = engine::Resources::LoadAtlas(sprite.Atlas);
  return atlas ? atlas->GetSprite(sprite.Name) : nullptr;
}

// ---- PetView ---------------------------------------------------------------------------------------

float PetView::StateDuration(const std::string& state) {
  // Zero covers an unknown state, a state without a clip and a looping clip alike. ResumeState and
  // the fade-out code read zero as "no progress worth restoring". The length is the clip's own,
  // without the state's speed.
  const auto controller = engine::AnimatorController::Load(AnimatorControllerPath);
  const engine::AnimatorState* s = controller ? controller->FindState(state) : nullptr;
  if (!s || !s->clip || s->clip->loop) return 0;
  return s->clip->length;
}

// Creates or adopts the animator on the first call and returns the cached one afterwards. The
// early return also keeps the exit hooks below from being registered twice, which would report
// each reaction's end twice.
engine::Animator& PetView::EnsureAnimator() {
  if (auto* a = animator_.Get()) return *a;
  auto* a = GetGameObject().GetComponent<engine::Animator>();
  if (!a) a = GetGameObject().AddComponent<engine::Animator>();
  a->SetController(engine::AnimatorController::Load(AnimatorControllerPath));
  animator_ = engine::Ref<engine::Animator>(a);
  // The state hook: the ends of the reactions go to the listener.
  a->OnStateExit(FeedingStateName, [this] { OnStateLeft(&PetView::OnFeedingAnimationStateExit); });
  a->OnStateExit(HealingStateName, [this] { OnStateLeft(&PetView::OnHealingAnimationStateExit); });
  a->OnStateExit(BumpStateName, [this] { OnStateLeft(&PetView::OnBumpAnimationStateExit); });
  a->OnStateExit(CaressStateName, [this] { OnStateLeft(&PetView::OnCaressAnimationStateExit); });
  return *a;
}

// Takes the report as a member pointer so that the four hooks share one guard. An exit raised
// while PlayState is switching is swallowed, so a reaction cut short by another state is not
// reported as finished.
void PetView::OnStateLeft(void (PetView::*report)()) {
  if (!switching_) (this->*report)();
}

void PetView::SetAnimatorEnabled(bool enabled) { EnsureAnimator().SetEnabled(enabled); }

void PetView::PlayState(const char* state) {
  // A resumed clip has to be let go first, otherwise it would keep playing over the state chosen
  // here.
  EndResume();
  switching_ = true;
  EnsureAnimator().Play(state);
  switching_ = false;
}

// Enters the state, then moves a one-shot clip on to where it had stopped. The fraction is turned
// into seconds with the clip length: 0.25 of a 2 second clip starts at 0.5 seconds. A looping
// state, or progress of zero, is left as PlayState started it.
void PetView::ResumeState(const std::string& state, float normalizedTime) {
  PlayState(state.c_str());
  const float length = StateDuration(state);
  if (length <= 0 || normalizedTime <= 0) return;  // a pose loops: it simply goes on
  engine::Animator& animator = EnsureAnimator();
  const auto& controller = animator.Controller();
  const engine::AnimatorState* s = controller ? controller->FindState(state) : nullptr;
  if (!s || !s->clip) return;
  // The controller waits in the state while the clip plays on.
  animator.PlayClip(s->clip, s->speed);
  animator.SetPlaybackTime(static_cast<double>(normalizedTime) * length);
  // Set last, because PlayState above goes through EndResume, which clears the flag. From here on
  // Update watches for the clip's end.
  resuming_ = true;
}

// Does nothing unless a clip is being resumed, so it can be called before any state change.
void PetView::EndResume() {
  if (!resuming_) return;
  resuming_ = false;
  if (auto* a = animator_.Get()) a->ReleasePlayback();
}

void PetView::Update() {
  if (!resuming_) return;
  engine::Animator* a = animator_.Get();
  // The playback can vanish without EndResume having run; the flag is then dropped so that
  // StateTime goes back to the controller's clock.
  if (!a || !a->HasPlayback()) {
    resuming_ = false;
    return;
  }
  if (!a->IsPlaybackDone()) return;
  // The idle state is entered directly and not through PlayState. With switching_ still false,
  // leaving the reaction reaches the listener like a normal end, so a reaction that was
  // interrupted by hiding still reports that it is done.
  resuming_ = false;
  a->ReleasePlayback();
  // Its end, as the controller's transition would take it.
  a->Play(IdleStateName);
}

// The static empty string gives the returned reference something to point to when there is no
// animator.
const std::string& PetView::StateName() const {
  static const std::string none;
  return animator_ ? animator_->CurrentStateName() : none;
}

// Returns seconds, not a fraction. During a resume the time comes from the playback clock, since
// the controller's own state time does not follow the resumed clip; otherwise the controller's
// fraction is multiplied by the clip length.
float PetView::StateTime() const {
  if (!animator_) return 0;
  if (resuming_) return static_cast<float>(animator_->PlaybackTime());
  const std::string& state = animator_->CurrentStateName();
  const auto& controller = animator_->Controller();
  const engine::AnimatorState* s = controller ? controller->FindState(state) : nullptr;
  return s && s->clip ? animator_->CurrentStateNormalizedTime() * s->clip->length : 0;
}

int PetView::EmotionId() const { return animator_ ? animator_->GetInteger(EmotionIdParamName) : 0; }

// Returns true when the event name belongs to one of the sound hooks and false for other names. A
// new sound event in a clip needs a row in this table, or it is reported as unhandled.
bool PetView::OnAnimationEvent(const engine::AnimationEvent& event) {
  static const std::pair<const char*, void (PetView::*)()> hooks[] = {
      {"PlayIdleSound", &PetView::PlayIdleSound},       {"PlayHungrySound", &PetView::PlayHungrySound},
      {"PlayEatingSound", &PetView::PlayEatingSound},   {"PlaySickSound", &PetView::PlaySickSound},
      {"PlayHealingSound", &PetView::PlayHealingSound}, {"PlayBumpSound", &PetView::PlayBumpSound},
      {"PlayCaressSound", &PetView::PlayCaressSound}};
  for (const auto& [name, hook] : hooks)
    if (event.function == name) {
      (this->*hook)();
      return true;
    }
  return false;
}

// The container lives on the heap and is owned by the part, while the skeleton keeps a bare
// pointer to it. Growth of parts_ moves the owners but not the containers, so those pointers stay
// valid. The pointer must be handed to the skeleton before the part is moved away.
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

// Call this after the parts have been added, as the alpha snapshot at the end covers just the
// renderers that exist by then. A null sounds argument is replaced by the shared NullPetSounds
// instance, so Play can use the pointer without checking it.
void PetView::Init(IPetSounds* sounds, engine::Camera* camera, bool interactable) {
  sounds_ = sounds ? sounds : &NullPetSounds::Instance();
  camera_ = camera;
  interactable_ = interactable;
  skeleton_.PartIdToContainer = {};
  skeleton_.Init();
  EnsureAnimator();
  CaptureAlphas();
}

bool PetView::ParentActive() const {
  const engine::Transform* parent = GetTransform().Parent();
  return !parent || parent->GetGameObject().ActiveInHierarchy();
}

// A view that is not interactable stays silent, even though its clips still raise their sound
// events.
void PetView::Play(framework::TypeAudio type) {
  if (interactable_) sounds_->PlaySound(type);
}

// The order is each part's own renderer followed by its skin renderers. The saved alphas are
// indexed by this order, so a change here affects fades as well.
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
    // Objects of the previous skin go first; otherwise applying a second skin would stack its
    // sprites on the old ones.
    for (auto& old : part.SkinObjects)
      if (auto* go = old.Get()) engine::Destroy(go);
    part.SkinObjects.clear();
    // The container decides whether the part's own sprite is drawn together with the skin's
    // children or is replaced by them.
    if (part.Renderer) part.Renderer->SetEnabled(part.Container->ParentRendererEnabled);
    for (const auto& child : part.Container->Children) {
      engine::GameObject* go = engine::GameObject::Create(child->Name, &part.Object->GetTransform());
      go->GetTransform().SetLocalPosition({child->LocalX, child->LocalY, 0});
      go->GetTransform().SetLocalScale({child->ScaleX, child->ScaleY, child->ScaleZ});
      // A sprite that cannot be loaded leaves the object in place without a picture and logs a
      // warning, so the remaining children are still built.
      auto* r = go->AddComponent<engine::SpriteRenderer>(LoadPetSprite(child->Sprite));
      if (!r->GetSprite()) Log()->warn("No sprite {} in {}", child->Sprite.Name, child->Sprite.Atlas);
      r->SetSortingOrder(child->SortingOrder);
      part.SkinObjects.emplace_back(go);
    }
  }
  // The renderer list has just changed, so the old snapshot no longer lines up with it by index.
  CaptureAlphas();
}

// Requests made while the view is hidden or fading are dropped, not queued. Reactions jump
// straight to their state by name, while poses just change the animator's integer parameter.
void PetView::PlayPetEmotion(EmotionType emotion) {
  if (!ViewActive() || fadingIn_ || fadingOut_) return;
  EnsureAnimator().SetInteger(EmotionIdParamName, static_cast<int>(emotion));
  switch (emotion) {
    case EmotionType::Eat: PlayState(FeedingStateName); break;
    case EmotionType::Heal: PlayState(HealingStateName); break;
    case EmotionType::Bump: PlayState(BumpStateName); break;
    case EmotionType::Caress: PlayState(CaressStateName); break;
    // The poses: the controller's transitions follow the id.
    case EmotionType::Idle:
    case EmotionType::Hungry:
    case EmotionType::Sick: break;
  }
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

// Either end of the gesture on the pet is enough, so a swipe that starts on the pet and ends
// beside it counts. A swipe that merely crosses the pet between its two ends does not. Without a
// camera nothing is hit.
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

// True means that the gesture landed on the pet and was accepted, whether or not a listener was
// there to hear of it. It starts no animation itself; that is left to the listener.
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

// Unscaled time lets a hold be measured even when game time is slowed or stopped.
void PetView::OnPointerDown(engine::PointerEventData&) { pressTime_ = engine::Time::UnscaledTime(); }

// A long move or a long press is a caress, and a short tap is a bump. The move is the straight
// distance between press and release: 30 pixels across and 40 up make 50, which is compared with
// SwipePixels. A finger that wanders and returns to its start counts as unmoved, though it may
// still count as held.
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

// Stops a running fade and switches the animator back on. The alphas stay wherever the tweens left
// them, so a caller that needs full values has to set them itself.
void PetView::Interrupt() {
  if (!fadingIn_ && !fadingOut_) return;
  KillFades();
  fadingIn_ = fadingOut_ = false;
  SetAnimatorEnabled(true);
}

// Starts one tween per renderer plus a separate delay that announces the end, so onEnd comes even
// when there is nothing to fade. When fading in, a renderer without a stored target goes to 1:
// with targets 1 and 0.5 and three renderers, the third ends at 1.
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
  // The callers' callbacks capture a plain this pointer, so this reference has to be checked
  // before they run.
  engine::Ref<PetView> self(this);
  fadeTweens_.push_back(engine::Tweens::Delay(FadeEndDelay).SetTarget(this).OnComplete([self, onEnd] {
    if (self && onEnd) onEnd();
  }));
}

// With the immediate flag or an inactive parent, the hide is finished on the spot, and a view
// already hidden just calls back. In the animated case a call on a hidden view, or one already
// fading out, returns without calling onComplete.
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
    // The fade-in is reversed from its present alphas. No new snapshot is taken here, because it
    // would store half-faded values as the normal ones.
    KillFades();
    fadingIn_ = false;
  } else {
    CaptureAlphas();
  }
  // The animator is off while the tweens change the alphas, and it is switched on again before
  // CompleteFadeOut reads its state.
  SetAnimatorEnabled(false);
  StartAlphaFade({}, false, [this, onComplete] {
    fadingOut_ = false;
    fadeTweens_.clear();
    SetAnimatorEnabled(true);
    CompleteFadeOut(onComplete);
  });
}

// The order matters: the state is saved before the reset to idle overwrites it, and the alphas are
// put back before the object is deactivated, so the next show starts from a fully visible pet.
void PetView::CompleteFadeOut(const std::function<void()>& onComplete) {
  engine::Animator& animator = EnsureAnimator();
  const float length = StateDuration(animator.CurrentStateName());
  // For a resumed clip the fraction comes from the playback clock: 1.5 seconds into a 2 second
  // clip gives 0.75. This lets a reaction be hidden and shown several times without losing its
  // place.
  const float at = resuming_ && length > 0 ? StateTime() / length : animator.CurrentStateNormalizedTime();
  savedState_ = SavedState{animator.CurrentStateName(), at};
  auto renderers = Renderers();
  for (std::size_t i = 0; i < renderers.size() && i < resetSpriteAlphas_.size(); ++i)
    SetAlpha(*renderers[i], resetSpriteAlphas_[i]);
  ResetAnimationDefaults();
  GetGameObject().SetActive(false);
  if (onComplete) onComplete();
}

void PetView::ResetAnimationDefaults() {
  // Under an inactive parent the animator is left alone.
  if (!ParentActive()) return;
  EnsureAnimator().SetEnabled(true);
  PlayState(IdleStateName);
}

void PetView::RestoreSavedState() {
  // The saved state is read but not cleared, because CompleteFadeIn still needs it to tell a
  // return from a first showing.
  if (!savedState_ || savedState_->State.empty()) return;
  ResumeState(savedState_->State, savedState_->NormalizedTime);
}

void PetView::FadeIn(bool immediately, std::function<void()> onComplete) {
  const bool active = ViewActive();
  // This branch also takes an active view that is already shown or already fading in; there is
  // nothing to start, so it just calls back. A hidden view is brought up at once, with its saved
  // state.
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
    // A fade-out is turned round without setting the alphas to zero, so there is no flash: a
    // sprite that had dropped to 0.4 climbs from 0.4 to its stored value.
    KillFades();
    fadingOut_ = false;
    targets = resetSpriteAlphas_;
  } else {
    targets = resetSpriteAlphas_;
    // CompleteFadeOut left the sprites at their normal alphas, so they have to be cleared before
    // the fade can raise them.
    SetAlphas(0);
  }
  // The state is put back before the animator is switched off, so the pet appears in the state it
  // was hidden in and goes on from there when the fade ends.
  RestoreSavedState();
  SetAnimatorEnabled(false);
  StartAlphaFade(targets, true, [this, onComplete] {
    fadingIn_ = false;
    fadeTweens_.clear();
    SetAnimatorEnabled(true);
    CompleteFadeIn(onComplete);
  });
}

// A saved state exists just when the view was hidden before, so the first showing does not trigger
// OnReshowed. It is cleared ahead of the listener call; if the listener hides the pet again at
// once, the newly saved state is not wiped.
void PetView::CompleteFadeIn(const std::function<void()>& onComplete) {
  if (savedState_) {
    savedState_.reset();
    if (listener_) listener_->OnReshowed();
  }
  CaptureAlphas();
  if (onComplete) onComplete();
}

// May run more than once, since OnDestroy calls it again and each step tolerates having nothing to
// stop.
void PetView::Dispose() {
  EndResume();
  KillFades();
  fadingIn_ = fadingOut_ = false;
  if (auto* a = animator_.Get()) a->SetEnabled(true);
}

void PetView::OnDestroy() { Dispose(); }

// ---- PetEggView ------------------------------------------------------------------------------------

engine::Animator& PetEggView::EnsureAnimator() {
  if (auto* a = animator_.Get()) return *a;
  auto* a = GetGameObject().GetComponent<engine::Animator>();
  if (!a) a = GetGameObject().AddComponent<engine::Animator>();
  a->SetController(engine::AnimatorController::Load(AnimatorControllerPath));
  animator_ = engine::Ref<engine::Animator>(a);
  // The two exits mark the two stages: leaving the hatching state calls the first action given to
  // Init, and leaving the up state calls the second.
  a->OnStateExit(HatchingStateName, [this] { OnHatchingAnimationStateExit(); });
  a->OnStateExit(UpStateName, [this] { OnUpAnimationStateExit(); });
  return *a;
}

void PetEggView::Init(IPetSounds* sounds, std::function<void()> onCompleteHatchingAction,
                      std::function<void()> onCompleteAction) {
  sounds_ = sounds ? sounds : &NullPetSounds::Instance();
  onCompleteHatchingAction_ = std::move(onCompleteHatchingAction);
  onCompleteAction_ = std::move(onCompleteAction);
  EnsureAnimator();
}

// Starts just the hatching state; moving on to UpStateName is left to the controller.
void PetEggView::Show() {
  GetGameObject().SetActive(true);
  engine::Animator& animator = EnsureAnimator();
  animator.SetEnabled(true);
  animator.Play(HatchingStateName);
}

// Reports a name for the two egg states alone; in any other state, or before the animator exists,
// the result is empty.
std::string PetEggView::StateName() const {
  if (!animator_) return "";
  const std::string& state = animator_->CurrentStateName();
  return state == HatchingStateName || state == UpStateName ? state : "";
}

bool PetEggView::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function == "PlayHatchSound") PlayHatchSound();
  else if (event.function == "PlayCaressSound") PlayCaressSound();
  else return false;
  return true;
}

void PetEggView::OnHatchingAnimationStateExit() {
  if (onCompleteHatchingAction_) onCompleteHatchingAction_();
}

void PetEggView::OnUpAnimationStateExit() {
  if (onCompleteAction_) onCompleteAction_();
}

// ---- PetSearchRewardChestView ----------------------------------------------------------------------

void PetSearchRewardChestView::Init(IPetSounds* sounds) { sounds_ = sounds ? sounds : &NullPetSounds::Instance(); }

// The closed picture is shown at once, while the open one is kept until the opening begins.
void PetSearchRewardChestView::SetChestSprites(std::shared_ptr<engine::Sprite> closed,
                                               std::shared_ptr<engine::Sprite> open) {
  if (chestRenderer) chestRenderer->SetSprite(std::move(closed));
  openSprite_ = std::move(open);
}

void PetSearchRewardChestView::Show() { GetGameObject().SetActive(true); }

void PetSearchRewardChestView::OnClick() {
  if (OnClickAction) OnClickAction();
}

// Spreads n end points around x = 0 by stepping left and right with growing strides. With n = 3
// and maxOffset.x = 3 the spacing is 2, so x runs 0, then 0 - 2 = -2, then -2 + 4 = 2. Zero or
// fewer items give an empty list.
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
    // The first draw picks above or below the centre, and the second a height between the two
    // offsets. With cy = 1, offsets 0.5 and 2, the lower side and a draw of 0.5, the band runs
    // from 0.5 to -1 and y is -0.25.
    const float b = random() > 0.5f ? 1.0f : -1.0f;
    const float lo = cy + b * minOffset.y, hi = cy + b * maxOffset.y;
    out.push_back({x, lo + (hi - lo) * random(), 0});
  }
  return out;
}

// Builds a canvas view that shadows the reward object in the scene. Null means no such view could
// be made, and the reward then keeps showing its own icon, because the icon is hidden only after
// everything else has succeeded.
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
    // Run once by hand so the view starts at the reward's position and scale instead of waiting
    // for its first regular update.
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

// Copies the target's place, scale and visibility each frame, and destroys its own object once the
// target is gone. Visibility is applied to the content and not to this object, so the follower
// stays active and can show the content again.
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

// Fills three lists that share one index: reward objects, their canvas views and the collapsed
// flags. The tap handler and the flights use that index, so the lists must grow together.
void PetSearchRewardChestView::ShowRewards(const std::vector<Item>& items, std::function<void()> onComplete) {
  rewardViews_.clear();
  rewardItemViews_.clear();
  collapsedViews_.clear();
  engine::Transform* parent = rewardsContainer.Get() ? rewardsContainer.Get() : &GetTransform();
  const engine::Vector3 at = GetTransform().Position();
  int index = 0;
  for (const Item& item : items) {
    // Skipped items use up no index: counts of 5, 0 and 2 yield Reward0 and Reward1, provided
    // neither is junk.
    if (item.Count <= 0 || ItemUtils::IsJunk(item.Type)) continue;
    engine::GameObject* go = engine::GameObject::Create("Reward" + std::to_string(index), parent);
    go->GetTransform().SetPosition(at);
    // Rewards wait inside the chest at zero size until their flight begins.
    go->GetTransform().SetLocalScale({0, 0, 0});
    const auto subtype = item.DefineSubtype();
    // Without an initialised player the item's picture cannot be looked up, so an empty sprite
    // state is used.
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
  // The state name doubles as the timer's switch. It is changed before the exit handler is called,
  // so the fan-out starts once per opening.
  if (state_ != ShowRewardsStateName) return;
  stateTime_ += engine::Time::DeltaTime();
  if (stateTime_ >= ShowRewardsSeconds) {
    state_ = ShowRewardsIdleStateName;
    OnShowRewardsAnimationStateExit();
  }
}

// Launches the flights. Each reward gets a delayed scale-up and a delayed path, then collapses
// after a wait; the landing of the highest index starts the final wait that closes the view.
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
      // The callback is moved into a local first, so it can still be called after Dispose has torn
      // the view down.
      auto done = std::move(self->onShowRewardsCompleteAction_);
      self->Dispose();
      if (done) done();
    }));
  };
  // With nothing to fly there is no landing to wait for, so the final wait starts directly.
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
    // The offset is at right angles to the line of flight, with an extra lift of 0.3 of the
    // horizontal distance. From (0, 0) to (2, 0) the control point is (1, tanHalf + 0.6); to (-2,
    // 0) it is (-1, 0.6 - tanHalf).
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The control point off the chord's middle bends the flight by the arc angle.
    const engine::Vector3 control{mid.x - dy * tanHalf * 0.5f, mid.y + dx * tanHalf * 0.5f + std::fabs(dx) * 0.3f, 0};
    const float delay = delays[static_cast<std::size_t>(i)];
    engine::Ref<engine::Transform> tr(&t);
    // Uses the same delay as the path below, so a reward grows as it leaves the chest. Keep holds
    // the tween so that Dispose can stop it.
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

// Reached both from a tap and from the timer after landing. The first one wins: the flag and the
// active check turn the second into a no-op, so the sound and the burst are not repeated. An index
// out of range is ignored.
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

// Tweens are stopped before the object they work on is destroyed.
void PetSearchRewardChestView::Dispose() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
  engine::Destroy(&GetGameObject());
}

// ---- the unlock views of locked skins

void SkinUnlockedByLevelView::Change(const std::vector<int64_t>& p) {
  // The first value is the level and further ones are ignored; an empty list leaves the label as
  // it is.
  if (p.empty()) return;
  // The number in the game's own words for a level ("Level 6").
  menus::build::SetLabel(levelNumberTextView,
                         LanguageManager::GetInstance().GetFormattedTextArgs(LanguageManager::TextPlace::LEVEL_NAME, true, p[0]));
}

// Has to run before the two create functions below, which look the templates up under the same
// names. Each template is a builder that makes a new object under the given parent.
void RegisterSkinUnlockViewTemplates() {
  using namespace menus::build;
  engine::Templates::Register(std::string(PetSkinUnlockManager::UnlockedByLevelTemplate), [](engine::Transform* parent) {
    GameObject* go = Box(std::string(PetSkinUnlockManager::UnlockedByLevelTemplate), parent, Size{160, 40}, At{0, 0});
    auto* view = go->AddComponent<SkinUnlockedByLevelView>();
    GameObject* text = Box("LevelNumber", &go->GetTransform(), Size{160, 40}, At{0, 0});
    // The label starts empty and is handed to the view, so that Change can fill in the level
    // later.
    view->levelNumberTextView = engine::Ref<engine::Text>(FittedText(text, "", 30, 16, kInk));
    return go;
  });
  engine::Templates::Register(std::string(PetSkinUnlockManager::UnlockedFromChestTemplate), [](engine::Transform* parent) {
    GameObject* go = Box(std::string(PetSkinUnlockManager::UnlockedFromChestTemplate), parent, Size{160, 40}, At{0, 0});
    go->AddComponent<SkinUnlockedFromChestView>();
    GameObject* icon = Box("Chest", &go->GetTransform(), Size{48, 42}, At{0, 0});
    const std::string atlas(SearchingTreasureHelper::ChestSprite::ChestsAtlas);
    // Raycasts are turned off so that the icon does not take pointer hits meant for what lies
    // behind it.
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
