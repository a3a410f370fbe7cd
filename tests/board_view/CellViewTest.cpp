// The cell view's bookkeeping: piece slots, registered sprites by tag and
// id, effects by tag, attachment, and the small views the board places in
// cells (covers, digged objects, ports, the null piece picture).

#include <stdexcept>

#include "PieceViewsTestSupport.h"
#include "board/effects/PlateCtrl.h"
#include "engine/motion/ParticleSystem.h"

namespace {
using namespace pieceviewtest;
using board_view::PieceTemplates::Cell;

// Each test starts with an empty cell of its own, and the helpers make views that are not yet in
// it. Putting one in usually takes two calls: an attach call makes it a child of one of the cell's
// containers, and a set or register call records it so that the cell can find it again.
class CellViewTest : public PieceViewsTest {
 protected:
  void SetUp() override {
    PieceViewsTest::SetUp();
    cell = Make<CellView>(Cell);
    // Away from the origin, world and local positions differ, so a detach that mixes them up shows
    // in the piece's position.
    cell->SetPosition({3, 3, 0});
  }
  framework::PooledSpriteView* Sprite() {
    return Make<framework::PooledSpriteView>(framework::ViewTemplates::SpriteView);
  }
  ShapeView* Piece(ShapeType type = ShapeType::Timber) {
    auto* piece = Make<ShapeView>(board_view::PieceTemplates::Shape);
    piece->SetType(type);
    return piece;
  }
  // The tag is what DetachEffectView searches by, so it is set here, before a test registers the
  // effect.
  framework::PooledParticleSystemView* Effect(const std::string& tag) {
    auto* e = Make<framework::PooledParticleSystemView>(framework::ViewTemplates::ParticleSystemView);
    e->SetTag(tag);
    return e;
  }
  CellView* cell = nullptr;
};

TEST_F(CellViewTest, AFreshCellHoldsNoPiece) {
  EXPECT_FALSE(cell->ContainsShapeView());
  EXPECT_EQ(cell->ShapeView(), nullptr);
  EXPECT_EQ(cell->JoinShapeView(), nullptr);
  EXPECT_EQ(cell->ShapeSpriteView(), nullptr);
  EXPECT_EQ(cell->JoinShapeSpriteView(), nullptr);
}

// A piece slot answers an empty detach with null, where the registered sprites below throw.
TEST_F(CellViewTest, DetachingTwiceGivesThePieceThenNone) {
  ShapeView* piece = Piece();
  // The piece stands 0.2 and 0.1 off the cell's centre at (3, 3). Attaching must not pull it to
  // the centre, and detaching must not leave it at the local (0.2, 0.1, 0).
  piece->SetPosition({3.2f, 3.1f, 0});
  cell->AttachShapeContainerView(*piece);
  cell->SetShapeSpriteView(piece);
  ASSERT_TRUE(cell->ContainsShapeView());
  EXPECT_EQ(cell->ShapeView(), piece);
  EXPECT_EQ(cell->ShapeView()->Type(), ShapeType::Timber);

  auto* first = cell->DetachShapeView();
  EXPECT_EQ(first, piece);
  EXPECT_FALSE(cell->ContainsShapeView());
  EXPECT_EQ(piece->Parent(), nullptr);
  EXPECT_TRUE(NearV(piece->Position(), {3.2f, 3.1f, 0}));  // keeps its world position
  EXPECT_EQ(cell->DetachShapeView(), nullptr);
  EXPECT_FALSE(cell->ContainsShapeView());
}

// The null picture is no piece, by either side's setter.
TEST_F(CellViewTest, TheNullPictureEmptiesTheSlot) {
  // This is a separate object from NullShapeView::Instance(), which is used for the join slot
  // below, so the cell cannot know the null picture by one address alone.
  NullShapeView null;
  cell->SetShapeSpriteView(Piece());
  cell->SetShapeSpriteView(&null);
  EXPECT_FALSE(cell->ContainsShapeView());
  EXPECT_EQ(cell->ShapeSpriteView(), nullptr);
  // The slot is filled again first, otherwise the check after the model-side setter would pass on
  // a slot that was already empty.
  cell->SetShapeView(Piece());
  cell->SetShapeView(&null);
  EXPECT_FALSE(cell->ContainsShapeView());
  cell->SetJoinShapeSpriteView(&NullShapeView::Instance());
  EXPECT_EQ(cell->JoinShapeView(), nullptr);
  EXPECT_EQ(cell->DetachJoinShapeView(), nullptr);
}

// The model-side setters take the general piece view, but a drawn cell can only hold drawn ones.
// Null empties the slot, while a headless view raises invalid_argument instead of being dropped
// silently.
TEST_F(CellViewTest, ModelSlotsTakeDrawnPicturesOnly) {
  ShapeView* piece = Piece(ShapeType::Dirt);
  cell->SetShapeView(piece);
  EXPECT_TRUE(cell->ContainsShapeView());
  cell->SetJoinShapeView(piece);
  EXPECT_EQ(cell->JoinShapeView(), piece);
  cell->SetShapeView(nullptr);
  EXPECT_FALSE(cell->ContainsShapeView());
  HeadlessShapeView headless(ShapeType::Sand);
  EXPECT_THROW(cell->SetShapeView(&headless), std::invalid_argument);
}

TEST_F(CellViewTest, AttachingResetsTurnScaleAndColour) {
  ShapeView* piece = Piece();
  // Turn, scale and alpha all start away from their defaults, so each check after attaching proves
  // a reset. A view that comes in turned or faded must not keep that look in its new cell.
  piece->SetLocalEulerAngles(0, 0, 40);
  piece->SetLocalScale(2.5f);
  piece->SetColorAlpha(0.2f);
  cell->AttachShapeContainerView(*piece);
  EXPECT_EQ(piece->Parent(), cell->ShapeContainer()->Transform());
  EXPECT_TRUE(NearV(piece->LocalEulerAngles(), {0, 0, 0}));
  EXPECT_TRUE(NearV(piece->LocalScale(), {1, 1, 1}));
  EXPECT_FLOAT_EQ(piece->ColorAlpha(), 1.0f);

  auto* highlight = Make<framework::PooledSpriteView>(framework::ViewTemplates::SpriteView);
  cell->AttachHighlightContainerView(*highlight);
  cell->SetHighlightView(highlight);
  EXPECT_TRUE(cell->ContainsHighlightView());
  EXPECT_EQ(cell->DetachHighlightView(), highlight);
  EXPECT_EQ(highlight->Parent(), nullptr);
  EXPECT_FALSE(cell->ContainsHighlightView());
}

TEST_F(CellViewTest, RegisteredSpritesAreFoundByTagAndId) {
  auto* ice = Sprite();
  cell->AttachView(cell->TopContainer(), *ice);
  // After the tag come the id, the sorting layer and the order: id 3, layer 5, order 12. Tag and
  // id together form the key, and the top and bottom sprites are kept apart, so the same key is
  // not found at the bottom.
  cell->RegisterTopSpriteView(*ice, "ice", 3, 5, 12);
  EXPECT_EQ(ice->SortingLayerID(), 5);
  EXPECT_EQ(ice->SortingOrder(), 12);
  EXPECT_TRUE(cell->ContainsTopSpriteView("ice", 3));
  EXPECT_FALSE(cell->ContainsTopSpriteView("ice", 4));
  EXPECT_FALSE(cell->ContainsBottomSpriteView("ice", 3));
  EXPECT_EQ(cell->GetTopSpriteView("ice", 3), ice);
  // Asking with Contains is harmless, but Get and Detach throw for an unknown key, so callers
  // check first when a sprite may be absent.
  EXPECT_THROW(cell->GetTopSpriteView("pin", 3), std::out_of_range);
  EXPECT_THROW(cell->GetBottomSpriteView("ice", 3), std::out_of_range);

  EXPECT_EQ(cell->DetachTopSpriteView("ice", 3), ice);
  EXPECT_EQ(ice->Parent(), nullptr);
  EXPECT_FALSE(cell->ContainsTopSpriteView("ice", 3));
  EXPECT_THROW(cell->DetachTopSpriteView("ice", 3), std::out_of_range);
}

TEST_F(CellViewTest, ASecondSpriteUnderTheSameTagAndIdTakesTheFirstOut) {
  // The sprites come from a pool so that IsFree can show whether the replaced one was really given
  // back and not just unparented.
  framework::DynamicObjectPool<framework::PooledSpriteView> pool([this] { return Sprite(); });
  auto* first = pool.Pop();
  auto* second = pool.Pop();
  cell->AttachView(cell->BottomContainer(), *first);
  cell->RegisterBottomSpriteView(*first, "plate", 1, 0, 0);
  cell->AttachView(cell->BottomContainer(), *second);
  cell->RegisterBottomSpriteView(*second, "plate", 1, 0, 0);

  EXPECT_EQ(cell->GetBottomSpriteView("plate", 1), second);
  EXPECT_EQ(first->Parent(), nullptr);  // no longer drawn in the cell
  EXPECT_TRUE(first->IsFree());         // back in its pool
  EXPECT_FALSE(second->IsFree());
  // The same sprite again is no replacement.
  cell->RegisterBottomSpriteView(*second, "plate", 1, 0, 3);
  // Registering the sprite already held under this key must not free it, or the pool could hand
  // out a picture still in use. Only its sorting changes, here from order 0 to 3.
  EXPECT_FALSE(second->IsFree());
  EXPECT_EQ(second->SortingOrder(), 3);
}

// The sprite is destroyed without being detached, so its entry is still there and the cell itself
// has to notice that the object is gone.
TEST_F(CellViewTest, ADestroyedSpriteCountsAsGone) {
  auto* ice = Sprite();
  cell->RegisterTopSpriteView(*ice, "ice", 1, 0, 0);
  engine::Destroy(&ice->GetGameObject());
  Frames(1);
  EXPECT_FALSE(cell->ContainsTopSpriteView("ice", 1));
  EXPECT_THROW(cell->DetachTopSpriteView("ice", 1), std::out_of_range);
}

// Unlike sprites, several effects may share a tag. The two "Boom" effects leave in the order they
// were registered, a third request gives null, and of the three only "Flash" is still counted.
TEST_F(CellViewTest, EffectsAreTakenOutByTagFirstRegisteredFirst) {
  auto* a = Effect("Boom");
  auto* b = Effect("Boom");
  auto* c = Effect("Flash");
  for (auto* e : {a, b, c}) {
    cell->AttachView(cell->AdditionContainer(), *e);
    cell->RegisterEffectView(*e);
  }
  EXPECT_EQ(cell->DetachEffectView("Boom"), a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(cell->DetachEffectView("Boom"), b);
  EXPECT_EQ(cell->DetachEffectView("Boom"), nullptr);
  EXPECT_EQ(cell->EffectViewCount(), 1u);
}

// The cell keeps no separate answer that could drift: switching it off must show on the collider
// component as well as on the cell.
TEST_F(CellViewTest, TheColliderFollowsTheModel) {
  auto* collider = Make<CellColliderView>(board_view::PieceTemplates::CellCollider);
  cell->SetCollider(collider->Collider.Get());
  EXPECT_TRUE(cell->ColliderEnabled());
  cell->SetColliderEnabled(false);
  EXPECT_FALSE(collider->Collider->Enabled());
  EXPECT_FALSE(cell->ColliderEnabled());
}

TEST(NullShapeViewTest, KeepsWhatItIsToldExceptTheDrawSize) {
  NullShapeView view;
  view.SetDrawModeWidth(3);
  view.SetDrawModeHeight(4);
  view.SetSortingOrder(9);
  view.SetColorAlpha(0.25f);
  EXPECT_EQ(view.DrawModeWidth(), 0);
  EXPECT_EQ(view.DrawModeHeight(), 0);
  EXPECT_EQ(view.SortingOrder(), 9);
  EXPECT_FLOAT_EQ(view.ColorAlpha(), 0.25f);
  EXPECT_TRUE(view.IsFree());
  EXPECT_FALSE(view.IsDrawModeSimple());
  EXPECT_EQ(view.Type(), ShapeType::Empty);
  view.Free();  // does nothing
  EXPECT_EQ(&NullShapeView::Instance(), &NullShapeView::Instance());
}

// Contains answers false, but reading a picture throws, so code that may meet this view must ask
// before it reads.
TEST(NullCellViewTest, RaisesForPicturesAndIgnoresRegistrations) {
  NullCellView& view = NullCellView::Instance();
  EXPECT_FALSE(view.ContainsShapeView());
  EXPECT_FALSE(view.ContainsTopSpriteView("ice", 0));
  EXPECT_THROW(view.ShapeView(), std::logic_error);
  EXPECT_THROW(view.JoinShapeView(), std::logic_error);
  view.SetShapeView(nullptr);
  EXPECT_FALSE(view.ContainsShapeView());
}

// ---- covers

struct CoverCase {
  const char* name;
  bool top, right, bottom, left;
  // Only the upper left corner varies between cases; State gives the other three default values.
  PlateCornerType leftUpInner, leftUpOuter;
  std::vector<const char*> shown;  // parts that must be on (every other side and corner part off)
};

class CoverViewTest : public PieceViewsTest, public ::testing::WithParamInterface<CoverCase> {};

// Every side and corner gets an entry, even when it is off, because UpdateState throws on a state
// that lacks a side.
CoverBorderState State(const CoverCase& c) {
  using N = GridNeighbor::NeighborType;
  CoverBorderState s;
  s.BordersState[N::Top] = c.top;
  s.BordersState[N::Right] = c.right;
  s.BordersState[N::Bottom] = c.bottom;
  s.BordersState[N::Left] = c.left;
  s.CornersState[N::TopAndLeft] = {c.leftUpInner, c.leftUpOuter};
  // The default corner state must show nothing: no case lists a part of these three corners, so
  // any that came on would fail the test.
  s.CornersState[N::TopAndRight] = {};
  s.CornersState[N::BottomAndRight] = {};
  s.CornersState[N::BottomAndLeft] = {};
  return s;
}

TEST_P(CoverViewTest, ShowsExactlyTheBordersAndCornersOfItsState) {
  const CoverCase& c = GetParam();
  auto* cover = Make<CoverView>(board_view::PieceTemplates::Plate);
  // The base, 4 borders and 16 corner parts make 21: each of the four corners has an inner and an
  // outer part, both in a solid and a rounded form.
  ASSERT_EQ(cover->SpriteViews.size(), 21u);
  EXPECT_EQ(cover->SpriteViews[0], cover->BaseSprite);
  cover->UpdateState(State(c));
  for (framework::SpriteView* part : cover->SpriteViews) {
    // The base is neither a side nor a corner, so the cases say nothing about it.
    if (part == cover->BaseSprite) continue;
    const std::string name = part->GetGameObject().Name();
    const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
    EXPECT_EQ(part->GetGameObject().ActiveSelf(), expected) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, CoverViewTest,
    ::testing::Values(
        CoverCase{"top_and_solid_inner_rounded_outer", true, false, false, false, PlateCornerType::Solid,
                  PlateCornerType::Rounded, {"TopBorder", "LeftUpSolidInnerCorner", "LeftUpRoundedOuterCorner"}},
        CoverCase{"all_borders_no_corners", true, true, true, true, PlateCornerType::Disabled,
                  PlateCornerType::Disabled, {"TopBorder", "RightBorder", "BottomBorder", "LeftBorder"}},
        CoverCase{"nothing", false, false, false, false, PlateCornerType::Disabled, PlateCornerType::Disabled, {}},
        CoverCase{"rounded_inner_solid_outer", false, false, false, true, PlateCornerType::Rounded,
                  PlateCornerType::Solid, {"LeftBorder", "LeftUpRoundedInnerCorner", "LeftUpSolidOuterCorner"}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) {
      return test_support::CaseName(info.index, info.param.name);
    });

TEST_F(PieceViewsTest, ACoverStateWithoutASideChangesNothing) {
  auto* cover = Make<CoverView>(board_view::PieceTemplates::Cloud);
  CoverBorderState state;
  // Only the top is given, and as off. The top border still being on after the throw shows that
  // UpdateState changes no part before it has found the state incomplete.
  state.BordersState[GridNeighbor::NeighborType::Top] = false;
  EXPECT_THROW(cover->UpdateState(state), std::out_of_range);
  EXPECT_TRUE(cover->TopBorderSprite->GetGameObject().ActiveSelf());
}

// ---- digged objects and ports

TEST_F(PieceViewsTest, ADiggedPictureFitsItsBoxKeepingItsProportions) {
  auto* digged = Make<DiggedView>(board_view::PieceTemplates::Digged);
  // The box is wider than high, so its height sets the scale. Stretching to the box would give 3 x
  // 2 and fitting the width 3 x 3; both fail the checks below.
  digged->Init(ShapeType::Timber, {4, 5, 0}, {3, 2});
  ASSERT_NE(digged->Sprite(), nullptr);
  EXPECT_TRUE(NearV(digged->Position(), {4, 5, 0}));
  // A square picture in a 3 x 2 box: as high as the box, as wide as high.
  const engine::Vector2 b = digged->BoundsSize();
  EXPECT_NEAR(b.x, 2.0f, 1e-3f);
  EXPECT_NEAR(b.y, 2.0f, 1e-3f);
}

TEST_F(PieceViewsTest, PortsHideTheirTint) {
  auto* ports = Make<PortsView>(board_view::PieceTemplates::Ports);
  // Shown first, so that the inactive object afterwards is the work of Hide and not how the
  // template starts.
  ports->Show(true);
  EXPECT_TRUE(ports->GetGameObject().ActiveSelf());
  ports->Hide();
  EXPECT_FALSE(ports->GetGameObject().ActiveSelf());
}

}  // namespace
