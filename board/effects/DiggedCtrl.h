#pragma once
// A reward buried under a rectangle of cells, uncovered once no cell of the
// rectangle carries a cloud.

#include <functional>
#include <memory>
#include <vector>

#include "board/CellEffectType.h"
#include "board/ShapeType.h"

class ICellCtrl;
class IGrid;
class CellsMatch;
class KWRewardCollection;

class DiggedCtrl {
 public:
  static constexpr CellEffectType RequiredEffectTypeToUnlock = CellEffectType::Cloud;

  DiggedCtrl(const IGrid& grid, ShapeType type, ICellCtrl& firstCellCtrl, ICellCtrl& lastCellCtrl,
             std::shared_ptr<KWRewardCollection> rewardCollection);

  ShapeType Type;
  ICellCtrl* FirstCellCtrl;
  ICellCtrl* LastCellCtrl;
  bool IsUnlocked = false;
  const void* View = nullptr;  // set by the board view when it shows the object
  std::shared_ptr<KWRewardCollection> RewardCollection;
  std::vector<std::function<void(DiggedCtrl&)>> Unlocked;

  void OnMatchCollapsed(const CellsMatch& match);
  const std::vector<ICellCtrl*>& Cells() const { return diggedCellCtrls_; }

 private:
  std::vector<ICellCtrl*> diggedCellCtrls_;
};
