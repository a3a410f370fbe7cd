#pragma once
// Collapses one recognised match: tells the observers, gives every source
// piece its record, takes the pieces off in overlapping waves, starts every
// special of the match in parallel and waits for all of them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "board/ShapeType.h"
#include "engine/Routine.h"
#include "framework/services/ComulativeBool.h"
#include "match/CollapseData.h"
#include "board/CellsMatch.h"
#include "match/TurnProcessData.h"

class GridCtrl;
class GridHelper;
class ICellCtrl;
class BaseSpecialCollapser;
namespace framework {
class AnimationManager;
class SoundManager;
}  // namespace framework

// Told about every stage of every collapse (the level, then the score keeper).
class ICollapseObserver {
 public:
  virtual ~ICollapseObserver() = default;
  virtual void OnMatchCollapsing(const CellsMatch& match, const TurnProcessData& processData) = 0;
  virtual void OnShapesCollapsing(const StructuredCollapseDatas& structuredCollapseDatas) = 0;
  virtual void OnShapeCollapsing(std::optional<ShapeType> rootSpecialShapeType, const CollapseData& collapseData) = 0;
  virtual void OnShapesCollapsed(const StructuredCollapseDatas& structuredCollapseDatas) = 0;
  virtual void OnMatchCollapsed(const CellsMatch& match, const TurnProcessData& processData) = 0;
};

// The lock of one match's specials; routines are stepped on the main thread,
// so lowering the counter needs no more than this object's identity. It also
// remembers which specials were started or released, so that each of them
// lowers the counter exactly once.
struct CollapseLock {
  std::set<const ICellCtrl*> Handled;
};

class BaseCollapser {
 public:
  using BlowUpFunc = std::function<float()>;
  using CollapserMap = std::map<ShapeType, BaseCollapser*>;
  using SpecialCollapserMap = std::map<ShapeType, BaseSpecialCollapser*>;
  using Observers = std::vector<ICollapseObserver*>;

  explicit BaseCollapser(bool isDefault = false) : IsDefault(isDefault) {}
  virtual ~BaseCollapser() = default;
  BaseCollapser(const BaseCollapser&) = delete;
  BaseCollapser& operator=(const BaseCollapser&) = delete;

  const CollapserMap* TypeToCollapser = nullptr;
  const bool IsDefault;
  ::GridCtrl* GridCtrl = nullptr;
  framework::SoundManager* SoundMng = nullptr;
  framework::AnimationManager* AnimationMng = nullptr;
  const Observers* CollapseObservers = nullptr;
  const SpecialCollapserMap* TypeToSpecialCollapser = nullptr;
  ::CollapseDataGenerator* CollapseDataGenerator = nullptr;

  virtual float BlowUpShapeSimultaneous(CellsMatchType matchType, CollapseData& collapseData);
  virtual void GenerateCollapseDatas(const CellsMatch& match, StructuredCollapseDatas& structuredCollapseDatas,
                                     CollapseDataList& collapseDatas);
  virtual CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl);
  virtual void PlayCollapseSound(ShapeType type);
  virtual void PlayCollapseMoveSound(ShapeType type);

  void Init(GridHelper& gridHelper);
  engine::Routine Collapse(CellsMatch& match, TurnProcessData processData);
  // Collapses one record now; `delay` is the wait before the next one.
  void CollapseShape(CellsMatchType matchType, std::optional<ShapeType> rootSpecialShapeType,
                     CollapseData& collapseData, const BlowUpFunc& blowUpShapeFunc, bool sequential, float& duration,
                     int32_t i, float& delay);
  void CollapseSpecial(std::shared_ptr<CollapseLock> lockObj, std::shared_ptr<framework::RefInt> counter,
                       CellsMatch& match, std::optional<ShapeType> rootSpecialShapeType, ICellCtrl& special,
                       ShapeType shapeType);
  engine::Routine CollapseSources(CellsMatch& match);
  engine::Routine CollapseSpecials(CellsMatch& match);

  // Lowers the counter of a match whose special will not run (inside the lock).
  static void Release(const std::shared_ptr<CollapseLock>& lockObj, framework::RefInt& counter);
};

class DefaultCollapser final : public BaseCollapser {
 public:
  DefaultCollapser() : BaseCollapser(true) {}
  CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl) override;
};
