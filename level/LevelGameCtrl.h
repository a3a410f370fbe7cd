/*
 * Ties one level together: the turn engine, match code, item effects and HUD call into this
 * controller through the interfaces it implements, and it answers from the game state, the grid
 * and the moves counter it holds. After a turn, control comes to TryFinishOrContinueGame, which
 * backs out while the starter or an immediate builders reward is busy and otherwise branches on
 * the game state. Play toggles the next builders event and frees input, while the two last-turn
 * states lead to a win or a fail. A win comes back through the same branch until the moves and
 * special pieces are used up. SetSceneRefs has to run before any of this, because most accessors
 * dereference their pointers unchecked.
 */
#pragma once
// The brain of the board scene "level": builds the level from the current
// level record, runs every turn through the turn engine, keeps a move on the
// board, counts goals and loot, runs the player's items, ends the level and
// saves and grants its result. The HUD, the dialogs and the road out of the
// scene are reached through the interfaces of level/LevelHud.h.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GridCtrl.h"
#include "content/LevelData.h"
#include "content/LevelRewardData.h"
#include "content/ZoneManager.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "framework/services/SleepTimeoutManager.h"
#include "framework/services/TimeMeter.h"
#include "framework/tasks/TaskManager.h"
#include "engine/ui/Text.h"
#include "framework/timers/Timers.h"
#include "items/BaseItemEffect2.h"
#include "items/BaseItemEffectManager.h"
#include "items/BoostsManager.h"
#include "items/IItemHandler.h"
#include "items/ItemType.h"
#include "items/KWReward.h"
#include "items/Player.h"
#include "items/SuperBundleManager.h"
#include "items/ToolsManager.h"
#include "level/CurrentLevelLink.h"
#include "level/EventsOfBuildersCtrl.h"
#include "level/ILevelGameCtrl.h"
#include "level/LevelHud.h"
#include "match/BaseCollapser.h"
#include "match/BaseRecognizer.h"
#include "match/CellsMatchCtrl.h"
#include "match/FinderTemplateCtrl.h"
#include "match/GameStateCtrl.h"
#include "match/GridHelper.h"
#include "match/ISelectChecker.h"
#include "match/LevelStats.h"
#include "match/ShiftCtrl.h"
#include "match/TurnProcessData.h"
#include "match/TurnStarter.h"
#include "items/AnalyticsHelper.h"

class AbstractScenario;
class FluctuationShapeCtrl;
class GridView;
class Level;
class Player;
class SaveManager;
namespace framework {
class AnimationManager;
class SoundManager;
}  // namespace framework

// Accessors that return references dereference raw or unique pointers which start out null, so
// call them between set-up and tear-down. The predicates that test gameStateCtrl_ first can be
// asked at any time.
class LevelGameCtrl : public engine::Behaviour,
                      public ILevelGameCtrl,
                      public IItemHandler,
                      public GridCtrl::IObserver,
                      public ISelectChecker,
                      public ICollapseObserver,
                      public ICollapseChecker,
                      public RequiredResourceManager::IObserver,
                      public IItemEffectExecuter,
                      public IItemEffectLinkHandler,
                      public IBuiltDialog::IObserver,
                      public EventsOfBuildersCtrl::IProcessObserver,
                      public KWRewardAnimationData::IKWRewardAnimationDataProvider,
                      public framework::TaskManager::ITaskDataProvider,
                      public GameTimerCallback::ILevel {
 public:
  // FinishWinEnd picks FirstWin or Win from the current level's IsDoneFirstTime. FinishFailEnd
  // maps the Quit and Replay reasons to their own values and any other reason to Fail. A new value
  // also needs its name in GAME_ENUM_NAMES at the end of the header.
  enum class LevelResultType : int32_t { FirstWin = 0, Win = 1, Fail = 2, Quit = 3, Replay = 4 };

  // The scene's objects the controller works with; the scene builder sets
  // them before the scene starts.
  struct SceneRefs {
    // Required: Starter() dereferences it with no check, and every pass of TryFinishOrContinueGame
    // asks it whether a turn is still in process.
    TurnStarter* Starter = nullptr;
    // May be null: the shared stop before a final dialog tests it before stopping the timer.
    framework::TimeSpanTimer* GameTimer = nullptr;
    // Required, since the ending code asks it for its blur, sound and dialogs without a null test.
    ILevelUIManager* UIManager = nullptr;
    // May be null. The win and king endings then skip the dialog but still move the game state to
    // End.
    IBuiltDialog* BuiltDialog = nullptr;
    IPauseDialogPanel* PauseDialog = nullptr;
    IRewardDialogChests* RewardDialogChests = nullptr;
    ILevelSceneRoad* Road = nullptr;
    ::GridView* GridView = nullptr;
    // May be null. It is stopped before a final dialog and gets OnActivity again when bought moves
    // resume the play.
    FluctuationShapeCtrl* Fluctuation = nullptr;
  };

  static constexpr int32_t CounterBounceMoves = 5;
  static constexpr int32_t CounterBounceKingSeconds = 10;
  static constexpr int32_t KingHouseProgressPerPiece = 50;
  // Random draws ConvertAvailableMoveToShape makes before it scans the whole board for a
  // qualifying cell. On a nearly full board a draw hits soon; the limit keeps a board with few
  // plain pieces from looping on.
  static constexpr int32_t ConvertCellDraws = 100;
  static constexpr float SuperBundlesStartDelay = 0.8f;
  static constexpr float GravityJumpDelay = 0.25f;
  // Counted from the moment bought moves put the game back into Play.
  static constexpr float GravityJumpAfterMovesDelay = 0.15f;
  static constexpr float HintDelay = 3.0f;
  // The analytics event of a booster (or the shift) used in a level.
  static constexpr const char* BoosterUsedEventName = "booster_used";

  // Set by a restart; the next wake-up plays the reset fade-out and clears it.
  static bool IsResetRun;
  // The flag is static, so a request outlives the controller that made it and is still set when
  // the next one wakes.
  static void RequestReset() { IsResetRun = true; }

  LevelGameCtrl();
  ~LevelGameCtrl() override;

  // Copies the pointers and takes no ownership, so the objects must outlive the controller's use
  // of them.
  void SetSceneRefs(const SceneRefs& refs) { refs_ = refs; }
  const SceneRefs& Refs() const { return refs_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- properties
  ::GameStateCtrl& GameStateCtrl() override { return *gameStateCtrl_; }
  ::GridCtrl& GridCtrl() override { return *gridCtrl_; }
  CellsMatchCtrl& MatchCtrl() override { return matchCtrl_; }
  LevelStats& Stats() override;
  ::ShiftCtrl& ShiftCtrl() override { return *shiftCtrl_; }
  AbstractScenario& Scenario() override;
  TurnStarter& Starter() { return *refs_.Starter; }
  ::Level& Level() const;
  const LevelData& Data() const;
  // Needs currentPartData_ to be set, as it starts null and is dereferenced without a test.
  const LevelData::PartData& PartData() const { return *currentPartData_; }
  ::Player& Player() { return *player_; }
  ::GridHelper& GridHelper() { return *gridHelper_; }
  framework::TimeMeter& TimeMeter() { return timeMeter_; }
  ILevelUIManager& UIManager() { return *refs_.UIManager; }
  GridHelper::HintMatch& HintMatch() { return *hintMatch_; }
  KWRewardBuildersItemEffectManager& RewardBuildersItemEffectManager() { return rewardBuildersItemEffectManager_; }
  EventsOfBuildersCtrl& BuildersEvent() { return eventsOfBuildersCtrl_; }
  // False until the scene start has finished.
  bool IsStarted() const { return started_; }
  // The start steps passed, by name, in order (the tests read them).
  const std::vector<std::string>& StartSteps() const { return startSteps_; }
  // Turns ended so far (the bot and the tests wait on it).
  int TurnsProcessed() const { return turnsProcessed_; }

  bool IsKingLevel() const override { return isKingLevel_; }
  // Answers false while there is no state controller, so callers need not know whether set-up has
  // finished.
  bool IsGameStatePlay() const override { return gameStateCtrl_ && gameStateCtrl_->IsGameStatePlay(); }
  bool IsGameStateLastTurnToFail() const override {
    return gameStateCtrl_ && gameStateCtrl_->IsGameStateLastTurnToFail();
  }
  bool IsLevelCurrentDone() const;
  bool IsLevelAlreadyDone() const;
  bool IsLevelDone() const { return IsLevelCurrentDone() || IsLevelAlreadyDone(); }
  bool IsKingHouseDone() const override;
  bool IsKingLevelFirstTimeDone() const;
  bool HintMatchEnabled() const { return hintMatchEnabled_; }
  void SetHintMatchEnabled(bool enabled);
  int32_t GetAvailableMovesCount() const { return availableMoves_; }
  // Tests for non-zero, not for positive: the starting value -1 counts as having moves. Code that
  // needs a number of moves clamps it, as FinishWin does with max(availableMoves_, 0).
  bool HaveAvailableMoves() const { return availableMoves_ != 0; }
  int32_t KingProgress() const { return progressCountForKingLevel_; }
  int32_t KingNeedProgress() const { return needProgressCountForKingLevel_; }
  std::optional<LevelData::ShiftData> ChosenShiftData() const { return shiftData_; }

  // ---- the turn road
  void OnTurnHitting() override;
  void EnsureGamePointOfNoReturn() override;
  void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) override;
  engine::Routine ProcessMatches(TurnStarter::TurnMode mode, CellsMatchCtrl::Matches& matches,
                                 TurnProcessData processData) override;
  void OnTurnProcessed() override;
  engine::Routine RefillGrid(CellsMatchCtrl::Matches& matches) override;
  void OnPlayerStepOver(TurnStarter::TurnMode mode, bool tryStep) override;
  // Spends a move in the win finale as well as in play: SpawnAndBlowUpRandomSupers calls it once
  // for each remaining move, whether that move becomes a piece or only scores.
  void DecAvailableMoves() override;
  void PlayTryStepSound() override;
  void PlayComboSound();
  void OnUpdateCounterUITimer() override;
  void CheckBounceCounter();
  void StopBounceCounter();

  // ---- no-move guarantee
  void MakeFutureMatch();
  void OnClickMixButton();
  // In Play it runs after the next builders event is toggled and before UI input is released. It
  // also runs once bought moves have resumed the game.
  void CheckContainsTurns();

  // ---- endings
  void TryFinishOrContinueGame() override;
  // Ends a normal level for good. Past the point of no return it sends the result event, cracks
  // the hat and logs a lost pass; before it, the screen only blurs and no result event is sent.
  // After that animation Quit goes to the level menu and every other reason shows the replay card.
  // The delayed step tests gameStateCtrl_ again because leaving may already have dropped it.
  void FinishFailEnd(FailReason reason);
  // Sets End at once, before the dialog delay, whereas FinishFailEnd and FinishWinEnd set it
  // inside the delayed step.
  void FinishFailKingEnd(FailReason reason);
  // Pauses without changing the game state and without taking the input blocks that
  // StopGameBeforeFinalDialog takes.
  void FinishFailMatches();
  // Cost and ad flag are stored before the items start, because the purchase event is sent later,
  // from StartGameAfterMovesPackItemUseSuccess, which takes no arguments.
  void StartUseFailDialogMovesItems(int32_t cost, bool forAds, std::vector<Item> items);
  void ShowKingFinishDialog() {}

  // ---- results, pause and exits
  void OnClickContinueBuiltDialog() override;
  // Where a reward shown over the level flies, and with which picture.
  KWRewardAnimationData GetRewardAnimationData(ItemType itemType, const ItemSubtype& subType,
                                               engine::Vector3 defaultPosition) override;
  void OnClickPause();
  void OnClickSoundOnPauseDialog();
  void OnClickSoundOffPauseDialog();
  void OnClickQuitPauseDialog();
  void OnClickContinuePauseDialog();
  // FinishFailMoves pauses while the moves offer is open, and
  // StartGameAfterMovesPackItemUseSuccess resumes. The endings therefore time their dialogs in
  // real seconds.
  void PauseGame();
  void ResumeGame();
  void GoToLevelMenu();
  void GoToRestartLevel(std::optional<std::vector<SuperBundleType>> selectedSuperBundles);
  void ShowReplayLevelCard();
  void EnqueuePauseDialogExitPressedEvent();
  void EnqueueMovesDialogEvent(const std::string& eventName, int32_t cost, bool forAds);
  // A fail dialog's quit (the pause dialog's quit confirmation, the
  // no-matches dialog, the declined moves offer): the level ends as a replay.
  void OnQuitFailDialog(FailReason reason);
  bool IsTaskDelayed(const framework::Task& task) override;
  Item DefineGrantItem(const KWRewardCollection* rewardCollection);

  // ---- items in the level
  void StartUseLevelItems(std::vector<Item> items);
  void StartUseLevelItem(const ItemSubtype& type) { StartUseLevelItems({ItemUtils::GenerateItem(type, 1)}); }
  // Turns each type into an item of count 1, so two equal types give two separate items rather
  // than one of count 2. A missing list does nothing, while an empty one still reaches
  // StartUseLevelItems with no items.
  template <typename T>
  void StartUseLevelItems(const std::optional<std::vector<T>>& types) {
    if (!types) return;
    tempLevelUseItems_.clear();
    for (const T& type : *types) tempLevelUseItems_.push_back(ItemUtils::GenerateItem(ItemSubtype{type}, 1));
    // Passed by value, so the callee works on its own copy and a nested call may clear the scratch
    // list.
    StartUseLevelItems(tempLevelUseItems_);
  }
  // Reports each used booster to the score and to analytics one at a time, then consumes them
  // together in a single call. Three types give three score calls, three events and one
  // ConsumeLevelItems.
  template <typename T>
  void OnBoosterItemsUseSuccess(const std::optional<std::vector<T>>& types) {
    if (!types) return;
    tempLevelUseItems_.clear();
    for (const T& type : *types) {
      auto item = ItemUtils::GenerateItem(ItemSubtype{type}, 1);
      gameStateCtrl_->ScoreCtrl().OnBoosterItemUsed(item);
      EnqueueBoosterUsedEvent(framework::EnumToString(item.Type), item.Subtype, 1);
      // The move comes last because the score call and the event above still read the item.
      tempLevelUseItems_.push_back(std::move(item));
    }
    ConsumeLevelItems(tempLevelUseItems_);
  }
  void OnClickItemWidgetBoost(item_subtypes::BoostType type) { StartUseLevelItem(type); }
  void ConsumeLevelItems(std::vector<Item> items);
  void EnqueueBoosterUsedEvent(const std::string& itemType, const std::optional<std::string>& subtype, int32_t count);
  void OnChangeBoostActivation(BoostCtrl& boostCtrl);
  void OnChangeToolActivation(ToolCtrl& toolCtrl);
  void OnChangeSuperBundleActivation(SuperBundleCtrl& superBundleCtrl);
  void OnChangeShiftActivation(bool activated);
  void AddAvailableMoves(int32_t count);
  void AddAvailableMovesByBoost(int32_t count);
  void SetBlockInput(bool block);
  // Blocks are counted, so each true needs its own false. StopGameBeforeFinalDialog takes one here
  // and one on the UI, and resuming after bought moves gives one of each back; an extra or lost
  // call would leave input in the wrong state.
  void SetBlockPhysicsRaycastInput(bool block);
  void SetBlockUIRaycastInput(bool block);
  void SetItemsEnabled(bool shiftEnabled, bool boostEnabled, bool toolsEnabled);
  std::vector<ICellCtrl*> TryGetCellCtrlsForSpawnSupers(std::size_t count);
  bool TrySpawnSupersAtRandomCells(std::vector<ShapeType> shapeTypesToSpawn, float& fullDuration, float delay);
  std::vector<ShapeType> SelectSuperShapeTypesForMolly();
  engine::Routine SpawnSupers(std::vector<std::pair<ICellCtrl*, ShapeType>> chosen, float delay);
  void OnShopConfirmMultipleDialogOpened(item_subtypes::BoostType type);
  void OnShopConfirmMultipleDialogClosed(item_subtypes::BoostType type);

  // Hands an item effect to the level's item-effect manager; a board effect
  // makes its recognizer current for the next turn.
  void ActivateEffect(ItemEffectType type, int32_t count, std::any payload) override;

  // ---- IItemHandler
  bool GridContainsShape(ShapeType type, bool booster) override;
  bool GridContainsFreeShape(ShapeType type, bool booster) override;
  bool GridContainsFreeResourceShape(bool booster) override;
  bool GridContainsFreeFromIceShape(ShapeType type, bool booster) override;
  bool GridContainsCellCtrlsForBoost(item_subtypes::BoostType type) override;
  bool CanExecuteBoosterRecognizer(TurnStarter::TurnMode mode, const ItemSubtype& subtype) override;
  bool GridContainsCellEffect(CellEffectType type, bool booster) override;
  void ActivateItem(const ItemSubtype& subtype) override;
  void ActivateMovesPack(ItemType type, int32_t moves) override;
  void ShowCantActivateItem(const ItemSubtype& subtype) override;
  void DeferredActivateItem(const ItemSubtype&) override {}
  void DeferredActivateMovesPack(ItemType, int32_t) override {}
  void ShowCantDeferredActivateItem(const ItemSubtype&) override {}

  // ---- GridCtrl::IObserver
  void OnAppliedCellEffectCtrls(const CellEffectCounts& counts) override;
  void OnRemovedCellEffectCtrls(const CellEffectCounts& counts) override;
  void OnDiggedUnlocked(DiggedCtrl& diggedCtrl) override;
  void OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) override;

  // ---- ISelectChecker
  ICellCtrl* TrySelectForBuilders(const std::vector<ICellCtrl*>& cellCtrls) override;
  bool CanCollectRequired(ShapeType type) override;
  ICellCtrl* TrySelectProfitCellForRequiredResource(const std::vector<ICellCtrl*>& targets,
                                                    const std::vector<std::vector<ICellCtrl*>>& children) override;

  // ---- ICollapseObserver
  void OnMatchCollapsing(const CellsMatch& match, const TurnProcessData& processData) override;
  void OnShapesCollapsing(const StructuredCollapseDatas&) override {}
  void OnShapeCollapsing(std::optional<ShapeType> rootSpecialShapeType, const CollapseData& data) override;
  void OnShapesCollapsed(const StructuredCollapseDatas& table) override;
  void OnMatchCollapsed(const CellsMatch& match, const TurnProcessData& processData) override;

  // ---- EventsOfBuildersCtrl::IProcessObserver
  void OnBuildersRewardReady() override;
  bool CanExecuteEffectReward(const EventsOfBuildersCtrl::RewardPtr& rewardInfo) override;
  void ActivateBuildersReward(const EventsOfBuildersCtrl::RewardPtr& rewardInfo) override;
  bool CheckRewardItemForExcept(ItemType type, const std::optional<ItemSubtype>& subType) override;

  // ---- ICollapseChecker (the rest above)
  bool TryLockRequiredResourceType(ShapeType type, CollapseData& data) override;
  bool TryLockOrderForBuilderType(ShapeType type) override { return eventsOfBuildersCtrl_.TryLockResource(type); }
  engine::Vector3 GetHousePosition() const override;
  engine::Vector3 GetRequiredResourcePosition(ShapeType type) const override;
  engine::Vector3 GetOrderForBuilderPosition() const override;
  bool IsZonalResource(ShapeType type) const override;

  // ---- RequiredResourceManager::IObserver
  void OnChangeRequiredResourceAvailability(ShapeType type, bool available) override;
  void OnChangeRequiredResource(const RequiredResourceManager::RequiredResource& resource, int32_t delta,
                                const RequiredResourceManager::ResourceList& resources) override;

  // ---- IItemEffectExecuter and IItemEffectLinkHandler
  bool ExecuteItemEffect(IBaseItemEffect2<BaseRecognizer>& itemEffect, int32_t count,
                         const ItemEffectPayload& payload) override;
  ::GridCtrl& GetGridCtrl() override { return *gridCtrl_; }
  CellsMatchCtrl& GetCellsMatchCtrl() override { return matchCtrl_; }
  ::Player& GetPlayer() override { return *player_; }
  ::ShiftCtrl& GetShiftCtrl() override { return *shiftCtrl_; }
  RequiredResourceRemains GetRequiredResource() override;
  void AddAvailableMovesByGul(int32_t count) override { AddAvailableMoves(count); }

  // ---- IBoosterRecognizerHandler
  void OnBoosterItemUseSuccess(const Item& item) override;
  void OnBoosterCancelled(ItemType type, const ItemSubtype& subtype) override;
  bool BoosterCanBeCancelled(ItemType type, const ItemSubtype& subtype) override;
  void OnShiftCancelled() override;
  bool ShiftCanBeCancelled() override;
  // The shift move's end hook, for the tutorials.
  void OnShiftMoveFinished();

  // ---- GameTimerCallback::ILevel
  bool IsGameTimerElapsed() const override;
  // Also restarts the timer after bought moves, since StopGameBeforeFinalDialog stopped it.
  void StartGameTimer() override;

  // What the level's step rules reach of the level.
  CurrentLevel::ILinkCtrl& StepsLink() { return *stepsLink_; }

 private:
  // Nested so that it may reach the controller's private members; outside code sees it just as
  // CurrentLevel::ILinkCtrl through StepsLink().
  class StepsLinkCtrl;

  // set-up
  void SetManagers();
  // The level's ad placements: a life when the player has none, moves always.
  void EnsureInitializeAdsManager();
  void MakeGrid();
  void InitPartData(const LevelData::PartData& partData);
  void InitGrid(const LevelData::PartData& partData);
  void InitKingLevel(int32_t need);
  void InitForStart();
  void InitShapes();
  void CheckPosibleMatchAndSetIt();
  void InitRules();
  void ChangeAvailableMoves(int32_t count);
  void RegisterItems();
  void UnregisterItems();
  void StartPlay();
  void StartContinuation();
  void StartShowHintMatchShapes();
  void StopShowHintMatchShapes();
  void Step(const char* name) { startSteps_.emplace_back(name); }

  // turn road
  engine::Routine ProcessMatch(TurnStarter::TurnMode mode, std::shared_ptr<CellsMatchCtrl::Matches> matches,
                               TurnProcessData processData, CellsMatch* match, std::shared_ptr<int> counter);
  // The shared pointer is held by the routine itself, so the matches stay alive across its waits
  // even after the starter of the routine has returned.
  engine::Routine OnMatchesProcessed(TurnStarter::TurnMode mode, std::shared_ptr<CellsMatchCtrl::Matches> matches,
                                     TurnProcessData processData);
  void OnGameStepOver();
  void OnTurnMatchesProcessed(TurnStarter::TurnMode mode);
  void TryProcessCombo(const TurnProcessData& processData);
  void EnqueueLevelStartEvent();
  void EnqueueSuperElementEvent(const std::string& eventName, ShapeType shape);
  void ResetTurnItems();

  // no-move guarantee
  engine::Routine ShuffleShapes();
  engine::Routine CheckPosibleMatchAndMakeItForMix();
  engine::Routine MakeFutureMatchForMix();
  ICellCtrl* GetPosibleSwapShapes(ICellCtrl& cellFrom, const CellCtrlSet& swapableCells);
  ICellCtrl* GetGroupShapesForMatch(ICellCtrl* startCell, CellCtrlSet& cellsForMatch,
                                    framework::OrderedMap<ShapeType, CellCtrlSet>& shapesTypeToCellCtrls);
  bool TryMakeFutureMatch(CellCtrlSet& cellsForFutureMatch, const CellCtrlSet& likeCellsForMatch);
  bool TryMakeFutureMatch2(CellCtrlSet& cellsForFutureMatch, CellCtrlSet& outCellsForSwapDest, ICellCtrl*& baseCell);
  bool MakePairShapesForSwap(std::vector<ICellCtrl*>::const_iterator& iDest,
                             std::vector<ICellCtrl*>::const_iterator destEnd,
                             std::vector<ICellCtrl*>::const_iterator& iSource,
                             std::vector<ICellCtrl*>::const_iterator sourceEnd, ICellCtrl*& cellCtrl1,
                             ICellCtrl*& cellCtrl2);
  bool CheckNotSettingsShapeFunc(int32_t row, int32_t column) const;
  static bool CheckSuitableCellForFutureMatchForMix(const ICellCtrl* cellCtrl);

  // goals and loot
  void IncrKingBuildProgress(int32_t value);
  void TryLoot(ShapeType type, const CollapseDataList& list);
  void OnLootShape(ShapeType type, int32_t count);
  void TryChangeGameStateToLastTurnTo();
  void GrantRolledReward(const Item& rolled);
  void GrantKingBoxReward();
  void OnProcessPlayerInventoryEvent(InventoryEventType type, const PlayerEventData& data,
                                     const std::vector<Item>& items);

  // items
  void OnChangeTurnBoostActivation(BoostCtrl& boostCtrl);
  void OnChangeTurnToolActivation(ToolCtrl& toolCtrl);
  // Undoes FinishFailMoves: counts and logs the purchase, resumes, returns to Play, releases one
  // block of each kind and restarts the counter, timer and fluctuation. Play is set before
  // CheckContainsTurns so that the check meets a running game.
  void StartGameAfterMovesPackItemUseSuccess();

  // endings
  void FinishOrContinueGame();
  // Stores MovesLeft before the finale spends the moves, because later rewards depend on it. It
  // also fixes the finale's pace: max(moves / 2, 4) moves per iteration, so 15 moves give 7 and
  // the rounds take 7, 7 and 1, while 5 moves give 4 and then 1.
  void FinishWin();
  // One step of the finale, entered again through FinishOrContinueGame while the state is Win.
  // Remaining moves are spent first, then special pieces still on the board are blown up, and
  // FinishWinEnd runs when neither is left.
  void FinishWinSupersOrEnd();
  // Tops the board up to two special pieces: with one already there one move is converted, with
  // three none is, and the other moves of the round only score. The final wait covers the latest
  // replacement. If it lands 0.6 s after the start and 0.1 s has elapsed, at least 0.5 s remains.
  // The special pieces are then read afresh, since the board may have changed meanwhile.
  engine::Routine SpawnAndBlowUpRandomSupers();
  engine::Routine ProcessFinishWinSupers(std::vector<ICellCtrl*> supers);
  // The chosen cell keeps its plain piece until the laser lands, so the caller must add it to
  // excludeCells or it could be picked twice. Returns null, leaving replaceAt untouched and
  // playing nothing, when no cell qualifies.
  ICellCtrl* ConvertAvailableMoveToShape(const std::vector<ICellCtrl*>& excludeCells, float& replaceAt);
  // The score is aligned to the first star before it is read, and the old stars, score and done
  // flag are read before SaveDoneLevel overwrites them. Only new stars are granted: stage 3 over 1
  // saved gives 2, stage 2 over 3 saved gives 0. The sleep timeout is put back before the dialog.
  void FinishWinEnd();
  // Sets Fail first. King levels branch off before the fail result is worked out from the required
  // resources; running out of moves opens an offer the player can still accept, and other reasons
  // end the level.
  void FinishFail(FailReason reason);
  void FinishFailMoves();
  // Common stop for wins and fails. Its effects are not undone by themselves: a road back into
  // play must release both input blocks and restart the timer, the counter and the fluctuation.
  void StopGameBeforeFinalDialog();
  // Waits in real time, so a paused game does not hold the action back. The action runs later, so
  // callers capture values such as the saved score by copy.
  void AfterRealSeconds(float seconds, std::function<void()> action);

  // results
  void SaveDoneLevel();
  void SaveDoneKingLevel();
  void GrantLevelWinLife();
  // Both counts come from before the save: savedStages is the old record and collectedStages the
  // stars gained on top of it, 0 when the record was not beaten.
  void GrantLevelDoneOneTimeItems(int32_t savedStages, int32_t collectedStages);
  // Called when the saved attempts of the level equal 1, a count read after SaveDoneLevel has run.
  void GrantLevelDoneOneAttemptItems();
  // Called for a level not done before and won with MovesLeft 0. It relies on the number stored at
  // the win, as availableMoves_ has been run down by the finale by then.
  void GrantLevelDoneZeroMovesLeftItems();
  void EnqueueLevelResultEvent(LevelResultType type, AnalyticsBody add);
  void EnqueueWriteLevelEvent(const std::string& eventName, const AnalyticsBody& additBody);
  void EnqueueWriteMovesEndEvent();
  void EnqueueWriteLivesEnded();
  void TryRequestStartChestEvent();
  // The win of a level while the chest event runs: its new stars count for
  // the event, and the win of the event's last level opens the chest.
  void HandleChestEvent();
  void HandleChestProgress(const ChestsManager::ChestInfo& chestInfo, int32_t stagesBefore, int32_t stagesAfter);
  void ResetOnLeave();
  void ResetOnDestory();
  int32_t LevelTries() const;

  SceneRefs refs_;
  std::vector<std::string> startSteps_;
  bool started_ = false;
  int turnsProcessed_ = 0;
  bool sceneTornDown_ = false;

  framework::AnimationManager* animationMng_ = nullptr;
  framework::SoundManager* soundMng_ = nullptr;
  ::Player* player_ = nullptr;
  ::SaveManager* saveManager_ = nullptr;
  AnalyticsHelper* analytics_ = nullptr;
  framework::TimeMeter timeMeter_;
  int inventoryHandlerId_ = -1;

  std::unique_ptr<::GameStateCtrl> gameStateCtrl_;
  std::unique_ptr<::GridCtrl> gridCtrl_;
  CellsMatchCtrl matchCtrl_;
  ::ShiftCtrl* shiftCtrl_ = nullptr;
  // Holds ownership only; the accessors go through shiftCtrl_, which must point at a live object.
  std::unique_ptr<::ShiftCtrl> ownShiftCtrl_;
  std::optional<LevelData::ShiftData> shiftData_;
  // Can be null, and so can its resource list; FinishWin tests both before it builds the finale's
  // shapes.
  std::shared_ptr<ZoneData> zoneData_;
  std::unique_ptr<::GridHelper> gridHelper_;
  std::unique_ptr<GridHelper::HintMatch> hintMatch_;
  // Cleared before the hint is stopped when a final dialog is coming.
  bool hintMatchEnabled_ = false;
  bool hintScheduled_ = false;
  bool isKingLevel_ = false;
  IItemCtrl* turnBoostCtrl_ = nullptr;
  IItemCtrl* turnToolCtrl_ = nullptr;
  // Starts at -1, which is distinct from 0, the value that means no moves are left.
  int32_t availableMoves_ = -1;
  std::unique_ptr<GameTimerCallback> gameTimerCallback_;
  std::unique_ptr<framework::ITimeSpanTimerCallback> timerCallbackAdapter_;
  const LevelData::PartData* currentPartData_ = nullptr;
  int32_t lastMovesPackCost_ = 0;
  bool isLastMovesPackForAd_ = false;
  int32_t progressCountForKingLevel_ = 0;
  int32_t needProgressCountForKingLevel_ = 0;
  int32_t collectedBoxes_ = 0;
  KWRewardBuildersItemEffectManager rewardBuildersItemEffectManager_;
  EventsOfBuildersCtrl eventsOfBuildersCtrl_;
  // Grants a builders reward at once where the HUD shows no panel.
  std::unique_ptr<EventsOfBuildersCtrl::IViewObserver> instantBuildersView_;
  std::unique_ptr<FinderTemplateCtrl> finderTemplateCtrl_;
  // Loaded for the level's zone when the win begins, ahead of the rewards granted in FinishWinEnd.
  std::shared_ptr<const LevelRewardDataCollection> levelRewardDataCollection_;
  std::vector<ShapeType> shapesForBoostMolly_;
  // Scratch list for the two templates above, cleared on each use; do not keep references into it.
  std::vector<Item> tempLevelUseItems_;
  std::vector<Item> tempLevelConsumeItems_;
  std::shared_ptr<AbstractScenario> baseScenario_;
  // Makes FinishWin perform its saving SetTimeout call once, so a repeat cannot replace the
  // remembered timeout with the finale's own.
  bool sleepTimeoutSaved_ = false;
  framework::SleepTimeoutManager sleepTimeout_;
  // Lasers still on their way. It goes up when a replacement is scheduled and down when it runs,
  // and the blow-up waits for 0; a cancelled replacement would leave that wait hanging.
  int pendingReplacements_ = 0;
  // Gives every scheduled replacement its own name, "convert move 0", "convert move 1" and so on,
  // so that several can be pending side by side.
  int convertCounter_ = 0;
  std::unique_ptr<CurrentLevel::ILinkCtrl> stepsLink_;
  // Declared last and so destroyed first: a weak pointer to it expires before the other members
  // go, provided no one else holds a shared copy.
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

GAME_ENUM_NAMES(LevelGameCtrl::LevelResultType, FirstWin, Win, Fail, Quit, Replay)
