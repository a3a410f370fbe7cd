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
  // How far apart (the mean difference of their colours) two cells' pictures
  // are at least, seen at phone size.
  static constexpr float kTellApart = 0.05f;

  bool Draws() const override { return true; }
  // A board of the pieces and blockers, played in and written as `shot`.
  GridCtrl& Shown(const std::vector<std::string>& pieces, const std::vector<std::string>& blockers,
                  const std::string& shot) {
    auto& g = BuildDrawn(pieces, blockers);
    g.OnStartPlay();
    E().StepSeconds(1.5);
    Shot(shot);
    return g;
  }
  // The picture of the piece at `centre` as a phone shows it: 12 x 12
  // colours, each the mean of its patch of the frame, inside the piece's
  // round (the tiles around it differ from cell to cell).
  std::vector<float> PhoneLook(engine::Vector3 centre) {
    constexpr int kSide = 12;
    const float span = 0.86f * drawn->CellOffset().x, patch = span / kSide;
    std::vector<float> look;
    for (int gy = 0; gy < kSide; ++gy)
      for (int gx = 0; gx < kSide; ++gx) {
        const float u = (static_cast<float>(gx) + 0.5f) / kSide - 0.5f, v = (static_cast<float>(gy) + 0.5f) / kSide - 0.5f;
        if (u * u + v * v > 0.25f) continue;
        engine::Color sum{0, 0, 0, 0};
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) {
            const engine::Color c = PixelAt({centre.x + u * span + (static_cast<float>(i) - 1) * patch / 3,
                                             centre.y + v * span + (static_cast<float>(j) - 1) * patch / 3, 0});
            sum = {sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, 1};
          }
        look.insert(look.end(), {sum.r, sum.g, sum.b});
      }
    return look;
  }
  static float LookApart(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / static_cast<float>(a.size());
  }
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
  auto& g = Shown(pieces, blockers, "board_9x9");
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
  // Each picture is told from every other at phone size: two pictures that
  // differ only in a small inner drawing read as one there.
  std::vector<std::vector<float>> looks;
  for (std::size_t k = 0; k < std::size(kPieceCases); ++k)
    looks.push_back(PhoneLook(drawn->CellWorldPosition({8 - static_cast<int>(k) / 9, static_cast<int>(k) % 9})));
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_GE(LookApart(looks[a], looks[b]), kTellApart)
          << framework::EnumToString(kPieceCases[a].type) << " and " << framework::EnumToString(kPieceCases[b].type)
          << " look alike";
  // Plain pieces still show the inventory's picture.
  EXPECT_EQ(drawn->CellView(*g.Model().Get(0, 0)).ShapeSpriteView()->Sprite(),
            drawn->ShapeSprite(g.Model().Get(0, 0)->ShapeType()));
}

}  // namespace

namespace {

float Apart(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Ice over a sand and over a water piece, a block of plates two by two and
// one of clouds, at phone size a person tells each apart at a glance.
TEST_F(BoardShotTest, IceShowsItsPieceAndCoversJoinWithoutGaps) {
  const std::vector<std::string> pieces{"TDSWOTDSW", "DSWOTDSWO", "SWOTDSWOT", "WOTDSWOTD", "OTDSWOTDS",
                                        "TDSWOTDSW", "DSWOTDSWO", "SWOTDSWOT", "WOTDSWOTD"};
  const std::vector<std::string> blockers{".........", ".II......", ".........", ".LL..CC..", ".LL..CC..",
                                          ".........", "......L.C", ".........", "........."};
  auto& g = Shown(pieces, blockers, "board_blockers");
  auto centre = [this](int row, int column) { return drawn->CellWorldPosition({row, column}); };
  // Rows count up from the bottom: the text's second line is row 7.
  ASSERT_EQ(g.Model().Get(7, 1)->ShapeType(), ShapeType::Sand);
  ASSERT_EQ(g.Model().Get(7, 2)->ShapeType(), ShapeType::Water);
  // The pieces under full ice keep their colours: a sand and a water piece
  // stay far apart.
  EXPECT_GT(Apart(PixelAt(centre(7, 1)), PixelAt(centre(7, 2))), 0.6f) << "the ice hides its piece";

  // Where four plated cells meet, and between two of them, the plate goes on
  // (no gap shows the board under it); the same for clouds.
  const engine::Color plate{0x7d / 255.0f, 0x90 / 255.0f, 0x9f / 255.0f, 1};
  const engine::Color cloud{0xf4 / 255.0f, 0xf4 / 255.0f, 0xff / 255.0f, 1};
  auto between = [&](GridPosition a, GridPosition b) {
    return (drawn->CellWorldPosition(a) + drawn->CellWorldPosition(b)) * 0.5f;
  };
  const struct {
    const char* name;
    engine::Color colour;
    GridPosition low, high;
  } blocks[] = {{"plate", plate, {4, 1}, {5, 2}}, {"cloud", cloud, {4, 5}, {5, 6}}};
  for (const auto& b : blocks) {
    const GridPosition lowRight{b.low.Row, b.high.Column}, highLeft{b.high.Row, b.low.Column};
    const engine::Vector3 joins[] = {between(b.low, b.high), between(b.low, lowRight), between(b.low, highLeft),
                                     between(lowRight, b.high), between(highLeft, b.high)};
    for (const engine::Vector3& at : joins)
      EXPECT_LT(Apart(PixelAt(at), b.colour), 0.15f) << b.name << " at " << at.x << ", " << at.y;
  }
  // A plate and a cloud look nothing alike, nor like the bare board, in the
  // corners their pieces leave free.
  const float corner = 0.38f * drawn->CellOffset().x;
  auto cornerOf = [&](int row, int column) {
    const engine::Vector3 c = centre(row, column);
    return PixelAt({c.x - corner, c.y + corner, 0});
  };
  const engine::Color plated = cornerOf(2, 6), clouded = cornerOf(2, 8), bare = cornerOf(2, 7);
  EXPECT_GT(Apart(plated, clouded), 0.5f);
  EXPECT_GT(Apart(plated, bare), 0.3f);
  EXPECT_GT(Apart(clouded, bare), 0.3f);
}

}  // namespace
