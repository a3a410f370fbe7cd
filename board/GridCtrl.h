#pragma once
// The board controller of the level scene: owns the part's grid model and the
// board's companions (shape generator, blocker manager, refill simulation,
// one-type refill), is the one place where pieces are put on, replaced and
// taken off together with their views and piece-bound blockers, answers the
// board questions and relays the turn's events to the blockers.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/CellEffectManager.h"
#include "board/Grid.h"
#include "board/ShapeGenerator.h"
#include "board/ShapeSpawnData.h"
#include "board/effects/DiggedCtrl.h"
#include "board/GridView.h"
#include "content/LevelData.h"
#include "engine/Routine.h"
#include "framework/collections/OrderedMap.h"
#include "match/GridMovesGenerator.h"

namespace framework {
class AnimationManager;
class SoundManager;
}  // namespace framework

class GridCtrl {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnAppliedCellEffectCtrls(const CellEffectCounts& typeToInstantiatedCtrlCount) = 0;
    virtual void OnRemovedCellEffectCtrls(const CellEffectCounts& typeToRemovedCtrlCount) = 0;
    virtual void OnDiggedUnlocked(DiggedCtrl& diggedCtrl) = 0;
    virtual void OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) = 0;
  };

  class ICellCtrlColliderListener {
   public:
    virtual ~ICellCtrlColliderListener() = default;
    virtual void OnChangeCellCtrlColliderEnable(int32_t row, int32_t column, bool value) = 0;
  };

  // The saved content of one cell during a rotation.
  struct CellBubble {
    GridPosition Position;
    std::unique_ptr<::Shape> Shape;
    IShapeView* ShapeView = nullptr;
  };

  struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
  };

  // A new grid model and shape generator; the view is the scene's board view.
  explicit GridCtrl(::GridView& view);
  ~GridCtrl();
  GridCtrl(const GridCtrl&) = delete;
  GridCtrl& operator=(const GridCtrl&) = delete;

  ICellCtrlColliderListener* CellCtrlColliderListener = nullptr;
  float MaxDurationAnimation = 0.0f;

  // Expires with this controller: a listener that may outlive the board
  // keeps a copy and asks it before it touches the board again.
  std::weak_ptr<const void> Lifetime() const { return lifetime_; }

  ::Grid& Model() const { return *model_; }
  ::GridView& View() const { return *view_; }
  ::ShapeGenerator& ShapeGenerator() const { return *shapeGenerator_; }
  framework::SoundManager* SoundMng() const { return soundMng_; }
  ::CellEffectManager& CellEffectManager() const { return *cellEffectManager_; }
  ::GridMovesGenerator& GridMovesGenerator() { return *gridMovesGenerator_; }
  const std::vector<std::unique_ptr<DiggedCtrl>>& DiggedCtrls() const { return diggedCtrlList_; }

  // Checks a part before anything of it is built: an unknown enum name in a
  // template, a gravity missing from the spawn or stop table, a goal listed
  // twice, a dug coordinate off the board, a pop record outside its group,
  // a setting shape without a type. Raises content::ContentError naming the
  // level and the part.
  static void CheckPartData(int64_t levelId, const LevelData::PartData& partData);

  // ---- set-up, in the level controller's order
  void Init(framework::AnimationManager& animationMng, framework::SoundManager* soundMng,
            std::shared_ptr<const Grid::GridData> data, const ShapeTypeSet& gridShapeTypes, bool loadDigged,
            IObserver* observer);
  void InitBehaviour(const Grid::GridData& data, ISelectChecker* selectChecker);
  void InitPartData(const std::vector<bool>* levelsPassHistory, std::shared_ptr<const GlobalFortuneData> globalFortune,
                    const LevelData::PartData& partData);
  void Fill();
  void OnStartPlay() { ShowGravityDefault(); }
  // The part's own shape types: generation chances, fixed pieces (generic
  // lists included), pop records and goals.
  static ShapeTypeSet GatherShapeTypes(const LevelData::PartData& partData);
  // The whole set-up of one part (the given types joined by the part's own): the check first, then Init to Fill. The
  // part data must outlive the controller.
  void BuildPart(int64_t levelId, const LevelData::PartData& partData, framework::AnimationManager& animationMng,
                 framework::SoundManager* soundMng, const ShapeTypeSet& gridShapeTypes, ISelectChecker* selectChecker,
                 IObserver* observer);

  // ---- gravity
  GravityDirect GravityDefault() const { return model_->GravityDefault(); }
  void SetGravityDefault(GravityDirect gravity);
  float ShowGravityDefault();

  // ---- pieces
  ICellCtrl* PutShape(const GridPosition& position, ShapeType type);
  ICellCtrl* PutShape(const ShapeSpawnData& spawnData);
  ICellCtrl* SpawnPutShape(int32_t row, int32_t column, ShapeType type, bool isShapeFromPopCtrl,
                           const ShapeSpawnData::TemplateMap& templates);
  void TryInstantiateCellEffectCtrlsOnPut(ICellCtrl& cellCtrl, const ShapeSpawnData::TemplateMap& templates);
  void ReplaceShape(ICellCtrl& cellCtrl, ShapeType type);
  void ReplaceShapeModel(ICellCtrl& cellCtrl, ShapeType targetType);
  void RemoveShape(ICellCtrl& cellCtrl);
  void RemoveShapes(const std::vector<ICellCtrl*>& cellCtrls);
  void SetCellEnabled(int32_t row, int32_t column, bool value);
  void ClearUpdateCellCtrls() { model_->UpdateCellCtrls.clear(); }

  // ---- touch colliders
  void SetCellCtrlColliderEnable(int32_t row, int32_t column, bool enable);
  void EnableCellCollider(int32_t row, int32_t column) { SetCellCtrlColliderEnable(row, column, true); }
  void DisableCellCollider(int32_t row, int32_t column) { SetCellCtrlColliderEnable(row, column, false); }
  void EnableAllCellsColliders();
  void DisableAllCellsColliders();

  // ---- queries
  ICellCtrl* TryGetNeighbor(const ICellCtrl& cellCtrl, GridNeighbor::NeighborType direction) const {
    return model_->TryGetNeighbor(cellCtrl.Position(), direction);
  }
  bool IsCrossNeighborForMatch(const ICellCtrl& cellCtrl, const CellsMatch& match) const {
    return model_->IsCrossNeighborForMatch(cellCtrl, match);
  }
  bool IsNeighborForMatch(const ICellCtrl& cellCtrl, const CellsMatch& match) const {
    return model_->IsNeighborForMatch(cellCtrl, match);
  }
  ICellCtrl* GetNextMatchable(const ICellCtrl& baseCell) const {
    return model_->GetNextMatchable(baseCell.Position().Row, baseCell.Position().Column);
  }
  bool IsSimpleFreeResource(const ICellCtrl& cellCtrl) const;
  ICellCtrl* GetFirstFreeSimpleShape() const;
  ICellCtrl* GetFirstFreeSimpleShapeEx(const std::function<bool(ICellCtrl&)>& check) const;
  ICellCtrl* GetFirstFreeSimpleShapes(const ICellCtrl& startCell) const;
  ICellCtrl* TryGetFirsSimpleShapeEx(ShapeType type, const ICellCtrl& cellFirst, const CellCtrlSet* except,
                                     const std::function<bool(int32_t, int32_t)>& checkShapeFunc) const;
  bool HaveMatchebleShapeMore(ShapeType type, const CellCtrlSet& exceptCells) const;
  std::vector<ICellCtrl*> GetCellsForSuperBundle(bool allowFromPopCtrl, bool allowBunusesAndAntibonuses,
                                                 bool allowSettingShapes, bool allowNearbySuper) const;
  bool ContainsEffect(CellEffectType type, bool checkImmunityToBooster) const;
  std::vector<BaseCellEffectCtrl*> GetAllEffects() const { return cellEffectManager_->GetAllCtrls(); }
  const framework::OrderedSet<BaseCellEffectCtrl*>& GetEffects(CellEffectType type) const {
    return cellEffectManager_->GetCtrls(type);
  }
  void AddEffect(CellEffectType type, const ICellCtrl& cellCtrl);

  // ---- turn events
  void OnTurnMatchesProcessing(bool defaultTurnMode);
  void OnMatchCollapsing(const CellsMatch& match, bool isKingLevel);
  void OnStep(bool defaultTurnMode) { cellEffectManager_->OnStep(defaultTurnMode); }
  void OnMatchCollapsed(const CellsMatch& match);
  void MeltSnowmenBeside(const CellsMatch& match);
  void OnTurnMatchesProcessed(bool defaultTurnMode);
  void UpdateAppliedCellEffectCtrls();
  void UpdateRemovedCellEffectCtrls();
  void ProcessEffectRemoveQueue() { cellEffectManager_->ProcessRemoveQueue(); }
  void DiggedCtrlUnlocked(DiggedCtrl& diggedCtrl);
  const std::vector<ShapeSpawnData>* BlowUpSpawnDatas(const CellsMatch& match) const {
    return matchToBlowUpSpawnDatas_.TryGet(&match);
  }

  void Reset() { shapeGenerator_->Reset(); }
  void SetShapeTypeForOneRefill(ShapeType type) { specialGenerateCtrl_.SetShapeType(type); }
  void PlayToolSound(int32_t, int32_t) {}

  // ---- move routines (start them on a host; they wait the view's durations)
  engine::Routine Refill();
  engine::Routine SwapShapes(std::vector<ICellCtrl*> cellCtrls);
  engine::Routine SwapShapes(std::vector<ICellCtrl*> cellCtrls, float gestureMoveDuration, float speedMod,
                             bool swapModels);
  void SwapShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float gestureMoveDuration, bool swapModels);
  void SwapShapesInstantly(std::span<ICellCtrl* const> cellCtrls) { SwapShapesSimultanious(cellCtrls, 0.0f, true); }
  engine::Routine WedShapes(std::vector<ICellCtrl*> cellCtrls, ShapeType weddingType);
  engine::Routine ShiftMoveShapes(std::vector<ICellCtrl*> cellCtrls, int32_t idxOffset, Vector2 adjustDistance);
  float MoveShape(ICellCtrl& cellCtrlFrom, ICellCtrl& cellCtrlTo);
  void SetShape(ICellCtrl& cellCtrlTo, ICellCtrl& cellCtrlFrom, float adjustDuration);
  void SetShape(ICellCtrl& cellCtrlTo, const GridPosition& positionFrom, std::unique_ptr<::Shape> shape,
                IShapeView* shapeView, float adjustDuration, bool bubble);

  // The refill's steps, which the routine runs with its waits between frames:
  // simulate and type the new pieces, then play frame after frame (each
  // answers its longest animation; false when no frame is left), then finish.
  void PrepareRefill();
  bool PlayRefillFrame(float& duration);
  void FinishRefill();

 private:
  framework::AnimationManager& Animation() const;

  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  std::unique_ptr<::Grid> model_;
  ::GridView* view_;
  std::unique_ptr<::ShapeGenerator> shapeGenerator_;
  framework::SoundManager* soundMng_ = nullptr;
  framework::AnimationManager* animationMng_ = nullptr;
  SpecialGenerateShapeCtrl specialGenerateCtrl_;
  std::unique_ptr<::GridMovesGenerator> gridMovesGenerator_;
  IObserver* observer_ = nullptr;
  std::unique_ptr<::CellEffectManager> cellEffectManager_;
  framework::OrderedMap<const CellsMatch*, std::vector<ShapeSpawnData>> matchToBlowUpSpawnDatas_;
  std::vector<std::unique_ptr<DiggedCtrl>> diggedCtrlList_;
  std::shared_ptr<const Grid::GridData> gridData_;
  std::vector<BaseCellEffectCtrl*> shiftedEffectCtrls_;
};
