// What collapses, blockers and buried objects do to the goals, the loot, the
// moves and the king house; which cells the special pieces should aim at;
// how board item effects run.

#include "board/CellEffectStack.h"
#include "board/CellEffectUtils.h"
#include "board/ShapeUtils.h"
#include "board/effects/DiggedCtrl.h"
#include "content/Level.h"
#include "content/ZoneManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/sound/SoundManager.h"
#include "framework/utilities/Extensions.h"
#include "framework/utilities/Utilities.h"
#include "framework/views/ViewErrors.h"
#include "items/KWReward.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/scenario/AbstractScenario.h"
#include "board/CellsMatch.h"
#include "match/ScoreCtrl.h"

namespace {
// Turns the outcome of collapses, removed cell effects and unlocked dug objects into moves, items,
// goal progress or king house progress. Collapsed pieces arrive in OnShapesCollapsed sorted by
// kind, and looted ones pass through OnLootShape, which chooses between moves, crystal items and
// the goal counters. Goal changes come back through OnChangeRequiredResource, which refreshes the
// UI and then lets TryChangeGameStateToLastTurnTo move the game toward or away from a win. The
// same goals steer which cells special pieces aim at. Builders' rewards run either as board item
// effects or as plain loot.
RequiredResourceManager& Goals() { return CurrentLevel::GetInstance().RequiredResourceManager(); }

ICellCtrl* RandomOf(const std::vector<ICellCtrl*>& cells) {
  // An empty list gives null, so the selectors below can return their pick list directly and
  // callers read null as "no preferred cell".
  if (cells.empty()) return nullptr;
  return framework::Utilities::GetRandomElement(cells);
}

// An effect may sit on the cell's own stack or on the stack of the shape in it, so both are
// searched.
bool HasEffect(const ICellCtrl& cell, CellEffectType type) {
  return cell.EffectStack().Contains(type) || cell.ShapeEffectStack().Contains(type);
}
}  // namespace

// ---- ICollapseChecker

bool LevelGameCtrl::TryLockRequiredResourceType(ShapeType type, CollapseData& data) {
  // The counterpart is UnlockResources in OnShapesCollapsed, which runs once the pieces have
  // collapsed.
  return Goals().TryLockResource(type, data);
}

engine::Vector3 LevelGameCtrl::GetHousePosition() const { return refs_.UIManager->GetBuildPosition(); }
engine::Vector3 LevelGameCtrl::GetRequiredResourcePosition(ShapeType type) const {
  return refs_.UIManager->GetRequiredResourcePosition(type);
}
engine::Vector3 LevelGameCtrl::GetOrderForBuilderPosition() const { return refs_.UIManager->GetOrderForBuilderPosition(); }
bool LevelGameCtrl::IsZonalResource(ShapeType type) const { return player_->Inventory().IsZonalResource(type); }

// ---- ICollapseObserver

void LevelGameCtrl::OnMatchCollapsing(const CellsMatch& match, const TurnProcessData& processData) {
  gridCtrl_->OnMatchCollapsing(match, isKingLevel_);
  gameStateCtrl_->ScoreCtrl().OnMatchCollapsing(match, processData);
}

// The score keeper hears every piece after the level, as its second observer.
void LevelGameCtrl::OnShapeCollapsing(std::optional<ShapeType> rootSpecialShapeType, const CollapseData& data) {
  gameStateCtrl_->ScoreCtrl().OnShapeCollapsing(rootSpecialShapeType, data);
}

void LevelGameCtrl::OnMatchCollapsed(const CellsMatch& match, const TurnProcessData&) {
  gridCtrl_->OnMatchCollapsed(match);
  // Counts one per match, however many pieces the match had.
  eventsOfBuildersCtrl_.IncMatchCount();
}

// The table is grouped by collapse kind, then by piece type. Every list has its goal locks
// released, whatever its kind; the kind then decides what else the pieces bring.
void LevelGameCtrl::OnShapesCollapsed(const StructuredCollapseDatas& table) {
  eventsOfBuildersCtrl_.UnlockResources();
  for (const auto& [kind, byType] : table) {
    for (const auto& [type, list] : byType) {
      // Runs before the switch, so a goal decrement reached through TryLoot comes after the locks
      // of this list are released.
      Goals().UnlockResources(list);
      switch (kind) {
        case CollapseType::KingHouse:
          // Once the house is done, further pieces add nothing and the completion is not shown
          // again by later lists.
          if (!IsKingHouseDone()) {
            IncrKingBuildProgress(KingHouseProgressPerPiece * static_cast<int32_t>(list.size()));
            // Guards the division below; the casts keep the ratio from being cut to 0 by integer
            // division.
            if (needProgressCountForKingLevel_ > 0)
              UIManager().ShowKingBuildProgress(static_cast<float>(progressCountForKingLevel_) /
                                                static_cast<float>(needProgressCountForKingLevel_));
            // Asked again because the increment above may just have finished the house.
            if (IsKingHouseDone()) UIManager().ShowKingBuildComplete();
          }
          break;
        case CollapseType::RequiredResource:
        case CollapseType::OrderForBuilder:
          // Other piece types of these two kinds get no loot step here, just the unlock above.
          if (ShapeUtils::IsGul(type) || ShapeUtils::IsCrystal(type)) TryLoot(type, list);
          break;
        case CollapseType::ToMoves:
        case CollapseType::ToCrystals:
          TryLoot(type, list);
          break;
        case CollapseType::BoxReward:
          // One call per box, because the reward depends on the box's running number: with 3 boxes
          // collected before, a list of two uses numbers 4 and 5.
          for (std::size_t i = 0; i < list.size(); ++i) GrantKingBoxReward();
          break;
        case CollapseType::ToInventory:
        case CollapseType::BlowUp:
        case CollapseType::Undefined:
          break;
      }
    }
  }
}

void LevelGameCtrl::IncrKingBuildProgress(int32_t value) {
  if (IsLevelDone()) return;
  // Progress is capped at the target: with a target of 100, a value of 10 added to 95 gives 100,
  // not 105.
  if (progressCountForKingLevel_ < needProgressCountForKingLevel_)
    progressCountForKingLevel_ = std::min(needProgressCountForKingLevel_, progressCountForKingLevel_ + value);
}

// Counts the list once as a whole, which matters for the crystal division in OnLootShape, then
// reports the pieces one by one to the shape generator.
void LevelGameCtrl::TryLoot(ShapeType type, const CollapseDataList& list) {
  OnLootShape(type, static_cast<int32_t>(list.size()));
  for (const auto& data : list) {
    // A piece without a cell counts as not coming from the pop controller.
    const bool fromPop = data->CellCtrl && data->CellCtrl->IsShapeFromPopCtrl();
    gridCtrl_->ShapeGenerator().OnLootShape(type, ShapeUtils::DefineGroup(type), fromPop);
  }
}

void LevelGameCtrl::OnLootShape(ShapeType type, int32_t count) {
  // Gul pays one move per piece and returns, so it does not reach the goal counter below.
  if (type == ShapeType::Gul) {
    AddAvailableMoves(count);
    return;
  }
  if (type == ShapeType::Crystal) {
    // Three crystals make one item: 7 pieces grant 2 and the remaining one is dropped. Fewer than
    // three stop here, which also avoids granting an item with count 0.
    if (count < 3) return;
    std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Crystal, count / 3)};
    player_->GrantLevelItems(InventoryEventType::GrantFarm, Level().Number(), items);
    CurrentLevel::GetInstance().AddLoot(items.front());
    return;
  }
  Goals().TryDecrRequiredResource(type, count);
}

// A rolled reward goes through the player's grant road, so it is journalled
// and saved like any grant, and it counts as loot of the level.
void LevelGameCtrl::GrantRolledReward(const Item& rolled) {
  // An item without a positive count leaves no grant and no loot entry.
  if (rolled.Count <= 0) return;
  std::vector<Item> items{rolled};
  player_->GrantLevelItems(InventoryEventType::GrantFarm, Level().Number(), items);
  CurrentLevel::GetInstance().AddLoot(items.front());
}

void LevelGameCtrl::GrantKingBoxReward() {
  // Raised before the lookup, so the number includes the current box, and it advances even when
  // there is no zone data.
  ++collectedBoxes_;
  if (!zoneData_) return;
  const auto& tables = zoneData_->BoxRewards;
  // A table for this exact box number wins, then the default one. If neither exists, null goes to
  // DefineGrantItem, which answers with the null item.
  const auto* table = tables.TryGet(collectedBoxes_);
  if (!table) table = tables.TryGet(KWRewardCollection::BoxRewardDefaultKey);
  GrantRolledReward(DefineGrantItem(table ? table->get() : nullptr));
}

// ---- GridCtrl::IObserver

void LevelGameCtrl::OnAppliedCellEffectCtrls(const CellEffectCounts& counts) {
  for (const auto& [type, count] : counts)
    if (count > 0) Goals().ChangeEffectRequiredResource(type, count);
}

void LevelGameCtrl::OnRemovedCellEffectCtrls(const CellEffectCounts& counts) {
  for (const auto& [type, count] : counts) {
    // Removed monsters are not counted as loot on this path. Effects without a matching shape are
    // dropped by the check below.
    if (type == CellEffectType::Monster || count <= 0) continue;
    ShapeType shape = ShapeType::Undefined;
    if (CellEffectUtils::TryDefineShapeType(type, shape)) OnLootShape(shape, count);
  }
}

void LevelGameCtrl::OnDiggedUnlocked(DiggedCtrl& diggedCtrl) {
  Goals().TryDecrRequiredResource(diggedCtrl.Type, 1);
  // The view may be absent; the goal and the reward do not depend on it.
  if (refs_.GridView) refs_.GridView->DestroyDigged(diggedCtrl);
  GrantRolledReward(DefineGrantItem(diggedCtrl.RewardCollection.get()));
}

void LevelGameCtrl::OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) {
  gameStateCtrl_->ScoreCtrl().OnMatchCollapsedShapeSpawning(spawnData);
}

// ---- RequiredResourceManager::IObserver

void LevelGameCtrl::OnChangeRequiredResourceAvailability(ShapeType type, bool available) {
  UIManager().ShowRequiredResourceAvailableState(type, available);
}

void LevelGameCtrl::OnChangeRequiredResource(const RequiredResourceManager::RequiredResource& resource, int32_t delta,
                                             const RequiredResourceManager::ResourceList& resources) {
  UIManager().ShowRequiredResourceRemain(resource, delta);
  if (framework::Extensions::IsBuilding(Data().Type)) {
    UIManager().ShowBuildProgress(resources);
    soundMng_->PlaySound(framework::TypeAudio::BUILDING_SOUND);
  }
  // Checked on every goal change, in either direction, because a goal that grows again can undo a
  // win in progress.
  TryChangeGameStateToLastTurnTo();
}

void LevelGameCtrl::TryChangeGameStateToLastTurnTo() {
  // King levels do not end by goals, and a goal may change while no game state controller exists.
  if (isKingLevel_ || !gameStateCtrl_) return;
  using State = GameStateCtrl::GameState;
  const bool done = Goals().IsRequiredResourcesDone();
  // Meeting the goals also turns a last turn that was heading for a fail into a win.
  if ((gameStateCtrl_->IsGameStatePlay() || gameStateCtrl_->IsGameStateLastTurnToFail()) && done) {
    gameStateCtrl_->ChangeGameState(State::LastTurnToWin);
  } else if (gameStateCtrl_->IsGameStateLastTurnToWin() && !done) {
    const bool timed = refs_.GameTimer && refs_.GameTimer->IsInit();
    // The win is withdrawn, and the next state depends on what is left to play with: moves, or a
    // timer that was started and has not run out.
    gameStateCtrl_->ChangeGameState(StateAfterGoalUndone(HaveAvailableMoves() && availableMoves_ > 0, timed,
                                                         IsGameTimerElapsed()));
  }
}

// ---- ISelectChecker

ICellCtrl* LevelGameCtrl::TrySelectForBuilders(const std::vector<ICellCtrl*>& cellCtrls) {
  if (!eventsOfBuildersCtrl_.IsEventActive()) return nullptr;
  std::vector<ICellCtrl*> pick;
  // Null cells are tolerated here, unlike the targets in TrySelectProfitCellForRequiredResource.
  for (auto* cell : cellCtrls)
    if (cell && eventsOfBuildersCtrl_.NeedResource(cell->ShapeType())) pick.push_back(cell);
  return RandomOf(pick);
}

// ---- the builders event's rewards

void LevelGameCtrl::OnBuildersRewardReady() {
  // Items and the mix button are blocked before the scenario starts its reward part.
  SetBlockUIRaycastInput(true);
  Scenario().OnRewardFromBuildersStarted();
}

bool LevelGameCtrl::CanExecuteEffectReward(const EventsOfBuildersCtrl::RewardPtr& rewardInfo) {
  const auto effect = rewardInfo ? ItemUtils::LinkItemTypeToEffect(rewardInfo->RewardType) : std::nullopt;
  // Contains must be asked before GetItemEffect below; a null reward or a type without a linked
  // effect also ends here.
  if (!effect || !rewardBuildersItemEffectManager_.Contains(*effect)) return false;
  return rewardBuildersItemEffectManager_.GetItemEffect(*effect).CanExecute();
}

// An effect is started on the board, a resource is looted at once, and any other reward type
// throws.
void LevelGameCtrl::ActivateBuildersReward(const EventsOfBuildersCtrl::RewardPtr& rewardInfo) {
  if (!rewardInfo || !gameStateCtrl_) return;
  Scenario().OnRewardFromBuildersRecieved();
  const ItemType type = rewardInfo->RewardType;
  if (ItemUtils::IsEffect(type)) {
    SetBlockPhysicsRaycastInput(false);
    if (const auto effect = ItemUtils::LinkItemTypeToEffect(type))
      ActivateEffect(*effect, rewardInfo->CountReward, std::any(rewardInfo));
  } else if (type == ItemType::Resource) {
    // Null when there is no subtype or it holds something other than a shape. Nothing is looted
    // then, but the event is still reset and the game goes on.
    const ShapeType* shape = rewardInfo->SubRewardType ? std::get_if<ShapeType>(&*rewardInfo->SubRewardType) : nullptr;
    if (shape) OnLootShape(*shape, rewardInfo->CountReward);
    eventsOfBuildersCtrl_.ResetEvent();
    TryFinishOrContinueGame();
    return;
  } else {
    throw framework::InvalidOperationException("Must be through InventoryEventManager");
  }
  // Effects that run immediately close the event here. For the others the event stays open when
  // this method returns.
  if (ItemUtils::CanExecImmediately(type)) {
    eventsOfBuildersCtrl_.ResetEvent();
    TryFinishOrContinueGame();
  }
}

// True means the reward should be left out because it would find no target: no ice on the board,
// or no monster free from ice.
bool LevelGameCtrl::CheckRewardItemForExcept(ItemType type, const std::optional<ItemSubtype>&) {
  if (type == ItemType::EffectBreakAllIceOneStep) {
    bool ice = false;
    gridCtrl_->Model().ForEachCell([&ice](const ICellCtrl& cell) { ice = ice || HasEffect(cell, CellEffectType::Ice); });
    return !ice;
  }
  if (type == ItemType::EffectOneDynamit) return gridCtrl_->Model().FindFirstCellCtrlFreeFromIce(ShapeType::Monster) == nullptr;
  return false;
}

bool LevelGameCtrl::CanCollectRequired(ShapeType type) {
  return Goals().NeedRequiredResource(type) && Goals().CanCollectResource(type);
}

// Goals are tried in a fixed order: Plate, Guided, then the rest. The first open one decides
// alone, so a Plate goal with no fitting target returns null even if an Ice goal is open. Targets
// must not contain null; children may.
ICellCtrl* LevelGameCtrl::TrySelectProfitCellForRequiredResource(
    const std::vector<ICellCtrl*>& targets, const std::vector<std::vector<ICellCtrl*>>& children) {
  if (Goals().NeedRequiredResource(ShapeType::Plate)) {
    // Picks targets whose plate state differs from the children's. If no child stands on a plate,
    // targets with a plate qualify; if one does, targets without a plate qualify.
    bool childOnPlate = false;
    for (const auto& list : children)
      for (const auto* cell : list)
        if (cell && HasEffect(*cell, CellEffectType::Plate)) childOnPlate = true;
    std::vector<ICellCtrl*> pick;
    for (auto* cell : targets)
      if (HasEffect(*cell, CellEffectType::Plate) != childOnPlate) pick.push_back(cell);
    return RandomOf(pick);
  }
  if (Goals().NeedRequiredResource(ShapeType::Guided)) {
    std::vector<ICellCtrl*> pick;
    for (auto* cell : targets) {
      if (cell->ShapeType() != ShapeType::Guided) continue;
      // The aim is not the guided piece but its neighbour in the direction of gravity, and just
      // when that neighbour is itself a target.
      ICellCtrl* below = gridCtrl_->TryGetNeighbor(*cell, framework::Extensions::GetNeighbor(cell->Gravity()));
      if (below && std::find(targets.begin(), targets.end(), below) != targets.end()) pick.push_back(below);
    }
    return RandomOf(pick);
  }
  const bool needIce = Goals().NeedRequiredResource(ShapeType::Ice);
  std::vector<ICellCtrl*> pick;
  for (auto* cell : targets)
    if (Goals().NeedRequiredResource(cell->ShapeType()) || (needIce && HasEffect(*cell, CellEffectType::Ice)))
      pick.push_back(cell);
  return RandomOf(pick);
}

// ---- item effects

void LevelGameCtrl::ActivateEffect(ItemEffectType type, int32_t count, std::any payload) {
  // An unknown effect is logged and dropped instead of throwing.
  if (!rewardBuildersItemEffectManager_.Contains(type)) {
    engine::Log::Get("level")->error("no board item effect {} in this level", framework::EnumToString(type));
    return;
  }
  rewardBuildersItemEffectManager_.ActivateItemEffect(type, count, payload);
}

bool LevelGameCtrl::ExecuteItemEffect(IBaseItemEffect2<BaseRecognizer>& itemEffect, int32_t count,
                                      const ItemEffectPayload& payload) {
  // The finish check is passed along as a callback that captures this controller, not called here.
  return ExecuteItemEffectTurn(itemEffect, count, payload, Starter(), [this] { TryFinishOrContinueGame(); });
}

// A copy of the remaining amounts, so later goal changes do not show in it. If a type occurs
// twice, the last entry wins.
IItemEffectLinkHandler::RequiredResourceRemains LevelGameCtrl::GetRequiredResource() {
  RequiredResourceRemains remains;
  for (const auto* goal : Goals().RequiredResources()) remains.insert_or_assign(goal->Type, goal->Remain());
  return remains;
}

void LevelGameCtrl::OnProcessPlayerInventoryEvent(InventoryEventType type, const PlayerEventData& data,
                                                  const std::vector<Item>& items) {
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", AnalyticsValue{Level().Number()});
  analytics_->EnqueueProcessPlayerInventoryEvent(type, data, items, std::move(body));
}

Item LevelGameCtrl::DefineGrantItem(const KWRewardCollection* rewardCollection) {
  // Accepts null so that callers can pass on a failed table lookup or a missing collection
  // unchecked.
  if (!rewardCollection) return NullItem::Instance;
  return rewardCollection->RollItem(*player_);
}
