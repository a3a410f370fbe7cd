#pragma once
// What every scene that shows the level card does with it: shows it for a
// level, keeps the shop's shopping place, runs the tutorial of the shown
// level, writes the selection analytics and, on play, starts the level when
// the player has a life or offers one first.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "level/scenario/IScenarioHud.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "online/ads/AdsManager.h"
#include "shop/ShopManager.h"

class CommonData;
class CurrentLevel;
class Level;
class Player;
class ShopConfirmDialogLife;

namespace level_menu {

// The scene controller's start of a level chosen on a card.
class ILevelStarter {
 public:
  virtual ~ILevelStarter() = default;
  virtual void StartLevel(std::shared_ptr<::Level> level, const std::vector<SuperBundleType>& selectedSuperBundles,
                          LevelCardPanel* levelCard) = 0;
};

// The controller's first steps of a start: the card's play button goes off
// and the level becomes current. When the record refuses (a chosen bundle
// the player no longer holds, too many bundles), the record is as it was,
// the refusal is logged and the card can be played again; answers whether
// the level is current.
bool MakeCardLevelCurrent(LevelCardPanel* levelCard, CurrentLevel& currentLevel, std::shared_ptr<::Level> level,
                          SuperBundleManager* superBundleMng, const std::vector<SuperBundleType>& selectedSuperBundles,
                          std::shared_ptr<::Level> nextLevel);

// The card as the tutorial fingers see it.
class LevelCardHintTargets final : public ILevelCardHintTargets {
 public:
  explicit LevelCardHintTargets(const LevelCardPanel& panel) : panel_(panel) {}
  int CardSortingLayerID() const override;
  int64_t CardLevelNumber() const override;
  engine::Transform* SuperBundleWidget(SuperBundleType type) const override;
  engine::Transform* PlayButton() const override;
  engine::Transform* CloseButton() const override;

 private:
  const LevelCardPanel& panel_;
};

class LevelCardDisplayerHelper {
 public:
  // The card tutorials: the level id and the super bundle each teaches, on
  // the first level that offers that bundle (level numbers 8, 15 and 19).
  struct CardTutorial {
    int64_t LevelId;
    SuperBundleType BundleType;
  };
  static constexpr CardTutorial CardTutorials[]{{7, SuperBundleType::ScotchXFirework},
                                                {10004, SuperBundleType::PropellerXPropeller},
                                                {10008, SuperBundleType::RailsXPropeller}};

  LevelCardDisplayerHelper(ILevelStarter* starter, ::CommonData* commonData, ::Player* player,
                           ShopConfirmDialogLife* shopConfirmDialogLife, ShopManager::IDisplayer* shopManagerDisplayer);

  // The rewarded-ad displayer the life dialog's ad completes through.
  AdsManager::IDisplayer* AdsManagerDisplayer = nullptr;
  // Resets the scene's tutorial finger (none: nothing to reset).
  std::function<void()> ResetHintFinger;

  // The tutorial of a level's card; a tutorial runs only while its level is not done.
  void SetScenario(int64_t levelId, std::shared_ptr<ILevelCardScenario> scenario);
  // The card tutorials, drawn through the scene's finger displayer.
  void SetUpCardTutorials(IScenarioHintFingerDisplayer* displayer);
  ILevelCardScenario& ScenarioOf(const LevelCardPanel& panel) const;

  void ShowLevelCard(LevelCardPanel& panel, std::shared_ptr<::Level> level, bool replay);
  void OnLevelCardShowing(LevelCardPanel& panel);
  void OnLevelCardShowed(LevelCardPanel& panel);
  void OnLevelCardSuperBundleSelected(LevelCardPanel& panel, SuperBundleType type, bool value);
  void OnLevelCardClickPlay(LevelCardPanel& panel, const std::vector<SuperBundleType>& selected);
  void OnLevelCardHiding(LevelCardPanel& panel);
  void OnLevelCardHidden(LevelCardPanel& panel);

 private:
  ShopManager& Shop() const;

  ILevelStarter* starter_;
  ::CommonData* commonData_;
  ::Player* player_;
  ShopConfirmDialogLife* shopConfirmDialogLife_;
  ShopManager::IDisplayer* shopManagerDisplayer_;
  framework::OrderedMap<int64_t, std::shared_ptr<ILevelCardScenario>> levelIdToScenario_;
};

}  // namespace level_menu
