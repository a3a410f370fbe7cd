#pragma once
// Base lengths (seconds at Normal speed) of the board clips and effects that
// are not in the animation timings table. The drawn view's clips and effects
// have exactly these lengths (a test loads them and compares) and the
// headless view answers them, both divided by the animation speed.

namespace board_view {

inline constexpr float FallBounceClip = 0.1f;
inline constexpr float GravityEffectClip = 0.5f;
inline constexpr float ShuffleEffectClip = 1.0f;
inline constexpr float RailsHActivationClip = 0.5f;
inline constexpr float RailsVActivationClip = 0.5f;
// The rockets of the firework piece's picture.
inline constexpr int FireworkRockets = 6;

// Pieces swept by a line special fade out over fixed lengths, whatever the
// animation speed.
inline constexpr float ShapeByScotchDuration = 0.6f;
inline constexpr float ShapeByRailsDuration = 0.05f;

// The pairings' combined animations ("Grid/" + name).
inline constexpr float RailsRailsActivationClip = 0.6f;    // rails_rails_activation
// The start clips of the rails with propeller (railsh_ and railsv_propeller_start,
// one length) and of the two propellers (propeller_propeller_start).
inline constexpr float RailsPropellerStartClip = 0.9f;
inline constexpr float PropellerPropellerStartClip = 0.9f;
inline constexpr float PropellerFireworkStartClip = 0.7f;  // propeller_firework_start
inline constexpr float FireworkFireworkStartClip = 0.5f;   // firework_firework_start
// The propellers' spin while they fly (rails_propeller_fly, propeller_propeller_fly).
inline constexpr float RailsPropellerFlyClip = 0.5f;
inline constexpr float PropellerPropellerFlyClip = 0.5f;
// The rockets of the two fireworks' picture.
inline constexpr int FireworkFireworkRockets = 9;
// A piece taken by the propeller with firework's gust fades out over a fixed length.
inline constexpr float ShapeByPropellerFireworkDuration = 0.6f;
// Clips of the pieces ("Grid/" + name).
inline constexpr float ShapeBlowUpClip = 0.3f;
inline constexpr float ShapeFlyStartClip = 0.25f;
inline constexpr float ShapeFlyFinishClip = 0.2f;
inline constexpr float CrystalFlyStartClip = 0.3f;
inline constexpr float GulFlyStartClip = 0.3f;
inline constexpr float MonsterBlowUpClip = 0.4f;
inline constexpr float ConvertShapeHideClip = 0.25f;
inline constexpr float ConvertShapeShowClip = 0.25f;
inline constexpr float FireworkActivationClip = 0.5f;
inline constexpr float PropellerActivationClip = 0.5f;
// Played at speed factor 1 on taps and touches: never divided.
inline constexpr float ShapeHighlightClip = 0.2f;
inline constexpr float ShapeHitClip = 0.15f;
inline constexpr float BlockerTapClip = 0.25f;
inline constexpr float MonsterTapClip = 0.3f;
// The red salute effect's own duration (not divided).
inline constexpr float SalutRedEffect = 0.8f;

}  // namespace board_view
