#pragma once
// Every sound and piece of music of the game. One music source plays the
// soundtracks and a few jingles; effects play on a pool of effect sources
// that grows while many overlap and is trimmed back when they sit idle.
// Starting, stopping and fading a source is the controller's work
// (SoundController.cpp); this class picks the source and the settings.
//
// A SoundManager that was never attached to an object (the board's headless
// tests keep one as a plain member) only records what it was asked to play.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/Audio.h"
#include "framework/collections/OrderedMap.h"
#include "framework/pools/ObjectPools.h"
#include "framework/utilities/Enum.h"
#include "items/StoreSubtypes.h"

class PriceData;

namespace framework {

enum class TypeAudio : int32_t {
  UNDEFINED = 0,
  INTRO_0_MUSIC = 1,
  MAIN_MENU_MUSIC = 2,
  PET_MUSIC = 3,
  LEVEL_MENU_0_MUSIC = 4,
  LEVEL_0_MUSIC = 5,
  BUILDING_SOUND = 6,
  COMBO_SOUND = 7,
  CLICK_BUTTON_SOUND = 8,
  POP_UP_DIALOG_SOUND = 9,
  BUY_SOUND = 10,
  BUY_LARGE_SOUND = 11,
  CHOICE_SOUND = 12,
  BONUS_SOUND = 13,
  COLLAPSE_SOUND = 14,
  COLLAPSE_MOVE_SOUND = 15,
  COLLAPSE_SPECIAL_SOUND = 16,
  COLLAPSE_SPECIAL_CHILD_SOUND = 17,
  COLLAPSE_CRYSTAL_SOUND = 18,
  COLLAPSE_CRYSTAL_MOVE_SOUND = 19,
  COLLAPSE_GUL_SOUND = 20,
  FIREWORK_ROCKET_SOUND = 21,
  BOMB_SOUND = 22,
  BOMB_BIG_SOUND = 23,
  UNBLOCK_SOUND = 24,
  BLOCK_ICE_SOUND = 25,
  SCOTCH_RAILS_SOUND = 26,
  PROPELLER_SOUND = 27,
  TRY_STEP_SOUND = 28,
  MONSTER_SOUND = 29,
  GRAVITY_SOUND = 30,
  BOOST_BILL_SOUND = 31,
  BOOST_MOLLY_SOUND = 32,
  BOOST_MOLLY_SAD_SOUND = 33,
  BOOST_JOE_SOUND = 34,
  REWARD_SOUND = 35,
  OVATIONS_SOUND = 36,
  BUILT_SOUND = 37,
  FAIL_SOUND = 38,
  PET_TAP_SOUND = 39,
  PET_TAP_REACT_SOUND = 40,
  PET_SWIPE_SOUND = 41,
  PET_SWIPE_REACT_SOUND = 42,
  PET_HUNGRY_SOUND = 43,
  PET_EATING_SOUND = 44,
  PET_SICK_SOUND = 45,
  PET_HEALING_SOUND = 46,
  PET_IDLE_SOUND = 47,
  ZONE_MAP_DUCK_SOUND = 48,
};

enum class TypeAudioChanel : int32_t { BACKGROUND_MUSIC_CHANEL = 0, EFFECT_CHANEL = 1 };

using AudioClipRef = std::shared_ptr<const engine::AudioClip>;

// Every type's clip field: X(type, field) for one clip, M(type, field) for a
// set that each start picks from.
#define GAME_SOUND_CLIP_FIELDS(X, M)                       \
  X(INTRO_0_MUSIC, intro0Music)                            \
  X(MAIN_MENU_MUSIC, mainMenuMusic)                        \
  X(PET_MUSIC, petMusic)                                   \
  X(LEVEL_MENU_0_MUSIC, levelMenu0Music)                   \
  X(LEVEL_0_MUSIC, level0Music)                            \
  X(BUILDING_SOUND, buildingSound)                         \
  X(COMBO_SOUND, comboSound)                               \
  X(CLICK_BUTTON_SOUND, clickButtonSound)                  \
  X(POP_UP_DIALOG_SOUND, popUpDialogSound)                 \
  X(BUY_SOUND, buySound)                                   \
  X(BUY_LARGE_SOUND, buyLargeSound)                        \
  X(CHOICE_SOUND, choiceSound)                             \
  X(BONUS_SOUND, bonusSound)                               \
  X(COLLAPSE_SOUND, collapseSound)                         \
  X(COLLAPSE_MOVE_SOUND, collapseMoveSound)                \
  X(COLLAPSE_SPECIAL_SOUND, collapseSpecialSound)          \
  X(COLLAPSE_SPECIAL_CHILD_SOUND, collapseSpecialChildSound) \
  X(COLLAPSE_CRYSTAL_SOUND, collapseCrystalSound)          \
  X(COLLAPSE_CRYSTAL_MOVE_SOUND, collapseCrystalMoveSound) \
  X(COLLAPSE_GUL_SOUND, collapseGulSound)                  \
  X(BOMB_SOUND, bombSound)                                 \
  X(BOMB_BIG_SOUND, bombBigSound)                          \
  X(UNBLOCK_SOUND, unblockSound)                           \
  X(SCOTCH_RAILS_SOUND, scotchRailsSound)                  \
  X(PROPELLER_SOUND, propellerSound)                       \
  X(TRY_STEP_SOUND, tryStepSound)                          \
  X(GRAVITY_SOUND, gravitySound)                           \
  X(REWARD_SOUND, rewardSound)                             \
  X(OVATIONS_SOUND, ovationsSound)                         \
  X(BUILT_SOUND, builtSound)                               \
  X(FAIL_SOUND, failSound)                                 \
  X(PET_HEALING_SOUND, petHealingSound)                    \
  M(FIREWORK_ROCKET_SOUND, fireworkRocketSounds)           \
  M(BLOCK_ICE_SOUND, blockIceSounds)                       \
  M(MONSTER_SOUND, monsterSounds)                          \
  M(BOOST_BILL_SOUND, boostBillSounds)                     \
  M(BOOST_MOLLY_SOUND, boostMollySounds)                   \
  M(BOOST_MOLLY_SAD_SOUND, boostMollySadSounds)            \
  M(BOOST_JOE_SOUND, boostJoeSounds)                       \
  M(PET_TAP_SOUND, petTapSounds)                           \
  M(PET_TAP_REACT_SOUND, petTapReactSounds)                \
  M(PET_SWIPE_SOUND, petSwipeSounds)                       \
  M(PET_SWIPE_REACT_SOUND, petSwipeReactSounds)            \
  M(PET_HUNGRY_SOUND, petHungrySounds)                     \
  M(PET_EATING_SOUND, petEatingSounds)                     \
  M(PET_SICK_SOUND, petSickSounds)                         \
  M(PET_IDLE_SOUND, petIdleSounds)                         \
  M(ZONE_MAP_DUCK_SOUND, zoneMapDuckSounds)

// The clips a scene sets on the manager, one field per sound type.
struct SoundClips {
#define GAME_SOUND_ONE(type, field) AudioClipRef field;
#define GAME_SOUND_MANY(type, field) std::vector<AudioClipRef> field;
  GAME_SOUND_CLIP_FIELDS(GAME_SOUND_ONE, GAME_SOUND_MANY)
#undef GAME_SOUND_ONE
#undef GAME_SOUND_MANY

  // The sounds the build generates: "Sounds/" + the type's name in lower
  // case, numbered "_1", "_2" ... for the types that pick among several.
  static SoundClips LoadGenerated();
};

class SoundManager : public engine::Behaviour {
 public:
  static constexpr const char* MuteKey = "mute";
  static constexpr int PoolTrimIterationLimit = 15;
  static constexpr float PoolTrimPeriodSeconds = 5.0f;
  static constexpr int EffectPoolCapacity = 4;
  static constexpr int EffectPoolInitialCount = 10;
  static constexpr double EffectIdleLimitSeconds = 7.0;

  class ISoundStateListener {
   public:
    virtual ~ISoundStateListener() = default;
    virtual void OnAppMuteStateChanged(bool mute) = 0;
  };
  // Marker of a scene's UI root.
  class IDisplayer {
   public:
    virtual ~IDisplayer() = default;
  };

  struct AudioData {
    AudioClipRef clip;
    std::vector<AudioClipRef> clips;
    bool isLoop = false;
    float volume = 1.0f;
    bool playOnAwake = false;
    bool pausable = false;
    // `clip`, else a random one of `clips` (drawn anew each time); none when
    // the type has no clip.
    AudioClipRef GetClip() const;
  };

  class SoundController;

  SoundManager();
  explicit SoundManager(SoundClips clips);
  ~SoundManager() override;

  // The live manager (none before the first one woke up).
  static SoundManager* GetInstance();
  // Destroys the live manager's object and forgets it (tests, the reset road).
  static void ResetInstance();

  virtual void PlaySound(TypeAudio type, bool fadeOut = false, bool fadeIn = false);
  void PlayLevelMenuMusic(int64_t zoneId);
  void PlayLevelMusic(int64_t zoneId);
  void ResumeZoneMusic(int64_t zoneId, bool fadeIn);
  void ResumeLevelMusic(int64_t zoneId, bool fadeIn);
  void PlayBoostSound(item_subtypes::BoostType type);
  void PlayBuySound(const PriceData& priceData);
  void PauseSound(TypeAudioChanel chanel, bool fadeOut);
  void StopSound(TypeAudio type, bool fadeOut);
  void StopSound(TypeAudioChanel chanel, bool fadeOut);
  void ResumeSound(TypeAudio type, bool fadeIn);
  void StopAllSound(bool fadeOut);

  bool IsMuted() const;
  void SetMute(bool mute, bool storeMute);
  // Told at once of the current state; must not be null.
  void SetSoundStateListener(ISoundStateListener* listener);
  ISoundStateListener* SoundStateListener() const { return soundStateListener_; }
  void OnDisplayerSceneInited(IDisplayer* displayer) { displayer_ = displayer; }
  IDisplayer* Displayer() const { return displayer_; }

  // Every sound asked for, in order (what a headless run "heard").
  const std::vector<TypeAudio>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

  // ---- inspection (tests and tools)
  static TypeAudioChanel ChanelOf(TypeAudio type);
  // The music track of a zone's map and of its levels.
  static TypeAudio ZoneMenuMusic(int64_t zoneId);
  static TypeAudio ZoneLevelMusic(int64_t zoneId);
  const AudioData& GetAudioData(TypeAudio type);
  engine::AudioSource* MusicSource() const;
  int EffectPoolCount() const;
  int TakenEffectCount() const;
  int PendingEffectCount() const;
  // Taken effect sources, in pool order.
  std::vector<engine::AudioSource*> TakenEffectSources() const;
  SoundController& Controller() { return *controller_; }

  SoundClips Clips;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class SoundController;
  // An effect source's pooled state, on the source's own object.
  class EffectSourceSlot;
  using EffectPool = DynamicObjectPool<EffectSourceSlot>;

  void Init();
  void SetUpChanel(TypeAudioChanel chanel);
  void AssignClips();
  bool IsIgnoredWhileMuted(TypeAudio type) const;
  bool IsIgnoredWhileMuted(TypeAudioChanel chanel) const;
  engine::AudioSource* SpecialSource(TypeAudioChanel chanel) const;
  engine::AudioSource* GetAudioSource(TypeAudioChanel chanel);
  EffectSourceSlot* AddEffectSource();
  void FreeFinishedEffects();
  void StartRoutineSafe(engine::Routine routine);

  std::unique_ptr<SoundController> controller_;
  std::map<TypeAudioChanel, engine::Ref<engine::AudioSource>> typeToSpecialAudioSource_;
  std::unique_ptr<EffectPool> effectPool_;
  mutable std::recursive_mutex audioSourceViewPoolsLockObj_;
  PoolTrimmer poolTrimmer_{PoolTrimIterationLimit, PoolTrimPeriodSeconds};
  std::map<TypeAudio, TypeAudioChanel> typeAudioToSpecialChanel_;
  std::set<engine::AudioSource*> pendingPlayAudioSources_;
  OrderedMap<TypeAudio, std::shared_ptr<AudioData>> typeToAudioData_;
  ISoundStateListener* soundStateListener_ = nullptr;
  IDisplayer* displayer_ = nullptr;
  std::vector<TypeAudio> played_;
  bool initialised_ = false;
};

// Applies a sound's data to one source and starts, stops, pauses, resumes or
// fades it. Every operation is a routine on the manager; fades wait in real
// time, ten steps of 0.04 s.
class SoundManager::SoundController {
 public:
  static constexpr int FadeSteps = 10;
  static constexpr float FadeStepDuration = 0.04f;

  explicit SoundController(SoundManager& soundManager) : soundManager_(soundManager) {}

  engine::Routine ChangeSound(engine::Ref<engine::AudioSource> source, std::shared_ptr<const AudioData> data,
                              bool fadeOut, bool fadeIn);
  engine::Routine PauseSound(engine::Ref<engine::AudioSource> source, bool fadeOut);
  engine::Routine ResumeSound(engine::Ref<engine::AudioSource> source, std::shared_ptr<const AudioData> data,
                              bool fadeIn);
  engine::Routine StopSound(engine::Ref<engine::AudioSource> source, bool fadeOut);
  engine::Routine FadeOutSound(engine::Ref<engine::AudioSource> source, bool pause);
  engine::Routine FadeInSound(engine::Ref<engine::AudioSource> source, std::shared_ptr<const AudioData> data,
                              bool resume);
  static void InitSound(engine::AudioSource& source, const AudioData& data);
  void PlaySound(engine::AudioSource& source);

  bool IsMuted() const { return isMuted_; }
  bool IsFadingOut(const engine::AudioSource* source) const;
  bool IsFadingIn(const engine::AudioSource* source) const;

 private:
  friend class SoundManager;
  bool isMuted_ = false;
  SoundManager& soundManager_;
  mutable std::mutex processFadeLockObj_;
  std::set<const engine::AudioSource*> processFadeOutAudioSources_;
  std::set<const engine::AudioSource*> processFadeInAudioSources_;
};

// What a scene's UI root offers its dialogs, buttons and widgets.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void PlayClickButtonSound() = 0;
  virtual void PlayBuySound(const PriceData& priceData) = 0;
  virtual void PlayChoiceSound() = 0;
  virtual void PlayRewardSound() = 0;
};

}  // namespace framework

GAME_ENUM_NAMES(framework::TypeAudio, UNDEFINED, INTRO_0_MUSIC, MAIN_MENU_MUSIC, PET_MUSIC, LEVEL_MENU_0_MUSIC,
                LEVEL_0_MUSIC, BUILDING_SOUND, COMBO_SOUND, CLICK_BUTTON_SOUND, POP_UP_DIALOG_SOUND, BUY_SOUND,
                BUY_LARGE_SOUND, CHOICE_SOUND, BONUS_SOUND, COLLAPSE_SOUND, COLLAPSE_MOVE_SOUND, COLLAPSE_SPECIAL_SOUND,
                COLLAPSE_SPECIAL_CHILD_SOUND, COLLAPSE_CRYSTAL_SOUND, COLLAPSE_CRYSTAL_MOVE_SOUND, COLLAPSE_GUL_SOUND,
                FIREWORK_ROCKET_SOUND, BOMB_SOUND, BOMB_BIG_SOUND, UNBLOCK_SOUND, BLOCK_ICE_SOUND, SCOTCH_RAILS_SOUND,
                PROPELLER_SOUND, TRY_STEP_SOUND, MONSTER_SOUND, GRAVITY_SOUND, BOOST_BILL_SOUND, BOOST_MOLLY_SOUND,
                BOOST_MOLLY_SAD_SOUND, BOOST_JOE_SOUND, REWARD_SOUND, OVATIONS_SOUND, BUILT_SOUND, FAIL_SOUND,
                PET_TAP_SOUND, PET_TAP_REACT_SOUND, PET_SWIPE_SOUND, PET_SWIPE_REACT_SOUND, PET_HUNGRY_SOUND,
                PET_EATING_SOUND, PET_SICK_SOUND, PET_HEALING_SOUND, PET_IDLE_SOUND, ZONE_MAP_DUCK_SOUND)
GAME_ENUM_NAMES(framework::TypeAudioChanel, BACKGROUND_MUSIC_CHANEL, EFFECT_CHANEL)
