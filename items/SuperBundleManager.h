/*
 * Declares a thin store over ChosenItemManager: the public methods give the base's choice
 * functions bundle names, and the protected overrides supply the controller, effect, sprites and
 * save table.
 */
#pragma once
// The super-bundle store, with the bundles chosen on the level card.

#include <cstdint>
#include <optional>
#include <vector>

#include "items/SavingItemManager.h"

class SuperBundleCtrl;
GAME_DECLARE_ITEM_CTRL(SuperBundleCtrl, SuperBundleType)

class SuperBundleManager final : public ChosenItemManager<SuperBundleType, SuperBundleCtrl> {
 public:
  // The upper bound that ChooseSuperBundlesForLevel passes to the base.
  static constexpr std::size_t MaxChooseSuperBundleToLevelCount = 3;

  explicit SuperBundleManager(SaveManager& saveManager);

  // Returns a reference, so a caller who may have to restore the choice must take a copy before
  // changing it and hand that to SetChosenBundles.
  const framework::OrderedSet<SuperBundleType>& ChosenBundles() const { return ChosenTypes(); }
  void SetChosenBundles(framework::OrderedSet<SuperBundleType> types) { SetChosenTypes(std::move(types)); }
  void TryAddChoosenBundle(SuperBundleType type) { TryAddChosen(type); }
  // None: nothing to choose. Throws framework::ArgumentException like the tools.
  void ChooseSuperBundlesForLevel(const std::optional<std::vector<SuperBundleType>>& types);

  std::vector<SuperBundleType> GetAllItemTypes() override;

 protected:
  std::unique_ptr<SuperBundleCtrl> InstantiateCtrl(SuperBundleType type) override;
  std::shared_ptr<BaseItemEffect> InstantiateItemEffect(SuperBundleType type) override;
  void LoadItemSpriteStates() override;
  framework::OrderedMap<SuperBundleType, int32_t>& Record() override;
};
