// The player's items in the level: the board queries that decide whether an
// item may act, the activations of boosts, tools, super bundles and the shift
// with their turn modes, the special pieces spawned at random cells, the
// settling of used items, cancels, added moves and the input blocks.

#include <fmt/format.h>

#include "board/GridView.h"
#include "content/Level.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/Utilities.h"
#include "items/Player.h"
#include "level/AbstractScenario.h"
#include "level/CurrentLevel.h"
#include "level/LevelAnalytics.h"
#include "level/LevelGameCtrl.h"
#include "match/BoostRecognizers.h"
#include "match/ToolRecognizers.h"

namespace {
// Takes a player's item from the question whether it can act on the board, through its activation,
// to its settlement or cancel. Turn boosts, tools and the shift put the turn starter into a
// special mode and stay remembered until they are reset, while the add-moves boost and super
// bundles place special pieces at random cells through the SpawnSupers routine. Input is blocked
// around these steps and opened again afterwards. StartUseLevelItems settles what the player has
// used, adding moves where due and consuming the items through ConsumeLevelItems. Activation, use
// and cancel also report to analytics.
std::shared_ptr<spdlog::logger> LevelLog() { return engine::Log::Get("level"); }
}  // namespace

// ---- board queries

bool LevelGameCtrl::GridContainsShape(ShapeType type, bool booster) {
  return gridCtrl_->Model().ContainsShape(type, booster);
}
bool LevelGameCtrl::GridContainsFreeShape(ShapeType type, bool booster) {
  return gridCtrl_->Model().ContainsFreeShape(type, booster);
}
bool LevelGameCtrl::GridContainsFreeResourceShape(bool booster) {
  return gridCtrl_->Model().ContainsFreeResourceShape(booster);
}
bool LevelGameCtrl::GridContainsFreeFromIceShape(ShapeType type, bool booster) {
  return gridCtrl_->Model().ContainsFreeFromIceShape(type, booster);
}
bool LevelGameCtrl::GridContainsCellEffect(CellEffectType type, bool booster) {
  return gridCtrl_->ContainsEffect(type, booster);
}

bool LevelGameCtrl::GridContainsCellCtrlsForBoost(item_subtypes::BoostType type) {
  using BoostType = item_subtypes::BoostType;
  switch (type) {
    case BoostType::Dynamite: {
      // Without a recognizer the scan is skipped and the answer is false.
      auto* recognizer = Starter().TurnModeToSimpleRecognizer[TurnStarter::TurnMode::BoostDynamite];
      bool any = false;
      if (recognizer)
        gridCtrl_->Model().ForEachCell([&](ICellCtrl& cell) { any = any || recognizer->IsSuitableHit(cell); });
      return any;
    }
    case BoostType::AddMoves:
      // At least three cells must be available. The selection is made here just for its size, yet
      // it still draws random numbers, so the types differ from those spawned later.
      return TryGetCellCtrlsForSpawnSupers(SelectSuperShapeTypesForMolly().size()).size() > 2;
    case BoostType::GetResources:
      return GridContainsFreeResourceShape(true);
    default:
      return false;
  }
}

// Answers whether at least one cell suits the item. Modes other than the two turn boosts and the
// tool, or a tool mode with a subtype that is no tool, have no recognizer and give false.
bool LevelGameCtrl::CanExecuteBoosterRecognizer(TurnStarter::TurnMode mode, const ItemSubtype& subtype) {
  BaseRecognizer* recognizer = nullptr;
  if (mode == TurnStarter::TurnMode::BoostGetResources || mode == TurnStarter::TurnMode::BoostDynamite) {
    auto it = Starter().TurnModeToSimpleRecognizer.find(mode);
    if (it != Starter().TurnModeToSimpleRecognizer.end()) recognizer = it->second;
  } else if (mode == TurnStarter::TurnMode::Tool) {
    if (const auto* tool = std::get_if<item_subtypes::ToolType>(&subtype)) {
      auto it = Starter().ToolTypeToRecognizer.find(*tool);
      if (it != Starter().ToolTypeToRecognizer.end()) recognizer = it->second;
    }
  }
  if (!recognizer) return false;
  bool any = false;
  // After the first hit the recognizer is no longer asked, though the walk over the cells goes on.
  gridCtrl_->Model().ForEachCell([&](ICellCtrl& cell) { any = any || recognizer->IsSuitableHit(cell); });
  return any;
}

// ---- activations

namespace {
// By the subtype's root kind: a tool, a super bundle or a boost.
template <typename Tool, typename Bundle, typename Boost>
void ByBoosterKind(const ItemSubtype& subtype, Tool tool, Bundle bundle, Boost boost) {
  // The root kind must agree with the alternative held by the variant, otherwise std::get throws.
  const ItemType root = ItemUtils::DefineRootItemType(subtype);
  if (root == ItemType::Tool)
    tool(std::get<item_subtypes::ToolType>(subtype));
  else if (root == ItemType::SuperBundle)
    bundle(std::get<SuperBundleType>(subtype));
  else if (root == ItemType::Boost)
    boost(std::get<item_subtypes::BoostType>(subtype));
  else
    throw framework::ArgumentException(fmt::format("ItemType '{}' must be handled!", framework::EnumToString(root)));
}
}  // namespace

void LevelGameCtrl::ActivateItem(const ItemSubtype& subtype) {
  auto& hud = UIManager();
  ByBoosterKind(
      subtype, [&](auto type) { hud.ActivateTool(type); }, [&](auto type) { hud.ActivateSuperBundle(type); },
      [&](auto type) { hud.ActivateBoost(type); });
}

void LevelGameCtrl::ShowCantActivateItem(const ItemSubtype& subtype) {
  auto& hud = UIManager();
  ByBoosterKind(
      subtype, [&](auto type) { hud.ShowCantActivateTool(type); },
      [&](auto type) { hud.ShowCantActivateSuperBundle(type); }, [&](auto type) { hud.ShowCantActivateBoost(type); });
}

// The pack's type plays no part, just its number of moves. On a king level AddAvailableMoves
// ignores the call.
void LevelGameCtrl::ActivateMovesPack(ItemType, int32_t moves) { AddAvailableMoves(moves); }

// Runs for both switching on and switching off, so steps meant for the start alone check
// Activated.
void LevelGameCtrl::OnChangeBoostActivation(BoostCtrl& boostCtrl) {
  using BoostType = item_subtypes::BoostType;
  // Switching the boost off while a turn is in process keeps the UI blocked.
  SetBlockUIRaycastInput(boostCtrl.Activated() || Starter().IsProcess());
  const BoostType type = boostCtrl.Type;
  switch (type) {
    case BoostType::GetResources:
    case BoostType::Dynamite:
      if (boostCtrl.Activated()) Scenario().OnBoostStartUsing(type);
      OnChangeTurnBoostActivation(boostCtrl);
      break;
    case BoostType::AddMoves: {
      // Switching this boost off needs nothing beyond the UI update above.
      if (!boostCtrl.Activated()) break;
      // The pieces wait for the boost's animation and the added-moves delay before they appear.
      const float delay = UIManager().BoostAnimationRemain(type) + UIManager().AddMovesDelayDuration();
      float fullDuration = 0.0f;
      // If no cell is found, the boost is not shown as active, the scenario is not told and no
      // reset is scheduled.
      if (TrySpawnSupersAtRandomCells(SelectSuperShapeTypesForMolly(), fullDuration, delay)) {
        UIManager().SetBoostActivation(type, true);
        Scenario().OnBoostStartUsing(type);
        // Paired with the unblock in the timer below. SpawnSupers has its own block and unblock.
        SetBlockPhysicsRaycastInput(true);
        const float reset = UIManager().BoostAnimationRemain(type) + UIManager().UseClipDuration();
        // The timer keeps a plain pointer to the boost controller, which must therefore outlive
        // the delay.
        Invoke("add moves reset", [this, ctrl = &boostCtrl] {
          ctrl->Reset();
          SetBlockPhysicsRaycastInput(false);
        }, reset);
      }
      break;
    }
    default:
      throw NotSupportedException("Boost must be handled!");
  }
  if (boostCtrl.Activated()) {
    AnalyticsBody body;
    body.insert_or_assign("BoosterType", MakeAnalyticsEnumValue(type));
    analytics_->EnqueueLevelEvent("booster_selected", Level().Number(), std::move(body));
  }
}

// Keeps turnBoostCtrl_ pointing at the boost in use, which OnBoosterCancelled later needs to reset
// it. Switching off clears the pointer but leaves the starter's mode alone.
void LevelGameCtrl::OnChangeTurnBoostActivation(BoostCtrl& boostCtrl) {
  UIManager().SetBoostActivation(boostCtrl.Type, boostCtrl.Activated());
  if (boostCtrl.Activated()) {
    turnBoostCtrl_ = &boostCtrl;
    SetHintMatchEnabled(false);
    // A boost type without a turn mode leaves the starter as it is.
    if (auto mode = BoostsManager::BoostTypeToTurnMode(boostCtrl.Type)) Starter().SetMode(*mode);
  } else {
    turnBoostCtrl_ = nullptr;
  }
}

void LevelGameCtrl::OnChangeToolActivation(ToolCtrl& toolCtrl) {
  // Same rule as for boosts: the UI opens again just when the tool is off and no turn is in
  // process.
  SetBlockUIRaycastInput(toolCtrl.Activated() || Starter().IsProcess());
  // Must run for switching off too, so that turnToolCtrl_ does not keep pointing at a finished
  // tool.
  OnChangeTurnToolActivation(toolCtrl);
  if (!toolCtrl.Activated()) return;
  Starter().SetToolMode(ToolsManager::GetToolItem(toolCtrl.Type));
  Scenario().OnStartUsingTool(toolCtrl.Type);
}

void LevelGameCtrl::OnChangeTurnToolActivation(ToolCtrl& toolCtrl) {
  if (toolCtrl.Activated()) {
    turnToolCtrl_ = &toolCtrl;
    SetHintMatchEnabled(false);
  } else {
    turnToolCtrl_ = nullptr;
  }
}

void LevelGameCtrl::OnChangeSuperBundleActivation(SuperBundleCtrl& superBundleCtrl) {
  SetBlockUIRaycastInput(superBundleCtrl.Activated() || Starter().IsProcess());
  // Switching a bundle off has no further work than the UI update above.
  if (!superBundleCtrl.Activated()) return;
  // The upper end is excluded, so the draw is 0 or 1 and each direction of a piece gets an even
  // chance.
  const auto coin = [] { return engine::Random::Range(0, 2) == 0; };
  std::vector<ShapeType> pieces;
  switch (superBundleCtrl.Type) {
    case SuperBundleType::ScotchXFirework:
      pieces = {coin() ? ShapeType::ScotchH : ShapeType::ScotchV, ShapeType::Firework};
      break;
    case SuperBundleType::PropellerXPropeller:
      pieces = {ShapeType::Propeller, ShapeType::Propeller};
      break;
    case SuperBundleType::RailsXPropeller:
      pieces = {coin() ? ShapeType::RailsH : ShapeType::RailsV, ShapeType::Propeller};
      break;
    default:
      throw NotSupportedException("SuperBundle must be handled!");
  }
  float fullDuration = 0.0f;
  // With no cell to use, the scenario hears neither the start nor the use of the bundle.
  if (!TrySpawnSupersAtRandomCells(std::move(pieces), fullDuration, 0.0f)) return;
  // Copied so that the timer below does not depend on the bundle controller still existing.
  const SuperBundleType type = superBundleCtrl.Type;
  Scenario().OnSuperBundleStartUsing(type);
  // The timer's name carries the bundle type, and its delay covers the hiding, showing and gesture
  // times added up by the spawn.
  Invoke(fmt::format("super bundle used {}", framework::EnumToString(type)),
         [this, type] { Scenario().OnSuperBundleUsed(type); }, fullDuration);
}

void LevelGameCtrl::OnChangeShiftActivation(bool activated) {
  if (activated) {
    // Runs while the shift is already active, so SetItemsEnabled leaves the shift itself untouched
    // and blocks the other items.
    SetBlockUIRaycastInput(true);
    SetHintMatchEnabled(false);
    refs_.GridView->ShowPorts(false);
    // The starter's mode is set here but not reset when the shift ends below; OnShiftCancelled
    // does that itself.
    Starter().SetMode(shiftCtrl_->TurnMode);
    AnalyticsBody body;
    body.insert_or_assign("BoosterType", AnalyticsValue{std::string("Shift")});
    analytics_->EnqueueLevelEvent("booster_selected", Level().Number(), std::move(body));
    Stats().IncShifts();
  } else {
    // Ending the shift during a turn must not open the UI early.
    SetBlockUIRaycastInput(Starter().IsProcess());
    refs_.GridView->HidePorts();
  }
}

// ---- special pieces at random cells

std::vector<ICellCtrl*> LevelGameCtrl::TryGetCellCtrlsForSpawnSupers(std::size_t count) {
  // Each step switches on one more flag of the cell query, and the first step that yields enough
  // cells wins. If three cells are wanted and the steps yield 1, 2 and 5, the five cells of the
  // third step are returned.
  static constexpr bool steps[][4] = {
      {false, false, false, false}, {true, false, false, false}, {true, true, false, false}, {true, true, true, false}};
  for (const auto& s : steps) {
    auto cells = gridCtrl_->GetCellsForSuperBundle(s[0], s[1], s[2], s[3]);
    if (cells.size() >= count) return cells;
  }
  // The last attempt is returned whatever its size, so callers must expect too few cells or none.
  return gridCtrl_->GetCellsForSuperBundle(true, true, true, true);
}

// False means that no cell was found and nothing was started. With too few cells it still returns
// true and spawns fewer pieces.
bool LevelGameCtrl::TrySpawnSupersAtRandomCells(std::vector<ShapeType> shapeTypesToSpawn, float& fullDuration,
                                                float delay) {
  // Set before the search, so on failure the caller reads back just the delay.
  fullDuration = delay;
  auto cells = TryGetCellCtrlsForSpawnSupers(shapeTypesToSpawn.size());
  if (cells.empty()) {
    LevelLog()->error("[Error]No shapes have been found to transform into super for level={}", Level().Number());
    return false;
  }
  auto& view = *refs_.GridView;
  fullDuration += view.ConvertShapeHideDuration + view.ConvertShapeShowDuration + animationMng_->GestureMoveDuration();
  if (cells.size() < shapeTypesToSpawn.size()) {
    LevelLog()->error("[Error]Not enough shapes to spawn all super element at level={} {} is requred!", Level().Number(),
                      shapeTypesToSpawn.size());
    // Drops types from the end: for a pair such as ScotchH and Firework with one cell left, just
    // ScotchH is spawned.
    shapeTypesToSpawn.resize(cells.size());
  }
  std::vector<std::pair<ICellCtrl*, ShapeType>> chosen;
  for (ShapeType type : shapeTypesToSpawn) {
    // The excluded upper end keeps the index within the list. The list cannot run empty, since
    // there are now at most as many types as cells.
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())));
    chosen.emplace_back(cells[index], type);
    // Removing the chosen cell keeps two pieces from landing on the same one.
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // Starts the routine without waiting for it; the conversion goes on after this method has
  // returned.
  StartRoutine(SpawnSupers(std::move(chosen), delay));
  return true;
}

// The list is taken by value because the routine outlives its caller, and its frame must own the
// pairs across the waits. The cells themselves are plain pointers and must stay valid through the
// delay.
engine::Routine LevelGameCtrl::SpawnSupers(std::vector<std::pair<ICellCtrl*, ShapeType>> chosen, float delay) {
  co_await engine::WaitForSeconds(delay);
  // Input is blocked here, after the delay, so this routine does not hold it during the wait.
  SetBlockInput(true);
  float duration = 0.0f;
  for (auto& [cell, type] : chosen) {
    // The model changes first, then the view plays the conversion to the same type.
    gridCtrl_->ReplaceShapeModel(*cell, type);
    // The conversions overlap, so the wait below is the longest of them, not their sum: 0.3 and
    // 0.5 seconds give 0.5.
    duration = std::max(duration, refs_.GridView->ConvertShapeTo(
                                      *cell, type, [this] { soundMng_->PlaySound(framework::TypeAudio::COLLAPSE_SPECIAL_SOUND); },
                                      nullptr));
  }
  co_await engine::WaitForSeconds(duration);
  // Refilling waits until the conversions have been shown, and input stays blocked until it has
  // ended.
  co_await gridCtrl_->Refill();
  gridCtrl_->ClearUpdateCellCtrls();
  SetBlockInput(false);
  SetHintMatchEnabled(false);
  // The board has changed, so possible turns are checked again once input is open.
  CheckContainsTurns();
}

// Draws the types one after another by weight and changes the weights after each draw, so that
// repeats become less likely.
std::vector<ShapeType> LevelGameCtrl::SelectSuperShapeTypesForMolly() {
  framework::OrderedMap<ShapeType, float> chances;
  chances.insert_or_assign(ShapeType::ScotchH, 0.4f);
  chances.insert_or_assign(ShapeType::Propeller, 0.3f);
  chances.insert_or_assign(ShapeType::Firework, 0.2f);
  chances.insert_or_assign(ShapeType::RailsH, 0.1f);
  // The list of shapes must hold at least two kinds, because raiseFor divides by this number minus
  // one.
  const float kinds = static_cast<float>(shapesForBoostMolly_.size());
  // With four kinds and d = 0.1 the raise is 0.9 / 3 = 0.3 for each kind that was not picked.
  auto raiseFor = [kinds](float d) { return (1.0f - d) / (kinds - 1.0f); };
  std::vector<ShapeType> result;
  for (int i = 0; i < BoostsManager::BoostMollyTargetSupersCount; ++i) {
    // A draw in [0, 1] against the running sum of chance / total.
    float total = 0.0f;
    // Summed anew in each round because the weights do not keep a total of 1. After a first
    // ScotchH among the four kinds they are 0.3, 0.6, 0.5 and 0.4, which is 1.8.
    for (ShapeType type : shapesForBoostMolly_) total += chances[type];
    const float draw = engine::Random::Value();
    // Fallback for when rounding leaves the running sum just below a draw near 1.
    ShapeType picked = shapesForBoostMolly_.back();
    float sum = 0.0f;
    for (ShapeType type : shapesForBoostMolly_) {
      sum += total > 0.0f ? chances[type] / total : 0.0f;
      // With the starting weights in the order above, a draw of 0.55 passes 0.4 and stops at 0.7,
      // picking Propeller.
      if (draw <= sum) {
        picked = type;
        break;
      }
    }
    result.push_back(picked);
    // The result already contains the current pick, so this is true from its second occurrence on.
    // Its weight then falls to 0 instead of by 0.1, though a later pick of another kind can raise
    // it again.
    const bool twice = std::count(result.begin(), result.end(), picked) >= 2;
    const float d = twice ? chances[picked] : 0.1f;
    const float raise = twice ? raiseFor(d) : raiseFor(0.1f);
    chances[picked] -= d;
    for (ShapeType type : shapesForBoostMolly_)
      if (type != picked) chances[type] += raise;
  }
  // Directions are drawn last, so that the horizontal and vertical forms count as one kind in the
  // weighting above.
  for (auto& type : result) {
    if (type == ShapeType::RailsH && engine::Random::Range(0, 2) == 0) type = ShapeType::RailsV;
    if (type == ShapeType::ScotchH && engine::Random::Range(0, 2) == 0) type = ShapeType::ScotchV;
  }
  return result;
}

// ---- use and settling

void LevelGameCtrl::StartUseLevelItems(std::vector<Item> items) {
  // The success callback may arrive after this controller is gone, so it carries a weak handle to
  // test before it touches any member.
  auto alive = std::weak_ptr<const int>(lifetime_);
  // Shared ownership lets the callback read the items after this method has returned, while the
  // player gets a plain pointer to the same list.
  auto held = std::make_shared<std::vector<Item>>(std::move(items));
  player_->StartUseItems(
      [this, alive, held] {
        if (alive.expired()) return;
        tempLevelConsumeItems_.clear();
        bool movesPack = false;
        for (const Item& item : *held) {
          // Boosters stay out of the common consume list. The add-moves boost is settled right
          // here, and other boosters are passed over.
          if (ItemUtils::IsBooster(item.Type)) {
            const bool addMoves = item.Type == ItemType::Boost && item.Subtype &&
                                  *item.Subtype == framework::EnumToString(item_subtypes::BoostType::AddMoves);
            if (addMoves) {
              // Comes before the moves are added, so the analytics event reports the moves left
              // without the bonus.
              OnBoosterItemUseSuccess(item);
              AddAvailableMovesByBoost(BoostsManager::AddMovesCount);
            }
            continue;
          }
          tempLevelConsumeItems_.push_back(item);
          if (ItemUtils::IsMovesPack(item.Type)) movesPack = true;
        }
        // Called once even when several packs were used, and before the items are consumed.
        if (movesPack) StartGameAfterMovesPackItemUseSuccess();
        ConsumeLevelItems(tempLevelConsumeItems_);
      },
      nullptr, nullptr, held.get());
}

// Settles a single booster: score, analytics and then consumption, with the count in the event
// fixed at 1.
void LevelGameCtrl::OnBoosterItemUseSuccess(const Item& item) {
  gameStateCtrl_->ScoreCtrl().OnBoosterItemUsed(item);
  EnqueueBoosterUsedEvent(framework::EnumToString(item.Type), item.Subtype, 1);
  ConsumeLevelItems({item});
}

void LevelGameCtrl::ConsumeLevelItems(std::vector<Item> items) {
  // A use that held nothing but boosters arrives here with an empty list and must not touch the
  // inventory or the statistics.
  if (items.empty()) return;
  player_->ConsumeLevelItems(Level().Number(), items);
  Stats().OnItemsUsed(items);
}

// The use of a booster (or the shift) goes under its own event: the analytics
// read "level_started" as the start of a level.
void LevelGameCtrl::EnqueueBoosterUsedEvent(const std::string& itemType, const std::optional<std::string>& subtype,
                                            int32_t count) {
  AnalyticsBody body;
  body.insert_or_assign("Tries", AnalyticsValue{LevelTries()});
  // The turn being played is not among the spent moves yet: after 5 spent moves this reports turn
  // 6.
  body.insert_or_assign("Turn", AnalyticsValue{Stats().TotalMovesSpent() + 1});
  body.insert_or_assign("MovesLeft", AnalyticsValue{availableMoves_});
  body.insert_or_assign("BoosterType", AnalyticsValue{itemType});
  // Items without a subtype leave the field out instead of sending it blank.
  if (subtype && !subtype->empty()) body.insert_or_assign("BoosterSubtype", AnalyticsValue{*subtype});
  body.insert_or_assign("Count", AnalyticsValue{count});
  analytics_->EnqueueLevelEvent(BoosterUsedEventName, Level().Number(), std::move(body));
}

// ---- cancels

bool LevelGameCtrl::BoosterCanBeCancelled(ItemType type, const ItemSubtype& subtype) {
  return Scenario().BoosterCanBeCancelled(type, subtype);
}

bool LevelGameCtrl::ShiftCanBeCancelled() { return Scenario().ShiftCanBeCancelled(); }

void LevelGameCtrl::OnBoosterCancelled(ItemType type, const ItemSubtype& subtype) {
  // The pointer check matters because boosts that need no turn, such as add-moves, do not set
  // turnBoostCtrl_.
  if (type == ItemType::Boost && turnBoostCtrl_ && turnBoostCtrl_->Activated()) turnBoostCtrl_->Reset();
  if (type == ItemType::Tool && turnToolCtrl_ && turnToolCtrl_->Activated()) turnToolCtrl_->Reset();
  // Mode and state both go back, so the next touch starts as an ordinary turn and not with the
  // cancelled item.
  Starter().ResetMode();
  Starter().State = TurnStarter::TurnState::Initial;
  PlayTryStepSound();
  AnalyticsBody body;
  body.insert_or_assign("BoosterType", AnalyticsValue{ItemSubtypeToString(subtype)});
  analytics_->EnqueueLevelEvent("booster_cancelled", Level().Number(), std::move(body));
}

void LevelGameCtrl::OnShiftCancelled() {
  // A repeated cancel, or one after the shift has ended, does nothing and sends no event.
  if (!shiftCtrl_->Activated()) return;
  shiftCtrl_->Cancel();
  Starter().ResetMode();
  Starter().State = TurnStarter::TurnState::Initial;
  PlayTryStepSound();
  AnalyticsBody body;
  body.insert_or_assign("BoosterType", AnalyticsValue{std::string("Shift")});
  analytics_->EnqueueLevelEvent("booster_cancelled", Level().Number(), std::move(body));
}

void LevelGameCtrl::OnShiftMoveFinished() { Scenario().OnShiftMoveFinished(); }

// ---- moves

void LevelGameCtrl::AddAvailableMoves(int32_t count) {
  // King levels ignore added moves, so Gul loot, packs and the boost change nothing there.
  if (isKingLevel_) return;
  ChangeAvailableMoves(availableMoves_ + count);
  // Tested after the change: at 0 moves in the failing last turn, 5 added moves return the game to
  // Play, while adding 0 does not.
  if (gameStateCtrl_->IsGameStateLastTurnToFail() && availableMoves_ > 0)
    gameStateCtrl_->ChangeGameState(GameStateCtrl::GameState::Play);
  // A negative count still lowers the moves but is not recorded as received.
  if (count > 0) Stats().AddTotalRecievedMoves(count);
}

void LevelGameCtrl::AddAvailableMovesByBoost(int32_t count) {
  // The scenario hears of the boost before the number of moves changes.
  Scenario().OnBoostUsed(item_subtypes::BoostType::AddMoves);
  AddAvailableMoves(count);
}

// ---- input blocks (counted: every block has its one unblock)

void LevelGameCtrl::SetBlockPhysicsRaycastInput(bool block) { Starter().SetAcceptInput(!block); }

void LevelGameCtrl::SetBlockUIRaycastInput(bool block) {
  // Shift, boosts and tools are switched together with the mix button, so they do not get out of
  // step.
  SetItemsEnabled(!block, !block, !block);
  UIManager().SetMixButtonInteractable(!block);
}

void LevelGameCtrl::SetBlockInput(bool block) {
  // Covers both board touches and the UI; callers that need just one of them use the two methods
  // above.
  SetBlockPhysicsRaycastInput(block);
  SetBlockUIRaycastInput(block);
}

void LevelGameCtrl::SetItemsEnabled(bool shiftEnabled, bool boostEnabled, bool toolsEnabled) {
  // An active shift is skipped, so blocking the UI during a shift does not disable the shift in
  // use.
  if (shiftCtrl_->Availabled() && !shiftCtrl_->Activated()) shiftCtrl_->SetEnabled(shiftEnabled);
  player_->Inventory().BoostsMng().SetAllItemsEnabled(boostEnabled);
  player_->Inventory().ToolsMng().SetAllItemsEnabled(toolsEnabled);
}

// ---- the shop's multiple-bundle dialog

void LevelGameCtrl::OnShopConfirmMultipleDialogOpened(item_subtypes::BoostType type) {
  AnalyticsBody body;
  body.insert_or_assign("ItemType", MakeAnalyticsEnumValue(type));
  body.insert_or_assign("MovesLeft", AnalyticsValue{availableMoves_});
  // Adds the state of the goals, so the event shows how far the level was when the dialog opened.
  AddRequiredResourcesData(body, CurrentLevel::GetInstance().RequiredResourceManager());
  analytics_->EnqueueLevelEvent("boosters_shop_dialog_shown", Level().Number(), std::move(body));
}

void LevelGameCtrl::OnShopConfirmMultipleDialogClosed(item_subtypes::BoostType type) {
  AnalyticsBody body;
  body.insert_or_assign("ItemType", MakeAnalyticsEnumValue(type));
  analytics_->EnqueueLevelEvent("boosters_shop_dialog_closed", Level().Number(), std::move(body));
}
