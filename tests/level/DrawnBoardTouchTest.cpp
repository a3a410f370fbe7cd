// The level scene on its drawn board takes the player's pointer: the camera
// frames the board in the middle of the screen, every cell answers the point
// query at its screen place, a swap dragged from one cell onto its
// neighbour plays the turn, and an armed boost is used by a tap on a cell.

#include <algorithm>

#include "board_view/BoardFraming.h"
#include "devtools/BotMove.h"
#include "engine/Input.h"
#include "items/Item.h"
#include "match/BaseRecognizer.h"
#include "match/ToolRecognizers.h"
#include "tests/support/DrawnScene.h"

namespace {

using drawn_scene::BoardChoice;

class DrawnBoardTouch : public drawn_scene::DrawnSceneTest {
 protected:
  // Steps until a turn has ended after `before`; false when none did.
  bool StepToTurnEnd(int before, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (Ctrl().TurnsProcessed() != before && !Ctrl().Starter().IsProcess()) return true;
      Step();
    }
    return false;
  }
};

TEST(BoardFraming, TheBoardFillsTheNarrowerSideLessTheMarginsAndIsCentred) {
  struct Case {
    engine::Rect board;
    float aspect;
    float size;  // the orthographic size that frames it
  };
  // A square board on a portrait screen fits its width; on a landscape one, its height.
  for (const Case& c : {Case{{0, 0, 9.6f, 9.6f}, 0.5f, 9.6f / 0.5f / 2 / 0.92f},
                        Case{{0, 0, 9.6f, 9.6f}, 2.0f, 9.6f / 2 / 0.92f},
                        Case{{-2, 3, 4, 8}, 0.5f, 8 / 2 / 0.92f}}) {
    const auto frame = board_view::FrameBoard(c.board, c.aspect, board_view::BoardFraming::Margin);
    EXPECT_NEAR(frame.OrthographicSize, c.size, 1e-4f);
    EXPECT_FLOAT_EQ(frame.Centre.x, c.board.x + c.board.width / 2);
    EXPECT_FLOAT_EQ(frame.Centre.y, c.board.y + c.board.height / 2);
  }
}

// Drawn on a screen, the board stands in its middle and every cell answers
// the point query at its own screen place; nothing answers off the board.
TEST_F(DrawnBoardTouch, EveryCellAnswersAtItsScreenPlace) {
  auto& ctrl = Load(0, 11);
  ASSERT_NE(Parts().DrawnBoard, nullptr);
  ASSERT_EQ(Parts().GridView, nullptr);
  Step();
  const engine::Rect bounds = Board().SpriteRenderer()->Bounds();
  const auto* camera = Parts().BoardCamera;
  const auto low = camera->WorldToScreenPoint({bounds.x, bounds.y, 0});
  const auto high = camera->WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height, 0});
  EXPECT_NEAR((low.x + high.x) / 2, kWidth / 2.0f, 1.0f);
  EXPECT_NEAR((low.y + high.y) / 2, kHeight / 2.0f, 1.0f);
  EXPECT_NEAR(high.x - low.x, kWidth * (1 - 2 * board_view::BoardFraming::Margin), 1.0f);

  const auto& query = Parts().Starter->PointQuery;
  ASSERT_TRUE(query);
  int cells = 0;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (!cell.IsAvailable()) return;
    ++cells;
    EXPECT_EQ(query(ScreenPoint(cell)), &cell) << cell.ToString();
  });
  EXPECT_GT(cells, 0);
  EXPECT_EQ(query({2, 2}), nullptr);
  EXPECT_EQ(query({kWidth / 2.0f, static_cast<float>(kHeight) - 2}), nullptr);
  // Every recognizer of the turn starter asks the board.
  for (const auto& [mode, recognizer] : ctrl.Starter().TurnModeToSimpleRecognizer)
    EXPECT_TRUE(recognizer->Query) << framework::EnumToString(mode);
  for (const auto& [type, recognizer] : ctrl.Starter().ToolTypeToRecognizer)
    EXPECT_TRUE(recognizer->Query) << framework::EnumToString(type);
}

// The pointer goes down on a cell of a possible move, is dragged onto the
// other cell and let go there: the swap starts a turn, which is played to
// its end and costs one move.
TEST_F(DrawnBoardTouch, APointerSwapOverTheBoardPlaysTheTurn) {
  auto& ctrl = Load(0, 11);
  Step(30);
  const auto swap = devtools::SwapOfPossibleMove(ctrl.GridCtrl(), ctrl.MatchCtrl().FindPossibleMatch());
  ASSERT_EQ(swap.size(), 2u);
  ICellCtrl& from = *swap[0];
  ICellCtrl& to = *swap[1];
  const int movesBefore = ctrl.GetAvailableMovesCount();
  const int before = ctrl.TurnsProcessed();
  engine::Input::EnqueuePointerDown(ScreenPoint(from));
  Step();
  engine::Input::EnqueuePointerMove(ScreenPoint(to));
  Step();
  engine::Input::EnqueuePointerUp(ScreenPoint(to));
  Step();
  EXPECT_TRUE(ctrl.Starter().IsProcess()) << "the swap did not start a turn";
  ASSERT_TRUE(StepToTurnEnd(before));
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), movesBefore - 1);
  EXPECT_TRUE(ctrl.GameStateCtrl().IsPointOfNoReturnReached);
  EXPECT_EQ(ctrl.Starter().Recognizer->Mode, TurnStarter::TurnMode::Swap);
}

// An armed boost takes a tap on a cell of the drawn board: its turn is
// played and the boost is paid.
TEST_F(DrawnBoardTouch, ATapUsesTheArmedBoost) {
  int64_t levelId = 0;
  for (; levelId < 12; ++levelId) {
    const auto& boosts = ZoneLevel(levelId)->Data()->BoostTypes;
    if (std::find(boosts.begin(), boosts.end(), item_subtypes::BoostType::Dynamite) != boosts.end()) break;
  }
  ASSERT_LT(levelId, 12) << "no zone 0 level offers the dynamite";
  auto& player = Player::GetInstance();
  player.SetItem(ItemUtils::GenerateItem(item_subtypes::BoostType::Dynamite, 1));
  auto& ctrl = Load(levelId, 11);
  Step(60);
  ctrl.StartUseLevelItem(item_subtypes::BoostType::Dynamite);
  Step(2);
  ASSERT_EQ(ctrl.Starter().Recognizer->Mode, TurnStarter::TurnMode::BoostDynamite);
  ICellCtrl* hit = nullptr;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (!hit && ctrl.Starter().Recognizer->IsSuitableHit(cell)) hit = &cell;
  });
  ASSERT_NE(hit, nullptr);
  const int before = ctrl.TurnsProcessed();
  engine::Input::EnqueuePointerDown(ScreenPoint(*hit));
  Step();
  engine::Input::EnqueuePointerUp(ScreenPoint(*hit));
  ASSERT_TRUE(StepToTurnEnd(before));
  EXPECT_EQ(player.GetItemCount(item_subtypes::BoostType::Dynamite), 0);
}

}  // namespace
