#include "framework/sound/SoundManager.h"

#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/UtilitiesCore.h"
#include "shop/ValutaUtils.h"

namespace framework {

namespace {
SoundManager*& InstanceSlot() {
  static SoundManager* instance = nullptr;
  return instance;
}

std::string SoundResourcePath(TypeAudio type) {
  std::string name = EnumToString(type);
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
  if (zoneId < 0) return tracks[0];
  return tracks[static_cast<std::size_t>(zoneId) % N];
}
}  // namespace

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
  if (clip) return clip;
  if (clips.empty()) return nullptr;
  return Utilities::GetRandomElement(clips);
}

SoundManager::SoundManager() {
  for (TypeAudio t : {TypeAudio::INTRO_0_MUSIC, TypeAudio::MAIN_MENU_MUSIC, TypeAudio::PET_MUSIC,
                      TypeAudio::LEVEL_MENU_0_MUSIC, TypeAudio::LEVEL_0_MUSIC, TypeAudio::BUILT_SOUND,
                      TypeAudio::FAIL_SOUND})
    typeAudioToSpecialChanel_[t] = TypeAudioChanel::BACKGROUND_MUSIC_CHANEL;
  for (TypeAudio t : EnumValues<TypeAudio>()) typeToAudioData_.emplace(t, std::make_shared<AudioData>());
  for (TypeAudio t : {TypeAudio::MAIN_MENU_MUSIC, TypeAudio::LEVEL_MENU_0_MUSIC, TypeAudio::LEVEL_0_MUSIC})
    typeToAudioData_[t]->isLoop = true;
  typeToAudioData_[TypeAudio::PET_MUSIC]->isLoop = true;
  typeToAudioData_[TypeAudio::PET_MUSIC]->volume = 0.4f;
}

SoundManager::SoundManager(SoundClips clips) : SoundManager() { Clips = std::move(clips); }

SoundManager::~SoundManager() {
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

SoundManager* SoundManager::GetInstance() { return InstanceSlot(); }

void SoundManager::ResetInstance() {
  if (SoundManager* m = InstanceSlot()) {
    InstanceSlot() = nullptr;
    engine::Destroy(&m->GetGameObject());
  }
}

void SoundManager::Awake() {
  if (InstanceSlot() && InstanceSlot() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  InstanceSlot() = this;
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
  effectPool_.reserve(EffectPoolCapacity);
  for (int i = 0; i < EffectPoolInitialCount; ++i) AddEffectSource();
}

void SoundManager::AssignClips() {
#define GAME_SOUND_ONE(type, field) typeToAudioData_[TypeAudio::type]->clip = Clips.field;
#define GAME_SOUND_MANY(type, field) typeToAudioData_[TypeAudio::type]->clips = Clips.field;
  GAME_SOUND_CLIP_FIELDS(GAME_SOUND_ONE, GAME_SOUND_MANY)
#undef GAME_SOUND_ONE
#undef GAME_SOUND_MANY
}

engine::AudioSource* SoundManager::AddEffectSource() {
  auto* go = engine::GameObject::Create("EffectAudioSource", &GetTransform());
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetChannel(engine::AudioChannel::Effects);
  effectPool_.push_back(EffectSlot{source, false, 0});
  return source;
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

bool SoundManager::IsIgnoredWhileMuted(TypeAudio type) const {
  return IsMuted() && typeAudioToSpecialChanel_.find(type) == typeAudioToSpecialChanel_.end();
}

bool SoundManager::IsIgnoredWhileMuted(TypeAudioChanel chanel) const {
  return IsMuted() && chanel != TypeAudioChanel::BACKGROUND_MUSIC_CHANEL;
}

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
  std::erase_if(effectPool_, [](const EffectSlot& s) { return !s.source; });
  engine::AudioSource* source = nullptr;
  for (EffectSlot& slot : effectPool_) {
    if (!slot.taken) {
      slot.taken = true;
      source = slot.source.Get();
      break;
    }
  }
  if (!source) {
    source = AddEffectSource();
    effectPool_.back().taken = true;
  }
  source->SetMute(IsMuted());
  pendingPlayAudioSources_.insert(source);
  return source;
}

void SoundManager::StartRoutineSafe(engine::Routine routine) { StartRoutine(std::move(routine)); }

void SoundManager::PlaySound(TypeAudio type, bool fadeOut, bool fadeIn) {
  played_.push_back(type);
  if (!initialised_) return;
  if (IsIgnoredWhileMuted(type)) return;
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
  if (music && music->Clip() != data->clip) {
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
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  std::vector<engine::AudioSource*> playing;
  for (EffectSlot& slot : effectPool_)
    if (slot.taken && slot.source && slot.source->IsPlaying()) playing.push_back(slot.source.Get());
  for (engine::AudioSource* s : playing) StartRoutineSafe(controller_->StopSound(s, fadeOut));
}

void SoundManager::SetMute(bool mute, bool storeMute) {
  for (auto& [chanel, ref] : typeToSpecialAudioSource_)
    if (ref) ref->SetMute(mute);
  {
    std::lock_guard lock(audioSourceViewPoolsLockObj_);
    for (EffectSlot& slot : effectPool_)
      if (slot.taken && slot.source) slot.source->SetMute(mute);
  }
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
  listener->OnAppMuteStateChanged(IsMuted());
}

void SoundManager::Update() {
  if (!initialised_) return;
  if (poolTrimTimeSeconds_ > 0) {
    poolTrimTimeSeconds_ -= engine::Time::UnscaledDeltaTime();
    return;
  }
  poolTrimTimeSeconds_ = PoolTrimPeriodSeconds;
  TrimEffectPool();
  FreeFinishedEffects();
}

// The first source always stays, and one pass destroys at most three
// quarters of the pool.
void SoundManager::TrimEffectPool() {
  std::erase_if(effectPool_, [](const EffectSlot& s) { return !s.source; });
  if (effectPool_.empty()) return;
  const int64_t now = engine::WallClock::UtcTicks();
  const auto limitTicks = static_cast<int64_t>(EffectIdleLimitSeconds * engine::WallClock::kTicksPerSecond);
  const auto limit = static_cast<std::size_t>(static_cast<double>(effectPool_.size()) * 0.75);
  std::size_t collected = 0;
  std::vector<EffectSlot> kept;
  kept.reserve(effectPool_.size());
  for (std::size_t i = 0; i < effectPool_.size(); ++i) {
    EffectSlot& slot = effectPool_[i];
    const bool idle = !slot.taken && slot.lastFreeTicks > 0 && now - slot.lastFreeTicks > limitTicks;
    if (i > 0 && collected < limit && idle) {
      engine::Destroy(&slot.source->GetGameObject());
      ++collected;
      continue;
    }
    kept.push_back(std::move(slot));
  }
  effectPool_ = std::move(kept);
}

void SoundManager::FreeFinishedEffects() {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  const int64_t now = engine::WallClock::UtcTicks();
  for (EffectSlot& slot : effectPool_) {
    if (!slot.taken || !slot.source) continue;
    engine::AudioSource* s = slot.source.Get();
    if (pendingPlayAudioSources_.contains(s) || s->IsPlaying()) continue;
    slot.taken = false;
    slot.lastFreeTicks = now;
  }
}

int SoundManager::EffectPoolCount() const {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  int n = 0;
  for (const EffectSlot& s : effectPool_)
    if (s.source) ++n;
  return n;
}

int SoundManager::TakenEffectCount() const { return static_cast<int>(TakenEffectSources().size()); }

int SoundManager::PendingEffectCount() const {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  return static_cast<int>(pendingPlayAudioSources_.size());
}

std::vector<engine::AudioSource*> SoundManager::TakenEffectSources() const {
  std::lock_guard lock(audioSourceViewPoolsLockObj_);
  std::vector<engine::AudioSource*> out;
  for (const EffectSlot& s : effectPool_)
    if (s.taken && s.source) out.push_back(s.source.Get());
  return out;
}

}  // namespace framework
