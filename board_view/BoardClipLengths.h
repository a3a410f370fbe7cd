#pragma once
// Base lengths (seconds at Normal speed) of the board clips that are not in
// the animation timings table. The drawn view plays clips of these lengths and
// the headless view answers them, both divided by the animation speed.

namespace board_view {

inline constexpr float FallBounceClip = 0.1f;
inline constexpr float GravityEffectClip = 0.5f;
inline constexpr float ShuffleEffectClip = 1.0f;

}  // namespace board_view
