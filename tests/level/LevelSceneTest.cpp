// The level controller through the real scene: the start road, play from the
// goals dialog, the point of no return, the turn road, the endings and the
// result saved with its grants.

#include <algorithm>

#include "LevelSceneFixture.h"
#include "devtools/LevelBot.h"
#include "board/ShapeUtils.h"
#include "framework/fonts/SpriteFonts.h"
#include "match/BaseRecognizer.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuScenes.h"

namespace level_test {
namespace {

using State = GameStateCtrl::GameState;

using devtools::UseBotMode;


// The list is compared whole, so a start step that is added, dropped, renamed or moved fails here.
// Changing the start road means changing this list with it.
TEST_F(LevelSceneTest, SceneStartRunsItsStepsInOrder) {
  auto& ctrl = Load(ZoneLevel(0));
  const std::vector<std::string> expected{
      "zone",          "item handler",    "goals",          "king",           "shift data",
      "builders event", "hud",            "make grid",      "moves and game state", "music",
      "background",    "shadow overlay",  "steps manager",  "match controller", "hint",
      "timer callback", "idle wobble",    "shift controller", "register items", "reward dialog chests",
      "pause dialog",  "part data",       "turn starter",   "king level",     "counter",
      "item effects",  "template finder", "shopping place", "game state start", "win dialog",
      "init for start", "gravity indicator", "scenario link", "scenario",      "goals dialog"};
  EXPECT_EQ(ctrl.StartSteps(), expected);
  EXPECT_TRUE(ctrl.IsStarted());
  // The first fill always offers a move.
  EXPECT_FALSE(ctrl.MatchCtrl().FindPossibleMatch().empty());
  // No turn has been played yet, so the controller still holds the full allowance of the part
  // data, and the HUD's counter must show that same number.
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), ctrl.PartData().AvailableSteps);
  EXPECT_EQ(Parts().Hud->Counter().Moves, ctrl.PartData().AvailableSteps);
  // ShowsSteps is optional, and an unset value differs from true. The counter must have been told
  // to show steps, not merely left alone.
  EXPECT_EQ(Parts().Hud->Counter().ShowsSteps, std::optional<bool>(true));
}

TEST_F(LevelSceneTest, PlayStartsWhenTheGoalsDialogHasDisappeared) {
  auto& ctrl = Load(ZoneLevel(0));
  auto& animator = Parts().TasksDialog->Animator();
  using Machine = framework::AppearDisappearStateMachine;
  EXPECT_TRUE(animator.IsInState(Machine::AppearStateName));
  std::vector<std::string> seen;
  int frames = 0;
  // Collects the dialog's states without repeats: a state that lasts 30 frames gives one entry.
  // The name is read before the step, so the state in which play begins is not collected, which is
  // why the idle state after disappearing is checked on its own below. The frame limit turns a
  // dialog that never goes away into a failed assert instead of an endless loop.
  while (!ctrl.IsGameStatePlay() && frames++ < 2000) {
    if (seen.empty() || seen.back() != animator.CurrentStateName()) seen.push_back(animator.CurrentStateName());
    // As long as the dialog is in any of its states on the way, the game has to stay in its start
    // state; play must not begin behind it.
    EXPECT_TRUE(ctrl.GameStateCtrl().IsGameStateStart());
    Step();
  }
  ASSERT_TRUE(ctrl.IsGameStatePlay());
  EXPECT_EQ(animator.CurrentStateName(), Machine::DisappearIdleStateName);
  EXPECT_EQ(seen, (std::vector<std::string>{Machine::AppearStateName, Machine::AppearIdleStateName,
                                            Machine::DisappearStateName}));
  EXPECT_EQ(Events("field_rendered").size(), 1u);
}

TEST_F(LevelSceneTest, AKingLevelStartsAtOnceWithoutTheGoalsDialogAndShowsItsTimer) {
  // The search stops at the first king level of the zone. When there is none, the index ends equal
  // to the level count, and the assert catches that before it is used to load a level.
  std::size_t king = 0;
  for (; king < ZoneLevelCount(); ++king)
    if (ZoneLevel(king)->Type() == LevelType::King) break;
  ASSERT_LT(king, ZoneLevelCount());
  auto& ctrl = Load(ZoneLevel(king));
  // The test takes no step of its own between loading and this check, so a king level has to be in
  // play by the time Load returns.
  EXPECT_TRUE(ctrl.IsGameStatePlay());
  EXPECT_TRUE(Parts().TasksDialog->Disposed());
  EXPECT_EQ(Parts().TasksDialog->Shown(), 0);
  EXPECT_EQ(ctrl.Starter().DefaultSimpleMode, TurnStarter::TurnMode::ShiftMove);
  EXPECT_EQ(Parts().Hud->Counter().ShowsSteps, std::optional<bool>(false));
  EXPECT_GT(Parts().Hud->Counter().Seconds, 0);
  EXPECT_FALSE(Parts().Hud->Counter().Bouncing);
  // No mix button and no possible-move hint on a king level.
  EXPECT_FALSE(Parts().Hud->MixButtonActive);
}

TEST_F(LevelSceneTest, ASwapThatMatchesNothingIsNoPointOfNoReturnAndAMatchIs) {
  auto& ctrl = Load(ZoneLevel(0));
  ASSERT_TRUE(StepToPlay());
  UseBotMode(ctrl);
  // Read before any swap, so that the single life taken later can be measured against it.
  const int lives = Player::GetInstance().GetItemCount(ItemType::Life);
  // Two plain neighbours whose exchange lines nothing up.
  auto& model = ctrl.GridCtrl().Model();
  ICellCtrl* a = nullptr;
  ICellCtrl* b = nullptr;
  // Once a pair is found, the test on a ends both loops. Columns stop one short of the edge
  // because each cell is paired with its right neighbour at c + 1.
  for (int32_t r = 0; r < model.RowCount() && !a; ++r)
    for (int32_t c = 0; c + 1 < model.ColumnCount() && !a; ++c) {
      auto* x = model.Get(r, c);
      auto* y = model.Get(r, c + 1);
      if (!x->IsAvailable() || !y->IsAvailable() || x->ShapeType() == y->ShapeType()) continue;
      if (!ShapeUtils::IsResource(x->ShapeType()) || !ShapeUtils::IsResource(y->ShapeType())) continue;
      // Both directions are asked because a swap puts each piece on the other's cell. A match on
      // either side would make this a counted turn and spoil the first half of the test.
      if (ctrl.MatchCtrl().CheckPosibleMatch(*x, y->ShapeType()) || ctrl.MatchCtrl().CheckPosibleMatch(*y, x->ShapeType()))
        continue;
      a = x;
      b = y;
    }
  ASSERT_NE(a, nullptr);
  auto& starter = ctrl.Starter();
  // The two hits go straight into the recognizer, with no pointer involved. The state is set to
  // Hits only after both are in, so the turn starter finds a complete swap on the next step.
  starter.Recognizer->TryAddHit(*a, nullptr, nullptr);
  starter.Recognizer->TryAddHit(*b, nullptr, nullptr);
  starter.State = TurnStarter::TurnState::Hits;
  const int before = ctrl.TurnsProcessed();
  // A swap without a match still raises TurnsProcessed, which is what the loop waits for. That
  // number counts turns handled, not moves spent: the checks below show the allowance, the spent
  // moves and the events untouched.
  for (int i = 0; i < 2000 && ctrl.TurnsProcessed() == before; ++i) Step();
  ASSERT_GT(ctrl.TurnsProcessed(), before);
  EXPECT_FALSE(ctrl.GameStateCtrl().IsPointOfNoReturnReached);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), ctrl.PartData().AvailableSteps);
  EXPECT_EQ(CurrentLevel::GetInstance().LevelStats().TotalMovesSpent(), 0);
  EXPECT_TRUE(Events("level_started").empty());

  ASSERT_TRUE(BotTurn());
  // What the first swap left alone now changes together: a move, a life, an attempt and the
  // level_started event. With an allowance of 20, the controller would report 20 after the first
  // swap and 19 here.
  EXPECT_TRUE(ctrl.GameStateCtrl().IsPointOfNoReturnReached);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), ctrl.PartData().AvailableSteps - 1);
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Life), lives - 1);
  EXPECT_EQ(SaveManager::GetInstance().GetLevelAttempts(ctrl.Level().Number()), 1);
  ASSERT_EQ(Events("level_started").size(), 1u);
  EXPECT_EQ(CurrentLevel::GetInstance().LevelStats().TotalMovesSpent(), 1);
  // The step counter says the same as the controller.
  EXPECT_EQ(Parts().Hud->Counter().Moves, ctrl.GetAvailableMovesCount());
}

TEST_F(LevelSceneTest, LeavingThroughThePauseDialogBeforeAnyCountedTurnCostsNothing) {
  auto& ctrl = Load(ZoneLevel(0));
  ASSERT_TRUE(StepToPlay());
  const int lives = Player::GetInstance().GetItemCount(ItemType::Life);
  ctrl.OnClickPause();
  EXPECT_TRUE(Parts().PauseDialog.Visible);
  EXPECT_TRUE(Parts().PauseDialog.ExitEnabled);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  ctrl.OnClickQuitPauseDialog();
  // Leaving gets 200 frames to finish before the load of the map is counted.
  Step(200);
  EXPECT_EQ(Parts().Road.LevelMenuLoads, 1);
  EXPECT_TRUE(Events("level_ended").empty());
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Life), lives);
  // The quit is still recorded as the reason, although no level_ended event is sent and no life is
  // taken.
  EXPECT_EQ(ctrl.GameStateCtrl().FailReason, FailReason::Quit);
}

TEST_F(LevelSceneTest, OutOfMovesTheOfferIsShownAndDecliningEndsWithTheReplayCard) {
  // PlayOutOfMoves adds 100000 to the first goal. Without that the bot might meet the goals first,
  // and the level would be won instead of running out of moves.
  auto& ctrl = PlayOutOfMoves();
  // Fail is not yet the end: the offer is open and time stands still. Declining leads on to End,
  // as checked below, while accepting leads back to play, as the next test shows.
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateFail());
  EXPECT_EQ(Parts().Hud->FailDialog, std::optional<FailReason>(FailReason::EndedMoves));
  EXPECT_EQ(Events("moves_ended").size(), 1u);
  EXPECT_EQ(Events("add_moves_dialog_shown").size(), 1u);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Parts().Hud->DeclineMovesOffer();
  Step(200);
  EXPECT_TRUE(Parts().Hud->LevelCardShown);
  EXPECT_TRUE(Parts().Hud->LevelCardReplay);
  EXPECT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd());
  ASSERT_EQ(Events("level_ended").size(), 1u);
  EXPECT_EQ(SaveManager::GetInstance().IsLevelDone(ctrl.Level().Id()), false);
}

TEST_F(LevelSceneTest, TakingTheMovesOfferPlaysOnWithTheMoves) {
  auto& ctrl = PlayOutOfMoves();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateFail());
  // The pack is both put into the inventory and named in the accepted offer, so the player really
  // holds what the offer uses.
  std::vector<Item> pack{ItemUtils::GenerateItem(ItemType::MovesPack_5, 1)};
  Player::GetInstance().AddTemporaryItem(ItemType::MovesPack_5, ItemType::MovesPack_5, 1);
  Parts().Hud->AcceptMovesOffer(0, true, pack);
  Step();
  EXPECT_TRUE(ctrl.IsGameStatePlay());
  // The moves had run out, so the count is the pack's alone: 0 left plus 5 gives 5.
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), 5);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Events("moves_bought").size(), 1u);
  EXPECT_EQ(CurrentLevel::GetInstance().LevelStats().MovesPackUsedWhenFailed(), 1);
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  // A whole turn is played to show that the turn road works again after the fail, beyond the state
  // saying so.
  EXPECT_TRUE(BotTurn());
}

// The level is won as soon as its goals are met: the remaining moves become
// special pieces that blow up, then the result is saved and granted.
TEST_F(LevelSceneTest, AWonLevelIsSavedAndGrantedAndTheWinDialogLeadsToTheMap) {
  auto& ctrl = Load(ZoneLevel(0));
  ASSERT_TRUE(StepToPlay());
  UseBotMode(ctrl);
  // Each goal is lowered by Remain() - 1, so one with 12 left is lowered by 11 and keeps 1. The
  // level is therefore still open, and a real turn has to win it.
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  // The goals nearly met: the first counted turn completes them.
  for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
  const int stars = Player::GetInstance().GetItemCount(ItemType::Star);
  // This returns once the level has left play, which is before the win has run its course. The
  // loop after it steps on until the state is End, since the result is checked only from there.
  PlayToEnd();
  for (int i = 0; i < 20000 && !ctrl.GameStateCtrl().IsGameStateEnd(); ++i) Step();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd()) << framework::EnumToString(ctrl.GameStateCtrl().State());
  EXPECT_EQ(ctrl.GameStateCtrl().Result, GameResult::Win);
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), 0);
  // Only special pieces that are not blocked are asked for, so one still held by a blocker would
  // not fail this check.
  EXPECT_TRUE(ctrl.GridCtrl().Model().GetAllNonBlockedSupers().empty());
  auto& current = CurrentLevel::GetInstance();
  EXPECT_TRUE(current.IsDone);
  EXPECT_TRUE(current.IsDoneFirstTime);
  EXPECT_GE(current.CollectedStages, 1);
  EXPECT_TRUE(SaveManager::GetInstance().IsLevelDone(ctrl.Level().Id()));
  // The stars of the win, and the stage rewards (which may hold stars too).
  const auto starsGranted = std::find(journal.Types.begin(), journal.Types.end(), InventoryEventType::GrantStars);
  ASSERT_NE(starsGranted, journal.Types.end());
  // Types and Items run side by side, so the offset of the first GrantStars entry is also the
  // index of its items: found at position 2, it reads Items[2]. The assert above keeps the end
  // iterator from being turned into an index.
  EXPECT_EQ(journal.Items[static_cast<std::size_t>(starsGranted - journal.Types.begin())].front().Count,
            current.CollectedStages);
  EXPECT_GE(Player::GetInstance().GetItemCount(ItemType::Star), stars + current.CollectedStages);
  EXPECT_TRUE(Parts().BuiltDialog.Visible);
  ASSERT_EQ(Events("level_ended").size(), 1u);
  EXPECT_EQ(Events("win_dialog_shown").size(), 1u);
  // Stars, the win life and the first-attempt crystal went through the journal.
  auto has = [&](InventoryEventType type) {
    return std::find(journal.Types.begin(), journal.Types.end(), type) != journal.Types.end();
  };
  EXPECT_TRUE(has(InventoryEventType::GrantStars));
  EXPECT_TRUE(has(InventoryEventType::GrantWinLife));
  EXPECT_TRUE(has(InventoryEventType::GrantOneAttemptDoneWin));
  EXPECT_TRUE(current.RewardTypeToRewards.contains(CurrentLevel::LevelRewardType::FirstAttemptDone));
  Parts().BuiltDialog.Continue();
  // No step lies between Continue and this check, so the button has to ask for the map within the
  // same call.
  EXPECT_EQ(Parts().Road.LevelMenuLoads, 1);
  EXPECT_TRUE(Parts().Road.StoryLoading);
}

TEST_F(LevelSceneTest, AKingLevelEndsWhenItsTimeIsUpAndThePlayerCanLeave) {
  std::size_t king = 0;
  for (; king < ZoneLevelCount(); ++king)
    if (ZoneLevel(king)->Type() == LevelType::King) break;
  ASSERT_LT(king, ZoneLevelCount());
  auto& ctrl = Load(ZoneLevel(king));
  // The wait below allows 60 * 200 = 12000 frames, which is 200 seconds at 60 frames a second. A
  // king level with a longer timer would fail the assert after it.
  ASSERT_TRUE(ctrl.IsGameStatePlay());
  // Idle until the timer has run out.
  for (int i = 0; i < 60 * 200 && !ctrl.GameStateCtrl().IsGameStateEnd(); ++i) Step();
  ASSERT_TRUE(ctrl.GameStateCtrl().IsGameStateEnd());
  EXPECT_EQ(ctrl.GameStateCtrl().FailReason, FailReason::EndedTime);
  Step(100);
  ASSERT_TRUE(Parts().BuiltDialog.Visible);
  Parts().BuiltDialog.Continue();
  EXPECT_EQ(Parts().Road.LevelMenuLoads, 1);
}

TEST_F(LevelSceneTest, ARestartChoosesOnlyTheBundlesThePlayerStillHolds) {
  auto& player = Player::GetInstance();
  // The bundle is given before Load, because the choice of bundles is made as the level is loaded.
  player.AddTemporaryItem(ItemType::SuperBundle, SuperBundleType::PropellerXPropeller, 1);
  auto& ctrl = Load(ZoneLevel(0), std::vector<SuperBundleType>{SuperBundleType::PropellerXPropeller});
  ASSERT_TRUE(StepToPlay());
  UseBotMode(ctrl);
  Step(120);
  ASSERT_TRUE(BotTurn());  // the point of no return uses the bundle
  EXPECT_EQ(player.GetItemCount(SuperBundleType::PropellerXPropeller), 0);
  // Kept to compare by identity: the restart must hold on to this very level object, not an equal
  // one loaded anew.
  const auto level = CurrentLevel::GetInstance().Level;
  // Asks again for the bundle that was just used up. With 0 of it held, the restart has to go
  // ahead with an empty choice.
  ctrl.GoToRestartLevel(std::vector<SuperBundleType>{SuperBundleType::PropellerXPropeller});
  EXPECT_TRUE(LevelGameCtrl::IsResetRun);
  EXPECT_EQ(CurrentLevel::GetInstance().Level, level);
  EXPECT_TRUE(player.Inventory().SuperBundleMngr().ChosenBundles().empty());
  EXPECT_EQ(Parts().Road.ResetLoads, 1);
}

// The replay goes through the reset scene and back into this level, not on
// to the reset scene's fallback, the main menu.
TEST_F(LevelSceneTest, AReplayFromTheLevelPlaysTheSameLevelAgain) {
  // With the menu scenes registered, a wrong turn to the main menu can show up among the visited
  // scenes.
  menus::Register();
  auto& ctrl = Load(ZoneLevel(0));
  ASSERT_TRUE(StepToPlay());
  const auto level = CurrentLevel::GetInstance().Level;
  // Goes with the scene it was made in.
  const engine::Ref<engine::GameObject> marker(engine::GameObject::Create("ReplayMarker"));
  ctrl.GoToRestartLevel(std::nullopt);
  std::vector<std::string> visited;
  // Both conditions are needed. At first the old level is still current, so waiting for a current
  // level alone would stop at once; waiting for the marker to go alone could stop in between,
  // before the new level stands.
  for (int i = 0; i < 1200 && (marker.Get() || !level_scene::Current()); ++i) {
    Step();
    const std::string active = engine::SceneManager::ActiveSceneName();
    if (visited.empty() || visited.back() != active) visited.push_back(active);
  }
  EXPECT_EQ(marker.Get(), nullptr) << "the level scene was loaded again";
  EXPECT_EQ(std::count(visited.begin(), visited.end(), std::string(menus::MainMenuSceneName)), 0);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), level_scene::kSceneName);
  ASSERT_NE(level_scene::Current(), nullptr);
  EXPECT_EQ(CurrentLevel::GetInstance().Level, level);
}

TEST_F(LevelSceneTest, TheShiftDataIsDrawnFromEveryEntry) {
  auto level = ZoneLevel(0);
  LevelData::ShiftData first;
  // CollectForActivate marks the entries, 3 for the first and 7 for the second, so the drawn one
  // can be told from its value.
  first.CollectForActivate = 3;
  LevelData::ShiftData second;
  second.CollectForActivate = 7;
  level->Data()->ShiftDatas = {first, second};
  std::set<int32_t> chosen;
  // The seed is set before each load because the draw happens during it. If seeds 1 and 2 both
  // drew 3 and seed 3 drew 7, the loop would end after three loads; an entry that is never drawn
  // uses up all 12 and fails the comparison.
  for (uint64_t seed = 1; seed <= 12 && chosen.size() < 2; ++seed) {
    engine::Random::Seed(seed);
    auto& ctrl = Load(level);
    ASSERT_TRUE(ctrl.ChosenShiftData().has_value());
    chosen.insert(ctrl.ChosenShiftData()->CollectForActivate);
  }
  EXPECT_EQ(chosen, (std::set<int32_t>{3, 7}));
}

TEST_F(LevelSceneTest, AChangeThatIsRefusedLeavesTheRecordAsItWas) {
  auto& current = CurrentLevel::GetInstance();
  auto& bundles = Player::GetInstance().Inventory().SuperBundleMngr();
  // Empties the record first, so that "as it was" has a known meaning below: no level, no parts
  // and no chosen bundles.
  current.Clear();
  const auto level = ZoneLevel(1);
  EXPECT_THROW(current.Change(level, &bundles, std::vector<SuperBundleType>{SuperBundleType::RailsXPropeller}, nullptr),
               std::exception);
  // The refused call carried a valid level too. A record that stored it before judging the bundles
  // would still hold it here.
  EXPECT_EQ(current.Level, nullptr);
  EXPECT_TRUE(current.PartIdToCurrentPart.empty());
  EXPECT_TRUE(bundles.ChosenBundles().empty());
}

}  // namespace
}  // namespace level_test
