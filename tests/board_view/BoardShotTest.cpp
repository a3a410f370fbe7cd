// A drawn 9 x 9 board with pieces and blockers, written as a picture with
// GAME_TEST_SHOTS=DIR.

#include "BoardViewTestSupport.h"

namespace {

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

}  // namespace
