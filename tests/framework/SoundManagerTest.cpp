// The sound manager over the engine's audio: channels, mute rules, zone
// music, fades in ten real-time steps and the pool of effect sources. Every
// case runs on SDL's dummy audio device and without any device.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "Fw2TestSupport.h"
#include "engine/audio/Audio.h"
#include "framework/sound/SoundManager.h"
#include "framework/utilities/Errors.h"
#include "shop/ShopItemBundle.h"

namespace {

using framework::SoundManager;
using framework::TypeAudio;
using framework::TypeAudioChanel;

// Keeps the calls in order, so a test can check the number of notifications as well as their
// values.
class RecordingListener : public SoundManager::ISoundStateListener {
 public:
  void OnAppMuteStateChanged(bool mute) override { calls.push_back(mute); }
  std::vector<bool> calls;
};

// The parameter goes to AudioSystem::Initialize: true opens the dummy device, false runs without
// one. A test must call Make before ClipOf or MusicVolumes, since both go through the manager
// pointer, which is null until then.
class SoundManagerTest : public fw2test::Fw2Test, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Fw2Test::SetUp();
    // Has to be set before Initialize, because SDL picks its driver when the audio subsystem
    // starts. The last argument, 1, replaces a value already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Ends whatever audio state was left from before, so that Initialize starts afresh with this
    // run's parameter.
    engine::AudioSystem::Shutdown();
    engine::AudioSystem::Initialize(GetParam());
    // 0.01 s frames: a 0.04 s fade step is exactly four frames.
    engine::Engine::GetInstance().SetClock(std::make_unique<engine::VirtualClock>(0.01));
  }
  // Takes things down in the reverse order of their making: the manager, the engine, the audio
  // system and last the base fixture.
  void TearDown() override {
    SoundManager::ResetInstance();
    engine::Engine::ResetInstance();
    engine::AudioSystem::Shutdown();
    Fw2Test::TearDown();
  }
  // Called from the test body and not from SetUp, so that a test can store preferences before the
  // manager starts and reads them. The clips are static: they are loaded on the first call and
  // shared by later tests in the process.
  SoundManager& Make() {
    static const framework::SoundClips clips = framework::SoundClips::LoadGenerated();
    manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>(clips);
    return *manager;
  }
  const framework::AudioClipRef& ClipOf(TypeAudio type) { return manager->GetAudioData(type).clip; }
  // The music source's volume after each of the next frames.
  std::vector<float> MusicVolumes(int frames) {
    std::vector<float> out;
    // Entry i is read after frame i + 1, so volumes[35] is the state after 36 frames.
    for (int i = 0; i < frames; ++i) {
      Step();
      out.push_back(manager->MusicSource()->Volume());
    }
    return out;
  }
  SoundManager* manager = nullptr;
};

TEST_P(SoundManagerTest, EveryTypeButUndefinedHasGeneratedClips) {
  Make();
  // Walks the enum itself, so a newly added sound type without a generated clip fails here without
  // a change to the test.
  for (TypeAudio t : framework::EnumValues<TypeAudio>()) {
    if (t == TypeAudio::UNDEFINED) continue;
    EXPECT_NE(manager->GetAudioData(t).GetClip(), nullptr) << framework::EnumToString(t);
  }
  EXPECT_EQ(manager->GetAudioData(TypeAudio::UNDEFINED).GetClip(), nullptr);
  EXPECT_EQ(manager->EffectPoolCount(), 10);
  EXPECT_EQ(SoundManager::GetInstance(), manager);
}

TEST_P(SoundManagerTest, PresetDataAndChannels) {
  Make();
  EXPECT_TRUE(manager->GetAudioData(TypeAudio::MAIN_MENU_MUSIC).isLoop);
  EXPECT_TRUE(manager->GetAudioData(TypeAudio::PET_MUSIC).isLoop);
  EXPECT_FLOAT_EQ(manager->GetAudioData(TypeAudio::PET_MUSIC).volume, 0.4f);
  EXPECT_FALSE(manager->GetAudioData(TypeAudio::INTRO_0_MUSIC).isLoop);
  EXPECT_FALSE(manager->GetAudioData(TypeAudio::BUILT_SOUND).isLoop);
  // FAIL_SOUND goes to the music channel although its name ends like those of the effects.
  EXPECT_EQ(SoundManager::ChanelOf(TypeAudio::FAIL_SOUND), TypeAudioChanel::BACKGROUND_MUSIC_CHANEL);
  EXPECT_EQ(SoundManager::ChanelOf(TypeAudio::CLICK_BUTTON_SOUND), TypeAudioChanel::EFFECT_CHANEL);
}

TEST_P(SoundManagerTest, MusicAndEffectsPlay) {
  Make();
  // The first flag makes the start wait behind a fade-out and the second fades the new sound in.
  // With both false the sound is playing when the call returns, so no Step is needed before the
  // checks.
  manager->PlaySound(TypeAudio::LEVEL_0_MUSIC, false, false);
  manager->PlaySound(TypeAudio::CLICK_BUTTON_SOUND, false, false);
  EXPECT_TRUE(manager->MusicSource()->IsPlaying());
  EXPECT_EQ(manager->MusicSource()->Clip(), ClipOf(TypeAudio::LEVEL_0_MUSIC));
  EXPECT_TRUE(manager->MusicSource()->Loop());
  ASSERT_EQ(manager->TakenEffectCount(), 1);
  EXPECT_TRUE(manager->TakenEffectSources()[0]->IsPlaying());
  EXPECT_EQ(manager->PendingEffectCount(), 0);
  if (GetParam()) {
    EXPECT_TRUE(engine::AudioSystem::HasDevice());
  }
}

// Mute treats the channels differently. A muted effect is dropped, as it would be over before it
// could be heard, while music starts silently so that unmuting reveals it already playing.
TEST_P(SoundManagerTest, MutedEffectsTakeNoSourceWhileMusicStartsMuted) {
  Make();
  manager->SetMute(true, false);
  manager->PlaySound(TypeAudio::CLICK_BUTTON_SOUND, false, false);
  EXPECT_EQ(manager->TakenEffectCount(), 0);
  manager->PlaySound(TypeAudio::LEVEL_0_MUSIC, false, false);
  EXPECT_TRUE(manager->MusicSource()->IsPlaying());
  EXPECT_TRUE(manager->MusicSource()->Mute());
  manager->SetMute(false, false);
  EXPECT_FALSE(manager->MusicSource()->Mute());
}

TEST_P(SoundManagerTest, StopAllSoundStopsWhileMutedToo) {
  Make();
  manager->PlaySound(TypeAudio::LEVEL_0_MUSIC, false, false);
  manager->PlaySound(TypeAudio::BOMB_SOUND, false, false);
  manager->SetMute(true, false);
  manager->StopAllSound(false);
  EXPECT_FALSE(manager->MusicSource()->IsPlaying());
  // The stopped effect is still in the taken list; its source goes back to the pool in a later
  // pass, not in StopAllSound.
  EXPECT_FALSE(manager->TakenEffectSources()[0]->IsPlaying());
}

TEST_P(SoundManagerTest, MuteIsStoredOnlyWhenAskedAndTheListenerIsTold) {
  Make();
  RecordingListener listener;
  // The second argument decides whether the state is written to the preferences; false leaves the
  // key absent.
  manager->SetMute(true, false);
  EXPECT_FALSE(engine::Preferences::HasKey(SoundManager::MuteKey));
  // Registering reports the current state at once, which gives the first true; the later unmute
  // adds the false.
  manager->SetSoundStateListener(&listener);
  EXPECT_EQ(listener.calls, std::vector<bool>{true});
  manager->SetMute(false, true);
  // The default of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(engine::Preferences::GetInt(SoundManager::MuteKey, -1), 0);
  EXPECT_EQ(listener.calls, (std::vector<bool>{true, false}));
  EXPECT_THROW(manager->SetSoundStateListener(nullptr), framework::ArgumentException);
}

TEST_P(SoundManagerTest, TheStoredMuteIsReadAtStart) {
  // Must come before Make, since the manager takes the stored value when it starts.
  engine::Preferences::SetInt(SoundManager::MuteKey, 1);
  Make();
  EXPECT_TRUE(manager->IsMuted());
  EXPECT_TRUE(manager->MusicSource()->Mute());
}

TEST_P(SoundManagerTest, ASecondManagerDestroysItself) {
  Make();
  auto* first = manager;
  auto* second = engine::GameObject::Create("SoundManager2")->AddComponent<SoundManager>();
  // Gives the second manager a frame in which to go away. Its pointer is not used after this.
  Step();
  EXPECT_EQ(SoundManager::GetInstance(), first);
  (void)second;
  EXPECT_EQ(engine::GameObject::Create("probe")->GetComponent<SoundManager>(), nullptr);
}

TEST_P(SoundManagerTest, ZonesPastTheirOwnMusicReuseTheTracks) {
  Make();
  // The list mixes ordinary zone numbers with a large one and a negative one; each has to map to
  // track 0 and not run past the tracks there are.
  for (int64_t zone : {0, 1, 2, 3, 7, 100, -1}) {
    EXPECT_EQ(SoundManager::ZoneMenuMusic(zone), TypeAudio::LEVEL_MENU_0_MUSIC) << zone;
    EXPECT_EQ(SoundManager::ZoneLevelMusic(zone), TypeAudio::LEVEL_0_MUSIC) << zone;
  }
  EXPECT_NO_THROW(manager->PlayLevelMusic(3));
  EXPECT_EQ(manager->MusicSource()->Clip(), ClipOf(TypeAudio::LEVEL_0_MUSIC));
  EXPECT_NO_THROW(manager->ResumeZoneMusic(5, false));
  EXPECT_NO_THROW(manager->ResumeLevelMusic(5, true));
  EXPECT_NO_THROW(manager->PlayLevelMenuMusic(4));
}

TEST_P(SoundManagerTest, LevelMenuMusicFadesTheOtherTrackOutThenFadesIn) {
  Make();
  manager->PlaySound(TypeAudio::LEVEL_0_MUSIC, false, false);
  manager->PlayLevelMenuMusic(0);
  // The first step is at once; then one step per 0.04 s of real time.
  EXPECT_NEAR(manager->MusicSource()->Volume(), 0.9f, 1e-5);
  auto volumes = MusicVolumes(40);
  // A fade has ten steps of 0.1 here. The call took the first and nine more follow at four frames
  // each, so silence comes after 36 frames, at index 35. Four frames later, at index 39, the new
  // track takes its first step.
  EXPECT_NEAR(volumes[35], 0.0f, 1e-5);
  EXPECT_EQ(manager->MusicSource()->Clip(), ClipOf(TypeAudio::LEVEL_MENU_0_MUSIC));
  EXPECT_NEAR(volumes[39], 0.1f, 1e-5) << "the new track starts at 0 and has taken its first step";
  // Nine steps up remain, which need 36 frames, so 40 are enough to reach full volume.
  volumes = MusicVolumes(40);
  EXPECT_NEAR(volumes.back(), 1.0f, 1e-5);
  EXPECT_TRUE(manager->MusicSource()->IsPlaying());
}

TEST_P(SoundManagerTest, LevelMenuMusicOverItselfRestartsWithAFadeIn) {
  Make();
  manager->PlaySound(TypeAudio::LEVEL_MENU_0_MUSIC, false, false);
  // Lets the track play for 0.3 s, so that a time of 0 afterwards proves a restart.
  Step(30);
  manager->PlayLevelMenuMusic(0);
  // Already at 0.1 when the call returns: the same track skips the fade-out and goes straight to
  // the first step of the fade-in.
  EXPECT_NEAR(manager->MusicSource()->Volume(), 0.1f, 1e-5);
  EXPECT_NEAR(manager->MusicSource()->Time(), 0.0f, 1e-5);
}

TEST_P(SoundManagerTest, PetMusicFadesInStepsOfFourHundredths) {
  Make();
  manager->PlaySound(TypeAudio::PET_MUSIC, false, true);
  // Starts with the step taken inside PlaySound. The loop then adds a value only when it differs
  // from the last one, so the frames between two steps collapse into one entry.
  std::vector<float> seen{manager->MusicSource()->Volume()};
  for (float v : MusicVolumes(40))
    if (v != seen.back()) seen.push_back(v);
  ASSERT_EQ(seen.size(), 10u) << "ten changes";
  // The fade ends at the preset volume of 0.4, not at 1, so each step is 0.04: entry 0 is 0.04 and
  // entry 9 is 0.4.
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.04f * static_cast<float>(i + 1), 1e-5);
}

TEST_P(SoundManagerTest, PauseWithFadeThenResumeWithFade) {
  Make();
  manager->PlaySound(TypeAudio::MAIN_MENU_MUSIC, false, false);
  manager->PauseSound(TypeAudioChanel::BACKGROUND_MUSIC_CHANEL, true);
  // The pause comes at the end of the fade-out, which needs 36 frames after the step taken in the
  // call.
  Step(40);
  EXPECT_TRUE(manager->MusicSource()->IsPaused());
  manager->ResumeSound(TypeAudio::MAIN_MENU_MUSIC, true);
  EXPECT_FALSE(manager->MusicSource()->IsPaused());
  EXPECT_NEAR(manager->MusicSource()->Volume(), 0.1f, 1e-5);
  Step(40);
  EXPECT_NEAR(manager->MusicSource()->Volume(), 1.0f, 1e-5);
}

TEST_P(SoundManagerTest, AFadeInOvertakesAHalfDoneFadeOut) {
  Make();
  manager->PlaySound(TypeAudio::MAIN_MENU_MUSIC, false, false);
  manager->StopSound(TypeAudio::MAIN_MENU_MUSIC, true);
  // One step ran in the call and four more at frames 4, 8, 12 and 16, which gives 0.5. Frame 18
  // lies midway between two steps, so the check does not hang on a boundary.
  Step(18);  // five steps down
  EXPECT_NEAR(manager->MusicSource()->Volume(), 0.5f, 1e-5);
  manager->ResumeSound(TypeAudio::MAIN_MENU_MUSIC, true);
  EXPECT_NEAR(manager->MusicSource()->Volume(), 0.1f, 1e-5) << "the fade-in starts again from 0";
  // Left alone, the fade-out would have reached 0 at frame 36, only 18 frames from here. Sixty
  // frames go well past that point, so a leftover fade would have stopped the music by then.
  Step(60);
  EXPECT_TRUE(manager->MusicSource()->IsPlaying()) << "the overtaken fade-out never stopped it";
  EXPECT_NEAR(manager->MusicSource()->Volume(), 1.0f, 1e-5);
  EXPECT_FALSE(manager->Controller().IsFadingOut(manager->MusicSource()));
  EXPECT_FALSE(manager->Controller().IsFadingIn(manager->MusicSource()));
}

TEST_P(SoundManagerTest, FadesRunWhileGameTimeIsFrozen) {
  Make();
  manager->PlaySound(TypeAudio::MAIN_MENU_MUSIC, false, false);
  // A scale of 0 halts game time, so a fade that waited on it would never finish; the steps have
  // to wait on real time.
  engine::Time::SetTimeScale(0);
  manager->StopSound(TypeAudioChanel::BACKGROUND_MUSIC_CHANEL, true);
  Step(40);
  EXPECT_FALSE(manager->MusicSource()->IsPlaying());
}

TEST_P(SoundManagerTest, BoostAndBuySounds) {
  Make();
  manager->ClearPlayed();
  manager->PlayBoostSound(item_subtypes::BoostType::Undefined);
  EXPECT_TRUE(manager->Played().empty());
  manager->PlayBoostSound(item_subtypes::BoostType::AddMoves);
  // The three purchases mark out the rule: 2.99 crystals gives the normal sound, 3.0 the large
  // one, so the limit itself counts as large. A dollar price gets the large sound even at 0.99.
  manager->PlayBuySound(PriceData(Valuta::Crystal, 2.99f));
  manager->PlayBuySound(PriceData(Valuta::Crystal, 3.0f));
  manager->PlayBuySound(PriceData(Valuta::Dollar, 0.99f));
  EXPECT_EQ(manager->Played(), (std::vector<TypeAudio>{TypeAudio::BOOST_MOLLY_SOUND, TypeAudio::BUY_SOUND,
                                                       TypeAudio::BUY_LARGE_SOUND, TypeAudio::BUY_LARGE_SOUND}));
}

TEST_P(SoundManagerTest, OverlappingEffectsGrowThePoolThenPassesFreeAndTrimIt) {
  Make();
  // The pool starts with 10 sources, so the eleventh overlapping effect makes it grow by one.
  for (int i = 0; i < 11; ++i) manager->PlaySound(TypeAudio::BOMB_BIG_SOUND, false, false);
  EXPECT_EQ(manager->EffectPoolCount(), 11);
  EXPECT_EQ(manager->TakenEffectCount(), 11);
  Step(510);  // first pass: the sounds have ended (each under 2 s)
  EXPECT_EQ(manager->TakenEffectCount(), 0);
  // Idle time is counted on wallClock, which is moved by hand here.
  wallClock->AdvanceSeconds(8);
  Step(510);  // second pass: idle for 8 s, at most three quarters go, the first stays
  // Three quarters of 11 is 8.25, cut down to 8, which leaves 3.
  EXPECT_EQ(manager->EffectPoolCount(), 11 - 8);
}

TEST_P(SoundManagerTest, SourcesMadeUpFrontAreTrimmedWhenIdleAndTheFirstSourceStays) {
  Make();
  manager->PlaySound(TypeAudio::CLICK_BUTTON_SOUND, false, false);
  ASSERT_EQ(manager->TakenEffectCount(), 1);
  // The handle tests false once its object is destroyed, so it can show later whether the source
  // survived.
  const engine::Ref<engine::AudioSource> first = manager->TakenEffectSources()[0];
  Step(510);  // first pass: nothing idle long enough yet; the click is freed
  EXPECT_EQ(manager->EffectPoolCount(), 10);
  EXPECT_EQ(manager->TakenEffectCount(), 0);
  wallClock->AdvanceSeconds(8);
  // Passes of at most three quarters each, never the first source: 10, 3, 1.
  std::vector<int> counts;
  for (int pass = 0; pass < 3; ++pass) {
    Step(510);
    counts.push_back(manager->EffectPoolCount());
  }
  // Ten sources lose 7 (7.5 cut down) and leave 3; three lose 2 (2.25) and leave 1. The last pass
  // may take none, as three quarters of one cuts down to 0.
  EXPECT_EQ(counts, (std::vector<int>{3, 1, 1}));
  EXPECT_TRUE(first) << "the first source is never trimmed";
  manager->PlaySound(TypeAudio::CLICK_BUTTON_SOUND, false, false);
  ASSERT_EQ(manager->TakenEffectCount(), 1);
  EXPECT_EQ(manager->TakenEffectSources()[0], first.Get());
}

TEST_P(SoundManagerTest, APendingSourceIsNeverFreed) {
  Make();
  // Taken for an effect whose start waits behind a fade-out that never ends.
  manager->PlaySound(TypeAudio::BOMB_SOUND, true, false);
  // Ends the routine that would have started the effect. The source is now taken but silent, so a
  // pass that looked only at whether it is playing would free it.
  manager->StopAllRoutines();
  EXPECT_EQ(manager->PendingEffectCount(), 1);
  Step(510);
  EXPECT_EQ(manager->TakenEffectCount(), 1);
}

// Built directly and not through AddComponent, so there is no game object and no source to play
// on. The calls still add to the Played list, and zone 9 is mapped to its track as usual.
TEST(SoundManagerHeadless, AManagerWithoutObjectOnlyRecords) {
  SoundManager sound;
  sound.PlaySound(TypeAudio::GRAVITY_SOUND, false, false);
  sound.PlayLevelMusic(9);
  EXPECT_EQ(sound.Played(), (std::vector<TypeAudio>{TypeAudio::GRAVITY_SOUND, TypeAudio::LEVEL_0_MUSIC}));
}

// Each case runs twice, and the lambda puts the parameter into the test's name so that a failure
// shows which setup it came from.
INSTANTIATE_TEST_SUITE_P(Devices, SoundManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

}  // namespace
