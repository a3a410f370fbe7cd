// The floating "+5" / "-3" counters that rise or sink from a changed value.

#include <utility>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/UtilitiesObjects.h"

namespace framework {

namespace {
// Appear and move start together, while the fade waits out the hold: the text is opaque at 0.1 s,
// starts fading at 1.0 s and is gone at 1.1 s, so the last 0.15 s of the drift is invisible. Keep
// hold plus fade below the move time, because the completion action hangs on the move.
constexpr float kAppearDuration = 0.1f;
constexpr float kMoveDuration = 1.25f;
constexpr float kHoldDuration = 1.0f;
constexpr float kFadeDuration = 0.1f;

// Getter and setter share a Ref instead of the raw pointer, so if the view is destroyed mid-tween,
// reads give 0 and writes are skipped.
engine::Tween AlphaTween(OutlineTextView* view, float end, float duration) {
  engine::Ref<OutlineTextView> ref = view;
  return engine::Tweens::To([ref] { return ref ? ref->ColorAlpha() : 0.0f; },
                            [ref](float a) {
                              if (ref) ref->SetColorAlpha(a);
                            },
                            end, duration, view);
}

// Without a container the tween still plays but nobody can end it early; with one, it is filed
// under the default tag.
void Record(ITweenContainer* container, const engine::Tween& tween) {
  if (container) container->AddTween(tween, std::nullopt);
}
}  // namespace

OutlineTextView* AnimationManager::GenerateChangeCountView(engine::Transform* parentTransform) {
  auto* view = Utilities::CreateOutlineTextView<OutlineTextView>("ChangeCount", parentTransform, false);
  engine::Text* text = view->TargetText.Get();
  text->SetFont("Fonts/Grobold");
  text->SetFontSize(40);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  text->SetColor(engine::Color::White());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  view->SetOutlineColor({254 / 255.0f, 87 / 255.0f, 87 / 255.0f, 1});
  // Starts transparent, so the view stays unseen until MoveChangeCountView raises its alpha.
  view->SetColorAlpha(0);
  return view;
}

// Plays three overlapping tweens and records each one separately. A null view returns at once,
// without running onCompleteAction.
void AnimationManager::MoveChangeCountView(ITweenContainer* container, OutlineTextView* view, int64_t change,
                                           std::function<void()> onCompleteAction, ChangeViewMoveDirection dir) {
  if (!view) return;
  engine::Transform& node = *view->Transform();
  // The drift is in world height; the tween moves the local position, so the
  // world target goes into the parent's space (the view's own space would
  // lose its x and scale).
  const engine::Vector3 world = ChangeCountTarget(node.Position(), change, dir);
  // A view without a parent has equal local and world positions, so the target is used as is.
  const engine::Vector3 local = node.Parent() ? node.Parent()->InverseTransformPoint(world) : world;
  view->SetText(ChangeCountText(change));
  auto appear = AlphaTween(view, 1, kAppearDuration);
  appear.Play();
  Record(container, appear);
  auto move = engine::Tweens::LocalMove(node, local, kMoveDuration).SetEase(engine::Ease::OutExpo);
  if (onCompleteAction) move.OnComplete(std::move(onCompleteAction));
  move.Play();
  Record(container, move);
  auto fade = engine::Tweens::NewSequence();
  fade.AppendInterval(kHoldDuration).Append(AlphaTween(view, 0, kFadeDuration));
  fade.SetTarget(view);
  fade.Play();
  Record(container, fade);
}

void AnimationManager::MoveChangeCountView(ITweenContainer* container, OutlineTextView* view, int64_t change,
                                           ChangeViewMoveDirection dir) {
  if (!view) return;
  // The callback holds a Ref to the game object and checks it, since the object may be destroyed
  // elsewhere before the move ends at 1.25 s.
  engine::Ref<engine::GameObject> go = &view->GetGameObject();
  MoveChangeCountView(
      container, view, change,
      [go] {
        if (go) engine::Destroy(go.Get());
      },
      dir);
}

}  // namespace framework
