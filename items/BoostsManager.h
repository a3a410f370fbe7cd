#pragma once
// The boost store: boosts are armed on the board (GetResources, Dynamite) or
// act at once (AddMoves).

#include <cstdint>
#include <optional>

#include "framework/collections/OrderedMap.h"
#include "items/SavingItemManager.h"
#include "items/StoreSubtypes.h"
#include "match/TurnStarter.h"

class BoostCtrl;
GAME_DECLARE_ITEM_CTRL(BoostCtrl, item_subtypes::BoostType)

class BoostsManager final : public SavingItemManager<item_subtypes::BoostType, BoostCtrl> {
 public:
  using BoostType = item_subtypes::BoostType;

  static constexpr int32_t MaxLevelBoostsCount = 3;
  static constexpr int32_t AddMovesCount = 10;
  static constexpr int32_t BoostMollyTargetSupersCount = 3;

  // The turn mode a boost arms; AddMoves has none.
  static std::optional<TurnStarter::TurnMode> BoostTypeToTurnMode(BoostType type);

  explicit BoostsManager(SaveManager& saveManager);

  std::vector<BoostType> GetAllItemTypes() override;

 protected:
  std::unique_ptr<BoostCtrl> InstantiateCtrl(BoostType type) override;
  std::shared_ptr<BaseItemEffect> InstantiateItemEffect(BoostType type) override;
  void LoadItemSpriteStates() override;
  framework::OrderedMap<BoostType, int32_t>& Record() override;
  void WriteRecord(framework::OrderedMap<BoostType, int32_t>& record) override;
};
