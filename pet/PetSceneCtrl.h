/*
 * Declares the controller, the UI interface it drives and a recording UI without drawing. Calls go
 * down from PetSceneCtrl to IPetSceneUi, while the pet's timers, status changes and scenarios call
 * back up through the listener interfaces that the controller implements. The controller owns only
 * its scenarios; the meta object, the UI and the services are borrowed. Start must come before the
 * listener callbacks can arrive, and Dispose ends them. HeadlessPetSceneUi keeps the latest state
 * of most calls in public fields, so a test can act on the controller and then read the result.
 */
#pragma once
// The pet scene's logic without its drawing: feeding and healing, the
// treasure search, the chest and the rest after it, the tutorial chain. The
// drawn scene gives it its UI root through IPetSceneUi; HeadlessPetSceneUi
// stands in for it in tests and headless runs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pet/GameMetaCtrl.h"
#include "pet/PetScenario.h"
#include "pet/PetShop.h"
#include "pet/PetSkins.h"
#include "pet/SearchingTreasureHelper.h"

// An implementation is also the pet's timer listener: Start hands its address to PetCtrl, and
// Dispose withdraws it.
class IPetSceneUi : public IPetTutorialUi, public PetCtrl::IPetTimerListener {
 public:
  virtual void OnPetStatusChanged(PetState::PetStatus status) = 0;
  virtual void ShowMessage(LanguageManager::TextPlace text) = 0;
  virtual void ShowTreasureSearchWidget() = 0;
  // immediately is true when Start finds a search already running and false when the player has
  // just begun one.
  virtual void ActivateUISearchMode(int64_t seconds, bool immediately) = 0;
  // onComplete must be run for the chest to appear, since the controller calls ShowChest from
  // inside it.
  virtual void DeactivateUISearchMode(std::function<void()> onComplete) = 0;
  virtual void ActivateUIRestMode(int64_t seconds) = 0;
  virtual void DeactivateUIRestMode() = 0;
  virtual void ShowChest(int32_t chestId, const SearchingTreasureHelper::ChestSprite& sprite) = 0;
  virtual void ShowChestRewards(const std::vector<Item>& items) = 0;
};

class PetSceneCtrl final : public IPetSceneCtrl,
                           public Pet::IPetSearchListener,
                           public Pet::IPetRestListener,
                           public PetCtrl::IPetStatusChangeListener {
 public:
  // Plain pointers that are not owned and must outlive the controller. The first three are used
  // without a null check, so leave the default in place instead of passing null; Shop alone may be
  // null.
  struct Services {
    IPetAnalytics* Analytics = &NullPetAnalytics::Instance();
    IPetNotifications* Notifications = &NullPetNotifications::Instance();
    IPetSounds* Sounds = &NullPetSounds::Instance();
    IPetShop* Shop = nullptr;  // slot prices and the heal bundle
  };

  PetSceneCtrl(GameMetaCtrl& meta, IPetSceneUi& ui, Services services);
  ~PetSceneCtrl() override;
  // Not copyable, because its address is registered as a listener and is held by the scenario
  // link.
  PetSceneCtrl(const PetSceneCtrl&) = delete;
  PetSceneCtrl& operator=(const PetSceneCtrl&) = delete;

  // Scene start: listeners, scenario, pet, then the search and rest state.
  void Start();
  // Before the scene goes: drops only what this scene registered.
  void Dispose();

  void TryFeedPet();
  void TryUsePetHealingItem();
  void TryHealPet();
  // Lets a scenario heal the pet without using up a healing item; it still does nothing unless the
  // pet is sick.
  void TryForceHealPet() override { TryHealPet(); }
  bool TryStartSearchForTreasures();
  void TryProcessPetSearch();
  void TryProcessPetRest();
  void OnPetSearchDone() override;
  void OnPetRestDone() override;
  void OnPetStatusChanged(PetState::PetStatus status, bool isInitCall) override;
  // The chest in the room was clicked.
  void OnChestClicked();
  void OnTutorialDone(PetTutorialType type) override;
  void SkipTutorial();

  AbstractPetScenario& Scenario() { return *scenario_; }
  // Holds a value from the moment the chest is shown until it is clicked, and is empty otherwise.
  std::optional<int32_t> ShownChest() const { return shownChest_; }

  // ---- IPetSceneCtrl
  IPetTutorialUi& Ui() override { return ui_; }
  GameMetaCtrl& Meta() override { return meta_; }
  Player& GetPlayer() override { return meta_.GetPlayer(); }
  IPetAnalytics& Analytics() override { return *services_.Analytics; }
  float SlotPrice(const std::string& location) override;

 private:
  std::unique_ptr<AbstractPetScenario> ChooseScenario() const;
  void StartScenario(std::unique_ptr<AbstractPetScenario> scenario);
  // Takes the level's global number, such as 4 for the skin tutorial, and turns it into the save's
  // id itself.
  bool LevelDone(int64_t levelId) const;
  void SpawnSearchReward(int32_t chestId);
  void Record(const char* name, std::vector<std::pair<std::string, std::string>> body = {});

  // Must outlive the controller, since the destructor still unregisters through it if the scene
  // was started.
  GameMetaCtrl& meta_;
  IPetSceneUi& ui_;
  Services services_;
  // Never null after construction: the empty scenario fills it when no tutorial runs, so it is
  // called without checks.
  std::unique_ptr<AbstractPetScenario> scenario_;
  // The scenario just replaced: it may still be on the call stack.
  std::unique_ptr<AbstractPetScenario> retired_;
  // The token returned when the handler was added; it is what lets Dispose remove this one handler
  // alone.
  std::optional<int> inventoryHandler_;
  std::optional<int32_t> shownChest_;
  // True between Start and Dispose, which tells Dispose whether there is anything to unregister.
  bool started_ = false;
};

// Records what the scene's UI root was asked to show.
class HeadlessPetSceneUi final : public IPetSceneUi {
 public:
  // ---- IPetTutorialUi
  void TryUnblockPetFeatures() override { PetFeaturesUnblocked = true; }
  void TryBlockPetFeatures() override { PetFeaturesUnblocked = false; }
  void ShowPetNameInputDialog(const std::optional<std::string>&) override { NameDialogShown = true; }
  void ShowTimer() override { TimerShown = true; }
  void HideTimer() override { TimerShown = false; }
  void BlockUI(const std::vector<std::string>& except) override {
    Blocked = true;
    BlockExcept = except;
  }
  void ResetUIBlocker() override {
    Blocked = false;
    BlockExcept.clear();
  }
  void ShowShadowOverlay(bool) override { ShadowShown = true; }
  // Hiding the overlay also forgets its masks, so the next overlay starts with none.
  void HideShadowOverlay() override {
    ShadowShown = false;
    Masks.clear();
  }
  void ShowShadowOverlayMask(const std::string& place, engine::Vector3, engine::Vector3, bool) override {
    Masks[place] = true;
  }
  // Stores false instead of erasing, so a mask that was shown and hidden can be told from one
  // never shown.
  void HideShadowOverlayMask(const std::string& place) override { Masks[place] = false; }
  void FingerTap(engine::Vector3 position, float) override { Finger = position; }
  void KillFinger() override { Finger.reset(); }
  void ShowScenarioHintDialog(const HintDialogData&, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClick) override {
    Hint = textPlace;
    HintClick = std::move(onClick);
  }
  void ResetScenarioHintDialog() override {
    Hint.reset();
    HintClick = {};
  }
  engine::Rect HudSafeRect() const override { return {}; }
  // Actions pile up in order, and ClickScreen runs the first without removing it;
  // DisableAllScreenClick empties the list.
  void EnableAllScreenClick(std::function<void()> action, bool) override { ScreenClicks.push_back(std::move(action)); }
  void DisableAllScreenClick() override { ScreenClicks.clear(); }
  engine::Vector3 PositionOf(const std::string& control) const override;
  engine::Vector3 PetPosition() const override { return {0, -1, 0}; }
  void SetCancelButtonShown(PetSelectionPanel panel, bool shown) override { CancelShown[panel] = shown; }
  // Held back until EndFrame, so a test decides when the frame is over.
  void PostEndOfFrame(std::function<void()> action) override { endOfFrame.Post(std::move(action)); }

  // ---- IPetTimerListener and the scene's own
  void OnTimerUpdated(int64_t hungerDelay, int64_t sickDelay) override { Timer = {hungerDelay, sickDelay}; }
  void OnPetStatusChanged(PetState::PetStatus status) override { ButtonsFor = status; }
  void ShowMessage(LanguageManager::TextPlace text) override { Messages.push_back(text); }
  void ShowTreasureSearchWidget() override { SearchWidgetShown = true; }
  void ActivateUISearchMode(int64_t seconds, bool) override { Mode = "search " + std::to_string(seconds); }
  void DeactivateUISearchMode(std::function<void()> onComplete) override {
    Mode = "ready";
    // Runs at once, with no animation to wait for, so the chest is already shown when
    // OnPetSearchDone returns.
    if (onComplete) onComplete();
  }
  void ActivateUIRestMode(int64_t seconds) override { Mode = "rest " + std::to_string(seconds); }
  void DeactivateUIRestMode() override {
    // The controller also reports the rest as done when there was none, for instance at Start
    // during a search. The check keeps a Mode such as "search 90" from being overwritten.
    if (Mode.starts_with("rest")) Mode = "ready";
  }
  void ShowChest(int32_t chestId, const SearchingTreasureHelper::ChestSprite&) override { Chest = chestId; }
  void ShowChestRewards(const std::vector<Item>& items) override { Rewards = items; }

  // The player clicks anywhere on the screen.
  void ClickScreen();
  // The frame ends.
  void EndFrame() { endOfFrame.Flush(); }

  // TimerShown starts as true, so a test can see that a scenario hid the timer.
  bool PetFeaturesUnblocked = false, NameDialogShown = false, TimerShown = true, Blocked = false;
  bool ShadowShown = false, SearchWidgetShown = false;
  std::vector<std::string> BlockExcept;
  std::map<std::string, bool> Masks;
  std::optional<engine::Vector3> Finger;
  std::optional<LanguageManager::TextPlace> Hint;
  std::function<void()> HintClick;
  std::vector<std::function<void()>> ScreenClicks;
  std::map<PetSelectionPanel, bool> CancelShown;
  // The hunger delay comes first, then the sick delay; empty until the first timer update.
  std::optional<std::pair<int64_t, int64_t>> Timer;
  std::optional<PetState::PetStatus> ButtonsFor;
  std::vector<LanguageManager::TextPlace> Messages;
  // Either "ready", or "search" or "rest" followed by the seconds given at activation, such as
  // "rest 60"; it does not count down.
  std::string Mode = "ready";
  std::optional<int32_t> Chest;
  std::vector<Item> Rewards;

 private:
  QueuedEndOfFrame endOfFrame;
};
