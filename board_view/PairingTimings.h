#pragma once
// The stages of the pairing animations in seconds from their start, at the
// current animation speed. The drawn view builds the same tweens and reads
// their lengths; the headless view answers these, so a pairing waits the
// same with and without drawing.

#include <vector>

namespace framework {
class AnimationManager;
}

namespace board_view::pairing_timings {

struct Stages {
  float delay = 0.0f;
  float duration = 0.0f;
};

// One scotch's tape unrolling and rolling back.
float ScotchTape(const framework::AnimationManager& a);
// Rockets launched one `interval` apart from 0, each flying `flight`.
float RocketTimeline(int rockets, float interval, float flight);

Stages ScotchCross(const framework::AnimationManager& a);
// The second rails call's answer; its clip keeps its own length.
Stages RailsCross(const framework::AnimationManager& a);
// The scotches' gathering, then the tapes and the rails clip (its own length).
std::vector<float> ScotchRails(const framework::AnimationManager& a);
// The scotch starts rolling, the rockets have landed, the scotch ends.
std::vector<float> ScotchFirework(const framework::AnimationManager& a, int rockets);
// `delay`: the burst, one launch interval before the last rocket lands.
Stages RailsFirework(const framework::AnimationManager& a, int rockets);
// The gathering ends, the rails start, the gathering at the profit cell, the end.
std::vector<float> RailsPropeller(const framework::AnimationManager& a, bool hasProfitCell);
Stages FireworkFirework(const framework::AnimationManager& a);
Stages PropellerPropeller(const framework::AnimationManager& a, bool hasProfitCell);
// `duration`: the last rocket has landed (the one aimed at the profit cell).
Stages PropellerFirework(const framework::AnimationManager& a, bool hasProfitCell);

}  // namespace board_view::pairing_timings
