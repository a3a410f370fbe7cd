/*
 * Chooses the piece for every spawn cell of a refill, leaning towards or away from matches by
 * chance. Chances are set up once per part from the win or loss streak, restored at each turn
 * start and replaced during the win sequence or a long cascade; fortuneData_ is the set in force.
 * For each cell a refill takes a hit or miss outcome, tries types on the virtual grid, narrows
 * them to a candidate set and draws one by weight. Each result is written back before the next
 * cell is handled. The analysis depends on the match finder that Refill initialises first.
 */
#include "match/FortuneCtrl.h"

#include <algorithm>
#include <array>

#include "board/ICellCtrl.h"
#include "board/ShapeGenerator.h"
#include "board/ShapeUtils.h"
#include "engine/Random.h"
#include "framework/services/DebugUtilities.h"
#include "board/CellsMatch.h"
#include "match/GridMovesGenerator.h"
#include "match/ISelectChecker.h"
#include "match/VGrid.h"

namespace {

using TypeSet = framework::OrderedSet<ShapeType>;

std::string Flag(bool v) { return v ? "True" : "False"; }

// Each filter has three states: negative ignores the flag, 1 asks for it set, 0 for it clear. So
// 1, 1, 0 selects required types that match without setting off an antibonus.
TypeSet Select(const AnalyzeGridPositionData& data, int required, int match, int antibonus) {
  TypeSet out;
  for (const auto& [type, d] : data.TypeToAnalyzeTypeData) {
    if (required >= 0 && d.IsRequired != (required == 1)) continue;
    if (match >= 0 && d.IsToMatch != (match == 1)) continue;
    if (antibonus >= 0 && d.IsTriggerAnyAntibonus != (antibonus == 1)) continue;
    out.insert(type);
  }
  return out;
}

TypeSet Except(const TypeSet& a, const TypeSet& b) {
  TypeSet out;
  for (ShapeType t : a)
    if (!b.contains(t)) out.insert(t);
  return out;
}

TypeSet NonZeroChanceTypes(const ShapeGenerator& generator) {
  TypeSet out;
  for (ShapeType t : generator.ShapesGenerateNonZeroChanceTypes()) out.insert(t);
  return out;
}

// The pop-registered types out, only types with a chance in; the order kept.
// Runs for every spawned cell, so it works in place on a handful of types.
void Filter(const ShapeGenerator& generator, TypeSet& types) {
  // Sized by the number behind ShapeType::Empty, which gives one slot to every value from 0 up to
  // it. As a set holds no duplicates the array cannot overflow, provided no type in it is numbered
  // above Empty.
  std::array<ShapeType, static_cast<std::size_t>(ShapeType::Empty) + 1> kept{};
  std::size_t count = 0;
  bool dropped = false;
  for (ShapeType t : types) {
    if (generator.HasGenerateChance(t) && !generator.IsPopRegistered(t)) kept[count++] = t;
    else dropped = true;
  }
  // With nothing dropped the set is already right and the rebuild is skipped.
  if (!dropped) return;
  types.clear();
  for (std::size_t i = 0; i < count; ++i) types.insert(kept[i]);
}

// A chance field and the way a streak step moves it.
struct Step {
  // A pointer to member, so one loop can walk different fields in whatever order a table lists
  // them.
  float FortuneData::*field;
  bool up;
};

// Changes the first chance of the list that can still change; false when none can.
bool TryStep(FortuneData& data, const std::array<Step, 6>& steps, float delta) {
  for (const auto& s : steps) {
    float& value = data.*(s.field);
    // The clamp keeps a chance within 0 to 1. Lowering 0.1 by 0.25 gives 0 and still counts as a
    // step; the next call finds it unchanged at 0 and moves on to the following field. A delta of
    // 0 changes nothing and returns false.
    const float next = std::clamp(s.up ? value + delta : value - delta, 0.0f, 1.0f);
    if (next != value) {
      value = next;
      return true;
    }
  }
  return false;
}

// Every step starts again at the head of the list, so a field is used up before the next one
// moves. With a delta of 0.25 and both required hit chances at 0.5, the first two steps bring the
// match chance to 0 and the third starts on the collect chance. The miss chances rise only once
// all hit chances are at 0.
constexpr std::array<Step, 6> kMissSteps{{{&FortuneData::HitRequiredMatchChance, false},
                                          {&FortuneData::HitRequiredCollectChance, false},
                                          {&FortuneData::HitChance, false},
                                          {&FortuneData::MissNotRequiredCollectChance, true},
                                          {&FortuneData::MissRequiredCollectChance, true},
                                          {&FortuneData::MissChance, true}}};
constexpr std::array<Step, 6> kHitSteps{{{&FortuneData::MissRequiredCollectChance, false},
                                         {&FortuneData::MissNotRequiredCollectChance, false},
                                         {&FortuneData::MissChance, false},
                                         {&FortuneData::HitRequiredCollectChance, true},
                                         {&FortuneData::HitRequiredMatchChance, true},
                                         {&FortuneData::HitChance, true}}};

}  // namespace

std::string TemptFortuneData::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  if (IsForStack) {
    sb += " for_stack";
  } else if (IsEnabled()) {
    sb += " Hit=" + Flag(Hit) + " [HitRequiredMatch=" + Flag(HitRequiredMatch) +
          " HitRequiredCollect=" + Flag(HitRequiredCollect) + "]";
    sb += " Miss=" + Flag(Miss) + " [MissRequiredCollect=" + Flag(MissRequiredCollect) +
          " MissNotRequiredCollect=" + Flag(MissNotRequiredCollect) + "]";
  } else {
    sb += " disabled";
  }
  sb += "}";
  return sb;
}

AnalyzeGridPositionData::TypeSet AnalyzeGridPositionData::Types() const {
  TypeSet out;
  for (const auto& entry : TypeToAnalyzeTypeData) out.insert(entry.first);
  return out;
}
// Refill reuses one record for all its cells, so types left from the previous cell have to go
// before the next analysis.
void AnalyzeGridPositionData::Reset() {
  Position = GridPosition{};
  TypeToAnalyzeTypeData.clear();
}
AnalyzeGridPositionData::TypeSet AnalyzeGridPositionData::GetRequiredMatch() const { return Select(*this, 1, 1, -1); }
AnalyzeGridPositionData::TypeSet AnalyzeGridPositionData::GetRequiredMatchNotTriggerAnyAntibonus() const {
  return Select(*this, 1, 1, 0);
}
// Types that match, are not required and do trigger an antibonus are in none of these selections.
// A hit therefore never picks them as candidates, while a miss leaves them in.
AnalyzeGridPositionData::TypeSet AnalyzeGridPositionData::GetNotRequiredMatchNotTriggerAnyAntibonus() const {
  return Select(*this, 0, 1, 0);
}
AnalyzeGridPositionData::TypeSet AnalyzeGridPositionData::GetRequiredNotMatch() const { return Select(*this, 1, 0, -1); }
AnalyzeGridPositionData::TypeSet AnalyzeGridPositionData::GetNotRequiredNotMatch() const {
  return Select(*this, 0, 0, -1);
}

void TemptFortuneGridPositionData::Reset() {
  FortuneType = TemptFortuneType::Undefined;
  Position = GridPosition{};
  shapeTypes_.clear();
}
void TemptFortuneGridPositionData::UnionTypes(const TypeSet& types) {
  for (ShapeType t : types) shapeTypes_.insert(t);
}
void TemptFortuneGridPositionData::ExceptTypes(const TypeSet& types) {
  for (ShapeType t : types) shapeTypes_.erase(t);
}

// Counts back from the newest entry, which is the last one. A history of true, false, false gives
// false and 2; an empty one gives false and 0.
std::pair<bool, int32_t> FortuneCtrl::DefineLastSequence(const std::vector<bool>& history) {
  if (history.empty()) return {false, 0};
  const bool last = history.back();
  int32_t n = 0;
  for (auto it = history.rbegin(); it != history.rend() && *it == last; ++it) ++n;
  return {last, n};
}

void FortuneCtrl::InitPartData(const std::vector<bool>* levelsPassHistory,
                               std::shared_ptr<const GlobalFortuneData> globalFortuneData,
                               std::shared_ptr<const ::FortuneData> settingsFortuneData) {
  finishWin_ = false;
  // The refill limit exists only with global data. Without it, the zero set on the next line is
  // not taken as a limit.
  hasRefillLimit_ = globalFortuneData != nullptr;
  activeTurnRefillMaxCount_ = globalFortuneData ? globalFortuneData->ActiveTurnRefillMaxCount() : 0;
  const ::FortuneData& settings = settingsFortuneData ? *settingsFortuneData : *::FortuneData::DefaultData();
  // A fresh record: the part's own and the presets are never written.
  auto data = std::make_shared<::FortuneData>(settings.HitChance, settings.HitRequiredMatchChance,
                                              settings.HitRequiredCollectChance, settings.MissChance,
                                              settings.MissRequiredCollectChance, settings.MissNotRequiredCollectChance);
  // With both main chances at zero the streak is ignored. Otherwise its steps could raise one of
  // them and switch on a mechanism the settings had turned off.
  const bool noChances = data->HitChance == 0.0f && data->MissChance == 0.0f;
  if (!noChances && globalFortuneData && levelsPassHistory && !levelsPassHistory->empty()) {
    const auto [won, n] = DefineLastSequence(*levelsPassHistory);
    // A winning streak moves the chances towards misses and a losing one towards hits, each with
    // its own trigger and delta.
    const int32_t trigger = won ? globalFortuneData->MissTriggerCount() : globalFortuneData->HitTriggerCount();
    const float delta = won ? globalFortuneData->MissDelta() : globalFortuneData->HitDelta();
    // The streak has to reach the trigger before anything moves. With a trigger of 3, two results
    // give 0 steps, three give 1 and five give 3. The 64-bit type keeps the sum from overflowing.
    const int64_t steps = static_cast<int64_t>(n) + 1 - trigger;
    for (int64_t i = 0; i < steps; ++i)
      if (!TryStep(*data, won ? kMissSteps : kHitSteps, delta)) break;
  }
  // Kept apart from fortuneData_ so that StartTurn can restore the part's own chances after a
  // cascade has switched to the defaults.
  partFortuneData_ = data;
  fortuneData_ = partFortuneData_;
  turnRefillCount_ = 0;
}

// The flag protects this choice: while it is set, neither StartTurn nor the refill limit replaces
// the data. InitPartData clears it.
void FortuneCtrl::InitFinishWinSupers() {
  finishWin_ = true;
  fortuneData_ = ::FortuneData::TotalMissData();
}

void FortuneCtrl::StartTurn() {
  turnRefillCount_ = 0;
  if (!finishWin_) fortuneData_ = partFortuneData_;
}

// Hit and miss are drawn independently and can both come out true; the choice of types then
// follows the hit. The finer draws are made only after their main draw succeeds, so one call uses
// between two and six random values.
void FortuneCtrl::TemptFortune(const ::FortuneData& data, TemptFortuneData& tempt) {
  tempt.Reset();
  tempt.Hit = data.HitChance >= engine::Random::Value();
  if (tempt.Hit) {
    tempt.HitRequiredMatch = data.HitRequiredMatchChance >= engine::Random::Value();
    tempt.HitRequiredCollect = data.HitRequiredCollectChance >= engine::Random::Value();
  }
  tempt.Miss = data.MissChance >= engine::Random::Value();
  if (tempt.Miss) {
    tempt.MissRequiredCollect = data.MissRequiredCollectChance >= engine::Random::Value();
    tempt.MissNotRequiredCollect = data.MissNotRequiredCollectChance >= engine::Random::Value();
  }
}

void FortuneCtrl::AnalyzeGridPosition(ShapeGenerator& generator, VGrid& vGrid, const TemptFortuneData& tempt,
                                      ICellCtrl& cell, AnalyzeGridPositionData& analyze) {
  analyze.Reset();
  analyze.Position = cell.Position();
  // With a disabled outcome the matches are not searched, and the analysis holds just the
  // position.
  if (!tempt.IsEnabled()) return;
  analyzeTypes_.clear();
  vGrid.TakeOneCrossMatchableResourceTypes(cell.Position(), analyzeTypes_);
  Filter(generator, analyzeTypes_);
  // The trials below overwrite the cell's type, so the one it came with is remembered and put back
  // at the end.
  const ShapeType placeholder = cell.ShapeType();
  ICellCtrl* cells[] = {&cell};
  for (ShapeType type : analyzeTypes_) {
    // The type is really placed in the cell for the trial, and matches are then sought from this
    // cell alone. The list is emptied before each trial so that one type's matches are not
    // credited to the next.
    cell.SetShapeType(type);
    matches_.clear();
    matchCtrl_.TakeMatchesTo(matches_, false, cells);
    AnalyzeShapeTypeData d;
    d.Type = type;
    d.IsToMatch = !matches_.empty();
    d.IsRequired = selectChecker_ != nullptr && selectChecker_->CanCollectRequired(type);
    d.IsTriggerAnyAntibonus = std::any_of(matches_.begin(), matches_.end(),
                                          [](const auto& m) { return m->ContainsSpecial(ShapeGroup::Antibonus); });
    analyze.AddAnalyzeTypeData(d);
  }
  // The list is a member kept between calls. Emptying it lets go of the matches from the last
  // trial.
  matches_.clear();
  // The fall simulation's result stays as it was.
  cell.SetShapeType(placeholder);
}

void FortuneCtrl::TemptFortuneGridPosition(ShapeGenerator& generator, VGrid& vGrid, const TemptFortuneData& tempt,
                                           int32_t spawnAxis, const AnalyzeGridPositionData& analyze,
                                           TemptFortuneGridPositionData& position) {
  position.Reset();
  position.Position = analyze.Position;
  if (tempt.IsForStack) {
    // Popping takes the entry off the stack, so this must run once for a cell. The type needs no
    // analysis, and the kind records whether the entry came from a pop controller.
    const auto entry = generator.ShapesStack->Pop(spawnAxis);
    position.UnionType(entry.ShapeType);
    position.FortuneType = entry.IsFromPopCtrl ? TemptFortuneType::PopStack : TemptFortuneType::Stack;
    return;
  }
  // No types are given here. GenerateShapeType finds none and asks the generator for a random one.
  if (!tempt.Hit && !tempt.Miss) {
    position.FortuneType = TemptFortuneType::Random;
    return;
  }
  // Every type with a chance, including those the analysis filtered out or never tried.
  const TypeSet chance = NonZeroChanceTypes(generator);
  if (!tempt.Hit) {
    position.FortuneType = TemptFortuneType::Miss;
    // A miss works by subtraction from all types with a chance. Required types that would match
    // always go, and so do the other matching ones unless they trigger an antibonus; types that
    // match nothing go only when the finer draws say so. If nothing remains, the piece is drawn at
    // random.
    position.SetTypes(Except(chance, analyze.GetRequiredMatch()));
    if (tempt.MissRequiredCollect) position.ExceptTypes(analyze.GetRequiredNotMatch());
    position.ExceptTypes(analyze.GetNotRequiredMatchNotTriggerAnyAntibonus());
    if (tempt.MissNotRequiredCollect) position.ExceptTypes(analyze.GetNotRequiredNotMatch());
    return;
  }
  position.FortuneType = TemptFortuneType::Hit;
  analyzeTypes_.clear();
  // Types found around the cell within the region become a guard and are kept out of a hit.
  // Reusing the scratch set is possible because the analysis keeps its own copy of the results.
  vGrid.TakeRangeCrossFortuneHitSameShapeTypes(analyze.Position, fortuneData_->HitSameTypeRegion, analyzeTypes_);
  Filter(generator, analyzeTypes_);
  const TypeSet& guard = analyzeTypes_;
  // Candidate groups from best to worst: required types that match, required ones that do not,
  // other matching ones, the rest of the analysed types, and finally types not analysed. The two
  // finer draws only decide whether their group is added.
  std::vector<TypeSet> choices;
  if (tempt.HitRequiredMatch) choices.push_back(analyze.GetRequiredMatchNotTriggerAnyAntibonus());
  choices.push_back(analyze.GetRequiredMatch());
  if (tempt.HitRequiredCollect) choices.push_back(analyze.GetRequiredNotMatch());
  choices.push_back(analyze.GetNotRequiredMatchNotTriggerAnyAntibonus());
  choices.push_back(analyze.GetNotRequiredNotMatch());
  choices.push_back(Except(chance, analyze.Types()));
  for (const auto& choice : choices) {
    // The guard is taken out of each group before it is judged. If a group holds types A and B and
    // the guard holds A, the result is B; if the guard holds both, the next group is tried. When
    // every group runs dry, the set stays empty and the piece becomes random.
    TypeSet left = Except(choice, guard);
    if (!left.empty()) {
      position.SetTypes(left);
      return;
    }
  }
}

ShapeType FortuneCtrl::GenerateShapeType(ShapeGenerator& generator, const TemptFortuneGridPositionData& position,
                                         bool& isShapeFromPopCtrl) {
  isShapeFromPopCtrl = position.FortuneType == TemptFortuneType::PopStack;
  ShapeType type = ShapeType::Undefined;
  switch (position.FortuneType) {
    case TemptFortuneType::Stack:
    case TemptFortuneType::PopStack:
      if (position.ContainsShapeTypes()) type = *position.ShapeTypes().begin();
      break;
    case TemptFortuneType::Hit:
    case TemptFortuneType::Miss: {
      // Only types with a positive weight are added up, and the draw below skips the same ones, so
      // the running sum ends at this total. With no weight at all the type stays undefined and the
      // generator decides.
      double total = 0.0;
      for (ShapeType t : position.ShapeTypes())
        if (const float* w = generator.CurrentShapesGenerateData.TryGet(t); w && *w > 0.0f) total += *w;
      if (total > 0.0) {
        // With weights 1 and 3 the total is 4. A draw of 0.5 gives r = 2, the first sum of 1 falls
        // short, the second reaches 4, and the second type is taken.
        const double r = static_cast<double>(engine::Random::Value()) * total;
        double sum = 0.0;
        for (ShapeType t : position.ShapeTypes()) {
          const float* w = generator.CurrentShapesGenerateData.TryGet(t);
          if (!w || *w <= 0.0f) continue;
          sum += *w;
          type = t;  // the last weighted one answers a draw of exactly the total
          if (r <= sum) break;
        }
      }
      break;
    }
    default: break;
  }
  // Remembered here because the flag itself may be set further down for a piece that did not come
  // from the stack.
  const bool fromPopStack = isShapeFromPopCtrl;
  // A registered type may be used only while its controller allows a pop. The check is needed
  // because a miss, or the last group of a hit, can contain registered types that Filter would
  // have dropped.
  auto barredByPop = [&generator](ShapeType t) {
    if (t == ShapeType::Undefined) return false;
    const PopCtrlBase* ctrl = generator.PopCtrlOf(ShapeUtils::DefineGroup(t));
    return ctrl != nullptr && ctrl->IsRegistered(t) && !ctrl->CanPop(t);
  };
  if (type == ShapeType::Undefined || (!fromPopStack && barredByPop(type)))
    type = generator.GenerateRandomShapeType(nullptr);
  // A registered type chosen here is reported to its controller and marked as coming from it.
  // Pieces off the pop stack skip this step; their flag is already set.
  if (!fromPopStack && type != ShapeType::Undefined) {
    PopCtrlBase* ctrl = generator.PopCtrlOf(ShapeUtils::DefineGroup(type));
    if (ctrl != nullptr && ctrl->IsRegistered(type)) {
      ctrl->OnPush(type);
      isShapeFromPopCtrl = true;
    }
  }
  return type;
}

void FortuneCtrl::Refill(ShapeGenerator& generator, VGrid& vGrid, const std::vector<ICellCtrl*>& spawnCellCtrlVs) {
  // A long cascade plays on the defaults, but never during the win sequence.
  if (!finishWin_ && hasRefillLimit_ && turnRefillCount_ > activeTurnRefillMaxCount_)
    fortuneData_ = ::FortuneData::DefaultData();
  const ::FortuneData& data = *fortuneData_;
  // Must come before the cell loop, since AnalyzeGridPosition searches for matches through this
  // object.
  matchCtrl_.Init(&vGrid, selectChecker_);

  const auto gravity = vGrid.GravityDefault();
  const bool vertical = gravity == GravityDirect::Top || gravity == GravityDirect::Bottom;
  const bool horizontal = gravity == GravityDirect::Left || gravity == GravityDirect::Right;
  // The stacks are addressed by the line a piece falls along: the column under vertical gravity,
  // the row under horizontal. With any other gravity the list stays empty and the loop below uses
  // -1.
  spawnAxes_.clear();
  for (const auto* cell : spawnCellCtrlVs) {
    if (vertical) spawnAxes_.push_back(cell->Position().Column);
    else if (horizontal) spawnAxes_.push_back(cell->Position().Row);
  }

  // Equal or reversed bounds give the lower count without using a random value.
  const int32_t actCount = data.MaxActCount > data.MinActCount ? engine::Random::Range(data.MinActCount, data.MaxActCount)
                                                               : data.MinActCount;
  TemptFortuneData first;
  // Drawn once and shared by all cells that neither take from the stack nor get a draw of their
  // own.
  TemptFortune(data, first);

  // At least 1, because it is used as a divisor and in a remainder.
  const int32_t period = std::max(data.StackActPeriod, 1);
  const auto m = static_cast<int32_t>(spawnCellCtrlVs.size());
  const int32_t s = generator.ShapesStack ? generator.ShapesStack->GetValidCount(spawnAxes_) : 0;
  // How many cells lie between fresh draws. Nine cells with a period of 3 give 3; if the stacks
  // hold only one valid entry, it becomes 9 - 1 = 8.
  int32_t interval = m / period;
  if (s < interval) interval = m - s;
  // A planned number of acts overrides both results above: nine cells and four acts give 9 / 3 =
  // 3. When the acts outnumber the cells the result is 1, where the division would have given 0.
  if (actCount - 1 >= 1) interval = actCount - 1 >= m ? 1 : m / (actCount - 1);

  TemptFortuneData second;
  AnalyzeGridPositionData analyze;
  TemptFortuneGridPositionData position;
  int32_t i = 0;
  for (ICellCtrl* cell : spawnCellCtrlVs) {
    ++i;
    const int32_t axis = horizontal ? cell->Position().Row : vertical ? cell->Position().Column : -1;
    // Back to the shared outcome for every cell, so a stack pop or a fresh draw affects its own
    // cell only.
    const TemptFortuneData* tempt = &first;
    // Counting from 1, a period of 3 offers the stack to cells 3, 6 and 9. It goes before the
    // fresh draw, which is considered only if the stack has no valid entry for this line. The
    // interval can be 0 with fewer cells than the period, hence the test before its remainder.
    if (i % period == 0 && generator.ShapesStack && generator.ShapesStack->ContainsValidPop(axis)) {
      second.ResetForStack();
      tempt = &second;
    } else if (interval > 0 && i % interval == 0 && data.NextActChance >= engine::Random::Value()) {
      TemptFortune(data, second);
      tempt = &second;
    }
    AnalyzeGridPosition(generator, vGrid, *tempt, *cell, analyze);
    TemptFortuneGridPosition(generator, vGrid, *tempt, axis, analyze, position);
    bool isShapeFromPopCtrl = false;
    const ShapeType type = GenerateShapeType(generator, position, isShapeFromPopCtrl);
    // Written before the loop goes on, so the trials for later spawn cells see this piece on the
    // virtual grid.
    cell->SetShapeType(type);
    cell->SetFortuneType(position.FortuneType);
    // A cell may have no command; its type and fortune kind are set all the same. With one, the
    // type, the pop flag and the effect templates are handed on through it.
    if (auto* command = cell->Command()) {
      command->ShapeType = type;
      command->ShapeFromPopCtrl = isShapeFromPopCtrl;
      generator.TryGenerateShapeEffectTemplatesTo(type, cell->Position(), command->CellEffectTypeToTemplate);
    }
  }
  // Counted at the end, so the limit check at the top compares completed refills only.
  ++turnRefillCount_;
}
