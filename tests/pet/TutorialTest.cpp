// The scenario base and the three pet tutorials' step machines.

#include "SceneTestSupport.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

using TP = LanguageManager::TextPlace;
using V = AbstractPetTutorialScenario::Var;
using C = AbstractPetTutorialScenario::Check;

TEST(PetScenarioVars, ChecksCompareTheCurrentValue) {
  PetStartingTutorial t;
  t.SetVar(V::Second, 3);
  struct Row {
    C check;
    int value;
    bool expected;
  };
  // One variable holding 3 is tested with each operator. The last row casts 9, which is no listed
  // operator; it yields false even though the values are equal.
  for (Row r : {Row{C::Eq, 3, true}, Row{C::NEq, 3, false}, Row{C::Gr, 2, true}, Row{C::Les, 3, false},
                Row{C::GrOrEq, 3, true}, Row{C::LesOrEq, 2, false}, Row{static_cast<C>(9), 3, false}})
    EXPECT_EQ(t.CheckVar(V::Second, r.value, r.check), r.expected) << static_cast<int>(r.check);
  // A variable that was never set reads as 0.
  EXPECT_EQ(t.GetVar(V::First), 0);
}

class TutorialTest : public PetSceneFixture {
 protected:
  // Null when another scenario is running, which is what the ASSERT_TRUE calls test. Ask again
  // after a step that can end a tutorial, since the scene then switches to another scenario.
  template <typename T>
  T* Current() {
    return dynamic_cast<T*>(&scene->Scenario());
  }
};

TEST_F(TutorialTest, StartingTutorialNamesFeedsWarnsAndEnds) {
  MarkLevelDone(1);
  // Both starts are in the past, so the pet would be sick, while the lesson needs one that is
  // merely hungry.
  PetRecord().HungryStartTime = Now() - 200000;  // loads sick
  PetRecord().SickStartTime = Now() - 100;
  OpenScene();
  ASSERT_TRUE(Current<PetStartingTutorial>());
  EXPECT_TRUE(ui->NameDialogShown);
  EXPECT_FALSE(ui->TimerShown);
  EXPECT_TRUE(ui->PetFeaturesUnblocked);
  EXPECT_EQ(meta->GetPet().State().Status(), PetState::PetStatus::Hungry);  // healed first

  scene->Scenario().OnPetNameEntered();
  // Everything but the feed button is blocked, so feeding is the only way on.
  EXPECT_EQ(ui->BlockExcept, std::vector<std::string>{pet_controls::FeedButton});
  EXPECT_TRUE(ui->Masks["Pet"]);
  EXPECT_EQ(ui->Hint, TP::T_PET_HINT_HUNGRY);
  EXPECT_EQ(ui->Finger, ui->PositionOf(pet_controls::FeedButton));
  EXPECT_EQ(analytics.Count("pet_tutorial_start"), 1);

  scene->TryFeedPet();
  EXPECT_EQ(ui->Hint, TP::T_PET_HINT_MAY_GET_SICK);
  EXPECT_FALSE(ui->Blocked);
  EXPECT_FALSE(ui->Masks["Pet"]);
  EXPECT_TRUE(ui->ShadowShown);
  EXPECT_TRUE(ui->TimerShown);
  // Feeding alone does not finish the tutorial; the flag is set by the click that dismisses the
  // warning.
  EXPECT_FALSE(env->save->IsPetTutorialDone());

  ui->ClickScreen();
  EXPECT_TRUE(env->save->IsPetTutorialDone());
  EXPECT_FALSE(ui->ShadowShown);
  // The pet features were opened early for the lesson and are closed again with it, as level 2 is
  // not done.
  EXPECT_FALSE(ui->PetFeaturesUnblocked);
  EXPECT_TRUE(ui->ScreenClicks.empty());  // the catcher went before the action ran
  EXPECT_TRUE(Current<EmptyPetScenario>());  // level 2 not done
  EXPECT_EQ(analytics.Count("pet_tutorial_done"), 1);
}

TEST_F(TutorialTest, AHookOutOfTurnDoesNothing) {
  MarkLevelDone(1);
  OpenScene();
  auto* start = Current<PetStartingTutorial>();
  ASSERT_TRUE(start);
  // The decoration and skin hooks mean nothing here; the name hook only at its step.
  scene->Scenario().OnDecorOverlayShown();
  scene->Scenario().OnSkinChangeFinished();
  EXPECT_FALSE(ui->Hint);
  scene->Scenario().OnPetNameEntered();
  scene->TryFeedPet();
  // The step counter: 1 after naming and feeding. The repeated calls below must leave it there, or
  // the tutorial would skip ahead.
  ASSERT_EQ(start->GetVar(V::First), 1);
  scene->Scenario().OnPetNameEntered();  // out of turn now
  scene->TryFeedPet();
  EXPECT_EQ(start->GetVar(V::First), 1);
  EXPECT_EQ(ui->Hint, TP::T_PET_HINT_MAY_GET_SICK);
}

TEST_F(TutorialTest, TheChainRunsDecorationThenSkinsInOneVisit) {
  // Level 1 brings the starting tutorial, and with 2 and 4 done the decoration and skin tutorials
  // can follow without reopening the scene.
  MarkLevelDone(1);
  MarkLevelDone(2);
  MarkLevelDone(4);
  OpenScene();
  scene->Scenario().OnPetNameEntered();
  scene->TryFeedPet();
  ui->ClickScreen();

  ASSERT_TRUE(Current<RoomDecorationTutorial>());
  EXPECT_EQ(ui->BlockExcept, std::vector<std::string>{pet_controls::DecorButtonView});
  EXPECT_EQ(ui->Hint, TP::T_PET_DECOR_BUTTON);
  // The panel hook counts only after the overlay hook, so the hint must not change yet.
  scene->Scenario().OnSelectionDialogShown(PetSelectionPanel::Decor);  // out of turn
  EXPECT_EQ(ui->Hint, TP::T_PET_DECOR_BUTTON);
  scene->Scenario().OnDecorOverlayShown();
  EXPECT_EQ(ui->BlockExcept, std::vector<std::string>{pet_controls::SlotButton("Room1Carpet")});
  EXPECT_EQ(ui->Hint, TP::T_PET_SLOT_BUTTON);
  scene->Scenario().OnSelectionDialogShown(PetSelectionPanel::Skin);  // not its panel
  EXPECT_EQ(ui->Hint, TP::T_PET_SLOT_BUTTON);
  scene->Scenario().OnSelectionDialogShown(PetSelectionPanel::Decor);
  EXPECT_EQ(ui->Hint, TP::T_PET_DECOR_SELECTION);
  // Cancel is hidden during the lesson and has to be given back at its end, as checked below, or
  // the panel would stay without it.
  EXPECT_FALSE(ui->CancelShown[PetSelectionPanel::Decor]);  // must apply
  EXPECT_FALSE(ui->ShadowShown);
  scene->Scenario().OnRoomObjectSelectionFinished();
  EXPECT_TRUE(ui->CancelShown[PetSelectionPanel::Decor]);
  EXPECT_TRUE(env->save->IsPetDecorTutorialDone());

  ASSERT_TRUE(Current<SkinSelectionTutorial>());
  EXPECT_EQ(ui->BlockExcept, std::vector<std::string>{pet_controls::SkinButtonView});
  scene->Scenario().OnSelectionDialogShown(PetSelectionPanel::Skin);
  EXPECT_FALSE(ui->CancelShown[PetSelectionPanel::Skin]);
  EXPECT_FALSE(ui->Hint);
  scene->Scenario().OnSkinChangeFinished();
  EXPECT_TRUE(ui->Blocked);
  EXPECT_TRUE(ui->BlockExcept.empty());
  EXPECT_FALSE(ui->Hint);  // shown once the frame is drawn
  // The hint is queued for the end of the frame, so it appears only after this call; until then
  // the screen is blocked with no exception.
  ui->EndFrame();
  EXPECT_EQ(ui->Hint, TP::T_PET_SKIN_APPLIED);
  EXPECT_FALSE(ui->SearchWidgetShown);
  ui->ClickScreen();
  EXPECT_TRUE(env->save->IsPetSkinTutorialDone());
  EXPECT_TRUE(ui->CancelShown[PetSelectionPanel::Skin]);
  EXPECT_TRUE(ui->SearchWidgetShown);
  EXPECT_TRUE(Current<EmptyPetScenario>());
  ui->ClickScreen();  // nothing listens any more
  // One event for each of the three tutorials; the extra click adds none.
  EXPECT_EQ(analytics.Count("pet_tutorial_done"), 3);
}

TEST_F(TutorialTest, DecorationStarsAreGivenOncePerPlayer) {
  env->save->SetPetTutorialDone(true);
  MarkLevelDone(2);
  // Starts from zero, so the sums below do not depend on what a new player owns.
  if (Stars() > 0) player->ConsumeStars(Stars());
  player->GrantStars(10);
  OpenScene();
  ASSERT_TRUE(Current<RoomDecorationTutorial>());
  // The price is 30.7 and the player has 10, so the gift is 20: the total stops at 30, with the
  // fraction dropped.
  EXPECT_EQ(Stars(), 30);  // topped up to the slot's whole price
  // Left unfinished, the stars spent elsewhere, back again: no second gift.
  CloseScene();
  player->ConsumeStars(25);
  OpenScene();
  ASSERT_TRUE(Current<RoomDecorationTutorial>());
  // 30 - 25 = 5, and nothing is added although the tutorial starts over.
  EXPECT_EQ(Stars(), 5);
  // Short of the price, the panel keeps its cancel button: no dead end.
  scene->Scenario().OnDecorOverlayShown();
  scene->Scenario().OnSelectionDialogShown(PetSelectionPanel::Decor);
  // Stronger than checking for true: the tutorial never touched this panel's cancel button at all.
  EXPECT_FALSE(ui->CancelShown.contains(PetSelectionPanel::Decor));
  // The flag is in the file.
  EXPECT_EQ(env->FilePlayer().PlayerPetData->DecorTutorialStarsGranted, true);
}

TEST_F(TutorialTest, APlayerWithEnoughStarsGetsNone) {
  env->save->SetPetTutorialDone(true);
  MarkLevelDone(2);
  // 100 stars exceed the price of 30.7, so the count read next must survive the opening unchanged.
  player->GrantStars(100);
  const int32_t stars = Stars();
  OpenScene();
  EXPECT_EQ(Stars(), stars);
}

TEST_F(TutorialTest, SkippingReplacesTheTutorialByTheEmptyScenario) {
  MarkLevelDone(1);
  OpenScene();
  scene->SkipTutorial();
  EXPECT_TRUE(Current<EmptyPetScenario>());
  // Skipping only swaps the scenario for this visit; the save still counts the tutorial as not
  // done.
  EXPECT_FALSE(env->save->IsPetTutorialDone());
}

TEST_F(TutorialTest, AHintWithoutAnActionLeavesTheClickCatcherAlone) {
  OpenScene();
  ui->EnableAllScreenClick([] {}, false);
  // The action is empty, so the catcher set by hand above must stay and the bubble gets no click
  // of its own.
  scene->Scenario().ShowHint(HintDialogData{}, TP::T_PET_HINT_HUNGRY, {}, false);
  EXPECT_EQ(ui->ScreenClicks.size(), 1u);
  EXPECT_FALSE(ui->HintClick);
  int clicks = 0;
  // Removes the catcher from the first half, so that only the hint's own one is left to count.
  ui->DisableAllScreenClick();
  scene->Scenario().ShowHint(HintDialogData{}, TP::T_PET_HINT_HUNGRY, [&] { ++clicks; }, true);
  ui->HintClick();  // a click on the bubble runs the same action
  ui->ClickScreen();
  // Both ways in share one action that runs once: the bubble click uses it up, and the screen
  // click after it finds nothing to call.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pet_test
