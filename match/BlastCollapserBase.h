#pragma once
// The base of every special collapser (dynamite, scotch, rails, propeller,
// firework and their pairings): the special's routine, started in parallel
// by the match collapser, lowers the match's counter once when it ends.

#include <memory>
#include <optional>

#include "board/ShapeType.h"
#include "engine/Routine.h"
#include "framework/services/ComulativeBool.h"

class BaseCollapser;
class CellsMatch;
class GridHelper;
class ICellCtrl;
struct CollapseLock;

class BaseSpecialCollapser {
 public:
  virtual ~BaseSpecialCollapser() = default;
  virtual void Init(GridHelper& gridHelper) = 0;
  virtual engine::Routine CollapseSpecial(BaseCollapser& collapser, std::shared_ptr<CollapseLock> lockObj,
                                          std::shared_ptr<framework::RefInt> counter, CellsMatch& match,
                                          std::optional<ShapeType> rootSpecialShapeType, ICellCtrl& special,
                                          ShapeType shapeType) = 0;
};
