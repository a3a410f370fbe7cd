/*
 * Simulates particles on the CPU and hands them to a quad batch for drawing. Play resets the clock
 * and seeds the random stream; the shared live list then has StepAll call Simulate, which ages,
 * moves and kills the live particles before it emits new ones through Spawn. Live particles fill
 * the first count_ slots of parallel arrays, so a new per-particle array has to be handled in
 * SetMaxParticles, Spawn and Kill alike. The renderer reads the same arrays at draw time and keeps
 * no particle state of its own.
 */
#include "engine/motion/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/LiveList.h"

namespace engine {
namespace {
// Slack in seconds, and in particles for the emission count, so that rounding in summed time does
// not push something due exactly now into the next step.
constexpr double kEpsilon = 1e-6;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Ends the recursion when inner systems list each other in a circle.
constexpr int kMaxInnerDepth = 16;

detail::LiveList<ParticleSystem>& L() {
  static detail::LiveList<ParticleSystem> live(FrameStage::Particles, &ParticleSystem::StepAll);
  return live;
}

float TotalDurationOf(const ParticleSystem& s, int depth) {
  // Inner times are compared, not added: 1 + 2 + 3 = 6 here and 7 in an inner system give 7.
  float d = s.startDelay + s.duration + s.startLifetime;
  if (depth >= kMaxInnerDepth) return d;
  for (int i = 0; i < s.InnerSystemCount(); ++i)
    if (const ParticleSystem* inner = s.InnerSystem(i)) d = std::max(d, TotalDurationOf(*inner, depth + 1));
  return d;
}

// A white disc that fades out over its outer half: the particle of a
// renderer without a sprite.
const std::shared_ptr<Sprite>& SoftDot() {
  // Built once, on first use, and shared; if the surface cannot be created, the empty pointer is
  // what stays.
  static const std::shared_ptr<Sprite> dot = [] {
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::shared_ptr<Sprite>{};
    for (int y = 0; y < kSize; ++y) {
      // Rows are found by the pitch, since a surface row may be longer than its pixels.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kSize; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        // t is 0 up to half the radius and 1 at the rim, and the next line smooths it: at radius
        // 0.75, t = 0.5 and alpha comes to 128.
        const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.5f) / 0.5f, 0.0f, 1.0f);
        const auto a = static_cast<Uint8>((1 - t * t * (3 - 2 * t)) * 255.0f + 0.5f);
        row[x] = SDL_MapRGBA(s->format, 255, 255, 255, a);
      }
    }
    return Sprite::FromTexture(Texture::FromSurface(s, "particle soft dot"), kSize);
  }();
  return dot;
}
}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() { SetSprite(SoftDot()); }

Color ParticleSystemRenderer::NamedColor(const std::string& name) const {
  auto it = namedColors_.find(name);
  return it == namedColors_.end() ? Color::White() : it->second;
}

void ParticleSystemRenderer::SetSpriteName(std::string path) {
  // The path is kept even when no sprite is found, so SpriteName still reports it while the dot is
  // drawn.
  spriteName_ = std::move(path);
  std::shared_ptr<Sprite> sprite = spriteName_.empty() ? nullptr : Resources::LoadSprite(spriteName_);
  SetSprite(sprite ? std::move(sprite) : SoftDot());
}

void ParticleSystemRenderer::Draw(DrawContext& context) {
  Clear();
  if (const ParticleSystem* s = GetComponent<ParticleSystem>()) {
    Reserve(s->MaxParticles());  // a no-op once the batch is as large as the system
    const Color m = materialColor_;
    for (int i = 0; i < s->ParticleCount(); ++i) {
      const Color c = s->Colors()[i];
      const float size = s->Sizes()[i];
      // Rotations are stored in radians; dividing by kDegToRad passes them on in degrees.
      AddQuad(s->Positions()[i].XY(), {size, size}, s->Rotations()[i] / kDegToRad,
              {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a});
    }
  }
  QuadBatchRenderer::Draw(context);
}

ParticleSystem::ParticleSystem(int maxParticles) {
  // Creates the list, and with it the frame hook, before this system can be enabled.
  L();
  SetMaxParticles(maxParticles);
}

// The list holds raw pointers, so the system has to leave it before its memory goes; removing it
// twice does no harm.
ParticleSystem::~ParticleSystem() { OnDisable(); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() { L().Add(this); }
void ParticleSystem::OnDisable() { L().Remove(this); }

void ParticleSystem::SetMaxParticles(int count) {
  // A negative count becomes 0, and Spawn then does nothing.
  capacity_ = std::max(0, count);
  const auto n = static_cast<std::size_t>(capacity_);
  positions_.assign(n, {});
  velocities_.assign(n, {});
  sizes_.assign(n, 0);
  rotations_.assign(n, 0);
  ages_.assign(n, 0);
  lifetimes_.assign(n, 0);
  randoms_.assign(n, 0);
  colors_.assign(n, {});
  startColors_.assign(n, {});
  count_ = 0;
}

float ParticleSystem::StartRotationDegrees() const { return startRotation / kDegToRad; }
void ParticleSystem::SetStartRotationDegrees(float degrees) { startRotation = degrees * kDegToRad; }

void ParticleSystem::AddInnerSystem(ParticleSystem* system) {
  // A system listed in itself would make Play, Stop and Clear call themselves without end.
  if (!system || system == this) return;
  inner_.emplace_back(system);
}

ParticleSystem* ParticleSystem::InnerSystem(int index) const {
  if (index < 0 || index >= InnerSystemCount()) return nullptr;
  return inner_[static_cast<std::size_t>(index)].Get();
}

float ParticleSystem::TotalDuration() const { return TotalDurationOf(*this, 0); }

void ParticleSystem::Play(bool withInner) {
  // A stopped system whose particles are still alive restarts its clock here and keeps those
  // particles.
  if (!(playing_ && emitting_)) {
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emissionBegun_ = false;
    // A fixed seed restarts the same sequence at each fresh Play.
    random_.Seed(seed_ != 0 ? seed_ : static_cast<std::uint64_t>(Random::Cosmetic().Range(1, 0x7fffffff)));
    playFrame_ = Time::FrameCount();
  }
  if (withInner)
    for (auto& r : inner_)
      if (ParticleSystem* s = r.Get()) s->Play(true);
}

void ParticleSystem::Stop(bool withInner) {
  emitting_ = false;
  // With particles left, playing_ stays true so that Simulate goes on stepping them; it clears the
  // flag when the last one dies.
  if (count_ == 0) playing_ = false;
  if (withInner)
    for (auto& r : inner_)
      if (ParticleSystem* s = r.Get()) s->Stop(true);
}

void ParticleSystem::Clear(bool withInner) {
  count_ = 0;
  if (!emitting_) playing_ = false;
  if (withInner)
    for (auto& r : inner_)
      if (ParticleSystem* s = r.Get()) s->Clear(true);
}

bool ParticleSystem::IsAlive(bool withInner) const {
  if (playing_) return true;
  if (withInner)
    for (const auto& r : inner_)
      if (const ParticleSystem* s = r.Get(); s && s->IsAlive(true)) return true;
  return false;
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
  if (count <= 0 || capacity_ == 0) return;
  const Vector3 origin = GetTransform().Position();
  // Position within the current cycle, used to sample startColor: delay 1, duration 2 and time 6
  // give 5 mod 2 = 1, so 0.5.
  const float cycle = duration > 0 ? static_cast<float>(std::fmod(std::max(0.0, time_ - startDelay), duration) / duration) : 0;
  // Particles that do not fit are dropped, not kept for later. Each one takes its random draws in
  // a fixed order (angle, radius, own value), so reordering them changes what a fixed seed
  // produces.
  for (int k = 0; k < count && count_ < capacity_; ++k) {
    const auto i = static_cast<std::size_t>(count_++);
    // 90 degrees is +y; an arc of 60 gives angles from 60 to 120.
    const float angle = (90.0f + (random_.Value() - 0.5f) * shapeArcDegrees) * kDegToRad;
    const Vector3 dir{std::cos(angle), std::sin(angle), 0};
    // The square root spreads the starts evenly over the circle's area; without it they would
    // crowd the centre. A draw of 0.25 lands at half the radius.
    const float r = shapeRadius * std::sqrt(random_.Value());
    positions_[i] = origin + dir * r;
    velocities_[i] = dir * startSpeed;
    sizes_[i] = startSize;
    rotations_[i] = startRotation;
    ages_[i] = 0;
    lifetimes_[i] = startLifetime;
    randoms_[i] = random_.Value();
    startColors_[i] = startColor.Evaluate(cycle, randoms_[i]);
    // Applied at birth too, as a new particle may be drawn before its first step.
    colors_[i] = colorOverLifetimeEnabled ? [&] {
      const Color g = colorOverLifetime.Evaluate(0);
      const Color s = startColors_[i];
      return Color{s.r * g.r, s.g * g.g, s.b * g.b, s.a * g.a};
    }()
                                          : startColors_[i];
  }
}

// Fills the gap with the last live particle, so removal is cheap but the order of particles
// changes. The index must be below count_.
void ParticleSystem::Kill(int index) {
  const auto i = static_cast<std::size_t>(index);
  const auto last = static_cast<std::size_t>(--count_);
  if (i == last) return;
  positions_[i] = positions_[last];
  velocities_[i] = velocities_[last];
  sizes_[i] = sizes_[last];
  rotations_[i] = rotations_[last];
  ages_[i] = ages_[last];
  lifetimes_[i] = lifetimes_[last];
  randoms_[i] = randoms_[last];
  colors_[i] = colors_[last];
  startColors_[i] = startColors_[last];
}

void ParticleSystem::Simulate(double dt) {
  if (!playing_ || dt <= 0) return;
  const double prev = time_;
  time_ += dt;

  // The live particles first; those born in this step start at age 0.
  const auto step = static_cast<float>(dt);
  const float fall = kGravity * gravityModifier * step;
  // n stays put after a Kill, because the slot then holds a particle that has not been stepped
  // yet.
  for (int n = 0; n < count_;) {
    const auto i = static_cast<std::size_t>(n);
    ages_[i] += step;
    if (ages_[i] >= lifetimes_[i]) {
      Kill(n);
      continue;
    }
    velocities_[i].y += fall;
    positions_[i] += velocities_[i] * step;
    if (colorOverLifetimeEnabled) {
      // The particle outlived the check above, so its lifetime is greater than its age and the
      // ratio stays below 1.
      const Color g = colorOverLifetime.Evaluate(ages_[i] / lifetimes_[i]);
      const Color s = startColors_[i];
      colors_[i] = {s.r * g.r, s.g * g.g, s.b * g.b, s.a * g.a};
    }
    ++n;
  }

  if (emitting_ && time_ + kEpsilon >= startDelay) {
    // a and b bound the part of this step that emits, counted from the end of the delay: delay 0.5
    // and a step from 0.4 to 0.6 give 0 to 0.1.
    const double a = std::max(prev, static_cast<double>(startDelay)) - startDelay;
    double b = time_ - startDelay;
    if (!loop) b = std::min(b, static_cast<double>(duration));
    if (b > a) {
      // Fractions carry over: rate 10 and steps of 0.25 s add 2.5 each, spawning 2 and then 3.
      emitDebt_ += (b - a) * emissionRate;
      const auto n = static_cast<int>(std::floor(emitDebt_ + kEpsilon));
      // The slack may round 1.9999995 up to 2, which would leave a debt just below zero.
      emitDebt_ = std::max(0.0, emitDebt_ - n);
      Spawn(n);
    }
    if (duration > 0 && !bursts.empty()) {
      // The cycles this step touches: duration 1 with a = 0.9 and b = 2.1 covers 0, 1 and 2. The
      // cap of 1000 bounds the loop when the duration is tiny against the step.
      const auto first = static_cast<long long>(std::floor(a / duration));
      const auto last = static_cast<long long>(std::floor((b + kEpsilon) / duration));
      for (long long k = first; k <= last && k - first < 1000; ++k)
        for (const auto& burst : bursts) {
          if (burst.time > duration) continue;
          const double at = static_cast<double>(k) * duration + burst.time;
          if (!loop && k > 0) continue;
          // The window excludes a and includes b, so a burst on the border of two steps fires in
          // one of them. A burst at time 0 would fall outside it, hence the emissionBegun_ case.
          if ((at > a + kEpsilon || (at == 0 && !emissionBegun_)) && at <= b + kEpsilon) Spawn(burst.count);
        }
    }
    emissionBegun_ = true;
    if (!loop && time_ - startDelay + kEpsilon >= duration) emitting_ = false;
  }
  if (!emitting_ && count_ == 0) playing_ = false;
}

// The skip for systems played this frame applies to the frame loop alone; a direct call steps them
// at once.
void ParticleSystem::StepAll(double scaledDelta, double unscaledDelta) {
  auto& live = L();
  const std::int64_t frame = Time::FrameCount();
  live.ForEach([&](ParticleSystem& s) {
    // A system played during this frame starts with the next one.
    if (!s.playing_ || !s.Enabled() || (live.FromFrame() && s.playFrame_ == frame)) return;
    s.Simulate(s.useUnscaledTime ? unscaledDelta : scaledDelta);
  });
}

}  // namespace engine
