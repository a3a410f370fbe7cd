#pragma once
// CPU particle systems. A system emits from its object's world position,
// moves its particles under gravity, colours them over their lifetime and
// keeps the live ones in flat arrays (position, size, rotation, colour),
// which the object's ParticleSystemRenderer draws. The arrays are sized once (MaxParticles): stepping
// allocates nothing. Systems step in the frame loop's particle stage; their
// random draws come from a stream seeded from the engine's Random at Play
// (or from a fixed seed), so headless runs repeat.
//
// Inner systems (the other systems of one effect) are listed by index; Play,
// Stop and Clear reach them too.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/LiveList.h"
#include "engine/render/Renderers.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

// Draws the particle system on the same object as one sorted unit (its
// sorting layer and order, as every renderer), each particle a quad of the
// particle sprite in the particle's colour times the material's main colour.
// The quads are refilled from the system's arrays whenever the frame draws,
// so what shows is always the system's current state.
class ParticleSystemRenderer : public QuadBatchRenderer {
 public:
  ParticleSystemRenderer();

  // The material's main colour, multiplied into every particle.
  Color MaterialColor() const { return materialColor_; }
  void SetMaterialColor(Color c) { materialColor_ = c; }
  // Other named colour properties of the material ("_TintColor" ...).
  Color NamedColor(const std::string& name) const;
  void SetNamedColor(const std::string& name, Color c) { namedColors_[name] = c; }
  // The sprite (by resource path) drawn for each particle; empty or
  // missing: a soft dot.
  const std::string& SpriteName() const { return spriteName_; }
  void SetSpriteName(std::string path);

  void Draw(DrawContext& context) override;

 private:
  Color materialColor_ = Color::White();
  std::map<std::string, Color> namedColors_;
  std::string spriteName_;
};

class ParticleSystem : public Behaviour, public detail::LiveSlot {
 public:
  static constexpr float kGravity = -9.81f;

  explicit ParticleSystem(int maxParticles = 1000);
  ~ParticleSystem() override;

  // ---- settings (seconds, units, radians)
  float duration = 1;
  bool loop = false;
  float startDelay = 0;
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 1;
  float startRotation = 0;  // radians
  ColorSource startColor;
  float gravityModifier = 0;  // times kGravity on y
  float emissionRate = 10;    // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  float shapeRadius = 0;      // particles start within this circle
  float shapeArcDegrees = 360;  // and fly out within this arc around +y
  bool useUnscaledTime = false;
  bool playOnAwake = false;

  float StartRotationDegrees() const;
  void SetStartRotationDegrees(float degrees);
  int MaxParticles() const { return capacity_; }
  // Resizes the arrays (drops the live particles).
  void SetMaxParticles(int count);
  // 0: a new seed from the engine's Random at every Play.
  void SetRandomSeed(std::uint32_t seed) { seed_ = seed; }

  // ---- inner systems
  void AddInnerSystem(ParticleSystem* system);
  // The inner system at `index`, or nullptr.
  ParticleSystem* InnerSystem(int index) const;
  int InnerSystemCount() const { return static_cast<int>(inner_.size()); }

  // ---- control
  // Starts emitting (after the start delay); a playing system goes on.
  void Play(bool withInner = true);
  // Emission stops; the live particles live out their lifetimes.
  void Stop(bool withInner = true);
  // Removes every live particle.
  void Clear(bool withInner = true);
  // Emits `count` particles at once.
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  // Emitting, waiting out its delay, or particles still alive.
  bool IsPlaying() const { return playing_; }
  bool IsAlive(bool withInner = true) const;
  int ParticleCount() const { return count_; }
  // Seconds since Play, the delay included.
  float Time() const { return static_cast<float>(time_); }

  // Start delay + duration + start lifetime, the largest of this system and
  // every inner system (theirs computed the same way).
  float TotalDuration() const;

  // ---- the live particles, [0, ParticleCount())
  const Vector3* Positions() const { return positions_.data(); }
  const float* Sizes() const { return sizes_.data(); }
  const float* Rotations() const { return rotations_.data(); }
  const Color* Colors() const { return colors_.data(); }

  // Steps every playing system (the frame loop does this in its particle stage).
  static void StepAll(double scaledDelta, double unscaledDelta);
  void Simulate(double dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn(int count);
  void Kill(int index);

  int capacity_ = 0;
  int count_ = 0;
  std::vector<Vector3> positions_, velocities_;
  std::vector<float> sizes_, rotations_, ages_, lifetimes_, randoms_;
  std::vector<Color> colors_, startColors_;
  std::vector<Ref<ParticleSystem>> inner_;
  RandomStream random_;
  std::uint32_t seed_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0;
  double emitDebt_ = 0;
  bool emissionBegun_ = false;  // the cycle's bursts at time 0 are out
  std::int64_t playFrame_ = -1;
};

}  // namespace engine
