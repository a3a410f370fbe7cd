// The story screen before a level: what it shows, how long it stays, and a
// show animation that never reports its end.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "StorySupport.h"

namespace stories_test {
namespace {

class StoryScreenTest : public StoryTest {
 protected:
  // The screen's picture, or none when it shows none.
  static std::string PictureName(stories::StoryLoadingView& screen) {
    // A hidden picture may still hold a sprite, so both the object's active state and the sprite
    // are checked before a name is returned.
    auto* picture = screen.storiesPanel->storySpriteView.Get();
    if (!picture->GetGameObject().ActiveSelf() || !picture->Sprite()) return "";
    return picture->Sprite()->Name();
  }
};

TEST_F(StoryScreenTest, ShowsTheLevelsOwnStoryOrItsCommonStory) {
  struct Case {
    int64_t level;
    StoryType type;
    const char* picture;
    bool paper;
  };
  // Level 7 builds a house: a building level hides the story picture.
  for (const Case& c : {Case{7, StoryType::Level, "", false}, Case{1, StoryType::Level, "card_01", false},
                        Case{6, StoryType::Gum, "card_Gum", true}, Case{8, StoryType::Plate, "card_Plate", true},
                        Case{3, StoryType::Level, "", false}}) {
    SCOPED_TRACE(c.level);
    // Each round loads the host scene again and builds a new screen, so nothing the previous level
    // switched on or off can carry over.
    stories::StoryLoadingView& screen = StoryScreen();
    auto level = LevelNumber(c.level);
    ASSERT_EQ(level->Number(), c.level);
    // Change fills the panel and returns the type of story it chose.
    EXPECT_EQ(screen.Change(&sprites, *level), c.type);
    EXPECT_EQ(PictureName(screen), c.picture);
    auto& panel = *screen.storiesPanel;
    EXPECT_EQ(panel.storyPaperView->GetGameObject().ActiveSelf(), c.paper);
    // The paper and the plain description exclude each other: a common story shows the first, a
    // level's own story the second.
    EXPECT_EQ(panel.storyDescriptionView->GetGameObject().ActiveSelf(), !c.paper);
    const auto& language = LanguageManager::GetInstance();
    if (c.paper) {
      const StoryTextData& text = StoryManager::GetInstance().GetStoryData(c.level).CardTextData;
      // The paper text comes from the store and is coloured with the entry's colours. The
      // description further down comes from the language manager's data for the level and takes no
      // colours.
      EXPECT_EQ(panel.storyPaperTextView->GetText(), language.GetColorFormattedText(text.TextId, text.Colors, true));
      EXPECT_EQ(screen.backgroundImageView->GetColor(), screen.storiesPaperBackgroundColor);
      EXPECT_FLOAT_EQ(screen.storyImageContainerView->LocalScale().x, screen.storyImageContainerPaperLocalScale);
    } else {
      const auto description = language.GetLevelDescriptionData(c.level)->CardStoryDescription;
      EXPECT_EQ(panel.storyDescriptionTextView->GetText(), language.GetText(description.TextId, true));
      EXPECT_FLOAT_EQ(panel.storyDescriptionView->Width(), description.TextWidth);
      // True when the expected name is not empty. Levels 7 and 3 show no picture, so there is no
      // offset to compare for them.
      if (*c.picture) {
        EXPECT_FLOAT_EQ(panel.storySpriteView->LocalPosition().x, description.ImageOffsetX);
      }
      EXPECT_FLOAT_EQ(screen.storyImageContainerView->LocalScale().x, 1.0f);
    }
  }
}

TEST_F(StoryScreenTest, LevelLoadsAfterTheShowAndNoSoonerThanFourSeconds) {
  stories::StoryLoadingView& screen = StoryScreen();
  // Taken before the show starts, because the four seconds count from the call and not from the
  // start of the load.
  const double start = engine::Time::UnscaledTimeAsDouble();
  ASSERT_TRUE(stories::ShowStoryAndLoadLevel(screen, &sprites, *LevelNumber(7)));
  // The load waits for the show animation to report its end.
  EXPECT_FALSE(screen.ShowAnimationDone());
  EXPECT_EQ(screen.GetLoadingView()->CurrentLoad(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return screen.ShowAnimationDone(); }, 2.0));
  // A few frames for the screen to notice that the show has ended and begin the load.
  Step(8);
  EXPECT_NE(screen.GetLoadingView()->CurrentLoad(), nullptr);
  // The stand-in level loads at once; the screen stays to 4 s all the same.
  ASSERT_TRUE(StepUntil([&] { return levelBuilds > 0; }, 8.0));
  // Exactly one build: the minimum time must delay the level, not start it twice.
  EXPECT_EQ(levelBuilds, 1);
  EXPECT_GE(levelBuiltAt - start, 4.0);
  // The upper bound shows that the wait ends soon after four seconds, with 0.3 s of slack.
  EXPECT_LT(levelBuiltAt - start, 4.3);
}

TEST_F(StoryScreenTest, ASlowLoadIsNotHeldBackFurther) {
  stories::StoryLoadingView& screen = StoryScreen();
  // About 6 seconds of preload steps, one a frame.
  for (int i = 0; i < 360; ++i) engine::SceneManager::AddPreloadStep(level_scene::kSceneName, [] {});
  // The preload steps are queued before this point, so they are in place when the show ends and
  // the load begins.
  const double start = engine::Time::UnscaledTimeAsDouble();
  ASSERT_TRUE(stories::ShowStoryAndLoadLevel(screen, &sprites, *LevelNumber(6)));
  ASSERT_TRUE(StepUntil([&] { return levelBuilds > 0; }, 12.0));
  // The load itself (after the show) and the base screen's one look a second at its progress.
  EXPECT_GT(levelBuiltAt - start, 6.0);
  // The sum is 7.7 s: 6 for the steps, 0.5 for the show and 1.2 for a progress check that comes up
  // to a second late. Adding the four-second minimum on top of the load would give about 10 s and
  // fail.
  EXPECT_LT(levelBuiltAt - start, 6.0 + 0.5 + 1.2);
}

TEST_F(StoryScreenTest, AShowThatNeverEndsStillStartsTheLoadAfterTheTimeLimit) {
  stories::StoryLoadingView& screen = StoryScreen();
  // A show animation with no end event.
  screen.showClip = engine::AnimationClip::Parse(R"({"name": "endless", "length": 0.4, "loop": true, "curves": []})",
                                                 "endless");
  const double start = engine::Time::UnscaledTimeAsDouble();
  ASSERT_TRUE(stories::ShowStoryAndLoadLevel(screen, &sprites, *LevelNumber(7)));
  // Read from the screen's own constant, so the bounds below follow when the limit changes.
  const double limit = stories::StoryLoadingView::ShowAnimationTimeLimit;
  // Stops 0.2 s short of the limit, to prove that the load has not begun early.
  ASSERT_TRUE(StepUntil([&] { return engine::Time::UnscaledTimeAsDouble() - start > limit - 0.2; }, limit));
  EXPECT_EQ(screen.GetLoadingView()->CurrentLoad(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return screen.GetLoadingView()->CurrentLoad() != nullptr; }, 1.0));
  // The load began by the time limit alone; the show still does not count as done.
  EXPECT_FALSE(screen.ShowAnimationDone());
  EXPECT_LT(engine::Time::UnscaledTimeAsDouble() - start, limit + 0.25);
  ASSERT_TRUE(StepUntil([&] { return levelBuilds > 0; }, 6.0));
  // Giving up on the show does not shorten the stay: the four-second minimum still holds.
  EXPECT_GE(levelBuiltAt - start, 4.0);
}

class NoLevelScene : public StoryScreenTest {
 protected:
  bool RegistersLevel() const override { return false; }
};

TEST_F(NoLevelScene, NothingLoads) {
  stories::StoryLoadingView& screen = StoryScreen();
  EXPECT_FALSE(stories::ShowStoryAndLoadLevel(screen, &sprites, *LevelNumber(7)));
  // About five seconds at 60 frames a second, longer than the screen's minimum stay, so a late
  // load would be seen too.
  Step(300);
  EXPECT_EQ(screen.GetLoadingView()->CurrentLoad(), nullptr);
  EXPECT_EQ(levelBuilds, 0);
}

TEST_F(StoryScreenTest, LanguageChangeRendersTheStoryAgain) {
  stories::StoryLoadingView& screen = StoryScreen();
  screen.Change(&sprites, *LevelNumber(6));
  // A copy, since the view's text is about to change.
  const std::string english = screen.storiesPanel->storyPaperTextView->GetText();
  // Change is not called again, so the new text below can only come from the screen reacting to
  // the language switch.
  LanguageManager::GetInstance().SetLanguage(LanguageISOCode::fr, false);
  const std::string french = screen.storiesPanel->storyPaperTextView->GetText();
  EXPECT_NE(french, english);
  EXPECT_EQ(french, LanguageManager::GetInstance().GetColorFormattedText(
                        5928, StoryManager::GetInstance().GetStoryData(6).CardTextData.Colors, true));
}

}  // namespace
}  // namespace stories_test

namespace stories_test {
namespace {

TEST_F(StoryScreenTest, ASheetWithoutItsPictureShowsNoneAndTheStoryStillShows) {
  // Scotch's card sheet is the common one, which holds no card_Scotch.
  StoryManager stories{std::string(R"(<stories_data>
      <story_data type="Scotch"><card_text id="5904"/><win_text id="5905"/></story_data></stories_data>)"),
                       std::string(R"(<common_stories_loc>
      <common_story_loc type="Scotch" card_sheet_name="story_common_cards" win_sheet_name="story_common_wins">
        <levels>3</levels></common_story_loc></common_stories_loc>)")};
  // Must be set before StoryScreen(), which hands commonData to the screen's Init.
  commonData.StoryManager = &stories;
  stories::StoryLoadingView& screen = StoryScreen();
  // In the shipped files level 3 tells its own story, so getting Scotch shows that the screen uses
  // the store it was given.
  EXPECT_EQ(screen.Change(&sprites, *LevelNumber(3)), StoryType::Scotch);
  // Loading this sprite from the store raises a content error. Change still returns normally and
  // merely leaves the picture off.
  EXPECT_FALSE(screen.storiesPanel->storySpriteView->GetGameObject().ActiveSelf());
  EXPECT_TRUE(screen.storiesPanel->storyPaperView->GetGameObject().ActiveSelf());
  // The entry sets no colours, so the plain text is expected.
  EXPECT_EQ(screen.storiesPanel->storyPaperTextView->GetText(), LanguageManager::GetInstance().GetText(5904, true));
  ASSERT_TRUE(stories::ShowStoryAndLoadLevel(screen, &sprites, *LevelNumber(3)));
  // The missing picture must not stop the level from loading either.
  ASSERT_TRUE(StepUntil([&] { return levelBuilds > 0; }, 6.0));
}

}  // namespace
}  // namespace stories_test
