#pragma once
// Chooses the type of every new piece: the first fill (no ready line of
// three), every refill (through the spawn fortune, after the pop controllers
// dealt their forced pieces), and the special piece a rule match creates.

#include <bitset>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "board/BaseGrid.h"
#include "board/PopCtrl.h"
#include "board/ShapeSpawnData.h"
#include "board/ShapeStack.h"
#include "content/LevelData.h"
#include "framework/collections/OrderedMap.h"
#include "level/CurrentLevel.h"
#include "match/FortuneCtrl.h"
#include "match/ISuperMatchRecognizer.h"

class Grid;
class CellsMatch;
class ISelectChecker;

using ShapeTypeSet = framework::OrderedSet<ShapeType>;

class ShapeGenerator final : public CurrentLevel::IStackObserver {
 public:
  using PutShapeFunc = std::function<ICellCtrl*(const ShapeSpawnData&)>;
  using TemplateMap = ShapeSpawnData::TemplateMap;

  ShapeGenerator();

  std::unique_ptr<ShapeStack> ShapesStack;
  framework::OrderedMap<ShapeGroup, std::unique_ptr<PopCtrlBase>> GroupToPopCtrl;
  ::FortuneCtrl FortuneCtrl;
  content::ShapesGenerateMap InitialShapesGenerateData;
  content::ShapesGenerateMap CurrentShapesGenerateData;

  void Init(ISelectChecker* selectChecker);
  // The pass history (true = won) and the global fortune settings steer the
  // spawn fortune; either may be none.
  void InitPartData(const std::vector<bool>* levelsPassHistory, std::shared_ptr<const GlobalFortuneData> globalFortuneData,
                    const LevelData::PartData& partData);
  void Fill(Grid& grid, const PutShapeFunc& putShapeFunc);
  void Refill(VGrid& vGrid, const std::vector<ICellCtrl*>& spawnCellCtrlVs);
  void CheckPushPopToGrid(bool isRefill);
  bool IsCellForSettingShape(int32_t row, int32_t column) const;
  ShapeType TryGetSettingShapeType(int32_t row, int32_t column) const;
  ShapeType GetSettingShapeType(const ShapeSpawnData& spawnData) const;
  ShapeType GenerateRandomShapeType(const ShapeTypeSet* exceptShapeTypes);
  // The same draw with the exclusions as a set of type numbers.
  using TypeMask = std::bitset<static_cast<std::size_t>(ShapeType::Empty) + 1>;
  ShapeType GenerateRandomShapeType(TypeMask except);
  void GenerateShapeSpawnDataTo(const BaseGrid& grid, ShapeSpawnData& spawnData, bool settingShape);
  void TryGenerateShapeEffectTemplatesTo(ShapeType shapeType, const GridPosition& position, TemplateMap& templates);
  bool TryGenerateSuperShape(const CellsMatch& match, ShapeSpawnData& spawnData);
  void InitFinishWinSupers(const std::vector<ShapeType>& availableResources);
  void OnRemoveShape(ShapeType type, ShapeGroup group, bool shapeFromPopCtrl);
  void OnLootShape(ShapeType type, ShapeGroup group, bool shapeFromPopCtrl);
  void OnTurnMatchesProcessed() { FortuneCtrl.OnTurnMatchesProcessed(); }
  void Reset() {
    if (ShapesStack) ShapesStack->Clear();
  }

  bool TryPushPopToStackForGrid(ShapeGroup group) override { return TryPushPopToStackForGrid(group, 1.0f); }
  bool TryPushPopToStackForGrid(ShapeGroup group, float chance) override;
  bool TryPushPopToStackForGrid(ShapeType type) override { return TryPushPopToStackForGrid(type, 1.0f); }
  bool TryPushPopToStackForGrid(ShapeType type, float chance) override;
  void PushToStackForGrid(ShapeType type, bool shapeFromPopCtrl, std::vector<int32_t> spawnAxes) override;

  static bool ContainsShapeTypeInColumn(const IGrid& grid, int32_t column, ShapeType type);
  static bool ContainsShapeTypeInRow(const IGrid& grid, int32_t row, ShapeType type);

  std::vector<ShapeType> PopRegisteredShapeTypes() const;
  std::vector<ShapeType> ShapesGenerateNonZeroChanceTypes() const;
  // The same questions for one type, with no list made: the fortune asks
  // them for every cell it fills.
  bool IsPopRegistered(ShapeType type) const;
  bool HasGenerateChance(ShapeType type) const;
  PopCtrlBase* PopCtrlOf(ShapeGroup group) const;
  // The special-piece patterns, made with the generator (firework X and T,
  // propeller L, rails H and V, scotch H and V) and asked in that order.
  std::vector<std::unique_ptr<ISuperMatchRecognizer>>& SuperMatchRecognizers() { return superMatchRecognizers_; }
  // The piece is counted: its group has a controller that registers it.
  bool CanCountAsPop(ShapeType type) const;

 private:
  bool TryPushPopToStackForGrid(PopCtrlBase& controller, ShapeType type, float chance);

  std::vector<std::unique_ptr<ISuperMatchRecognizer>> superMatchRecognizers_;
  std::vector<ShapeType> candidates_;  // scratch of the random draw
  std::vector<float> weights_;
  std::shared_ptr<CurrentLevel::CurrentPart> currentPart_;
  framework::OrderedMap<int32_t, ShapeType> genericIdToShapeType_;
  const content::RowToColumnToShapeSpawnDataMap* rowToColumnToShapeSpawnData_ = nullptr;
  const Grid::ShapeEffectMap* defaultShapeEffectToTemplate_ = nullptr;
};

// Makes one refill spawn a single shape type.
class SpecialGenerateShapeCtrl {
 public:
  void SetShapeType(ShapeType type) { onlyType_ = type; }
  bool CanRefill() const { return onlyType_ != ShapeType::Undefined; }
  bool OneRefill(const std::vector<ICellCtrl*>& spawnCellCtrlVs);
  void Refill(const std::vector<ICellCtrl*>& spawnCellCtrlVs);

 private:
  ShapeType onlyType_ = ShapeType::Undefined;
};
