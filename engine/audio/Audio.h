#pragma once
// Sound over SDL2_mixer: clips by resource path, sources on a music channel
// or the effect channels, and the audio system that owns the device.
//
// A source keeps its own state and play position from the engine's
// unscaled clock, whether or not a device plays the sound: headless runs
// (and machines where no audio device opens) make the same calls, keep the
// same states and take the same durations, without sound.
//
// Every Play gets a handle and exactly one finish event for it (completed,
// stopped or failed), on the main thread, while the source still exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  // Seconds.
  float Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

  // The clip at a resource path ("Sounds/click_button_sound": a .wav or
  // .ogg file), read once and shared. nullptr, with a logged error, when the
  // file is missing or cannot be decoded.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  // A clip from the bytes of a WAV or OGG file; nullptr (logged, naming
  // `name`) when they cannot be decoded.
  static std::shared_ptr<const AudioClip> FromBytes(std::string name, const std::vector<unsigned char>& bytes);
  static void ClearCache();

  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  AudioClip() = default;
  std::string name_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  Mix_Chunk* chunk_ = nullptr;  // only while a device is open
};

enum class AudioChannel : std::uint8_t { Music, Effects };

enum class SoundFinish : std::uint8_t {
  Completed,  // played to its end
  Stopped,    // Stop, a new Play, or the source went away
  Failed,     // nothing to play (no clip)
};

class AudioSource : public Behaviour {
 public:
  using FinishHandler = std::function<void(int handle, SoundFinish how)>;

  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Plays on while the audio system is paused.
  bool IgnoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
  AudioChannel Channel() const { return channel_; }
  void SetChannel(AudioChannel channel) { channel_ = channel; }

  // Starts the clip from its beginning (what played before is stopped) and
  // returns the handle of this play; without a clip the play fails at once.
  int Play();
  void Stop();
  void Pause();
  void UnPause();
  // Started, not stopped and not at its end; a paused source is not playing.
  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  float Time() const;
  int CurrentHandle() const { return handle_; }

  // One handler; setting one replaces the previous.
  void SetFinishHandler(FinishHandler handler) { onFinish_ = std::move(handler); }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State : std::uint8_t { Stopped, Playing, Paused };
  void Finish(SoundFinish how);
  void Advance(double dt, bool listenerPaused);
  void ApplyVolume();
  float Gain() const;
  void Halt();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool ignoreListenerPause_ = false;
  AudioChannel channel_ = AudioChannel::Effects;
  State state_ = State::Stopped;
  double position_ = 0;
  int handle_ = 0;
  int mixerChannel_ = -1;
  bool mixerPaused_ = false;
  FinishHandler onFinish_;
  std::size_t liveIndex_ = static_cast<std::size_t>(-1);
};

class AudioSystem {
 public:
  // Opens the device (SDL audio and the mixer). With `useDevice` false, or
  // when no device opens (logged), the system runs silent. Called on first
  // use with `useDevice` = not headless.
  static void Initialize(bool useDevice);
  static bool HasDevice();
  static void Shutdown();

  // Pauses every source that does not ignore the pause.
  static void SetPaused(bool paused);
  static bool IsPaused();
  static void SetChannelVolume(AudioChannel channel, float volume);
  static float ChannelVolume(AudioChannel channel);

  // Advances every source (the frame loop does this at the end of each frame).
  static void Update(double unscaledDelta);
  static int PlayingCount();
};

}  // namespace engine
