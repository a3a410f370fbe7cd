/*
 * Runs one special piece from its sound to the release of its place in the match counter.
 * CollapseSpecial builds a record for the special and one record list per hit list, then
 * CollapseSpecialImpl blows the special up, waits for the first timing and sweeps the children. A
 * plain child goes to the collapser of its own kind, while a child special is started as a
 * parallel routine of its own. The super variant sweeps outward from the special along its
 * directions, step by step. Lock and counter are passed down the whole way, so that a special
 * reached by several others still runs and is counted once.
 */
#include "match/BlastCollapserBase.h"

#include <algorithm>
#include <map>

#include "board/GridCtrl.h"
#include "board/GridUtils.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "match/BaseCollapser.h"
#include "match/GridHelper.h"

using framework::TypeAudio;

// The maps from kind to collapser are not taken here; the methods reach them through the
// BaseCollapser they are given.
void BaseSpecialCollapser::Init(GridHelper& gridHelper) {
  GridCtrl = &gridHelper.GridCtrl();
  SoundMng = &gridHelper.SoundMng();
  AnimationMng = &gridHelper.AnimationMng();
  CollapseObservers = &gridHelper.CollapseObservers();
  CollapseDataGenerator = &gridHelper.CollapseDataGenerator();
}

// Membership in the child specials of the match decides this, not the kind of the piece on the
// cell.
bool BaseSpecialCollapser::IsChildSpecial(const CellsMatch& match, const ICellCtrl* cell) {
  const auto children = match.ChildSpecials();
  return std::find(children.begin(), children.end(), cell) != children.end();
}

// Missing lists are added empty, so a stage without hits can be swept like the others. With one
// list present, asking for index 2 adds two.
CollapseDataList& BaseSpecialCollapser::ListAt(CollapseDataLists& allCollapseDatas, std::size_t idx) {
  while (allCollapseDatas.size() <= idx) allCollapseDatas.emplace_back();
  return allCollapseDatas[idx];
}

// Child specials that were never started will not run a routine to lower the counter, so it is
// done for them here, and likewise for their own children. If A has child B, B has child C and B
// was not started, the end of A releases B, C and then A, taking the counter from 3 to 0.
void BaseSpecialCollapser::ReleaseNotStartedChildren(const LockPtr& lockObj, framework::RefInt& counter,
                                                     const CellsMatch& match, const ICellCtrl& special) {
  const auto* lists = match.GetAllSpecialChildren(&special);
  if (!lists) return;
  for (const auto& list : *lists)
    for (const ICellCtrl* cell : list) {
      // The test for a child special comes first so that plain cells do not enter Handled. The
      // failed insert skips children that run and release themselves, and it also stops the
      // recursion where specials hit each other.
      if (!IsChildSpecial(match, cell) || !lockObj->Handled.insert(cell).second) continue;
      BaseCollapser::Release(lockObj, counter);
      ReleaseNotStartedChildren(lockObj, counter, match, *cell);
    }
}

engine::Routine BaseSpecialCollapser::CollapseSpecial(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                                      CellsMatch& match, std::optional<ShapeType> rootSpecialShapeType,
                                                      ICellCtrl& special, ShapeType shapeType) {
  PlayCollapseSpecialSound(shapeType);
  // Gives the reference below something lasting to bind to when the special has no children.
  static const CellsMatch::HitLists kNoChildren;
  const auto* found = match.GetAllSpecialChildren(&special);
  const CellsMatch::HitLists& allChildren = found ? *found : kNoChildren;
  // The record, the table and the lists live in this routine's frame, which is why the routines
  // awaited below can take them by reference.
  auto specialData = GenerateCollapseData(special, shapeType);
  StructuredCollapseDatas table;
  CollapseDataLists allCollapseDatas;
  GenerateCollapseDatas(match, special, allChildren, table, allCollapseDatas);
  co_await OnSpecialImplCollapsing(collapser, match, rootSpecialShapeType, *specialData, allCollapseDatas);
  co_await CollapseSpecialImpl(collapser, lockObj, counter, match, rootSpecialShapeType, *specialData, table,
                               allCollapseDatas);
  // Must follow the sweep, because only then is it known which children were started. The
  // special's own release comes last: once the counter is zero the match may finish, and this
  // routine must no longer use it.
  ReleaseNotStartedChildren(lockObj, *counter, match, special);
  BaseCollapser::Release(lockObj, *counter);
}

engine::Routine BaseSpecialCollapser::CollapseSpecialImpl(BaseCollapser& collapser, LockPtr lockObj,
                                                          CounterPtr counter, CellsMatch& match,
                                                          std::optional<ShapeType> rootSpecialShapeType,
                                                          CollapseData& specialCollapseData,
                                                          StructuredCollapseDatas& structuredCollapseDatas,
                                                          CollapseDataLists& allCollapseDatas) {
  for (auto* o : *CollapseObservers) o->OnShapeCollapsing(rootSpecialShapeType, specialCollapseData);
  // The timings are points in time counted from the blow-up. The first is when the sweep begins,
  // and the later ones are left to CollapseAllSpecialChildren.
  Timings timings = BlowUpSpecialShape(specialCollapseData, allCollapseDatas);
  // The special leaves its cell before the wait, while its animation is still playing.
  GridCtrl->RemoveShape(*specialCollapseData.CellCtrl);
  co_await engine::WaitForSeconds(timings.empty() ? 0.0f : timings[0]);
  for (auto* o : *CollapseObservers) o->OnShapesCollapsing(structuredCollapseDatas);
  co_await CollapseAllSpecialChildren(collapser, std::move(lockObj), std::move(counter), match, specialCollapseData,
                                      allCollapseDatas, std::move(timings));
  for (auto* o : *CollapseObservers) o->OnShapesCollapsed(structuredCollapseDatas);
}

engine::Routine BaseSpecialCollapser::OnSpecialImplCollapsing(BaseCollapser&, CellsMatch&, std::optional<ShapeType>,
                                                              CollapseData&, CollapseDataLists&) {
  // By default the special starts one frame later. Derived collapsers can put a longer opening
  // here, as the records already exist at this point.
  co_await engine::NextFrame();
}

BaseSpecialCollapser::Timings BaseSpecialCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                       CollapseDataLists&) {
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpSpecialShape(*specialCollpaseData.CellCtrl, specialCollpaseData.ShapeType, delay, duration,
                                      false);
  return {delay, duration};
}

engine::Routine BaseSpecialCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                 CounterPtr counter, CellsMatch& match,
                                                                 CollapseData& specialCollpaseData,
                                                                 CollapseDataLists& allCollapseDatas, Timings delays) {
  // The span between the last two timings is the least time the sweep should fill. Timings of 0.2
  // and 0.7 give 0.5, since the first 0.2 has already been waited.
  const float maxDuration = delays.size() >= 2 ? delays[delays.size() - 1] - delays[delays.size() - 2] : 0.0f;
  co_await CollapseSpecialChildren(collapser, std::move(lockObj), std::move(counter), match, specialCollpaseData,
                                   ListAt(allCollapseDatas, 0), maxDuration);
}

void BaseSpecialCollapser::CollapseSpecialChild(BaseCollapser& collapser, const LockPtr& lockObj,
                                                const CounterPtr& counter, CellsMatch& match,
                                                CollapseData& specialCollpaseData, CollapseData& collapseData,
                                                bool sequential, float& duration, int32_t i, float& delay) {
  const float s = AnimationMng->SpecialChildExplosionAfterStartDelay();
  const ShapeType rootType = specialCollpaseData.ShapeType;
  if (collapseData.IsUnblock() || !collapseData.IsUndefined()) {
    if (!IsChildSpecial(match, collapseData.CellCtrl)) {
      // Set before the call because a record with blockers derives its wait from the incoming
      // duration.
      duration = s;
      CollapsePlainChild(collapser, match, rootType, collapseData, sequential, duration, i, delay);
      return;
    }
    // The child gets this special's kind as its root. If another special has already started it,
    // the call does nothing, and either way the sweep goes on without waiting for it.
    collapser.CollapseSpecial(lockObj, counter, match, rootType, *collapseData.CellCtrl, collapseData.ShapeType);
  }
  // A child special left undefined is not started: the routine's end
  // releases it (ReleaseNotStartedChildren).
  duration = s;
  // The wait shrinks with the index. With a start delay of 0.4, a coefficient of 0.1 and index 3
  // it is 0.4 - 0.12 = 0.28, and it does not drop below the minimum delay.
  if (sequential) {
    const float cB = AnimationMng->BlowUpOverlapCoefficient();
    const float mB = AnimationMng->BlowUpMinDelay();
    delay = std::max(s - cB * s * static_cast<float>(i), mB);
  }
}

void BaseSpecialCollapser::CollapsePlainChild(BaseCollapser& collapser, const CellsMatch& match, ShapeType rootType,
                                              CollapseData& record, bool sequential, float& duration, int32_t i,
                                              float& delay) {
  PlayCollapseSpecialChildEffect(*record.CellCtrl);
  const CellsMatchType matchType = match.Type();
  // The collapser of the child's kind does the bookkeeping, but the lambda leads back to this
  // special's BlowUpShapeSimultaneous, so a derived special can change how its victims go. A kind
  // missing from the map makes at() throw.
  collapser.TypeToCollapser->at(record.ShapeType)
      ->CollapseShape(
          matchType, rootType, record,
          [this, &collapser, matchType, &record] { return BlowUpShapeSimultaneous(collapser, matchType, record); },
          sequential, duration, i, delay);
}

// By default a child blows up just as it would in a match of its own kind.
float BaseSpecialCollapser::BlowUpShapeSimultaneous(BaseCollapser& collapser, CellsMatchType matchType,
                                                    CollapseData& collapseData) {
  return collapser.TypeToCollapser->at(collapseData.ShapeType)->BlowUpShapeSimultaneous(matchType, collapseData);
}

void BaseSpecialCollapser::PlayCollapseSpecialChildEffect(ICellCtrl&) {}

void BaseSpecialCollapser::GenerateCollapseDatas(const CellsMatch&, ICellCtrl&, const CellsMatch::HitLists& allChildren,
                                                 StructuredCollapseDatas& structuredCollapseDatas,
                                                 CollapseDataLists& allCollapseDatas) {
  structuredCollapseDatas = StructuredCollapseDatas{};
  allCollapseDatas.clear();
  // The record lists keep the order of the hit lists, so an index means the same stage in both. A
  // cell found in two hit lists gets two separate records.
  for (const auto& children : allChildren) {
    auto& records = allCollapseDatas.emplace_back();
    for (auto* cell : children) {
      // A virtual call, so a derived collapser can decide here what becomes of the piece.
      auto data = GenerateCollapseData(*cell, cell->ShapeType());
      AddToStructured(structuredCollapseDatas, data);
      records.push_back(std::move(data));
    }
  }
}

// The kind is passed in rather than read from the cell, because a wedded special collapses under
// the kind of the pair.
CollapseDataPtr BaseSpecialCollapser::GenerateCollapseData(ICellCtrl& cellCtrl, ShapeType shapeType) {
  return std::make_shared<CollapseData>(shapeType, &cellCtrl);
}

void BaseSpecialCollapser::PlayCollapseSpecialSound(ShapeType type) {
  switch (type) {
    case ShapeType::ScotchH:
    case ShapeType::ScotchV:
    case ShapeType::RailsH:
    case ShapeType::RailsV:
    case ShapeType::ScotchHScotchH:
    case ShapeType::ScotchHScotchV:
    case ShapeType::ScotchVRailsH:
    case ShapeType::ScotchVRailsV:
    case ShapeType::ScotchVScotchV:
    case ShapeType::RailsHRailsH:
    case ShapeType::RailsHRailsV:
    case ShapeType::RailsHPropeller:
    case ShapeType::RailsVPropeller:
      SoundMng->PlaySound(TypeAudio::SCOTCH_RAILS_SOUND);
      return;
    case ShapeType::Propeller:
    case ShapeType::ScotchHPropeller:
    case ShapeType::ScotchVPropeller:
    case ShapeType::PropellerPropeller:
      SoundMng->PlaySound(TypeAudio::PROPELLER_SOUND);
      return;
    // These kinds get no sound from this method.
    case ShapeType::Firework:
    case ShapeType::ScotchHFirework:
    case ShapeType::ScotchVFirework:
    case ShapeType::RailsHFirework:
    case ShapeType::RailsVFirework:
    case ShapeType::PropellerFirework:
      return;
    case ShapeType::FireworkFirework:
      SoundMng->PlaySound(TypeAudio::BOMB_BIG_SOUND);
      return;
    default:
      SoundMng->PlaySound(TypeAudio::COLLAPSE_SPECIAL_SOUND);
      return;
  }
}

void BaseSpecialCollapser::PlayCollapseSound(ShapeType type) {
  SoundMng->PlaySound(type == ShapeType::Crystal ? TypeAudio::COLLAPSE_CRYSTAL_SOUND
                      : type == ShapeType::Gul   ? TypeAudio::COLLAPSE_GUL_SOUND
                                                 : TypeAudio::COLLAPSE_SPECIAL_CHILD_SOUND);
}

// A flying Gul uses the same sound as one that is blown up, while a crystal has a sound for each
// case.
void BaseSpecialCollapser::PlayCollapseMoveSound(ShapeType type) {
  SoundMng->PlaySound(type == ShapeType::Crystal ? TypeAudio::COLLAPSE_CRYSTAL_MOVE_SOUND
                      : type == ShapeType::Gul   ? TypeAudio::COLLAPSE_GUL_SOUND
                                                 : TypeAudio::COLLAPSE_MOVE_SOUND);
}

// ---- super pieces ------------------------------------------------------------------

// Whole triples of crystals in a list fly to the crystal bar; the table is
// filed after that, so each record stands under its final kind.
void BaseSuperCollasper::GenerateCollapseDatas(const CellsMatch& match, ICellCtrl& special,
                                               const CellsMatch::HitLists& allChildren,
                                               StructuredCollapseDatas& structuredCollapseDatas,
                                               CollapseDataLists& allCollapseDatas) {
  BaseSpecialCollapser::GenerateCollapseDatas(match, special, allChildren, structuredCollapseDatas, allCollapseDatas);
  // The base call has already filed the records under their first kinds. Without this reset each
  // of them would stand in the table twice.
  structuredCollapseDatas = StructuredCollapseDatas{};
  for (const auto& records : allCollapseDatas)
    CollapseDataGenerator->GenerateCrystalTriplesTo(records, structuredCollapseDatas);
}

// Serves the special's own record as well as those of its children, since CollapseSpecial creates
// both through this method.
CollapseDataPtr BaseSuperCollasper::GenerateCollapseData(ICellCtrl& cellCtrl, ShapeType shapeType) {
  auto data = BaseSpecialCollapser::GenerateCollapseData(cellCtrl, shapeType);
  CollapseDataGenerator->GenerateSuperTo(*data);
  return data;
}

// Takes the records in steps that move away from the special, one along each direction, and then
// takes whatever the steps did not reach. The incoming maxDuration is a lower bound for the whole
// sweep.
engine::Routine BaseSuperCollasper::CollapseSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                            CounterPtr counter, CellsMatch& match,
                                                            CollapseData& specialCollpaseData,
                                                            CollapseDataList& collapseDatas, float maxDuration) {
  int32_t i = 0;
  float duration = 0.0f;
  float delay = 0.0f;
  float allDelays = 0.0f;
  // The records not yet taken, by position (a taken cell's null stand-in
  // shares its position, so one position may hold several).
  std::vector<bool> taken(collapseDatas.size(), false);
  std::multimap<GridPosition, std::size_t> remaining;
  for (std::size_t k = 0; k < collapseDatas.size(); ++k) remaining.emplace(collapseDatas[k]->Position(), k);

  const auto& grid = GridCtrl->Model();
  const int32_t rows = grid.RowCount();
  const int32_t columns = grid.ColumnCount();
  const GridPosition origin = specialCollpaseData.Position();
  const auto directions = DefineCollapseSpecialNeighbors();
  std::vector<std::vector<GridPosition>> lines;
  for (auto direction : directions) lines.push_back(GridNeighbor::GetNeighborPositions(origin, direction, rows, columns));

  auto holdsRecord = [&](const GridPosition& p) {
    return GridUtils::IsValidPosition(p, rows, columns) && remaining.contains(p);
  };
  // Looks only at the positions of the coming step. If records lie at distances 1 and 3 on a line
  // that advances by one cell, the gap at 2 ends the stepping and the far record is left to the
  // loop after it.
  auto anyAhead = [&] {
    for (const auto& line : lines)
      if (std::any_of(line.begin(), line.end(), holdsRecord)) return true;
    return false;
  };

  // The first step is taken even when its lines hold nothing.
  do {
    ++i;
    float stepDuration = 0.0f;
    float stepDelay = 0.0f;
    for (std::size_t d = 0; d < lines.size(); ++d) {
      GridPosition last = GridPosition::Invalid;
      for (const auto& p : lines[d]) {
        last = p;
        if (!holdsRecord(p)) continue;
        auto [from, to] = remaining.equal_range(p);
        std::vector<std::size_t> here;
        for (auto it = from; it != to; ++it) here.push_back(it->second);
        // The indices were copied out first because erasing invalidates the iterators. Erasing
        // before the children collapse keeps a position shared by two lines from being taken
        // twice.
        remaining.erase(from, to);
        // Records on one position go in the order of the list.
        std::sort(here.begin(), here.end());
        for (auto k : here) {
          taken[k] = true;
          // Nothing is awaited between the children of a step, so they go together and share one
          // index.
          CollapseSpecialChild(collapser, lockObj, counter, match, specialCollpaseData, *collapseDatas[k], true,
                               duration, i, delay);
          stepDuration = std::max(stepDuration, duration);
          stepDelay = std::max(stepDelay, delay);
        }
      }
      // Each line continues from the last position it visited, whether or not a record was there.
      lines[d] = GridNeighbor::GetNeighborPositions(last, directions[d], rows, columns);
    }
    // The longest wait of the step applies to all of it. A step that took nothing has a wait of
    // zero and passes at once.
    delay = stepDelay;
    if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
    duration = stepDuration;
    // With a lower bound of 0.5 and two steps of duration 0.3 and delay 0.1, the ends fall at 0.3
    // and 0.4, so 0.5 stands. After 0.2 of delays, 0.3 is left for the final wait.
    maxDuration = std::max(duration + allDelays, maxDuration);
    allDelays += delay;
  } while (anyAhead());

  // Records off the lines or behind a gap go one at a time in list order. The index keeps counting
  // from the steps, so their waits are already short.
  for (std::size_t k = 0; k < collapseDatas.size(); ++k) {
    if (taken[k]) continue;
    ++i;
    CollapseSpecialChild(collapser, lockObj, counter, match, specialCollpaseData, *collapseDatas[k], true, duration,
                         i, delay);
    if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
    maxDuration = std::max(allDelays + duration, maxDuration);
    allDelays += delay;
  }
  // The delays can add up to more than the longest animation, in which case there is nothing left
  // to wait for.
  if (maxDuration - allDelays > 0.0f) co_await engine::WaitForSeconds(maxDuration - allDelays);
}
