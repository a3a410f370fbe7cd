// Shift moves played by pointer drags in world coordinates through a main
// camera, on fixture rows and columns of a level scene with the shift.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "MatchBoard.h"
#include "tests/support/SceneBoard.h"
#include "match/ShiftMoveRecognizer.h"

namespace {

using engine::Vector3;
using Mode = TurnStarter::TurnMode;

class ShiftMove : public scene_test::SceneBoardTest {
 protected:
  // The board on a level with the shift ability, charged and activated.
  void Play(std::vector<std::string> pieces, std::vector<std::string> blockers = {}) {
    scene_test::BoardLevel board;
    board.Pieces = std::move(pieces);
    board.Blockers = std::move(blockers);
    board.ChangeData = [](LevelData& data) {
      data.ShiftDatas = {LevelData::ShiftData{Mode::ShiftMove, ShiftCtrl::ShiftCollectType::Score, 100}};
    };
    PlayLevel(std::move(board));
    // 32 pixels a world unit, so that a world point makes a round trip exactly.
    engine::Screen::SetSize(320, 320);
    auto* object = engine::GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    object->GetTransform().SetPosition({4, 4, -10});
    camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    for (auto& [mode, recognizer] : starter->TurnModeToSimpleRecognizer)
      recognizer->Query = [this](engine::Vector2 screen) -> ICellCtrl* {
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        const auto row = static_cast<int32_t>(std::floor(world.y + 0.5f));
        const auto column = static_cast<int32_t>(std::floor(world.x + 0.5f));
        auto* cell = ctrl->Model().TryGet(row, column);
        return cell == &CellCtrl::Null ? nullptr : cell;
      };
    Charge().SetFull();
    Charge().Activate();
    ASSERT_EQ(starter->Recognizer->Mode, Mode::ShiftMove);
  }
  ::ShiftCtrl& Charge() { return level->ShiftCtrl(); }
  // The try step the level heard (a turn that made no match).
  bool TryStepHeard() const {
    return std::find(steps->PlayerSteps.begin(), steps->PlayerSteps.end(), true) != steps->PlayerSteps.end();
  }

  ShiftMoveRecognizer& Shift() {
    return static_cast<ShiftMoveRecognizer&>(*starter->TurnModeToSimpleRecognizer.at(Mode::ShiftMove));
  }

  engine::Vector2 ScreenOf(Vector3 world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static void Frame() { engine::Engine::GetInstance().StepFrames(1); }
  void Down(Vector3 world) {
    engine::Input::EnqueuePointerDown(ScreenOf(world));
    Frame();
  }
  void Move(Vector3 world) {
    engine::Input::EnqueuePointerMove(ScreenOf(world));
    Frame();
  }
  void Up(Vector3 world) {
    engine::Input::EnqueuePointerUp(ScreenOf(world));
    Frame();
  }
  // A press, a move through every point and a release at the last one.
  void Drag(const std::vector<Vector3>& path) {
    Down(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) Move(path[i]);
    Up(path.back());
  }

  // The piece objects of a row, to follow them through the rotation.
  std::vector<const ::Shape*> RowShapes(int32_t row) {
    std::vector<const ::Shape*> out;
    for (int32_t c = 0; c < ctrl->Model().ColumnCount(); ++c) out.push_back(&At(row, c).Shape());
    return out;
  }

  // Every picture sits in its own cell and shows its piece.
  void ExpectPicturesInPlace() {
    for (int32_t r = 0; r < ctrl->Model().RowCount(); ++r)
      for (int32_t c = 0; c < ctrl->Model().ColumnCount(); ++c) {
        auto& cell = At(r, c);
        if (!cell.IsAvailable()) continue;
        SCOPED_TRACE("cell " + cell.Position().ToString());
        EXPECT_TRUE(engine::Approximately(view->ShapePosition(cell), view->CellPosition(cell)));
        EXPECT_TRUE(engine::Approximately(view->ShapeContainerPosition(cell), view->CellPosition(cell)));
        ASSERT_NE(cell.ShapeView(), nullptr);
        EXPECT_EQ(cell.ShapeView()->Type(), cell.ShapeType());
      }
    EXPECT_TRUE(view->ShiftMoving().empty());
    EXPECT_EQ(view->Highlights, view->Unhighlights);
  }

  void ExpectChargeSpent() {
    EXPECT_FALSE(Charge().Activated());
    EXPECT_FALSE(Charge().Availabled());
    EXPECT_EQ(Charge().Collect(), 0);
    EXPECT_EQ(starter->Recognizer->Mode, Mode::Swap);
  }

  void ExpectChargeKept() {
    EXPECT_FALSE(Charge().Activated());
    EXPECT_TRUE(Charge().Availabled());
    EXPECT_TRUE(Charge().Enabled());
    EXPECT_EQ(Charge().Collect(), 100);
    EXPECT_EQ(starter->Recognizer->Mode, Mode::Swap);
  }

  engine::Camera* camera = nullptr;
};

// A row of eight with ice at column 3: the iced piece stays, the others jump
// over it, and the piece leaving column 7 comes back in at column 0.
TEST_F(ShiftMove, ARowJumpsItsIcedCellAndWrapsAround) {
  Play({"TDSOWTDS"}, {"...I...."});
  const auto before = RowShapes(0);
  Down({2, 0});
  Move({4, 0});  // the second pick, over the ice: the line is chosen
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Hits);
  EXPECT_EQ(Shift().Hits().size(), 7u);
  EXPECT_EQ(Shift().Orientation(), Vector3(1, 0, 0));
  ASSERT_EQ(Shift().OrientedBlockSegments().size(), 1u);
  EXPECT_FLOAT_EQ(Shift().OrientedBlockSegments().front()->Start.x, 2.5f);
  EXPECT_FLOAT_EQ(Shift().OrientedBlockSegments().front()->End.x, 3.5f);
  EXPECT_EQ(view->ShiftMoving().size(), 7u);
  Move({5, 0});
  // The piece of column 2 now shows in column 4, the iced piece has not moved.
  EXPECT_FLOAT_EQ(Shift().ValidPosition(At(0, 2))->x, 4.0f);
  EXPECT_FLOAT_EQ(Shift().ValidPosition(At(0, 7))->x, 0.0f);
  EXPECT_TRUE(engine::Approximately(view->ShapePosition(At(0, 3)), {3, 0, 0}));
  Up({5, 0});
  RunTurn();

  const auto after = RowShapes(0);
  EXPECT_EQ(after[4], before[2]);
  EXPECT_EQ(after[0], before[7]);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[3], before[3]);
  EXPECT_EQ(after[5], before[4]);
  ExpectPicturesInPlace();
  // A rotation without a match: the try sound, the charge spent, no move taken.
  EXPECT_EQ(TrySteps(), 1);
  EXPECT_EQ(Moves(), 10);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
  EXPECT_TRUE(PointOfNoReturn());
  ExpectChargeSpent();
  EXPECT_TRUE(TryStepHeard());
}

// Blocked cells at both ends make one stretch that wraps round: a piece
// leaving column 6 to the right comes back in at column 2.
TEST_F(ShiftMove, BlockedEndsJoinIntoOneLoop) {
  Play({"TDSOWTDS"}, {"II.....I"});
  const auto before = RowShapes(0);
  Down({3, 0});
  Move({4, 0});
  ASSERT_EQ(Shift().OrientedBlockSegments().size(), 1u);
  const auto* loop = dynamic_cast<const LoopSegment*>(Shift().OrientedBlockSegments().front().get());
  ASSERT_NE(loop, nullptr);
  EXPECT_FLOAT_EQ(loop->LoopStart.x, -0.5f);
  EXPECT_FLOAT_EQ(loop->End.x, 1.5f);
  EXPECT_FLOAT_EQ(loop->Start.x, 6.5f);
  EXPECT_FLOAT_EQ(loop->LoopEnd.x, 7.5f);
  EXPECT_FLOAT_EQ(loop->GetNormalDistance({1, 0, 0}).x, 3.0f);
  EXPECT_FLOAT_EQ(loop->GetNormalDistance({-1, 0, 0}).x, -3.0f);
  Move({5, 0});
  Up({5, 0});
  RunTurn();

  const auto after = RowShapes(0);
  EXPECT_EQ(after[2], before[6]);
  EXPECT_EQ(after[3], before[2]);
  for (int c : {0, 1, 7}) EXPECT_EQ(after[static_cast<std::size_t>(c)], before[static_cast<std::size_t>(c)]);
  ExpectPicturesInPlace();
  ExpectChargeSpent();
}

// Holes are jumped like ice, and an empty cell travels like a piece; the
// refill fills it where it lands.
TEST_F(ShiftMove, HolesAreJumpedAndAnEmptyCellTravels) {
  Play({"T_#SW#DT"});
  const auto before = RowShapes(0);
  Drag({{0, 0}, {1, 0}, {2, 0}});
  RunTurn();
  const auto after = RowShapes(0);
  EXPECT_EQ(after[3], before[1]) << "the empty piece jumped the hole";
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[0], before[7]);
  EXPECT_EQ(after[6], before[4]);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
  ExpectPicturesInPlace();
  ExpectChargeSpent();
}

// A release while the board input is blocked is not polled: the drag ends
// at the first frame the input is back, where the pieces were left.
TEST_F(ShiftMove, AReleaseMissedWhileTheInputWasBlockedEndsTheDrag) {
  Play({"TDSWTDSW"});
  const auto before = RowShapes(0);
  Down({0, 0});
  Move({1, 0});
  Move({2, 0});
  starter->SetAcceptInput(false);
  Up({2, 0});
  Frame();
  starter->SetAcceptInput(true);
  RunTurn();
  const auto after = RowShapes(0);
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(after[static_cast<std::size_t>((c + 1) % 8)], before[static_cast<std::size_t>(c)])
        << "piece of column " << c;
  ExpectPicturesInPlace();
  ExpectChargeSpent();
}

// The first moving cell holds no piece: the next piece's picture tells how
// far the line went, so the drag still turns it.
TEST_F(ShiftMove, AnEmptyFirstCellDoesNotHoldTheLineBack) {
  Play({"_DSWTDSW"});
  const auto before = RowShapes(0);
  Drag({{0, 0}, {1, 0}, {2, 0}});
  RunTurn();
  const auto after = RowShapes(0);
  EXPECT_EQ(after[1], before[0]) << "the empty piece moved on";
  EXPECT_EQ(after[2], before[1]);
  EXPECT_EQ(after[0], before[7]);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
  ExpectPicturesInPlace();
  ExpectChargeSpent();
}

// With only the two picked cells free to move, the line still turns: the
// two pieces change places over the ice between them.
TEST_F(ShiftMove, TwoMovableCellsChangePlaces) {
  Play({"TDSWOT"}, {".IIII."});
  const auto before = RowShapes(0);
  Drag({{0, 0}, {5, 0}, {6, 0}});
  RunTurn();
  const auto after = RowShapes(0);
  EXPECT_EQ(after[5], before[0]);
  EXPECT_EQ(after[0], before[5]);
  for (int c = 1; c < 5; ++c) EXPECT_EQ(after[static_cast<std::size_t>(c)], before[static_cast<std::size_t>(c)]);
  ExpectPicturesInPlace();
  ExpectChargeSpent();
}

// Drags of a plain row by a given distance after the line is chosen: the
// first piece's picture decides the places, half a cell or less glides back.
struct DragCase {
  const char* name;
  float distance;
  int places;  // to the right; the row has eight cells
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ShiftDrag : public ShiftMove, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ShiftDrag, TheLineTurnsByTheCellsThePiecesReached) {
  const auto& param = GetParam();
  Play({"TDSWTDSW"});
  const auto before = RowShapes(0);
  // Chosen at column 1; the drag is measured from there.
  Drag({{0, 0}, {1, 0}, {1 + param.distance, 0}});
  RunTurn();
  const auto after = RowShapes(0);
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(after[static_cast<std::size_t>((c + param.places + 8) % 8)], before[static_cast<std::size_t>(c)])
        << "piece of column " << c;
  ExpectPicturesInPlace();
  EXPECT_EQ(TrySteps(), 1);
  EXPECT_EQ(Moves(), 10);
  if (param.places == 0) {
    ExpectChargeKept();
    EXPECT_FALSE(TryStepHeard());
  } else {
    ExpectChargeSpent();
  }
}

const DragCase kDrags[] = {
    {"ThirdOfACellGlidesBack", 0.3f, 0},  {"HalfACellGlidesBack", 0.5f, 0},   {"JustOverHalfMovesOne", 0.6f, 1},
    {"ExactlyOneCellMovesOne", 1.0f, 1},  {"TwoAndABitMovesTwo", 2.4f, 2},   {"LeftUnderHalfGlidesBack", -0.4f, 0},
    {"LeftOverHalfMovesBackOne", -0.6f, -1}, {"LeftPastTheStartWraps", -2.0f, -2},
};
INSTANTIATE_TEST_SUITE_P(Drags, ShiftDrag, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A second pick in the same column rotates the whole column; the other column stays.
TEST_F(ShiftMove, AColumnDragRotatesTheColumn) {
  Play({"OT", "WO", "SW", "DS", "TD"});
  std::vector<const ::Shape*> column, other;
  for (int32_t r = 0; r < 5; ++r) {
    column.push_back(&At(r, 0).Shape());
    other.push_back(&At(r, 1).Shape());
  }
  Down({0, 1});
  Move({0, 2});
  EXPECT_EQ(Shift().Orientation(), Vector3(0, 1, 0));
  EXPECT_EQ(Shift().Hits().size(), 5u);
  Move({0, 3});
  Up({0, 3});
  RunTurn();
  for (int32_t r = 0; r < 5; ++r) {
    EXPECT_EQ(&At((r + 1) % 5, 0).Shape(), column[static_cast<std::size_t>(r)]) << "piece of row " << r;
    EXPECT_EQ(&At(r, 1).Shape(), other[static_cast<std::size_t>(r)]);
  }
  ExpectPicturesInPlace();
  ExpectChargeSpent();
}

// A piece held by a monster off the line is let go while the line moves,
// and the monster takes hold of whatever piece arrives in its cell.
TEST_F(ShiftMove, AMonsterOffTheLineLetsGoAndTakesTheNewPiece) {
  Play({"MSDW", "TDSW"});
  for (int turn = 0; turn < 2; ++turn) {  // the monster turns to face down and grabs
    ctrl->OnStep(true);
    ctrl->OnTurnMatchesProcessed(true);
  }
  ASSERT_TRUE(At(0, 0).IsCapturedBy(CellEffectType::Monster));
  const ::Shape* held = &At(0, 0).Shape();
  Down({1, 0});
  Move({2, 0});
  EXPECT_FALSE(At(0, 0).IsCaptured()) << "released for the drag";
  Move({3, 0});
  Up({3, 0});
  RunTurn();
  EXPECT_EQ(&At(0, 1).Shape(), held);
  EXPECT_FALSE(At(0, 1).IsCaptured());
  EXPECT_TRUE(At(0, 0).IsCapturedBy(CellEffectType::Monster));
  EXPECT_TRUE(At(0, 0).IsMoveBlocked());
  ExpectPicturesInPlace();
}

// A rotation that lines up three: the match is processed like any turn, no
// move is taken, and the level spends the charge once the matches are done.
TEST_F(ShiftMove, AMatchIsProcessedWithoutTakingAMove) {
  Play({"DSTW", "TTDT"});
  Drag({{0, 0}, {1, 0}, {2, 0}});
  RunTurn();
  EXPECT_GE(recorder->ShapesCollapsed, 3);
  EXPECT_EQ(Moves(), 10);
  EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
  EXPECT_EQ(TrySteps(), 0);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
  ExpectChargeSpent();
  ExpectPicturesInPlace();
}

// Picks that never make a line: a release on the first cell, a second pick
// off its row and column, a move off the board after the first pick.
TEST_F(ShiftMove, PicksWithoutALineAreDropped) {
  Play({"TDS", "DST", "STD"});
  const auto before = Picture();
  Down({1, 1});
  EXPECT_EQ(Shift().Hits().size(), 1u);
  Up({1, 1});
  EXPECT_TRUE(Shift().Hits().empty());

  Down({0, 0});
  Move({1, 1});  // diagonal: dropped, and the cell under the finger is the new first pick
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  Move({1, 1});
  EXPECT_EQ(Shift().Hits().size(), 1u);
  Move({9, 9});  // off the board after a pick: nothing is cancelled
  Up({9, 9});

  EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
  EXPECT_EQ(starter->Recognizer->Mode, Mode::ShiftMove);
  EXPECT_TRUE(Charge().Activated());
  EXPECT_EQ(TrySteps(), 0);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(view->Highlights, view->Unhighlights);
}

// A touch off the board (or on a hole) before any pick cancels the ability
// when the scenario allows it; the charge is kept.
TEST_F(ShiftMove, ATouchOffTheBoardCancelsTheShift) {
  Play({"TDS#", "DSTW", "STDS"});
  recorder->AllowShiftCancel = false;
  Down({3, 2});  // the hole
  Up({3, 2});
  EXPECT_TRUE(Charge().Activated());
  EXPECT_EQ(starter->Recognizer->Mode, Mode::ShiftMove);

  recorder->AllowShiftCancel = true;
  Down({-3, 1});
  Up({-3, 1});
  EXPECT_EQ(TrySteps(), 1);
  const auto cancelled = Events("booster_cancelled");
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(std::get<std::string>(cancelled.front().at("BoosterType")), "Shift");
  ExpectChargeKept();
  EXPECT_EQ(level->Stats().ShiftsUsed(), 1);
}

// On a king level the shift move is the default mode and no ability is
// activated: a touch off the board changes nothing, and a drag still turns.
TEST_F(ShiftMove, WithShiftAsTheDefaultModeATouchOffTheBoardChangesNothing) {
  Play({"TDSWTDSW"});
  Charge().Reset(true);
  // As a king level starts: the shift move is the default mode.
  starter->DefaultSimpleMode = Mode::ShiftMove;
  starter->ResetMode();
  Down({-2, 0});
  Up({-2, 0});
  EXPECT_EQ(starter->Recognizer->Mode, Mode::ShiftMove);
  EXPECT_EQ(TrySteps(), 0);
  const auto before = RowShapes(0);
  Drag({{0, 0}, {1, 0}, {2, 0}});
  RunTurn();
  EXPECT_EQ(RowShapes(0)[1], before[0]);
  EXPECT_EQ(starter->Recognizer->Mode, Mode::ShiftMove);
}

}  // namespace
