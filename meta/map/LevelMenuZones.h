#pragma once
// The zone side of the level menu: the levels of the shown zone and their
// widgets, the plot decorations, where the guide walks and what it faces,
// switching zones, the zone analytics and starting a level from the map.
// The level menu's controller owns one and answers its host interface.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Level.h"
#include "content/LevelServices.h"
#include "content/ZoneManager.h"
#include "framework/collections/OrderedMap.h"
#include "meta/map/LevelWidgets.h"
#include "meta/map/ZoneMap.h"

class SaveManager;
class Player;
namespace menus {
class ResetLoadingView;
}

namespace map {

class LevelMenuZones final : public ZoneMapCtrl::ILevelMenu, public BaseLevelWidget::IObserver {
 public:
  static constexpr const char* PlotDataResource = "Zones/plot_data";

  // What the zones side asks of the rest of the level menu.
  class IHost {
   public:
    virtual ~IHost() = default;
    // A press on an open level's widget (the level card opens from here).
    virtual void OnClickLevelWidget(BaseLevelWidget& widget) = 0;
    virtual void OnClickLevelHouseGlow(BaseLevelWidget& widget) = 0;
    // Leave for the level scene with `level`; `nextLevel` may be none.
    virtual void StartLevel(const std::shared_ptr<Level>& level, const std::shared_ptr<Level>& nextLevel) = 0;
    virtual void ShowMessage(LanguageManager::TextPlace textPlace) = 0;
    // The zone's level widgets are on the map: a running chest event puts
    // its mark on its finish level.
    virtual void InitActiveChestView() {}
    // The zone's quest marks are on the map (every zone change).
    virtual void InitQuestEvents() {}
    // The zone's quest marks: how many there are and how many are done.
    virtual void CountQuestEvents(int32_t& done, int32_t& all) { done = all = 0; }
    // A zone change takes the tutorial finger off the map.
    virtual void ResetHintFinger() {}
    // The zone is shown: the quests it opens may start their dialogs.
    virtual void OnZoneShown(int64_t zoneNumber, bool firstRun) { (void)zoneNumber, (void)firstRun; }
    // Plays the intro of the zone; false when it has none.
    virtual bool PlayZoneIntro(int64_t zoneId, std::function<void()> finalSceneCompleted) {
      (void)zoneId, (void)finalSceneCompleted;
      return false;
    }
  };

  // The widget templates and their looks, by level kind.
  struct WidgetTemplates {
    std::string houseless, houseExplore, houseDone, kingExplore, kingDone, plotImage;
    BaseLevelWidget::Look houselessLook, houseExploreLook, houseDoneLook;
  };

  struct Services {
    SaveManager* saveManager = nullptr;
    Player* player = nullptr;  // for the analytics' common fields; may be none
    const content::IInventoryCheck* inventory = nullptr;
    const content::IChestSource* chests = nullptr;  // none: no level has a chest
    framework::ISpriteProvider* spriteProvider = nullptr;
    menus::ResetLoadingView* cloudCover = nullptr;  // none: zones switch at once
  };

  LevelMenuZones(ZoneMapCtrl& zoneMapCtrl, IHost& host, Services services, WidgetTemplates templates);

  // Reads "Zones/plot_data"; a missing or broken resource leaves no plot
  // decorations (logged) and a broken node is skipped.
  void LoadPlotData();
  const framework::OrderedMap<int64_t, PlotData>& LevelNumberToPlotData() const { return levelNumberToPlotData_; }

  void Change(int64_t zoneId, bool firstRun);
  void SwitchZone(int64_t zoneId);
  // Behind the zone's intro; a zone without one comes under the clouds.
  void SwitchZoneWithIntro(int64_t zoneId);

  // The zone's levels with the player's state, in the zone's order.
  framework::OrderedMap<int64_t, std::shared_ptr<Level>> CreateLevels(const ZoneData& zoneData);
  const framework::OrderedMap<int64_t, std::shared_ptr<Level>>& CurrentLevels() const { return currentLevelIdToLevel_; }
  // The level of that id (of another zone too); a content error naming the
  // id when no zone lists it.
  std::shared_ptr<Level> GetLevel(int64_t levelId);
  // The level the save names as the next to play, fixed for the scene on
  // first use; none when the content does not hold it.
  std::shared_ptr<Level> NextLevel();
  std::shared_ptr<Level> TryGetNextNotDummyLevel(const Level& level) const;

  // The widget of the level's kind and state under the map (not yet put in its slot).
  BaseLevelWidget* InstantiateLevelWidget(const std::shared_ptr<Level>& level, bool forceHouseless,
                                          const std::optional<std::string>& customHouselessTemplate);

  void StartLevel(int64_t levelId);
  void StartLevel(const std::shared_ptr<Level>& level);

  std::shared_ptr<Level> DefineGuideDestinationLevel() const;
  engine::Vector3 DefineGuideDestinationLocalPosition() const;
  std::shared_ptr<Level> DefineGuideDirectionLevel() const;
  engine::Vector3 DefineGuideDirectionLocalPosition() const;
  void SetGuidePositions(engine::Vector3 position, engine::Vector3 destination);
  void SetGuidePositions(int64_t posLevelId, engine::Vector3 destination);
  void SetGuidePositions(int64_t posLevelId);

  // The zone analytics body: the five zone fields, `extra` over them, then
  // the common fields.
  ZoneEventBody DefineZoneEventBody(const std::optional<ZoneEventBody>& extra) const;

  // ---- ZoneMapCtrl::ILevelMenu
  const std::shared_ptr<ZoneManager::Zone>& CurrentZone() const override { return currentZone_; }
  bool IsZoneDone(int64_t zoneId) override;
  void SwitchZoneWithClouds(int64_t zoneId) override;
  void ShowMessage(LanguageManager::TextPlace textPlace) override { host_.ShowMessage(textPlace); }
  void EnqueueWriteZoneEvent(const std::string& eventName, const std::optional<ZoneEventBody>& extra) override;

  // ---- BaseLevelWidget::IObserver
  void OnPointerDownLevelWidget(BaseLevelWidget&) override {}
  void OnPointerUpLevelWidget(BaseLevelWidget&) override {}
  void OnClickLevelWidget(BaseLevelWidget& widget) override { host_.OnClickLevelWidget(widget); }
  void OnClickLevelHouseGlow(BaseLevelWidget& widget) override { host_.OnClickLevelHouseGlow(widget); }

 private:
  void InitLevels();
  void InitGuide(int64_t changeZoneIdDiff);
  void OnChanged(bool firstRun);
  engine::Vector3 WidgetPosition(const std::shared_ptr<Level>& level) const;

  ZoneMapCtrl& zoneMapCtrl_;
  IHost& host_;
  Services services_;
  WidgetTemplates templates_;
  std::shared_ptr<ZoneManager::Zone> currentZone_;
  framework::OrderedMap<int64_t, std::shared_ptr<Level>> currentLevelIdToLevel_;
  std::optional<std::shared_ptr<Level>> nextLevel_;
  framework::OrderedMap<int64_t, PlotData> levelNumberToPlotData_;
};

}  // namespace map
