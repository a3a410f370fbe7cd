#pragma once
// The level's answer to which cells are worth hitting or filling.

#include <vector>

#include "board/ShapeType.h"

class ICellCtrl;

class ISelectChecker {
 public:
  virtual ~ISelectChecker() = default;
  virtual ICellCtrl* TrySelectForBuilders(const std::vector<ICellCtrl*>& cellCtrls) = 0;
  virtual bool CanCollectRequired(ShapeType type) = 0;
  virtual ICellCtrl* TrySelectProfitCellForRequiredResource(
      const std::vector<ICellCtrl*>& cellCtrls, const std::vector<std::vector<ICellCtrl*>>& matchChildren) = 0;
};
