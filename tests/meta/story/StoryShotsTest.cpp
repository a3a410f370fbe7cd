// Pictures of the story screen in each language (GAME_TEST_SHOTS): a level's
// own story and a common story on paper, with their texts whole.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "StorySupport.h"

namespace stories_test {
namespace {

// StoryTest is already a gtest fixture, so the parameter comes in through the interface class and
// not through TestWithParam.
class StoryShotsTest : public StoryTest, public ::testing::WithParamInterface<std::string> {
 protected:
  bool Draws() const override { return true; }
  std::string Language() const override { return GetParam(); }

  // Returns void because ASSERT needs it. A failed ASSERT leaves only this helper, and the test
  // carries on with its other texts.
  static void ExpectWhole(const engine::Text* text) {
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->GetText().empty());
    // A text cut to fit its box carries the fitter's ellipsis, so finding one means that the words
    // did not fit in this language.
    EXPECT_EQ(text->GetText().find(framework::TextBoxFitter::Ellipsis), std::string::npos) << text->GetText();
  }
};

TEST_P(StoryShotsTest, OwnStoryAndCommonStory) {
  struct Case {
    int64_t level;
    const char* name;
  };
  for (const Case& c : {Case{1, "own"}, Case{6, "paper"}, Case{9, "long"}}) {
    stories::StoryLoadingView& screen = StoryScreen();
    ASSERT_TRUE(stories::ShowStoryAndLoadLevel(screen, &sprites, *LevelNumber(c.level)));
    // The panel is checked and pictured only once the show has ended, so it is not caught halfway
    // through its movement.
    ASSERT_TRUE(StepUntil([&] { return screen.ShowAnimationDone(); }, 2.0));
    Step(2);
    auto& panel = *screen.storiesPanel;
    ExpectWhole(screen.loadingTextView.Get());
    if (StoryManager::GetInstance().IsLevelStory(c.level)) {
      ExpectWhole(panel.storyDescriptionTextView.Get());
    } else {
      ExpectWhole(panel.storyPaperHeaderTextView.Get());
      ExpectWhole(panel.storyPaperTextView.Get());
    }
    // The picture, with its frame, stands in the middle of the screen.
    if (auto* picture = panel.storySpriteView.Get(); picture && picture->GetGameObject().ActiveInHierarchy()) {
      // Corners 0 and 2 are diagonally opposite, so the mean of their x values is the centre of
      // the picture.
      engine::Vector3 corners[4];
      static_cast<engine::RectTransform&>(picture->GetTransform()).GetWorldCorners(corners);
      EXPECT_NEAR((corners[0].x + corners[2].x) / 2, kWidth / 2.0f, 1.0f) << c.name << ": the picture is off centre";
    }
    // The language is part of the name, as in stories_own_en, so runs in different languages do
    // not overwrite each other.
    Shot(std::string("stories_") + c.name + "_" + GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryShotsTest, ::testing::Values("en", "fr", "ru"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace stories_test
