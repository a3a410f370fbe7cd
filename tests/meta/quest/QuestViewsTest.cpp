// The quest dialog, the description dialog, the quest button and the quest
// marks from their templates over the shipped quests. GAME_TEST_SHOTS=DIR
// writes quest_intro_left, quest_intro_right, quest_done, quest_description
// (each _en, _fr, _ru), quest_button and quest_dialog_update.

#include <gtest/gtest.h>

#include "tests/level/dialogs/WinDialogsTestSupport.h"
#include "QuestSupport.h"
#include "tests/support/PointerTap.h"
#include "meta/quest/QuestViewTemplates.h"
#include "meta/quest/QuestViews.h"
#include "content/Level.h"
#include "meta/StoryManager.h"
#include "framework/fonts/SpriteText.h"
#include "meta/map/MapTemplates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"

namespace quest_test {
namespace {

constexpr LanguageISOCode kLanguages[] = {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru};

// Fixture for the views: a new QuestManager wired to a recording displayer, and a quest dialog
// built on the canvas and left hidden. Tests show lines on the dialog directly and step the clock
// with Seconds; those that need to see the taps put a displayer of their own into the manager.
// Starting hidden matters, because a first Show puts its line up at once, while a Show on an open
// dialog fades the old line out first.
class QuestViewsTest : public win_dialogs_test::WinDialogsTest {
 protected:
  void SetUp() override {
    WinDialogsTest::SetUp();
    // The reset comes before GetInstance, so quests points at the new instance and no state comes
    // over from an earlier test.
    QuestManager::ResetInstance();
    quests = &QuestManager::GetInstance();
    quests->OnDisplayerSceneInited(&displayer);
    quests->SetSaveManager(&SaveManager::GetInstance());
    common_.QuestManager = quests;
    SaveManager::GetInstance().SetPlayerName("Alex");
    Player::GetInstance().EnsureName("Alex");
    LanguageManager::GetInstance().SetNamesProvider(&Player::GetInstance());
    dialog = quest_views::InstantiateQuestDialog(canvas_);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use dialog
    // without a null check of their own.
    ASSERT_NE(dialog, nullptr);
    dialog->Init(&common_);
    dialog->Hide();
  }
  void TearDown() override {
    QuestManager::ResetInstance();
    WinDialogsTest::TearDown();
  }
  // Gives a reference into the manager's own quest data, good while that instance lives. Quest 0's
  // intro has four lines; the tests lean on index 1 being Eric on the left and index 2 Patrick on
  // the right.
  const std::vector<QuestDialogData>& Intro(int32_t id) { return quests->GetQuestData(id).IntroDialogDatas; }
  // Reads the object's own flag and not its parents', so a part can count as active inside a
  // hidden dialog.
  bool Active(const framework::View* view) { return view->GetGameObject().ActiveSelf(); }
  // The description dialog, built and hidden, over the initialised quests;
  // the quest dialog out of the way.
  QuestDescriptionDialogView* OpenDescription() {
    dialog->Hide();
    auto* description = quest_views::InstantiateQuestDescriptionDialog(canvas_);
    // A fatal assertion needs a function returning void, so a failed build goes back as null and
    // the callers' ASSERT_NE ends the test.
    if (!description) return nullptr;
    description->Init(quests, &common_);
    description->Hide();
    quests->Initialize();
    return description;
  }

  QuestManager* quests = nullptr;
  QuestDialogView* dialog = nullptr;
  RecordingDisplayer displayer;
};

TEST_F(QuestViewsTest, EachLineShowsItsSpeakerOnItsSideOnly) {
  dialog->Show(Intro(0), 1, nullptr);
  EXPECT_TRUE(Active(dialog));
  EXPECT_TRUE(Active(dialog->leftCharacterView));
  EXPECT_FALSE(Active(dialog->rightCharacterView));
  EXPECT_EQ(dialog->leftCharacterName->Text(), "Eric:");
  EXPECT_EQ(dialog->leftCharacterName->TargetText->GetColor(), quests->GetCharacterData(QuestCharacterType::Eric)->Color);
  EXPECT_NE(dialog->text->Text().find("Welcome to the valley"), std::string::npos) << dialog->text->Text();
  EXPECT_EQ(dialog->text->TargetText->Alignment(), engine::TextAnchor::MiddleLeft);
  dialog->Show(Intro(0), 2, nullptr);
  Seconds(0.6);
  EXPECT_FALSE(Active(dialog->leftCharacterView)) << "the first speaker leaves";
  EXPECT_FALSE(Active(dialog->leftCharacterName));
  EXPECT_TRUE(Active(dialog->rightCharacterView));
  EXPECT_EQ(dialog->rightCharacterName->Text(), "Patrick:");
  EXPECT_EQ(dialog->text->TargetText->Alignment(), engine::TextAnchor::MiddleRight);
}

TEST_F(QuestViewsTest, AMirroredHeadTurnsAloneAndPartsSitByTheTable) {
  // The three parts between the bars are the emotions of the separate pictures, the head's first;
  // @m on the first part turns the head and leaves the body as it was.
  QuestDialogData line{1, QuestAlignmentType::Left,
                       QuestManager::ParseDialogCharacterData("Eric", "Reg1@m|Reg1|Reg1"),
                       QuestDialogPostAction::None};
  dialog->Show({line}, 0, nullptr);
  auto* speaker = dialog->leftCharacterView;
  EXPECT_EQ(speaker->headImageView->LocalEulerAngles(), QuestCharacterView::MirrorRotation);
  EXPECT_EQ(speaker->bodyImageView->LocalEulerAngles(), engine::Vector3(0, 0, 0));
  const auto head = quests->GetCharacterHeadPosition(QuestCharacterEmotion::Reg1, QuestCharacterType::Eric,
                                                      QuestCharacterEmotion::Reg1);
  EXPECT_EQ(speaker->headImageView->LocalPosition(), engine::Vector3(head.x, head.y, 0));
  // A body emotion the table does not place stands at (0, 0), its parts too.
  line.CharacterDialogData = QuestManager::ParseDialogCharacterData("Eric", "Neg2|Neg2|Neg2");
  dialog->Show({line}, 0, nullptr);
  Seconds(0.6);
  EXPECT_EQ(speaker->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(speaker->headImageView->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_FALSE(Active(speaker->headImageView)) << "no picture for that emotion";
}

TEST_F(QuestViewsTest, TheNextTapGoesToTheDisplayerWithTheLineShown) {
  struct Next : RecordingDisplayer {
    int32_t idx = -1;
    void OnClickQuestDialogNext(const std::vector<QuestDialogData>& d, int32_t i, const std::function<void()>&) override {
      idx = i;
      log.push_back("next of " + std::to_string(d.size()));
    }
  } next;
  // Replaces the fixture's displayer. The dialog needs no new Init, as it reaches the displayer
  // through the manager.
  quests->OnDisplayerSceneInited(&next);
  dialog->Show(Intro(0), 2, nullptr);
  // Invokes the button's handler directly, which tests the wiring; whether a pointer reaches the
  // button is left to the next test.
  dialog->nextDialogButton->Button->OnClick().Invoke();
  // The displayer gets the index of the line on screen, 2, and not that of the line to come, 3.
  EXPECT_EQ(next.idx, 2);
  EXPECT_EQ(next.log, std::vector<std::string>{"next of 4"});
}

TEST_F(QuestViewsTest, ATapOnTheLineOrItsSpeakerShowsTheNextLine) {
  struct Next : RecordingDisplayer {
    int taps = 0;
    void OnClickQuestDialogNext(const std::vector<QuestDialogData>&, int32_t, const std::function<void()>&) override {
      ++taps;
    }
  } next;
  quests->OnDisplayerSceneInited(&next);
  dialog->Show(Intro(0), 0, nullptr);
  const std::pair<const char*, engine::Transform*> places[] = {
      {"the line", &dialog->text->GetGameObject().GetTransform()},
      {"the next mark", &dialog->nextImageView->GetGameObject().GetTransform()},
      {"the speaker", &dialog->leftCharacterView->headImageView->GetGameObject().GetTransform()},
  };
  for (const auto& [what, where] : places) {
    // The count must rise by exactly one per place: no rise would mean that the tap got nowhere, a
    // rise of 2 that it was taken twice.
    const int before = next.taps;
    test_support::TapMiddle(*where);
    EXPECT_EQ(next.taps, before + 1) << "a tap on " << what;
  }
}

TEST_F(QuestViewsTest, ALinePastTheListEndsTheDialogOnce) {
  int ended = 0;
  // The list has one line, index 0, so index 1 is past its end. The dialog is still hidden from
  // SetUp and the action runs inside the call, with no fade to wait for.
  dialog->Show({Intro(2).front()}, 1, [&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Active(dialog));
  dialog->HideByAnimation(true);
  EXPECT_EQ(ended, 1);
}

TEST_F(QuestViewsTest, HidingWithoutTheActionKeepsTheNextButtonAndTheAction) {
  int ended = 0;
  dialog->Show(Intro(0), 0, [&] { ++ended; });
  Seconds(0.4);
  // With false the dialog fades out but runs no action and leaves the next button usable; with
  // true, further down, the button is off as soon as the call returns and the action follows after
  // the fade.
  dialog->HideByAnimation(false);
  Seconds(0.4);
  EXPECT_FALSE(Active(dialog));
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(dialog->nextDialogButton->Interactable());
  // Both runs add to the same counter, so the 1 expected below also shows that the first run's
  // action was not run along with this one's.
  dialog->Show(Intro(0), 2, [&] { ++ended; });
  Seconds(0.4);
  dialog->HideByAnimation(true);
  EXPECT_FALSE(dialog->nextDialogButton->Interactable());
  Seconds(0.4);
  EXPECT_EQ(ended, 1);
  dialog->Show(Intro(0), 0, nullptr);
  EXPECT_TRUE(dialog->nextDialogButton->Interactable()) << "a new run takes taps again";
}

// A tap's next line waits for the old one to fade out; the old speaker is
// gone by the time the new line fades in.
TEST_F(QuestViewsTest, TheNextLineShowsOnlyOnceTheOldOneHasFadedOut) {
  dialog->Show(Intro(0), 1, nullptr);
  Seconds(0.4);
  const std::string first = dialog->text->Text();
  dialog->Show(Intro(0), 2, nullptr);
  EXPECT_EQ(dialog->CurrentIdx(), 2);
  Seconds(0.05);
  EXPECT_TRUE(dialog->animator->IsInState(QuestDialogStateMachine::UpdateDisappearStateName));
  EXPECT_EQ(dialog->text->Text(), first) << "the old line fades out first";
  EXPECT_TRUE(Active(dialog->leftCharacterView));
  EXPECT_FALSE(Active(dialog->rightCharacterView));
  // Now 0.2 s after the second Show: the change of state has to fall between 0.05 s and 0.2 s, and
  // the fade-in must not have ended yet.
  Seconds(0.15);
  ASSERT_TRUE(dialog->animator->IsInState(QuestDialogStateMachine::UpdateAppearStateName));
  EXPECT_NE(dialog->text->Text(), first);
  EXPECT_FALSE(Active(dialog->leftCharacterView)) << "the old speaker is hidden";
  EXPECT_FALSE(Active(dialog->leftCharacterName));
  EXPECT_TRUE(Active(dialog->rightCharacterView));
  EXPECT_LT(dialog->changeContentCanvasGroup->Alpha(), 1.0f) << "the new line fades in";
  Shot("quest_dialog_update");
  Seconds(0.3);
  EXPECT_TRUE(dialog->animator->IsInState(framework::AppearDisappearStateMachine::AppearIdleStateName));
  EXPECT_FLOAT_EQ(dialog->changeContentCanvasGroup->Alpha(), 1.0f);
}

// Taps while the next line waits, or while the dialog leaves, pass nothing on.
TEST_F(QuestViewsTest, ATapWhileTheLineChangesOrTheDialogLeavesIsIgnored) {
  struct Next : RecordingDisplayer {
    std::vector<int32_t> taps;
    void OnClickQuestDialogNext(const std::vector<QuestDialogData>&, int32_t i, const std::function<void()>&) override {
      taps.push_back(i);
    }
  } next;
  quests->OnDisplayerSceneInited(&next);
  dialog->Show(Intro(0), 0, nullptr);
  Seconds(0.4);
  dialog->OnClickNext();
  dialog->Show(Intro(0), 1, nullptr);
  dialog->OnClickNext();
  Seconds(0.1);
  dialog->OnClickNext();
  Seconds(0.4);
  dialog->OnClickNext();
  dialog->HideByAnimation(false);
  dialog->OnClickNext();
  EXPECT_EQ(next.taps, (std::vector<int32_t>{0, 1}));
}

// The run's action waits for the dialog to be gone, and runs once.
TEST_F(QuestViewsTest, TheShowedActionRunsOnceTheDialogHasGone) {
  int ended = 0;
  dialog->Show(Intro(0), 0, [&] { ++ended; });
  Seconds(0.4);
  dialog->HideByAnimation(true);
  // At 0.05 s the dialog is still fading and the action has not run; by 0.35 s the dialog is gone
  // and the action has run once.
  Seconds(0.05);
  EXPECT_TRUE(Active(dialog)) << "it fades out first";
  EXPECT_EQ(ended, 0);
  Seconds(0.3);
  EXPECT_FALSE(Active(dialog));
  EXPECT_EQ(ended, 1);
  dialog->HideByAnimation(true);
  Seconds(0.3);
  EXPECT_EQ(ended, 1);
}

TEST_F(QuestViewsTest, ThePicturesOfTheQuestDialogs) {
  for (LanguageISOCode lang : kLanguages) {
    SetLanguage(lang);
    const std::string suffix = "_" + LangName(lang);
    dialog->Show(Intro(0), 1, nullptr);
    Seconds(0.5);
    Shot("quest_intro_left" + suffix);
    dialog->Show(Intro(0), 2, nullptr);
    Seconds(0.5);
    Shot("quest_intro_right" + suffix);
    dialog->Show(quests->GetQuestData(3).DoneDialogDatas, 1, nullptr);
    Seconds(0.5);
    Shot("quest_done" + suffix);
    EXPECT_TRUE(Active(dialog->rightCharacterView));
  }
}

TEST_F(QuestViewsTest, TheDescriptionDialogWalksTheQuestsReached) {
  auto* description = OpenDescription();
  ASSERT_NE(description, nullptr);
  // Records quest 1 in the save with its intro shown. That opens the next arrow on quest 0; quest
  // 2 has no such record, so the arrow on quest 1 stays locked.
  SaveManager::GetInstance().UpdateSaveQuestData(quests->QuestDataVersion(), 1, true, false, false);
  description->Show(quests->GetQuestData(0), true);
  EXPECT_EQ(description->levelNameText->Text(), "Level 1");
  EXPECT_EQ(description->titleText->Text(), "A new home");
  EXPECT_TRUE(description->nextButton->Interactable()) << "quest 1's intro was shown";
  EXPECT_FALSE(Active(description->prevButton));
  description->OnClickNext();
  Seconds(1.1);
  EXPECT_EQ(description->titleText->Text(), "The frozen timber");
  EXPECT_FALSE(description->nextButton->Interactable()) << "quest 2 is not reached";
  EXPECT_TRUE(Active(description->prevButton));
  // Calls the handler past the locked button, so the handler itself has to refuse.
  description->OnClickNext();
  Seconds(1.1);
  EXPECT_EQ(description->titleText->Text(), "The frozen timber") << "a locked arrow leads nowhere";
  description->OnClickClose();
  EXPECT_FALSE(Active(description));
}

// The card story of the quest's level on the left; on the right the level
// (a widget from the map's factory, houseless) until the quest is done, then
// the level's win story.
TEST_F(QuestViewsTest, TheDescriptionDialogShowsTheStoriesOfTheQuestsLevel) {
  // Built here and not by OpenDescription, because this test hands Init a factory for the level
  // widget.
  dialog->Hide();
  auto* description = quest_views::InstantiateQuestDescriptionDialog(canvas_);
  ASSERT_NE(description, nullptr);
  std::vector<std::pair<int64_t, bool>> asked;
  description->Init(quests, &common_, nullptr,
                    [&](int64_t levelId, bool forceHouseless, const std::optional<std::string>&) -> map::BaseLevelWidget* {
                      asked.emplace_back(levelId, forceHouseless);
                      // A null widget is enough: the test checks which level was asked for and
                      // that the container is shown.
                      return nullptr;
                    });
  description->Hide();
  quests->Initialize();
  SaveManager::GetInstance().UpdateSaveQuestData(quests->QuestDataVersion(), 1, true, false, false);
  const QuestData& quest = quests->GetQuestData(1);
  description->Show(quest, false);
  auto& lang = LanguageManager::GetInstance();
  auto& stories = StoryManager::GetInstance();
  ASSERT_TRUE(stories.IsLevelStory(quest.DoneLevelNumber));
  auto* card = description->cardStoriesPanel;
  EXPECT_TRUE(Active(card));
  EXPECT_EQ(card->storyDescriptionTextView->GetText(),
            lang.GetText(lang.GetLevelDescriptionData(quest.DoneLevelNumber)->CardStoryDescription.TextId, true));
  EXPECT_TRUE(Active(description->levelContainer));
  EXPECT_FALSE(Active(description->winStoriesPanel));
  EXPECT_EQ(asked, (std::vector<std::pair<int64_t, bool>>{{Level::DefineLevelIdByGlobalNumber(quest.DoneLevelNumber), true}}));

  // The same quest, now as done. The dialog is open, so the right half changes behind the fade and
  // needs the wait.
  description->Show(quest, true);
  Seconds(1.1);
  EXPECT_FALSE(Active(description->levelContainer));
  ASSERT_TRUE(Active(description->winStoriesPanel));
  EXPECT_EQ(description->winStoriesPanel->storyDescriptionTextView->GetText(),
            lang.GetText(lang.GetLevelDescriptionData(quest.DoneLevelNumber)->WinStoryDescription.TextId, true));
  EXPECT_EQ(asked.size(), 1u) << "a done quest's level shows no widget";
  for (LanguageISOCode language : kLanguages) {
    SetLanguage(language);
    description->Show(quests->GetQuestData(0), true);
    Seconds(1.1);
    Shot("quest_description_" + LangName(language));
  }
}

// The arrows pass over quests whose done level has no story of its own.
TEST_F(QuestViewsTest, TheDescriptionArrowsLeadOnlyToQuestsWithAStory) {
  auto* description = OpenDescription();
  ASSERT_NE(description, nullptr);
  auto& stories = StoryManager::GetInstance();
  // Follows NextId from quest 0. The quest whose NextId is -1 ends the loop and is not shown.
  for (const QuestData* quest = &quests->GetQuestData(0); quest->NextId != -1;
       quest = &quests->GetQuestData(quest->NextId)) {
    SCOPED_TRACE("quest " + std::to_string(quest->Id));
    description->Show(*quest, false);
    Seconds(1.1);
    // Works out the expected target on its own, skipping quests whose done level is no story. Were
    // quest 1 such a quest, the next arrow on 0 would lead to 2 and the prev arrow on 2 back to 0;
    // -1 means that no quest is left on that side.
    int32_t next = quest->NextId;
    while (next != -1 && !stories.IsLevelStory(quests->GetQuestData(next).DoneLevelNumber))
      next = quests->GetQuestData(next).NextId;
    EXPECT_EQ(description->NextButtonQuestId(), next);
    int32_t prev = quest->PrevId;
    while (prev != -1 && !stories.IsLevelStory(quests->GetQuestData(prev).DoneLevelNumber))
      prev = quests->GetQuestData(prev).PrevId;
    EXPECT_EQ(description->PrevButtonQuestId(), prev);
    EXPECT_EQ(Active(description->prevButton), prev != -1);
  }
}

TEST_F(QuestViewsTest, TheButtonShowsTheQuestsIconAndTheMarksTheirLook) {
  dialog->Hide();
  auto* button = quest_views::InstantiateQuestButton(canvas_);
  ASSERT_NE(button, nullptr);
  button->Init(quests, &common_);
  button->Show(quests->GetQuestData(1), false, true, false);
  EXPECT_TRUE(Active(button));
  EXPECT_NE(button->image->GetSprite(), nullptr);
  EXPECT_TRUE(Active(button->explamationView));
  Seconds(0.1);
  Shot("quest_button");
  button->HideButton();
  Seconds(0.3);
  EXPECT_FALSE(Active(button));

  auto* markGo = engine::RectTransform::CreateObject("Mark", canvas_);
  // Put together by hand with no animator and no clip, so the mark has nothing to play and both
  // changes its look and runs the action before ShowDone returns.
  auto* mark = markGo->AddComponent<QuestEventView>();
  auto part = [&](const char* name) {
    auto* go = engine::RectTransform::CreateObject(name, &markGo->GetTransform());
    return go->AddComponent<framework::RectTransformView>();
  };
  mark->beforeView = part("Before");
  mark->afterView = part("After");
  mark->Init(false);
  EXPECT_TRUE(Active(mark->beforeView));
  EXPECT_FALSE(Active(mark->afterView));
  int shown = 0;
  mark->ShowDone([&] { ++shown; });
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(Active(mark->beforeView));
  EXPECT_TRUE(Active(mark->afterView));
  // Puts the before look back, so the after look seen next comes from ShowSkip and not from
  // ShowDone.
  mark->Init(false);
  mark->ShowSkip();
  EXPECT_TRUE(Active(mark->afterView));

  // The mark's number: in its container, in the font given; a mark without
  // a container shows none.
  mark->InitLevelNumber(7, nullptr);
  // The call above ran without a container and must pass quietly; the template and the container
  // are both set before the second call.
  mark->numberTextTemplate = map::MapTemplates::LevelNumber;
  mark->numberContainerView = part("Number");
  mark->InitLevelNumber(7, nullptr);
  auto texts = mark->numberContainerView->GetGameObject().GetComponentsInChildren<framework::SpriteText>(true);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text(), "7");
}

// Turning to another quest: both halves fade out, change, and fade back in,
// taking no touches meanwhile.
TEST_F(QuestViewsTest, TheDescriptionFadesBetweenQuestsWithTouchesOff) {
  auto* description = OpenDescription();
  ASSERT_NE(description, nullptr);
  SaveManager::GetInstance().UpdateSaveQuestData(quests->QuestDataVersion(), 1, true, false, false);
  engine::CanvasGroup* groups[] = {description->topCanvasGroup, description->bottomCanvasGroup};
  description->Show(quests->GetQuestData(0), true);
  EXPECT_EQ(description->titleText->Text(), "A new home") << "a closed dialog opens at once";
  for (auto* group : groups) EXPECT_TRUE(group->BlocksRaycasts());
  description->OnClickNext();
  // Checked at 0.25 s, 0.75 s and 1.25 s after the tap: first the old title, faded below 0.9 and
  // closed to touches; then the new title, open to touches; then full alpha.
  Seconds(0.25);
  EXPECT_EQ(description->titleText->Text(), "A new home");
  for (auto* group : groups) {
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_LT(group->Alpha(), 0.9f);
  }
  Seconds(0.5);
  EXPECT_EQ(description->titleText->Text(), "The frozen timber");
  for (auto* group : groups) EXPECT_TRUE(group->BlocksRaycasts());
  Seconds(0.5);
  for (auto* group : groups) EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

// The icon changes between updateHideClip and updateShowClip; a new button
// comes by showClip, and goes by hideClip.
TEST_F(QuestViewsTest, TheButtonPlaysItsClipsInOrder) {
  dialog->Hide();
  auto* button = quest_views::InstantiateQuestButton(canvas_);
  ASSERT_NE(button, nullptr);
  button->Init(quests, &common_);
  // Show plays showClip on a hidden button and the update clips on a shown one, so the button has
  // to start hidden.
  button->Hide();
  auto clip = [&] { return button->animator->PlaybackClip(); };
  button->Show(quests->GetQuestData(1), false, false, true);
  EXPECT_EQ(clip(), button->showClip);
  Seconds(0.4);
  EXPECT_EQ(clip(), nullptr);
  // The sprite's address is kept just to compare it: the same address after the second Show means
  // that the old icon is still up.
  const auto* oldSprite = button->image->GetSprite().get();
  button->Show(quests->GetQuestData(2), false, false, true);
  EXPECT_EQ(clip(), button->updateHideClip);
  EXPECT_EQ(button->image->GetSprite().get(), oldSprite) << "the old icon leaves first";
  // By 0.2 s updateHideClip is over and the button has moved on to updateShowClip, with quest 2 as
  // the shown quest.
  Seconds(0.2);
  EXPECT_EQ(clip(), button->updateShowClip);
  EXPECT_EQ(button->ShownQuest().Id, 2);
  Seconds(0.3);
  button->HideButton();
  EXPECT_EQ(clip(), button->hideClip);
  EXPECT_TRUE(Active(button));
  Seconds(0.3);
  EXPECT_FALSE(Active(button));
}

// With its clip, a mark keeps its before look until the clip has played.
TEST_F(QuestViewsTest, AMarkWithItsClipChangesLookOnceTheClipHasPlayed) {
  dialog->Hide();
  auto* markGo = engine::RectTransform::CreateObject("Mark", canvas_);
  auto* mark = markGo->AddComponent<QuestEventView>();
  // Loops over the addresses of the two fields, so that the last line can fill the field itself;
  // the comparison picks the object's name.
  for (auto* part : {&mark->beforeView, &mark->afterView}) {
    auto* go = engine::RectTransform::CreateObject(part == &mark->beforeView ? "Before" : "After", &markGo->GetTransform());
    *part = go->AddComponent<framework::RectTransformView>();
  }
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "MarkUpdate";
  // The length decides the timing below: at 0.1 s the clip still plays and the action waits, at
  // 0.5 s it has ended and the before look is gone.
  clip->length = 0.3f;
  mark->updateClip = clip;
  mark->animator = markGo->AddComponent<engine::Animator>();
  mark->Init(false);
  int shown = 0;
  mark->ShowDone([&] { ++shown; });
  EXPECT_TRUE(Active(mark->afterView));
  EXPECT_TRUE(Active(mark->beforeView)) << "the clip plays over both looks";
  EXPECT_EQ(mark->animator->PlaybackClip(), mark->updateClip);
  Seconds(0.1);
  EXPECT_EQ(shown, 0);
  Seconds(0.4);
  EXPECT_FALSE(Active(mark->beforeView));
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace quest_test
