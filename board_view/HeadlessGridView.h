/*
 * Stands in for the drawn board behind the GridView interface, so the model can run without a
 * scene and a test can read back what it asked for. A cell record holds plain pointers to its main
 * and join pictures, while the grid view owns the pictures and keeps a separate list of free ones.
 * Requests change these records directly, and lengths come back in seconds, either returned or
 * written to delay and duration references. Special activations also leave lines in one log, in
 * call order. The animation manager pointer starts null and arrives through Init, so Init has to
 * come before calls that need durations.
 */
#pragma once
// The board view without drawing: it keeps the view's bookkeeping (which cell
// shows which piece picture, tiles, decorations by tag and id, covers, target
// marks, what was loaded) and answers the same durations as the drawn view.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/GridPosition.h"
#include "board_view/BoardDurations.h"
#include "board/GridView.h"

namespace engine {
// A forward declaration is enough because this header uses the type only through a pointer.
class Behaviour;
}

// One piece picture reduced to its type and an offset. The type can be changed in place, so a
// picture can turn into another piece while the cell's pointer to it stays valid.
class HeadlessShapeView final : public IShapeView {
 public:
  explicit HeadlessShapeView(ShapeType type) : type_(type) {}
  ShapeType Type() const override { return type_; }
  void SetType(ShapeType type) { type_ = type; }
  // Where the picture stands in its cell's container (zero once it has glided in).
  engine::Vector3 Local;

 private:
  ShapeType type_;
};

// The record of one cell. Both picture pointers are borrowed: replacing or clearing them here
// frees nothing, so whoever overwrites a slot must first deal with the picture that was in it.
class HeadlessCellView final : public ICellView {
 public:
  using Key = std::pair<std::string, int>;

  bool ColliderEnabled() const override { return collider_; }
  void SetColliderEnabled(bool enabled) override { collider_ = enabled; }
  bool ContainsHighlightView() const override { return highlight_; }
  bool ContainsShapeView() const override { return shape_ != nullptr; }
  IShapeView* ShapeView() const override { return shape_; }
  // Headless glides end at once: a picture handed to a cell sits in it.
  void SetShapeView(IShapeView* view) override {
    // The pointer is stored before the cast, so a null view simply empties the slot: dynamic_cast
    // of null gives null and the offset reset is skipped. For a real picture the reset drops any
    // offset left from its former cell, which a drawn glide would have brought to zero over time.
    shape_ = view;
    if (auto* headless = dynamic_cast<HeadlessShapeView*>(view)) headless->Local = {};
  }
  IShapeView* JoinShapeView() const override { return join_; }
  // Unlike SetShapeView this leaves the picture's Local offset as it is. The join slot is
  // independent of the main one, so a cell can hold two pictures at once while a pairing is under
  // way.
  void SetJoinShapeView(IShapeView* view) override { join_ = view; }
  // A decoration is found only by tag and id together. With ("a", 1) stored, asking for ("a", 2)
  // answers false.
  bool ContainsTopSpriteView(const std::string& tag, int id) const override { return top_.contains({tag, id}); }
  bool ContainsBottomSpriteView(const std::string& tag, int id) const override { return bottom_.contains({tag, id}); }

  // Hands out the live set for editing. Being a set, it keeps one entry however often the same tag
  // and id are added, and one erase removes it; there is no count of repeats.
  std::set<Key>& Top() { return top_; }
  std::set<Key>& Bottom() { return bottom_; }
  int Tiles = 0;
  // The piece container's offset from the cell (a shift drag moves it).
  engine::Vector3 ContainerLocal;

 private:
  bool collider_ = true;
  bool highlight_ = false;
  IShapeView* shape_ = nullptr;
  IShapeView* join_ = nullptr;
  std::set<Key> top_;
  std::set<Key> bottom_;
};

// Keys its per-cell records by the address of the cell control, not by board position. Two
// controls for the same position would therefore have separate marks, alphas and covers, and a
// control has to keep its address while it is recorded here.
class HeadlessGridView final : public GridView {
 public:
  // Routines the model asks for run on `host` (none: they are refused).
  explicit HeadlessGridView(engine::Behaviour* host = nullptr);
  ~HeadlessGridView() override;

  void Init(framework::AnimationManager& animationMng, int rows, int columns, int startAvailableRow,
            int endAvailableRow, int startAvailableColumn, int endAvailableColumn) override;
  void InstantiateCell(ICellCtrl& cellCtrl) override;
  engine::RoutineHandle StartRoutine(engine::Routine routine) override;

  // A value-initialised offset: the headless view has no drawn layout to measure a cell step from.
  CellOffsetVector CellOffset() const override { return {}; }
  float CalcMoveDuration(float rowDistance, float columnDistance) const override;

  void SpawnShape(ICellCtrl& cellCtrl, float localX, float localY) override;
  IShapeView* DetachShape(ICellCtrl& cellCtrl, bool join, bool needFreeShapeView) override;
  float MoveShape(ICellCtrl& from, ICellCtrl& to) override;
  float FillSpawnShape(ICellCtrl& spawn, int offset, ICellCtrl& to) override;
  float FallBounceShape(ICellCtrl& cellCtrl) override;
  void ShiftShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float duration) override;
  void SetShape(ICellCtrl& to, IShapeView* shapeView, float adjustDuration) override;
  void AdjustShape(ICellCtrl& cellCtrl, float) override;
  engine::Routine WedShapes(ICellCtrl& wedRemove, ICellCtrl& wed) override;
  float ConvertShapeTo(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction,
                       std::function<void()> onDoneAction) override;
  // Only counts the call and leaves Marks alone. The matching unhighlight counts too, but also
  // erases the cell's mark, so a tap or use mark does not survive it.
  void HighlightHitCell(ICellCtrl&) override { ++Highlights; }
  void UnhighlightHitCell(ICellCtrl& cellCtrl) override {
    ++Unhighlights;
    Marks.erase(&cellCtrl);
  }
  // Repeated hits on one cell keep a single entry, so one UnhitCell clears them all. Erasing a
  // cell that was never hit does nothing.
  void HitCell(ICellCtrl& cellCtrl) override { HitCells.insert(&cellCtrl); }
  void UnhitCell(ICellCtrl& cellCtrl) override { HitCells.erase(&cellCtrl); }
  // A cell carries one mark at a time: "use" after "tap" replaces it, and a single unhighlight
  // removes whichever is there.
  void BoostGetResourcesTapHighlightCell(ICellCtrl& cellCtrl) override { Marks[&cellCtrl] = "tap"; }
  void BoostGetResourcesUseHighlightCell(ICellCtrl& cellCtrl) override { Marks[&cellCtrl] = "use"; }
  void UnhighlightCell(ICellCtrl& cellCtrl) override { Marks.erase(&cellCtrl); }
  // The tap or use mark each marked cell shows, and the cells playing the hit animation.
  std::map<const ICellCtrl*, std::string> Marks;
  std::set<const ICellCtrl*> HitCells;
  float PreCollapseDuration() const override;
  float BlowUpShapeSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, engine::Vector3 to) override;
  float ShowShuffle() override;
  // Where flights start: the world centre of a cell (a unit grid unless told).
  using GridView::CellPosition;
  // Replaces the whole position function; the argument is taken by value and moved in, so the view
  // keeps its own copy. Anything the function refers to must live as long as the view may call it.
  void SetCellPositions(std::function<engine::Vector3(GridPosition)> cellPositions) {
    cellPositions_ = std::move(cellPositions);
  }
  // Stores the alpha exactly as given, without clamping, and the latest call for a cell wins. A
  // cell missing from Alphas was never given an alpha, which differs from one set to 1.
  void SetShapeAlpha(ICellCtrl& cellCtrl, float alpha) override { Alphas[&cellCtrl] = alpha; }
  std::map<const ICellCtrl*, float> Alphas;
  int Highlights = 0;
  int Unhighlights = 0;
  float ShowGravityDefault(GravityDirect direct, SoundAction soundAction) override;
  void AttachTile(ICellCtrl& cellCtrl) override;
  void DetachTile(ICellCtrl& cellCtrl) override;
  // Both times are written through the references instead of being returned, so the caller's
  // variables are changed in place. The join flag separates the cell's second picture from its
  // main one.
  void BlowUpSpecialShape(ICellCtrl& cellCtrl, ShapeType type, float& delay, float& duration, bool join) override;
  void BlowUpScotch(ICellCtrl& scotchCellCtrl, bool isWedding, ICellCtrl& rollTargetCell, ICellCtrl& tailTargetCell,
                    float& delay, float& duration, bool join) override;
  void BlowUpRails(ICellCtrl& railsCellCtrl, bool isWedding, const RailsEffectData& effectData, float& delay,
                   float& duration) override;
  void BlowUpFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                      float& superDelay, float& superDuration) override;
  void BlowUpPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild,
                       float& delay, float& duration, bool join) override;
  float BlowUpShapeByScotchSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float BlowUpShapeByRailsSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  void PlayEffectDynamiteMiniboomSimultaneous(ICellCtrl& cellCtrl) override;
  float BlowUpMonsterSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float MoveLaserFromMovesTo(engine::Vector3 position, engine::Color materialColor, float scale,
                             bool blowUp) override;
  float BlowUpMonsterBombSimultaneous(ICellCtrl& cellCtrl, SoundAction convertSoundAction,
                                      SoundAction blowUpSoundAction) override;
  // One line per special activation and per swept piece, e.g.
  // "Scotch (4;4) roll (4;8) tail (4;0)", "ByScotch (4;5)", "Miniboom (3;3)".
  std::vector<std::string> SpecialLog;

  // A plain flag, not a counter: one OnTurnMatchesProcessed ends the state however many
  // OnTurnMatchesProcessing calls came before it.
  void OnTurnMatchesProcessing() override { turnMatchesProcessing_ = true; }
  void OnTurnMatchesProcessed() override { turnMatchesProcessing_ = false; }
  void SpawnDigged(DiggedCtrl& diggedCtrl) override;
  void DestroyDigged(DiggedCtrl& diggedCtrl) override;
  engine::Vector3 ShapeContainerPosition(const ICellCtrl& cellCtrl) const override;
  void SetShapeContainerPosition(ICellCtrl& cellCtrl, engine::Vector3 position) override;
  // Clears only the container's offset. The picture's own Local offset inside the container is a
  // separate value and stays as it was.
  void ZeroShapeContainerLocalPosition(ICellCtrl& cellCtrl) override { CellView(cellCtrl).ContainerLocal = {}; }
  engine::Vector3 ShapePosition(const ICellCtrl& cellCtrl) const override;
  void SetShapePosition(ICellCtrl& cellCtrl, engine::Vector3 position) override;
  // Entries are a set of cells, so repeated moving calls need only one moved call to undo them,
  // and a moved call without a start is harmless.
  void OnShiftMoving(ICellCtrl& cellCtrl) override { shiftMoving_.insert(&cellCtrl); }
  void OnShiftMoved(ICellCtrl& cellCtrl) override { shiftMoving_.erase(&cellCtrl); }

  void BlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType, IceState curState,
                    IceState prevState, SoundAction soundAction) override;
  void UnBlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType, IceState state,
                      SoundAction soundAction) override;
  void PinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void UnpinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void TapBlockPinnedCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  engine::Routine BlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id, GridNeighbor::NeighborType neighbor,
                                   SoundAction soundAction) override;
  engine::Routine UnBlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id, SoundAction soundAction) override;
  void TapBlockMonsterCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  float ConvertMonster(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction) override;
  void CoverCell(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id) override;
  void UpdateCover(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id,
                   const CoverBorderState& plateState) override;
  void UncoverCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void BoosterBlockCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  bool IsGuidedRequestTargetsInit() const override { return guidedRequestTargets_; }
  bool IsGuidedTargetsInited() const override { return guidedTargetsInited_; }
  void InitGuidedTargetPlace(const std::vector<ICellCtrl*>& targetCellCtrls, GravityDirect gravity) override;
  // ---- pairing activations (HeadlessGridViewPairings.cpp)
  void BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl& rollHTargetCell, ICellCtrl& tailHTargetCell,
                            ICellCtrl& rollVTargetCell, ICellCtrl& tailVTargetCell, float& delay,
                            float& duration) override;
  void BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData& effectDataH,
                        const RailsEffectData& effectDataV, float& delay, float& duration) override;
  std::vector<float> BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                       ICellCtrl& firstScotchTargetCell, ICellCtrl& secondScotchTargetCell) override;
  std::vector<float> BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl& rollTargetCell, ICellCtrl& tailTargetCell,
                                          SoundAction rocketSoundAction, SoundAction bombSoundAction) override;
  void BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData, SoundAction rocketSoundAction,
                           SoundAction bombSoundAction, float& delay, float& duration) override;
  std::vector<float> BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                          const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild) override;
  void BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                              float& superDelay, float& superDuration) override;
  void BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild,
                                const NeighborCellMap& profitNeighborToCellCtrl, float& delay,
                                float& duration) override;
  void BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl& profitChild, SoundAction rocketSoundAction,
                               SoundAction bombSoundAction, float& delay, float& duration) override;
  float BlowUpShapeByPropellerFireworkSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  void JoinSpawnShape(ICellCtrl& cellCtrl, ShapeType type, float localX, float localY) override;

  // ---- what a test reads
  HeadlessCellView& CellView(const ICellCtrl& cellCtrl);
  const HeadlessCellView& CellView(const ICellCtrl& cellCtrl) const;
  // Cells whose pieces are drawn as moving (above the ice).
  const std::set<const ICellCtrl*>& ShiftMoving() const { return shiftMoving_; }
  const std::set<std::string>& Loaded() const { return loaded_; }
  void SetGuidedRequestTargetsInit(bool value) { guidedRequestTargets_ = value; }
  // Returns the live list rather than a snapshot. Copy it if it must be compared with the targets
  // after a later initialisation.
  const std::vector<ICellCtrl*>& GuidedTargets() const { return guidedTargets_; }
  int GuidedTargetInitCount() const { return guidedTargetInitCount_; }
  int LiveShapeViews() const;
  int GravityShows() const { return gravityShows_; }
  const CoverBorderState* CoverState(const ICellCtrl& cellCtrl, const std::string& tag, int id) const;
  int DiggedShown() const { return diggedShown_; }

 protected:
  void OnLoad(const std::string& what, int count) override;

 private:
  // Supplies a picture for a cell slot. The result is a borrowed pointer, since ownership stays in
  // shapeViews_; give it back through FreeShapeView and never delete it.
  HeadlessShapeView* TakeShapeView(ShapeType type);
  // JoinSpawnShape passes whatever the join slot holds, which is null for a cell without a join
  // picture, so null must remain an accepted argument.
  void FreeShapeView(IShapeView* view);
  float Unit() const;
  void DetachIfShown(ICellCtrl& cellCtrl, bool join);
  board_view::BoardDurations Durations() const;
  framework::AnimationManager& Anim() const;
  engine::Vector3 CellPosition(GridPosition position) const;

  engine::Behaviour* host_;
  // Null at construction and not owned. Anim() hands out a reference, which needs a real manager
  // behind it, so nothing that reads timings may run before Init.
  framework::AnimationManager* animation_ = nullptr;
  std::function<engine::Vector3(GridPosition)> cellPositions_;
  int columns_ = 0;
  // Adding at the end of a deque leaves the existing elements where they are. A vector would move
  // them when it grows and leave the cells with dangling pointers.
  std::deque<HeadlessCellView> cellViews_;  // stable addresses; each cell points at its own
  // Sole owner of the pictures. Cells and the free list hold raw pointers into it; because each
  // picture is allocated separately, those pointers stay good when this vector grows, but removing
  // an element would break them.
  std::vector<std::unique_ptr<HeadlessShapeView>> shapeViews_;
  // Borrowed pointers to pictures that shapeViews_ still owns. A picture listed here must not also
  // sit in a cell slot, or two cells could end up sharing it.
  std::vector<HeadlessShapeView*> freeShapeViews_;
  std::set<std::string> loaded_;
  // The key joins cell, tag and id, so one cell can have several covers: (cell, ("a", 1)) and
  // (cell, ("a", 2)) keep separate border states.
  std::map<std::pair<const ICellCtrl*, std::pair<std::string, int>>, std::shared_ptr<CoverBorderState>> covers_;
  std::vector<ICellCtrl*> guidedTargets_;
  // Starts true, so a test that wants the view to report no request for guided targets has to
  // switch it off with SetGuidedRequestTargetsInit.
  bool guidedRequestTargets_ = true;
  bool guidedTargetsInited_ = false;
  int guidedTargetInitCount_ = 0;
  bool turnMatchesProcessing_ = false;
  int gravityShows_ = 0;
  int diggedShown_ = 0;
  std::set<const ICellCtrl*> shiftMoving_;
};
