// Pictures of the intros in each language (GAME_TEST_SHOTS): the first
// intro's pictures with their subtitles, a cloud transition half way, and a
// zone intro's picture; every subtitle whole.

#include <gtest/gtest.h>

#include <string>

#include "meta/intro/IntroScenes.h"
#include "StorySupport.h"

namespace stories_test {
namespace {

class IntroShotsTest : public StoryTest, public ::testing::WithParamInterface<std::string> {
 protected:
  static constexpr float kSpeed = 4;

  bool Draws() const override { return true; }
  std::string Language() const override { return GetParam(); }
  std::string Name(const std::string& what) const { return "intro_" + what + "_" + GetParam(); }

  // Steps until the video shows picture `index` with its subtitle up.
  static void UntilSubtitle(intro::AnimationVideoView& video, int index) {
    auto& scene = *video.animationScenes[static_cast<std::size_t>(index)];
    const auto& field = scene.TextFields.front();
    ASSERT_TRUE(StepUntil([&] { return scene.GetGameObject().ActiveSelf() && field->GetColor().a > 0.99f; }, 20.0));
    // The transition that opened the picture has ended.
    Step(static_cast<int>(30 / kSpeed));
    EXPECT_FALSE(field->GetText().empty());
    EXPECT_EQ(field->GetText().find(framework::TextBoxFitter::Ellipsis), std::string::npos) << field->GetText();
  }
};

TEST_P(IntroShotsTest, FirstIntroAndAZoneIntro) {
  // Four times the speed: the pictures are the same, with fewer frames drawn.
  engine::Time::SetTimeScale(kSpeed);
  intro::IntroLoadingView* screen = nullptr;
  Host([&](engine::Transform* canvas) { screen = intro::BuildIntroLoadingView(canvas); });
  screen->Init(&commonData, nullptr);
  auto& player = *screen->introPlayerView;
  ASSERT_TRUE(player.Play(0, intro::FirstIntroVideoId));
  auto& video = *player.videos[0];
  for (int i = 0; i < 3; ++i) {
    UntilSubtitle(video, i);
    Shot(Name("first_" + std::to_string(i)));
  }
  // Half way into the clouds that close the last picture, and closed.
  auto& last = *video.animationScenes[2];
  ASSERT_TRUE(StepUntil([&] { return last.animator->PlaybackTime() > video.SceneHoldSeconds(2) + 0.5; }, 10.0));
  Shot(Name("clouds_half"));
  Step(static_cast<int>(29 / kSpeed));
  Shot(Name("clouds_closed"));

  intro::AnimationVideoPlayerView* zones = nullptr;
  Host([&](engine::Transform* canvas) { zones = intro::BuildZoneIntroPlayer(canvas); });
  zones->Init(&commonData, nullptr);
  ASSERT_TRUE(intro::PlayZoneIntro(*zones, 2, nullptr, nullptr));
  UntilSubtitle(*zones->videos[1], 1);
  Shot(Name("zone2"));
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroShotsTest, ::testing::Values("en", "fr", "ru"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace stories_test
