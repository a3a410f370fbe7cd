// A headless pet visit end to end on the fake clock: feed, search, open the
// chest 900 s later, rest; and what the scene leaves behind when it goes.

#include "SceneTestSupport.h"
#include "pet/SearchingTreasureHelper.h"
#include "save/SaveManager.h"

namespace pet_test {
namespace {

using TP = LanguageManager::TextPlace;
using TT = framework::Task::TaskType;

// Plays whole visits by setting the saved pet state, opening the scene and moving the clock by
// hand. The state has to be written before OpenScene, since the scene chooses its mode and its
// announcements from what it finds then.
class PetRunTest : public PetSceneFixture {};

TEST_F(PetRunTest, FeedSearchOpenTheChestAndRest) {
  SettledPet();
  // A start of hunger that lies in the past makes the pet hungry from the moment the scene opens.
  PetRecord().HungryStartTime = Now() - 10;  // hungry
  OpenScene();
  EXPECT_EQ(ui->ButtonsFor, PetState::PetStatus::Hungry);
  EXPECT_TRUE(ui->SearchWidgetShown);
  EXPECT_FALSE(scene->TryStartSearchForTreasures());  // a hungry pet stays home
  EXPECT_EQ(ui->Messages, std::vector{TP::P_PET_MUST_BE_HEALTHY_TO_SEARCH});

  // Feeding has to come before the search, which was refused a moment ago because of the hunger.
  scene->TryFeedPet();
  EXPECT_EQ(meta->GetPet().State().Status(), PetState::PetStatus::Healthy);
  EXPECT_EQ(analytics.Count("pet_feeding"), 1);
  ASSERT_TRUE(scene->TryStartSearchForTreasures());
  EXPECT_EQ(ui->Mode, "search 900");
  EXPECT_EQ(notifications.sent.back().Type, PetNotificationType::TreasureSearchEnd);
  EXPECT_FALSE(scene->TryStartSearchForTreasures());  // one search at a time

  Advance(899);
  EXPECT_FALSE(scene->ShownChest());
  Advance(1);
  ASSERT_TRUE(scene->ShownChest());
  // Copied now, because opening the chest clears the saved id and the checks need it before that.
  const int32_t chest = *scene->ShownChest();
  EXPECT_EQ(ui->Chest, chest);
  EXPECT_EQ(env->FilePlayer().PlayerPetData->FoundTreasureChestID, chest);
  EXPECT_FALSE(scene->TryStartSearchForTreasures());  // the chest waits

  // Counted before the click, so the comparison below shows what the chest itself added.
  const int32_t crystals = player->GetItemCount(ItemType::Crystal);
  scene->OnChestClicked();
  EXPECT_FALSE(ui->Rewards.empty());  // every shipped chest gives crystals
  EXPECT_GT(player->GetItemCount(ItemType::Crystal), crystals);
  EXPECT_EQ(ui->Mode, "rest 10800");
  // Read from the file after the click: opening the chest must save all at once that the chest is
  // gone, that no search is pending (-1) and that the rest has begun.
  const auto file = env->FilePlayer();
  EXPECT_FALSE(file.PlayerPetData->FoundTreasureChestID.has_value());
  EXPECT_EQ(file.PlayerPetData->SearchFinishedTime, -1);
  EXPECT_EQ(file.PlayerPetData->PetRestFinishedTime, Now() + 10800);
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::PET_RESTING), 10800);
  EXPECT_FALSE(scene->TryStartSearchForTreasures());  // resting, though healthy

  // The full rest of three hours. The open scene has to switch to ready by itself when the task
  // ends.
  Advance(10800);
  EXPECT_EQ(ui->Mode, "ready");
  ui->Messages.clear();
  EXPECT_TRUE(scene->TryStartSearchForTreasures());
}

TEST_F(PetRunTest, ASearchEndedBetweenScenesShowsTheSameChestAtTheNextStart) {
  SettledPet();
  OpenScene();
  ASSERT_TRUE(scene->TryStartSearchForTreasures());
  CloseScene();
  Advance(1000);  // ends at the do-nothing listener
  // Rolls the chest outside the scene, as happens when the search ends while it is closed. The id
  // goes into the save, and the scene must show that one instead of rolling again; the single
  // completed event confirms that the search was finished once.
  const auto mapChest = SearchingTreasureHelper::TryRollTreasureChestIdAndUpdateSave(*env->save, *meta);
  OpenScene();
  EXPECT_EQ(scene->ShownChest(), mapChest);
  EXPECT_EQ(analytics.Count("event_th_completed"), 1);
}

TEST_F(PetRunTest, StarsWonOnTheBoardShortenTheRestAndAStartAfterwardsEndsIt) {
  SettledPet();
  // Two hours of rest minus three stars at an hour each leaves nothing, so the scene opens as
  // ready and not in the middle of a rest.
  meta->UpdatePetRestTime(7200);
  meta->DecreasePetRestTimeByCollectedStars(3);
  OpenScene();
  EXPECT_EQ(ui->Mode, "ready");
  EXPECT_TRUE(scene->TryStartSearchForTreasures());
}

TEST_F(PetRunTest, EnteringWithTwoMinutesLeftResumesTheSearch) {
  SettledPet();
  meta->StartSearchForTreasure(120);
  // Cancelling the task leaves only the saved finish time, so a task of 120 seconds afterwards can
  // only come from the scene.
  tasks->CancelTask(TT::PET_TREASURE_SEARCH);
  OpenScene();
  EXPECT_EQ(ui->Mode, "search 120");
  EXPECT_EQ(tasks->GetTaskRemainTime(TT::PET_TREASURE_SEARCH), 120);
}

TEST_F(PetRunTest, HealingUsesOnePetHealAndLeavesThePetHungry) {
  SettledPet();
  // Five seconds past two full days of sickness. The hunger began a day earlier, so it is still
  // there once the sickness is healed, and the pet ends up hungry, not healthy.
  PetRecord().SickStartTime = Now() - 2 * 86400 - 5;
  PetRecord().HungryStartTime = Now() - 3 * 86400;
  OpenScene();
  scene->TryFeedPet();  // a sick pet is not fed
  EXPECT_EQ(meta->GetPet().State().Status(), PetState::PetStatus::Sick);
  scene->TryUsePetHealingItem();  // none held: nothing
  EXPECT_EQ(meta->GetPet().State().Status(), PetState::PetStatus::Sick);
  player->Inventory().StuffMng().AddItem(ItemType::PetHeal, 1, true);
  scene->TryUsePetHealingItem();
  EXPECT_EQ(meta->GetPet().State().Status(), PetState::PetStatus::Hungry);
  EXPECT_EQ(player->GetItemCount(ItemType::PetHeal), 0);
  ASSERT_TRUE(analytics.Last("pet_heal"));
  EXPECT_EQ(analytics.Last("pet_heal")->Body[0].second, "2");
}

TEST_F(PetRunTest, DisposeDropsOnlyTheScenesOwnCallbacks) {
  SettledPet();
  int others = 0;
  // Registered before the scene opens, to stand for a listener that doesn't belong to it. The same
  // star grant is counted by both, which shows later whose handler was removed.
  player->AddProcessInventoryEventHandler([&](InventoryEventType, const PlayerEventData&, const std::vector<Item>&) {
    ++others;
  });
  OpenScene();
  player->GrantStars(1);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(analytics.Count("inventory_event"), 1);
  CloseScene();
  player->GrantStars(1);
  EXPECT_EQ(others, 2);                              // still heard
  EXPECT_EQ(analytics.Count("inventory_event"), 1);  // the scene's is gone
  // These two are single slots and not lists, so closing the scene must empty them; a pointer left
  // here would outlive the scene.
  EXPECT_EQ(meta->GetPetCtrl().StatusChangeListener, nullptr);
  EXPECT_EQ(meta->GetPetCtrl().PetTimerListener, nullptr);
}

TEST_F(PetRunTest, AHungryPetAnnouncedAgainRecordsHungerAgainButNotAfterABump) {
  SettledPet();
  PetRecord().HungryStartTime = Now() - 10;
  OpenScene();
  EXPECT_EQ(analytics.Count("pet_hungry"), 1);
  OpenScene();  // a later Pet.Init re-announces: PreviousState still Healthy
  EXPECT_EQ(analytics.Count("pet_hungry"), 2);
  meta->GetPet().OnInteracted(InteractionType::Bump);
  // Ends the bump, after which the pet is hungry as before. Returning to that state is no new
  // hunger, so the count stays at 2.
  meta->GetPet().OnBumpAnimationDone();
  EXPECT_EQ(analytics.Count("pet_hungry"), 2);
}

}  // namespace
}  // namespace pet_test
