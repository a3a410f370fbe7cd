#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// The limiter lets go of its gain over about 80 ms at 44.1 kHz.
constexpr float kRelease = 1.0f / (0.08f * 44100.0f);
}  // namespace

void Mixer::Start(int voice, Samples samples, bool music, bool loop, float gain, bool paused) {
  Samples old;
  {
    std::lock_guard guard(lock_);
    Voice& v = voices_.at(static_cast<std::size_t>(voice));
    old = std::exchange(v.samples, std::move(samples));
    v.at = 0;
    v.music = music;
    v.loop = loop;
    v.gain = gain;
    v.paused = paused;
    v.active = true;
  }
  // `old` lets go of its clip here, outside the lock.
}

void Mixer::Stop(int voice) {
  Samples old;
  std::lock_guard guard(lock_);
  Voice& v = voices_.at(static_cast<std::size_t>(voice));
  v.active = false;
  old = std::exchange(v.samples, Samples{});
}

void Mixer::StopAll() {
  for (int v = 0; v < kVoices; ++v) Stop(v);
}

void Mixer::SetGain(int voice, float gain) {
  std::lock_guard guard(lock_);
  voices_.at(static_cast<std::size_t>(voice)).gain = gain;
}

void Mixer::SetPaused(int voice, bool paused) {
  std::lock_guard guard(lock_);
  voices_.at(static_cast<std::size_t>(voice)).paused = paused;
}

void Mixer::Render(std::int16_t* out, std::size_t frames) {
  if (frames == 0) return;
  if (bus_.size() < frames * 2) bus_.resize(frames * 2);
  std::fill_n(bus_.begin(), frames * 2, 0.0f);
  {
    std::lock_guard guard(lock_);
    int effects = 0;
    for (const Voice& v : voices_)
      if (v.active && !v.paused && !v.music) ++effects;
    // Simultaneous effects share the bus: n of them at 1/sqrt(n) each, the
    // step eased over this buffer so that a new voice does not click.
    const float stage = effects > 1 ? 1.0f / std::sqrt(static_cast<float>(effects)) : 1.0f;
    const float from = effectsStage_;
    effectsStage_ = stage;
    const float step = (stage - from) / static_cast<float>(frames);
    for (Voice& v : voices_) {
      if (!v.active || v.paused || !v.samples.data || v.samples.frames == 0) continue;
      const float base = v.gain * (v.music ? kMusicGain : kEffectsGain);
      for (std::size_t i = 0; i < frames; ++i) {
        if (v.at >= v.samples.frames) {
          if (!v.loop) {
            v.active = false;
            break;
          }
          v.at = 0;
        }
        const float g = v.music ? base : base * (from + step * static_cast<float>(i + 1));
        bus_[2 * i] += g * static_cast<float>(v.samples.data[2 * v.at]) / 32768.0f;
        bus_[2 * i + 1] += g * static_cast<float>(v.samples.data[2 * v.at + 1]) / 32768.0f;
        ++v.at;
      }
    }
  }
  // The limiter: a peak over the ceiling pulls the gain down at once, which
  // then recovers smoothly.
  for (std::size_t i = 0; i < frames; ++i) {
    float l = bus_[2 * i];
    float r = bus_[2 * i + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    if (peak * limiter_ > kCeiling) limiter_ = kCeiling / peak;
    l *= limiter_;
    r *= limiter_;
    limiter_ += (1.0f - limiter_) * kRelease;
    out[2 * i] = static_cast<std::int16_t>(std::lround(std::clamp(l, -kCeiling, kCeiling) * 32767.0f));
    out[2 * i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(r, -kCeiling, kCeiling) * 32767.0f));
  }
}

}  // namespace engine
