// Drawn 9 x 9 boards, written as pictures with GAME_TEST_SHOTS=DIR: one
// with pieces and blockers, one with every special and pairing in its cell.

#include "BoardViewTestSupport.h"

namespace {

template <typename V>
bool Is(framework::IPooledSortingOrderSpriteView* view) {
  return dynamic_cast<V*>(view) != nullptr;
}

// The view class the board hands out for a special, pairing or blocker piece.
struct PieceCase {
  ShapeType type;
  bool (*is)(framework::IPooledSortingOrderSpriteView*);
  bool singleUse;
};

const PieceCase kPieceCases[] = {
    {ShapeType::ScotchH, Is<ScotchView>, false},
    {ShapeType::ScotchV, Is<ScotchView>, false},
    {ShapeType::RailsH, Is<ShapeView>, false},
    {ShapeType::RailsV, Is<ShapeView>, false},
    {ShapeType::Propeller, Is<PropellerView>, false},
    {ShapeType::Firework, Is<FireworkView>, false},
    {ShapeType::Monster, Is<MonsterView>, false},
    {ShapeType::Snowman, Is<SingleShapeView>, true},
    {ShapeType::SnowmanStrong, Is<SingleShapeView>, true},
    {ShapeType::ScotchHScotchH, Is<ScotchHScotchVView>, true},
    {ShapeType::ScotchHScotchV, Is<ScotchHScotchVView>, true},
    {ShapeType::ScotchVScotchV, Is<ShapeView>, false},
    {ShapeType::ScotchHRailsH, Is<ScotchRailsView>, true},
    {ShapeType::ScotchVRailsH, Is<ScotchRailsView>, true},
    {ShapeType::ScotchHRailsV, Is<ScotchRailsView>, true},
    {ShapeType::ScotchVRailsV, Is<ScotchRailsView>, true},
    {ShapeType::ScotchHFirework, Is<ScotchFireworkView>, true},
    {ShapeType::ScotchVFirework, Is<ScotchFireworkView>, true},
    {ShapeType::ScotchHPropeller, Is<ShapeView>, false},
    {ShapeType::ScotchVPropeller, Is<ShapeView>, false},
    {ShapeType::RailsHRailsH, Is<SingleShapeView>, true},
    {ShapeType::RailsHRailsV, Is<SingleShapeView>, true},
    {ShapeType::RailsVRailsV, Is<SingleShapeView>, true},
    {ShapeType::RailsHPropeller, Is<RailsPropellerView>, true},
    {ShapeType::RailsVPropeller, Is<RailsPropellerView>, true},
    {ShapeType::RailsHFirework, Is<RailsFireworkView>, true},
    {ShapeType::RailsVFirework, Is<RailsFireworkView>, true},
    {ShapeType::PropellerPropeller, Is<SingleShapeView>, true},
    {ShapeType::PropellerFirework, Is<PropellerFireworkView>, true},
    {ShapeType::FireworkFirework, Is<FireworkFireworkView>, true},
};

class BoardShotTest : public boardviewtest::BoardViewTest {
 protected:
  bool Draws() const override { return true; }
  engine::Color PixelAt(engine::Vector3 world) {
    const float ppu = kPicture / kUnits;
    const float x = (world.x - (4.8f - kUnits / 2)) * ppu;
    const float y = (world.y - (4.8f - kUnits / 2)) * ppu;
    return E().GetBackend()->Device()->ReadPixel(static_cast<int>(x), static_cast<int>(y));
  }
};

TEST_F(BoardShotTest, ANineByNineBoardWithPiecesAndBlockers) {
  const std::vector<std::string> pieces{"RF.....K.", ".........", "...M.....", ".........", "....X....",
                                        ".........", "..G......", ".........", "K.......U"};
  const std::vector<std::string> blockers{".........", ".II......", ".IH...PP.", ".........", "LLL......",
                                          "LLL...CC.", ".........", "......B..", "........."};
  auto& g = BuildDrawn(pieces, blockers);
  g.OnStartPlay();
  E().StepSeconds(1.5);
  Shot("board_9x9");
  const engine::Color background{0.1f, 0.12f, 0.18f, 1};
  // A piece's body is drawn in the middle of its cell, the backdrop between cells.
  for (auto [r, c] : {std::pair{4, 4}, std::pair{0, 0}, std::pair{8, 8}}) {
    const engine::Color p = PixelAt(drawn->CellWorldPosition({r, c}));
    EXPECT_GT(std::fabs(p.r - background.r) + std::fabs(p.g - background.g) + std::fabs(p.b - background.b), 0.1f)
        << r << "," << c;
  }
  EXPECT_FALSE(drawn->CellView(*g.Model().Get(7, 1)).TopContainer()->Children().empty()) << "ice";
  EXPECT_FALSE(drawn->CellView(*g.Model().Get(4, 0)).BottomContainer()->Children().empty()) << "plate";
  drawn->ShowPorts(false);
  E().StepFrames(1);
  Shot("board_9x9_ports");
  EXPECT_EQ(drawn->PortCount(), 36);
}

TEST_F(BoardShotTest, EverySpecialAndPairingInItsCell) {
  // The monster and snowmen in the text have the board load their kinds.
  auto& g = BuildDrawn({"MXZ......", ".........", ".........", ".........", ".........", ".........", ".........",
                        ".........", "........."});
  int i = 0;
  for (const PieceCase& c : kPieceCases) {
    ICellCtrl& cell = *g.Model().Get(8 - i / 9, i % 9);
    ++i;
    cell.SetShapeType(c.type);
    drawn->PutShape(cell, 0, 0);
    auto* view = drawn->CellView(cell).ShapeSpriteView();
    const std::string name = framework::EnumToString(c.type);
    ASSERT_NE(view, nullptr) << name;
    EXPECT_TRUE(c.is(view)) << name;
    EXPECT_EQ(board_view::AsShapeView(view)->Type(), c.type) << name;
    EXPECT_EQ(view->IsFree(), c.singleUse) << name;  // a single-use view is never in a pool
    EXPECT_EQ(view->SortingLayerID(), drawn->ShapeLayerID) << name;
  }
  E().StepSeconds(0.5);
  Shot("board_specials_9x9");
  // Plain pieces still show the inventory's picture.
  EXPECT_EQ(drawn->CellView(*g.Model().Get(0, 0)).ShapeSpriteView()->Sprite(),
            drawn->ShapeSprite(g.Model().Get(0, 0)->ShapeType()));
}

}  // namespace
