// The arc, counter and fade tweens of the animation manager.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Transform.h"
#include "engine/render/Renderers.h"
#include "framework/animation/AnimationManager.h"
#include "framework/text/CompositeFormat.h"
#include "framework/tweens/TweenContainer.h"

namespace framework {

// Builds the tweens that move transforms along arcs, pulse counters and fade sprites, along with
// the numbers and texts they use. Moves and fades are handed to a tween container under a tag and
// take themselves out again on completion, so the container has to outlive them. The counter pulse
// is instead held in a handle of the caller, which UpdateCounter needs to stop one pulse before it
// starts the next.
const engine::Vector3 AnimationManager::UpdateCounterScale{1.25f, 1.25f, 1.25f};

float AnimationManager::CalcMoveToEndPointDuration(engine::Vector3 from, engine::Vector3 to, float speed) const {
  return engine::Vector3::Distance(from, to) * UnitMoveToEndPointDuration() / speed;
}

// The point lies off the middle of the line by half its length times the tangent of the angle,
// given in degrees. From (0, 0) to (10, 0) at 45 degrees the middle is (5, 0) and the offset 5, so
// the result is (5, 5, 0).
engine::Vector3 AnimationManager::ArcControlPoint(engine::Vector3 start, engine::Vector3 end, float arcAngle) {
  const engine::Vector3 mid = start + (end - start) / 2.0f;
  const float h = (end - start).Magnitude() * 0.5f * std::tan(arcAngle * 0.017453292f);
  float px = -(end.y - start.y);
  float py = end.x - start.x;
  // The side where y grows; to the right when the line is vertical.
  if (py < 0 || (py == 0 && px < 0)) {
    px = -px;
    py = -py;
  }
  const float len = std::sqrt(px * px + py * py);
  // Points with the same x and y have no perpendicular, and dividing by len would give NaN.
  if (len == 0) return {mid.x, mid.y, 0};
  return {mid.x + px / len * h, mid.y + py / len * h, 0};
}

std::vector<float> AnimationManager::ArcStartDelays(int count, float singleDuration, float delay,
                                                    float overlapCoefficient, float moveViewMinDelay) {
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  float d = delay;
  float o = overlapCoefficient;
  for (int i = 0; i < count; ++i) {
    out.push_back(d);
    // Each gap is half the one before until the minimum holds: with singleDuration 1, overlap 0.5,
    // minimum 0.2 and delay 0 the starts are 0, 0.5, 0.75 and 0.95.
    d += std::max(o * singleDuration, moveViewMinDelay);
    o *= 0.5f;
  }
  return out;
}

float AnimationManager::MoveTransformAlongArc(ITweenContainer* tweenContainer, engine::Transform* transform,
                                              engine::Vector3 endpoint, float duration, float delay, float arcAngle,
                                              engine::Ease easeType, bool unscaledUpdate, std::function<void()> onBegin,
                                              std::function<void()> onComplete,
                                              const std::optional<std::string>& tag) {
  const engine::Vector3 start = transform->Position();
  if (duration == 0 || start == endpoint) {
    auto run = [onBegin, onComplete] {
      if (onBegin) onBegin();
      if (onComplete) onComplete();
    };
    // Without a delay both callbacks run inside this call, and the container gets no tween.
    if (delay <= 0) {
      run();
      return duration + delay;
    }
    auto chain = engine::Tweens::NewSequence();
    chain.AppendInterval(delay).AppendCallback(run);
    chain.SetUnscaled(unscaledUpdate).SetTarget(transform);
    chain.OnComplete([tweenContainer, chain, tag] {
      if (tweenContainer) tweenContainer->RemoveTween(chain, tag);
    });
    chain.Play();
    if (tweenContainer) tweenContainer->AddTween(chain, tag);
    return duration + delay;
  }
  // Worked out now and not after the delay, so the bend follows from the place where the transform
  // stands at the call.
  const engine::Vector3 control = ArcControlPoint(start, endpoint, arcAngle);
  auto path = engine::Tweens::MovePath(*transform, control, endpoint, duration).SetEase(easeType);
  // Tied to the path and not to the chain, so onBegin waits for the delay.
  if (onBegin) path.OnStart(onBegin);
  auto chain = engine::Tweens::NewSequence();
  chain.AppendInterval(delay).Append(path);
  chain.SetUnscaled(unscaledUpdate).SetTarget(transform);
  chain.OnComplete([tweenContainer, chain, tag, onComplete] {
    // The chain leaves the container first, so onComplete can add a new tween under the same tag
    // without this one beside it.
    if (tweenContainer) tweenContainer->RemoveTween(chain, tag);
    if (onComplete) onComplete();
  });
  chain.Play();
  if (tweenContainer) tweenContainer->AddTween(chain, tag);
  return duration + delay;
}

// The lift goes up (or down) by the same share of the height whatever the
// sign of y, so a counter below the origin does not drift the wrong way.
engine::Vector3 AnimationManager::ChangeCountTarget(engine::Vector3 p, int64_t change, ChangeViewMoveDirection dir) {
  const bool up = dir == ChangeViewMoveDirection::Up || (dir == ChangeViewMoveDirection::DefineByChangeSign && change > 0);
  // With y = 200 up gives 220 and down 170; with y = -200 they give -180 and -230. At y = 0
  // nothing moves.
  const float f = up ? 0.1f : -0.15f;
  return {p.x, p.y + std::fabs(p.y) * f, p.z};
}

std::string AnimationManager::ChangeCountText(int64_t change) {
  return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

std::string AnimationManager::PrepareCounterText(int64_t value, engine::TextAnchor alignment, int32_t maxTextSymbols,
                                                 int32_t whiteSpaceLimit) {
  const int32_t n = std::max(MinCounterTextSymbols, maxTextSymbols);
  const auto a = static_cast<int64_t>(std::pow(10.0f, static_cast<float>(n - 1)));
  const auto b = static_cast<int64_t>(std::pow(10.0f, static_cast<float>(n)));
  const auto c = static_cast<int64_t>(std::pow(10.0f, static_cast<float>(n + 3)));
  std::string text;
  // With n = 4 the limits are 1,000, 10,000 and 10,000,000. Negative values fall below the first
  // and are written in full.
  if (value < a) {
    text = std::to_string(value);
  } else {
    // At n = 4, 12,000,000 starts with Billion and is brought down to Million by the loop.
    int64_t divisor = value < b ? Thousand : (value < c ? Million : Billion);
    // Never a quotient below 1 (150,000 is 150K, not 0.2M).
    while (divisor > Thousand && value < divisor) divisor /= 1000;
    const char letter = divisor == Thousand ? CounterThousandSymbol
                                            : (divisor == Million ? CounterMillionSymbol : CounterBillionSymbol);
    const float q = static_cast<float>(value) / static_cast<float>(divisor);
    text = FormatArgs(q < CounterShortLimit ? CounterReductionStringFormat : CounterReductionStringShortFormat, q,
                      letter);
  }
  const int anchor = static_cast<int>(alignment);
  // Anchors 1, 4, 7 and those outside 0 to 8 get no padding; 0, 3 and 6 get it in front, 2, 5 and
  // 8 behind. At a limit of 3, "7" gets two symbols and "1234" none.
  if (anchor == 1 || anchor == 4 || anchor == 7 || anchor > 8 || anchor < 0) return text;
  const auto pad = std::string(
      static_cast<std::size_t>(std::max<int64_t>(whiteSpaceLimit - static_cast<int64_t>(text.size()), 0)),
      CounterWhiteSpaceSymbol);
  return (anchor % 3 == 0) ? pad + text : text + pad;
}

void AnimationManager::UpdateCounter(engine::Text* textComponent, int32_t maxTextSymbols, int64_t value,
                                     int64_t change, float duration, engine::Tween& updateTween) {
  const bool hadPulse = updateTween.IsActive();
  if (hadPulse) updateTween.Kill();
  updateTween = engine::Tween();
  if (!textComponent) return;
  engine::Ref<engine::Text> text(textComponent);
  auto setText = [text, maxTextSymbols, value] {
    if (text) text->SetText(PrepareCounterText(value, text->Alignment(), maxTextSymbols, 3));
  };
  // A killed pulse may have left the scale off 1, so a new one follows it even when the count did
  // not change.
  if (change == 0 && !hadPulse) {
    setText();
    return;
  }
  engine::Transform& t = textComponent->GetTransform();
  auto grow = engine::Tweens::Scale(t, UpdateCounterScale, duration * 0.3f);
  // The text changes at the peak, after 30% of the duration.
  auto shrink = engine::Tweens::Scale(t, 1.0f, duration * 0.7f).OnStart(setText);
  auto chain = engine::Tweens::NewSequence();
  chain.Append(grow).Append(shrink);
  chain.SetUnscaled(true).SetTarget(&t);
  chain.Play();
  updateTween = chain;
}

void AnimationManager::Fade(ITweenContainer& container, const std::optional<std::string>& tag, float duration,
                            const std::vector<engine::SpriteRenderer*>& spriteRenderers,
                            std::optional<float> startAlpha, std::optional<float> endAlpha,
                            const std::vector<float>* endAlphas) {
  // endAlpha wins over the list, and a list of another length is ignored, so the index below stays
  // in range.
  const bool useEndAlphas = endAlpha || (endAlphas && endAlphas->size() == spriteRenderers.size());
  for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
    engine::SpriteRenderer* r = spriteRenderers[i];
    if (!r) continue;
    if (startAlpha) {
      auto c = r->GetColor();
      c.a = *startAlpha;
      r->SetColor(c);
    }
    auto target = r->GetColor();
    if (endAlpha) target.a = *endAlpha;
    else if (useEndAlphas) target.a = (*endAlphas)[i];
    auto tween = engine::Tweens::ColorTo(*r, target, duration);
    ITweenContainer* owner = &container;
    tween.OnComplete([owner, tween, tag] { owner->RemoveTween(tween, tag); });
    tween.Play();
    container.AddTween(tween, tag);
  }
}

}  // namespace framework
