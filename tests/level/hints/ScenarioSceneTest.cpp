// A tutorial run through the real level scene on the headless board and
// HUD: the hooks in the order the level calls them, a hint with a tap
// action over the dimmed board, the finger, and the level's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/GridView.h"
#include "devtools/LevelBot.h"
#include "level/HeadlessLevelHud.h"
#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/ScenarioManager.h"
#include "tests/support/DrawnScene.h"

namespace {

// Shows the swap to make over the dimmed board when play starts; a tap
// anywhere closes the step.
class RecordingTutorial final : public TutorialScenario {
 public:
  RecordingTutorial() : TutorialScenario("recording_tutorial") {}
  std::vector<std::string> Hooks;
  int Taps = 0;
  int32_t Row = 0, Column = 0;

  // The base handler still runs in this override and in the two ending ones, so the tutorial keeps
  // its own behaviour and the hook list is only an addition. The first test relies on that when it
  // expects a start time in the link.
  void OnLevelSceneStarted() override {
    TutorialScenario::OnLevelSceneStarted();
    Hooks.emplace_back("SceneStarted");
  }
  // Row and Column are read here, while the level is loading, so they must be set before Load. The
  // tap action captures `this`, which stays valid because the fixture also owns the tutorial
  // through a shared pointer. The action undoes each thing shown: the overlay, the hint and the
  // finger.
  void OnLevelGameStarted() override {
    Hooks.emplace_back("GameStarted");
    ActivateShadowOverlay(false);
    HighlightCell(Row, Column);
    StartFingerHintTap(Row, Column);
    ShowHint(Row, Column, TextPlace::T_MATCH_COLLECT_HINT, true, [this] {
      ++Taps;
      DeactivateShadowOverlay();
      HideHint();
      HideFinger();
    });
  }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override { Hooks.emplace_back("Processing"); }
  void OnTurnMatchesProcessed(TurnStarter::TurnMode) override { Hooks.emplace_back("Processed"); }
  void OnLevelEnded() override {
    TutorialScenario::OnLevelEnded();
    Hooks.emplace_back("LevelEnded");
  }
  void OnLeaveLevel() override {
    TutorialScenario::OnLeaveLevel();
    Hooks.emplace_back("Leave");
  }
};

class ScenarioSceneTest : public drawn_scene::DrawnSceneTest {
 protected:
  void SetUp() override {
    DrawnSceneTest::SetUp();
    Restart(drawn_scene::BoardChoice::Headless);
    tutorial_ = std::make_shared<RecordingTutorial>();
    tutorial_->Row = 3;
    tutorial_->Column = 4;
  }
  // Registration comes before Load, and the callback writes the scenario's name into the level
  // data, so that the level finds this instance in the registry. Both opening hooks have already
  // been called when Load returns.
  LevelGameCtrl& LoadTutorial() {
    ScenarioManager::GetInstance().Register("recording_tutorial", tutorial_);
    return Load(0, 11, drawn_scene::Speed::BotSuperfast,
                [](Level& level) { level.Data()->ScenarioName = "recording_tutorial"; });
  }
  HeadlessLevelUIManager& HeadlessHud() { return *Parts().Hud; }
  std::shared_ptr<RecordingTutorial> tutorial_;
};

TEST_F(ScenarioSceneTest, TheLevelRunsItsTutorialWhoseHintTapClosesTheStepOnce) {
  LevelGameCtrl& ctrl = LoadTutorial();
  ASSERT_EQ(&ctrl.Scenario(), tutorial_.get());
  // Guards the two indexed reads below, as reading past the end of the vector would be undefined.
  ASSERT_GE(tutorial_->Hooks.size(), 2u);
  EXPECT_EQ(tutorial_->Hooks[0], "SceneStarted");
  EXPECT_EQ(tutorial_->Hooks[1], "GameStarted");
  EXPECT_NE(tutorial_->LinkCtrl().TutorialStartTime, 0) << "a tutorial stamps its start";
  // The cast turns the HUD's address into that of its IScenarioHud part, so that both sides of the
  // comparison have the same pointer type.
  EXPECT_EQ(tutorial_->LinkCtrl().LevelUIManager, static_cast<IScenarioHud*>(&HeadlessHud()));

  ASSERT_TRUE(HeadlessHud().Hint && HeadlessHud().HintVisible);
  const HintDialogData& data = HeadlessHud().Hint->Data;
  EXPECT_EQ(HeadlessHud().Hint->TextPlace, LanguageManager::TextPlace::T_MATCH_COLLECT_HINT);
  const ICellCtrl* cell = ctrl.GridCtrl().Model().TryGet(3, 4);
  ASSERT_TRUE(cell);
  const engine::Vector3 at = ctrl.Refs().GridView->CellPosition(*cell);
  EXPECT_FLOAT_EQ(data.position.x, at.x);
  EXPECT_FLOAT_EQ(data.position.y, at.y);
  // The hint is shifted sideways by a quarter of the cell offset; its base position stays on the
  // cell itself.
  EXPECT_FLOAT_EQ(data.positionOffset.x, ctrl.Refs().GridView->CellOffset().x * 0.25f);
  EXPECT_EQ(data.cursor, HintCursor::Right) << "a middle row points from the right";
  EXPECT_EQ(data.characterType, HintCharacterType::RedHatBoy);
  EXPECT_TRUE(data.adjust);
  EXPECT_EQ(data.adjustToRect, HeadlessHud().SafeWorldRect);
  ASSERT_TRUE(HeadlessHud().HintFinger());
  EXPECT_TRUE(HeadlessHud().HintFinger()->IsTapping());

  ASSERT_TRUE(HeadlessHud().AllScreenClickEnabled());
  HeadlessHud().ClickAllScreen();
  EXPECT_EQ(tutorial_->Taps, 1);
  EXPECT_FALSE(HeadlessHud().AllScreenClickEnabled()) << "the catcher goes before the step's action";
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_FALSE(HeadlessHud().HintFinger()->IsTapping());
  // The first tap switched the catcher off, so a second click reaches no action and the count
  // stays at 1.
  HeadlessHud().ClickAllScreen();
  EXPECT_EQ(tutorial_->Taps, 1);
}

TEST_F(ScenarioSceneTest, EveryTurnIsBracketedAndTheWinEndsTheTutorialBeforeItsLastTurnCloses) {
  LevelGameCtrl& ctrl = LoadTutorial();
  HeadlessHud().ClickAllScreen();
  devtools::UseBotMode(ctrl);
  // One piece short of every goal: the bot's first collecting turns win.
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  // Lowers each goal to one remaining piece: with 12 left it takes off 11. A goal already at 0
  // would give -1, which max turns into 0 so that nothing is added back.
  for (const auto* goal : goals.RequiredResources())
    goals.DecrRequiredResource(goal->Type, std::max(goal->CurrentRemain() - 1, 0));
  // Extra moves keep the level from ending for want of moves before the bot collects the last
  // pieces.
  ctrl.AddAvailableMoves(50);
  devtools::PlayBotToEnd(200);
  const auto& hooks = tutorial_->Hooks;
  const auto ended = std::find(hooks.begin(), hooks.end(), "LevelEnded");
  ASSERT_NE(ended, hooks.end()) << "the level was not won";
  // Before the win every Processing is closed by a Processed.
  int open = 0;
  // Skips SceneStarted and GameStarted, then keeps a balance: Processing adds 1, Processed takes 1
  // off. Below 0 a turn would close without opening, and above 1 two turns would overlap.
  // LevelEnded arrives inside the winning turn, so the balance stops at 1 there.
  for (auto it = hooks.begin() + 2; it != ended; ++it) {
    open += *it == "Processing" ? 1 : *it == "Processed" ? -1 : 0;
    ASSERT_GE(open, 0);
    ASSERT_LE(open, 1);
  }
  EXPECT_EQ(open, 1) << "the winning turn is still open when the level ends";
  // Makes sure a hook follows LevelEnded before the next line reads it.
  ASSERT_NE(ended + 1, hooks.end());
  EXPECT_EQ(*(ended + 1), "Processed");
  EXPECT_FALSE(HeadlessHud().HintVisible);
}

}  // namespace
