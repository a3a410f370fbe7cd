// The drawn pet scene played through taps: its start and scenario chain,
// feeding, healing with the bought medicine, the treasure search, the chest
// and the rest after it, the buttons per status, the screen modes, the slot
// buttons of decoration mode and the level card.

#include <algorithm>

#include "content/localisation/LanguageManager.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "items/Player.h"
#include "online/account/AccountManager.h"
#include "platform/backend/BackendEndpoint.h"
#include "pet/PetScenario.h"
#include "PetSceneTestSupport.h"
#include "board_view/GridViewTemplates.h"
#include "shop/ShopManager.h"
#include "online/ads/AdsManager.h"
#include "pet/PetSkinUnlockManager.h"

namespace pet_scene_test {
namespace {

using TP = LanguageManager::TextPlace;

// The cast turns std::count's signed difference type into an int, so the tests can compare the
// result with plain numbers such as 1.
int CountEvents(const std::vector<InventoryEventType>& events, InventoryEventType kind) {
  return static_cast<int>(std::count(events.begin(), events.end(), kind));
}

// The helpers follow one search from start to end and count on that order in an open scene:
// StartSearch, FinishSearch, then TapChest. Events reach the list only in tests that call
// RecordInventory.
class PetSceneFlow : public PetSceneTest {
 protected:
  // Call this before the action whose events are counted, as nothing that happened earlier is
  // added. The handler captures the fixture and appends to its list.
  void RecordInventory() {
    Player::GetInstance().AddProcessInventoryEventHandler(
        [this](InventoryEventType type, const PlayerEventData&, const std::vector<Item>&) { events.push_back(type); });
  }
  // A search started from the widget, the pet faded out.
  void StartSearch() {
    // Without this the tap on the search button brings up the confirm dialog and no search starts;
    // TheFirstSearchAsksFirstAndOnlyAnAcceptedStartStopsAsking covers that path.
    SearchExplained();
    Tap(UI().searchButton);
    Run(0.6f);
  }
  // The search's 900 seconds over: the chest stands in the room.
  void FinishSearch() {
    // The clock jumps first and the frames run after it, so the scene has frames in which to
    // notice that the search is due and bring out the chest.
    Advance(900);
    Run(0.6f);
  }
  void TapChest() {
    // A fatal assertion in a helper returns from the helper alone. A missing chest is therefore
    // reported and the null chest is not read, but the calling test still goes on to its next
    // line.
    ASSERT_TRUE(UI().Chest());
    TapWorld(UI().Chest()->GetTransform().Position());
  }
  std::vector<InventoryEventType> events;
};

// ---- the scene's start and its scenario chain

struct ScenarioCase {
  // Becomes the last part of the test's name through the generator at the end of the suite, so it
  // must be unique and hold only letters, digits and underscores.
  const char* name;
  int doneLevels;
  bool petTutorial, decorTutorial, skinTutorial;
  // One of the four words ScenarioName returns.
  const char* expected;
};

// Turns the scenario's dynamic type into a word that a table can hold and a failed check can
// print. Whatever is none of the three tutorials reads as "empty".
std::string ScenarioName(AbstractPetScenario& s) {
  if (dynamic_cast<PetStartingTutorial*>(&s)) return "start";
  if (dynamic_cast<RoomDecorationTutorial*>(&s)) return "decor";
  if (dynamic_cast<SkinSelectionTutorial*>(&s)) return "skin";
  return "empty";
}

class PetSceneScenarioChoice : public PetSceneFlow, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(PetSceneScenarioChoice, TheSaveChoosesTheScenario) {
  const auto& c = GetParam();
  // Levels count from 1 here, so doneLevels 0 marks nothing and 2 marks levels 1 and 2. The levels
  // and the three flags must be in place before Open, which chooses the scenario from them.
  for (int64_t n = 1; n <= c.doneLevels; ++n) MarkLevelDone(n);
  Save().SetPetTutorialDone(c.petTutorial);
  Save().SetPetDecorTutorialDone(c.decorTutorial);
  Save().SetPetSkinTutorialDone(c.skinTutorial);
  Open();
  EXPECT_EQ(ScenarioName(Ctrl().Scenario()), c.expected);
}

// Each tutorial needs its level won and the tutorials before it done: start after level 1,
// decoration after level 2, skins after level 4. The last case has no tutorial done either, yet
// gets "empty" because level 1 is still to be won.
INSTANTIATE_TEST_SUITE_P(
    Cases, PetSceneScenarioChoice,
    ::testing::Values(ScenarioCase{"FirstVisitAfterLevelOne", 1, false, false, false, "start"},
                      ScenarioCase{"DecorationAfterLevelTwo", 2, true, false, false, "decor"},
                      ScenarioCase{"SkinsAfterLevelFour", 4, true, true, false, "skin"},
                      ScenarioCase{"EverythingTaught", 5, true, true, true, "empty"},
                      ScenarioCase{"NothingWonYet", 0, false, false, false, "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetSceneFlow, StartingTutorialAsksForTheNameAndItsEndLeadsToDecorationWhenLevelTwoIsWon) {
  MarkLevelDone(1);
  MarkLevelDone(2);
  Open();
  ASSERT_EQ(ScenarioName(Ctrl().Scenario()), "start");
  // The end of each tutorial is reported by hand, without playing its steps, so the test looks
  // only at what follows: with levels 1 and 2 won, start leads to decoration and decoration to
  // nothing.
  Ctrl().OnTutorialDone(PetTutorialType::Start);
  EXPECT_TRUE(Save().IsPetTutorialDone());
  EXPECT_EQ(ScenarioName(Ctrl().Scenario()), "decor");
  Ctrl().OnTutorialDone(PetTutorialType::Decor);
  EXPECT_EQ(ScenarioName(Ctrl().Scenario()), "empty") << "level 4 is not won: no skin tutorial yet";
}

// The scene aims a window at the game's frame rate; the headless clock keeps its step.
TEST_F(PetSceneFlow, AppliesTheGameFrameRatePresetAndTheHeadlessStepStays) {
  SettledPet();
  // A rate other than the expected 50 is set first, so the check after Open can pass only if the
  // scene set the rate itself.
  engine::App::SetTargetFrameRate(10);
  Open();
  EXPECT_EQ(engine::App::TargetFrameRate(), 50);
  Step(1);
  // One frame still lasts 1/60 of a second and not the 1/50 that the new target rate would give.
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60);
}

TEST_F(PetSceneFlow, TheNameDialogStoresTheDefaultNameForAnEmptyField) {
  MarkLevelDone(1);
  Open();
  // With no name handed in, the field is filled with the language's default name, which the check
  // on the field confirms before the text is cleared.
  UI().ShowPetNameInputDialog(std::nullopt);
  ASSERT_TRUE(Shown(UI().nameDialog));
  const std::string fallback = LanguageManager::GetInstance().GetText(TP::PET_DEFAULT_NAME, true);
  EXPECT_EQ(UI().nameField->GetText(), fallback);
  // Confirming an empty field must not leave the pet nameless: the default name that filled the
  // field before is stored instead.
  UI().nameField->SetText("");
  UI().ConfirmName();
  EXPECT_FALSE(Shown(UI().nameDialog));
  EXPECT_EQ(Meta().GetPet().Name(), fallback);
}

TEST_F(PetSceneFlow, AsTheFirstSceneOfTheProcessItSetsUpThePlayerAndTheShopItself) {
  SettledPet();
  // Clears what earlier set-up left behind, so the checks after Open see only what the scene did.
  // The names provider is compared with the player's address below, and a pointer kept from before
  // could make that check pass by itself.
  LanguageManager::GetInstance().SetNamesProvider(nullptr);
  ShopManager::ResetInstance();
  Player::ResetInstance();
  Open();
  EXPECT_TRUE(Player::GetInstance().IsInitialized());
  EXPECT_TRUE(ShopManager::GetInstance().IsInstantiated());
  EXPECT_EQ(LanguageManager::GetInstance().NamesProvider(), &Player::GetInstance());
  EXPECT_EQ(Meta().GetPet().Name(), "Bublik") << "the pet is read from the save";
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
}

// Like the map, the scene runs the account's 150 s login check while it is
// shown, and stops it when it goes.
TEST_F(PetSceneFlow, TheSceneStartsTheLoginCheckAndStopsItWhenItGoes) {
  using TT = framework::Task::TaskType;
  // The address and the fresh account manager are set up before Open, which starts the check. Both
  // are put back at the end, so later tests do not inherit them.
  platform::backend::SetBackendUrl("http://127.0.0.1:9");
  online::AccountManager::ResetInstance();
  SettledPet();
  auto& tasks = framework::TaskManager::GetInstance();
  // A check left over from earlier would satisfy HasTask below; with it cancelled, a running task
  // can only have come from Open.
  tasks.CancelTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK);
  Open();
  EXPECT_TRUE(tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  // The whole interval is still left, which shows that the check was scheduled just now.
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK),
            online::AccountManager::ScheduleCheckLoginSeconds);
  // Left for a scene that runs no check of its own: the check has ended.
  engine::SceneManager::RegisterScene("no_login_check", [] { engine::GameObject::Create("Empty"); });
  ASSERT_TRUE(engine::SceneManager::LoadScene("no_login_check"));
  Step(2);
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  online::AccountManager::ResetInstance();
  platform::backend::SetBackendUrl("");
}

// Stands in for the real notifications and keeps each request in order, so a test can read the
// kind, text and delay that were asked for.
class RecordingNotifications final : public IPetNotifications {
 public:
  void SendNotificationDelayed(PetNotificationType type, LanguageManager::TextPlace text, int64_t delay) override {
    sent.push_back({type, text, delay});
  }
  struct Sent {
    PetNotificationType type;
    LanguageManager::TextPlace text;
    int64_t delay;
  };
  std::vector<Sent> sent;
};

TEST_F(PetSceneFlow, AStartedSearchAsksTheInstalledNotificationsForAReminderAtItsEnd) {
  RecordingNotifications notifications;
  // The installed pointer refers to a local of this test, so it has to be taken out again before
  // the test returns.
  SetPetNotifications(&notifications);
  SettledPet();
  SearchExplained();
  Open();
  Run(0.6f);
  Tap(UI().searchButton);
  // Taken out ahead of the first ASSERT, since a failing ASSERT returns at once and would leave
  // the pointer to a local that no longer exists.
  SetPetNotifications(nullptr);
  ASSERT_FALSE(notifications.sent.empty());
  // The last entry is read because other reminders may have been asked for before the search
  // began.
  EXPECT_EQ(notifications.sent.back().type, PetNotificationType::TreasureSearchEnd);
  EXPECT_EQ(notifications.sent.back().text, TP::PN_TREASURE_SEARCH_END);
  EXPECT_EQ(notifications.sent.back().delay, 900);
}

// ---- feed and heal

TEST_F(PetSceneFlow, FeedingAHungryPetThroughItsButtonPlaysTheMealAndMakesItHealthy) {
  SettledPet();
  // A hunger time 60 seconds in the past makes the pet hungry as soon as the scene opens, with no
  // need to move the clock.
  pet_save::Record(Save()).HungryStartTime = Now() - 60;
  Open();
  Run(0.6f);
  ASSERT_EQ(Meta().GetPet().State().Status(), Status::Hungry);
  EXPECT_FALSE(Shown(UI().searchMark));
  Tap(UI().feedButton);
  // The status changes with the tap, while the view is still playing the meal. The pose returns to
  // idle only after the run that follows.
  EXPECT_EQ(Meta().GetPet().State().Status(), Status::Healthy);
  EXPECT_EQ(View().StateName(), pet_scene::PetView::FeedingStateName);
  Run(1.3f);
  EXPECT_EQ(View().StateName(), pet_scene::PetView::IdleStateName);
  EXPECT_TRUE(Shown(UI().searchMark));
}

TEST_F(PetSceneFlow, TheHealButtonBuysTheMedicineForStarsAndHealsTheSickPet) {
  SettledPet();
  // Both times have passed, hunger long before sickness. Sickness wins, so the heal button shows
  // and the feed button does not; once healed, the pet is still due its meal.
  pet_save::Record(Save()).HungryStartTime = Now() - 20000;
  pet_save::Record(Save()).SickStartTime = Now() - 60;
  Player::GetInstance().GrantStars(12);
  Open();
  Run(0.6f);
  ASSERT_EQ(Meta().GetPet().State().Status(), Status::Sick);
  EXPECT_TRUE(Shown(UI().healButton));
  EXPECT_FALSE(Shown(UI().feedButton));
  Tap(UI().healButton);
  EXPECT_NE(Meta().GetPet().State().Status(), Status::Sick) << "healed (and hungry, as its meal is long due)";
  // Of the 12 stars 7 are left, so the medicine was paid for once.
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Star), 12 - 5) << "pet_heal_1 costs 5 stars";
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::PetHeal), 0) << "the medicine is used at once";
}

TEST_F(PetSceneFlow, WithoutStarsTheMedicineIsNotBoughtAndThePetStaysSick) {
  SettledPet();
  pet_save::Record(Save()).HungryStartTime = Now() - 20000;
  pet_save::Record(Save()).SickStartTime = Now() - 60;
  // The pet is as sick as in the test before, but no stars are granted, so the same tap ends
  // without a purchase.
  Open();
  Run(0.6f);
  Tap(UI().healButton);
  EXPECT_EQ(Meta().GetPet().State().Status(), Status::Sick);
}

// ---- status on the buttons

struct StatusCase {
  // Used as the test's name suffix, with the same limits as in ScenarioCase.
  const char* name;
  Status status;
  // Whether each button, and the search mark, is expected to show, in the order the test checks
  // them.
  bool feed, heal, decor, skin, mark;
};

class PetSceneStatusButtons : public PetSceneFlow, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PetSceneStatusButtons, EachStatusShowsItsButtons) {
  const auto& c = GetParam();
  SettledPet();
  Open();
  Run(0.5f);
  // The change is reported straight to the UI, so the buttons are tested for each status without
  // bringing the pet itself into it.
  UI().OnPetStatusChanged(c.status);
  EXPECT_EQ(Shown(UI().feedButton), c.feed);
  EXPECT_EQ(Shown(UI().healButton), c.heal);
  EXPECT_EQ(Shown(UI().decorButton), c.decor);
  EXPECT_EQ(Shown(UI().skinButton), c.skin);
  EXPECT_EQ(Shown(UI().searchMark), c.mark);
}

// Hungry is not in the table; its own test below shows it following Sick, where the order of the
// two matters.
INSTANTIATE_TEST_SUITE_P(Cases, PetSceneStatusButtons,
                         ::testing::Values(StatusCase{"Healthy", Status::Healthy, true, false, true, true, true},
                                           StatusCase{"Bump", Status::Bump, true, false, true, true, true},
                                           StatusCase{"Caress", Status::Caress, true, false, true, true, true},
                                           StatusCase{"Sick", Status::Sick, false, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetSceneFlow, HungryAfterSickLeavesTheDecorationAndSkinButtonsHidden) {
  SettledPet();
  Open();
  Run(0.5f);
  UI().OnPetStatusChanged(Status::Sick);
  // Hungry swaps the heal button for the feed button but does not bring back what Sick has hidden.
  // The test depends on Sick being reported first.
  UI().OnPetStatusChanged(Status::Hungry);
  EXPECT_TRUE(Shown(UI().feedButton));
  EXPECT_FALSE(Shown(UI().healButton));
  EXPECT_FALSE(Shown(UI().decorButton));
  EXPECT_FALSE(Shown(UI().skinButton));
}

// ---- the treasure search, the chest and the rest

TEST_F(PetSceneFlow, SearchChestAndRestThroughTaps) {
  SettledPet();
  // Registered before the scene opens, so the grant from the chest cannot be missed.
  RecordInventory();
  Open();
  Run(0.6f);
  StartSearch();
  EXPECT_EQ(UI().ScreenMode(), Mode::Search);
  EXPECT_FALSE(View().GetGameObject().ActiveSelf()) << "the pet is away";
  EXPECT_TRUE(Shown(UI().searchDialog));
  EXPECT_FALSE(Shown(UI().petUIView));
  FinishSearch();
  ASSERT_NE(UI().Chest(), nullptr);
  EXPECT_TRUE(View().GetGameObject().ActiveSelf()) << "the pet is back beside the chest";
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
  TapChest();
  EXPECT_EQ(CountEvents(events, InventoryEventType::GrantTreasuresFromPet), 1);
  EXPECT_EQ(UI().ScreenMode(), Mode::Rest);
  EXPECT_EQ(Save().GetPetRestRemainTime(), 10800);
  // The save forgets the chest at the tap, while the chest itself stays in the room until its
  // rewards have been shown.
  EXPECT_FALSE(Save().GetFoundTreasureChestId().has_value());
  Run(8);
  EXPECT_EQ(UI().Chest(), nullptr) << "the chest goes once its rewards are shown";
  EXPECT_EQ(UI().petContainer->LocalPosition().x, 0) << "the pet stands in its place again";
  EXPECT_TRUE(View().GetGameObject().ActiveSelf());
}

TEST_F(PetSceneFlow, ASecondTapOnTheChestGrantsNothingMoreAndKeepsTheRest) {
  SettledPet();
  RecordInventory();
  Open();
  Run(0.6f);
  StartSearch();
  FinishSearch();
  // The place is remembered before the first tap, so the second one can be aimed at it whether or
  // not the chest is still there.
  const auto chestAt = UI().Chest()->GetTransform().Position();
  TapChest();
  Advance(60);
  TapWorld(chestAt);
  // The handler is called directly as well: if the second tap no longer reaches the chest, this
  // still proves that a repeated click grants nothing.
  Ctrl().OnChestClicked();
  EXPECT_EQ(CountEvents(events, InventoryEventType::GrantTreasuresFromPet), 1);
  // The clock moved 60 seconds between the taps, so 10740 seconds remain. A rest started again
  // would read 10800.
  EXPECT_EQ(Save().GetPetRestRemainTime(), 10800 - 60) << "the rest is not started again";
}

TEST_F(PetSceneFlow, TheFirstSearchAsksFirstAndOnlyAnAcceptedStartStopsAsking) {
  SettledPet();
  // The hungry pet lets the player accept the question and still have the start refused, which
  // separates asking from starting.
  pet_save::Record(Save()).HungryStartTime = Now() - 60;
  Open();
  Run(0.6f);
  Tap(UI().searchButton);
  ASSERT_TRUE(Shown(UI().confirmDialog));
  UI().OnClickConfirmSearch();
  EXPECT_FALSE(engine::Preferences::HasKey(pet_scene::SearchConfirmShownPrefName)) << "a hungry pet cannot go";
  EXPECT_TRUE(Shown(UI().messageDialog));
  UI().OnClickMessageOk();
  // Feeding removes the reason for the refusal. The next tap must ask again, because the refused
  // start did not store the preference.
  Tap(UI().feedButton);
  Run(1.3f);
  Tap(UI().searchButton);
  ASSERT_TRUE(Shown(UI().confirmDialog));
  UI().OnClickConfirmSearch();
  EXPECT_TRUE(engine::Preferences::HasKey(pet_scene::SearchConfirmShownPrefName));
  EXPECT_EQ(Save().GetPetSearchRemainTime(), 900);
}

TEST_F(PetSceneFlow, ASearchRunningAtSceneStartContinuesWithoutAFade) {
  SettledPet();
  Open();
  Run(0.6f);
  StartSearch();
  // Of the search's 900 seconds 780 pass here, which leaves 120 for the reopened scene.
  Advance(780);
  Ctrl().Dispose();
  EXPECT_TRUE(engine::SceneManager::LoadScene(pet_scene::LevelMenuSceneName));
  Step(3);
  Open();
  // Two frames are far shorter than the 0.6 seconds the other tests allow for the fade, so a pet
  // already hidden here did not fade out.
  Step(2);
  EXPECT_EQ(UI().ScreenMode(), Mode::Search);
  EXPECT_FALSE(View().GetGameObject().ActiveSelf());
  // 780 and 120 make up the full 900 seconds, so the chest is due now although the scene was left
  // in between.
  Advance(120);
  Run(0.6f);
  EXPECT_NE(UI().Chest(), nullptr) << "the search task is due 2 minutes after the start";
}

TEST_F(PetSceneFlow, SearchingWhileRestingShowsTheMessageEvenForAHealthyPet) {
  SettledPet();
  SearchExplained();
  // The rest is set before Open, so the scene has to pick up its screen mode from the save at the
  // start.
  Player::GetInstance().GameMetaCtrl().UpdatePetRestTime(3600);
  Open();
  Run(0.6f);
  EXPECT_EQ(UI().ScreenMode(), Mode::Rest);
  UI().TryStartPetSearchForTreasures();
  EXPECT_TRUE(Shown(UI().messageDialog));
  // A remaining time of -1 means that no search is set, so the attempt changed nothing in the
  // save.
  EXPECT_EQ(Save().GetPetSearchRemainTime(), -1);
}

// ---- decoration mode and its slot buttons

TEST_F(PetSceneFlow, SlotButtonsOpenTheCarouselByTheirState) {
  // The level and the 30 stars granted next give one slot of each kind: the wall is not available,
  // the carpet can be paid for, and the bed is locked and too dear.
  SettledPet(5);
  Player::GetInstance().GrantStars(30);
  Open();
  Run(0.6f);
  Tap(UI().decorButton);
  ASSERT_EQ(UI().ScreenMode(), Mode::Decoration);
  EXPECT_FALSE(View().GetGameObject().ActiveSelf()) << "the pet steps aside while the room is decorated";
  using State = pet_scene::RoomObjectButton::State;
  auto* wall = UI().GetSlotButton("Room1ForwardWall");
  auto* carpet = UI().GetSlotButton("Room1Carpet");
  auto* bed = UI().GetSlotButton("Room1Bed");
  EXPECT_EQ(wall->GetState(), State::NotAvailable) << "its level (8) is not won";
  EXPECT_EQ(carpet->GetState(), State::Locked);
  EXPECT_TRUE(carpet->ReadyShown()) << "30 stars pay the carpet";
  EXPECT_FALSE(bed->ReadyShown()) << "the bed costs 45";
  // A slot not yet available: the message instead of the carousel.
  TapWorld(wall->GetTransform().Position());
  EXPECT_TRUE(Shown(UI().nextLevelDialog));
  EXPECT_FALSE(UI().CarouselShown());
  UI().OnClickCloseNextLevelDialog();
  // Too few stars for the bed: the hint on how stars are won.
  TapWorld(bed->GetTransform().Position());
  EXPECT_FALSE(UI().CarouselShown());
  // The log tells this refusal apart from a tap that simply missed the button, which would also
  // leave the carousel closed.
  EXPECT_EQ(UI().Log().back(), "not enough");
  ASSERT_TRUE(UI().starsHintDialog->GetGameObject().ActiveInHierarchy());
  UI().OnBackButton();
  EXPECT_FALSE(UI().starsHintDialog->GetGameObject().ActiveInHierarchy());
  // The carpet opens the carousel in locked mode with the star preview.
  TapWorld(carpet->GetTransform().Position());
  ASSERT_TRUE(UI().CarouselShown());
  EXPECT_EQ(UI().CarouselKind(), PetSelectionPanel::Decor);
  // The carpet costs all 30 stars, so the preview shows 30 - 30 = 0. Nothing is bought yet, and
  // cancelling must bring the 30 back.
  EXPECT_EQ(UI().StarCounterText(), "0") << "the star bar previews the slot's price";
  UI().OnCarouselCancel();
  EXPECT_EQ(UI().StarCounterText(), "30") << "the refund shows the real count again";
  EXPECT_FALSE(UI().CarouselShown());
}

TEST_F(PetSceneFlow, BuyingTheCarpetPlacesItsObjectAndLeavesDecorationMode) {
  SettledPet(5);
  Player::GetInstance().GrantStars(30);
  Open();
  Run(0.6f);
  Tap(UI().decorButton);
  TapWorld(UI().GetSlotButton("Room1Carpet")->GetTransform().Position());
  ASSERT_TRUE(UI().CarouselShown());
  // Applying pays the 30 stars, places the object and leaves decoration mode. That is why the
  // decoration button has to be tapped again before the slot is opened a second time.
  UI().OnCarouselApply();
  Step(2);
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Star), 0);
  EXPECT_TRUE(Meta().IsAnyObjectAtRoomLocation("Room1Carpet"));
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
  EXPECT_EQ(UI().GetSlotButton("Room1Carpet")->GetState(), pet_scene::RoomObjectButton::State::Unlocked);
  // An unlocked slot with an object opens with the free mode off.
  Tap(UI().decorButton);
  TapWorld(UI().GetSlotButton("Room1Carpet")->GetTransform().Position());
  EXPECT_EQ(UI().Log().back(), "carousel Room1Carpet");
}

// The slot's price is compared in the currency the bundle is sold for.
TEST_F(PetSceneFlow, TheSlotButtonComparesThePriceInTheBundlesOwnCurrency) {
  SettledPet();
  Open();
  Player& player = Player::GetInstance();
  // The player holds more stars than the price's bare number, 40 against 30. A button that
  // compared the number with the star count would wrongly call the slot affordable.
  player.GrantStars(40);
  ShopItemBundle crystalSlot{ShopItemBundleType::slot_room1_carpet,
                             {ItemUtils::GenerateItem(ItemType::RoomObjectSlotUnlock, 1)},
                             PriceData(Valuta::Crystal, 30)};
  crystalSlot.Items.front().Subtype = "Room1Carpet";
  auto* go = engine::GameObject::Create("Slot");
  auto* glow = engine::GameObject::Create("Glow", &go->GetTransform())->AddComponent<engine::SpriteRenderer>();
  auto* button = go->AddComponent<pet_scene::RoomObjectButton>();
  // The glow is assigned before Init, since ReadyShown is checked right after it.
  button->readyEffect = glow;
  NullPetSounds sounds;
  button->Init("Room1Carpet", crystalSlot, player, sounds);
  EXPECT_EQ(button->CostCurrency(), ItemType::Crystal);
  EXPECT_FALSE(button->CanAfford()) << "40 stars do not pay 30 crystals";
  EXPECT_FALSE(button->ReadyShown());
  player.GrantInitializeItem(ItemType::Crystal, 30);
  // The button stands outside the scene's own set, so the test asks it to look at the player's
  // crystals again after the grant.
  button->UpdateButton(true);
  EXPECT_TRUE(button->CanAfford());
  EXPECT_TRUE(button->ReadyShown());
}

// ---- the HUD and the shop's and the ads' displayer roles

TEST_F(PetSceneFlow, TheSceneShowsTheShopAndTheAdsAndItsCountersFollowThePlayer) {
  SettledPet();
  Open();
  Run(0.3f);
  // The cast to the displayer's interface makes both sides the same pointer type. With several
  // base classes, the address of a base part can differ from that of the UI object.
  EXPECT_EQ(ShopManager::GetInstance().Displayer(), static_cast<ShopManager::IDisplayer*>(&UI()));
  EXPECT_EQ(AdsManager::GetInstance().Displayer(), static_cast<AdsManager::IDisplayer*>(&UI()));
  Player& player = Player::GetInstance();
  for (ItemType type : {ItemType::Crystal, ItemType::Life, ItemType::Star}) {
    auto* widget = UI().CounterWidget(type);
    ASSERT_NE(widget, nullptr) << framework::EnumToString(type);
    EXPECT_TRUE(widget->GetGameObject().ActiveInHierarchy());
  }
  // The count is compared with what the player already holds, so the test does not depend on the
  // starting number of crystals.
  const int32_t crystals = player.GetItemCount(ItemType::Crystal);
  auto shownCrystals = [] { return std::stoi(UI().CounterWidget(ItemType::Crystal)->CounterText()); };
  EXPECT_EQ(shownCrystals(), crystals);
  player.GrantInitializeItem(ItemType::Crystal, 7);
  Run(0.1f);
  EXPECT_EQ(shownCrystals(), crystals + 7);
  UI().OnClickItemWidgetCounter(*UI().CounterWidget(ItemType::Life));
  EXPECT_TRUE(UI().livesCircleDialog->GetGameObject().ActiveInHierarchy());
}

// A purchase in crystals the player cannot pay opens the crystal offer here,
// at once, instead of waiting for the next scene.
TEST_F(PetSceneFlow, AnUnaffordableCrystalPriceOpensTheCrystalOffer) {
  SettledPet();
  Open();
  Run(0.3f);
  std::optional<ShopItemBundleType> crystalBundle;
  // Takes the first bundle that has a real crystal price and that the player may receive, so that
  // a lack of crystals is the reason for the refusal below.
  for (const auto& [type, bundle] : ShopManager::GetInstance().ItemBundles())
    if (bundle.PriceData.Valuta == Valuta::Crystal && bundle.PriceData.Price > 0 &&
        ShopManager::GetInstance().CanPlayerAdmitItemBundle(type)) {
      crystalBundle = type;
      break;
    }
  ASSERT_TRUE(crystalBundle) << "the catalogue sells something for crystals";
  Player& player = Player::GetInstance();
  const int32_t crystals = player.GetItemCount(ItemType::Crystal);
  // The crystals are removed only if there are some, so a player who starts with none skips the
  // step. The assertion after it holds either way.
  if (crystals > 0) {
    Item all = ItemUtils::GenerateItem(ItemType::Crystal, crystals);
    player.RemoveItem(all);
  }
  ASSERT_EQ(player.GetItemCount(ItemType::Crystal), 0);
  bool bought = false;
  EXPECT_FALSE(ShopManager::GetInstance().TryPlayerPurchaseIngame(*crystalBundle, [&] { bought = true; }, false));
  EXPECT_FALSE(bought);
  EXPECT_TRUE(UI().shopDonationView->GetGameObject().ActiveInHierarchy());
}

// A skin that only a chest gives shows the chest on its widget, a level's
// skin that level's number.
TEST_F(PetSceneFlow, LockedSkinsShowHowTheyUnlock) {
  SettledPet();
  Open();
  Run(0.3f);
  pet_scene::SkinWidget widget(*UI().carouselWidgets.front());
  // The argument is normally a level number; this constant in its place selects the chest view.
  // The call with 12 on the same widget then checks that the level view replaces the chest.
  widget.ShowUnlockInfo(PetSkinUnlockManager::RewardBoxConstant);
  ASSERT_NE(widget.UnlockedFromChestView(), nullptr);
  EXPECT_TRUE(widget.UnlockedFromChestView()->Shown());
  EXPECT_EQ(UI().carouselWidgets.front()->Line(), "") << "no message stands in for the chest";
  widget.ShowUnlockInfo(12);
  ASSERT_NE(widget.UnlockedLevelView(), nullptr);
  EXPECT_TRUE(widget.UnlockedLevelView()->Shown());
  EXPECT_FALSE(widget.UnlockedFromChestView()->Shown());
  auto* level = dynamic_cast<pet_scene::SkinUnlockedByLevelView*>(widget.UnlockedLevelView());
  ASSERT_NE(level, nullptr);
  // Searches for the number within the text, so words around it do not fail the test.
  EXPECT_NE(level->levelNumberTextView->GetText().find("12"), std::string::npos);
}

// ---- skins and the screen modes

TEST_F(PetSceneFlow, TheSkinButtonFocusesTheCameraAndTheCarouselPutsItBack) {
  SettledPet();
  Open();
  Run(0.6f);
  // The size is measured before the focus, as the reference both for the scaled size and for the
  // return after cancelling.
  const float size = UI().CameraSizeNow();
  Tap(UI().skinButton);
  EXPECT_EQ(UI().ScreenMode(), Mode::SkinSelection);
  EXPECT_FLOAT_EQ(UI().CameraSizeNow(), size * PetSceneUIManager::CameraFocusMod);
  EXPECT_FALSE(Shown(UI().petUIView));
  UI().OnCarouselCancel();
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
  EXPECT_FLOAT_EQ(UI().CameraSizeNow(), size);
  EXPECT_TRUE(Shown(UI().petUIView));
}

TEST_F(PetSceneFlow, TheBackButtonLeavesForTheMap) {
  SettledPet();
  Open();
  Run(0.5f);
  Tap(UI().backButton);
  Step(3);
  EXPECT_EQ(PetSceneLogic::Current(), nullptr);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), pet_scene::LevelMenuSceneName);
}

// ---- the next-level dialog, the level card and its forwarding

TEST_F(PetSceneFlow, RestHelpLeadsToTheLevelCardWhoseOpeningAndClosingAreForwarded) {
  SettledPet(3);
  Player::GetInstance().GameMetaCtrl().UpdatePetRestTime(3600);
  Open();
  Run(0.6f);
  UI().ShowRestHelp();
  ASSERT_TRUE(Shown(UI().nextLevelDialog));
  UI().OnClickNextLevelDialogButton();
  Run(0.5f);
  auto* card = UI().levelCardPanel.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->GetGameObject().ActiveSelf());
  ASSERT_TRUE(card->Level());
  EXPECT_EQ(card->Level()->Id(), Save().GetLastExploredNonKingLevelId(0));
  EXPECT_EQ(ShopManager::GetInstance().CurrentShoppingPlace, ShoppingPlace::LevelCard);
  // The closing is reported by hand, which tests that the UI passes it on: the shopping place goes
  // from LevelCard back to Undefined.
  UI().OnLevelCardHiding(*card);
  EXPECT_EQ(ShopManager::GetInstance().CurrentShoppingPlace, ShoppingPlace::Undefined);
}

TEST_F(PetSceneFlow, PlayOnTheLevelCardStartsThatLevel) {
  SettledPet(3);
  // Chosen before the level scene loads, as the board is made with that scene.
  level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
  Open();
  Run(0.6f);
  UI().ShowRestHelp();
  UI().OnClickNextLevelDialogButton();
  Run(0.5f);
  auto* card = UI().levelCardPanel.Get();
  ASSERT_TRUE(card && card->Level());
  // The id is copied now, because the card belongs to the pet scene and that scene is gone by the
  // final check.
  const int64_t levelId = card->Level()->Id();
  ASSERT_GT(Player::GetInstance().GetItemCount(ItemType::Life), 0);
  test_support::TapMiddle(card->PlayButtonView->GetTransform());
  // Waits at most 300 frames, about 5 seconds at 1/60 each, and stops as soon as the level scene
  // is up. The assertion after the loop tells success from running out of frames.
  for (int i = 0; i < 300 && !level_scene::Current(); ++i) Step();
  ASSERT_NE(level_scene::Current(), nullptr) << "the level scene loads";
  // The qualified name is needed because plain Ctrl() in this fixture gives the pet scene's
  // controller, while the level's state is wanted here.
  for (int i = 0; i < 600 && !DrawnSceneTest::Ctrl().IsGameStatePlay(); ++i) Step();
  EXPECT_TRUE(DrawnSceneTest::Ctrl().IsGameStatePlay());
  EXPECT_EQ(PetSceneLogic::Current(), nullptr);
  EXPECT_EQ(CurrentLevel::GetInstance().LevelId, levelId);
}

}  // namespace
}  // namespace pet_scene_test
