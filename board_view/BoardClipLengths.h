#pragma once
// Base lengths (seconds at Normal speed) of the board clips that are not in
// the animation timings table. The drawn view plays clips of these lengths and
// the headless view answers them, both divided by the animation speed.

namespace board_view {

inline constexpr float FallBounceClip = 0.1f;
inline constexpr float GravityEffectClip = 0.5f;
inline constexpr float ShuffleEffectClip = 1.0f;
inline constexpr float RailsHActivationClip = 0.5f;
inline constexpr float RailsVActivationClip = 0.5f;
inline constexpr float PropellerActivationClip = 0.9f;
// The firework sends one rocket to each cell around it.
inline constexpr int FireworkRockets = 8;

// Pieces swept by a line special fade out over fixed lengths, whatever the
// animation speed.
inline constexpr float ShapeByScotchDuration = 0.6f;
inline constexpr float ShapeByRailsDuration = 0.05f;

}  // namespace board_view
