// The level controller's set-up: wake-up, the scene start, the first fill
// with its planted move, the rules, the start of play and the move hint.

#include "level/LevelGameCtrl.h"

#include "shop/ShopManager.h"

#include "online/ads/AdsManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "board/ShapeUtils.h"
#include "board_view/IdleWobble.h"
#include "content/ContentError.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/services/ProcessComposer.h"
#include "framework/animation/AnimationManager.h"
#include "framework/services/FPSManger.h"
#include "framework/sound/SoundManager.h"
#include "framework/utilities/Utilities.h"
#include "items/Player.h"
#include "level/AbstractScenario.h"
#include "level/CurrentLevel.h"
#include "level/HeadlessLevelHud.h"
#include "level/scenario/ScenarioManager.h"
#include "match/ShiftMoveRecognizer.h"
#include "save/SaveManager.h"

// Static, so it outlives one scene's controller: a value set before a restart is read by the next
// controller's Awake, which clears it again so that the fade-out is shown once.
bool LevelGameCtrl::IsResetRun = false;

namespace {

// The level timer reports to the game state's timer callback.
class TimerCallbackAdapter final : public framework::ITimeSpanTimerCallback {
 public:
  explicit TimerCallbackAdapter(GameTimerCallback& callback) : callback_(callback) {}
  void OnStartTimer() override { callback_.OnStartTimer(); }
  void OnChange() override { callback_.OnChange(); }
  void OnTick() override { callback_.OnTick(); }
  void OnElapsed() override { callback_.OnElapsed(); }
  void OnStopTimer() override { callback_.OnStopTimer(); }

 private:
  GameTimerCallback& callback_;
};

}  // namespace

LevelGameCtrl::LevelGameCtrl()
    : shapesForBoostMolly_{ShapeType::ScotchH, ShapeType::Propeller, ShapeType::Firework, ShapeType::RailsH},
      baseScenario_(std::make_shared<AbstractScenario>()) {}

LevelGameCtrl::~LevelGameCtrl() {
  // The collapse dispatcher and the hint hold references into the board.
  hintMatch_.reset();
  gridHelper_.reset();
}

LevelStats& LevelGameCtrl::Stats() { return CurrentLevel::GetInstance().LevelStats(); }

AbstractScenario& LevelGameCtrl::Scenario() {
  // A level without a scenario, or no level at all, falls back to the base scenario made in the
  // constructor, so callers need no null check. The choice is made anew on each call, so a
  // scenario set later is picked up.
  auto& level = CurrentLevel::GetInstance().Level;
  if (level && level->CurrentScenario()) return *level->CurrentScenario();
  return *baseScenario_;
}

::Level& LevelGameCtrl::Level() const {
  auto& level = CurrentLevel::GetInstance().Level;
  if (!level) throw std::logic_error("the level scene runs without a current level");
  return *level;
}

const LevelData& LevelGameCtrl::Data() const { return *Level().Data(); }

bool LevelGameCtrl::IsLevelCurrentDone() const { return CurrentLevel::GetInstance().IsDone; }
bool LevelGameCtrl::IsLevelAlreadyDone() const { return Level().IsDone(); }

bool LevelGameCtrl::IsKingHouseDone() const {
  // A king level that is done counts whatever the counter says, which matters because
  // InitKingLevel sets the counter back to zero. Otherwise the counter decides: with a need of 10,
  // progress 9 gives false and 10 gives true.
  if (isKingLevel_ && IsLevelDone()) return true;
  return progressCountForKingLevel_ >= needProgressCountForKingLevel_;
}

bool LevelGameCtrl::IsKingLevelFirstTimeDone() const {
  return isKingLevel_ && !IsLevelAlreadyDone() && progressCountForKingLevel_ >= needProgressCountForKingLevel_;
}

// ---- wake-up

void LevelGameCtrl::Awake() {
  framework::Utilities::ResetTime();
  framework::FPSManger::GetInstance().SetTargetFrameRate(framework::FPSManger::FPSPreset::Game);
  // EnqueueMovesDialogEvent looks its duration up under this same event name, so the two strings
  // have to stay equal.
  timeMeter_.StartEvent("PlayLevel");
  SetManagers();
  if (IsResetRun) {
    if (refs_.Road) refs_.Road->ShowResetFadeOut();
    IsResetRun = false;
  }
  EnsureInitializeAdsManager();
}

void LevelGameCtrl::SetManagers() {
  framework::TaskManager::GetInstance().SetTaskDataProvider(this);
  animationMng_ = &framework::AnimationManager::Instance();
  soundMng_ = framework::SoundManager::GetInstance();
  player_ = &Player::GetInstance();
  saveManager_ = &SaveManager::GetInstance();
  analytics_ = &AnalyticsHelper::GetInstance();
  // The handler captures a weak pointer to lifetime_ next to this. Once OnDestroy has reset
  // lifetime_, a late inventory event finds it expired and does nothing.
  inventoryHandlerId_ = player_->AddProcessInventoryEventHandler(
      [this, alive = std::weak_ptr<const int>(lifetime_)](InventoryEventType type, const PlayerEventData& data,
                                                          const std::vector<Item>& items) {
        if (!alive.expired()) OnProcessPlayerInventoryEvent(type, data, items);
      });
}

// ---- scene start

void LevelGameCtrl::Start() {
  if (!refs_.Starter || !refs_.UIManager || !refs_.GridView)
    throw std::logic_error("the level scene lacks its turn starter, HUD or board view");
  if (!soundMng_) throw std::logic_error("the level scene runs without a sound manager");
  auto& current = CurrentLevel::GetInstance();
  auto& level = Level();
  const auto& data = Data();
  // A level that cannot be played is refused before anything is built, so
  // the scene never starts half-built.
  if (data.PartDataList.empty())
    throw content::ContentError({}, fmt::format("level {}: it has no part to play", data.Id));
  const auto& firstPart = data.PartDataList.front();
  // The same test as in InitRules: no moves, or a king level whatever its moves. An ordinary level
  // with 20 moves may have any time span; a king level with 20 moves and a zero span is refused.
  const bool timed = firstPart.AvailableSteps <= 0 || data.Type == LevelType::King;
  if (timed && firstPart.AvailableTimeSpan <= LevelData::TimeSpan::zero())
    throw content::ContentError({}, fmt::format("level {}: a level without moves must have a time span above zero", data.Id));

  Step("zone");
  zoneData_ = ZoneDataManager::GetZoneData(level.ZoneId());
  Step("item handler");
  player_->SetItemHandler(this);
  player_->LifeCtrl().SetChangeLivesLogEnabled(true);
  Step("goals");
  current.RequiredResourceManager().Init(this);
  Step("king");
  isKingLevel_ = data.Type == LevelType::King;
  Step("shift data");
  if (!data.ShiftDatas.empty()) {
    // Every entry may be chosen.
    const int index = engine::Random::Range(0, static_cast<int>(data.ShiftDatas.size()));
    shiftData_ = data.ShiftDatas[static_cast<std::size_t>(index)];
  }
  Step("builders event");
  Step("hud");
  UIManager().Init(*this);
  {
    EventsOfBuildersCtrl::IViewObserver* view = UIManager().BuildersView();
    if (!view) {
      // The builders controller gets a view in either case. The member owns this one, because
      // SetObservers is handed a plain pointer.
      instantBuildersView_ = std::make_unique<HeadlessBuildersView>();
      view = instantBuildersView_.get();
    }
    eventsOfBuildersCtrl_.SetObservers(view, this);
  }
  Step("make grid");
  MakeGrid();
  Step("moves and game state");
  // ChangeAvailableMoves refuses negative counts, so -1 can only mean that no move count has been
  // set, as on a king level.
  availableMoves_ = -1;
  auto scoreData = ZoneDataManager::ScoreData();
  gameStateCtrl_ = std::make_unique<::GameStateCtrl>(scoreData);
  Step("music");
  soundMng_->PlayLevelMusic(level.ZoneId());
  Step("background");
  Step("shadow overlay");
  UIManager().InitGridShadowOverlay(*gridCtrl_);
  Step("steps manager");
  auto& steps = current.StepsGameManager();
  // The steps manager belongs to the current level, not to this scene, and gets plain pointers
  // into the grid controller. MakeGrid therefore has to run first, and the pointers hold for as
  // long as gridCtrl_ lives.
  steps.StackObserver = &gridCtrl_->ShapeGenerator();
  steps.Grid = gridCtrl_.get();
  steps.GravityIndicator = UIManager().GravityIndicator();
  Step("match controller");
  matchCtrl_.Init(&gridCtrl_->Model(), this);
  Step("hint");
  hintMatch_ = std::make_unique<GridHelper::HintMatch>(*this, *refs_.GridView);
  hintMatchEnabled_ = hintMatch_->Enabled();
  if (refs_.GameTimer) refs_.GameTimer->Reset();
  Step("timer callback");
  gameTimerCallback_ = std::make_unique<GameTimerCallback>(this);
  timerCallbackAdapter_ = std::make_unique<TimerCallbackAdapter>(*gameTimerCallback_);
  Step("idle wobble");
  if (refs_.Fluctuation) refs_.Fluctuation->Init(*gridCtrl_);
  Step("shift controller");
  // The shared null controller goes in first, so RegisterItems and UnregisterItems can use
  // shiftCtrl_ without a test. A real one replaces it when shift data was chosen and the level is
  // not a king level; this has to be settled before the items are registered.
  shiftCtrl_ = &ShiftCtrl::Null();
  if (shiftData_ && !isKingLevel_) {
    ownShiftCtrl_ = std::make_unique<::ShiftCtrl>(&UIManager().ShiftObserver());
    ownShiftCtrl_->Init(shiftData_->TurnMode, shiftData_->CollectType, shiftData_->CollectForActivate);
    shiftCtrl_ = ownShiftCtrl_.get();
  }
  Step("register items");
  RegisterItems();
  Step("reward dialog chests");
  if (refs_.RewardDialogChests) refs_.RewardDialogChests->Hide();
  Step("pause dialog");
  if (refs_.PauseDialog) refs_.PauseDialog->Hide();
  Step("part data");
  // InitForStart further down reads goals, moves and time span through currentPartData_, which is
  // set in here, so the part has to be loaded first.
  InitPartData(firstPart);
  Step("turn starter");
  Starter().Init(*this);
  if (auto* shift = dynamic_cast<ShiftMoveRecognizer*>(Starter().TurnModeToSimpleRecognizer[TurnStarter::TurnMode::ShiftMove]))
    shift->OnShiftMoveFinished = [this] { OnShiftMoveFinished(); };
  Step("king level");
  if (isKingLevel_) {
    InitKingLevel(data.KingNeedProgressCount);
    Starter().DefaultSimpleMode = TurnStarter::TurnMode::ShiftMove;
    Starter().SetMode(TurnStarter::TurnMode::ShiftMove);
    refs_.GridView->ShowPorts(true);
  }
  Step("counter");
  Step("item effects");
  rewardBuildersItemEffectManager_.Init(*this, *this);
  UIManager().SetupBuildersItemEffectManager(rewardBuildersItemEffectManager_);
  Step("template finder");
  finderTemplateCtrl_ = std::make_unique<FinderTemplateCtrl>(*gridCtrl_);
  Step("shopping place");
  ShopManager::GetInstance().CurrentShoppingPlace = ShoppingPlace::Level;
  Step("game state start");
  gameStateCtrl_->ChangeGameState(GameStateCtrl::GameState::Start);
  Step("win dialog");
  if (refs_.BuiltDialog) {
    refs_.BuiltDialog->Hide();
    refs_.BuiltDialog->Init(*this);
  }
  Step("init for start");
  InitForStart();
  Step("gravity indicator");
  if (gridCtrl_->GravityDefault() != GravityDirect::Bottom)
    if (auto* indicator = UIManager().GravityIndicator()) indicator->OnInited(gridCtrl_->GravityDefault(), true);
  Step("scenario link");
  // Gathers what a scenario may reach in the scene. It is filled this late because the grid and
  // the turn starter have to be set up before their pointers are handed over.
  ScenarioLinkCtrl link;
  link.LevelGameCtrl = this;
  link.EventOfBuildersCtrl = &eventsOfBuildersCtrl_;
  link.RequredResourceManager = &CurrentLevel::GetInstance().RequiredResourceManager();
  link.GridCtrl = gridCtrl_.get();
  link.GridView = refs_.GridView;
  link.Player = player_;
  link.TurnStarter = refs_.Starter;
  link.CurrentRecognizer = refs_.Starter ? refs_.Starter->Recognizer : nullptr;
  link.LevelUIManager = UIManager().ScenarioHud();
  link.Level = &Level();
  link.SaveManager = saveManager_;
  link.Analytics = analytics_;
  Step("scenario");
  auto& scenarios = ScenarioManager::GetInstance();
  if (!scenarios.IsInitialized()) scenarios.SetSaveManager(saveManager_);
  // Has to come before the Scenario() calls below, which could otherwise reach the base scenario
  // instead of the level's own.
  Level().InitScenario(scenarios);
  Scenario().SetLinkCtrl(link);
  if (ownShiftCtrl_) ownShiftCtrl_->OnShiftActivated = [this] { Scenario().OnShiftActivated(); };
  Scenario().OnLevelSceneStarted();
  Step("goals dialog");
  started_ = true;
  if (isKingLevel_) {
    UIManager().TasksDialog().Dispose();
    StartPlay();
  } else {
    // Set before Show, so the continuation is in place however soon the dialog disappears. Play on
    // an ordinary level starts from here, not from Start itself.
    UIManager().TasksDialog().SetOnDisappearedAction(
        [this, alive = std::weak_ptr<const int>(lifetime_)] {
          if (!alive.expired()) StartContinuation();
        });
    UIManager().TasksDialog().Show();
  }
}

void LevelGameCtrl::StartContinuation() {
  StartPlay();
  if (isKingLevel_) return;
  Invoke("gravity jump", [this] { UIManager().PlayGravityJump(false); }, GravityJumpDelay);
  Invoke("level items", [this] {
    // Read when the delay is over, not when it is set, so a change of the chosen bundles in
    // between still counts.
    const auto& chosen = player_->Inventory().SuperBundleMngr().ChosenBundles();
    StartUseLevelItems(std::optional<std::vector<SuperBundleType>>(std::vector<SuperBundleType>(chosen.begin(), chosen.end())));
  }, SuperBundlesStartDelay);
}

void LevelGameCtrl::MakeGrid() {
  // The helper takes a reference to the grid controller, which fixes this order. Its last argument
  // is null when the board view does not implement ICollapseTargets.
  gridCtrl_ = std::make_unique<::GridCtrl>(*refs_.GridView);
  gridHelper_ = std::make_unique<::GridHelper>(*gridCtrl_, *soundMng_, *animationMng_, *this,
                                               dynamic_cast<const ICollapseTargets*>(refs_.GridView));
}

void LevelGameCtrl::InitPartData(const LevelData::PartData& partData) {
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  goals.InitPartData(partData);
  InitGrid(partData);
  UIManager().SetRequiredResources(goals.RequiredResources());
  UIManager().MeasureHudAndGridView();
  const std::vector<bool>* history = nullptr;
  if (const auto* save = saveManager_->SaveData(); save && save->SGameStats && save->SGameStats->LevelsPassHistory)
    history = &*save->SGameStats->LevelsPassHistory->History;
  gridCtrl_->InitPartData(history, ZoneDataManager::GlobalFortuneData(), partData);
  eventsOfBuildersCtrl_.Init(partData.EventsBuildersData.value_or(std::vector<EventsOfBuildersCtrl::EventData>{}));
  // Points into the level's own part list instead of copying, so the level data must stay in place
  // while the scene runs.
  currentPartData_ = &partData;
}

void LevelGameCtrl::InitGrid(const LevelData::PartData& partData) {
  GridCtrl::CheckPartData(Data().Id, partData);
  // A set, so a shape named by both the part and the zone counts once: two part types and two zone
  // resources with one in common give three types.
  ShapeTypeSet types = GridCtrl::GatherShapeTypes(partData);
  if (zoneData_ && zoneData_->AvailableResources)
    for (ShapeType type : *zoneData_->AvailableResources) types.insert(type);
  if (Level().Number() == 1) types.insert(ShapeType::Monster);
  // The presence of the field decides, not its content: an empty list still counts as digged.
  const bool digged = partData.DiggedSpawnDatas.has_value();
  gridCtrl_->Init(*animationMng_, soundMng_, partData.GridData, types, digged, this);
  gridCtrl_->InitBehaviour(*partData.GridData, this);
}

void LevelGameCtrl::InitKingLevel(int32_t need) {
  progressCountForKingLevel_ = 0;
  needProgressCountForKingLevel_ = need;
  if (IsLevelDone()) {
    UIManager().InitProgressBuilding(1.0f);
    UIManager().ShowKingBuildComplete();
  }
}

void LevelGameCtrl::InitForStart() {
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  // Emptied and rebuilt from the current part, so a repeated start does not pile up goal types. A
  // king level adds none.
  goals.Clear();
  if (!isKingLevel_)
    for (const auto& goal : currentPartData_->ReqiuredResourceDatas) goals.AddType(goal.Type);
  goals.Reset();
  gridCtrl_->Reset();
  InitShapes();
  InitRules();
}

void LevelGameCtrl::InitShapes() {
  gridCtrl_->Fill();
  CheckPosibleMatchAndSetIt();
}

namespace {
std::optional<std::vector<ICellCtrl*>> PossibleMove(CellsMatchCtrl& matchCtrl) {
  auto cells = matchCtrl.FindPossibleMatch();
  // An empty search result becomes nullopt, so that having a value means a move exists and callers
  // need not look inside.
  if (cells.empty()) return std::nullopt;
  return cells;
}
}  // namespace

void LevelGameCtrl::CheckPosibleMatchAndSetIt() {
  hintMatch_->HintMatchCellCtrls = PossibleMove(matchCtrl_);
  if (!hintMatch_->HintMatchCellCtrls) {
    // Reached when the filled board offers no move. The search is repeated afterwards because the
    // hint needs the cells of the planted move; if that finds nothing either, the hint stays
    // without cells.
    MakeFutureMatch();
    hintMatch_->HintMatchCellCtrls = PossibleMove(matchCtrl_);
  }
}

void LevelGameCtrl::InitRules() {
  const auto& part = *currentPartData_;
  auto& counter = UIManager().CounterUI();
  if (part.AvailableSteps <= 0 || isKingLevel_) {
    // The adapter is passed as a plain pointer, so Start has to create it before the rules are
    // set.
    if (refs_.GameTimer) refs_.GameTimer->InitTimer(part.AvailableTimeSpan, timerCallbackAdapter_.get(), false);
    // A timed level shows its timer.
    counter.SelectStepAndTimer(false);
    // The cast drops parts of a second: a span of 90.9 seconds is shown as 90.
    counter.SetTimer(static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(part.AvailableTimeSpan).count()));
  } else {
    ChangeAvailableMoves(part.AvailableSteps);
    Stats().AddTotalRecievedMoves(part.AvailableSteps);
    counter.SelectStepAndTimer(true);
  }
}

void LevelGameCtrl::ChangeAvailableMoves(int32_t count) {
  // Zero passes and is shown; a negative count or a king level changes neither the stored number
  // nor the HUD.
  if (count < 0 || isKingLevel_) return;
  availableMoves_ = count;
  UIManager().CounterUI().SetStepCounter(count);
  CheckBounceCounter();
}

// The HUD's widgets and the score's listeners; UnregisterItems undoes them.
void LevelGameCtrl::RegisterItems() {
  UIManager().RegisterItems();
  gameStateCtrl_->ScoreCtrl().AddObserver(shiftCtrl_);
  gridHelper_->AddCollapseObserver(*this);
}

void LevelGameCtrl::UnregisterItems() {
  UIManager().UnregisterItems();
  // The checks cover a scene that ends before Start has made these objects, for example after one
  // of its exceptions. shiftCtrl_ must still be the one that RegisterItems added, or the wrong
  // observer is taken off.
  if (gameStateCtrl_) gameStateCtrl_->ScoreCtrl().RemoveObserver(shiftCtrl_);
  if (gridHelper_) gridHelper_->RemoveCollapseObserver(*this);
}

void LevelGameCtrl::StartPlay() {
  analytics_->EnqueueLevelEvent("field_rendered", Level().Number());
  // Has to come before CheckContainsTurns, which returns at once unless the game state is Play.
  gameStateCtrl_->ChangeGameState(GameStateCtrl::GameState::Play);
  CurrentLevel::GetInstance().StepsGameManager().FirstRun();
  StartGameTimer();
  CheckContainsTurns();
  if (refs_.Fluctuation) refs_.Fluctuation->OnActivity();
  gridCtrl_->OnStartPlay();
  Scenario().OnLevelGameStarted();
}

void LevelGameCtrl::CheckContainsTurns() {
  if (isKingLevel_ || !IsGameStatePlay()) return;
  hintMatch_->HintMatchCellCtrls = PossibleMove(matchCtrl_);
  const bool any = hintMatch_->HintMatchCellCtrls.has_value();
  // The mix button and the hint exclude each other: a board with no move offers mixing, a board
  // with one starts the hint countdown.
  UIManager().SetActiveMixButton(!any);
  if (any) {
    hintMatchEnabled_ = true;
    StartShowHintMatchShapes();
  }
}

// ---- the possible-move hint

void LevelGameCtrl::StartShowHintMatchShapes() {
  // A countdown already under way keeps its time; asking again does not push the hint back.
  if (IsInvoking("hint")) return;
  Invoke("hint", [this] { hintMatch_->SetEnabled(true); }, HintDelay);
}

void LevelGameCtrl::StopShowHintMatchShapes() {
  // Covers both stages: a countdown still pending is cancelled, and a hint already on is switched
  // off. The null check allows a call before Start has made the hint.
  CancelInvoke("hint");
  if (hintMatch_) hintMatch_->SetEnabled(false);
}

void LevelGameCtrl::SetHintMatchEnabled(bool enabled) {
  hintMatchEnabled_ = enabled;
  if (enabled)
    StartShowHintMatchShapes();
  else
    StopShowHintMatchShapes();
}

// ---- the level timer

bool LevelGameCtrl::IsGameTimerElapsed() const { return refs_.GameTimer && refs_.GameTimer->IsElapsed(); }

void LevelGameCtrl::StartGameTimer() {
  if (refs_.GameTimer && refs_.GameTimer->IsInit()) refs_.GameTimer->StartTimer();
}

void LevelGameCtrl::OnDestroy() {
  if (!sceneTornDown_) ResetOnDestory();
  // The callbacks that hold a weak pointer to lifetime_ do nothing from here on.
  lifetime_.reset();
}

void LevelGameCtrl::EnsureInitializeAdsManager() {
  AdsManager& ads = AdsManager::GetInstance();
  // A level started on its own still has the shop that prices the moves
  // video's pack and the journal that records it.
  framework::Process().EnsureComposed();
  ads.SetPlayer(player_);
  ads.EnsureInitialize();
  // Cleared first, so the placements are those this level start asks for: the moves video, and the
  // life video as well when the player has no lives left. EnsureActiveAdManager comes last, when
  // the list is complete.
  ads.ResetActiveLoadPlacements();
  if (player_ && player_->LifeCtrl().GetLives() <= 0) ads.AddActiveLoadPlacements(AdPlacement::LifeVideo);
  ads.AddActiveLoadPlacements(AdPlacement::MovesPackVideo);
  ads.EnsureActiveAdManager();
}
