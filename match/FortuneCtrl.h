#pragma once
// The spawn fortune: at every refill each spawned cell takes the next forced
// piece of the shape stack, a type left to chance, or a tempted type: a hit
// looks for a type that makes a match or serves a goal, a miss for one that
// does neither. The player's recent streak shifts the part's chances.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "match/CellsMatchCtrl.h"
#include "match/FortuneData.h"
#include "board/TemptFortuneType.h"

class ShapeGenerator;
class VGrid;
class ICellCtrl;
class ISelectChecker;

// One tempt: which of hit and miss, and how far each goes.
struct TemptFortuneData {
  bool Hit = false;
  bool HitRequiredMatch = false;
  bool HitRequiredCollect = false;
  bool Miss = false;
  bool MissRequiredCollect = false;
  bool MissNotRequiredCollect = false;
  bool IsForStack = false;

  bool IsEnabled() const { return !IsForStack && (Hit || Miss); }
  void Reset() { *this = TemptFortuneData{}; }
  void ResetData() {
    const bool forStack = IsForStack;
    Reset();
    IsForStack = forStack;
  }
  void ResetForStack() {
    Reset();
    IsForStack = true;
  }
  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;
};

// What one candidate type would do at one cell.
struct AnalyzeShapeTypeData {
  ShapeType Type = ShapeType::Undefined;
  bool IsToMatch = false;
  bool IsRequired = false;
  bool IsTriggerAnyAntibonus = false;
};

struct AnalyzeGridPositionData {
  using TypeSet = framework::OrderedSet<ShapeType>;

  GridPosition Position;
  framework::OrderedMap<ShapeType, AnalyzeShapeTypeData> TypeToAnalyzeTypeData;

  TypeSet Types() const;
  void Reset();
  void AddAnalyzeTypeData(const AnalyzeShapeTypeData& data) { TypeToAnalyzeTypeData.insert_or_assign(data.Type, data); }

  TypeSet GetRequiredMatch() const;
  TypeSet GetRequiredMatchNotTriggerAnyAntibonus() const;
  TypeSet GetNotRequiredMatchNotTriggerAnyAntibonus() const;
  TypeSet GetRequiredNotMatch() const;
  TypeSet GetNotRequiredNotMatch() const;
};

// The choice for one cell.
struct TemptFortuneGridPositionData {
  using TypeSet = framework::OrderedSet<ShapeType>;

  GridPosition Position;
  TemptFortuneType FortuneType = TemptFortuneType::Undefined;

  const TypeSet& ShapeTypes() const { return shapeTypes_; }
  bool ContainsShapeTypes() const { return !shapeTypes_.empty(); }
  void Reset();
  void SetTypes(const TypeSet& types) { shapeTypes_ = types; }
  void UnionType(ShapeType type) { shapeTypes_.insert(type); }
  void UnionTypes(const TypeSet& types);
  void ExceptTypes(const TypeSet& types);

 private:
  TypeSet shapeTypes_;
};

class FortuneCtrl {
 public:
  static constexpr int32_t LevelsPassHistoryMaxCount = 20;

  void Init(ISelectChecker* selectChecker) { selectChecker_ = selectChecker; }
  void InitPartData(const std::vector<bool>* levelsPassHistory, std::shared_ptr<const GlobalFortuneData> globalFortuneData,
                    std::shared_ptr<const ::FortuneData> settingsFortuneData);
  void Refill(ShapeGenerator& generator, VGrid& vGrid, const std::vector<ICellCtrl*>& spawnCellCtrlVs);
  // The finishing supers of a won level: every tempt a miss, to the end of the part.
  void InitFinishWinSupers();
  // A new turn: the part's own chances again after a cascade used the defaults.
  void OnFilled() { StartTurn(); }
  void OnTurnMatchesProcessed() { StartTurn(); }
  const std::shared_ptr<const ::FortuneData>& FortuneData() const { return fortuneData_; }
  int32_t TurnRefillCount() const { return turnRefillCount_; }

  // The tempt draws, in their fixed order.
  static void TemptFortune(const ::FortuneData& data, TemptFortuneData& tempt);
  // The run at the end of a pass history: its value and length (false, 0 when empty).
  static std::pair<bool, int32_t> DefineLastSequence(const std::vector<bool>& history);

 private:
  void StartTurn();
  void AnalyzeGridPosition(ShapeGenerator& generator, VGrid& vGrid, const TemptFortuneData& tempt,
                           ICellCtrl& cell, AnalyzeGridPositionData& analyze);
  void TemptFortuneGridPosition(ShapeGenerator& generator, VGrid& vGrid, const TemptFortuneData& tempt,
                                int32_t spawnAxis, const AnalyzeGridPositionData& analyze,
                                TemptFortuneGridPositionData& position);
  ShapeType GenerateShapeType(ShapeGenerator& generator, const TemptFortuneGridPositionData& position,
                              bool& isShapeFromPopCtrl);

  std::shared_ptr<const ::FortuneData> fortuneData_ = ::FortuneData::DefaultData();
  // The part's record with the streak steps, kept while a cascade uses the defaults.
  std::shared_ptr<const ::FortuneData> partFortuneData_ = ::FortuneData::DefaultData();
  bool finishWin_ = false;
  ISelectChecker* selectChecker_ = nullptr;
  int32_t turnRefillCount_ = 0;
  int32_t activeTurnRefillMaxCount_ = 0;
  bool hasRefillLimit_ = false;
  CellsMatchCtrl matchCtrl_;
  CellsMatchCtrl::Matches matches_;
  framework::OrderedSet<ShapeType> analyzeTypes_;
  std::vector<int32_t> spawnAxes_;
};
