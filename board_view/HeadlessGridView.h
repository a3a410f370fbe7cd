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
#include "board_view/GridView.h"

namespace engine {
class Behaviour;
}

class HeadlessShapeView final : public IShapeView {
 public:
  explicit HeadlessShapeView(ShapeType type) : type_(type) {}
  ShapeType Type() const override { return type_; }
  void SetType(ShapeType type) { type_ = type; }

 private:
  ShapeType type_;
};

class HeadlessCellView final : public ICellView {
 public:
  using Key = std::pair<std::string, int>;

  bool ColliderEnabled() const override { return collider_; }
  void SetColliderEnabled(bool enabled) override { collider_ = enabled; }
  bool ContainsHighlightView() const override { return highlight_; }
  bool ContainsShapeView() const override { return shape_ != nullptr; }
  IShapeView* ShapeView() const override { return shape_; }
  void SetShapeView(IShapeView* view) override { shape_ = view; }
  IShapeView* JoinShapeView() const override { return join_; }
  void SetJoinShapeView(IShapeView* view) override { join_ = view; }
  bool ContainsTopSpriteView(const std::string& tag, int id) const override { return top_.contains({tag, id}); }
  bool ContainsBottomSpriteView(const std::string& tag, int id) const override { return bottom_.contains({tag, id}); }

  std::set<Key>& Top() { return top_; }
  std::set<Key>& Bottom() { return bottom_; }
  int Tiles = 0;

 private:
  bool collider_ = true;
  bool highlight_ = false;
  IShapeView* shape_ = nullptr;
  IShapeView* join_ = nullptr;
  std::set<Key> top_;
  std::set<Key> bottom_;
};

class HeadlessGridView final : public GridView {
 public:
  // Routines the model asks for run on `host` (none: they are refused).
  explicit HeadlessGridView(engine::Behaviour* host = nullptr);
  ~HeadlessGridView() override;

  void Init(framework::AnimationManager& animationMng, int rows, int columns, int startAvailableRow,
            int endAvailableRow, int startAvailableColumn, int endAvailableColumn) override;
  void InstantiateCell(ICellCtrl& cellCtrl) override;
  engine::RoutineHandle StartRoutine(engine::Routine routine) override;

  CellOffsetVector CellOffset() const override { return {}; }
  float CalcMoveDuration(float rowDistance, float columnDistance) const override;

  void SpawnShape(ICellCtrl& cellCtrl, float localX, float localY) override;
  IShapeView* DetachShape(ICellCtrl& cellCtrl, bool join, bool needFreeShapeView) override;
  float MoveShape(ICellCtrl& from, ICellCtrl& to) override;
  float FillSpawnShape(ICellCtrl& spawn, int offset, ICellCtrl& to) override;
  float FallBounceShape(ICellCtrl& cellCtrl) override;
  void ShiftShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float duration) override;
  void SetShape(ICellCtrl& to, IShapeView* shapeView, float adjustDuration) override;
  void AdjustShape(ICellCtrl&, float) override {}
  engine::Routine WedShapes(ICellCtrl& wedRemove, ICellCtrl& wed) override;
  void HighlightHitCell(ICellCtrl&) override { ++Highlights; }
  void UnhighlightHitCell(ICellCtrl&) override { ++Unhighlights; }
  float PreCollapseDuration() const override;
  float BlowUpShapeSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, engine::Vector3 to) override;
  float ShowShuffle() override;
  // Where flights start: the world centre of a cell (a unit grid unless told).
  void SetCellPositions(std::function<engine::Vector3(GridPosition)> cellPositions) {
    cellPositions_ = std::move(cellPositions);
  }
  void SetShapeAlpha(ICellCtrl& cellCtrl, float alpha) override { Alphas[&cellCtrl] = alpha; }
  std::map<const ICellCtrl*, float> Alphas;
  int Highlights = 0;
  int Unhighlights = 0;
  float ShowGravityDefault(GravityDirect direct, SoundAction soundAction) override;
  void AttachTile(ICellCtrl& cellCtrl) override;
  void DetachTile(ICellCtrl& cellCtrl) override;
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
  float BlowUpMonsterBombSimultaneous(ICellCtrl& cellCtrl, SoundAction convertSoundAction,
                                      SoundAction blowUpSoundAction) override;
  // One line per special activation and per swept piece, e.g.
  // "Scotch (4;4) roll (4;8) tail (4;0)", "ByScotch (4;5)", "Miniboom (3;3)".
  std::vector<std::string> SpecialLog;

  void OnTurnMatchesProcessing() override { turnMatchesProcessing_ = true; }
  void OnTurnMatchesProcessed() override { turnMatchesProcessing_ = false; }
  void SpawnDigged(DiggedCtrl& diggedCtrl) override;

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
  float ConvertMonster(ICellCtrl&, ShapeType, SoundAction) override { return 0.0f; }
  void CoverCell(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id) override;
  void UpdateCover(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id,
                   const CoverBorderState& plateState) override;
  void UncoverCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void BoosterBlockCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  bool IsGuidedRequestTargetsInit() const override { return guidedRequestTargets_; }
  bool IsGuidedTargetsInited() const override { return guidedTargetsInited_; }
  void InitGuidedTargetPlace(const std::vector<ICellCtrl*>& targetCellCtrls, GravityDirect gravity) override;

  // ---- what a test reads
  HeadlessCellView& CellView(const ICellCtrl& cellCtrl);
  const std::set<std::string>& Loaded() const { return loaded_; }
  void SetGuidedRequestTargetsInit(bool value) { guidedRequestTargets_ = value; }
  const std::vector<ICellCtrl*>& GuidedTargets() const { return guidedTargets_; }
  int GuidedTargetInitCount() const { return guidedTargetInitCount_; }
  int LiveShapeViews() const;
  int GravityShows() const { return gravityShows_; }
  const CoverBorderState* CoverState(const ICellCtrl& cellCtrl, const std::string& tag, int id) const;
  int DiggedShown() const { return diggedShown_; }

 protected:
  void OnLoad(const std::string& what, int count) override;

 private:
  HeadlessShapeView* TakeShapeView(ShapeType type);
  void FreeShapeView(IShapeView* view);
  float Unit() const;
  void DetachIfShown(ICellCtrl& cellCtrl, bool join);
  board_view::BoardDurations Durations() const;
  engine::Vector3 CellPosition(GridPosition position) const;

  engine::Behaviour* host_;
  framework::AnimationManager* animation_ = nullptr;
  std::function<engine::Vector3(GridPosition)> cellPositions_;
  int columns_ = 0;
  std::deque<HeadlessCellView> cellViews_;  // stable addresses; each cell points at its own
  std::vector<std::unique_ptr<HeadlessShapeView>> shapeViews_;
  std::vector<HeadlessShapeView*> freeShapeViews_;
  std::set<std::string> loaded_;
  std::map<std::pair<const ICellCtrl*, std::pair<std::string, int>>, std::shared_ptr<CoverBorderState>> covers_;
  std::vector<ICellCtrl*> guidedTargets_;
  bool guidedRequestTargets_ = true;
  bool guidedTargetsInited_ = false;
  int guidedTargetInitCount_ = 0;
  bool turnMatchesProcessing_ = false;
  int gravityShows_ = 0;
  int diggedShown_ = 0;
};
