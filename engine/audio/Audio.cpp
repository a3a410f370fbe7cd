/*
 * Turns WAV and Ogg bytes into clips, plays them through sources on numbered mixer voices, and
 * drives both from one shared state, S(). Play claims a voice by writing itself into the owners
 * table and hands the mixer the decoded samples; from then on the mixer makes the sound while
 * Advance, called by Update once a frame, keeps the position and decides when the play ends.
 * Nothing the audio thread does feeds back into a source's state. The first clip or Play opens the
 * system, and the first source installs the frame hook.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <unordered_map>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/AtomicFile.h"
#include "engine/FrameHooks.h"
#include "engine/audio/Mixer.h"
#include "engine/motion/FrameDelta.h"

namespace engine {
namespace {
constexpr int kMixerChannels = Mixer::kVoices;
constexpr int kMusicChannels = 2;  // channels 0-1; the rest play effects
constexpr double kEpsilon = 1e-6;

struct System {
  bool initialized = false;
  bool device = false;
  bool sdlAudio = false;
  bool paused = false;
  std::array<float, 2> volumes{1, 1};
  // A non-null entry means the voice is taken. It pairs with the source's mixerChannel_: Play sets
  // both and Halt clears both, so change them together.
  std::array<AudioSource*, kMixerChannels> owners{};
  int nextHandle = 1;
  std::vector<AudioSource*> sources;  // every source, creation order; nullptr holes
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  Mixer mixer;  // the device's whole output; SDL_mixer only decodes
};
System& S() {
  static System s;
  return s;
}

void EnsureInitialized() {
  if (!S().initialized) AudioSystem::Initialize(!App::IsHeadless());
}

// The hook of the frame loop: real time, at the end of the frame.
void HookOnce() {
  // Function statics keep the clock across frames and make the hook register once, however many
  // sources call this.
  static detail::FrameDelta clock;
  static const int hook = FrameHooks::Add(FrameStage::EndOfFrame, [] {
    double ds = 0, du = 0;
    clock.Take(ds, du);
    AudioSystem::Update(du);
  });
  (void)hook;
}

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// SDL counts bytes and the mixer counts frames. A frame is two 16-bit samples, 4 bytes, so a
// 4096-byte buffer asks for 1024 frames.
void RenderMix(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 4);
}

struct Format {
  int frequency = 0, channels = 0;
  double seconds = 0;
};

// Length from a RIFF WAVE header: "fmt " and "data" chunks.
std::optional<Format> ReadWav(const std::vector<unsigned char>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Format f;
  int bits = 0;
  std::optional<std::uint32_t> data;
  // Each chunk is an 8-byte header and its body, padded to an even length: a size of 5 moves on by
  // 8 + 5 + 1 = 14 bytes. Unknown chunks are stepped over the same way.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = U32(&b[at + 4]);
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
      f.channels = U16(&b[at + 10]);
      f.frequency = static_cast<int>(U32(&b[at + 12]));
      bits = U16(&b[at + 22]);
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      // A header may promise more than the file holds; the length then counts the bytes really
      // present.
      data = static_cast<std::uint32_t>(std::min<std::size_t>(size, b.size() - at - 8));
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  if (!data || f.channels <= 0 || f.frequency <= 0 || bits <= 0 || bits % 8 != 0) return std::nullopt;
  // Bytes over bytes per second: 176400 bytes of 16-bit stereo at 44100 Hz give 176400 / (2 * 2 *
  // 44100) = 1 second.
  f.seconds = static_cast<double>(*data) / (static_cast<double>(f.channels) * (bits / 8) * f.frequency);
  return f;
}

// Length from an Ogg Vorbis stream: the rate of its identification header
// and the granule position (samples) of its last page.
std::optional<Format> ReadOgg(const std::vector<unsigned char>& b) {
  if (b.size() < 64 || std::memcmp(b.data(), "OggS", 4) != 0) return std::nullopt;
  const unsigned char kVorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  auto id = std::search(b.begin(), b.end(), std::begin(kVorbis), std::end(kVorbis));
  // The channel count is at offset 11 and the rate fills 12 to 15, so 16 bytes must follow the
  // match.
  if (id == b.end() || static_cast<std::size_t>(b.end() - id) < 16) return std::nullopt;
  Format f;
  f.channels = *(id + 11);
  f.frequency = static_cast<int>(U32(&*(id + 12)));
  // Walks backwards so that the first match is the last page. The size check above keeps the
  // subtraction from wrapping, and a granule of 88200 at 44100 Hz gives 2 seconds.
  for (std::size_t at = b.size() - 4; at-- > 0;) {
    if (std::memcmp(&b[at], "OggS", 4) == 0 && at + 14 <= b.size()) {
      const std::uint64_t granule = U32(&b[at + 6]) | static_cast<std::uint64_t>(U32(&b[at + 10])) << 32;
      if (f.frequency > 0) f.seconds = static_cast<double>(granule) / f.frequency;
      break;
    }
  }
  if (f.channels <= 0 || f.frequency <= 0) return std::nullopt;
  return f;
}
}  // namespace

// ---------------------------------------------------------------- clips

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, const std::vector<unsigned char>& bytes) {
  // Must come before the device test below, since samples are decoded only when a device is open.
  // Without one the clip still gets its length from the header, which is all Advance needs.
  EnsureInitialized();
  std::optional<Format> format = ReadWav(bytes);
  if (!format) format = ReadOgg(bytes);
  if (!format) {
    Log::Engine()->error("Sound '{}' cannot be decoded: not a WAV or Ogg Vorbis file", name);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->frequency_ = format->frequency;
  clip->channels_ = format->channels;
  clip->length_ = static_cast<float>(format->seconds);
  if (S().device) {
    // The stream reads `bytes` in place, so they must stay alive until the load returns. The 1
    // passed to Mix_LoadWAV_RW makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    clip->chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!clip->chunk_) {
      Log::Engine()->error("Sound '{}' cannot be decoded: {}", clip->name_, Mix_GetError());
      return nullptr;
    }
  }
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  auto& cache = S().cache;
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  static const std::vector<std::string> kExtensions = {".wav", ".ogg"};
  const auto file = Resources::Resolve(path, kExtensions);
  const auto data = file ? AtomicFile::Read(*file) : std::nullopt;
  if (!data) {
    Log::Engine()->error("Sound '{}' not found", path);
    return nullptr;
  }
  auto clip = FromBytes(key, std::vector<unsigned char>(data->begin(), data->end()));
  // Failures are not cached, so a later Load of the same path tries the file again.
  if (clip) cache[key] = clip;
  return clip;
}

// Sources and mixer voices hold their own references, so a clip in use outlives its cache entry.
void AudioClip::ClearCache() { S().cache.clear(); }

// ---------------------------------------------------------------- sources

AudioSource::~AudioSource() {
  Halt();
  auto& list = S().sources;
  // Leaves a hole instead of erasing: Update may be walking the list by index when a finish
  // handler destroys a source. Update closes the holes afterwards.
  if (liveIndex_ < list.size() && list[liveIndex_] == this) list[liveIndex_] = nullptr;
}

AudioSource::AudioSource() {
  HookOnce();
  liveIndex_ = S().sources.size();
  S().sources.push_back(this);
}

void AudioSource::Awake() {
  if (playOnAwake_) Play();
}

// Stop reports Stopped for a playing or paused source; the destructor itself calls no handler.
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  // Without a voice there is nothing to change; the next Play reads Gain() afresh.
  if (mixerChannel_ < 0) return;
  S().mixer.SetGain(mixerChannel_, Gain());
}

float AudioSource::Gain() const {
  // A volume of 0.5 on a channel at 0.4 gives 0.2. Muting leaves volume_ alone, so unmuting
  // restores it.
  return mute_ ? 0.0f : volume_ * S().volumes[static_cast<std::size_t>(channel_)];
}

// Gives up the voice but leaves state_ and position_ untouched, so callers that end the play must
// set the state themselves. Calling it without a voice does nothing.
void AudioSource::Halt() {
  auto& s = S();
  if (mixerChannel_ >= 0 && s.owners[static_cast<std::size_t>(mixerChannel_)] == this) {
    s.mixer.Stop(mixerChannel_);
    s.owners[static_cast<std::size_t>(mixerChannel_)] = nullptr;
  }
  mixerChannel_ = -1;
}

void AudioSource::Finish(SoundFinish how) {
  if (!onFinish_) return;
  FinishHandler handler = onFinish_;  // it may set another
  // A throwing handler is logged here so that Update still reaches the remaining sources.
  try {
    handler(handle_, how);
  } catch (const std::exception& e) {
    Log::Engine()->error("Sound finish handler failed: {}", e.what());
  }
}

int AudioSource::Play() {
  EnsureInitialized();
  HookOnce();
  if (state_ != State::Stopped) {
    Halt();
    state_ = State::Stopped;
    // Reported before the new handle is taken, so the handler sees the old one: with handle 3
    // playing, it gets 3 and Stopped, and only then is a new number drawn.
    Finish(SoundFinish::Stopped);
  }
  auto& s = S();
  handle_ = s.nextHandle++;
  position_ = 0;
  if (!clip_) {
    Finish(SoundFinish::Failed);
    return handle_;
  }
  // Set whether or not a voice is found below; a silent play is timed by Advance just like an
  // audible one.
  state_ = State::Playing;
  if (s.device && clip_->Chunk()) {
    // Music searches voices 0 and 1, effects 2 to 31, so neither kind can take the other's voices.
    const int first = channel_ == AudioChannel::Music ? 0 : kMusicChannels;
    const int last = channel_ == AudioChannel::Music ? kMusicChannels : kMixerChannels;
    int ch = -1;
    for (int c = first; c < last && ch < 0; ++c)
      if (!s.owners[static_cast<std::size_t>(c)]) ch = c;
    if (ch < 0) {
      // All taken: the oldest effect gives way; it plays on silently.
      ch = first;
      // Halt frees the voice but keeps the old source Playing, so if it does not loop, Advance
      // still brings it to its Completed event.
      if (AudioSource* old = s.owners[static_cast<std::size_t>(ch)]) old->Halt();
    }
    const Mix_Chunk* chunk = clip_->Chunk();
    // Passing clip_ makes the voice share ownership, which keeps the sample buffer alive while the
    // audio thread reads it. alen is in bytes, hence the division by 4 to get frames.
    s.mixer.Start(ch, {clip_, reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 4u},
                  channel_ == AudioChannel::Music, loop_, Gain(), s.paused && !ignoreListenerPause_);
    mixerChannel_ = ch;
    s.owners[static_cast<std::size_t>(ch)] = this;
  }
  return handle_;
}

void AudioSource::Stop() {
  if (state_ == State::Stopped) return;
  Halt();
  state_ = State::Stopped;
  position_ = 0;
  Finish(SoundFinish::Stopped);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (mixerChannel_ >= 0) S().mixer.SetPaused(mixerChannel_, true);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // While the whole system is paused the voice stays silent; state_ is already Playing, so
  // AudioSystem::SetPaused(false) starts it later.
  if (mixerChannel_ >= 0 && !(S().paused && !ignoreListenerPause_)) S().mixer.SetPaused(mixerChannel_, false);
}

bool AudioSource::IsPlaying() const { return state_ == State::Playing; }

float AudioSource::Time() const { return static_cast<float>(position_); }

void AudioSource::Advance(double dt, bool listenerPaused) {
  if (state_ != State::Playing || (listenerPaused && !ignoreListenerPause_) || !clip_) return;
  position_ += dt;
  const double length = clip_->Length();
  if (loop_) {
    // Keeps the overshoot: in a 2 second clip, 1.9 + 0.3 wraps to 0.2. A zero length is skipped
    // because fmod by zero gives NaN.
    if (length > 0) position_ = std::fmod(position_, length);
    return;
  }
  // The epsilon absorbs rounding in the summed frame times, which could otherwise delay the end by
  // a frame. A clip of zero length completes on its first Advance.
  if (position_ + kEpsilon >= length) {
    Halt();
    state_ = State::Stopped;
    position_ = 0;
    // Comes last, with the source already Stopped, so a handler may call Play at once without
    // raising a second event for this handle.
    Finish(SoundFinish::Completed);
  }
}

// ---------------------------------------------------------------- system

void AudioSystem::Initialize(bool useDevice) {
  auto& s = S();
  if (s.initialized) return;
  // Set before the device is tried, so a failed opening is not repeated on each use; Shutdown
  // clears it.
  s.initialized = true;
  if (!useDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Engine()->warn("No audio device ({}): the game runs silent", SDL_GetError());
    return;
  }
  s.sdlAudio = true;
  Mix_Init(MIX_INIT_OGG);
  // Clips decode to the one format the mixer sums: 16-bit stereo.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Engine()->warn("No audio device ({}): the game runs silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudio = false;
    return;
  }
  // No SDL_mixer channels are needed: the music hook below supplies the whole output from the
  // engine's mixer.
  Mix_AllocateChannels(0);
  Mix_HookMusic(RenderMix, &s.mixer);
  s.device = true;
}

bool AudioSystem::HasDevice() { return S().device; }

void AudioSystem::Shutdown() {
  auto& s = S();
  // Halting needs the owners table, so it precedes the reset below. States are kept and no finish
  // handler runs.
  for (AudioSource* src : s.sources)
    if (src) src->Halt();
  s.cache.clear();
  s.mixer.StopAll();
  if (s.device) {
    // Unhooks the callback before the device closes, so the audio thread no longer calls into the
    // mixer.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.device = false;
  s.sdlAudio = false;
  s.initialized = false;
  s.paused = false;
  s.volumes = {1, 1};
  // The source list and nextHandle are left as they are: living sources stay registered, and
  // handles do not start over after another Initialize.
  s.owners = {};
}

void AudioSystem::SetPaused(bool paused) {
  auto& s = S();
  s.paused = paused;
  for (AudioSource* src : s.sources) {
    if (!src || src->mixerChannel_ < 0 || src->ignoreListenerPause_) continue;
    // Resuming skips sources that were paused on their own; those wait for UnPause.
    if (paused) s.mixer.SetPaused(src->mixerChannel_, true);
    else if (src->state_ == AudioSource::State::Playing) s.mixer.SetPaused(src->mixerChannel_, false);
  }
}

bool AudioSystem::IsPaused() { return S().paused; }

void AudioSystem::SetChannelVolume(AudioChannel channel, float volume) {
  auto& s = S();
  s.volumes[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* src : s.sources)
    if (src && src->channel_ == channel) src->ApplyVolume();
}

float AudioSystem::ChannelVolume(AudioChannel channel) { return S().volumes[static_cast<std::size_t>(channel)]; }

void AudioSystem::Update(double unscaledDelta) {
  auto& s = S();
  // Finish handlers may make or destroy sources: walk a snapshot by index.
  const std::size_t n = s.sources.size();
  // Sources made by a handler land beyond n and first advance in the next Update.
  for (std::size_t i = 0; i < n && i < s.sources.size(); ++i)
    if (AudioSource* src = s.sources[i]) src->Advance(unscaledDelta, s.paused);
  std::erase(s.sources, nullptr);
  // Erasing shifts entries: in [A, null, C], C moves from 2 to 1. The destructor finds its slot
  // through liveIndex_, so it must be renumbered.
  for (std::size_t k = 0; k < s.sources.size(); ++k) s.sources[k]->liveIndex_ = k;
}

// Counts by state, so plays without a voice are included.
int AudioSystem::PlayingCount() {
  int n = 0;
  for (AudioSource* src : S().sources)
    if (src && src->IsPlaying()) ++n;
  return n;
}

}  // namespace engine
