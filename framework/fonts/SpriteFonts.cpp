/*
 * Computes where the characters of a centred row go, and turns animator state changes into appear
 * and disappear events. BuildController names its states with the same constants that Attach
 * hooks, so the two must stay in step. An entered state then reaches the observer through
 * OnStateEnter.
 */
#include "framework/fonts/SpriteFonts.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/motion/AnimationClip.h"

namespace framework {

std::vector<float> SpriteTextLayout::CharacterPositions(const std::vector<float>& pixelWidths, float pixelSpacing,
                                                        float fontScale) {
  float sum = 0;
  for (float w : pixelWidths) sum += w + pixelSpacing;
  // The loop also adds a spacing after the last character, so one is taken off. Widths 10 and 20
  // with spacing 2 sum to 34, a row of 32; at scale 1 the centres are 0 - 16 + 5 = -11 and 12 - 16
  // + 10 = 6.
  const float rowWidth = sum - pixelSpacing;
  std::vector<float> out;
  out.reserve(pixelWidths.size());
  float t = 0;
  for (float w : pixelWidths) {
    out.push_back(fontScale * (t - rowWidth / 2 + w / 2));
    t += w + pixelSpacing;
  }
  return out;
}

namespace {

std::shared_ptr<const engine::AnimationClip> TimedClip(const char* name, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> AppearDisappearStateMachine::BuildController(std::string name,
                                                                                         float appearSeconds,
                                                                                         float disappearSeconds) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = std::move(name);
  // The bool starts at 0, so a panel that has appeared waits in AppearIdle until it is set.
  c->parameters.push_back({ParameterDisappearAllowed, engine::AnimatorParameterType::Bool, 0});
  c->states.push_back({"Hidden", nullptr, 1});
  c->states.push_back({AppearStateName, TimedClip("appear", appearSeconds), 1});
  c->states.push_back({AppearIdleStateName, nullptr, 1});
  c->states.push_back({DisappearStateName, TimedClip("disappear", disappearSeconds), 1});
  c->states.push_back({DisappearIdleStateName, nullptr, 1});
  c->transitions.push_back({AppearStateName, AppearIdleStateName, {}, true, 1});
  c->transitions.push_back({AppearIdleStateName,
                            DisappearStateName,
                            {{ParameterDisappearAllowed, engine::AnimatorCondition::Mode::If, 0}},
                            false,
                            1});
  c->transitions.push_back({DisappearStateName, DisappearIdleStateName, {}, true, 1});
  c->defaultState = "Hidden";
  return c;
}

void AppearDisappearStateMachine::Attach(engine::Animator& animator) {
  for (const char* name : {AppearStateName, AppearIdleStateName, DisappearStateName, DisappearIdleStateName}) {
    const std::string state = name;
    // The lambda owns a copy of the name but only points to this object, which must therefore
    // outlive the animator's callbacks.
    animator.OnStateEnter(state, [this, state] { OnStateEnter(state); });
  }
}

void AppearDisappearStateMachine::OnStateEnter(std::string_view name) {
  // The observer is looked up at each event, so Init may come after Attach; events before it are
  // dropped.
  if (!observer_) return;
  if (name == AppearStateName) observer_->OnAppearAnimationStateEnter();
  else if (name == AppearIdleStateName) observer_->OnAppearAnimationStateExit();
  else if (name == DisappearStateName) observer_->OnDisappearAnimationStateEnter();
  else if (name == DisappearIdleStateName) observer_->OnDisappearAnimationStateExit();
}

}  // namespace framework
