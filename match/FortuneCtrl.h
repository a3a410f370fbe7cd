#pragma once
// The spawn fortune as far as the board model needs it: every spawned cell
// takes the next forced piece of the shape stack that may enter on its axis,
// or a type left to chance. The tempted choices (hits and misses) join it
// with the match finder.

#include <memory>
#include <vector>

#include "match/FortuneData.h"

class ShapeGenerator;
class VGrid;
class ICellCtrl;
class ISelectChecker;

class FortuneCtrl {
 public:
  void Init(ISelectChecker* selectChecker) { selectChecker_ = selectChecker; }
  void InitPartData(const std::vector<bool>* levelsPassHistory, std::shared_ptr<const GlobalFortuneData> globalFortuneData,
                    std::shared_ptr<const ::FortuneData> settingsFortuneData);
  void Refill(ShapeGenerator& generator, VGrid& vGrid, const std::vector<ICellCtrl*>& spawnCellCtrlVs);
  void InitFinishWinSupers() { fortuneData_ = ::FortuneData::TotalMissData(); }
  void OnFilled() { turnRefillCount_ = 0; }
  void OnTurnMatchesProcessed() { turnRefillCount_ = 0; }
  const std::shared_ptr<const ::FortuneData>& FortuneData() const { return fortuneData_; }

 private:
  ISelectChecker* selectChecker_ = nullptr;
  std::shared_ptr<const ::FortuneData> fortuneData_ = ::FortuneData::DefaultData();
  int32_t turnRefillCount_ = 0;
};
