#pragma once
// What the board model asks of the board view. The model changes first; the
// view is then asked to show the change and answers the animation's length in
// seconds, which the calling routine waits out itself. The drawn view and the
// headless one implement this; both take their timings from the animation
// timings service and the board clip lengths, so a board plays the same with
// and without drawing.

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/CellEffectType.h"
#include "board/GravityDirect.h"
#include "board/GridNeighbor.h"
#include "board/ShapeType.h"
#include "board/ICellView.h"
#include "board/RailsEffectData.h"
#include "engine/Math.h"
#include "framework/collections/OrderedMap.h"
#include "engine/Routine.h"

class ICellCtrl;
class DiggedCtrl;
struct CoverBorderState;

namespace framework {
class AnimationManager;
class SoundManager;
}  // namespace framework

// The kind of an ice change handed to the view.
enum class IceBlockType : int32_t { SameBlock = 0, IncBlock = 1, DecBlock = 2 };
GAME_ENUM_NAMES(IceBlockType, SameBlock, IncBlock, DecBlock)

struct CellOffsetVector {
  float x = 1.0f;
  float y = 1.0f;
};

// The cells a propeller gathers over, by direction (only hit, available cells).
using NeighborCellMap = framework::OrderedMap<GridNeighbor::NeighborType, ICellCtrl*>;

class GridView {
 protected:
  virtual void OnLoad(const std::string& what, int count) = 0;
  // What the monster pieces call with (none: they stay silent).
  framework::SoundManager* MonsterSoundMng() const { return monsterSoundMng_; }

 public:
  using SoundAction = std::function<void()>;
  virtual ~GridView() = default;

  // ---- set-up
  virtual void Init(framework::AnimationManager& animationMng, int rows, int columns, int startAvailableRow,
                    int endAvailableRow, int startAvailableColumn, int endAvailableColumn) = 0;
  virtual void InstantiateCell(ICellCtrl& cellCtrl) = 0;
  // The pictures and pools a board needs; the controller calls only those its part uses.
  void LoadCommon(int availableCellCount) { OnLoad("Common", availableCellCount); }
  void LoadCrystal() { OnLoad("Crystal", 0); }
  void LoadGul() { OnLoad("Gul", 0); }
  void LoadMonster(framework::SoundManager* soundMng) {
    monsterSoundMng_ = soundMng;
    OnLoad("Monster", 0);
  }
  void LoadSnowman() { OnLoad("Snowman", 0); }
  void LoadSnowmanStrong() { OnLoad("SnowmanStrong", 0); }
  void LoadDynamite() { OnLoad("Dynamite", 0); }
  void LoadIce(int availableCellCount) { OnLoad("Ice", availableCellCount); }
  void LoadPinned() { OnLoad("Pinned", 0); }
  void LoadBlockerCommon(bool loadTap, int availableCellCount) {
    OnLoad(loadTap ? "BlockerCommonTap" : "BlockerCommon", availableCellCount);
  }
  void LoadPlate() { OnLoad("Plate", 0); }
  void LoadCloud() { OnLoad("Cloud", 0); }
  void LoadDigged() { OnLoad("Digged", 0); }
  void LoadGuided() { OnLoad("Guided", 0); }
  virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;

  // ---- geometry
  virtual CellOffsetVector CellOffset() const = 0;
  virtual float CalcMoveDuration(float rowDistance, float columnDistance) const = 0;

  // ---- pieces
  virtual void SpawnShape(ICellCtrl& cellCtrl, float localX, float localY) = 0;
  virtual IShapeView* DetachShape(ICellCtrl& cellCtrl, bool join, bool needFreeShapeView) = 0;
  virtual float MoveShape(ICellCtrl& from, ICellCtrl& to) = 0;
  virtual float FillSpawnShape(ICellCtrl& spawn, int offset, ICellCtrl& to) = 0;
  virtual float FallBounceShape(ICellCtrl& cellCtrl) = 0;
  virtual void ShiftShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float duration) = 0;
  virtual void SetShape(ICellCtrl& to, IShapeView* shapeView, float adjustDuration) = 0;
  virtual void AdjustShape(ICellCtrl& cellCtrl, float duration) = 0;
  virtual engine::Routine WedShapes(ICellCtrl& wedRemove, ICellCtrl& wed) = 0;
  virtual float ShowGravityDefault(GravityDirect direct, SoundAction soundAction) = 0;
  virtual void AttachTile(ICellCtrl& cellCtrl) = 0;
  virtual void DetachTile(ICellCtrl& cellCtrl) = 0;
  // ---- picks and collapses (the turn flow); the drawn view overrides them
  float HighlightHitCellDuration = 0.2f;
  // The two halves of turning a piece into another (the board item effects wait them out).
  float ConvertShapeShowDuration = 0.0f;
  float ConvertShapeHideDuration = 0.0f;
  // Turns the cell's picture into one of `shapeTypeTo` (the caller changes
  // the model); answers the time until the new picture has shown.
  virtual float ConvertShapeTo(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction,
                               std::function<void()> onDoneAction) = 0;
  // The shift ports along the board's edges (all sides on a king level).
  virtual void ShowPorts(bool) {}
  virtual void HidePorts() {}
  // The win finale's and the chest event's effects, loaded when they are needed.
  virtual void LoadFinishWin() {}
  virtual void LoadFinishWinChestEvent() {}
  // The scene is left: pools and pictures go.
  virtual void Dispose() {}
  virtual void HighlightHitCell(ICellCtrl&) {}
  virtual void UnhighlightHitCell(ICellCtrl&) {}
  virtual void TapMonsterCell(ICellCtrl&) {}
  // The hit animation on the cell's piece picture, and its stop.
  virtual void HitCell(ICellCtrl&) {}
  virtual void UnhitCell(ICellCtrl&) {}
  // The boosts' and tools' tap and use marks; UnhighlightCell removes either.
  virtual void BoostGetResourcesTapHighlightCell(ICellCtrl&) {}
  virtual void BoostGetResourcesUseHighlightCell(ICellCtrl&) {}
  virtual void UnhighlightCell(ICellCtrl&) {}
  virtual void PreCollapseShape(ICellCtrl&) {}
  virtual float PreCollapseDuration() const { return 0.0f; }
  // Start the piece's animation and answer its length in seconds.
  virtual float BlowUpShapeSimultaneous(ICellCtrl&, SoundAction soundAction) {
    if (soundAction) soundAction();
    return 0.0f;
  }
  virtual float MoveShapeToEndPointSimultaneous(ICellCtrl&, engine::Vector3) { return 0.0f; }
  // The shuffle's effect over the board; answers its length.
  virtual float ShowShuffle() { return 0.0f; }
  // The colour alpha of the cell's piece picture (the hint's pulse).
  virtual void SetShapeAlpha(ICellCtrl&, float) {}

  // ---- special activations: each starts the special's animation and answers
  // when its hits begin (`delay`) and when it ends (`duration`), in seconds
  // from now; the piece view is detached when it ends.
  virtual void BlowUpSpecialShape(ICellCtrl& cellCtrl, ShapeType type, float& delay, float& duration, bool join) = 0;
  virtual void BlowUpScotch(ICellCtrl& scotchCellCtrl, bool isWedding, ICellCtrl& rollTargetCell,
                            ICellCtrl& tailTargetCell, float& delay, float& duration, bool join) = 0;
  virtual void BlowUpRails(ICellCtrl& railsCellCtrl, bool isWedding, const RailsEffectData& effectData, float& delay,
                           float& duration) = 0;
  virtual void BlowUpFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                              float& superDelay, float& superDuration) = 0;
  virtual void BlowUpPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild,
                               float& delay, float& duration, bool join) = 0;
  // A piece swept by a scotch or a rails; answers its length (not scaled).
  virtual float BlowUpShapeByScotchSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) = 0;
  virtual float BlowUpShapeByRailsSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) = 0;
  virtual void PlayEffectDynamiteMiniboomSimultaneous(ICellCtrl& cellCtrl) = 0;
  // The laser from the moves counter to a world point, tinted and sized,
  // with a burst there when asked; answers its flight time.
  virtual float MoveLaserFromMovesTo(engine::Vector3, engine::Color, float, bool) { return 0.0f; }
  // A monster's own blow-up; answers its length.
  virtual float BlowUpMonsterSimultaneous(ICellCtrl&, SoundAction soundAction) {
    if (soundAction) soundAction();
    return 0.0f;
  }
  // A monster removed by a bomb shows nothing and waits nothing, but its
  // picture still leaves the cell.
  virtual float BlowUpMonsterBombSimultaneous(ICellCtrl&, SoundAction, SoundAction) { return 0.0f; }

  virtual void OnTurnMatchesProcessing() = 0;
  virtual void OnTurnMatchesProcessed() = 0;
  virtual void SpawnDigged(DiggedCtrl& diggedCtrl) = 0;
  // A freed object's picture leaves the board.
  virtual void DestroyDigged(DiggedCtrl&) {}

  // ---- the shift move's drag (world positions); the drawn view overrides them
  // Cell (row, column) sits at the board's origin plus column and row cell offsets.
  virtual engine::Vector3 CellPosition(const ICellCtrl& cellCtrl) const;
  // The container that holds the cell's piece picture.
  virtual engine::Vector3 ShapeContainerPosition(const ICellCtrl& cellCtrl) const { return CellPosition(cellCtrl); }
  virtual void SetShapeContainerPosition(ICellCtrl&, engine::Vector3) {}
  virtual void ZeroShapeContainerLocalPosition(ICellCtrl&) {}
  // The cell's piece picture; with no picture, its container.
  virtual engine::Vector3 ShapePosition(const ICellCtrl& cellCtrl) const { return ShapeContainerPosition(cellCtrl); }
  virtual void SetShapePosition(ICellCtrl&, engine::Vector3) {}
  // A moving piece is drawn above the ice while it travels.
  virtual void OnShiftMoving(ICellCtrl&) {}
  virtual void OnShiftMoved(ICellCtrl&) {}

  // ---- blockers
  virtual void BlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType,
                            IceState curState, IceState prevState, SoundAction soundAction) = 0;
  virtual void UnBlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType,
                              IceState state, SoundAction soundAction) = 0;
  virtual void PinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) = 0;
  virtual void UnpinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) = 0;
  virtual void TapBlockPinnedCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) = 0;
  virtual engine::Routine BlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id,
                                           GridNeighbor::NeighborType neighbor, SoundAction soundAction) = 0;
  virtual engine::Routine UnBlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id,
                                             SoundAction soundAction) = 0;
  virtual void TapBlockMonsterCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) = 0;
  virtual float ConvertMonster(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction) = 0;
  virtual void CoverCell(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id) = 0;
  virtual void UpdateCover(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id,
                           const CoverBorderState& plateState) = 0;
  virtual void UncoverCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) = 0;
  virtual void BoosterBlockCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) = 0;
  virtual bool IsGuidedRequestTargetsInit() const = 0;
  virtual bool IsGuidedTargetsInited() const = 0;
  virtual void InitGuidedTargetPlace(const std::vector<ICellCtrl*>& targetCellCtrls, GravityDirect gravity) = 0;
  // ---- pairing activations: each starts the pairing's combined animation and
  // answers its stages in seconds from now; the piece view is detached at its end.
  virtual void BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl& rollHTargetCell, ICellCtrl& tailHTargetCell,
                                    ICellCtrl& rollVTargetCell, ICellCtrl& tailVTargetCell, float& delay,
                                    float& duration) = 0;
  virtual void BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData& effectDataH,
                                const RailsEffectData& effectDataV, float& delay, float& duration) = 0;
  // The scotch's gathering, then the end.
  virtual std::vector<float> BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                               ICellCtrl& firstScotchTargetCell,
                                               ICellCtrl& secondScotchTargetCell) = 0;
  // The scotch starts rolling, the rockets have landed, the scotch ends.
  virtual std::vector<float> BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl& rollTargetCell,
                                                  ICellCtrl& tailTargetCell, SoundAction rocketSoundAction,
                                                  SoundAction bombSoundAction) = 0;
  // `delay`: the rockets have landed.
  virtual void BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                   SoundAction rocketSoundAction, SoundAction bombSoundAction, float& delay,
                                   float& duration) = 0;
  // The gathering ends, the rails start, the gathering at the profit cell, the end.
  virtual std::vector<float> BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                  const NeighborCellMap& neighborToCellCtrl,
                                                  ICellCtrl& profitChild) = 0;
  virtual void BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                                      float& superDelay, float& superDuration) = 0;
  virtual void BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                        ICellCtrl& profitChild, const NeighborCellMap& profitNeighborToCellCtrl,
                                        float& delay, float& duration) = 0;
  virtual void BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl& profitChild, SoundAction rocketSoundAction,
                                       SoundAction bombSoundAction, float& delay, float& duration) = 0;
  // A piece taken by the propeller with firework's gust; answers its length (not scaled).
  virtual float BlowUpShapeByPropellerFireworkSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) = 0;
  // A joined piece picture of the type on the cell, at that local offset, with its spawn effect.
  virtual void JoinSpawnShape(ICellCtrl& cellCtrl, ShapeType type, float localX, float localY) = 0;

 private:
  framework::SoundManager* monsterSoundMng_ = nullptr;
};
