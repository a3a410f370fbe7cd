#pragma once
// The base of every special collapser (dynamite, scotch, rails, propeller,
// firework and their pairings): the special's routine, started in parallel
// by the match collapser, plays its sound, makes the records of the special
// and of every cell it hits, blows the special up, collapses the hit cells
// and lowers the match's counter once when it ends. A hit cell that is a
// special itself is started as a routine of its own.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/GridNeighbor.h"
#include "board/ShapeType.h"
#include "engine/Routine.h"
#include "framework/services/ComulativeBool.h"
#include "board/CellsMatch.h"
#include "match/CollapseData.h"

class BaseCollapser;
class GridCtrl;
class GridHelper;
class ICellCtrl;
class ICollapseObserver;
struct CollapseLock;
namespace framework {
class AnimationManager;
class SoundManager;
}  // namespace framework

class BaseSpecialCollapser {
 public:
  // The timings of a blow-up in seconds; element 0 is the wait before the hit cells go.
  using Timings = std::vector<float>;
  // One list of records per list of hit cells, in the same order.
  using CollapseDataLists = std::vector<CollapseDataList>;
  using LockPtr = std::shared_ptr<CollapseLock>;
  using CounterPtr = std::shared_ptr<framework::RefInt>;

  BaseSpecialCollapser() = default;
  virtual ~BaseSpecialCollapser() = default;
  BaseSpecialCollapser(const BaseSpecialCollapser&) = delete;
  BaseSpecialCollapser& operator=(const BaseSpecialCollapser&) = delete;

  ::GridCtrl* GridCtrl = nullptr;
  framework::SoundManager* SoundMng = nullptr;
  framework::AnimationManager* AnimationMng = nullptr;
  const std::vector<ICollapseObserver*>* CollapseObservers = nullptr;
  ::CollapseDataGenerator* CollapseDataGenerator = nullptr;

  // A preparation step before the blow-up; the base waits one frame.
  virtual engine::Routine OnSpecialImplCollapsing(BaseCollapser& collapser, CellsMatch& match,
                                                  std::optional<ShapeType> rootSpecialShapeType,
                                                  CollapseData& specialCollpaseData,
                                                  CollapseDataLists& allCollapseDatas);
  virtual Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas);
  virtual engine::Routine CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                                     CellsMatch& match, CollapseData& specialCollpaseData,
                                                     CollapseDataLists& allCollapseDatas, Timings delays);
  // Collapses one list of records; `maxDuration` is a floor for its length.
  virtual engine::Routine CollapseSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                                  CellsMatch& match, CollapseData& specialCollpaseData,
                                                  CollapseDataList& collapseDatas, float maxDuration) = 0;
  // Collapses one record now; `delay` is the wait before the next one.
  virtual void CollapseSpecialChild(BaseCollapser& collapser, const LockPtr& lockObj, const CounterPtr& counter,
                                    CellsMatch& match, CollapseData& specialCollpaseData, CollapseData& collapseData,
                                    bool sequential, float& duration, int32_t i, float& delay);
  virtual float BlowUpShapeSimultaneous(BaseCollapser& collapser, CellsMatchType matchType,
                                        CollapseData& collapseData);
  virtual void PlayCollapseSpecialChildEffect(ICellCtrl& cellCtrl);
  virtual void GenerateCollapseDatas(const CellsMatch& match, ICellCtrl& special,
                                     const CellsMatch::HitLists& allChildren,
                                     StructuredCollapseDatas& structuredCollapseDatas,
                                     CollapseDataLists& allCollapseDatas);
  virtual CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl, ShapeType shapeType);
  virtual void PlayCollapseSpecialSound(ShapeType type);
  virtual void PlayCollapseSound(ShapeType type);
  virtual void PlayCollapseMoveSound(ShapeType type);

  virtual void Init(GridHelper& gridHelper);
  // The special's routine; the match collapser starts it in parallel.
  engine::Routine CollapseSpecial(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter, CellsMatch& match,
                                  std::optional<ShapeType> rootSpecialShapeType, ICellCtrl& special,
                                  ShapeType shapeType);
  engine::Routine CollapseSpecialImpl(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                      CellsMatch& match, std::optional<ShapeType> rootSpecialShapeType,
                                      CollapseData& specialCollapseData, StructuredCollapseDatas& structuredCollapseDatas,
                                      CollapseDataLists& allCollapseDatas);

  // True when the cell is one of the specials the match's specials hit.
  static bool IsChildSpecial(const CellsMatch& match, const ICellCtrl* cell);
  // The list at `idx`, or an empty one when there are fewer lists.
  static CollapseDataList& ListAt(CollapseDataLists& allCollapseDatas, std::size_t idx);

 protected:
  // A hit piece that is no special: the collapser of its own type takes it off.
  void CollapsePlainChild(BaseCollapser& collapser, const CellsMatch& match, ShapeType rootType, CollapseData& record,
                          bool sequential, float& duration, int32_t i, float& delay);
  // Every child special among the special's hit cells that was neither started
  // nor released lowers the counter now, with the specials it would have set
  // off: the match counted them all and waits for each of them.
  static void ReleaseNotStartedChildren(const LockPtr& lockObj, framework::RefInt& counter, const CellsMatch& match,
                                        const ICellCtrl& special);
};

// The base of the super pieces' collapsers (scotch, rails, propeller,
// firework and their pairings): the super-piece kinds with the crystal
// triples, and a sweep that takes the records off line by line, moving away
// from the special in the directions the derived collapser names.
class BaseSuperCollasper : public BaseSpecialCollapser {
 public:
  engine::Routine CollapseSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                          CellsMatch& match, CollapseData& specialCollpaseData,
                                          CollapseDataList& collapseDatas, float maxDuration) override;
  void GenerateCollapseDatas(const CellsMatch& match, ICellCtrl& special, const CellsMatch::HitLists& allChildren,
                             StructuredCollapseDatas& structuredCollapseDatas,
                             CollapseDataLists& allCollapseDatas) override;
  CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl, ShapeType shapeType) override;
  // Cross directions only.
  virtual std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const = 0;
};
