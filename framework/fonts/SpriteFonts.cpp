#include "framework/fonts/SpriteFonts.h"

#include <string>

namespace framework {

std::vector<float> SpriteTextLayout::CharacterPositions(const std::vector<float>& pixelWidths, float pixelSpacing,
                                                        float fontScale) {
  float sum = 0;
  for (float w : pixelWidths) sum += w + pixelSpacing;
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

void AppearDisappearStateMachine::Attach(engine::Animator& animator) {
  for (const char* name : {AppearStateName, AppearIdleStateName, DisappearStateName, DisappearIdleStateName}) {
    const std::string state = name;
    animator.OnStateEnter(state, [this, state] { OnStateEnter(state); });
  }
}

void AppearDisappearStateMachine::OnStateEnter(std::string_view name) {
  if (!observer_) return;
  if (name == AppearStateName) observer_->OnAppearAnimationStateEnter();
  else if (name == AppearIdleStateName) observer_->OnAppearAnimationStateExit();
  else if (name == DisappearStateName) observer_->OnDisappearAnimationStateEnter();
  else if (name == DisappearIdleStateName) observer_->OnDisappearAnimationStateExit();
}

}  // namespace framework
