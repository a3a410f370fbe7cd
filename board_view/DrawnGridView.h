/*
 * Declares the board component together with the state that all its operations share. Operations
 * are given model cells and reach the pictures through the view attached to each cell, so the
 * board keeps no cell table of its own. Work runs in stages: Init measures, InstantiateCell
 * builds, the loads fill the pools, clips and template paths at the end of the class, and only
 * then can pieces and blockers be shown. Until its load has run, a pool pointer is null and a
 * template path is empty, and the code uses that as the sign that a kind is not loaded.
 */
#pragma once
// The drawn board of the level scene: one component on the board's object,
// itself the sprite view of the board's backdrop. It measures the cells in
// the backdrop, builds a view for every model cell, loads the pools and
// templates each kind of piece and blocker needs, places and moves the
// piece pictures, decorates blocked cells and plays the small effects. Each
// animating operation answers its length in scaled seconds from the shared
// duration table (BoardDurations), the same as the headless view.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board_view/BoardDurations.h"
#include "engine/motion/Gradient.h"
#include "engine/motion/Tween.h"
#include "framework/views/ParticleViews.h"
#include "board_view/CellView.h"
#include "board/GridView.h"
#include "board_view/GridViewLayout.h"
#include "board_view/PieceTemplates.h"
#include "board_view/ShapeView.h"
#include "framework/pools/ObjectPools.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/PooledViews.h"
#include "framework/views/SortingViews.h"
#include "framework/views/SpriteViews.h"
#include "items/Item.h"
#include "match/CollapseData.h"

// Only a pointer to it is held here, so a forward declaration is enough. It lives in the global
// namespace and has to be declared outside the one below.
class IItemManager;
namespace engine {
// Needed only as a pointer parameter of CellAtScreenPoint.
class Camera;
}

namespace board_view {

using framework::ClipPtr;
using framework::SpritePtr;
// The plain pieces and the specials share one element type (each special's
// template makes its own view class); monsters are MonsterViews.
using ShapeViewPool = framework::DynamicObjectPool<PooledShapeViewBase>;
using MonsterViewPool = framework::DynamicObjectPool<MonsterView>;
using EffectViewPool = framework::DynamicObjectPool<framework::PooledParticleSystemView>;
using TrailViewPool = framework::DynamicObjectPool<framework::PooledTrailRendererView>;
using SpriteViewPool = framework::DynamicObjectPool<framework::PooledSpriteView>;
using ParticleView = framework::IPooledParticleSystemView;

// The sprite base supplies the backdrop's sprite and bounds, which LayoutInput reads; the other
// two bases are the interfaces through which the game drives the board and its effects.
class DrawnGridView final : public framework::SpriteView, public GridView, public ISpecialEffectsPlayer {
 public:
  // Placed between a root such as "Prefabs/" or "Animations/" and a bare name. The closing slash
  // is required, because the parts are joined without a separator.
  static constexpr std::string_view ResourcesGridPath = "Grid/";
  // Contains the grid folder already, so it replaces the constant above in a path and is not
  // appended to it.
  static constexpr std::string_view ResourcesEffectsPath = "Grid/Effects/";

  // The plan of one flight to a HUD target; every view is popped at once.
  struct MoveShapeToEndPointData {
    // Popping happens at construction and the struct has no destructor to give views back, so a
    // plan should be built only when its flight is really going to be played.
    MoveShapeToEndPointData(DrawnGridView& gridView, ShapeType type, engine::Vector3 to);
    engine::Vector3 To{};
    ClipPtr FlyStartClip;
    float FlyStartDuration = 0;
    // The effect and trail pointers are borrowed views that the plan does not own. Each one starts
    // as null, so code that plays a plan has to allow for a missing effect.
    ParticleView* FlyBlowUpEffect = nullptr;
    // Every effect has its own delay beside it, so bursts can be timed separately from the clips.
    float FlyBlowUpEffectDelay = 0;
    ParticleView* FlyStartEffect = nullptr;
    float FlyStartEffectDelay = 0;
    framework::IPooledTrailRendererView* FlyTrailView = nullptr;
    ClipPtr FlyFinishClip;
    float FlyFinishDuration = 0;
    ParticleView* FlyFinishEffect = nullptr;
    float FlyFinishEffectDelay = 0;
  };

  DrawnGridView();
  ~DrawnGridView() override;

  // ---- designer-set
  PanPixel GridPanPixel{};
  // The pan, distance and scale fields are read by LayoutInput while Init runs. Changing them
  // afterwards does not move cells that are already built; that takes a new measurement.
  engine::Vector2 CellDistancePixel{0, 0};
  engine::Vector3 ShapeScale{1, 1, 1};
  // Optional. When it is set, Init moves it to the measured centre of the board.
  engine::Ref<engine::Transform> CenterContainer;
  engine::Ref<engine::Transform> SpecialEffectsContainer;
  // Without a holder no ports are created and PortCount stays 0. The leading colons are needed
  // because the member bears the same name as its type.
  engine::Ref<::PortsView> PortsView;
  // Handed on by InitPorts together with the grid's own pan. Side ports and top or bottom ports
  // have separate values, so one pair can be shifted without the other.
  engine::Vector3 PortsLeftRightPanPixel{0, 0, 0};
  engine::Vector2 PortsTopBottomPanPixel{0, 0};
  // OnTurnMatchesProcessing puts the HUD anchors on BoardLayerID. The piece layer is taken from
  // PieceTemplates rather than written as a number, so the two cannot drift apart. The monster
  // layer, 45, lies between the two ice layers, 40 and 50.
  int BoardLayerID = 10, BackboneLayerID = 20, ShapeLayerID = PieceTemplates::ShapeLayer, IceBlocksSortingLayerID = 40,
      OverIceBlocksSortingLayerID = 50, MonsterBlocksSortingLayerID = 45, BoardPeakLayerID = 60,
      OverBoardPeakLayerID = 70, VideoLayerID = 80;
  // Object templates ("Prefabs/Grid/..." unless said otherwise) and tile sprites.
  std::string cellColliderPrefab = "level_grid_cell_collider", cellPrefab = "level_grid_cell",
              tilePrefab = "level_grid_tile", shapePrefab = "level_grid_shape", portPrefab = "level_grid_port",
              highlightPrefab = "level_grid_highlight";
  // AttachTile picks one at random for each tile. When the list is empty, the tile keeps the
  // sprite of its template.
  std::vector<SpritePtr> tileSprites;
  // HUD anchors the level's other parts reach through the board.
  framework::CanvasView* tapeUI = nullptr;
  // The target GetUI gives for both required resources and builder orders. Like the other anchors
  // it is not owned and may stay null.
  framework::LayoutCanvasView* leftUI = nullptr;
  framework::CanvasView* pauseUI = nullptr;
  // GetUI answers with this anchor for pieces that go to the moves.
  framework::CanvasView* movesUI = nullptr;
  framework::CanvasView* movesCounterUI = nullptr;
  framework::LayoutCanvasView* boostsUI = nullptr;
  // Known here only by its sorting interface, which is all GetUI needs to return it for crystals.
  framework::ISortingOrder* crystalBarUI = nullptr;
  framework::CanvasView* shiftUI = nullptr;

  // Where piece sprites come from (the player's inventory); without one,
  // the shapes atlas.
  void SetShapeSpriteSource(IItemManager* source) { shapeSpriteSource_ = source; }
  // Null when neither atlas has the sprite. Not const, because each first lookup of a name is
  // remembered.
  SpritePtr ShapeSprite(ShapeType type);

  // ---- GridView: set-up
  void Init(framework::AnimationManager& animationMng, int rows, int columns, int startAvailableRow,
            int endAvailableRow, int startAvailableColumn, int endAvailableColumn) override;
  // Meant to be called once per cell after Init, since every call builds a new collider and view
  // and makes the cell point at the new view.
  void InstantiateCell(ICellCtrl& cellCtrl) override;
  // The base class is named explicitly because an unqualified call would find this override again
  // and recurse without end.
  engine::RoutineHandle StartRoutine(engine::Routine routine) override {
    return Behaviour::StartRoutine(std::move(routine));
  }
  void LoadFinishWin() override;
  void LoadFinishWinChestEvent() override;
  ParticleView* GetRewardChestEffect();
  void Dispose() override;
  ParticleView* GetWeddingSplashEffect();
  void AttachTile(ICellCtrl& cellCtrl) override;
  void DetachTile(ICellCtrl& cellCtrl) override;
  // The effect may be null; AttachTile passes none. The sprite is taken by value and moved on into
  // the view.
  void AttachCellSpriteView(IDrawnCellView& cellView, engine::Transform* container, framework::ISpriteView& view,
                            SpritePtr sprite, framework::Direction direction, ParticleView* effect);
  // Throws a logic error when the kind's load has not run or its template is missing, and answers
  // null for an empty type. A null result therefore does not mean a loading mistake.
  SortingSpriteView* PopShapeViewFromPool(ShapeType type);
  // Returns a reference in every case, so the result can be used without a test even on a board
  // whose anchors were never set.
  framework::ISortingOrder& GetUI(CollapseType collapseType);
  void OnTurnMatchesProcessing() override;
  void OnTurnMatchesProcessed() override;
  void Update() override;

  // ---- geometry and timings
  CellOffsetVector CellOffset() const override { return {layout_.CellOffset.x, layout_.CellOffset.y}; }
  // Holds default values until Init has measured the board; positions computed from it before that
  // mean nothing.
  const GridViewLayout& Layout() const { return layout_; }
  // The rows, columns and available range given to the last Init, kept as the layout was measured
  // from them.
  const GridViewPart& Part() const { return part_; }
  // Built on each call from the current transform and sprite. If the board has been rescaled since
  // Init, the result can differ from the input that the stored layout was measured from.
  GridViewLayoutInput LayoutInput() const;
  // The world centre of the cell at a position (also for cells not built).
  engine::Vector3 CellWorldPosition(GridPosition position) const;
  // The cell whose touch collider (enabled) lies under a world point, or
  // under a screen point seen through the camera (none: the main one);
  // none off the board.
  ICellCtrl* CellAtWorldPoint(engine::Vector2 world) const;
  ICellCtrl* CellAtScreenPoint(engine::Vector2 screen, const engine::Camera* camera = nullptr) const;
  float CalcMoveDuration(float rowDistance, float columnDistance) const override;
  BoardDurations Durations() const;
  framework::AnimationManager& AnimationMng() const;
  // The non-static duration shortcuts here each go through Durations(), so they follow the
  // animation manager in use at the moment of the call. A length read before Init may differ from
  // one read after it.
  float ConvertShapeShowDuration() const { return Durations().ConvertShapeShow(); }
  float ConvertShapeHideDuration() const { return Durations().ConvertShapeHide(); }
  float MonsterBlowUpDuration() const { return Durations().MonsterBlowUp(); }
  float PreCollapseDuration() const override { return Durations().PreCollapse(); }
  float ShapeFlyStartDuration() const { return Durations().ShapeFlyStart(); }
  float GulFlyStartDuration() const { return Durations().GulFlyStart(); }
  float CrystalFlyStartDuration() const { return Durations().CrystalFlyStart(); }
  float ShapeFlyFinishDuration() const { return Durations().ShapeFlyFinish(); }
  float ShapeBlowUpDuration() const { return Durations().ShapeBlowUp(); }
  float FireworkStartClipDuration() const { return Durations().FireworkStartClip(); }
  float PropellerActivationClipDuration() const { return Durations().PropellerActivationClip(); }
  // Taken from a static function, so unlike its neighbours it does not depend on the animation
  // manager.
  float SalutRedEffectDuration() const { return BoardDurations::SalutRedEffect(); }

  // ---- pieces
  void PutShape(ICellCtrl& cellCtrl, float localPostionX, float localPostionY);
  void PutShape(ShapeType type, ICellCtrl& cellCtrl, float localPostionX, float localPostionY);
  void SpawnShape(ICellCtrl& cellCtrl, float localX, float localY) override;
  void JoinShape(ICellCtrl& cellCtrl, ShapeType type, float localPostionX, float localPostionY);
  void JoinSpawnShape(ICellCtrl& cellCtrl, ShapeType type, float localPostionX, float localPostionY) override;
  void SetShape(ICellCtrl& to, IShapeView* shapeView, float adjustDuration) override;
  void AdjustShape(ICellCtrl& cellCtrl, float duration) override;
  IShapeView* DetachShape(ICellCtrl& cellCtrl, bool join, bool needFreeShapeView) override;
  float MoveShape(ICellCtrl& from, ICellCtrl& to) override;
  float MoveShape(ICellCtrl& from, float rowDistance, float columnDistance, ICellCtrl& to);
  // The short form for a cell that is its own spawn point: the same cell serves as source and
  // target, with an offset of 1.
  float FillSpawnShape(ICellCtrl& cellCtrl) { return FillSpawnShape(cellCtrl, 1, cellCtrl); }
  float FillSpawnShape(ICellCtrl& spawn, int offset, ICellCtrl& to) override;
  float FallBounceShape(ICellCtrl& cellCtrl) override;
  // The span only borrows the caller's list of cells. Anything that goes on after this call has to
  // keep its own copy of the pointers.
  void ShiftShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float duration) override;
  void OnShiftMoving(ICellCtrl& cellCtrl) override;
  void OnShiftMoved(ICellCtrl& cellCtrl) override;
  // The cells come by reference and the routine runs on after the call has returned, so both must
  // stay alive until it ends.
  engine::Routine WedShapes(ICellCtrl& wedRemove, ICellCtrl& wed) override;
  float ConvertShapeTo(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction,
                       std::function<void()> onDoneAction) override;
  void PreCollapseShape(ICellCtrl& cellCtrl) override;
  float MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, engine::Vector3 to) override;
  // Takes a plan that is already built, by mutable reference, so a caller can change its clips,
  // effects or delays before the flight begins.
  float MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, MoveShapeToEndPointData& data);
  float ShowShuffle() override;
  engine::Vector3 CalculateMatchCenter(const std::vector<ICellCtrl*>& match) const;
  void SetShapeAlpha(ICellCtrl& cellCtrl, float alpha) override;

  // ---- blow-ups (BlowUps.cpp)
  static const std::vector<engine::GradientColorKey> ShapeBlowUpColorDataDefaultMainColorKeys;
  static const std::vector<engine::GradientAlphaKey> ShapeBlowUpColorDataDefaultMainAlphaKeys;
  static const std::vector<engine::GradientAlphaKey> ShapeBlowUpColorDataDefaultInnerAlphaKeys;
  // Called by LoadCommon, so the colour sets below are there only once the "Common" load has run.
  void InitShapeBlowUpColorData();
  // The colour set a piece of that type bursts in (the default one without an entry).
  const framework::ParticleSystemColorData& BlowUpColorData(ShapeType type) const;
  std::shared_ptr<framework::ParticleSystemColorData> shapeBlowUpColorDataWhite, shapeBlowUpColorDataYellow,
      shapeBlowUpColorDataBlue, shapeBlowUpColorDataGreen, shapeBlowUpColorDataDefault;
  // Shared pointers allow one colour set to stand under several piece types without being copied.
  std::map<ShapeType, std::shared_ptr<framework::ParticleSystemColorData>> shapeTypeToBlowUpColorData;
  ParticleView* GetPropellerFireworkExplosionEffect();
  ParticleView* GetPropellerPropellerWeddingStartEffect();
  ParticleView* GetPropellerPropellerWeddingEndEffect();
  ParticleView* GetScotchRailsTailBracketWeddingEffect();
  ParticleView* GetWindCollectEffect();
  float BlowUpShapeSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float BlowUpShapeWithEffect(ICellCtrl& cellCtrl, SoundAction soundAction, ParticleView* effect, float duration);
  float BlowUpShapeByScotchSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float BlowUpShapeByPropellerFireworkSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float BlowUpShapeByRailsSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float BlowUpMonsterSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) override;
  float BlowUpMonsterBombSimultaneous(ICellCtrl& cellCtrl, SoundAction convertSoundAction,
                                      SoundAction blowUpSoundAction) override;
  // The timings travel through the delay and duration references, not through a return value. The
  // caller's two variables must exist before the call, and they are what it should read
  // afterwards.
  void BlowUpSpecialShape(ICellCtrl& cellCtrl, ShapeType type, float& delay, float& duration, bool join) override;
  engine::Routine BlowUpDynamite(ICellCtrl& cellCtrl);
  void PlayEffectDynamiteMiniboomSimultaneous(ICellCtrl& cellCtrl) override;
  float MoveLaserFromMovesTo(engine::Vector3 position, engine::Color materialColor, float scale,
                             bool blowUp) override;
  // The builders-event panels' reward effect: nothing to show yet.
  float PlayRewardEffect(framework::IView* rewardItemContainerView, ItemType rewardType, const ItemSubtype& subType,
                         SoundAction soundAction);

  // ---- scotch and rails (LineActivationAnimations.cpp)
  void BlowUpScotch(ICellCtrl& scotchCellCtrl, bool isWedding, ICellCtrl& rollTargetCell, ICellCtrl& tailTargetCell,
                    float& delay, float& duration, bool join) override;
  engine::Tween GetScotchActivationAnimation(framework::IPooledSortingOrderSpriteView& scotchView, bool isWedding,
                                             ICellCtrl& rollTargetCell, ICellCtrl& tailTargetCell, bool needToFree);
  void PlayScotchTailsEffect(framework::IPooledSortingOrderSpriteView& scotchView, bool isHorizontalScotch,
                             bool isWedding, float effectDuration);
  void BlowUpRails(ICellCtrl& railsCellCtrl, bool isWedding, const RailsEffectData& effectData, float& delay,
                   float& duration) override;
  // The effect data is a non-const reference here, while BlowUpRails receives it as const. A
  // caller holding the const one therefore has to pass a copy of its own.
  void PlayRailsAnimation(framework::IPooledSortingOrderSpriteView& railsView, bool isWedding,
                          RailsEffectData& effectData, float& delay, float& duration, float& maxDuration,
                          float startDelay, const ClipPtr& activationClip, bool needToFree);

  // ---- pairings (DrawnGridViewPairings.cpp): each plays on the pairing's
  // own view; a cell showing another picture bursts it and answers the
  // shared pairing timings.
  void BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl& rollHTargetCell, ICellCtrl& tailHTargetCell,
                            ICellCtrl& rollVTargetCell, ICellCtrl& tailVTargetCell, float& delay,
                            float& duration) override;
  // The four targets have the same type, in the order roll and tail for the horizontal tape, then
  // roll and tail for the vertical one. Swapped arguments compile without complaint, so the order
  // needs care at each call.
  float PlayScotchHScotchVActivationAnimation(ICellCtrl& scotchHscotchVCellCtrl, ICellCtrl& rollHTargetCell,
                                              ICellCtrl& tailHTargetCell, ICellCtrl& rollVTargetCell,
                                              ICellCtrl& tailVTargetCell);
  std::vector<float> BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                       ICellCtrl& firstScotchTargetCell, ICellCtrl& secondScotchTargetCell) override;
  std::vector<float> PlayScotchRailsAnimation(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                              ICellCtrl& firstScotchTargetCell, ICellCtrl& secondScotchTargetCell);
  std::vector<float> BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl& rollTargetCell, ICellCtrl& tailTargetCell,
                                          SoundAction rocketSoundAction, SoundAction bombSoundAction) override;
  std::vector<float> PlayScotchFireworkActivationAnimation(ScotchFireworkView& scotchFireworkView,
                                                           ICellCtrl& rollTargetCell, ICellCtrl& tailTargetCell,
                                                           SoundAction rocketSoundAction,
                                                           SoundAction bombSoundAction);
  void BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData& effectDataH,
                        const RailsEffectData& effectDataV, float& delay, float& duration) override;
  void PlayRailsRailsActivationAnimation(ICellCtrl& cellCtrl, framework::IPooledSortingOrderSpriteView& railsView,
                                         const RailsEffectData& effectDataHor, const RailsEffectData& effectDataVer,
                                         float& delay, float& duration);
  void BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData, SoundAction rocketSoundAction,
                           SoundAction bombSoundAction, float& delay, float& duration) override;
  void PlayRailsFireworkAnimation(ICellCtrl& railsFireworkCellCtrl, const RailsEffectData& railsEffectData,
                                  SoundAction rocketSoundAction, SoundAction bombSoundAction, float& delay,
                                  float& duration);
  std::vector<float> BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                          const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild) override;
  std::vector<float> PlayRailsPropellerAnimation(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                 const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild);
  void BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                ICellCtrl& profitChild, const NeighborCellMap& profitNeighborToCellCtrl, float& delay,
                                float& duration) override;
  float PlayPropellerPropellerActivationAnimation(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                                  ICellCtrl& profitChild,
                                                  const NeighborCellMap& profitNeighborToCellCtrl);
  // The propeller flight of the pairings: the wedding-end burst and the
  // explosion where it lands, then the propeller fades out.
  void PlayPropelerPropellerFlyToProfitCellAnimation(framework::ISpriteView& propellerView, ICellCtrl& profitChild,
                                                     const ClipPtr& propellerTwistingClip, float flyAnimationDelay,
                                                     float& flyDuration, float& maxDuration,
                                                     std::function<void()> onCompleteCallback,
                                                     std::function<void()> onFailedCallback);
  void BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl& profitChild, SoundAction rocketSoundAction,
                               SoundAction bombSoundAction, float& delay, float& duration) override;
  float PlayPropellerFireworkActivationAnimation(PropellerFireworkView& propellerFireworkView, ICellCtrl& profitChild,
                                                 SoundAction rocketSoundAction, SoundAction bombSoundAction);
  void BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                              float& superDelay, float& superDuration) override;
  float PlayFireworkFireworkActivationAnimation(FireworkFireworkView& fireworkfireworkView,
                                                SoundAction rocketSoundAction, SoundAction bombSoundAction);
  // A cell that shows no pairing picture: a burst on the cell, its picture freed.
  void BurstPairing(ICellCtrl& cellCtrl);

  // ---- firework and propeller (FireworkPropellerAnimations.cpp)
  void BlowUpFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                      float& superDelay, float& superDuration) override;
  float PlayFireworkActivationAnimation(framework::IPooledSortingOrderSpriteView& fireworkView,
                                        SoundAction rocketSoundAction, SoundAction bombSoundAction);
  void BlowUpPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild,
                       float& delay, float& duration, bool join) override;
  float PlayPropellerActivationAnimation(framework::IPooledSortingOrderSpriteView& propellerView,
                                         const NeighborCellMap& neighborToCellCtrl, ICellCtrl& profitChild,
                                         std::function<void()> onCompleteCallback);
  float PlayPropellerGatheringEffect(engine::Vector3 propellerPosition, const NeighborCellMap& neighborToCellCtrl);
  void PlayPropelerFlyToProfitCellAnimation(framework::ISpriteView& propellerView,
                                            ICellCtrl& profitChild, const ClipPtr& propellerTwictingClip,
                                            float flyAnimationDelay, float& flyDuration, float& maxDuration,
                                            std::function<void()> onCompleteCallback,
                                            std::function<void()> onFailedCallback);
  engine::Tween GetPropellerFlyToProfitCellAnimation(framework::ISpriteView& propellerView,
                                                     engine::Vector3 profitCellPosition, float flyDuration,
                                                     const ClipPtr& propellerSwistingAnimationClip);
  // The arc's control point and the ease of a flight of that length.
  static engine::Vector3 PropellerFlightApex(engine::Vector3 start, engine::Vector3 target);
  // Static, so it depends on nothing but the length passed in: flights of equal length ease alike
  // on any board.
  static engine::Ease PropellerFlightEase(float length);
  // Rocket flights of the pairings; none is started.
  engine::Tween CreateFireworkFlyingAnimation(framework::ISpriteView& rocket, engine::Transform* tailEffectContainer,
                                              float distance);
  engine::Tween CreateFireworkFlyingToCellAnimation(framework::ISpriteView& rocketSpriteView,
                                                    engine::Transform* tailEffectContainer,
                                                    engine::Vector3 targetPosition);
  engine::Tween GetFireworkRocketsAnimation(const std::vector<FireworkRocketView*>& rockets,
                                            float flyingDistanceMultiplier);

  // ---- blockers, highlights, indicators
  void BlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType, IceState curState,
                    IceState prevState, SoundAction soundAction) override;
  void UnBlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType, IceState state,
                      SoundAction soundAction) override;
  void PinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void UnpinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  // The tag is taken by value, unlike in the other blocker calls. A routine goes on after the call
  // returns, when a string that was only referred to could already be gone.
  engine::Routine BlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id, GridNeighbor::NeighborType neighbor,
                                   SoundAction soundAction) override;
  engine::Routine UnBlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id, SoundAction soundAction) override;
  void CoverCell(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id) override;
  void UpdateCover(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id,
                   const CoverBorderState& plateState) override;
  void UncoverCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void BoosterBlockCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  float ConvertMonster(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction) override;
  // Apart from the cell, the tag and id are all that DestroyTopSprite is given to identify a
  // sprite. Whoever removes the sprite has to know the same pair that was used here.
  void SpawnTopSprite(ICellCtrl& cellCtrl, SpritePtr sprite, const std::string& tag, int id, int sortingLayerID,
                      int sortingOrder, framework::Direction direction, ParticleView* effect);
  // Mirrors SpawnTopSprite for the lower container, so its sprites are removed with
  // DestroyBottomSprite and not with the top version.
  void SpawnBottomSprite(ICellCtrl& cellCtrl, SpritePtr sprite, const std::string& tag, int id, int sortingLayerID,
                         int sortingOrder, framework::Direction direction, ParticleView* effect);
  void DestroyTopSprite(ICellCtrl& cellCtrl, const std::string& tag, int id, ParticleView* effect);
  void DestroyBottomSprite(ICellCtrl& cellCtrl, const std::string& tag, int id, ParticleView* effect);
  void TapBlockMonsterCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void TapBlockPinnedCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) override;
  void TapMonsterCell(ICellCtrl& cellCtrl) override;
  void HighlightCell(ICellCtrl& cellCtrl);
  // Takes any pooled view with a clip to play on it, whereas the next overload is for particle
  // effects, which need no clip.
  void HighlightCell(ICellCtrl& cellCtrl, framework::IPooledView& pooledView, ClipPtr clip);
  void HighlightCell(ICellCtrl& cellCtrl, ParticleView& pooledParticleView);
  void BoostGetResourcesTapHighlightCell(ICellCtrl& cellCtrl) override;
  void BoostGetResourcesUseHighlightCell(ICellCtrl& cellCtrl) override;
  void UnhighlightCell(ICellCtrl& cellCtrl) override;
  void HitCell(ICellCtrl& cellCtrl) override;
  void UnhitCell(ICellCtrl& cellCtrl) override;
  void HighlightHitCell(ICellCtrl& cellCtrl) override;
  void UnhighlightHitCell(ICellCtrl& cellCtrl) override;
  float ShowGravityDefault(GravityDirect direct, SoundAction soundAction) override;
  framework::ParticleSystemView* GetGravityDefaultEffect(GravityDirect direct);
  // Becomes true in LoadGuided. It is separate from the flag below, so one being set says nothing
  // about the other.
  bool IsGuidedRequestTargetsInit() const override { return isGuidedRequestTargetsInit_; }
  bool IsGuidedTargetsInited() const override { return isGuidedTargetsInited_; }
  // Its cells are passed as plain pointers in a borrowed list; the board does not own them.
  void InitGuidedTargetPlace(const std::vector<ICellCtrl*>& targetCellCtrls, GravityDirect gravity) override;
  static float GuidedTargetAngle(GravityDirect gravity);
  void SpawnDigged(DiggedCtrl& diggedCtrl) override;
  void DestroyDigged(DiggedCtrl& diggedCtrl) override;
  // The buried objects' pictures on the board.
  std::size_t DiggedViewCount() const { return diggedViews_.size(); }
  void ShowPorts(bool king) override;
  void HidePorts() override;

  // ---- effects
  void PlayAdditionalEffectSimultaneous(IDrawnCellView& cellView, ParticleView& effect);
  // Takes a pointer where its neighbours take references, because callers such as
  // AttachCellSpriteView pass on an effect that may be null.
  void TryPlayEffectSimultaneous(IDrawnCellView& cellView, ParticleView* effect);
  void PlayShapeEffectSimultaneous(IDrawnCellView& cellView, ParticleView& effect, bool useEffectContainer,
                                   bool forceEffectPositionToShape);
  // Differs from the overload above only by the delay, which stands before the two flags. The
  // number of arguments decides which one is called, so leaving out the delay silently picks the
  // other.
  void PlayShapeEffectSimultaneous(IDrawnCellView& cellView, ParticleView& effect, float delay,
                                   bool useEffectContainer, bool forceEffectPositionToShape);
  float PlayEffectInSpecialEffectsContainer(ParticleView& effect, engine::Vector3 position, float delay) override;
  engine::Vector3 KeepInsideFrame(engine::Vector3 from, engine::Vector3 to) const override;
  // The world box a flying rocket's centre stays in: the cells' area, a
  // quarter of a cell in, so a rocket grown to its full size stays on the
  // backdrop.
  engine::Rect RocketFrame() const;
  float PlayEffectInContainer(engine::Transform* container, ParticleView& effect, bool worldPositionStays);
  float PlayEffectInContainerWithDelay(engine::Transform* container, ParticleView& effect, float delay,
                                       bool worldPositionStays);
  void PlaySpawnEffect(IDrawnCellView& cellView, ShapeType type);

  // ---- what tests and tools read
  IDrawnCellView& CellView(const ICellCtrl& cellCtrl) const;
  // The pool of a name ("shapeViewPool", "iceIncBlockEffectViewPool", ...), or none.
  framework::IPool* Pool(const std::string& name) const;
  // Grows as the loaders run. A name whose load has not happened is absent from the map, not
  // present with a null pool.
  const std::map<std::string, framework::IPool*>& Pools() const { return poolsByName_; }
  framework::PoolTrimmer& PoolTrimmerOf() { return poolTrimmer_; }
  const std::vector<SpritePtr>& BlockIceSprites() const { return blockIceSprites_; }
  // Counts the port objects that exist, whether they are shown or hidden.
  int PortCount() const;
  // Covers actions that After has scheduled and that have not fired yet. Actions without a delay
  // run at once and never show up in it.
  int LiveRoutineCount() const { return static_cast<int>(liveRoutines_); }

 protected:
  void OnLoad(const std::string& what, int count) override;

 private:
  // Loads named in the board controller's order.
  void LoadCommon(int availableCellCount);
  // Called by both the crystal and the gul loader, which is why it keeps a flag and can run twice
  // without making a second pool.
  void LoadCommonCrystalGul();
  void LoadCrystal();
  void LoadGul();
  void LoadMonster();
  void LoadSnowman();
  void LoadSnowmanStrong();
  void LoadDynamite();
  void LoadIce(int availableCellCount);
  void LoadPinned();
  void LoadBlockerCommon(bool loadTap, int availableCellCount);
  void LoadPlate();
  void LoadCloud();
  void LoadDigged();
  void LoadGuided();

  void Measure(int rows, int columns, int startAvailableRow, int endAvailableRow, int startAvailableColumn,
               int endAvailableColumn);
  void InitCenterContainer();
  void InitPorts();
  void InstantiatePort(float x, float y, framework::Direction direction);
  void InitGravityDefaultEffect(GravityDirect direct);

  // Only declared here; the body stands in a source file. A new pool has to be made where that
  // body is visible, or the program will not link.
  template <typename T>
  std::unique_ptr<framework::DynamicObjectPool<T>> MakePool(const std::string& name, const std::string& templatePath,
                                                            int capacity, int count, float idleSeconds,
                                                            std::function<void(T&)> prepare = {});
  ClipPtr LoadAnimationClip(std::string_view name) const;
  std::string EffectPath(std::string_view name) const;
  std::string PrefabPath(std::string_view name) const;
  engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent) const;
  // Runs the action after `delay` scaled seconds (at once for 0).
  void After(float delay, std::function<void()> action);
  // The same, skipped when the view's object is gone by then.
  void AfterOn(float delay, framework::IView* view, std::function<void()> action);
  // Answers null where CellView throws. Use this one when a cell may rightly have no drawn view,
  // and CellView when its absence is an error.
  IDrawnCellView* ViewOf(const ICellCtrl& cellCtrl) const;
  SortingSpriteView& ShapeSpriteOf(const ICellCtrl& cellCtrl) const;
  void FreeView(SortingSpriteView* view);
  // Takes the picture out of the cell and frees it after `delay`, when the cell still shows it.
  void FreeShapeAfter(float delay, IDrawnCellView& cellView, SortingSpriteView* shown);
  void PlayClip(framework::IView& view, const ClipPtr& clip, float speedMod);
  void PutCellShape(bool join, ShapeType type, ICellCtrl& cellCtrl, float localPostionX, float localPostionY);
  void SpawnCellSprite(bool top, ICellCtrl& cellCtrl, SpritePtr sprite, const std::string& tag, int id,
                       int sortingLayerID, int sortingOrder, framework::Direction direction, ParticleView* effect);
  void PlayAndFreeInCell(IDrawnCellView& cellView, ParticleView& effect);
  void PlayRocketTail(framework::ISpriteView& rocket, engine::Transform* tailEffectContainer);
  // A rocket of a firework picture set up and its flight built (not started).
  engine::Tween LaunchRocket(FireworkRocketView& rocket, float flyingDistanceMultiplier, ParticleView* tailEffect,
                             ParticleView* blowUpEffect);
  engine::Tween LaunchRocket(FireworkRocketView& rocket, float flyingDistanceMultiplier);
  // Starts the rockets' timeline; when it ends, `onLanded`, and the picture
  // is freed once the last salutes are over.
  void PlayRocketsThenFree(engine::Sequence& timeline, framework::IPooledView& view, std::function<void()> onLanded);
  void EndRocketFlight(framework::ISpriteView& rocket);
  // A finish burst of the firework pool, scaled, at a point.
  void PlayFireworkFinish(engine::Vector3 position, float scale);
  // Frees a pairing's outer picture once its parts have been freed and
  // `ready` holds (checked every frame after `earliest` seconds).
  void FreeWhenDone(framework::IPooledView& view, float earliest, std::function<bool()> ready);

  // Not owned, and null until Init. Code should go through AnimationMng(), which covers the null
  // case, and not read this member directly.
  framework::AnimationManager* animationMng_ = nullptr;
  // Not owned. While it is null, sprite names are built from the piece type's enum text.
  IItemManager* shapeSpriteSource_ = nullptr;
  // Maps a sprite name to its picture. A null value is a remembered miss and differs from an
  // absent key, which means the name has not been looked up yet.
  std::map<std::string, SpritePtr> shapeSprites_;
  // Written together with layout_ by Measure. Setting one without the other would place ports and
  // cells by different measurements.
  GridViewPart part_{};
  GridViewLayout layout_{};
  // Emptied both at the start of Init and in Dispose.
  framework::TweenContainer tweenContainer_;
  // Sees only pools that were made with an idle time above zero; the others keep their views.
  framework::PoolTrimmer poolTrimmer_{15, 15.0f};
  // Plain pointers into the pools owned by the members at the end of the class. Replacing such a
  // pool outside MakePool would leave a stale entry here.
  std::map<std::string, framework::IPool*> poolsByName_;
  // The objects InitPorts created and will destroy on its next run. The list is emptied together
  // with them, so it should hold no destroyed object between calls.
  std::vector<engine::GameObject*> portObjects_;
  std::map<GravityDirect, engine::Ref<framework::ParticleSystemView>> gravityDirectToDefaultEffectView_;
  engine::Ref<framework::ParticleSystemView> shuffleEffectView_;
  std::vector<engine::Ref<DiggedView>> diggedViews_;
  bool isGuidedRequestTargetsInit_ = false;
  bool isGuidedTargetsInited_ = false;
  // Set once the pool shared by the crystal and gul loads exists.
  bool commonCrystalGulLoaded_ = false;
  // True from OnTurnMatchesProcessing until OnTurnMatchesProcessed, the span in which the HUD
  // anchors sit on the board's layer.
  bool turnMatchesProcessing_ = false;
  // Raised when After schedules an action and lowered just before that action runs.
  std::size_t liveRoutines_ = 0;
  // Pictures whose blow-up frees them later, each under the serial of that blow-up.
  std::map<SortingSpriteView*, std::uint64_t> leavingShapes_;
  // Source of those serials. A pooled view can be reused and leave again at the same address, so
  // the pointer alone could not tell an earlier blow-up's delayed free from the current one.
  std::uint64_t leavingSerial_ = 0;
  int activeSpecialAnimations_ = 0;

 public:
  // ---- clips, sprites, templates and pools (set by the loaders)
  ClipPtr shapePreCollapseClip, shapeBlowUpClip, shapeFlyStartClip, shapeFlyFinishClip, shapeFallBounceClip,
      railsHActivationClip, railsVActivationClip, fireworkActivationClip, propellerActivationClip,
      propellerFlyingClip, convertShapeShowClip, convertShapeHideClip, shapeHitClip, shapeHighlightClip,
      crystalFlyStartClip, gulFlyStartClip, monsterTapClip, monsterBlowUpClip, blockerTapClip;
  // How many activations are still animating (tests wait for none).
  int ActiveSpecialAnimations() const { return activeSpecialAnimations_; }
  // Filled by the monster and pinned loads. When the atlas is not found they keep their previous
  // value, so code that uses them has to allow for no sprite.
  SpritePtr blockMonsterSprite, pinnedSpriteBack, pinnedSpriteTop;
  // Full paths, with root and folder, unlike the bare template names near the top of the class,
  // which get their prefix at the moment of use. For snowmen an empty value makes
  // PopShapeViewFromPool throw.
  std::optional<std::string> snowmanPrefab, snowmanStrongPrefab, plateBackbonePrefab, cloudBackbonePrefab,
      diggedViewPrefab, guidedPlacePrefab;

  // All of these are filled by the "Common" load and share one element type, so the same helper
  // can pop from any of them.
  std::unique_ptr<ShapeViewPool> shapeViewPool, scotchHViewPool, scotchVViewPool, railsHViewPool, railsVViewPool,
      fireworkViewPool, propellerViewPool;
  // Kept apart because its elements are monster views, which are also given the sound manager when
  // they are created.
  std::unique_ptr<MonsterViewPool> monsterViewPool;
  // Filled by different loads: the general ones with "Common", the crystal, gul, monster, dynamite
  // and ice ones with their own kind, and the last two with the winning finish. Test a pointer for
  // null before popping if its load is not certain to have run, as GetRewardChestEffect does.
  std::unique_ptr<EffectViewPool> shapeBlowUpEffectViewPool, shapeFlyBlowUpStartEffectViewPool,
      shapeFlyFinishEffectViewPool, scotchBlowUpChildEffectViewPool, scotchRailsTailBracketEffectViewPool,
      scotchRailsGrandFinalEffectViewPool, fireworkRocketTailEffectViewPool, fireworkFinishBlowUpEffectViewPool,
      SalutRedEffectViewPool, SalutYellowEffectViewPool, propellerFullEffectViewPool,
      propellerExplosionEffectViewPool, propellerTornadoEffectViewPool, propellerGatherEffectViewPool,
      specialShapeBlowUpEffectViewPool, spawnEffecViewPool, convertShapeEffectViewPool,
      boostGetResourcesTapHighlightViewPool, boostGetResourcesUseHighlightViewPool, shapeFlyBlowUpEffectViewPool,
      crystalFlyStartEffectViewPool, gulFlyStartEffectViewPool, monsterBoomEffectViewPool,
      dynamtieMiniboomEffectViewPool, iceIncBlockEffectViewPool, iceDecBlockEffectViewPool, laserEffectViewPool,
      clickableRewardBoxEffectViewPool;
  // Holds trail renderers rather than particle systems, hence the separate type; it is made in the
  // "Common" load.
  std::unique_ptr<TrailViewPool> ShapeFlyTrailViewPool;
  // The two come from different loads: the highlight pool from "Common", the general sprite pool
  // only from one of the common blocker loads.
  std::unique_ptr<SpriteViewPool> highlightViewPool, spriteViewPool;

 private:
  // Replaced as a whole by LoadIce with the sprites of the ice atlas, in the order the atlas gives
  // them, and empty when that atlas is missing.
  std::vector<SpritePtr> blockIceSprites_;
};

}  // namespace board_view
