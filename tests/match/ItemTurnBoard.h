#pragma once
// The boost and tool turns on the level scene: the item put in the player's
// inventory and used from the level, as a tap on its widget does, then the
// board tapped; what a test counts comes from the level (the analytics of
// uses and cancels, the try-step sound, the moves, the recorder).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchBoard.h"
#include "tests/support/SceneBoard.h"

namespace turns_test {

class ItemTurnTest : public scene_test::SceneBoardTest {
 protected:
  // One of the item in the inventory (a tool chosen for the level, as the
  // player picks it before the level: only chosen tools are spent), used
  // through the level: the HUD arms it a frame later.
  void UseItem(const ItemSubtype& item) {
    auto& player = Player::GetInstance();
    player.SetItem(ItemUtils::GenerateItem(item, 1));
    if (const auto* tool = std::get_if<item_subtypes::ToolType>(&item))
      player.Inventory().ToolsMng().TryAddChoosenTool(*tool);
    level->StartUseLevelItem(item);
    Step(2);
  }
  static int Held(const ItemSubtype& item) { return Player::GetInstance().GetItemCount(item); }
  // The item used once, as the level reports and pays it.
  void ExpectUsedOnce(const ItemSubtype& item) {
    EXPECT_EQ(ItemsUsed(), std::vector<std::string>{UsedName(ItemUtils::GenerateItem(item, 1))});
    EXPECT_EQ(Held(item), 0);
  }

  // Steps until the recognizer hands its matches over (or the turn ends, so
  // a turn without a match is over when this returns): the type and cells
  // of its first match, none when it made none.
  struct MadeMatch {
    CellsMatchType Type = CellsMatchType::Rule;
    std::vector<GridPosition> Cells;
    std::size_t Count = 0;
  };
  MadeMatch FirstMatchOf(BaseRecognizer& recognizer, int maxFrames = 5000) {
    const int ended = TurnsEnded();
    for (int i = 0; i < maxFrames && recognizer.Matches().empty() && TurnsEnded() == ended; ++i) Step();
    MadeMatch made;
    made.Count = recognizer.Matches().size();
    if (made.Count == 0) return made;
    made.Type = recognizer.Matches().front()->Type();
    // What the match was made of: its plain sources and its own specials.
    const auto& match = *recognizer.Matches().front();
    made.Cells = match_test::PositionsOf(match.Sources());
    for (auto* special : match.SourceSpecials()) made.Cells.push_back(special->Position());
    made.Cells = match_test::Sorted(made.Cells);
    return made;
  }

  // After a boost, tool or item-effect turn or a cancel: no move spent, the
  // default recognizer back, no mark left, the board full.
  void ExpectNoMoveSpentAndBackToSwap() {
    EXPECT_EQ(Moves(), 10);
    EXPECT_EQ(level->Stats().TotalMovesSpent(), 0);
    EXPECT_EQ(starter->State, TurnStarter::TurnState::Initial);
    EXPECT_EQ(starter->Recognizer->Mode, TurnStarter::TurnMode::Swap);
    EXPECT_TRUE(view->Marks.empty());
    EXPECT_TRUE(view->HitCells.empty());
    EXPECT_TRUE(ctrl->Model().EmptyCells().empty());
    EXPECT_EQ(view->LiveShapeViews(), ctrl->Model().AvailableCellCount);
  }
  // Armed (the first poll marks its cells), then one tap at `at` cancels it
  // unspent: the item is still held.
  void ExpectTapCancelsUnspent(const ItemSubtype& item, engine::Vector2 at) {
    const auto before = Picture();
    Step();
    EXPECT_FALSE(view->Marks.empty()) << "the usable cells are marked";
    Tap(at);
    EXPECT_EQ(Cancels(), 1);
    EXPECT_EQ(TrySteps(), 1);
    EXPECT_TRUE(ItemsUsed().empty());
    EXPECT_EQ(Held(item), 1);
    EXPECT_EQ(TurnsEnded(), 0);
    EXPECT_EQ(Picture(), before);
    ExpectNoMoveSpentAndBackToSwap();
  }
  std::string MarkOf(GridPosition p) {
    auto it = view->Marks.find(&At(p.Row, p.Column));
    return it == view->Marks.end() ? "" : it->second;
  }

  // The level's usability test: some cell of the board passes the cell test.
  bool AnyCellSuitable(const BaseRecognizer& recognizer) {
    bool any = false;
    ctrl->Model().ForEachCell([&](ICellCtrl& cell) { any = any || recognizer.IsSuitableHit(cell); });
    return any;
  }
};

}  // namespace turns_test
