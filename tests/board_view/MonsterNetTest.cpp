// A net laid on a monster shows: the monster's picture turns into the hat
// piece through the convert animation, on the drawn board and in the
// headless view's bookkeeping alike; other pieces under a net stay as they are.

#include "BoardViewTestSupport.h"
#include "board_view/ShapeView.h"

namespace {

using boardviewtest::BoardViewTest;

constexpr float kFrame = 1.0f / 60;

// Rows count up from the bottom: the monster ends in (8, 0), the dynamite in (8, 8).
const std::vector<std::string> kPieces = {"M.......Y", ".........", ".........", ".........", ".........",
                                          ".........", ".........", ".........", "........."};

class MonsterNetTest : public BoardViewTest {
 protected:
  static ShapeType Shown(ICellCtrl& cell) {
    const IShapeView* shape = cell.ShapeView();
    return shape ? shape->Type() : ShapeType::Undefined;
  }
  GridCtrl& DrawnBoard() {
    engine::Random::Seed(11);
    return Build(NewDrawnView(), board_test::PartFromText(kPieces, boardviewtest::Nine()));
  }
  GridCtrl& HeadlessBoard() {
    engine::Random::Seed(11);
    headless = std::make_unique<HeadlessGridView>(host);
    return Build(*headless, board_test::PartFromText(kPieces, boardviewtest::Nine()));
  }
  int sounds = 0;
};

TEST_F(MonsterNetTest, TheDrawnMonsterTurnsIntoTheHatThroughTheConvertAnimation) {
  auto& g = DrawnBoard();
  ICellCtrl& monster = *g.Model().Get(8, 0);
  auto* before = drawn->CellView(monster).ShapeSpriteView();
  ASSERT_EQ(Shown(monster), ShapeType::Monster);

  const float d = drawn->ConvertMonster(monster, ShapeType::MonsterHat, [this] { ++sounds; });
  EXPECT_FLOAT_EQ(d, drawn->ConvertShapeHideDuration() + drawn->ConvertShapeShowDuration());
  EXPECT_GT(d, 0);
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(drawn->CellView(monster).ShapeSpriteView(), before);  // hiding first
  Seconds(d + kFrame);
  EXPECT_EQ(Shown(monster), ShapeType::MonsterHat);
  EXPECT_TRUE(before->IsFree());
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(g.Model().Get(8, 0)->ShapeType(), ShapeType::Monster);  // the model keeps its monster

  // Once netted, a second net changes nothing.
  EXPECT_FLOAT_EQ(drawn->ConvertMonster(monster, ShapeType::MonsterHat, {}), 0);
}

TEST_F(MonsterNetTest, OtherPiecesUnderANetStayAsTheyAre) {
  auto& g = DrawnBoard();
  for (ICellCtrl* cell : {g.Model().Get(8, 8), g.Model().Get(3, 3)}) {
    SCOPED_TRACE(cell->ToString());
    auto* before = drawn->CellView(*cell).ShapeSpriteView();
    const ShapeType type = Shown(*cell);
    EXPECT_FLOAT_EQ(drawn->ConvertMonster(*cell, ShapeType::MonsterHat, [this] { ++sounds; }), 0);
    Seconds(1.0);
    EXPECT_EQ(drawn->CellView(*cell).ShapeSpriteView(), before);
    EXPECT_EQ(Shown(*cell), type);
  }
  EXPECT_EQ(sounds, 0);
}

TEST_F(MonsterNetTest, TheHeadlessViewKeepsTheSameBooksAndAnswers) {
  auto& g = HeadlessBoard();
  ICellCtrl& monster = *g.Model().Get(8, 0);
  const float d = headless->ConvertMonster(monster, ShapeType::MonsterHat, [this] { ++sounds; });
  EXPECT_FLOAT_EQ(d, board_view::BoardDurations(framework::AnimationManager::Instance()).ConvertShape());
  EXPECT_EQ(Shown(monster), ShapeType::MonsterHat);
  EXPECT_EQ(sounds, 1);
  EXPECT_FLOAT_EQ(headless->ConvertMonster(monster, ShapeType::MonsterHat, {}), 0);
  EXPECT_FLOAT_EQ(headless->ConvertMonster(*g.Model().Get(8, 8), ShapeType::MonsterHat, {}), 0);
  EXPECT_EQ(Shown(*g.Model().Get(8, 8)), ShapeType::Dynamite);
}

// The net tool and the net item effect add the disabled effect to the cell.
TEST_F(MonsterNetTest, ANetAddedToTheCellShowsOnTheMonster) {
  auto& g = DrawnBoard();
  ICellCtrl& monster = *g.Model().Get(8, 0);
  g.AddEffect(CellEffectType::Disabled, monster);
  ASSERT_TRUE(monster.AnyEffectStackContains(CellEffectType::Disabled));
  Seconds(drawn->ConvertShapeHideDuration() + drawn->ConvertShapeShowDuration() + kFrame);
  EXPECT_EQ(Shown(monster), ShapeType::MonsterHat);
}

}  // namespace
