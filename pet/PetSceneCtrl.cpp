/*
 * Runs the pet scene between the saved state and the UI. Start registers the listeners, picks a
 * tutorial scenario and resumes a search or rest from the times left in the save; Dispose takes
 * the registrations back. A search goes from TryStartSearchForTreasures to OnPetSearchDone, then
 * SpawnSearchReward and OnChestClicked, which begins the rest that holds back the next search.
 * Tutorials run alongside: scene events are passed to scenario_, and a finished tutorial comes
 * back through OnTutorialDone, which may start the next one.
 */
#include "pet/PetSceneCtrl.h"

#include "content/Level.h"
#include "items/Player.h"
#include "pet/Room.h"
#include "save/SaveManager.h"

using TP = LanguageManager::TextPlace;
using Status = PetState::PetStatus;

PetSceneCtrl::PetSceneCtrl(GameMetaCtrl& meta, IPetSceneUi& ui, Services services)
    : meta_(meta), ui_(ui), services_(services), scenario_(std::make_unique<EmptyPetScenario>()) {}

PetSceneCtrl::~PetSceneCtrl() { Dispose(); }

bool PetSceneCtrl::LevelDone(int64_t levelNumber) const {
  // The tutorials name levels by number; the save keys levels by id (zone x
  // 10000 + index), so the number is turned into the shipped level's id.
  const SaveManager& save = meta_.GetSaveManager();
  int64_t id = levelNumber;
  try {
    id = Level::DefineLevelIdByGlobalNumber(levelNumber);
  } catch (const std::exception&) {
    // No zone chain to count along (a save without content): the number stands for the id.
  }
  return save.IsLevelDone(id);
}

void PetSceneCtrl::Record(const char* name, std::vector<std::pair<std::string, std::string>> body) {
  services_.Analytics->Enqueue({name, std::move(body)});
}

std::unique_ptr<AbstractPetScenario> PetSceneCtrl::ChooseScenario() const {
  const SaveManager& save = meta_.GetSaveManager();
  // The order of the checks is the order of the tutorial chain, and a tutorial needs both its flag
  // unset and its level done. With the first two flags set, the skin flag unset and level 4 done,
  // the result is SkinSelectionTutorial; with only levels 1 to 3 done it is the empty scenario.
  if (!save.IsPetTutorialDone() && LevelDone(1)) return std::make_unique<PetStartingTutorial>();
  if (!save.IsPetDecorTutorialDone() && LevelDone(2)) return std::make_unique<RoomDecorationTutorial>();
  if (save.IsPetSkinTutorialDone()) return std::make_unique<EmptyPetScenario>();
  if (LevelDone(4)) return std::make_unique<SkinSelectionTutorial>();
  return std::make_unique<EmptyPetScenario>();
}

void PetSceneCtrl::StartScenario(std::unique_ptr<AbstractPetScenario> scenario) {
  // A scenario can cause its own replacement by reporting that it is done, so it is parked here
  // instead of destroyed while its method is still running. It is freed at the next replacement or
  // with the controller.
  retired_ = std::move(scenario_);
  scenario_ = std::move(scenario);
  scenario_->Init(PetScenarioLinkCtrl{this});
}

void PetSceneCtrl::Start() {
  started_ = true;
  Player& player = meta_.GetPlayer();
  inventoryHandler_ = player.AddProcessInventoryEventHandler(
      [this](InventoryEventType type, const PlayerEventData&, const std::vector<Item>& items) {
        Record("inventory_event", {{"Type", framework::EnumToString(type)}, {"Items", std::to_string(items.size())}});
      });
  StartScenario(ChooseScenario());
  PetCtrl& petCtrl = meta_.GetPetCtrl();
  // Both listeners are set before Pet::Init, so a status change reported during Init would reach
  // this controller and the UI.
  petCtrl.PetTimerListener = &ui_;
  petCtrl.StatusChangeListener = this;
  meta_.GetPet().Init(meta_.GetSaveManager(), *services_.Sounds, *services_.Notifications);
  Record("pet_scene_opened");
  scenario_->OnSceneStarted();
  scenario_->OnPetReady();
  // Runs after the scenario has been told of the scene and the pet, because a search that ended
  // while the scene was closed is completed right here.
  TryProcessPetSearch();
  TryProcessPetRest();
}

void PetSceneCtrl::Dispose() {
  // Makes a second call do nothing, so an explicit Dispose followed by the destructor is fine, as
  // is destroying a controller that was never started.
  if (!started_) return;
  started_ = false;
  // Only this scene's inventory handler: other parts keep theirs.
  if (inventoryHandler_) meta_.GetPlayer().RemoveProcessInventoryEventHandler(*inventoryHandler_);
  inventoryHandler_.reset();
  PetCtrl& petCtrl = meta_.GetPetCtrl();
  // Each registration is cleared only if it still points here. If another scene has already put
  // its own listener in place, that one must survive this scene's end.
  if (petCtrl.PetTimerListener == &ui_) petCtrl.PetTimerListener = nullptr;
  if (petCtrl.StatusChangeListener == this) petCtrl.StatusChangeListener = nullptr;
  meta_.GetPet().SetPetView(nullptr);
  if (&meta_.PetSearchListener() == this) meta_.SetPetSearchListenerDummy();
  if (&meta_.PetRestListener() == this) meta_.SetPetRestListenerDummy();
}

void PetSceneCtrl::OnPetStatusChanged(Status status, bool) {
  ui_.OnPetStatusChanged(status);
  // The UI is refreshed on every call, but an event is recorded only when the status differs from
  // the previous one, so a repeated report does not count as a new illness or hunger.
  if (status == meta_.GetPet().State().PreviousStatus()) return;
  if (status == Status::Sick) Record("pet_disease");
  if (status == Status::Hungry) Record("pet_hungry");
}

void PetSceneCtrl::TryFeedPet() {
  Pet& pet = meta_.GetPet();
  if (pet.Sick()) return;
  scenario_->OnFeedButtonClicked();
  meta_.GetPetCtrl().TryPlayEmotion(EmotionType::Eat);
  // Read before Feed changes the pet's state, so the event carries the hunger the pet was fed at.
  const int32_t level = pet.State().GetPetHungerLevel();
  pet.State().Feed();
  Record("pet_feeding", {{"HungryLevel", std::to_string(level)}});
}

void PetSceneCtrl::TryUsePetHealingItem() {
  Player& player = meta_.GetPlayer();
  if (player.GetItemCount(ItemType::PetHeal) <= 0) return;
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::PetHeal, 1)};
  player.ConsumeItem(items);
  // The sick days are read before TryHealPet, so the event tells how long the illness had lasted.
  Record("pet_heal", {{"OnDay", std::to_string(meta_.GetPet().State().GetSickDays())}});
  TryHealPet();
}

void PetSceneCtrl::TryHealPet() {
  Pet& pet = meta_.GetPet();
  if (!pet.Sick()) return;
  meta_.GetPetCtrl().TryPlayEmotion(EmotionType::Heal);
  pet.State().Heal();
}

bool PetSceneCtrl::TryStartSearchForTreasures() {
  Pet& pet = meta_.GetPet();
  SaveManager& save = meta_.GetSaveManager();
  const Status status = pet.State().Status();
  // These refusals are explained to the player with a sound and a message; a rest time of 0 or
  // less does not refuse.
  if (status == Status::Sick || status == Status::Hungry || save.GetPetRestRemainTime() > 0) {
    services_.Sounds->PlaySound(framework::TypeAudio::MONSTER_SOUND);
    ui_.ShowMessage(TP::P_PET_MUST_BE_HEALTHY_TO_SEARCH);
    return false;
  }
  // -1 stands for no search at all. Any other value, 0 included, means one is still open, and the
  // request is turned down silently.
  if (save.GetPetSearchRemainTime() != -1) return false;
  meta_.StartSearchForTreasure(GameMetaCtrl::SearchSeconds);
  ui_.ActivateUISearchMode(GameMetaCtrl::SearchSeconds, false);
  scenario_->OnSearchForTreasuresStarted();
  services_.Notifications->SendNotificationDelayed(PetNotificationType::TreasureSearchEnd,
                                                   TP::PN_TREASURE_SEARCH_END, GameMetaCtrl::SearchSeconds);
  return true;
}

void PetSceneCtrl::TryProcessPetSearch() {
  meta_.SetPetSearchListener(this);
  // Three cases: -1 is no search, so only the widget may appear; 0 or another negative value is a
  // search whose time ran out, finished at once; 90 resumes the UI and the timer task with 90
  // seconds left.
  const int64_t r = meta_.GetSaveManager().GetPetSearchRemainTime();
  if (r == -1) {
    if (meta_.GetSaveManager().IsPetSkinTutorialDone()) ui_.ShowTreasureSearchWidget();
  } else if (r <= 0) {
    OnPetSearchDone();
  } else {
    ui_.ActivateUISearchMode(r, true);
    meta_.TryStartPetSearchTask(r);
  }
}

void PetSceneCtrl::TryProcessPetRest() {
  meta_.SetPetRestListener(this);
  const int64_t r = meta_.GetSaveManager().GetPetRestRemainTime();
  if (r <= 0) {
    OnPetRestDone();
  } else {
    ui_.ActivateUIRestMode(r);
    meta_.TryStartOrRestartPetRestTask(r);
  }
}

void PetSceneCtrl::OnPetSearchDone() {
  // The chest is rolled and saved before the UI is told, so the result does not depend on the
  // closing animation. The callback holds its own copy of the id because the UI may run it after
  // this method has returned; with no chest it shows nothing.
  const auto chest = SearchingTreasureHelper::TryRollTreasureChestIdAndUpdateSave(meta_.GetSaveManager(), meta_);
  ui_.DeactivateUISearchMode([this, chest] {
    if (chest) SpawnSearchReward(*chest);
  });
}

void PetSceneCtrl::OnPetRestDone() { ui_.DeactivateUIRestMode(); }

void PetSceneCtrl::SpawnSearchReward(int32_t chestId) {
  shownChest_ = chestId;
  ui_.ShowChest(chestId, SearchingTreasureHelper::GetChestSpriteById(chestId));
}

void PetSceneCtrl::OnChestClicked() {
  if (!shownChest_) return;
  SaveManager& save = meta_.GetSaveManager();
  // The id comes from the save, not from shownChest_, so this must run before
  // ResetFoundTreasureChestId below.
  const auto items = SearchingTreasureHelper::RollAndGiveTreasures(meta_.GetPlayer(), save.GetFoundTreasureChestId());
  ui_.ShowChestRewards(items);
  // Clearing this makes further clicks on the same chest return at the top, so the rewards are
  // given once.
  shownChest_.reset();
  meta_.SetPetSearchInactive();
  ui_.ActivateUIRestMode(GameMetaCtrl::RestSeconds);
  meta_.UpdatePetRestTime(GameMetaCtrl::RestSeconds);
  save.ResetFoundTreasureChestId(true);
  meta_.TryStartOrRestartPetRestTask(GameMetaCtrl::RestSeconds);
}

void PetSceneCtrl::OnTutorialDone(PetTutorialType type) {
  SaveManager& save = meta_.GetSaveManager();
  std::unique_ptr<AbstractPetScenario> next = std::make_unique<EmptyPetScenario>();
  switch (type) {
    // The done flag is saved before the next tutorial is considered. If the level for the next one
    // is not done yet, the empty scenario takes over and ChooseScenario looks again at the next
    // Start.
    case PetTutorialType::Start:
      save.SetPetTutorialDone(true);
      if (LevelDone(2)) next = std::make_unique<RoomDecorationTutorial>();
      break;
    case PetTutorialType::Decor:
      save.SetPetDecorTutorialDone(true);
      if (LevelDone(4)) next = std::make_unique<SkinSelectionTutorial>();
      break;
    case PetTutorialType::Costume:
      save.SetPetSkinTutorialDone(true);
      ui_.ShowTreasureSearchWidget();
      break;
  }
  meta_.GetPet().State().OnTutorialDone(type);
  StartScenario(std::move(next));
  // The pet is already in the scene, so the new scenario is told so directly; Start does the same
  // after Pet::Init.
  scenario_->OnPetReady();
}

void PetSceneCtrl::SkipTutorial() {
  // Reset must come first, while the running scenario is still the current one. No done flag is
  // set here.
  scenario_->Reset();
  StartScenario(std::make_unique<EmptyPetScenario>());
}

float PetSceneCtrl::SlotPrice(const std::string& location) {
  // Without a shop the price is 0, so scenes that have none can still ask.
  if (!services_.Shop) return 0;
  return services_.Shop->GetPrice(RoomLocationsInfoHolder::GetInstance().GetLocationInfo(location).Bundle);
}

// ---- HeadlessPetSceneUi --------------------------------------------------------------------------------

engine::Vector3 HeadlessPetSceneUi::PositionOf(const std::string& control) const {
  // Distinct points so tests can tell where the finger went.
  float x = 0;
  // Sums the character codes: "ab" gives 97 + 98 = 195, so x is 1.95.
  for (char c : control) x += static_cast<float>(c);
  return {x / 100.0f, 2, 0};
}

void HeadlessPetSceneUi::ClickScreen() {
  if (ScreenClicks.empty()) return;
  // Runs a copy, because the action may call DisableAllScreenClick, which clears the vector and
  // would destroy the function while it runs.
  auto action = ScreenClicks.front();
  action();
}
