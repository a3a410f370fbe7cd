#pragma once
// The real board scene "level" in a test. `SceneTest` gives a test a save in
// a scratch folder, the shipped assets, fresh managers and fixed seeds, and
// loads the scene for a level made current through the current level record.
// `SceneBoardTest` plays a level built from a text board (the letters of
// board/BoardText.h and match/MatchBoard.h): the real level controller runs
// every turn, and what a test counts comes from what that controller does
// (its counters, its game state, the sounds it plays, the analytics events it
// sends, the scenario hooks and the collapse observers of its grid helper).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/board/BoardText.h"
#include "board/ShapeUtils.h"
#include "board_view/HeadlessGridView.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/AbstractScenario.h"
#include "level/scenario/ScenarioManager.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "match/BaseCollapser.h"
#include "board/CellsMatch.h"
#include "tests/match/MatchBoard.h"
#include "match/ToolRecognizers.h"
#include "match/TurnStarter.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"
#include "level/scenario/ScenarioManager.h"
#include "SceneProcess.h"
#include "TestSupport.h"

namespace scene_test {

// Every journal event, written into the save as the journal service does.
class RecordingJournal final : public IInventoryEventJournal {
 public:
  void ProcessEvent(InventoryEventType type, const InventoryEventPayload&, const std::vector<Item>& items) override {
    Types.push_back(type);
    Items.push_back(items);
  }
  std::vector<InventoryEventType> Types;
  std::vector<std::vector<Item>> Items;
};

// What the level's step rules hear.
class RecordingSteps final : public CurrentLevel::IStepsCtrl {
 public:
  void Init(CurrentLevel::ILinkCtrl*) override {}
  void FirstRun() override { ++FirstRuns; }
  void OnProcessCombo(int matches) override { Combos.push_back(matches); }
  void OnProcessSuperCombo(int matches) override { SuperCombos.push_back(matches); }
  void OnPlayerStep(TurnStarter::TurnMode, bool tryStep) override { PlayerSteps.push_back(tryStep); }

  int FirstRuns = 0;
  std::vector<int> Combos;
  std::vector<int> SuperCombos;
  // One entry per step heard: true for a try (a swap that matched nothing).
  std::vector<bool> PlayerSteps;
};

// The level's scenario and a collapse observer of its grid helper in one:
// hears the hooks the turn flow calls and the stages of every collapse, in
// order; a tutorial may refuse cancels.
class TurnRecorder final : public AbstractScenario, public ICollapseObserver {
 public:
  // ---- AbstractScenario
  void OnBoostUsed(item_subtypes::BoostType type) override { BoostsUsed.push_back(type); }
  void OnToolHit(item_subtypes::ToolType, ICellCtrl& cell) override { ToolHits.push_back(cell.Position()); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override {
    ++MatchesProcessing;
    Events.emplace_back("processing");
  }
  void OnTurnMatchesProcessed(TurnStarter::TurnMode) override {
    ++MatchesProcessed;
    Events.emplace_back("processed");
  }
  bool BoosterCanBeCancelled(ItemType, const ItemSubtype&) override { return AllowCancel; }
  bool ShiftCanBeCancelled() override { return AllowShiftCancel; }

  // ---- ICollapseObserver
  void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override {
    Events.emplace_back("match collapsing");
    MatchShapes.push_back(0);
  }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override { Events.emplace_back("shapes collapsing"); }
  void OnShapeCollapsing(std::optional<ShapeType>, const CollapseData&) override {
    ++ShapesCollapsed;
    if (!MatchShapes.empty()) ++MatchShapes.back();
  }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override { Events.emplace_back("shapes collapsed"); }
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override { Events.emplace_back("match collapsed"); }

  bool AllowCancel = true;
  bool AllowShiftCancel = true;
  std::vector<item_subtypes::BoostType> BoostsUsed;
  std::vector<GridPosition> ToolHits;
  int MatchesProcessing = 0;
  int MatchesProcessed = 0;
  int ShapesCollapsed = 0;
  // The pieces collapsed by each match, in the order the matches began.
  std::vector<int> MatchShapes;
  std::vector<std::string> Events;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::App::SetDataFolder(folder_.Path());
    ResetManagers();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                              false);
    engine::Random::Seed(11);
    engine::Random::LookAhead().Seed(11);
    level_scene::Register();
    scene_process::StartPlayer(&journal);
  }
  void TearDown() override {
    engine::Engine::ResetInstance();
    ResetManagers();
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
  }
  // A fresh process as far as the game can tell: no save, no player, no
  // level record (a seed's second game must not find the first one's result).
  void Restart() {
    TearDown();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), ignored))
      std::filesystem::remove_all(entry.path(), ignored);
    journal = RecordingJournal{};
    SetUp();
  }

  static void ResetManagers() { scene_process::ResetManagers(); }

  // Makes the level current and loads the scene; answers its controller
  // once the scene has started.
  LevelGameCtrl& Load(std::shared_ptr<Level> level,
                      std::optional<std::vector<SuperBundleType>> bundles = std::nullopt) {
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    current.Change(std::move(level), &Player::GetInstance().Inventory().SuperBundleMngr(), bundles, nullptr);
    EXPECT_TRUE(engine::SceneManager::LoadScene(level_scene::kSceneName));
    Step(2);
    EXPECT_NE(level_scene::Current(), nullptr);
    return Ctrl();
  }
  LevelGameCtrl& Ctrl() { return *level_scene::Current()->Ctrl; }
  level_scene::LevelSceneParts& Parts() { return *level_scene::Current(); }

  // Steps until play has begun (the goals dialog gone); false when it did not.
  bool StepToPlay(int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (Ctrl().IsGameStatePlay()) return true;
      Step();
    }
    return Ctrl().IsGameStatePlay();
  }

  static void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }

  // Every event of that name the analytics kept.
  static std::vector<AnalyticsBody> Events(const std::string& name) {
    std::vector<AnalyticsBody> out;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents())
      if (e.Name == name) out.push_back(e.Body);
    return out;
  }

  RecordingJournal journal;

 private:
  test_support::TempFolder folder_{"scene_test"};
  std::filesystem::path previousRoot_;
};

// The pointer's world position over a cell: x is the column, y the row.
inline engine::Vector2 Over(GridPosition p) {
  return {static_cast<float>(p.Column) + 0.5f, static_cast<float>(p.Row) + 0.5f};
}
inline constexpr engine::Vector2 OffBoard{-5.0f, -5.0f};

// What a board level is made of. The default goal is out of reach (no such
// piece on the fixture boards), so the level plays on until its moves run out.
struct BoardLevel {
  std::vector<std::string> Pieces;
  std::vector<std::string> Blockers;
  int32_t Moves = 10;
  std::vector<LevelData::RequiredResourceData> Goals{{ShapeType::Bamboo, 999}};
  GravityDirect Gravity = GravityDirect::Bottom;
  std::vector<ShapeType> Generated{ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water,
                                   ShapeType::Stone};
  std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrl;
  // The part as built, for a test to change before the level starts.
  std::function<void(LevelData::PartData&)> ChangePart;
  // The level's data as built (its boosts, its shift), likewise.
  std::function<void(LevelData&)> ChangeData;
};

// The part of a text board: every letter of either table is a preset piece,
// '.' the generator's, '#' a hole; '_' cells are emptied once play begins.
inline LevelData::PartData PartOfBoard(const BoardLevel& board) {
  auto placed = board.Pieces;
  for (auto& line : placed)
    for (auto& ch : line)
      if (match_test::ExtraLetters().contains(ch) || ch == '_') ch = 'T';
  auto part = board_test::PartFromText(placed, board.Blockers, board.Gravity, board.Generated);
  const auto rows = static_cast<int32_t>(board.Pieces.size());
  for (int32_t r = 0; r < rows; ++r) {
    const auto& line = board.Pieces[static_cast<std::size_t>(rows - 1 - r)];
    for (int32_t c = 0; c < static_cast<int32_t>(line.size()); ++c)
      if (auto it = match_test::ExtraLetters().find(line[static_cast<std::size_t>(c)]);
          it != match_test::ExtraLetters().end())
        (*part.RowToColumnToShapeSpawnData)[r][c].Type = it->second;
  }
  part.ReqiuredResourceDatas = board.Goals;
  part.AvailableSteps = board.Moves;
  if (board.ChangePart) board.ChangePart(part);
  return part;
}

class SceneBoardTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The sound the level plays goes through one manager the test can read.
    auto* object = engine::GameObject::Create("SoundManager");
    object->AddComponent<framework::SoundManager>();
    engine::DontDestroyOnLoad(object);
  }
  void TearDown() override {
    level = nullptr;
    SceneTest::TearDown();
  }

  // The board level made current and played: the scene loaded, the goals
  // dialog gone and the start's delayed steps over. The board must stand as
  // given (the level plants a move on a board that has none).
  void PlayLevel(BoardLevel board) {
    const auto pieces = board.Pieces;
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    const auto& zone = *zones.at(0)->Data();
    auto data = std::make_shared<LevelData>();
    // Not the first level, which adds the monster to every board.
    data->Id = zone.LevelsData->at(1)->Id;
    data->IsFullyLoaded = true;
    data->StepsCtrl = board.StepsCtrl ? board.StepsCtrl : steps;
    data->PartDataList.push_back(PartOfBoard(board));
    if (board.ChangeData) board.ChangeData(*data);
    // The level scene picks its scenario from the registry by name.
    ScenarioManager::GetInstance().Register("scene_board_recorder", recorder);
    data->ScenarioName = "scene_board_recorder";
    auto made = std::make_shared<Level>(zone.Id, data, false, false, false, 0, 0);
    level = &Load(made);
    ASSERT_TRUE(StepToPlay());
    Step(60);
    ctrl = &level->GridCtrl();
    view = Parts().GridView.get();
    starter = &level->Starter();
    level->GridHelper().AddCollapseObserver(*recorder);
    recorder->Events.clear();
    recorder->MatchShapes.clear();
    const auto rows = static_cast<int32_t>(pieces.size());
    for (int32_t r = 0; r < rows; ++r) {
      const auto& line = pieces[static_cast<std::size_t>(rows - 1 - r)];
      for (int32_t c = 0; c < static_cast<int32_t>(line.size()); ++c)
        if (line[static_cast<std::size_t>(c)] == '_') ctrl->RemoveShape(At(r, c));
    }
    ctrl->ClearUpdateCellCtrls();
    framework::SoundManager::GetInstance()->ClearPlayed();
    Hud().GoalRemains.clear();
    AnalyticsHelper::GetInstance().ClearRecorded();
    const auto now = Picture();
    EXPECT_EQ(now, Expected(pieces, now)) << "the level changed the board at its start";
  }
  void Play(std::vector<std::string> pieces, int32_t moves = 10, const std::vector<std::string>& blockers = {}) {
    BoardLevel board;
    board.Pieces = std::move(pieces);
    board.Moves = moves;
    board.Blockers = blockers;
    PlayLevel(std::move(board));
  }

  // ---- the board, row 0 the bottom one
  ICellCtrl& At(int32_t row, int32_t column) { return *ctrl->Model().Get(row, column); }
  ICellCtrl* Cell(int32_t row, int32_t column) { return &At(row, column); }
  // The board as text, top row first (pieces without a letter of the board
  // table as '?').
  std::vector<std::string> Picture() const { return board_test::PictureOf(ctrl->Model()); }

  // ---- what the level did
  int32_t Moves() const { return level->GetAvailableMovesCount(); }
  int TurnsEnded() const { return level->TurnsProcessed(); }
  // The try-step sound: a swap without a match, a cancel.
  static int TrySteps() {
    int count = 0;
    for (auto type : framework::SoundManager::GetInstance()->Played())
      if (type == framework::TypeAudio::TRY_STEP_SOUND) ++count;
    return count;
  }
  static int Cancels() { return static_cast<int>(Events("booster_cancelled").size()); }
  // The boosters used, as the level reports them: "Type" or "Type/Subtype".
  static std::vector<std::string> ItemsUsed() {
    std::vector<std::string> out;
    for (const auto& body : Events(LevelGameCtrl::BoosterUsedEventName)) {
      std::string name = std::get<std::string>(body.at("BoosterType"));
      if (auto it = body.find("BoosterSubtype"); it != body.end()) name += "/" + std::get<std::string>(it->second);
      out.push_back(std::move(name));
    }
    return out;
  }
  static std::string UsedName(const Item& item) {
    std::string name = framework::EnumToString(item.Type);
    if (item.Subtype && !item.Subtype->empty()) name += "/" + *item.Subtype;
    return name;
  }
  bool PointOfNoReturn() { return level->GameStateCtrl().IsPointOfNoReturnReached; }
  static RequiredResourceManager& Goals() { return CurrentLevel::GetInstance().RequiredResourceManager(); }
  HeadlessLevelUIManager& Hud() { return *Parts().Hud; }

  // ---- stepping and the pointer
  // Steps frames until the turn has ended; answers the frames it took.
  int RunTurn(int maxFrames = 5000) {
    const int ended = TurnsEnded();
    int frames = 0;
    while ((TurnsEnded() == ended || starter->IsProcess()) && frames < maxFrames) {
      Step();
      ++frames;
    }
    EXPECT_LT(frames, maxFrames) << "the turn did not end";
    return frames;
  }
  // Runs a routine on the level until it ends; answers the frames it took.
  int Run(engine::Routine routine, int maxFrames = 10000) {
    auto handle = level->StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < maxFrames) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(handle.IsRunning()) << "routine did not end";
    return frames;
  }
  // The bot's way in: the cells go straight to its recognizer (one cell: a tap).
  void BotSwap(GridPosition a, GridPosition b) {
    starter->DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    starter->ResetMode();
    starter->Recognizer->TryAddHit(At(a.Row, a.Column), nullptr, nullptr);
    if (a != b) starter->Recognizer->TryAddHit(At(b.Row, b.Column), nullptr, nullptr);
    starter->State = TurnStarter::TurnState::Hits;
  }
  // A bot swap played to the end of the turn (refill and cascades).
  void SwapAndRun(GridPosition a, GridPosition b) {
    BotSwap(a, b);
    RunTurn();
  }

  // Gives the recognizer the board's point query.
  void Touchable(BaseRecognizer& recognizer) {
    recognizer.Query = [this](engine::Vector2 p) -> ICellCtrl* {
      if (p.x < 0 || p.y < 0) return nullptr;
      return ctrl->Model().TryGet(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
    };
  }
  // Every recognizer the turn starter owns.
  void TouchAll() {
    for (auto& [mode, recognizer] : starter->TurnModeToSimpleRecognizer) Touchable(*recognizer);
    for (auto& [type, recognizer] : starter->ToolTypeToRecognizer) Touchable(*recognizer);
  }
  // One frame with the press, and one with the release.
  static void Press(engine::Vector2 at) {
    engine::Input::EnqueuePointerDown(at);
    Step();
  }
  static void Release(engine::Vector2 at) {
    engine::Input::EnqueuePointerUp(at);
    Step();
  }
  static void Tap(engine::Vector2 at) {
    Press(at);
    Release(at);
  }

  LevelGameCtrl* level = nullptr;
  GridCtrl* ctrl = nullptr;
  HeadlessGridView* view = nullptr;
  TurnStarter* starter = nullptr;
  std::shared_ptr<TurnRecorder> recorder = std::make_shared<TurnRecorder>();
  std::shared_ptr<RecordingSteps> steps = std::make_shared<RecordingSteps>();

 private:
  // The board as Picture() shows it: letters of the second table as '?',
  // emptied cells as '.', the generator's cells as they came.
  static std::vector<std::string> Expected(std::vector<std::string> pieces, const std::vector<std::string>& now) {
    for (std::size_t r = 0; r < pieces.size() && r < now.size(); ++r)
      for (std::size_t c = 0; c < pieces[r].size() && c < now[r].size(); ++c) {
        char& ch = pieces[r][c];
        if (match_test::ExtraLetters().contains(ch)) ch = '?';
        else if (ch == '_') ch = '.';
        else if (ch == '.') ch = now[r][c];
      }
    return pieces;
  }
};

}  // namespace scene_test
