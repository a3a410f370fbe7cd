#pragma once
// The zone map: one zone at a time as a vertically scrolling map. The map
// view holds the level widgets in designer-placed slots, its decorations and
// the guide; the controller owns the scroll view, sizes its range so that an
// unfinished zone cannot be scrolled far past the player's level, and asks
// for the next or previous zone when the map is dragged past an end.
//
// Lengths are in the scroll view's own space (its viewport's local units):
// the content's anchored position, the range and the switch thresholds are
// all measured there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ZoneManager.h"
#include "content/ZoneMapGuideType.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/collections/OrderedMap.h"
#include "framework/players/AnimationPlayers.h"
#include "framework/views/ScreenViews.h"
#include "meta/map/LevelWidgets.h"
#include "online/AnalyticsEventData.h"

namespace framework {
class AnimationManager;
}
class CommonData;

namespace map {

using ZoneEventBody = framework::OrderedMap<std::string, AnalyticsValue>;

enum class ZoneCloseEventType : int32_t { Leave = 0, Inventory = 1, Level = 2, MainMenu = 3 };

// The guide character: walks to its destination and faces where it is told.
class ZoneMapGuideView : public framework::RectTransformView {
 public:
  static constexpr float MoveSpeed = 4.5f;
  // Map-local lengths per world unit of the walk's timing.
  static constexpr float UnitsPerWorldUnit = 100.0f;
  static constexpr engine::Vector3 DefaultDestinationLocalPosition{0, 0, 0};

  engine::Vector3 DestinationLocalPosition{0, 0, 0};

  void Init(ZoneMapGuideType type, framework::AnimationManager* animationMng);
  ZoneMapGuideType Type() const { return type_; }
  void Move();
  void DisposeTween();
  engine::Vector3 DirectionLocalPosition() const { return directionPosition_; }
  void SetDirectionLocalPosition(engine::Vector3 value);
  void UpdateOrientation(engine::Vector3 referencePoint);
  const engine::Tween& MoveTween() const { return moveTween_; }

 private:
  ZoneMapGuideType type_ = ZoneMapGuideType::Dicky;
  framework::AnimationManager* animationMng_ = nullptr;
  engine::Vector3 directionPosition_{0, 0, 0};
  engine::Tween moveTween_;
};

// A clickable decoration of a map.
class ZoneMapObject : public engine::Behaviour {
 public:
  void OnClick();
};

class ZoneMapView : public framework::RectTransformView {
 public:
  static constexpr const char* GuidePrefabNamePrefix = "level_menu_ui_guide_";

  // ---- designer-set
  float StartScrollLength = 0;
  float EndScrollLength = 0;
  engine::Ref<framework::RandomAnimationPlayer> randomAnimationPlayer;
  std::vector<engine::Ref<framework::SingleAnimationPlayer>> singleAnimationPlayers;
  engine::Vector3 levelContainerScale{1, 1, 1};
  std::vector<engine::Ref<engine::Transform>> levelContainers;

  int64_t RequestAutoChangeZoneNextId = -1;

  void Init(framework::AnimationManager* animationMng);
  void StartPlayAnimations();
  void StopPlayAnimations();

  void PutLevelWidget(BaseLevelWidget& widget);
  BaseLevelWidget* GetLevelWidget(int64_t levelId) const;
  engine::Vector3 GetLevelWidgetLocalPosition(int64_t levelId) const;
  void HideLevelWidgetPassingContainer(int64_t levelId);
  void OnLevelDone(int64_t levelNumber, bool firstTime);
  void PlayLevelWidgetAnimation(int64_t levelNumber, framework::ClipPtr clip, const std::optional<std::string>& effect);
  void PlayLevelDoneAnimation(int64_t levelNumber, framework::ClipPtr clip, const std::optional<std::string>& effect);
  void StopLevelWidgetAnimation(int64_t levelNumber);
  void TryShowQuestExplamationView(int64_t levelNumber, const std::string& markTemplate);
  void TryHideQuestExplamationView(int64_t levelNumber);
  void InitGuide(ZoneMapGuideType type);

  ZoneMapGuideView* GuideView() const { return guideView_.Get(); }
  // The bounds of everything on the map in the map's space, taken at Init.
  const engine::Rect& ChildrenLossyBoundsRect() const { return childrenBounds_; }
  const framework::OrderedMap<int64_t, engine::Ref<BaseLevelWidget>>& LevelWidgets() const {
    return levelWidgetByLevelId_;
  }
  // A point of the map in another transform's space and back.
  engine::Vector3 ToLocal(const engine::Transform& space, engine::Vector3 mapPoint) const;

 private:
  BaseLevelWidget* WidgetByNumber(int64_t levelNumber) const;
  framework::AnimationManager* animationMng_ = nullptr;
  engine::Rect childrenBounds_{};
  framework::OrderedMap<int64_t, engine::Ref<BaseLevelWidget>> levelWidgetByLevelId_;
  engine::Ref<ZoneMapGuideView> guideView_;
};

class ZoneMapCtrl : public engine::Behaviour {
 public:
  // What the map asks of the level menu.
  class ILevelMenu {
   public:
    virtual ~ILevelMenu() = default;
    virtual const std::shared_ptr<ZoneManager::Zone>& CurrentZone() const = 0;
    virtual bool IsZoneDone(int64_t zoneId) = 0;
    // Behind the cloud cover.
    virtual void SwitchZoneWithClouds(int64_t zoneId) = 0;
    // The level menu's message dialog with that text place.
    virtual void ShowMessage(LanguageManager::TextPlace textPlace) = 0;
    virtual void EnqueueWriteZoneEvent(const std::string& eventName, const std::optional<ZoneEventBody>& extra) = 0;
  };

  static constexpr const char* ZoneOpenEvent = "zone_open";
  static constexpr const char* ZoneCloseEvent = "zone_close";
  static constexpr const char* CloseTypeKey = "CloseType";
  static constexpr LanguageManager::TextPlace ToBeContinuedTextPlace =
      LanguageManager::TextPlace::LM_ZONE_DONE_TO_BE_CONTINUED;
  // Canvas units the map moves per wheel notch.
  static constexpr float WheelStep = 120.0f;

  // ---- designer-set
  engine::Ref<engine::ScrollRect> scrollRect;
  float trigerScrollLength = 120;
  engine::Ref<engine::RectTransform> zoneMapContainer;

  void Init(ILevelMenu* levelMenu, CommonData* commonData, framework::AnimationManager* animationMng);
  void InitZoneMapView();
  void InitScroll(engine::Vector2 destination);
  void OnZoneMapScrollValueChanged(engine::Vector2 value);
  void TrySwitchToNextZone();
  void TrySwitchToPreviousZone();
  void SwitchZone(const std::function<void()>& action);
  void OnSwitched();
  void OnStartLevel();
  engine::Vector2 NextZoneGuideLocalPosition() const;
  engine::Vector2 PreviousZoneGuideLocalPosition() const;

  ZoneMapView* GetZoneMapView() const { return zoneMapView_.Get(); }
  float TrigerToNextContainerAnchoredPositionY() const { return trigerToNext_; }
  float TrigerToPreviousContainerAnchoredPositionY() const { return trigerToPrevious_; }
  // The range the content's anchored y takes without pulling past an end:
  // from -(height - viewport) up to 0.
  float ScrollMinY() const;
  bool IsScrollEnabled() const { return scrollRect && scrollRect->Enabled(); }

  // Wheel scrolling over the map, within the range.
  void Update() override;
  void OnDestroy() override;

 private:
  void WriteZoneCloseEvent(ZoneCloseEventType type);
  engine::Vector2 ViewportEdgeInMap(float edgeY) const;

  ILevelMenu* levelMenu_ = nullptr;
  CommonData* commonData_ = nullptr;
  framework::AnimationManager* animationMng_ = nullptr;
  engine::Ref<ZoneMapView> zoneMapView_;
  bool isZoneDone_ = false;
  int64_t nextZoneId_ = -1, previousZoneId_ = -1;
  float trigerToNext_ = 0, trigerToPrevious_ = 0;
  // The to-be-continued message was shown for the pull past the top going on.
  bool messageShown_ = false;
};

}  // namespace map
