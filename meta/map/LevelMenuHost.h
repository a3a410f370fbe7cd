#pragma once
// A thin stand-in for the level menu's controller: the scene "level_menu"
// shows the map of the zone the save last showed, at the player's progress,
// and a press on an open level starts it. The controller replaces this host
// and keeps the map, its zones side and the templates as they are.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fonts/SpriteText.h"
#include "framework/sprites/SpriteProvider.h"
#include "meta/map/LevelMenuZones.h"
#include "meta/map/ZoneMap.h"

namespace menus {
class ResetLoadingView;
}

namespace map {

class LevelMenuHost final : public engine::Behaviour, public LevelMenuZones::IHost {
 public:
  // ---- set in the scene
  engine::Ref<ZoneMapCtrl> zoneMapCtrl;
  engine::Ref<framework::MessageDialog> messageDialog;
  engine::Ref<menus::ResetLoadingView> cloudCover;
  engine::Ref<framework::SpriteFont> spriteFontHarvest, spriteFontHarvestGray, spriteFontHarvestGrayDim;

  // The host of the scene on screen, none without one.
  static LevelMenuHost* Current();

  void Start() override;
  void OnDestroy() override;

  LevelMenuZones* Zones() const { return zones_.get(); }
  // The levels pressed, in order (the level card takes them later).
  const std::vector<int64_t>& ClickedLevelIds() const { return clickedLevelIds_; }

  // ---- LevelMenuZones::IHost
  void OnClickLevelWidget(BaseLevelWidget& widget) override;
  void OnClickLevelHouseGlow(BaseLevelWidget& widget) override;
  void StartLevel(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel) override;
  void ShowMessage(LanguageManager::TextPlace textPlace) override;

 private:
  std::unique_ptr<framework::SpriteProvider> spriteProvider_;
  std::unique_ptr<LevelMenuZones> zones_;
  std::vector<int64_t> clickedLevelIds_;
};

// Builds the scene and registers it as "level_menu".
void BuildLevelMenuScene();
void Register();

}  // namespace map
