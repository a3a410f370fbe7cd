#pragma once
// The level's registry of board item effects: one effect object per
// ItemEffectType, made and initialised from an XML text resource when the
// level starts, and activated through the level's executer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/collections/OrderedMap.h"
#include "items/BaseItemEffect2.h"
#include "items/ItemType.h"

class RewardItemContainerView;

class BaseItemEffectManager {
 public:
  using ItemEffect = IBaseItemEffect2<BaseRecognizer>;

  static constexpr std::string_view pathData = "ItemEffects/";

  BaseItemEffectManager() = default;
  virtual ~BaseItemEffectManager() = default;
  BaseItemEffectManager(const BaseItemEffectManager&) = delete;
  BaseItemEffectManager& operator=(const BaseItemEffectManager&) = delete;

  // Keeps the executer and loads the definitions. A broken definition
  // resource throws content::ContentError naming the resource and the entry.
  bool Init(IItemEffectLinkHandler& linkHandler, IItemEffectExecuter& effectExecutor);
  bool LoadData(IItemEffectLinkHandler& linkHandler);

  // Throws std::out_of_range for a type the resource did not list.
  ItemEffect& GetItemEffect(ItemEffectType type) const;
  bool Contains(ItemEffectType type) const { return itemEffects.contains(type); }
  bool ActivateItemEffect(ItemEffectType type, int32_t count, const ItemEffectPayload& payload);
  bool ActivateItemEffect(ItemEffect& itemeffect, int32_t count, const ItemEffectPayload& payload);
  void Reset() { itemEffects.clear(); }

  // "ItemEffects/" followed by the resource name.
  std::string ResourcePath() const { return std::string(pathData) + GetPathXML(); }

 protected:
  virtual std::string GetPathXML() const = 0;
  // A new, not yet initialised effect of the type; none when no class serves it.
  virtual std::unique_ptr<ItemEffect> MakeItemEffect(ItemEffectType) { return nullptr; }

  framework::OrderedMap<ItemEffectType, std::unique_ptr<ItemEffect>> itemEffects;
  IItemEffectExecuter* itemEffectExecutor = nullptr;
};

class KWRewardBuildersItemEffectManager final : public BaseItemEffectManager {
 public:
  static constexpr std::string_view GuaranteedDestroyParamName = "guaranteed_destroy";
  static constexpr std::string_view NextDestroyChanceParamName = "next_destroy_chance";

  // Where the builders-event panels show a reward; nothing here reads it.
  RewardItemContainerView* RewardItemView = nullptr;

  // The effect class of each of the eleven types; none for any other value.
  static std::unique_ptr<ItemEffect> MakeItemEffect(ItemEffectType type, KWRewardBuildersItemEffectManager& manager);

 protected:
  std::string GetPathXML() const override { return "reward_builders_effect"; }
  std::unique_ptr<ItemEffect> MakeItemEffect(ItemEffectType type) override { return MakeItemEffect(type, *this); }
};
