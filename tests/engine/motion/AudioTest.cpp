/*
 * Checks playback states, times and finish reports of AudioSource, and that the shipped sounds
 * load. Each AudioTest case runs once with SDL's dummy device and once with none, and the same
 * results are expected from both. The fixture records each finish report with the handle that Play
 * returned, so a test can tell which play ended and why. Times are compared after a set number of
 * frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "MotionTestSupport.h"

namespace {
using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SoundFinish;

// Runs each case on SDL's dummy audio device and without any device: the
// states and durations must not differ.
class AudioTest : public motiontest::MotionTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    // SDL reads the driver name when its audio starts, so it has to be set before Initialize. The
    // Shutdown between them ends whatever an earlier test left running.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Shutdown();
    AudioSystem::Initialize(GetParam());
    source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    // The check runs inside the callback: a handler that starts the next sound must find the
    // source already free.
    source->SetFinishHandler([this](int handle, SoundFinish how) {
      finishes.emplace_back(handle, how);
      EXPECT_FALSE(source->IsPlaying()) << "the source has left its play when told";
    });
  }
  // The engine is reset while the audio system and this fixture still exist, because a source
  // destroyed in mid-play calls the handler, which writes to finishes.
  void TearDown() override {
    engine::Engine::ResetInstance();
    AudioSystem::Shutdown();
    MotionTest::TearDown();
  }
  // Uses EXPECT because ASSERT returns without a value and works only in void functions. A missing
  // clip is reported here with its path, and the null goes on to the caller.
  std::shared_ptr<const AudioClip> Clip(const char* path) {
    auto clip = AudioClip::Load(path);
    EXPECT_NE(clip, nullptr) << path;
    return clip;
  }
  AudioSource* source = nullptr;
  std::vector<std::pair<int, SoundFinish>> finishes;
};

TEST_P(AudioTest, TheDummyDeviceOpensWhenAsked) { EXPECT_EQ(AudioSystem::HasDevice(), GetParam()); }

TEST_P(AudioTest, PlayRunsForTheClipsLengthAndFinishesOnce) {
  source->SetClip(Clip("Sounds/click_button_sound"));
  ASSERT_TRUE(source->Clip());
  EXPECT_NEAR(source->Clip()->Length(), 0.07f, 1e-3);
  const int handle = source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The clip lasts 0.07 s, so it still plays after 4 frames (0.067 s) and is over after 5 (0.083
  // s).
  Frames(4);  // 0.067 s
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 4.0f / 60, 1e-4);
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
  // Extra frames after the end, to show that the report is not sent again.
  Frames(10);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0], std::make_pair(handle, SoundFinish::Completed));
}

TEST_P(AudioTest, LoopPauseAndStop) {
  source->SetClip(Clip("Sounds/collapse_sound"));
  source->SetLoop(true);
  const int handle = source->Play();
  Frames(30);  // longer than the clip: it loops
  EXPECT_TRUE(source->IsPlaying());
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  const float at = source->Time();
  // A paused sound must stand still, so the position is compared exactly.
  Frames(10);
  EXPECT_EQ(source->Time(), at);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  // The second Stop finds nothing playing and must not report. The single entry also shows that
  // neither looping round nor pausing counts as a finish.
  source->Stop();
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0], std::make_pair(handle, SoundFinish::Stopped));
}

TEST_P(AudioTest, ANewPlayStopsTheOldOneAndAMissingClipFails) {
  source->SetClip(Clip("Sounds/bomb_sound"));
  const int first = source->Play();
  const int second = source->Play();
  EXPECT_NE(first, second);
  // The second play is still running here. Its Stopped report must come before the Failed one of
  // the third.
  source->SetClip(nullptr);
  // Even a play that cannot start returns a handle, and its Failed report is expected at once,
  // without a frame in between.
  const int third = source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(finishes, (std::vector<std::pair<int, SoundFinish>>{
                          {first, SoundFinish::Stopped}, {second, SoundFinish::Stopped}, {third, SoundFinish::Failed}}));
}

TEST_P(AudioTest, ListenerPauseSparesSourcesThatIgnoreIt) {
  auto* music = engine::GameObject::Create("music")->AddComponent<AudioSource>();
  music->SetChannel(AudioChannel::Music);
  music->SetIgnoreListenerPause(true);
  music->SetClip(Clip("Sounds/level_0_music"));
  music->SetLoop(true);
  music->SetVolume(0.4f);
  source->SetClip(Clip("Sounds/reward_sound"));
  music->Play();
  source->Play();
  AudioSystem::SetPaused(true);
  // Half a second passes for the music only. The other source has been started but must not move
  // from 0 until the pause is lifted, and then it runs its own half second.
  Frames(30);
  EXPECT_NEAR(music->Time(), 0.5f, 1e-3);
  EXPECT_EQ(source->Time(), 0.0f);
  AudioSystem::SetPaused(false);
  Frames(30);
  EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
  music->SetMute(true);
  EXPECT_TRUE(music->Mute());
  AudioSystem::SetChannelVolume(AudioChannel::Music, 0.5f);
  EXPECT_FLOAT_EQ(AudioSystem::ChannelVolume(AudioChannel::Music), 0.5f);
  // The muted music still counts as playing, so the total is 2.
  EXPECT_EQ(AudioSystem::PlayingCount(), 2);
}

TEST_P(AudioTest, SoundsRunInRealTimeWhileGameTimeIsFrozen) {
  source->SetClip(Clip("Sounds/choice_sound"));
  source->Play();
  engine::Time::SetTimeScale(0);
  // Half a second of real time, which is longer than the clip. Tied to game time, the sound would
  // never end here.
  Frames(30);
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_P(AudioTest, DestroyingAPlayingSourceReportsItStopped) {
  source->SetClip(Clip("Sounds/ovations_sound"));
  const int handle = source->Play();
  // The handle is kept from before, as the source may no longer be used once its object is
  // destroyed. One frame is run before the report is checked.
  engine::Destroy(&source->GetGameObject());
  Frames(1);
  EXPECT_EQ(finishes, (std::vector<std::pair<int, SoundFinish>>{{handle, SoundFinish::Stopped}}));
}

TEST_P(AudioTest, UndecodableSoundLogsAnErrorAndPlaysNothing) {
  test_support::TempFolder folder("motion_audio");
  std::filesystem::create_directories(folder.Path() / "Sounds");
  // Starts with the RIFF and WAVE marks but has no valid sound data behind them, so recognising
  // the file type alone is not enough to load it.
  std::ofstream(folder.Path() / "Sounds" / "broken.wav") << "RIFF0000WAVEnot a sound at all";
  engine::Resources::SetRoot(folder.Path());
  EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
  // Set back before the next checks, so that no_such_sound is looked up among the real assets.
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  EXPECT_TRUE(sink_->Contains("Sounds/broken"));
  EXPECT_EQ(AudioClip::FromBytes("noise", {1, 2, 3, 4, 5}), nullptr);
  EXPECT_EQ(AudioClip::Load("Sounds/no_such_sound"), nullptr);
  // Three loads fail above: the broken file, the five loose bytes and the missing name. Each must
  // log at least one error.
  EXPECT_GE(sink_->ErrorCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("DummyDevice") : std::string("NoDevice");
                         });

// Every sound the game names exists in the generated resources, decodes,
// and the picks of the types that choose among several are distinct.
TEST(GeneratedSounds, CoverEverySoundTheGameNames) {
  AudioSystem::Shutdown();
  // Loading and decoding need no device, so none is opened.
  AudioSystem::Initialize(false);
  const struct {
    const char* name;
    int variants;  // 0: one file of that name
  } kSounds[] = {
      {"intro_0_music", 0}, {"main_menu_music", 0}, {"pet_music", 0}, {"level_menu_0_music", 0},
      {"level_0_music", 0}, {"building_sound", 0}, {"combo_sound", 0}, {"click_button_sound", 0},
      {"pop_up_dialog_sound", 0}, {"buy_sound", 0}, {"buy_large_sound", 0}, {"choice_sound", 0},
      {"bonus_sound", 0}, {"collapse_sound", 0}, {"collapse_move_sound", 0}, {"collapse_special_sound", 0},
      {"collapse_special_child_sound", 0}, {"collapse_crystal_sound", 0}, {"collapse_crystal_move_sound", 0},
      {"collapse_gul_sound", 0}, {"firework_rocket_sound", 2}, {"bomb_sound", 0}, {"bomb_big_sound", 0},
      {"unblock_sound", 0}, {"block_ice_sound", 2}, {"scotch_rails_sound", 0}, {"propeller_sound", 0},
      {"try_step_sound", 0}, {"monster_sound", 2}, {"gravity_sound", 0}, {"boost_bill_sound", 2},
      {"boost_molly_sound", 2}, {"boost_molly_sad_sound", 2}, {"boost_joe_sound", 2}, {"reward_sound", 0},
      {"ovations_sound", 0}, {"built_sound", 0}, {"fail_sound", 0}, {"pet_tap_sound", 2},
      {"pet_tap_react_sound", 2}, {"pet_swipe_sound", 2}, {"pet_swipe_react_sound", 2}, {"pet_hungry_sound", 2},
      {"pet_eating_sound", 2}, {"pet_sick_sound", 2}, {"pet_healing_sound", 0}, {"pet_idle_sound", 2},
      {"zone_map_duck_sound", 2},
  };
  // Guards the table itself: a row dropped or added by accident changes the count.
  EXPECT_EQ(std::size(kSounds), 48u);
  for (const auto& s : kSounds) {
    std::vector<std::string> paths;
    if (s.variants == 0) paths.push_back(std::string("Sounds/") + s.name);
    // Numbering starts at 1, so monster_sound with 2 variants means monster_sound_1 and
    // monster_sound_2. With 0 variants this loop does not run and the plain name stands alone.
    for (int v = 1; v <= s.variants; ++v) paths.push_back(std::string("Sounds/") + s.name + "_" + std::to_string(v));
    std::vector<std::string> bytes;
    for (const auto& path : paths) {
      auto clip = AudioClip::Load(path);
      ASSERT_NE(clip, nullptr) << path;
      EXPECT_GT(clip->Length(), 0.05f) << path;
      EXPECT_LT(clip->Length(), 30.0f) << path;
      // Keeps the raw file contents for the comparison below, which needs the extension spelled
      // out.
      bytes.push_back(*engine::Resources::LoadText(path + ".wav"));
    }
    // Compares each pair of variants once. A sound with a single file has no pair and passes.
    for (std::size_t a = 0; a < bytes.size(); ++a)
      for (std::size_t b = a + 1; b < bytes.size(); ++b) EXPECT_NE(bytes[a], bytes[b]) << s.name;
  }
  AudioSystem::Shutdown();
}

}  // namespace
