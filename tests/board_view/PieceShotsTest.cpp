// Every piece picture and special kind drawn into one frame, with a few
// board cells under the grid shadow overlay, checked by a few pixels and
// written as "board_pieces.png" for a person to look at (GAME_TEST_SHOTS=DIR).

#include "PieceViewsTestSupport.h"
#include "board/effects/PlateCtrl.h"
#include "board_view/BoardOverlays.h"
#include "engine/Resources.h"

namespace {
using namespace pieceviewtest;
namespace T = board_view::PieceTemplates;

class PieceShotsTest : public PieceViewsTest {
 protected:
  // The drawn board's layers: pieces lie between covers and ice, the
  // tutorials' overlay above them all.
  static constexpr int kCoverLayer = 20, kIceLayer = 40, kOverlayLayer = 70;

  void SetUp() override { Start(1000, 832, 64); }

  framework::PooledSpriteView* Sprite(const std::string& sprite, engine::Vector3 at, int order = 0) {
    auto* v = Make<framework::PooledSpriteView>(framework::ViewTemplates::SpriteView);
    v->SetSprite(engine::Resources::LoadSprite(sprite));
    v->SetPosition(at);
    v->SetSortingOrder(order);
    return v;
  }
};

TEST_F(PieceShotsTest, EveryPieceAndSpecialKindAndCellsUnderTheOverlay) {
  // The special pieces and their pairings, as their own views.
  const std::string_view specials[] = {
      T::ScotchH,          T::ScotchV,         T::RailsH,          T::RailsV,          T::Propeller,
      T::Firework,         T::Monster,         T::Snowman,         T::SnowmanStrong,   T::ScotchHScotchV,
      T::ScotchHRailsH,    T::ScotchVRailsH,   T::ScotchHRailsV,   T::ScotchVRailsV,   T::ScotchHFirework,
      T::ScotchVFirework,  T::RailsRails,      T::RailsHPropeller, T::RailsVPropeller, T::RailsHFirework,
      T::RailsVFirework,   T::PropellerPropeller, T::PropellerFirework, T::FireworkFirework};
  constexpr float kStep = 1.25f;
  for (std::size_t i = 0; i < std::size(specials); ++i) {
    auto* v = Make<framework::CompositeSpriteView>(specials[i]);
    v->SetPosition({0.8f + kStep * static_cast<float>(i % 12), 12.1f - kStep * static_cast<float>(i / 12), 0});
  }

  // Plain pieces drawn as one picture (the zone's pieces, the crystal, the
  // pairings without a view of their own, bonuses and blockers).
  const char* plain[] = {"Timber", "Dirt",   "Sand",    "Water",           "Stone",          "Lego",
                         "Crystal", "Dynamite", "Chest", "ScotchVScotchV", "ScotchHPropeller", "ScotchVPropeller",
                         "Gul",    "Guided", "MonsterHat", "MonsterBomb"};
  for (std::size_t i = 0; i < std::size(plain); ++i) {
    auto* v = Make<ShapeView>(T::Shape);
    v->SetSprite(engine::Resources::LoadSprite(std::string("Sprites/shapes/resource_") + plain[i]));
    v->SetPosition({0.8f + kStep * static_cast<float>(i % 12), 9.4f - kStep * static_cast<float>(i / 12), 0});
  }

  // Blocker decorations: full and half ice, the two gum layers, plate and cloud covers.
  const float y = 6.7f;
  Sprite("Sprites/blocker_ice/ice_full", {0.8f, y, 0});
  Sprite("Sprites/blocker_ice/ice_half", {2.05f, y, 0});
  Sprite("Sprites/blocker_pinned/gum1", {3.3f, y, 0});
  Sprite("Sprites/blocker_pinned/gum2", {4.55f, y, 0});
  using N = GridNeighbor::NeighborType;
  CoverBorderState state;
  for (N n : {N::Top, N::Right, N::Bottom, N::Left}) state.BordersState[n] = true;
  for (N n : {N::TopAndLeft, N::TopAndRight, N::BottomAndRight, N::BottomAndLeft})
    state.CornersState[n] = {PlateCornerType::Disabled, PlateCornerType::Rounded};
  auto* plate = Make<CoverView>(T::Plate);
  plate->SetPosition({5.8f, y, 0});
  plate->UpdateState(state);
  auto* cloud = Make<CoverView>(T::Cloud);
  cloud->SetPosition({7.05f, y, 0});
  cloud->UpdateState(state);
  auto* digged = Make<DiggedView>(T::Digged);
  digged->Init(ShapeType::Timber, {8.3f, y, 0}, {1, 1});
  auto* chest = Make<DiggedView>(T::Digged);  // the zone's digged chest, three cells by two
  chest->Init(ShapeType::Chest, {10.6f, y, 0}, {3, 2});
  ASSERT_NE(chest->Sprite(), nullptr);

  // A small board: tiles, pieces, ice and a plate, under the shadow overlay
  // that lights the cells whose colliders are on.
  GridCtrl& grid = Board({"TDSWO", "DSWOT", "SWOTD", "WOTDS"}, {1.5f, 1.0f, 0});
  for (CellView* cell : cellViews) {
    auto* tile = Make<framework::PooledSpriteView>(T::Tile);
    tile->SetPosition(cell->Position());
    cell->AttachView(cell->TileContainer(), *tile);
    tile->SetSortingOrder(-10);
    cell->SetTileView(tile);
  }
  CellView* iced = CellViewOf(*grid.Model().Get(2, 1));
  auto* ice = Sprite("Sprites/blocker_ice/ice_full", iced->Position(), 5);
  iced->AttachView(iced->TopContainer(), *ice);
  iced->RegisterTopSpriteView(*ice, "ice", 1, kIceLayer, 5);
  CellView* plated = CellViewOf(*grid.Model().Get(0, 3));
  auto* cover = Make<CoverView>(T::Plate);
  cover->SetPosition(plated->Position());
  cover->UpdateState(state);
  plated->AttachView(plated->BottomContainer(), *cover);
  cover->SetSortingOrder(-5);
  plated->RegisterBottomSpriteView(*cover, "plate", 1, kCoverLayer, -5);

  auto* overlay = Make<GridShadowOverlayCtrl>(T::GridShadowOverlay);
  overlay->SetPosition({3.5f, 2.5f, 0});
  overlay->SetLocalScale(engine::Vector3{6.0f, 4.8f, 1});
  overlay->SetSortingLayerID(kOverlayLayer);
  overlay->SetSortingOrder(50);
  overlay->Init(grid);
  for (auto [r, c] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {0, 3}}) grid.SetCellCtrlColliderEnable(r, c, true);

  Frames(2);
  // Two stones: cell (1, 2) lit, cell (3, 4) in the shade.
  const engine::Color lit = WorldPixel(1.5f + 2, 1.0f + 1);
  const engine::Color dark = WorldPixel(1.5f + 4, 1.0f + 3);
  EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.3f);
  Shot("board_pieces");
}

}  // namespace
