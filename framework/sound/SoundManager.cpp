/*
 * Plays the game's music and effects: music goes through one lasting source, while an effect takes
 * a source from a pool. A play request picks the channel by type, gets a source and starts a
 * SoundController routine on it. An effect source counts as pending until that routine has tried
 * to play it; Update later returns sources that are neither pending nor playing. Awake has to run
 * first, since until then play requests are recorded but make no sound. While muted, effect
 * requests are dropped, but music requests still run on the muted source.
 */
#include "framework/sound/SoundManager.h"

#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/UtilitiesCore.h"
#include "shop/ValutaUtils.h"

namespace framework {

// Made free (and stamped) by the pool, so that a source made up front and
// never used is trimmed like any other idle one.
class SoundManager::EffectSourceSlot final : public engine::Component, public IPooledObject, public PoolLink {
 public:
  explicit EffectSourceSlot(engine::AudioSource* source) : source_(source) {}
  engine::AudioSource* Source() const { return source_; }

  bool IsFree() const override { return free_; }
  int64_t GetLastFreeTicks() const override { return lastFreeTicks_; }
  void Init() override { MarkFree(); }
  void Take() override { free_ = false; }
  // The slot is marked before the notice goes out, so whoever receives it finds the slot free with
  // a fresh time stamp.
  void Free() override {
    MarkFree();
    NotifyFreed();
  }
  void Destroy() override { engine::Destroy(&GetGameObject()); }

 private:
  void MarkFree() {
    free_ = true;
    lastFreeTicks_ = engine::WallClock::UtcTicks();
  }
  engine::AudioSource* source_;
  bool free_ = false;
  int64_t lastFreeTicks_ = 0;
};

namespace {
// The slot does not own the manager: Awake fills it, and ResetInstance, OnDestroy or the
// destructor empties it.
SoundManager*& InstanceSlot() {
  static SoundManager* instance = nullptr;
  return instance;
}

// BUY_SOUND becomes "Sounds/buy_sound", without an extension; SoundExists tries the extensions.
std::string SoundResourcePath(TypeAudio type) {
  std::string name = EnumToString(type);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "Sounds/" + name;
}

bool SoundExists(const std::string& path) {
  static const std::vector<std::string> extensions{".wav", ".ogg"};
  return engine::Resources::Resolve(path, extensions).has_value();
}

// Zones past those with music of their own take the tracks in turn.
constexpr TypeAudio kZoneMenuTracks[] = {TypeAudio::LEVEL_MENU_0_MUSIC};
constexpr TypeAudio kZoneLevelTracks[] = {TypeAudio::LEVEL_0_MUSIC};

template <std::size_t N>
TypeAudio TrackOfZone(const TypeAudio (&tracks)[N], int64_t zoneId) {
  // A negative id would turn into a huge number in the cast below and pick an arbitrary track. For
  // other ids the remainder wraps around: with three tracks, zone 4 would get index 1. With the
  // one track in each table now, the index is 0.
  if (zoneId < 0) return tracks[0];
  return tracks[static_cast<std::size_t>(zoneId) % N];
}
}  // namespace

// GAME_SOUND_CLIP_FIELDS applies one of the two macros below to each clip field. A single clip
// without a file leaves its field as it was. Numbered takes start at _1 and end at the first gap:
// with _1, _2 and _4 present, only the first two are loaded.
SoundClips SoundClips::LoadGenerated() {
  SoundClips clips;
#define GAME_SOUND_ONE(type, field)                                     \
  if (auto path = SoundResourcePath(TypeAudio::type); SoundExists(path)) \
    clips.field = engine::AudioClip::Load(path);
#define GAME_SOUND_MANY(type, field)                                                           \
  for (int i = 1;; ++i) {                                                                      \
    const std::string path = SoundResourcePath(TypeAudio::type) + "_" + std::to_string(i);     \
    if (!SoundExists(path)) break;                                                             \
    if (auto clip = engine::AudioClip::Load(path)) clips.field.push_back(std::move(clip));     \
  }
  GAME_SOUND_CLIP_FIELDS(GAME_SOUND_ONE, GAME_SOUND_MANY)
#undef GAME_SOUND_ONE
#undef GAME_SOUND_MANY
  return clips;
}

AudioClipRef SoundManager::AudioData::GetClip() const {
  // A single clip wins over the list of takes; with neither, the result is null and
  // SoundController's PlaySound skips Play.
  if (clip) return clip;
  if (clips.empty()) return nullptr;
  // Which take of a sound plays changes nothing in the game: it draws from
  // the cosmetic stream, so a seeded game plays the same with sound or not,
  // drawn or headless.
  const auto k = engine::Random::Cosmetic().Range(0, static_cast<int>(clips.size()));
  return clips[static_cast<std::size_t>(k)];
}

SoundManager::SoundManager() {
  // These types repeat the cases of ChanelOf and must match them. This map decides which types
  // still run while muted, ChanelOf which source they use; a type added to only one would be music
  // for one purpose and an effect for the other.
  for (TypeAudio t : {TypeAudio::INTRO_0_MUSIC, TypeAudio::MAIN_MENU_MUSIC, TypeAudio::PET_MUSIC,
                      TypeAudio::LEVEL_MENU_0_MUSIC, TypeAudio::LEVEL_0_MUSIC, TypeAudio::BUILT_SOUND,
                      TypeAudio::FAIL_SOUND})
    typeAudioToSpecialChanel_[t] = TypeAudioChanel::BACKGROUND_MUSIC_CHANEL;
  // An entry for each type lets later code index the map and dereference the result; a missing
  // type would insert a null pointer.
  for (TypeAudio t : EnumValues<TypeAudio>()) typeToAudioData_.emplace(t, std::make_shared<AudioData>());
  for (TypeAudio t : {TypeAudio::MAIN_MENU_MUSIC, TypeAudio::LEVEL_MENU_0_MUSIC, TypeAudio::LEVEL_0_MUSIC})
    typeToAudioData_[t]->isLoop = true;
  typeToAudioData_[TypeAudio::PET_MUSIC]->isLoop = true;
  typeToAudioData_[TypeAudio::PET_MUSIC]->volume = 0.4f;
}

SoundManager::SoundManager(SoundClips clips) : SoundManager() { Clips = std::move(clips); }

SoundManager::~SoundManager() {
  // The comparison keeps a duplicate manager from unregistering the real one when it goes.
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

SoundManager* SoundManager::GetInstance() { return InstanceSlot(); }

void SoundManager::ResetInstance() {
  if (SoundManager* m = InstanceSlot()) {
    // Emptied before the destruction, so GetInstance gives null from here on, whenever the object
    // actually goes.
    InstanceSlot() = nullptr;
    engine::Destroy(&m->GetGameObject());
  }
}

void SoundManager::Awake() {
  // A second manager destroys its own object and returns before Init, so it makes no sources and
  // the first one keeps the slot.
  if (InstanceSlot() && InstanceSlot() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  InstanceSlot() = this;
  // A manager under a parent is not kept across scene loads by this call; its lifetime follows the
  // parent's.
  if (!GetTransform().Parent()) engine::DontDestroyOnLoad(&GetGameObject());
  Init();
}

void SoundManager::OnDestroy() {
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void SoundManager::Init() {
  controller_ = std::make_unique<SoundController>(*this);
  for (TypeAudioChanel c : EnumValues<TypeAudioChanel>()) SetUpChanel(c);
  AssignClips();
  initialised_ = true;
  // Comes last because it needs the sources to mute and the controller to hold the state. The
  // value was just read from the preferences, so it is not stored again.
  SetMute(engine::Preferences::GetInt(MuteKey, 0) != 0, false);
}

void SoundManager::SetUpChanel(TypeAudioChanel chanel) {
  if (chanel == TypeAudioChanel::BACKGROUND_MUSIC_CHANEL) {
    auto* source = GetGameObject().AddComponent<engine::AudioSource>();
    source->SetChannel(engine::AudioChannel::Music);
    typeToSpecialAudioSource_[chanel] = source;
    return;
  }
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  // At 100 ns a tick, a limit of 30 seconds would be 300,000,000 ticks.
  const auto idleTicks = static_cast<int64_t>(EffectIdleLimitSeconds * engine::WallClock::kTicksPerSecond);
  effectPool_ = std::make_unique<EffectPool>(EffectPoolCapacity, EffectPoolInitialCount,
                                             [this] { return AddEffectSource(); }, idleTicks);
  // The trimmer gets a plain pointer; effectPool_ stays the owner.
  poolTrimmer_.RegisterPool(effectPool_.get());
}

// Copies the clips into the per-type records, so replacing a field of Clips later has no effect
// until this runs again.
void SoundManager::AssignClips() {
#define GAME_SOUND_ONE(type, field) typeToAudioData_[TypeAudio::type]->clip = Clips.field;
#define GAME_SOUND_MANY(type, field) typeToAudioData_[TypeAudio::type]->clips = Clips.field;
  GAME_SOUND_CLIP_FIELDS(GAME_SOUND_ONE, GAME_SOUND_MANY)
#undef GAME_SOUND_ONE
#undef GAME_SOUND_MANY
}

SoundManager::EffectSourceSlot* SoundManager::AddEffectSource() {
  // A child object for each source lets EffectSourceSlot::Destroy remove one source without
  // touching the others or the manager.
  auto* go = engine::GameObject::Create("EffectAudioSource", &GetTransform());
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetChannel(engine::AudioChannel::Effects);
  return go->AddComponent<EffectSourceSlot>(source);
}

TypeAudioChanel SoundManager::ChanelOf(TypeAudio type) {
  switch (type) {
    case TypeAudio::INTRO_0_MUSIC:
    case TypeAudio::MAIN_MENU_MUSIC:
    case TypeAudio::PET_MUSIC:
    case TypeAudio::LEVEL_MENU_0_MUSIC:
    case TypeAudio::LEVEL_0_MUSIC:
    case TypeAudio::BUILT_SOUND:
    case TypeAudio::FAIL_SOUND:
      return TypeAudioChanel::BACKGROUND_MUSIC_CHANEL;
    default:
      return TypeAudioChanel::EFFECT_CHANEL;
  }
}

TypeAudio SoundManager::ZoneMenuMusic(int64_t zoneId) { return TrackOfZone(kZoneMenuTracks, zoneId); }
TypeAudio SoundManager::ZoneLevelMusic(int64_t zoneId) { return TrackOfZone(kZoneLevelTracks, zoneId); }

const SoundManager::AudioData& SoundManager::GetAudioData(TypeAudio type) { return *typeToAudioData_[type]; }

bool SoundManager::IsMuted() const { return controller_ && controller_->isMuted_; }

// Music requests pass while muted, so the source already holds the current track when the player
// unmutes.
bool SoundManager::IsIgnoredWhileMuted(TypeAudio type) const {
  return IsMuted() && typeAudioToSpecialChanel_.find(type) == typeAudioToSpecialChanel_.end();
}

bool SoundManager::IsIgnoredWhileMuted(TypeAudioChanel chanel) const {
  return IsMuted() && chanel != TypeAudioChanel::BACKGROUND_MUSIC_CHANEL;
}

// Null for the effect channel, which has no entry in the map. Resuming, pausing or stopping by an
// effect's type or channel therefore does nothing; StopAllSound is the call that reaches effects.
engine::AudioSource* SoundManager::SpecialSource(TypeAudioChanel chanel) const {
  auto it = typeToSpecialAudioSource_.find(chanel);
  return it == typeToSpecialAudioSource_.end() ? nullptr : it->second.Get();
}

engine::AudioSource* SoundManager::MusicSource() const {
  return SpecialSource(TypeAudioChanel::BACKGROUND_MUSIC_CHANEL);
}

engine::AudioSource* SoundManager::GetAudioSource(TypeAudioChanel chanel) {
  if (auto* special = SpecialSource(chanel)) return special;
  if (chanel != TypeAudioChanel::EFFECT_CHANEL) return nullptr;
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  if (!effectPool_) return nullptr;
  engine::AudioSource* source = effectPool_->Pop()->Source();
  // SetMute reaches only taken sources, so one that lay free in the pool may still carry an old
  // mute state.
  source->SetMute(IsMuted());
  // Marked under the same lock as the Pop. Otherwise FreeFinishedEffects could find the source
  // taken but not yet playing and return it to the pool before its routine has started it.
  pendingPlayAudioSources_.insert(source);
  return source;
}

void SoundManager::StartRoutineSafe(engine::Routine routine) { StartRoutine(std::move(routine)); }

void SoundManager::PlaySound(TypeAudio type, bool fadeOut, bool fadeIn) {
  // Recorded before the checks, so requests dropped by mute or made before Init are listed too.
  played_.push_back(type);
  if (!initialised_) return;
  if (IsIgnoredWhileMuted(type)) return;
  // A shared pointer, handed to the routine by value, keeps the record alive across the routine's
  // waits.
  auto data = typeToAudioData_[type];
  engine::AudioSource* source = GetAudioSource(ChanelOf(type));
  if (!source) return;
  StartRoutineSafe(controller_->ChangeSound(source, data, fadeOut, fadeIn));
}

void SoundManager::PlayLevelMenuMusic(int64_t zoneId) {
  const TypeAudio track = ZoneMenuMusic(zoneId);
  if (!initialised_) {
    played_.push_back(track);
    return;
  }
  if (IsIgnoredWhileMuted(track)) return;
  auto data = typeToAudioData_[track];
  engine::AudioSource* music = MusicSource();
  // Another track fades out before the new one fades in. If the source already holds this track,
  // PlaySound below stops it at once and fades it in again from the start.
  if (music && music->Clip() != data->clip) {
    // PlaySound records the track itself, so only the paths that bypass it add it here; a request
    // is listed once.
    played_.push_back(track);
    StartRoutineSafe(controller_->ChangeSound(music, data, true, true));
    return;
  }
  PlaySound(track, false, true);
}

void SoundManager::PlayLevelMusic(int64_t zoneId) { PlaySound(ZoneLevelMusic(zoneId), false, false); }

void SoundManager::ResumeZoneMusic(int64_t zoneId, bool fadeIn) { ResumeSound(ZoneMenuMusic(zoneId), fadeIn); }

void SoundManager::ResumeLevelMusic(int64_t zoneId, bool fadeIn) { ResumeSound(ZoneLevelMusic(zoneId), fadeIn); }

void SoundManager::PlayBoostSound(item_subtypes::BoostType type) {
  switch (type) {
    case item_subtypes::BoostType::GetResources:
      PlaySound(TypeAudio::BOOST_BILL_SOUND, false, false);
      break;
    case item_subtypes::BoostType::AddMoves:
      PlaySound(TypeAudio::BOOST_MOLLY_SOUND, false, false);
      break;
    case item_subtypes::BoostType::Dynamite:
      PlaySound(TypeAudio::BOOST_JOE_SOUND, false, false);
      break;
    default:
      break;
  }
}

void SoundManager::PlayBuySound(const PriceData& priceData) {
  PlaySound(ValutaUtils::IsLargeBuy(priceData) ? TypeAudio::BUY_LARGE_SOUND : TypeAudio::BUY_SOUND, false, false);
}

// Without fadeIn the type serves only to find the source: whatever clip it holds goes on. With
// fadeIn the type's own clip and settings are applied first.
void SoundManager::ResumeSound(TypeAudio type, bool fadeIn) {
  if (!initialised_ || IsIgnoredWhileMuted(type)) return;
  engine::AudioSource* source = SpecialSource(ChanelOf(type));
  if (!source) return;
  StartRoutineSafe(controller_->ResumeSound(source, typeToAudioData_[type], fadeIn));
}

void SoundManager::PauseSound(TypeAudioChanel chanel, bool fadeOut) {
  if (!initialised_ || IsIgnoredWhileMuted(chanel)) return;
  engine::AudioSource* source = SpecialSource(chanel);
  if (!source) return;
  StartRoutineSafe(controller_->PauseSound(source, fadeOut));
}

// The type only picks the channel: StopSound for MAIN_MENU_MUSIC also stops LEVEL_0_MUSIC if that
// is what plays.
void SoundManager::StopSound(TypeAudio type, bool fadeOut) { StopSound(ChanelOf(type), fadeOut); }

void SoundManager::StopSound(TypeAudioChanel chanel, bool fadeOut) {
  if (!initialised_ || IsIgnoredWhileMuted(chanel)) return;
  engine::AudioSource* source = SpecialSource(chanel);
  if (!source) return;
  StartRoutineSafe(controller_->StopSound(source, fadeOut));
}

// Stops while muted too: a muted source that keeps playing would be heard
// the moment the player unmutes.
void SoundManager::StopAllSound(bool fadeOut) {
  if (!initialised_) return;
  for (auto& [chanel, ref] : typeToSpecialAudioSource_)
    if (ref && ref->IsPlaying()) StartRoutineSafe(controller_->StopSound(ref, fadeOut));
  // TakenEffectSources locks the same mutex again on this thread, so it has to be a recursive one.
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  for (engine::AudioSource* s : TakenEffectSources())
    if (s->IsPlaying()) StartRoutineSafe(controller_->StopSound(s, fadeOut));
}

void SoundManager::SetMute(bool mute, bool storeMute) {
  for (auto& [chanel, ref] : typeToSpecialAudioSource_)
    if (ref) ref->SetMute(mute);
  {
    std::lock_guard lock(audioSourceViewPoolsLockObj_);
    for (engine::AudioSource* s : TakenEffectSources()) s->SetMute(mute);
  }
  // Before Init there is no controller to hold the state. A choice made then with storeMute still
  // takes effect, because Init reads the preference.
  if (controller_) controller_->isMuted_ = mute;
  if (storeMute) {
    engine::Preferences::SetInt(MuteKey, mute ? 1 : 0);
    engine::Preferences::Save();
  }
  if (soundStateListener_) soundStateListener_->OnAppMuteStateChanged(mute);
}

void SoundManager::SetSoundStateListener(ISoundStateListener* listener) {
  if (!listener) throw ArgumentException("The sound state listener must not be null.");
  soundStateListener_ = listener;
  // The new listener hears the current state at once rather than at the next change. One listener
  // is kept, so a second replaces the first.
  listener->OnAppMuteStateChanged(IsMuted());
}

// The trimmer's pass trims idle sources (outside the pools lock), then
// frees the taken ones that have finished.
void SoundManager::Update() {
  // FreeFinishedEffects uses effectPool_ without a null check, so the trimmer must not run before
  // Init has made the pool.
  if (!initialised_) return;
  poolTrimmer_.TryTrim(engine::Time::UnscaledDeltaTime(), [this](IPool*) { FreeFinishedEffects(); });
}

void SoundManager::FreeFinishedEffects() {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  // Not playing is not enough to be finished. A source just taken is silent but pending, so it
  // stays; once its routine clears the mark it stays while it sounds, and a pass after its end
  // returns it.
  effectPool_->Free([this](const EffectSourceSlot* slot) {
    engine::AudioSource* s = slot->Source();
    return !pendingPlayAudioSources_.contains(s) && !s->IsPlaying();
  });
}

int SoundManager::EffectPoolCount() const {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  return effectPool_ ? effectPool_->Count() : 0;
}

int SoundManager::TakenEffectCount() const { return static_cast<int>(TakenEffectSources().size()); }

int SoundManager::PendingEffectCount() const {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  return static_cast<int>(pendingPlayAudioSources_.size());
}

// The list is a snapshot. The lock ends with the return, so a caller that needs the sources to
// stay taken must hold the lock itself, as StopAllSound and SetMute do.
std::vector<engine::AudioSource*> SoundManager::TakenEffectSources() const {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  std::vector<engine::AudioSource*> out;
  if (effectPool_)
    effectPool_->ForEachTookObject([&out](const EffectSourceSlot* slot) { out.push_back(slot->Source()); });
  return out;
}

}  // namespace framework
