#pragma once
// The stages of the pairing animations in seconds from their start, at the
// current animation speed. The drawn and the headless view both answer these,
// so a pairing waits the same with and without drawing.

#include <vector>

namespace framework {
class AnimationManager;
}

namespace board_view::pairing_timings {

struct Stages {
  float delay = 0.0f;
  float duration = 0.0f;
};

Stages ScotchCross(const framework::AnimationManager& a);
Stages RailsCross(const framework::AnimationManager& a);
// The scotch's gathering, then the end.
std::vector<float> ScotchRails(const framework::AnimationManager& a);
// The scotch starts rolling, the rockets have landed, the scotch ends.
std::vector<float> ScotchFirework(const framework::AnimationManager& a);
// `delay`: the rockets have landed.
Stages RailsFirework(const framework::AnimationManager& a);
// The gathering ends, the rails start, the gathering at the profit cell, the end.
std::vector<float> RailsPropeller(const framework::AnimationManager& a);
Stages FireworkFirework(const framework::AnimationManager& a);
Stages PropellerPropeller(const framework::AnimationManager& a);
Stages PropellerFirework(const framework::AnimationManager& a);

}  // namespace board_view::pairing_timings
