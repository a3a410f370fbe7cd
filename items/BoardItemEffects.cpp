/*
 * Implements the board effects that rewards can trigger, and the factory that makes them by type.
 * An effect's Init prepares its recognizer and callbacks, CanExecute checks the board, and
 * OnExecuting changes it or picks the cells the recognizer will work on. Several effects remember
 * in CanExecute what OnExecuting needs, so the check has to come first. The random effects also
 * take their parameters from ApplyPayload and share TryChoose, which uses up the guaranteed picks
 * before it draws. Recognizer callbacks capture `this`, so an effect must outlive any use of them.
 */
#include "items/BoardItemEffects.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "board/GridCtrl.h"
#include "board/ShapeUtils.h"
#include "board/effects/IceCtrl.h"
#include "board/effects/MonsterCtrl.h"
#include "content/XmlRead.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"
#include "items/BaseItemEffectManager.h"
#include "level/EventsOfBuildersCtrl.h"
#include "match/ShiftCtrl.h"

namespace {

using RewardInfo = EventsOfBuildersCtrl::EventData::RewardInfo;
using Cells = EffectProcessShapeRecognizer::Cells;

// The board's controllers of the type, copied: the effects change them, and
// a removal must not disturb the walk.
CellEffectCtrlSet CopyCtrls(const GridCtrl& gridCtrl, CellEffectType type) {
  CellEffectCtrlSet copy;
  for (auto* ctrl : gridCtrl.GetEffects(type)) copy.insert(ctrl);
  return copy;
}

// The match callback of the effects whose cells may line up after the
// change: the ready matches there, no pairing looked for; no Effect match.
bool TakeReadyMatches(const Cells& cells, CellsMatchCtrl& matchCtrl, CellsMatchCtrl::Matches& matches) {
  matchCtrl.TakeMatchesTo(matches, false, cells, true);
  return false;
}

// The cast is to a reference, so a controller of the wrong class throws std::bad_cast instead of
// giving a null pointer.
template <typename C>
C& As(BaseCellEffectCtrl& ctrl) {
  return dynamic_cast<C&>(ctrl);
}

// Releases every monster on the cell's piece.
void UnBlockMonsters(const ICellCtrl& cell) {
  for (auto* ctrl : cell.ShapeEffectStack().Get(CellEffectType::Monster)) As<MonsterCtrl>(*ctrl).UnBlock();
}

const RewardInfo& RewardOf(const ItemEffectPayload& payload) {
  const RewardInfo* info = nullptr;
  // any_cast matches the exact type, so the pointers to const and to non-const need separate
  // tests. A payload of another type and a null shared pointer both leave `info` null and end in
  // the exception. The returned reference does not extend the reward's life.
  if (const auto* shared = std::any_cast<std::shared_ptr<RewardInfo>>(&payload)) info = shared->get();
  if (const auto* shared = std::any_cast<std::shared_ptr<const RewardInfo>>(&payload)) info = shared->get();
  if (!info) throw std::invalid_argument("random item effect: the payload is not a builders reward");
  return *info;
}

// A parameter as a number; a text parameter is a content fault, logged, and
// reads as absent.
template <typename N>
std::optional<N> NumberParam(const RewardInfo& info, std::string_view name) {
  const auto* param = info.Parameters.TryGet(std::string(name));
  if (!param) return std::nullopt;
  if (const auto* i = std::get_if<EventsOfBuildersCtrl::EventData::IntRewardParam>(param))
    return static_cast<N>(i->value);
  if (const auto* f = std::get_if<EventsOfBuildersCtrl::EventData::FloatRewardParam>(param))
    return static_cast<N>(f->value);
  engine::Log::Get("items")->error("builders reward {}: parameter '{}' is not a number; its default is used",
                                   framework::EnumToString(info.RewardType), name);
  return std::nullopt;
}

}  // namespace

// ---- DynamiteOne ----------------------------------------------------------------------

DynamiteOne::DynamiteOne() { BlowUpExecutor = std::make_unique<BlowUpDynamiteOneExecutor>(); }

bool DynamiteOne::CanExecute() {
  monsrterCellCtrl = linkHandler->GetGridCtrl().Model().FindFirstCellCtrlFreeFromIce(ShapeType::Monster);
  // A failed search is recognised by the undefined cell, not by a null pointer. The recognizer
  // gets its target here and OnExecuting is empty, so this check is also what prepares the run.
  if (monsrterCellCtrl->IsUndefined()) return false;
  actualRecognizer->SetMonsterCellCtrl(*monsrterCellCtrl);
  return true;
}

// ---- BreakAllIce, BreakAllPins ------------------------------------------------------------

bool BreakAllIce::CanExecute() { return linkHandler->GetGridCtrl().ContainsEffect(CellEffectType::Ice, false); }

void BreakAllIce::OnExecuting() {
  iceShapeCtrls = CopyCtrls(linkHandler->GetGridCtrl(), CellEffectType::Ice);
  for (auto* ice : iceShapeCtrls) As<IceCtrl>(*ice).DecBlock();
}

bool BreakAllPins::CanExecute() { return linkHandler->GetGridCtrl().ContainsEffect(CellEffectType::Pinned, false); }

void BreakAllPins::OnExecuting() {
  pinnedShapeCtrls = CopyCtrls(linkHandler->GetGridCtrl(), CellEffectType::Pinned);
  for (auto* pin : pinnedShapeCtrls) As<PinnedCtrl>(*pin).UnBlock();
}

// ---- ShapeOneRefill, FillShift, GiveGul -------------------------------------------------

// The goal that needs the most; the first of equal ones.
bool ShapeOneRefill::CanExecute() {
  // Starting from 0 with a strict comparison ignores goals already met and keeps the earlier of
  // equals: needs of 3, 5 and 5 select the second. The type is left in shapeType for OnExecuting.
  int32_t best = 0;
  for (const auto& [type, remain] : linkHandler->GetRequiredResource()) {
    if (remain > best) {
      best = remain;
      shapeType = type;
    }
  }
  return best > 0;
}

void ShapeOneRefill::OnExecuting() { linkHandler->GetGridCtrl().SetShapeTypeForOneRefill(shapeType); }

bool FillShift::CanExecute() { return !linkHandler->GetShiftCtrl().IsFull(); }

void FillShift::OnExecuting() { linkHandler->GetShiftCtrl().SetFull(); }

// The number comes from SetCount and is 0 until that is called.
void GiveGul::OnExecuting() { linkHandler->AddAvailableMovesByGul(count); }

// ---- ChangeOneShapeToCrystal ----------------------------------------------------------------

bool ChangeOneShapeToCrystal::Init(pugi::xml_node data, IItemEffectLinkHandler& handler) {
  if (!InitWithRecognizer(data, handler)) return false;
  actualRecognizer->SetMethods(TakeReadyMatches, nullptr);
  return true;
}

bool ChangeOneShapeToCrystal::LoadData(pugi::xml_node node) {
  const auto attribute = node.attribute("chance_choose");
  // Without the attribute DefaultChanceChoose stays in force and loading succeeds. A value of 0.5
  // replaces it, while 1.5 or unreadable text makes loading fail and leaves the chance unchanged.
  if (!attribute) return true;
  const auto chance = content::xml::ParseFloat(attribute.value());
  // A chance outside 0 to 1 is no chance.
  if (!chance || *chance < 0 || *chance > 1) return false;
  chanceChooce = *chance;
  return true;
}

bool ChangeOneShapeToCrystal::IsSuitable(const ICellCtrl& cell) const {
  // CanExecute and ChooseCell both use this test, so the check and the later choice agree on which
  // cells qualify.
  return cell.IsAvailable() && !cell.IsCaptured() && ShapeUtils::IsResource(cell.ShapeType()) && cell.IsMixable() &&
         !cell.IsShapeFromPopCtrl();
}

bool ChangeOneShapeToCrystal::CanExecute() {
  cellCtrl = &CellCtrl::Null;
  // The grid is stored for ChooseCell and OnExecuting, which both work through this pointer. The
  // cell found here only proves that one exists; OnExecuting makes its own choice.
  gridCtrl = &linkHandler->GetGridCtrl();
  cellCtrl = gridCtrl->GetFirstFreeSimpleShapeEx([this](ICellCtrl& cell) { return IsSuitable(cell); });
  return !cellCtrl->IsUndefined();
}

// Each later suitable cell is taken on a draw of at most the chance; a walk
// that reaches the end keeps the first one.
ICellCtrl& ChangeOneShapeToCrystal::ChooseCell() const {
  const auto& grid = gridCtrl->Model();
  auto suitable = [this](ICellCtrl& cell) { return IsSuitable(cell); };
  // Column -1 starts the search just before the first cell, so that cell (0, 0) is considered too.
  ICellCtrl* choice = grid.GetNextCellCtrlEx(0, -1, suitable);
  if (!choice) return CellCtrl::Null;
  for (ICellCtrl* at = choice;;) {
    ICellCtrl* next = grid.GetNextCellCtrlEx(at->Position().Row, at->Position().Column, suitable);
    if (!next) return *choice;
    // With three suitable cells and a chance of 0.3, draws of 0.6 and 0.2 pass over the second
    // cell and take the third. Draws of 0.6 and 0.9 reach the end and return the first.
    if (engine::Random::Value() <= chanceChooce) return *next;
    at = next;
  }
}

void ChangeOneShapeToCrystal::OnExecuting() {
  ICellCtrl& cell = ChooseCell();
  cellCtrl = &cell;
  if (cell.IsUndefined()) return;  // only when CanExecute did not come first
  actualRecognizer->SetCellCtrl(cell);
  gridCtrl->ReplaceShape(cell, newShapeType);
}

// ---- BaseRandomItemEffect -----------------------------------------------------------------------

void BaseRandomItemEffect::ApplyPayload(const ItemEffectPayload& payload) {
  const RewardInfo& info = RewardOf(payload);
  // Both values are set afresh for each payload, which also restores the guaranteed picks that
  // TryChoose has used up.
  guaranteedCount = NumberParam<int32_t>(info, KWRewardBuildersItemEffectManager::GuaranteedDestroyParamName)
                        .value_or(DefaultGuaranteedCount);
  nextChance = NumberParam<float>(info, KWRewardBuildersItemEffectManager::NextDestroyChanceParamName)
                   .value_or(DefaultNextChance);
}

bool BaseRandomItemEffect::TryChoose() {
  // With 2 guaranteed, a chance of 0.5 and draws of 0.4 and 0.9, the first three of four
  // candidates are taken and the fourth is not. A guarantee of zero or less goes straight to the
  // draws. Each call may change the state, so ask once per candidate.
  if (guaranteedCount > 0) {
    --guaranteedCount;
    return true;
  }
  return engine::Random::Value() <= nextChance;
}

bool BaseRandomItemEffect::InitBreaking(pugi::xml_node data, IItemEffectLinkHandler& handler) {
  if (!InitWithRecognizer(data, handler)) return false;
  // The recognizer is configured only after InitWithRecognizer has succeeded.
  actualRecognizer->SetMethods(TakeReadyMatches, [this] { ProcessRemovedEffects(); });
  return true;
}

void BaseRandomItemEffect::ProcessRemovedEffects() const {
  auto& grid = linkHandler->GetGridCtrl();
  grid.ProcessEffectRemoveQueue();
  grid.UpdateRemovedCellEffectCtrls();
}

// ---- RandomBreakIce, RandomBreakPin ----------------------------------------------------------------


bool RandomBreakIce::CanExecute() { return linkHandler->GetGridCtrl().ContainsEffect(CellEffectType::Ice, false); }

void RandomBreakIce::OnExecuting() {
  iceShapeCtrls.clear();
  for (auto* ice : CopyCtrls(linkHandler->GetGridCtrl(), CellEffectType::Ice))
    if (TryChoose()) iceShapeCtrls.insert(ice);
  for (auto* ice : iceShapeCtrls) As<IceCtrl>(*ice).DecBlock();
}


bool RandomBreakPin::IsUnderIce(const BaseCellEffectCtrl& pin) {
  return pin.Owner()->EffectStack().Contains(CellEffectType::Ice);
}

bool RandomBreakPin::CanExecute() {
  const auto& pins = linkHandler->GetGridCtrl().GetEffects(CellEffectType::Pinned);
  return std::any_of(pins.begin(), pins.end(), [](const BaseCellEffectCtrl* pin) { return !IsUnderIce(*pin); });
}

void RandomBreakPin::OnExecuting() {
  pinCtrls.clear();
  for (auto* pin : CopyCtrls(linkHandler->GetGridCtrl(), CellEffectType::Pinned))
    if (!IsUnderIce(*pin) && TryChoose()) pinCtrls.insert(pin);
  for (auto* pin : pinCtrls) As<PinnedCtrl>(*pin).UnBlock();
}

// ---- RandomKillMonster -------------------------------------------------------------------------------

bool RandomKillMonster::Init(pugi::xml_node data, IItemEffectLinkHandler& handler) {
  if (!InitWithRecognizer(data, handler)) return false;
  actualRecognizer->SetMethods(
      [](const Cells& cells, CellsMatchCtrl& matchCtrl, CellsMatchCtrl::Matches& matches) {
        // Unlike the breaking effects, this one builds an Effect match from the cells it is given,
        // so they need not line up.
        matchCtrl.GenerateMatchTo(matches, CellsMatchType::Effect, cells);
        return false;
      },
      nullptr);
  return true;
}

bool RandomKillMonster::CanExecute() {
  return linkHandler->GetGridCtrl().ContainsEffect(CellEffectType::Monster, false);
}

void RandomKillMonster::OnExecuting() {
  monstersCellCtrl.clear();
  allMonsters.clear();
  for (auto* monster : CopyCtrls(linkHandler->GetGridCtrl(), CellEffectType::Monster)) {
    // The draw is made per monster while the sets hold cells, so monsters that share a cell appear
    // there once. allMonsters keeps the cells that were not chosen as well, for SetAllCellCtrl
    // below.
    ICellCtrl* cell = &monster->OwnerCellCtrl();
    allMonsters.insert(cell);
    if (TryChoose()) monstersCellCtrl.insert(cell);
  }
  auto& recognizer = *actualRecognizer;
  recognizer.PrematchFunc = [this](const Cells&, const Cells&, CellsMatchCtrl::Matches& matches) {
    return MonsterAnim(matches);
  };
  recognizer.HighlightRequired = false;
  recognizer.SetCellCtrls(monstersCellCtrl);
  recognizer.SetAllCellCtrl(Cells(allMonsters.begin(), allMonsters.end()));
}

engine::Routine RandomKillMonster::MonsterAnim(CellsMatchCtrl::Matches& matches) const {
  for (const auto& match : matches)
    for (auto* cell : match->Sources()) UnBlockMonsters(*cell);
  co_await engine::WaitForFixedUpdate();
}

// ---- RandomAntibonusNet ---------------------------------------------------------------------------------

bool RandomAntibonusNet::Init(pugi::xml_node data, IItemEffectLinkHandler& handler) {
  if (!InitWithRecognizer(data, handler)) return false;
  validShapeTypes = {ShapeType::Monster};
  // Disabled is the effect that PrematchAnim adds as the net, so listing it here keeps a netted
  // monster from being chosen again.
  invalidCellEffectTypes = {CellEffectType::Ice, CellEffectType::Disabled};
  invalidCapturingCellEffectTypes.clear();
  actualRecognizer->SetMethods([](const Cells&, CellsMatchCtrl&, CellsMatchCtrl::Matches&) { return false; },
                               [this] { ProcessRemovedEffects(); });
  return true;
}

bool RandomAntibonusNet::IsSuitable(const ICellCtrl& cell) const {
  if (!cell.IsAvailable() || !validShapeTypes.contains(cell.ShapeType())) return false;
  for (auto type : invalidCellEffectTypes)
    if (cell.AnyEffectStackContains(type)) return false;
  for (auto type : invalidCapturingCellEffectTypes)
    if (cell.IsCapturedBy(type)) return false;
  return true;
}

bool RandomAntibonusNet::CanExecute() {
  bool any = false;
  // The walk visits the whole grid, but `any ||` skips the test once a suitable cell is found.
  linkHandler->GetGridCtrl().Model().ForEachCell([&](ICellCtrl& cell) { any = any || IsSuitable(cell); });
  return any;
}

void RandomAntibonusNet::OnExecuting() {
  processCellCtrls.clear();
  allCellCtrls.clear();
  linkHandler->GetGridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    // Unsuitable cells leave before TryChoose, so they cannot use up a guaranteed pick.
    if (!IsSuitable(cell)) return;
    allCellCtrls.insert(&cell);
    if (TryChoose()) processCellCtrls.insert(&cell);
  });
  auto& recognizer = *actualRecognizer;
  recognizer.PrematchFunc = [this](const Cells&, const Cells&, CellsMatchCtrl::Matches&) {
    // The chosen cells are copied into a vector that the routine owns, so it does not depend on
    // the set staying unchanged while it waits.
    return PrematchAnim(Cells(processCellCtrls.begin(), processCellCtrls.end()));
  };
  recognizer.HighlightRequired = false;
  recognizer.SetCellCtrls(processCellCtrls);
  recognizer.SetAllCellCtrl(Cells(allCellCtrls.begin(), allCellCtrls.end()));
}

// Nets one after another, each sooner than the last, down to the minimum delay.
engine::Routine RandomAntibonusNet::PrematchAnim(std::vector<ICellCtrl*> cells) const {
  auto& grid = linkHandler->GetGridCtrl();
  const auto& animation = framework::AnimationManager::Instance();
  const float d = grid.View().ConvertShapeHideDuration + grid.View().ConvertShapeShowDuration;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    grid.AddEffect(CellEffectType::Disabled, *cells[i]);
    UnBlockMonsters(*cells[i]);
    // With d = 1, a coefficient of 0.25 and a minimum of 0.4, the waits are 1, 0.75, 0.5, 0.4 and
    // then 0.4 for each further net. The lower bound also keeps the value from going negative on
    // long lists. The last net is followed by a wait too.
    const float wait = std::max(d - animation.BlowUpOverlapCoefficient() * d * static_cast<float>(i),
                                animation.BlowUpMinDelay());
    co_await engine::WaitForSeconds(wait);
  }
}

// ---- the registry's classes ------------------------------------------------------------------------------

std::unique_ptr<BaseItemEffectManager::ItemEffect> KWRewardBuildersItemEffectManager::MakeItemEffect(
    ItemEffectType type, KWRewardBuildersItemEffectManager&) {
  // Each call makes a new object, which the caller owns and still has to Init. A value outside the
  // listed types falls through to null, so a new ItemEffectType needs its case here.
  switch (type) {
    case ItemEffectType::DynamiteOne: return std::make_unique<DynamiteOne>();
    case ItemEffectType::BreakAllIce: return std::make_unique<BreakAllIce>();
    case ItemEffectType::ShapeOneRefill: return std::make_unique<ShapeOneRefill>();
    case ItemEffectType::ChangeOneShapeToCrystal: return std::make_unique<ChangeOneShapeToCrystal>();
    case ItemEffectType::RandomKillMonster: return std::make_unique<RandomKillMonster>();
    case ItemEffectType::RandomBreakIce: return std::make_unique<RandomBreakIce>();
    case ItemEffectType::FillShift: return std::make_unique<FillShift>();
    case ItemEffectType::GiveGul: return std::make_unique<GiveGul>();
    case ItemEffectType::RandomBreakPin: return std::make_unique<RandomBreakPin>();
    case ItemEffectType::BreakAllPins: return std::make_unique<BreakAllPins>();
    case ItemEffectType::RandomAntibonusNet: return std::make_unique<RandomAntibonusNet>();
  }
  return nullptr;
}
