// The intro clips: a zone intro played through and skipped, the subtitles
// in each language, and the first Play of the main menu through the intro
// to the map (once per device).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "framework/sound/SoundManager.h"
#include "meta/intro/IntroScenes.h"
#include "StorySupport.h"
#include "tests/support/TestSupport.h"

namespace stories_test {
namespace {

using intro::AnimationVideoPlayerView;

// Builds the intro players on a canvas, plays zone intros and reads back what happened: the
// callbacks in events, the analytics records and the subtitle texts. StepUntil steps the engine
// until a condition holds or its limit is reached. SetUp runs the base class first and then
// registers the intro; FirstPlayTest has to repeat that registration after a restart.
class IntroTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    intro::Register();
  }

  AnimationVideoPlayerView& ZonePlayer() {
    Host([this](engine::Transform* canvas) { player_ = intro::BuildZoneIntroPlayer(canvas); });
    player_->Init(&commonData, nullptr);
    // Left hidden; PlayZone can start from that state, while the test that skips without playing
    // calls Show itself.
    player_->Hide();
    return *player_;
  }

  // Plays a zone's intro, recording its four events.
  void PlayZone(AnimationVideoPlayerView& player, int zone) {
    // The list starts at 0 and zones at FirstZoneIntro, so zone 2's video is videos[1]; at()
    // throws for a zone outside the list.
    auto* video = player.videos.at(static_cast<std::size_t>(zone - intro::FirstZoneIntro)).Get();
    // Both callbacks are set before the start, so an early first transition isn't missed; the
    // other two go in through PlayZoneIntro. All four write to events, which gives one common
    // order.
    video->FirstTransitionStarted = [this] { events.push_back("first transition"); };
    video->FirstSceneStarted = [this] { events.push_back("first scene"); };
    ASSERT_TRUE(intro::PlayZoneIntro(
        player, zone, [this] { events.push_back("final scene"); }, [this] { events.push_back("final transition"); }));
  }

  // The intro analytics events, with their video id and skip flag.
  static std::vector<std::string> IntroEvents() {
    std::vector<std::string> out;
    // Turns a record into a short line: the name, then the id, then the skip flag where the record
    // has one, as in intro_shown 1 and intro_completed 1 watched. std::get must name the stored
    // type, int32_t for the id.
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) {
      if (e.Name != "intro_shown" && e.Name != "intro_completed") continue;
      std::string line = e.Name;
      if (const auto* id = e.Body.TryGet("VideoId")) line += " " + std::to_string(std::get<int32_t>(*id));
      if (const auto* skipped = e.Body.TryGet("Skipped")) line += std::get<bool>(*skipped) ? " skipped" : " watched";
      out.push_back(line);
    }
    return out;
  }

  static std::vector<std::string> Subtitles(const intro::AnimationVideoView& video) {
    std::vector<std::string> out;
    // Flattens the fields scene by scene, so the result can be compared with a language's list of
    // lines in order.
    for (const auto& scene : video.animationScenes)
      for (const auto& field : scene->TextFields) out.push_back(field->GetText());
    return out;
  }

  std::vector<std::string> events;

 private:
  AnimationVideoPlayerView* player_ = nullptr;
};

TEST_F(IntroTest, ZoneIntroPlaysThroughInOrder) {
  AnimationVideoPlayerView& player = ZonePlayer();
  // Taken before the start, so the time measured below includes the opening clouds; two pictures
  // of five seconds leave about 2 s of the 12 for the clouds at both ends.
  const double start = engine::Time::UnscaledTimeAsDouble();
  PlayZone(player, 1);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.CurrentId(), 1);
  ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "final transition"; }, 20.0));
  // Clouds in, two pictures of five seconds, clouds out.
  EXPECT_NEAR(engine::Time::UnscaledTimeAsDouble() - start, 12.0, 0.3);
  EXPECT_EQ(events, (std::vector<std::string>{"first transition", "first scene", "final scene", "final transition"}));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.CurrentId(), intro::NoVideoId);
  EXPECT_EQ(IntroEvents(), (std::vector<std::string>{"intro_shown 1", "intro_completed 1 watched"}));
}

TEST_F(IntroTest, SkipDuringTheLastSceneEndsAfterTheSkipTransition) {
  AnimationVideoPlayerView& player = ZonePlayer();
  PlayZone(player, 2);
  auto* video = player.CurrentVideoView();
  // Scene indexes start at 0, so 1 is the second and last picture.
  ASSERT_TRUE(StepUntil([&] { return video->CurrentSceneIndex() == 1; }, 10.0));
  Step(30);
  player.Skip();
  // IsPlaying turns false in the Skip call itself, while the final transition is still about a
  // second away. Code that waits for the end has to go by the event.
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"first transition", "first scene", "final scene"}));
  const double skipped = engine::Time::UnscaledTimeAsDouble();
  ASSERT_TRUE(StepUntil([&] { return events.back() == "final transition"; }, 3.0));
  // White in, the picture gone, white out.
  EXPECT_NEAR(engine::Time::UnscaledTimeAsDouble() - skipped, 1.0, 0.1);
  // Far past the end, to catch a final transition or a completed record that comes twice.
  Step(600);
  EXPECT_EQ(events,
            (std::vector<std::string>{"first transition", "first scene", "final scene", "final transition"}));
  EXPECT_EQ(IntroEvents(), (std::vector<std::string>{"intro_shown 2", "intro_completed 2 skipped"}));
  // The white of the skip must be gone, or it would lie over whatever is shown next.
  EXPECT_EQ(player.glowImage->GetColor(), engine::Color::Clear());
}

TEST_F(IntroTest, SkipWithNothingPlayingDoesNothing) {
  AnimationVideoPlayerView& player = ZonePlayer();
  player.Show();
  player.Skip();
  Step(120);
  EXPECT_TRUE(IntroEvents().empty());
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(IntroTest, SubtitlesFollowTheLanguage) {
  intro::IntroLoadingView* screen = nullptr;
  Host([&](engine::Transform* canvas) { screen = intro::BuildIntroLoadingView(canvas); });
  screen->Init(&commonData, nullptr);
  AnimationVideoPlayerView& zones = ZonePlayer();
  auto& language = LanguageManager::GetInstance();
  for (LanguageISOCode code : {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru}) {
    SCOPED_TRACE(framework::EnumToString(code));
    // The players exist before the language changes, so their subtitles have to follow the change.
    // Index 0 of the texts is the first intro's, which is why videos[0] of the zone player goes
    // with text 1.
    language.SetLanguage(code, false);
    EXPECT_EQ(Subtitles(*zones.videos[0]), *language.IntroTextByZoneIndex().TryGet(1));
    EXPECT_EQ(Subtitles(*zones.videos[1]), *language.IntroTextByZoneIndex().TryGet(2));
  }
}

TEST_F(IntroTest, TheSkipLabelFollowsTheLanguageChosenAfterTheMenuWasBuilt) {
  auto& language = LanguageManager::GetInstance();
  language.SetLanguage(LanguageISOCode::en, false);
  intro::IntroLoadingView* screen = nullptr;
  Host([&](engine::Transform* canvas) { screen = intro::BuildIntroLoadingView(canvas); });
  screen->Init(&commonData, nullptr);
  // Finds the label again at each call; a missing one gives a text that fails the comparison and
  // isn't dereferenced.
  const auto skipText = [&] {
    auto* label = screen->introPlayerView->GetGameObject().FindChild("SkipButton/Label");
    return label ? label->GetComponent<engine::Text>()->GetText() : std::string("(no label)");
  };
  EXPECT_EQ(skipText(), "Skip");
  language.SetLanguage(LanguageISOCode::fr, false);
  EXPECT_EQ(skipText(), "Passer");
  language.SetLanguage(LanguageISOCode::ru, false);
  EXPECT_EQ(skipText(), "Пропустить");
}

TEST_F(IntroTest, FirstIntroSubtitlesInOrder) {
  intro::IntroLoadingView* screen = nullptr;
  Host([&](engine::Transform* canvas) { screen = intro::BuildIntroLoadingView(canvas); });
  screen->Init(&commonData, nullptr);
  // Refers to the list of the current language, so after the change to ru the expected lines are
  // looked up again.
  const auto& lines = *LanguageManager::GetInstance().IntroTextByZoneIndex().TryGet(0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Subtitles(*screen->introPlayerView->videos[0]), lines);
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::ru, false);
  EXPECT_EQ(Subtitles(*screen->introPlayerView->videos[0]),
            *LanguageManager::GetInstance().IntroTextByZoneIndex().TryGet(0));
}

// ---- the main menu's first Play -----------------------------------------------------------------

class FirstPlayTest : public IntroTest {
 protected:
  // Boots to the main menu, accepts the privacy window and presses Play with taps.
  menus::CoreMainMenu& BootAndPlay() {
    menus::CoreMainMenu& menu = Boot();
    // The window may be gone on a later start on the same device, and then there is nothing to
    // tap.
    if (menu.privatePolicyView->GetGameObject().ActiveSelf()) Tap(menu.privatePolicyView->acceptText->GetTransform());
    Step(2);
    playedAt = engine::Time::UnscaledTimeAsDouble();
    Tap(menu.uiMainMenu->GetMainPanel()->playButtonView->GetTransform());
    return menu;
  }

  static intro::IntroLoadingView& IntroScreen(menus::CoreMainMenu& menu) {
    return *dynamic_cast<intro::IntroLoadingView*>(menu.introLoadingView);
  }

  // The map stands in as an empty scene that notes when it was built.
  void RegisterMap() {
    engine::SceneManager::RegisterScene(menus::LevelMenuSceneName, [this] {
      ++levelMenuBuilds;
      mapBuiltAt = engine::Time::UnscaledTimeAsDouble();
      engine::GameObject::Create("LevelMenuStandIn");
    });
  }
  // Restart stands for the process ending: the intro and the map are registered again and the
  // build count starts from 0, while the saved preferences stay, which the second Play relies on.
  void NewProcess() {
    Restart();
    intro::Register();
    RegisterMap();
    levelMenuBuilds = 0;
  }

  double playedAt = 0;
  double mapBuiltAt = -1;
};

TEST_F(FirstPlayTest, IntroThenTheMapAndTheCrossLoadingScreenAfter) {
  RegisterMap();
  menus::CoreMainMenu& menu = BootAndPlay();
  intro::IntroLoadingView& screen = IntroScreen(menu);
  EXPECT_TRUE(screen.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(menu.crossLoadingView->GetGameObject().ActiveSelf());
  // Set by pressing Play and not by the intro's end, so an intro cut short still counts as played.
  EXPECT_EQ(engine::Preferences::GetInt(menus::IntroPlayedKey, 0), 1);
  // The map loads behind the intro but waits for its end.
  Step(300);
  EXPECT_TRUE(screen.IsInited());
  EXPECT_EQ(levelMenuBuilds, 0);
  EXPECT_TRUE(screen.introPlayerView->IsPlaying());
  // Skipped with a tap: the map comes after the white flash.
  Tap(screen.GetGameObject().FindChild("AnimationVideoPlayerView/SkipButton")->GetTransform());
  ASSERT_TRUE(StepUntil([&] { return levelMenuBuilds > 0; }, 3.0));
  EXPECT_EQ(IntroEvents(), (std::vector<std::string>{"intro_shown 0", "intro_completed 0 skipped"}));

  // A new process on the same device: Play takes the cross-loading screen.
  NewProcess();
  menus::CoreMainMenu& again = BootAndPlay();
  EXPECT_FALSE(IntroScreen(again).GetGameObject().ActiveSelf());
  EXPECT_TRUE(again.crossLoadingView->GetGameObject().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return levelMenuBuilds > 0; }, 5.0));
  EXPECT_TRUE(IntroEvents().empty());
}

// The intro opens on its first picture, never on a blank or white screen,
// and its music plays from Play until the map has been built.
TEST_F(FirstPlayTest, TheIntroOpensOnItsFirstPictureAndItsMusicLastsToTheMap) {
  RegisterMap();
  menus::CoreMainMenu& menu = BootAndPlay();
  intro::AnimationVideoPlayerView& player = *IntroScreen(menu).introPlayerView;
  auto& first = *player.videos[0]->animationScenes[0];
  EXPECT_TRUE(first.GetGameObject().ActiveInHierarchy()) << "the intro opens without its picture";
  // The intro goes with the main menu's scene.
  engine::Ref<engine::GameObject> shown(&first.GetGameObject());
  engine::Ref<engine::Image> glow(player.GlowScene->GetGameObject().FindChild("Glow")->GetComponent<engine::Image>());
  auto* sound = framework::SoundManager::GetInstance();
  ASSERT_NE(sound, nullptr);
  float whitest = 0;
  double silent = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Both references turn false once the menu's scene is gone, so the last steps read no dead
        // object.
        if (shown && glow && shown->ActiveInHierarchy()) whitest = std::max(whitest, glow->GetColor().a);
        // Adds up the frames without music; the list check further down is needed too, since other
        // music playing on would also keep this sum low.
        if (!sound->MusicSource()->IsPlaying()) silent += engine::Time::UnscaledDeltaTime();
        return levelMenuBuilds > 0;
      },
      60.0));
  EXPECT_LT(whitest, 0.05f) << "the first picture lies under a white screen";
  EXPECT_NE(std::find(sound->Played().begin(), sound->Played().end(), framework::TypeAudio::INTRO_0_MUSIC),
            sound->Played().end());
  EXPECT_LT(silent, 0.5) << "seconds without music between Play and the map";
}

// Watched to its end, the first intro goes from picture to picture behind
// its clouds (and the glow before the last), each of its routines starting
// on a shown scene, and the clouds never cover the first picture as it opens.
TEST_F(FirstPlayTest, TheFirstIntroChangesPicturesBehindItsClouds) {
  // Captured from before the boot, so a message from the first routines is in it.
  test_support::LogCapture log;
  RegisterMap();
  menus::CoreMainMenu& menu = BootAndPlay();
  intro::AnimationVideoPlayerView& player = *IntroScreen(menu).introPlayerView;
  engine::Ref<engine::Image> veil(player.CloudsScene->GetGameObject().FindChild("Veil")->GetComponent<engine::Image>());
  const auto& scenes = player.videos[0]->animationScenes;
  float veilOverFirst = 0, veilAtChange = 0;
  int shownBefore = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The veil goes with the menu's scene. Leaving here keeps scenes, a reference into the
        // same player, from being read after that.
        if (!veil) return levelMenuBuilds > 0;
        int shown = -1;
        // The highest active index wins, so with pictures 0 and 1 both up shown is 1; -1 means
        // none.
        for (std::size_t i = 0; i < scenes.size(); ++i)
          if (scenes[i] && scenes[i]->GetGameObject().ActiveInHierarchy()) shown = static_cast<int>(i);
        // Looks at the first 2 s after Play, so the clouds that later close the first picture
        // don't count.
        if (shown == 0 && engine::Time::UnscaledTimeAsDouble() - playedAt < 2.0)
          veilOverFirst = std::max(veilOverFirst, veil->GetColor().a);
        if (shown == 1 && shownBefore == 0) veilAtChange = veil->GetColor().a;
        // Steps with no picture leave shownBefore as it was, so the change from 0 to 1 is seen
        // across a gap.
        if (shown >= 0) shownBefore = shown;
        return levelMenuBuilds > 0;
      },
      60.0));
  EXPECT_FALSE(log.Contains("cannot be started")) << log.Text();
  EXPECT_LT(veilOverFirst, 0.05f) << "the clouds cover the opening picture";
  EXPECT_GT(veilAtChange, 0.9f) << "the second picture came in without the clouds over the first";
  EXPECT_EQ(IntroEvents(), (std::vector<std::string>{"intro_shown 0", "intro_completed 0 watched"}));
}

TEST_F(FirstPlayTest, SkippedAtOnceTheMapStillWaitsHalfASecond) {
  RegisterMap();
  menus::CoreMainMenu& menu = BootAndPlay();
  intro::IntroLoadingView& screen = IntroScreen(menu);
  screen.introPlayerView->Skip();
  ASSERT_TRUE(StepUntil([&] { return levelMenuBuilds > 0; }, 3.0));
  // playedAt is read before the tap on Play, so the measured wait can't come out shorter than the
  // real one.
  EXPECT_GE(mapBuiltAt - playedAt, intro::IntroLoadingView::TransitionStartGlowInWhiteScreenDelay);
}

TEST_F(FirstPlayTest, AKilledIntroIsNotShownAgain) {
  RegisterMap();
  BootAndPlay();
  // The first test of this fixture finds the intro still playing after 300 steps, so 60 is well
  // inside it.
  Step(60);
  // The process ends during the intro.
  NewProcess();
  menus::CoreMainMenu& again = BootAndPlay();
  EXPECT_FALSE(IntroScreen(again).GetGameObject().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return levelMenuBuilds > 0; }, 5.0));
}

}  // namespace
}  // namespace stories_test
