// What the board model asks of its view that the headless and the drawn view
// must carry out alike: a picture covered by a moved piece is freed, a
// simultaneous shift turns the pictures the way the model turns the pieces,
// the ice's sounds come at the same changes, and drawing takes none of the
// game's random draws.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardViewTestSupport.h"
#include "board/effects/IceCtrl.h"
#include "framework/views/PooledViews.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;
using Speed = framework::AnimationManager::AnimationSpeed;

enum class Kind { Headless, Drawn };
void PrintTo(Kind kind, std::ostream* os) { *os << (kind == Kind::Drawn ? "Drawn" : "Headless"); }

// A board of generated pieces on the view of that kind.
class OnEitherView : public BoardViewTest {
 protected:
  GridCtrl& BuildBoard(Kind kind, const std::vector<std::string>& blockers = {}) {
    kind_ = kind;
    GridView* view = nullptr;
    if (kind == Kind::Drawn) {
      view = &NewDrawnView();
    } else {
      headless = std::make_unique<HeadlessGridView>(host);
      view = headless.get();
    }
    return Build(*view, board_test::PartFromText(Nine(), blockers));
  }
  bool IsDrawn() const { return kind_ == Kind::Drawn; }
  GridView& View() { return IsDrawn() ? static_cast<GridView&>(*drawn) : *headless; }
  // The plain piece pictures that are out.
  int LivePictures() {
    return IsDrawn() ? boardviewtest::TakenCount(drawn->Pool("shapeViewPool")) : headless->LiveShapeViews();
  }

 private:
  Kind kind_ = Kind::Headless;
};

class BothViews : public OnEitherView, public ::testing::WithParamInterface<Kind> {};

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::Drawn ? "Drawn" : "Headless";
}

// A piece moved onto a cell that still shows another picture frees that
// picture; onto a cell that shows none it frees nothing.
TEST_P(BothViews, APieceMovedOverAShownPictureFreesIt) {
  auto& board = BuildBoard(GetParam());
  ICellCtrl& from = *board.Model().Get(5, 5);
  ICellCtrl& to = *board.Model().Get(4, 5);
  IShapeView* moving = from.ShapeView();
  IShapeView* covered = to.ShapeView();
  ASSERT_NE(moving, nullptr);
  ASSERT_NE(covered, nullptr);
  const int live = LivePictures();
  View().MoveShape(from, to);
  EXPECT_EQ(to.ShapeView(), moving);
  EXPECT_FALSE(from.ContainsShapeView());
  EXPECT_EQ(LivePictures(), live - 1) << "the covered picture went back";
  if (IsDrawn()) {
    auto* pooled = dynamic_cast<framework::IPooledView*>(covered);
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pooled->IsFree());
  }
  // Back into the emptied cell: nothing is covered, nothing freed.
  View().MoveShape(to, from);
  EXPECT_EQ(from.ShapeView(), moving);
  EXPECT_EQ(LivePictures(), live - 1);
}

// A row of four shifted at once: each cell shows the picture of the cell
// before it, the last one's going to the first, as the model's rotation hands
// each cell the piece before it.
TEST_P(BothViews, ASimultaneousShiftTurnsThePicturesAsTheModelTurnsThePieces) {
  auto& board = BuildBoard(GetParam());
  std::vector<ICellCtrl*> row;
  for (int c = 0; c < 4; ++c) row.push_back(board.Model().Get(2, c));
  const std::vector<ShapeType> types{ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water};
  for (int c = 0; c < 4; ++c) board.ReplaceShape(*row[static_cast<std::size_t>(c)], types[static_cast<std::size_t>(c)]);
  std::vector<std::unique_ptr<::Shape>> shapes;
  for (auto* cell : row) shapes.push_back(cell->Model().ExchangeShape(std::make_unique<::Shape>()));
  for (std::size_t i = 0; i < row.size(); ++i)
    board.Model().SetShape(*row[i], std::move(shapes[(i + row.size() - 1) % row.size()]));
  View().ShiftShapesSimultanious(row, 0);
  for (std::size_t i = 0; i < row.size(); ++i) {
    ASSERT_TRUE(row[i]->ContainsShapeView()) << i;
    EXPECT_EQ(row[i]->ShapeView()->Type(), row[i]->ShapeType()) << "cell " << i;
    EXPECT_EQ(row[i]->ShapeType(), types[(i + row.size() - 1) % row.size()]) << "cell " << i;
  }
}

// The ice's sounds through its own controller, once every wave has played:
// cracking full ice sounds the release of the old state and nothing for the
// cracked one; strengthening it sounds the release and then the freeze; a
// blast sounds the release.
struct IceChange {
  const char* name;
  const char* ice;  // the ice at (4, 4)
  std::function<void(IceCtrl&, CellEffectManager&, ICellCtrl&)> change;
  std::vector<framework::TypeAudio> sounds;
};

void PrintTo(const IceChange& c, std::ostream* os) { *os << c.name; }

class IceSounds : public OnEitherView, public ::testing::WithParamInterface<std::tuple<Kind, IceChange>> {};

TEST_P(IceSounds, ComeAtTheSameChangesInBothViews) {
  const auto& [kind, c] = GetParam();
  std::vector<std::string> blockers = Nine();
  blockers[4][4] = c.ice[0];
  auto& board = BuildBoard(kind, blockers);
  Seconds(1);  // the level's ice has settled
  const std::size_t before = sound.Played().size();
  auto& effects = board.CellEffectManager();
  ASSERT_EQ(effects.GetCtrls(CellEffectType::Ice).size(), 1u);
  auto& ice = *dynamic_cast<IceCtrl*>(*effects.GetCtrls(CellEffectType::Ice).begin());
  c.change(ice, effects, *board.Model().Get(4, 4));
  Seconds(1);  // the freezing wave has reached the cell
  const std::vector<framework::TypeAudio> played(sound.Played().begin() + static_cast<std::ptrdiff_t>(before),
                                                 sound.Played().end());
  EXPECT_EQ(played, c.sounds);
}

using TA = framework::TypeAudio;
const IceChange kIceChanges[] = {
    {"Cracks", "I", [](IceCtrl& ice, CellEffectManager&, ICellCtrl&) { ice.DecBlock(); }, {TA::UNBLOCK_SOUND}},
    {"Strengthens", "H",
     [](IceCtrl&, CellEffectManager& effects, ICellCtrl& cell) {
       effects.TryApplyEffect(CellEffectType::Ice, nullptr, &cell.Model(), {});
     },
     {TA::UNBLOCK_SOUND, TA::BLOCK_ICE_SOUND}},
    {"Breaks", "H", [](IceCtrl& ice, CellEffectManager&, ICellCtrl&) { ice.DecBlock(); }, {TA::UNBLOCK_SOUND}},
    {"Blasted", "I", [](IceCtrl& ice, CellEffectManager&, ICellCtrl&) { ice.UnBlock(); }, {TA::UNBLOCK_SOUND}},
};

INSTANTIATE_TEST_SUITE_P(Views, BothViews, ::testing::Values(Kind::Headless, Kind::Drawn), KindName);
INSTANTIATE_TEST_SUITE_P(Changes, IceSounds,
                         ::testing::Combine(::testing::Values(Kind::Headless, Kind::Drawn),
                                            ::testing::ValuesIn(kIceChanges)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) + "_" +
                                  (std::get<0>(info.param) == Kind::Drawn ? "Drawn" : "Headless");
                         });

// Tile pictures and effects are no game draws: building a drawn board and
// bursting its pieces leaves the game's random stream where a headless board
// leaves it.
TEST_F(OnEitherView, DrawingTakesNoneOfTheGamesRandomDraws) {
  auto draws = [this](Kind kind) {
    engine::Random::Seed(21);
    auto& board = BuildBoard(kind, Nine("I........"));
    for (int column = 0; column < 9; ++column) View().BlowUpShapeSimultaneous(*board.Model().Get(4, column), nullptr);
    E().StepSeconds(0.5);
    std::string pieces;
    board.Model().ForEachCell([&pieces](ICellCtrl& cell) { pieces += board_test::LetterOf(cell.ShapeType()); });
    return std::pair{pieces, engine::Random::Range(0, 1 << 30)};
  };
  const auto fromHeadless = draws(Kind::Headless);
  const auto fromDrawn = draws(Kind::Drawn);
  EXPECT_EQ(fromDrawn.first, fromHeadless.first);
  EXPECT_EQ(fromDrawn.second, fromHeadless.second);
}

}  // namespace
