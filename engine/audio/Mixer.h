#pragma once
// The master bus: every playing clip summed in floating point, the effects
// given headroom by how many sound at once, and a peak limiter before the
// 16-bit output, so that no pile of explosions ever reaches full scale.
//
// The main thread starts, stops and changes voices; the audio thread calls
// Render. Both sides take the mixer's lock for a few field writes only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

class Mixer {
 public:
  static constexpr int kVoices = 32;
  // The loudest sample the limiter lets out (-1 dBFS).
  static constexpr float kCeiling = 0.89f;
  // Each bus's share of the mix before the limiter.
  static constexpr float kMusicGain = 0.5f;
  static constexpr float kEffectsGain = 0.6f;

  // Interleaved stereo 16-bit frames (the device's format), held by `owner`.
  struct Samples {
    std::shared_ptr<const AudioClip> owner;
    const std::int16_t* data = nullptr;
    std::size_t frames = 0;
  };

  void Start(int voice, Samples samples, bool music, bool loop, float gain, bool paused);
  void Stop(int voice);
  void SetGain(int voice, float gain);
  void SetPaused(int voice, bool paused);
  void StopAll();

  // Fills `frames` interleaved stereo frames.
  void Render(std::int16_t* out, std::size_t frames);

 private:
  struct Voice {
    Samples samples;
    std::size_t at = 0;
    float gain = 0;
    bool music = false;
    bool loop = false;
    bool paused = false;
    bool active = false;
  };

  std::mutex lock_;
  std::array<Voice, kVoices> voices_{};
  std::vector<float> bus_;
  float effectsStage_ = 1;  // follows 1/sqrt(effects sounding)
  float limiter_ = 1;       // gain the limiter applies now
};

}  // namespace engine
