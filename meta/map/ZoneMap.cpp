/*
 * Runs the scrolling zone map with three cooperating classes. ZoneMapCtrl instantiates the current
 * zone's map, sizes the scroll range and turns a pull past either end into a zone switch;
 * ZoneMapView holds the level widgets by level id and passes effects and animations on to them;
 * ZoneMapGuideView walks a guide over the map. The controller needs Init first, then
 * InitZoneMapView, then InitScroll, which uses the view and the done flag the second call sets. A
 * zone switch disables scrolling until OnSwitched enables it again.
 */
#include "meta/map/ZoneMap.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/utilities/Enum.h"

namespace map {

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("map"); }

engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

// Hidden at once and gone at the end of the frame.
void Remove(engine::GameObject& go) {
  go.SetActive(false);
  engine::Destroy(&go);
}

// Works on a copy of the child list, so the loop doesn't depend on the parent's list staying
// unchanged while children are hidden and destroyed. A null parent is ignored.
void RemoveChildren(engine::Transform* parent) {
  if (!parent) return;
  const std::vector<engine::Transform*> children = parent->Children();
  for (engine::Transform* child : children) Remove(child->GetGameObject());
}

}  // namespace

// ---- guide

void ZoneMapGuideView::Init(ZoneMapGuideType type, framework::AnimationManager* animationMng) {
  type_ = type;
  animationMng_ = animationMng;
}

// Walks from the present position to DestinationLocalPosition, replacing any walk in progress.
// With no distance to go it returns early, without turning the guide.
void ZoneMapGuideView::Move() {
  if (moveTween_.IsActive()) moveTween_.Kill();
  const engine::Vector3 from = LocalPosition();
  const engine::Vector3 to = DestinationLocalPosition;
  const float distance = (to - from).Magnitude();
  if (distance < 0.00001f) return;
  UpdateOrientation(to);
  const float unit = animationMng_ ? animationMng_->UnitMoveToEndPointDuration() : 0.12f;
  // The duration grows with the distance, so the guide keeps one pace: a path twice as long takes
  // twice the time. 0.12 stands in for the unit duration when there is no animation manager.
  const float duration = distance / UnitsPerWorldUnit * unit / MoveSpeed;
  // The completion callback holds this guide's pointer, which is why DisposeTween is called before
  // a guide is removed.
  moveTween_ = engine::Tweens::LocalMove(GetTransform(), to, duration).OnComplete([this] {
    UpdateOrientation(directionPosition_);
  });
}

void ZoneMapGuideView::DisposeTween() {
  if (moveTween_.IsActive()) moveTween_.Kill();
  moveTween_ = {};
}

void ZoneMapGuideView::SetDirectionLocalPosition(engine::Vector3 value) {
  if (value == directionPosition_) return;
  directionPosition_ = value;
  // While walking it faces where it goes and turns on arrival.
  if (!moveTween_.IsActive() || moveTween_.IsComplete()) UpdateOrientation(value);
}

// Turns the guide by the sign of its x scale, positive for right. Standing at x 100 with a
// reference at -150, a scale of 1 becomes -1; taking the absolute value first keeps a second call
// from flipping it back. A reference straight above or below leaves the facing as it is.
void ZoneMapGuideView::UpdateOrientation(engine::Vector3 referencePoint) {
  const engine::Vector3 position = LocalPosition();
  if (std::fabs(referencePoint.x - position.x) <= 0.00001f) return;
  engine::Vector3 scale = LocalScale();
  scale.x = std::fabs(scale.x) * (referencePoint.x < position.x ? -1.0f : 1.0f);
  SetLocalScale(scale);
}

void ZoneMapObject::OnClick() {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlaySound(framework::TypeAudio::ZONE_MAP_DUCK_SOUND);
}

// ---- map view

void ZoneMapView::Init(framework::AnimationManager* animationMng) {
  animationMng_ = animationMng;
  RequestAutoChangeZoneNextId = -1;
  engine::Vector3 p = LocalPosition();
  // The shift is relative, so Init must run once per map object; a second call would lower the map
  // again.
  p.y -= StartScrollLength;
  SetLocalPosition(p);
  for (const auto& slot : levelContainers)
    if (slot) slot->SetLocalScale(levelContainerScale);
  // Everything drawn on the map, in the map's space.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // Walks the whole tree below the map with an explicit stack, inactive objects included. Corners
  // go through world space into the map's space, so the scale given to the slots above is counted.
  // It runs before widgets are placed, so they don't add to the bounds.
  std::vector<engine::Transform*> open{&GetTransform()};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    if (auto* rect = AsRect(t)) {
      engine::Vector3 corners[4];
      rect->GetWorldCorners(corners);
      for (const engine::Vector3& w : corners) {
        const engine::Vector3 local = GetTransform().InverseTransformPoint(w);
        x0 = std::min(x0, local.x), x1 = std::max(x1, local.x);
        y0 = std::min(y0, local.y), y1 = std::max(y1, local.y);
      }
    }
    for (engine::Transform* child : t->Children()) open.push_back(child);
  }
  // The limits start out inverted, so x1 < x0 means that no rectangle was found and the bounds
  // stay empty.
  childrenBounds_ = x1 >= x0 ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{};
}

void ZoneMapView::StartPlayAnimations() {
  if (randomAnimationPlayer) randomAnimationPlayer->StartPlay();
  for (const auto& player : singleAnimationPlayers)
    if (player) player->StartPlay();
}

void ZoneMapView::StopPlayAnimations() {
  if (randomAnimationPlayer) randomAnimationPlayer->StopPlay(false);
  for (const auto& player : singleAnimationPlayers)
    if (player) player->StopPlay(false);
}

// The widget must already have its level, as it is dereferenced unchecked. The index counts from
// 0: on a map with 12 slots, 11 is the last that fits, and a widget with index 12 is removed and
// never entered in the table.
void ZoneMapView::PutLevelWidget(BaseLevelWidget& widget) {
  const Level& level = *widget.GetLevel();
  const int64_t idx = level.Idx();
  if (idx < 0 || idx >= static_cast<int64_t>(levelContainers.size()) || !levelContainers[idx]) {
    // A map with fewer slots than the zone has levels: the rest stay off the map.
    Log()->error("The zone map has no slot {} for level {}", idx, level.Id());
    Remove(widget.GetGameObject());
    return;
  }
  widget.SetParent(levelContainers[idx].Get(), false);
  widget.SetLocalPosition({0, 0, 0});
  // A second widget for the same level id takes over the entry.
  levelWidgetByLevelId_.insert_or_assign(level.Id(), engine::Ref<BaseLevelWidget>(&widget));
}

// An entry whose widget has since been destroyed counts as missing. The result can be null, so
// callers have to check it.
BaseLevelWidget* ZoneMapView::GetLevelWidget(int64_t levelId) const {
  if (const auto* widget = levelWidgetByLevelId_.TryGet(levelId); widget && widget->Get()) return widget->Get();
  const std::string first =
      levelWidgetByLevelId_.empty() ? "no_widgets" : std::to_string(levelWidgetByLevelId_.begin()->first);
  Log()->warn("There is no level widget with id[{}]. First current level widget: id[{}]", levelId, first);
  return nullptr;
}

engine::Vector3 ZoneMapView::GetLevelWidgetLocalPosition(int64_t levelId) const {
  const BaseLevelWidget* widget = GetLevelWidget(levelId);
  // Without a widget the world origin is used, so the result is that origin seen from the map,
  // which need not be (0, 0, 0).
  const engine::Vector3 world = widget ? widget->GetTransform().Position() : engine::Vector3{0, 0, 0};
  return GetTransform().InverseTransformPoint(world);
}

// Goes from the map's space through world space into the other one, so the two need no common
// parent.
engine::Vector3 ZoneMapView::ToLocal(const engine::Transform& space, engine::Vector3 mapPoint) const {
  return space.InverseTransformPoint(GetTransform().TransformPoint(mapPoint));
}

void ZoneMapView::HideLevelWidgetPassingContainer(int64_t levelId) {
  if (BaseLevelWidget* widget = GetLevelWidget(levelId))
    if (engine::Transform* passing = widget->PassingContainerView()) passing->GetGameObject().SetActive(false);
}

BaseLevelWidget* ZoneMapView::WidgetByNumber(int64_t levelNumber) const {
  return GetLevelWidget(Level::DefineLevelIdByGlobalNumber(levelNumber));
}

void ZoneMapView::OnLevelDone(int64_t levelNumber, bool firstTime) {
  if (BaseLevelWidget* widget = WidgetByNumber(levelNumber)) widget->OnLevelDone(firstTime);
}

// The clip and the effect are independent and either may be absent. The effect stays in the
// widget's effect container until something clears it, as StopLevelWidgetAnimation does.
void ZoneMapView::PlayLevelWidgetAnimation(int64_t levelNumber, framework::ClipPtr clip,
                                           const std::optional<std::string>& effect) {
  BaseLevelWidget* widget = WidgetByNumber(levelNumber);
  if (!widget) return;
  if (clip) widget->PlayAnimationBySpeedModInCoroutine(clip, 1);
  if (effect) engine::Templates::Instantiate(*effect, widget->EffectContainerView());
}

void ZoneMapView::PlayLevelDoneAnimation(int64_t levelNumber, framework::ClipPtr clip,
                                         const std::optional<std::string>& effect) {
  BaseLevelWidget* widget = WidgetByNumber(levelNumber);
  if (!widget) return;
  if (clip) widget->PlayLevelDoneClip(clip);
  if (effect) engine::Templates::Instantiate(*effect, widget->EffectContainerView());
}

void ZoneMapView::StopLevelWidgetAnimation(int64_t levelNumber) {
  BaseLevelWidget* widget = WidgetByNumber(levelNumber);
  if (!widget) return;
  // The animator stops first, since it could otherwise write its pose over the values restored
  // below. Position zero is the place PutLevelWidget gave the widget in its slot.
  widget->StopAnimator(false);
  widget->SetLocalPosition({0, 0, 0});
  widget->ResetLocalEulerAngles();
  widget->ResetLocalScale();
  if (widget->image) widget->image->SetColor(widget->initialColor);
  RemoveChildren(widget->EffectContainerView());
}

void ZoneMapView::TryShowQuestExplamationView(int64_t levelNumber, const std::string& markTemplate) {
  if (BaseLevelWidget* widget = WidgetByNumber(levelNumber))
    engine::Templates::Instantiate(markTemplate, widget->QuestContainerView());
}

void ZoneMapView::TryHideQuestExplamationView(int64_t levelNumber) {
  // Clears the container whole, so it needs no record of which marks were put there.
  if (BaseLevelWidget* widget = WidgetByNumber(levelNumber)) RemoveChildren(widget->QuestContainerView());
}

void ZoneMapView::InitGuide(ZoneMapGuideType type) {
  // The old guide's walk is ended before the guide is removed, because its completion callback
  // still points at it.
  if (ZoneMapGuideView* old = guideView_.Get()) {
    old->DisposeTween();
    Remove(old->GetGameObject());
  }
  const std::string path = std::string("Prefabs/") + GuidePrefabNamePrefix + framework::EnumToString(type);
  auto* guide = engine::Templates::Instantiate<ZoneMapGuideView>(path, &GetTransform());
  // Stored before the null check, so after a failure the view holds no guide instead of the one
  // just removed.
  guideView_ = guide;
  if (!guide) {
    Log()->error("The guide template \"{}\" makes no guide", path);
    return;
  }
  guide->Init(type, animationMng_);
}

// ---- controller

void ZoneMapCtrl::Init(ILevelMenu* levelMenu, CommonData* commonData, framework::AnimationManager* animationMng) {
  levelMenu_ = levelMenu;
  commonData_ = commonData;
  animationMng_ = animationMng;
  if (scrollRect) {
    scrollRect->SetHorizontal(false);
    scrollRect->SetVertical(true);
    // Each call of Init adds another listener, so Init should run once per scroll rect.
    scrollRect->OnValueChanged().AddListener([this](engine::Vector2 v) { OnZoneMapScrollValueChanged(v); });
  }
}

// Replaces the shown map with the current zone's. Init must have set levelMenu_, which is used
// unchecked. If the zone names no map or its template fails, zoneMapView_ stays null and the
// container empty, a state the other methods test for.
void ZoneMapCtrl::InitZoneMapView() {
  const auto& zone = levelMenu_->CurrentZone();
  isZoneDone_ = levelMenu_->IsZoneDone(zone->Id());
  nextZoneId_ = zone->Data()->NextId;
  previousZoneId_ = zone->Data()->PreviosId;
  if (ZoneMapView* old = zoneMapView_.Get()) {
    if (old->GuideView()) old->GuideView()->DisposeTween();
    old->StopPlayAnimations();
  }
  zoneMapView_ = nullptr;
  RemoveChildren(zoneMapContainer.Get());
  // Back to the start of the scroll, because InitScroll measures the destination from wherever the
  // container stands.
  if (zoneMapContainer) zoneMapContainer->SetAnchoredPosition({0, 0});
  if (!zone->Data()->MapPrefabName) {
    Log()->error("Zone {} names no map", zone->Id());
    return;
  }
  const std::string path = "Prefabs/" + *zone->Data()->MapPrefabName;
  auto* view = engine::Templates::Instantiate<ZoneMapView>(path, zoneMapContainer.Get());
  if (!view) {
    Log()->error("The map template \"{}\" of zone {} makes no zone map", path, zone->Id());
    return;
  }
  zoneMapView_ = view;
  view->Init(animationMng_);
  view->StartPlayAnimations();
}

void ZoneMapCtrl::InitScroll(engine::Vector2 destination) {
  ZoneMapView* view = zoneMapView_.Get();
  engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
  if (!view || !viewport || !zoneMapContainer) return;
  const engine::Rect port = viewport->GetRect();
  const float a = view->ToLocal(*viewport, {destination.x, destination.y, 0}).y;
  const float b = port.y;
  const float v = port.height;
  // With bounds 2700 high, an end length of 60, a start length of 40 and a viewport of 1280, a
  // finished zone gives top 2640, bottom 40 and a content height of 2600.
  float l = view->ChildrenLossyBoundsRect().height - view->EndScrollLength;
  // An unfinished zone scrolls only until the destination is in mid-viewport. If it lies 800 above
  // the viewport's lower edge, the limit becomes 800 + 640 = 1440.
  if (!isZoneDone_) l = std::min(l, a - b + v * 0.5f);
  const float top = std::max(l, v);
  // Bottom is at most top - v, so the content is never lower than the viewport and the scroll
  // range never negative.
  const float bottom = std::min(top - v, view->StartScrollLength);
  const float height = top - bottom;
  zoneMapContainer->SetSizeDelta({zoneMapContainer->SizeDelta().x, height});
  trigerToNext_ = -(height - v + trigerScrollLength);
  trigerToPrevious_ = trigerScrollLength;
  const float c = port.y + port.height * 0.5f;
  // Scrolls only if the destination lies above the viewport's centre, and centres it as far as the
  // range allows: 330 above the centre with a range of 1320 gives 0.25. The second test also
  // prevents division by zero.
  if (c - a < 0 && height - v > 0) scrollRect->SetNormalizedPosition({0, std::min(1.0f, (a - c) / (height - v))});
}

float ZoneMapCtrl::ScrollMinY() const {
  engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
  if (!viewport || !zoneMapContainer) return 0;
  // The container's y goes from 0 at the foot of the map down to this value at its top: 2600 of
  // content in a viewport of 1280 gives -1320. It is never above 0, which the clamp in Update
  // relies on for a valid range.
  return std::min(0.0f, -(zoneMapContainer->SizeDelta().y - viewport->GetRect().height));
}

void ZoneMapCtrl::OnZoneMapScrollValueChanged(engine::Vector2) {
  if (!zoneMapContainer || !IsScrollEnabled()) return;
  // A pull towards the top of the map makes y more negative, so the next zone lies below one
  // threshold and the previous zone above the other. Coming back between them allows the message
  // to be shown again.
  const float y = zoneMapContainer->AnchoredPosition().y;
  if (y < trigerToNext_) TrySwitchToNextZone();
  else if (y > trigerToPrevious_) TrySwitchToPreviousZone();
  else messageShown_ = false;
}

void ZoneMapCtrl::TrySwitchToNextZone() {
  if (!isZoneDone_) return;
  if (nextZoneId_ == -1) {
    // Once per pull past the end, not on every frame of it.
    if (messageShown_) return;
    messageShown_ = true;
    levelMenu_->ShowMessage(ToBeContinuedTextPlace);
    return;
  }
  // Copied so that the action keeps the zone chosen here even if nextZoneId_ is rewritten
  // meanwhile.
  const int64_t next = nextZoneId_;
  SwitchZone([this, next] { levelMenu_->SwitchZoneWithClouds(next); });
}

void ZoneMapCtrl::TrySwitchToPreviousZone() {
  // Going back needs no finished zone, and where there is no previous one, marked by -1, the pull
  // is ignored without a message.
  if (previousZoneId_ == -1) return;
  const int64_t previous = previousZoneId_;
  SwitchZone([this, previous] { levelMenu_->SwitchZoneWithClouds(previous); });
}

void ZoneMapCtrl::SwitchZone(const std::function<void()>& action) {
  // Queued ahead of the action, so the close event precedes whatever the switch itself queues.
  // Movement is then stopped and the scroll disabled, so leftover momentum can't set off another
  // switch.
  WriteZoneCloseEvent(ZoneCloseEventType::Leave);
  if (scrollRect) {
    scrollRect->StopMovement();
    scrollRect->SetEnabled(false);
  }
  action();
}

void ZoneMapCtrl::OnSwitched() {
  if (scrollRect) scrollRect->SetEnabled(true);
  messageShown_ = false;
  if (levelMenu_) levelMenu_->EnqueueWriteZoneEvent(ZoneOpenEvent, std::nullopt);
}

void ZoneMapCtrl::OnStartLevel() { WriteZoneCloseEvent(ZoneCloseEventType::Level); }

void ZoneMapCtrl::WriteZoneCloseEvent(ZoneCloseEventType type) {
  if (!levelMenu_) {
    Log()->error("Error while trying to write zone close event. levelMenuUIManager == null");
    return;
  }
  ZoneEventBody extra;
  // The reason is sent as the enum's number, so reordering ZoneCloseEventType would change the
  // meaning of the recorded events.
  extra.insert_or_assign(CloseTypeKey, AnalyticsValue(static_cast<int32_t>(type)));
  levelMenu_->EnqueueWriteZoneEvent(ZoneCloseEvent, extra);
}

// Takes the point midway across the viewport at the given height, in the viewport's own space, and
// converts it to the map's. The answer depends on the present scroll position; without a viewport
// or map it is (0, 0).
engine::Vector2 ZoneMapCtrl::ViewportEdgeInMap(float edgeY) const {
  engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
  ZoneMapView* view = zoneMapView_.Get();
  if (!viewport || !view) return {0, 0};
  const engine::Rect port = viewport->GetRect();
  const engine::Vector3 world = viewport->TransformPoint({port.x + port.width * 0.5f, edgeY, 0});
  const engine::Vector3 local = view->GetTransform().InverseTransformPoint(world);
  return {local.x, local.y};
}

// The next zone lies up the map, so its guide point is on the viewport's upper edge; the previous
// zone's is on the lower one.
engine::Vector2 ZoneMapCtrl::NextZoneGuideLocalPosition() const {
  engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
  return viewport ? ViewportEdgeInMap(viewport->GetRect().YMax()) : engine::Vector2{0, 0};
}

engine::Vector2 ZoneMapCtrl::PreviousZoneGuideLocalPosition() const {
  engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
  return viewport ? ViewportEdgeInMap(viewport->GetRect().y) : engine::Vector2{0, 0};
}

void ZoneMapCtrl::Update() {
  const float wheel = engine::Input::WheelDelta();
  if (wheel == 0 || !IsScrollEnabled() || !zoneMapContainer) return;
  // Wheel up shows what lies further up the map; the wheel stays inside the range.
  engine::Vector2 p = zoneMapContainer->AnchoredPosition();
  // Clamping also brings back a container that was pulled past an end.
  const float y = std::clamp(p.y - wheel * WheelStep, ScrollMinY(), 0.0f);
  // With nothing to change, it leaves before StopMovement, so a wheel turn at the end of the range
  // doesn't interrupt the scroll rect.
  if (y == p.y) return;
  scrollRect->StopMovement();
  p.y = y;
  zoneMapContainer->SetAnchoredPosition(p);
}

void ZoneMapCtrl::OnDestroy() {
  // Ends the guide's walk, whose callback would otherwise still hold a pointer to the guide.
  if (ZoneMapView* view = zoneMapView_.Get())
    if (view->GuideView()) view->GuideView()->DisposeTween();
}

}  // namespace map
