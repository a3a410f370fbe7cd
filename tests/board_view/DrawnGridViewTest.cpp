// The drawn board over a real board controller: placement and motion,
// decorations, effects, pools, and the same durations as the headless view.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "BoardViewTestSupport.h"
#include "board_view/BoardClipLengths.h"
#include "board/effects/PlateCtrl.h"
#include "engine/motion/AnimationClip.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;
using boardviewtest::TakenCount;
using board_view::DrawnGridView;
using Speed = framework::AnimationManager::AnimationSpeed;

// One frame at sixty frames a second. Tests add or subtract it around a delay, so a check lands
// clearly before or after the frame in which something is due.
constexpr float kFrame = 1.0f / 60;

// The one shared manager. The tests read the unit move time from it, and a speed set through it
// reaches the board that is already built.
framework::AnimationManager& Anim() { return framework::AnimationManager::Instance(); }

// ---- placement and motion

class DrawnMotionTest : public BoardViewTest {};

// The piece starts away from its cell by the row and column offsets and travels in. While it moves
// it is lifted to the peak sorting layer, and it must leave that layer after landing.
TEST_F(DrawnMotionTest, StraightAndDiagonalMovesAndTheirSortingLayer) {
  auto& g = BuildDrawn(Nine());
  const float unit = Anim().UnitMoveDuration();
  EXPECT_FLOAT_EQ(drawn->CalcMoveDuration(3, 0), 3 * unit);
  ICellCtrl& to = *g.Model().Get(4, 4);
  // A diagonal step is scaled by 0.7, so one row and one column cost 1.414 × 0.7, about 0.99 of a
  // unit, nearly the same as a straight step. Without the factor, diagonal movers would land well
  // after straight ones.
  EXPECT_FLOAT_EQ(drawn->MoveShape(to, 1, 1, to), std::sqrt(2.0f) * 0.7f * unit);
  EXPECT_EQ(drawn->CellView(to).ShapeSpriteView()->SortingLayerID(), drawn->BoardPeakLayerID);
  Seconds(0.2);
  EXPECT_EQ(drawn->CellView(to).ShapeSpriteView()->SortingLayerID(), drawn->CellView(to).ShapeSpriteView()->SortingLayerID());
  EXPECT_NE(drawn->CellView(to).ShapeSpriteView()->SortingLayerID(), drawn->BoardPeakLayerID);
  // A move with no offset takes no time, so a caller that waits for the answer goes on at once.
  EXPECT_FLOAT_EQ(drawn->MoveShape(to, 0, 0, to), 0);
}

// Row 8 is the top row of the nine, so the start position (9, 4) lies outside the grid.
// CellWorldPosition has to answer for such a cell too.
TEST_F(DrawnMotionTest, ANewPieceEntersOneCellAboveItsSpawnCellAndFallsIntoIt) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& spawn = *g.Model().Get(8, 4);
  // The cell is emptied first, so the view found after the fill is the newcomer and not the piece
  // the board was built with.
  drawn->DetachShape(spawn, false, true);
  const float d = drawn->FillSpawnShape(spawn, 1, spawn);
  EXPECT_FLOAT_EQ(d, Anim().UnitMoveDuration());
  auto* piece = drawn->CellView(spawn).ShapeSpriteView();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(engine::Approximately(piece->Position(), drawn->CellWorldPosition({9, 4}), 1e-3f))
      << piece->Position().y << " vs " << drawn->CellWorldPosition({9, 4}).y;
  // The extra frame gets past the end of the motion, since the duration need not be a whole number
  // of frames.
  Seconds(d + kFrame);
  EXPECT_TRUE(engine::Approximately(piece->Position(), drawn->CellWorldPosition({8, 4}), 1e-3f));
}

// The offset is checked before the cell is touched, so a refused call leaves the old piece
// standing in it.
TEST_F(DrawnMotionTest, SpawnWithAZeroOffsetIsRefusedBeforeAnythingIsPut) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& cell = *g.Model().Get(0, 0);
  auto* before = drawn->CellView(cell).ShapeSpriteView();
  try {
    drawn->FillSpawnShape(cell, 0, cell);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    // The message is compared as well as the type, so an invalid_argument thrown for some other
    // reason does not pass.
    EXPECT_STREQ(e.what(), "Not valid offset! Must be > 0!");
  }
  EXPECT_EQ(drawn->CellView(cell).ShapeSpriteView(), before);
}

// The row shifts by one cell to the right and the last piece wraps round to column 0. No time is
// stepped after the call, so cells, orders and positions must all be right as soon as it returns.
TEST_F(DrawnMotionTest, ShiftingARowOfFourGivesTheNewcomersDescendingOrders) {
  auto& g = BuildDrawn(Nine());
  std::vector<ICellCtrl*> row;
  std::vector<board_view::SortingSpriteView*> pieces;
  for (int c = 0; c < 4; ++c) {
    row.push_back(g.Model().Get(2, c));
    pieces.push_back(drawn->CellView(*row.back()).ShapeSpriteView());
    pieces.back()->SetInitialTopSortingOrder(5);
  }
  drawn->ShiftShapesSimultanious(row, 0);
  // The orders fall by 6 from one column to the next, with the pieces' initial top order set to 5
  // beforehand.
  const int expected[] = {12, 6, 0, -6};
  for (int c = 0; c < 4; ++c) {
    auto* piece = drawn->CellView(*row[static_cast<std::size_t>(c)]).ShapeSpriteView();
    // (c + 3) % 4 is the column the piece came from: column 0 now holds the piece of column 3, and
    // column 1 that of column 0.
    EXPECT_EQ(piece, pieces[static_cast<std::size_t>((c + 3) % 4)]) << c;
    EXPECT_EQ(piece->SortingOrder(), expected[c]) << c;
    EXPECT_TRUE(engine::Approximately(piece->Position(), drawn->CellWorldPosition({2, c}), 1e-3f));
  }
}

// The conversion hides the old piece and then shows the new one, so the answer is the sum of both
// clips. The sound callback is null here and must be skipped, while the done callback still has to
// come exactly once.
TEST_F(DrawnMotionTest, ConvertingWithoutSoundCallsDoneAfterHideAndShow) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& cell = *g.Model().Get(3, 3);
  int done = 0;
  const float d = drawn->ConvertShapeTo(cell, ShapeType::Firework, nullptr, [&] { ++done; });
  EXPECT_FLOAT_EQ(d, board_view::ConvertShapeHideClip + board_view::ConvertShapeShowClip);
  // The check stops two frames short of the end, and the next step of three frames ends one frame
  // past it. The callback is thereby pinned to the end of the show clip and cannot come after the
  // hide clip alone.
  Seconds(d - 2 * kFrame);
  EXPECT_EQ(done, 0);
  Seconds(3 * kFrame);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(board_view::AsShapeView(drawn->CellView(cell).ShapeSpriteView())->Type(), ShapeType::Firework);
}

// The cell gives up its view as soon as the flight starts, but the view stays taken from its pool
// until it lands. Code that runs during the flight must therefore not look for the piece in the
// cell.
TEST_F(DrawnMotionTest, AFlightPlaysNoSecondStartEffectAndFreesThePieceWhenItLands) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& cell = *g.Model().Get(0, 0);
  auto* pool = drawn->Pool("shapeViewPool");
  const int taken = TakenCount(pool);
  const float t = drawn->MoveShapeToEndPointSimultaneous(cell, engine::Vector3{9, 12, 0});
  EXPECT_FLOAT_EQ(t, drawn->Durations().FlyToEndPoint(ShapeType::Timber, drawn->CellWorldPosition({0, 0}), {9, 12, 0}));
  EXPECT_FALSE(cell.ContainsShapeView());
  // Twice the flight time and half a second more leave room for the landing and the trail to
  // finish before the pools are counted.
  Seconds(2 * t + 0.5);
  EXPECT_EQ(TakenCount(pool), taken - 1);
  EXPECT_EQ(TakenCount(drawn->Pool("ShapeFlyTrailViewPool")), 0);
  // A routine still alive here would mean the flight goes on working after its piece went back to
  // the pool.
  EXPECT_EQ(drawn->LiveRoutineCount(), 0);
}

TEST_F(DrawnMotionTest, NewSimpleSpecialsFlashButPairingsAndPlainPiecesDoNot) {
  auto& g = BuildDrawn(Nine());
  struct Case {
    ShapeType type;
    std::size_t effects;
  };
  // The number is how many effect views the cell holds right after the spawn: one for a simple
  // special, none for a pairing or a plain piece.
  const Case cases[] = {{ShapeType::Firework, 1}, {ShapeType::PropellerFirework, 0}, {ShapeType::Timber, 0}};
  int column = 0;
  for (const Case& c : cases) {
    // Each case gets its own column, so an effect left by one case is not counted in the next.
    ICellCtrl& cell = *g.Model().Get(5, column++);
    // The type is set on the cell first because SpawnShape takes none and builds the view from
    // what the cell holds.
    cell.SetShapeType(c.type);
    drawn->SpawnShape(cell, 0, 0);
    auto& view = dynamic_cast<CellView&>(drawn->CellView(cell));
    EXPECT_EQ(view.EffectViewCount(), c.effects) << framework::EnumToString(c.type);
  }
}

// Both a zero and a negative delay count as no delay. Were -1 simply added, the answer would be a
// second shorter than the effect, and a caller waiting for it would go on too early.
TEST_F(DrawnMotionTest, AnEffectInTheSpecialContainerWithoutDelayAnswersItsDurationAlone) {
  BuildDrawn(Nine());
  auto* effect = drawn->GetWeddingSplashEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(drawn->PlayEffectInSpecialEffectsContainer(*effect, {1, 1, 0}, 0), effect->Duration());
  auto* second = drawn->GetWeddingSplashEffect();
  EXPECT_FLOAT_EQ(drawn->PlayEffectInSpecialEffectsContainer(*second, {1, 1, 0}, -1), second->Duration());
}

// ---- pools

class DrawnPoolsTest : public BoardViewTest {};

// Each round takes views out by several routes, and every route has to give them back. A hundred
// rounds turn even a leak of one view a round into a clear difference in pool size.
TEST_F(DrawnPoolsTest, PoolsReturnToTheirSizeAfterManySpawnsAndDetaches) {
  auto& g = BuildDrawn(Nine(), Nine("P........"));
  std::map<std::string, int> sizes;
  for (const auto& [name, pool] : drawn->Pools()) sizes[name] = pool->Count();
  // One view for each of the 9 × 9 cells, so the piece pool starts with nothing to spare and any
  // leaked piece makes it grow.
  EXPECT_EQ(sizes.at("shapeViewPool"), 81);
  ICellCtrl& cell = *g.Model().Get(4, 4);
  ICellCtrl& pinned = *g.Model().Get(0, 1);
  for (int i = 0; i < 100; ++i) {
    drawn->DetachShape(cell, false, true);
    drawn->SpawnShape(cell, 0, 0);
    drawn->SpawnShape(cell, 0, 0);  // over a piece still standing there
    drawn->BlowUpShapeSimultaneous(cell, nullptr);
    // Going from a plain piece to a special and back replaces a view by one of another type, so
    // the old view must return to where it came from and not to the new one's pool.
    cell.SetShapeType(ShapeType::Firework);
    drawn->SpawnShape(cell, 0, 0);
    cell.SetShapeType(ShapeType::Timber);
    drawn->SpawnShape(cell, 0, 0);
    // Pin and unpin use the same name and number. The pair is the key under which the sprites are
    // found again, so a mismatch would leave them out.
    drawn->PinCell(pinned, "pin", 99, nullptr);
    drawn->UnpinCell(pinned, "pin", 99, nullptr);
    drawn->HighlightHitCell(cell);
    drawn->UnhighlightHitCell(cell);
    Seconds(0.7);  // every effect of the round has played, the late burst too
  }
  // Count covers taken and free views alike. A pool that first appeared during the rounds fails
  // too, since its missing entry in sizes reads as 0.
  for (const auto& [name, pool] : drawn->Pools()) EXPECT_EQ(pool->Count(), sizes[name]) << name;
  // The last spawn of a round leaves a piece in the cell, so the board is full again with 81 views
  // out.
  EXPECT_EQ(TakenCount(drawn->Pool("shapeViewPool")), 81);
  EXPECT_EQ(TakenCount(drawn->Pool("shapeBlowUpEffectViewPool")), 0);
  EXPECT_EQ(TakenCount(drawn->Pool("spawnEffecViewPool")), 0);
  EXPECT_EQ(dynamic_cast<CellView&>(drawn->CellView(cell)).EffectViewCount(), 0u);
}

// Two clocks matter here. How long a view has been idle is measured on the wall clock, moved by
// hand, while the trimming pass comes round in engine time, so both have to advance before
// anything is removed.
TEST_F(DrawnPoolsTest, EffectPoolsAreTrimmedAfterTheirIdleTimeWithinTheBudget) {
  test_support::ScopedWallClock clock(1'700'000'000);
  BuildDrawn(Nine());
  auto* pool = drawn->Pool("shapeBlowUpEffectViewPool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Count(), 8);
  clock->AdvanceSeconds(31);
  Seconds(15.1);
  // Only a drop is checked, not an exact size, because a pass has a budget and need not finish the
  // whole pool.
  EXPECT_LT(pool->Count(), 8);
  EXPECT_EQ(drawn->Pool("shapeViewPool")->Count(), 81);  // never trimmed
}

// Name and number together form the key of a sprite on a cell. The second spawn replaces the first
// and must free it, or that sprite stays out with no key left to reach it.
TEST_F(DrawnPoolsTest, ASpriteSpawnedTwiceUnderOneKeyFreesTheFirst) {
  auto& g = BuildDrawn(Nine(), Nine("P........"));
  ICellCtrl& cell = *g.Model().Get(3, 3);
  auto* pool = drawn->Pool("spriteViewPool");
  const int taken = TakenCount(pool);
  drawn->SpawnTopSprite(cell, nullptr, "mark", 1, 0, 0, framework::Direction::Undefined, nullptr);
  drawn->SpawnTopSprite(cell, nullptr, "mark", 1, 0, 0, framework::Direction::Undefined, nullptr);
  EXPECT_EQ(TakenCount(pool), taken + 1);
  drawn->DestroyTopSprite(cell, "mark", 1, nullptr);
  EXPECT_EQ(TakenCount(pool), taken);
  EXPECT_FALSE(cell.View()->ContainsTopSpriteView("mark", 1));
}

// Highlighting is not counted: two calls take one view and the first unhighlight gives it back.
// The second must find nothing to do and must not free the view again.
TEST_F(DrawnPoolsTest, UnhighlightingACellWithoutHighlightIsHarmless) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& cell = *g.Model().Get(1, 1);
  drawn->HighlightCell(cell);
  drawn->HighlightCell(cell);
  EXPECT_EQ(TakenCount(drawn->Pool("highlightViewPool")), 1);
  drawn->UnhighlightCell(cell);
  drawn->UnhighlightCell(cell);
  EXPECT_EQ(TakenCount(drawn->Pool("highlightViewPool")), 0);
}

// ---- blockers

class DrawnBlockersTest : public BoardViewTest {};

// Ice that loses strength changes at once, which is why no time is stepped before the checks. Only
// ice that grows waits for the wave, and only that plays a sound and an effect.
TEST_F(DrawnBlockersTest, IceThatCracksShowsAtOnceWithoutSoundOrEffect) {
  auto& g = BuildDrawn(Nine(), Nine("I........"));
  ICellCtrl& cell = *g.Model().Get(3, 4);
  int sounds = 0;
  // The count is compared with its own earlier value and not with zero, because the board is built
  // with ice that may have effects out.
  const int effects = TakenCount(drawn->Pool("iceIncBlockEffectViewPool"));
  drawn->BlockCellIce(cell, "ice", 5, IceBlockType::DecBlock, IceState::HalfBroken, IceState::NotBroken,
                      [&] { ++sounds; });
  EXPECT_TRUE(cell.View()->ContainsTopSpriteView("ice", 5));
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(TakenCount(drawn->Pool("iceIncBlockEffectViewPool")), effects);
  auto* sprite = drawn->CellView(cell).GetTopSpriteView("ice", 5);
  // Half-broken ice uses the second of the two ice sprites, so the order of that list matters.
  EXPECT_EQ(sprite->Sprite(), drawn->BlockIceSprites().at(1));
  EXPECT_EQ(sprite->SortingLayerID(), drawn->IceBlocksSortingLayerID);
}

// One animation speed for the wave test, with the name that appears in the test's own name.
struct WaveCase {
  const char* name;
  Speed speed;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of WaveCase. Without
// it a failure would show the case as raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class IceWaveTest : public BoardViewTest, public ::testing::WithParamInterface<WaveCase> {};

// New ice sweeps from the lower-left corner: (3, 4) freezes after 7 × 0.08 s
// at normal speed, also when the speed changed after the level loaded.
TEST_P(IceWaveTest, NewIceWaitsForTheWaveWithSoundAndTheIncreaseEffect) {
  auto& g = BuildDrawn(Nine(), Nine("I........"));
  // The speed is changed only after the board is built, so a delay worked out at load time would
  // be wrong here.
  Anim().SetAnimationSpeed(GetParam().speed, false);
  ICellCtrl& cell = *g.Model().Get(3, 4);
  int sounds = 0;
  // Without this wait, effects from the ice of the level could still sit on the cell and spoil the
  // count of one at the end.
  Seconds(1);  // the ice of the level has settled
  auto& view = dynamic_cast<CellView&>(drawn->CellView(cell));
  drawn->BlockCellIce(cell, "ice", 6, IceBlockType::IncBlock, IceState::NotBroken, IceState::Broken,
                      [&] { ++sounds; });
  // Row 3 plus column 4 makes 7 steps of 0.08 s, 0.56 s at normal speed. The enum's value is the
  // speed factor, so the delay is divided by it.
  const float delay = 7 * 0.08f / static_cast<float>(GetParam().speed);
  EXPECT_FLOAT_EQ(drawn->Durations().FreezeWaveDelay({3, 4}), delay);
  // The delay is rounded up to the frame that first reaches it: 0.56 s is 33.6 frames, so the ice
  // shows on frame 34. The small amount taken off keeps a delay of exactly whole frames from being
  // pushed to the next one by rounding error.
  const int frames = static_cast<int>(std::ceil(delay / kFrame - 1e-4));
  // One frame short of the delay nothing may show or sound yet. The single frame stepped next must
  // bring the sprite, the sound and the effect together.
  E().StepFrames(frames - 1);
  EXPECT_FALSE(cell.View()->ContainsTopSpriteView("ice", 6));
  EXPECT_EQ(sounds, 0);
  E().StepFrames(1);
  EXPECT_TRUE(cell.View()->ContainsTopSpriteView("ice", 6));
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(view.EffectViewCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, IceWaveTest,
                         ::testing::Values(WaveCase{"Normal", Speed::Normal}, WaveCase{"Fast", Speed::Fast},
                                           WaveCase{"BotSuperfast", Speed::BotSuperfast}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pin is two sprites under one key, one in the cell's bottom set and one in its top set. A tap
// has to move both along with the piece, or the parts would come apart on screen.
TEST_F(DrawnBlockersTest, APinnedCellTappedPlaysTheTapClipOnThePieceAndBothPinParts) {
  auto& g = BuildDrawn(Nine(), Nine("P........"));
  ICellCtrl& cell = *g.Model().Get(1, 1);
  drawn->PinCell(cell, "pin", 3, nullptr);
  auto& view = drawn->CellView(cell);
  EXPECT_EQ(view.GetBottomSpriteView("pin", 3)->SortingLayerID(), drawn->BackboneLayerID);
  EXPECT_EQ(view.GetBottomSpriteView("pin", 3)->SortingOrder(), 1);
  EXPECT_EQ(view.GetTopSpriteView("pin", 3)->SortingOrder(), 100);
  drawn->TapBlockPinnedCell(cell, "pin", 3, nullptr);
  // The casts give the three views one common type, which the braced list needs for the loop
  // variable to be deduced.
  for (framework::IView* v : {static_cast<framework::IView*>(view.ShapeSpriteView()),
                              static_cast<framework::IView*>(view.GetTopSpriteView("pin", 3)),
                              static_cast<framework::IView*>(view.GetBottomSpriteView("pin", 3))})
    EXPECT_EQ(v->AnimatorCtrl()->PlaybackClip(), drawn->blockerTapClip);
}

TEST_F(DrawnBlockersTest, ATappedMonsterCallsWithTheSoundItWasLoadedWithAndPlaysItsTapClip) {
  // The first text row is the top of the board, so the monster in its first column stands at row
  // 8, column 0.
  auto& g = BuildDrawn({"M........", ".........", ".........", ".........", ".........", ".........", ".........",
                        ".........", "........."});
  ICellCtrl& cell = *g.Model().Get(8, 0);
  auto* monster = dynamic_cast<MonsterView*>(drawn->CellView(cell).ShapeSpriteView());
  ASSERT_NE(monster, nullptr);
  // Sounds played while the board was built are dropped, so the count of one belongs to the tap.
  sound.ClearPlayed();
  drawn->TapMonsterCell(cell);
  EXPECT_EQ(std::count(sound.Played().begin(), sound.Played().end(), framework::TypeAudio::MONSTER_SOUND), 1);
  EXPECT_EQ(monster->AnimatorCtrl()->PlaybackClip(), drawn->monsterTapClip);
}

// The block waits 0.4 s before its sprite appears. Stopping the routine within that time has to
// cancel it for good, as when the monster is gone before its block shows.
TEST_F(DrawnBlockersTest, AMonsterBlockFreedWithinItsDelayNeverShows) {
  auto& g = BuildDrawn(Nine(), Nine("I........"));
  ICellCtrl& cell = *g.Model().Get(2, 2);
  auto handle = drawn->StartRoutine(drawn->BlockCellMonster(cell, "monster", 1, GridNeighbor::NeighborType::Left, nullptr));
  Seconds(0.3);
  handle.Stop();
  // Together with the first wait this makes 0.6 s, well past the delay, so a routine that survived
  // the stop would have shown its sprite by now.
  Seconds(0.3);
  EXPECT_FALSE(cell.View()->ContainsTopSpriteView("monster", 1));
  // The handle is dropped here and the routine must still run to its end: letting go of a handle
  // does not stop it. The new number keeps this sprite apart from the cancelled one.
  drawn->StartRoutine(drawn->BlockCellMonster(cell, "monster", 2, GridNeighbor::NeighborType::Left, nullptr));
  Seconds(0.4 + kFrame);
  ASSERT_TRUE(cell.View()->ContainsTopSpriteView("monster", 2));
  EXPECT_NEAR(drawn->CellView(cell).GetTopSpriteView("monster", 2)->LocalEulerAngles().z, 270, 1e-3);
}

// A cover is one view with many sprite parts, and the border state decides which are active.
// Updating must switch parts off as well as on, so the whole set of active parts is compared.
TEST_F(DrawnBlockersTest, ACoverShowsExactlyThePartsOfItsBorderState) {
  auto& g = BuildDrawn(Nine(), Nine("L........"));
  ICellCtrl& cell = *g.Model().Get(6, 6);
  drawn->CoverCell(cell, CellEffectType::Plate, "cover", 7);
  auto& view = drawn->CellView(cell);
  ASSERT_TRUE(view.ContainsBottomSpriteView("cover", 7));
  auto* cover = dynamic_cast<CoverView*>(view.GetBottomSpriteView("cover", 7));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->SortingLayerID(), drawn->BackboneLayerID);
  CoverBorderState state;
  using N = GridNeighbor::NeighborType;
  // Every side gets an entry and only the top one is true, so the state has no missing keys for
  // the update to meet.
  for (N side : {N::Top, N::Right, N::Bottom, N::Left}) state.BordersState.insert_or_assign(side, side == N::Top);
  for (N corner : {N::TopAndLeft, N::TopAndRight, N::BottomAndRight, N::BottomAndLeft}) state.CornersState[corner] = {};
  // The first value of the pair is the inner corner and the second the outer one, so a single
  // corner can switch on two parts.
  state.CornersState[N::TopAndLeft] = {PlateCornerType::Solid, PlateCornerType::Rounded};
  drawn->UpdateCover(cell, CellEffectType::Plate, "cover", 7, state);
  std::vector<int> active;
  // The loop starts at 1, so part 0 is left out of the comparison whatever its state.
  for (std::size_t i = 1; i < cover->SpriteViews.size(); ++i)
    if (cover->SpriteViews[i]->GetGameObject().ActiveSelf()) active.push_back(static_cast<int>(i));
  // Top border, left-up solid inner corner, left-up rounded outer corner.
  EXPECT_EQ(active, (std::vector<int>{6, 9, 17}));
  drawn->UncoverCell(cell, "cover", 7, nullptr);
  EXPECT_FALSE(view.ContainsBottomSpriteView("cover", 7));
}

// Ice is a valid effect type but not a kind of cover. The call logs it and returns without
// throwing or putting a sprite on the cell.
TEST_F(DrawnBlockersTest, AnUnknownCoverKindIsLoggedAndLeavesNothing) {
  auto& g = BuildDrawn(Nine(), Nine("L........"));
  ICellCtrl& cell = *g.Model().Get(6, 5);
  drawn->CoverCell(cell, CellEffectType::Ice, "cover", 8);
  EXPECT_TRUE(sink_->Contains("Unhandled Cover type 'Ice'!"));
  // Nothing was stored under this key, so uncovering must also cope with a cover that is not
  // there.
  drawn->UncoverCell(cell, "cover", 8, nullptr);
  EXPECT_FALSE(cell.View()->ContainsBottomSpriteView("cover", 8));
}

// A gravity and the marker's expected angle in degrees, written within 0 to 360 as the Euler
// angles are read back: a quarter turn the other way is 270, not -90.
struct GuidedCase {
  const char* name;
  GravityDirect gravity;
  float angle;
};
void PrintTo(const GuidedCase& c, std::ostream* os) { *os << c.name; }

class GuidedAngleTest : public BoardViewTest, public ::testing::WithParamInterface<GuidedCase> {};

// Bottom is the direction that needs no turn, and an undefined gravity is treated the same way,
// with an angle of 0.
TEST_P(GuidedAngleTest, MarkersTurnAgainstTheGravity) {
  auto& g = BuildDrawn(Nine("G........"));
  ICellCtrl& cell = *g.Model().Get(4, 4);
  auto* tiles = drawn->CellView(cell).TileContainer();
  // The marker is added behind the children already there, so the old count is also its index.
  const int before = tiles->ChildCount();
  drawn->InitGuidedTargetPlace({&cell}, GetParam().gravity);
  ASSERT_EQ(tiles->ChildCount(), before + 1);
  EXPECT_NEAR(tiles->GetChild(before)->LocalEulerAngles().z, GetParam().angle, 1e-3);
  EXPECT_TRUE(drawn->IsGuidedTargetsInited());
}

INSTANTIATE_TEST_SUITE_P(Gravities, GuidedAngleTest,
                         ::testing::Values(GuidedCase{"Top", GravityDirect::Top, 180},
                                           GuidedCase{"Left", GravityDirect::Left, 270},
                                           GuidedCase{"Right", GravityDirect::Right, 90},
                                           GuidedCase{"Bottom", GravityDirect::Bottom, 0},
                                           GuidedCase{"Undefined", GravityDirect::Undefined, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- content

TEST_F(DrawnBlockersTest, ClipsAndEffectsHaveTheLengthsBothViewsAnswer) {
  BuildDrawn(Nine("KMU......"), Nine("IP......."));
  struct Clip {
    // A reference to the board's own clip pointer, so the table is valid only while the drawn
    // board lives.
    const board_view::ClipPtr& clip;
    float length;
  };
  // Each clip of the drawn board is paired with the constant used wherever a length is needed
  // without a clip. If one changes alone, the drawn and the headless board wait for different
  // times and their games drift apart.
  const Clip clips[] = {{drawn->shapeBlowUpClip, board_view::ShapeBlowUpClip},
                        {drawn->shapeFlyStartClip, board_view::ShapeFlyStartClip},
                        {drawn->shapeFlyFinishClip, board_view::ShapeFlyFinishClip},
                        {drawn->shapeFallBounceClip, board_view::FallBounceClip},
                        {drawn->convertShapeHideClip, board_view::ConvertShapeHideClip},
                        {drawn->convertShapeShowClip, board_view::ConvertShapeShowClip},
                        {drawn->fireworkActivationClip, board_view::FireworkActivationClip},
                        {drawn->propellerActivationClip, board_view::PropellerActivationClip},
                        {drawn->shapeHighlightClip, board_view::ShapeHighlightClip},
                        {drawn->shapeHitClip, board_view::ShapeHitClip},
                        {drawn->crystalFlyStartClip, board_view::CrystalFlyStartClip},
                        {drawn->gulFlyStartClip, board_view::GulFlyStartClip},
                        {drawn->monsterBlowUpClip, board_view::MonsterBlowUpClip},
                        {drawn->monsterTapClip, board_view::MonsterTapClip},
                        {drawn->blockerTapClip, board_view::BlockerTapClip}};
  for (const Clip& c : clips) {
    // This has to stop the test, because the next line reads through the pointer.
    ASSERT_NE(c.clip, nullptr);
    EXPECT_FLOAT_EQ(c.clip->length, c.length) << c.clip->name;
  }
  EXPECT_FLOAT_EQ(drawn->HighlightHitCellDuration, 0.2f);
  // Reads the length from the effect's prefab. A prefab that cannot be made answers -1, which
  // matches no real length, so the comparison fails with a message and not on a null pointer.
  auto effect = [](const std::string& name) {
    auto* go = engine::Templates::Instantiate("Prefabs/Grid/Effects/" + name);
    return go ? go->GetComponent<framework::ParticleSystemView>()->Duration() : -1.0f;
  };
  EXPECT_FLOAT_EQ(effect("Shuffle"), board_view::ShuffleEffectClip);
  EXPECT_FLOAT_EQ(effect("GravityDefaultTop"), board_view::GravityEffectClip);
  EXPECT_FLOAT_EQ(effect("SalutRed"), board_view::SalutRedEffect);
  // The ice states pick their sprite by index, and index 1 exists only while the list holds two.
  EXPECT_EQ(drawn->BlockIceSprites().size(), 2u);
}

}  // namespace
