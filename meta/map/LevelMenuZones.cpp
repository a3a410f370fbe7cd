/*
 * Turns a zone id into a playable map. Change gets the zone, builds its levels from the zone data
 * and the save, puts a widget for each on the map view, scrolls to the level to play next and
 * sends the guide there. The current zone and its levels are shared by the rest: level starts,
 * guide positions and analytics all read them, so they describe the zone on screen. LoadPlotData
 * has to run before Change for story pictures to appear. Change itself does not store the zone as
 * the last one; the SwitchZone methods do that.
 */
#include "meta/map/LevelMenuZones.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "content/ContentError.h"
#include "content/XmlRead.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "framework/project/ProjectUtilities.h"
#include "framework/sound/SoundManager.h"
#include "meta/menu/LoadingViews.h"
#include "online/StartupServices.h"
#include "save/SaveManager.h"

namespace map {

namespace {

std::shared_ptr<spdlog::logger> Log() { return engine::Log::Get("map"); }

// Stands in when the services bring no chest source: no level has a chest, so level creation needs
// no null check.
class NoChests final : public content::IChestSource {
 public:
  std::optional<int32_t> GetChestIdByLevelId(int64_t) const override { return std::nullopt; }
  std::optional<int32_t> TryGetNotCollectedChestIdByLevelId(int64_t) const override { return std::nullopt; }
};

// The cover's own routine is the one that called us: the fade-out is
// started from the map's controller a frame later.
engine::Routine FadeOutNextFrame(menus::ResetLoadingView* cover) {
  co_await engine::NextFrame{};
  cover->ShowFadeOut();
}

const content::IChestSource& ChestsOr(const content::IChestSource* chests) {
  // Static, because a reference to it is returned and must stay valid after the call.
  static const NoChests none;
  return chests ? *chests : none;
}

}  // namespace

LevelMenuZones::LevelMenuZones(ZoneMapCtrl& zoneMapCtrl, IHost& host, Services services, WidgetTemplates templates)
    : zoneMapCtrl_(zoneMapCtrl), host_(host), services_(services), templates_(std::move(templates)) {}

void LevelMenuZones::LoadPlotData() {
  // Emptied first, so a missing or broken file leaves no pictures rather than old ones.
  levelNumberToPlotData_ = {};
  const auto text = engine::Resources::LoadText(PlotDataResource);
  if (!text) {
    Log()->error("{} is missing: no level has a story picture on the map", PlotDataResource);
    return;
  }
  pugi::xml_document doc;
  if (const auto parsed = doc.load_string(text->c_str()); !parsed) {
    Log()->error("{} is no XML: {}", PlotDataResource, parsed.description());
    return;
  }
  for (const auto& node : doc.select_nodes("/plot_datas/plot_data")) {
    const pugi::xml_node n = node.node();
    // pugixml gives an empty text for an absent attribute, so missing and unreadable numbers are
    // both caught by the check below. A bad node is skipped alone; the others are still read.
    const auto number = content::xml::ParseInt32(n.attribute("level_number").value());
    const auto x = content::xml::ParseFloat(n.attribute("x").value());
    const auto y = content::xml::ParseFloat(n.attribute("y").value());
    const auto scale = content::xml::ParseFloat(n.attribute("scale").value());
    if (!number || !x || !y || !scale) {
      Log()->error("{}: a plot_data node ({}) lacks a number among level_number, x, y and scale; skipped",
                   PlotDataResource, n.attribute("level_number").value());
      continue;
    }
    // Checked before the insert, which would otherwise let the later node overwrite the first.
    if (levelNumberToPlotData_.contains(*number)) {
      Log()->error("{}: level_number {} is given twice; the first is kept", PlotDataResource, *number);
      continue;
    }
    levelNumberToPlotData_.insert_or_assign(*number, PlotData{*x, *y, *scale});
  }
}

void LevelMenuZones::Change(int64_t zoneId, bool firstRun) {
  if (auto* sound = framework::SoundManager::GetInstance()) sound->PlayLevelMenuMusic(zoneId);
  host_.ResetHintFinger();
  // Read before currentZone_ is replaced; -1 means that no zone has been shown yet.
  const int64_t previous = currentZone_ ? currentZone_->Id() : -1;
  auto zone = ZoneManager::GetInstance().GetZone(zoneId, true);
  // Thrown before currentZone_ is touched, so the old zone and its levels remain the current ones.
  if (!zone) throw content::ContentError({}, fmt::format("zone {} cannot be loaded", zoneId));
  currentZone_ = std::move(zone);
  // The view has to be set up before InitLevels, which puts the widgets into it.
  zoneMapCtrl_.InitZoneMapView();
  InitLevels();
  host_.InitActiveChestView();
  // The scroll target is the position of a level widget, so it can be found only after InitLevels;
  // before that it would be the guide's default position.
  zoneMapCtrl_.InitScroll({DefineGuideDestinationLocalPosition().x, DefineGuideDestinationLocalPosition().y});
  // Only the sign of the difference counts: from zone 3 to zone 5 it is 2, and the guide comes in
  // from the previous zone's side. On the first zone it is 0, and the guide starts at its
  // destination.
  InitGuide(previous == -1 ? 0 : zoneId - previous);
  host_.InitQuestEvents();
  OnChanged(firstRun);
}

void LevelMenuZones::OnChanged(bool firstRun) {
  SaveManager& save = *services_.saveManager;
  // Runs after InitGuide, so for a zone entered for the first time the guide was chosen before
  // this zone counted as explored.
  if (!save.IsZoneExplored(currentZone_->Id())) save.UpdateZoneExplored(currentZone_->Id(), true);
  host_.OnZoneShown(currentZone_->Number(), firstRun);
  zoneMapCtrl_.OnSwitched();
}

void LevelMenuZones::SwitchZone(int64_t zoneId) {
  Change(zoneId, false);
  // Stored only after Change has succeeded: if it throws, the save keeps naming the zone shown
  // before.
  services_.saveManager->UpdateLastZoneId(currentZone_->Id());
  services_.saveManager->Save();
}

void LevelMenuZones::SwitchZoneWithClouds(int64_t zoneId) {
  menus::ResetLoadingView* cover = services_.cloudCover;
  if (!cover) {
    SwitchZone(zoneId);
    return;
  }
  // The zone is changed in the fade-in's callback, behind the clouds. The callback holds this
  // object and the cover by bare pointer, so both must live until it has run.
  cover->ShowFadeIn([this, cover, zoneId] {
    SwitchZone(zoneId);
    zoneMapCtrl_.StartRoutine(FadeOutNextFrame(cover));
  });
}

void LevelMenuZones::SwitchZoneWithIntro(int64_t zoneId) {
  // The host answers false when it plays no intro, and the clouds are used instead. When it
  // answers true, the switch is left to the callback it was given.
  if (!host_.PlayZoneIntro(zoneId, [this, zoneId] { SwitchZone(zoneId); })) SwitchZoneWithClouds(zoneId);
}

bool LevelMenuZones::IsZoneDone(int64_t zoneId) { return services_.saveManager->IsZoneDone(zoneId); }

framework::OrderedMap<int64_t, std::shared_ptr<Level>> LevelMenuZones::CreateLevels(const ZoneData& zoneData) {
  const SaveData::SaveZoneData* zoneSave = services_.saveManager->GetRenewedSaveZoneData(zoneData.Id, true);
  framework::OrderedMap<int64_t, std::shared_ptr<Level>> levels;
  // Starts as true, so the first level is not held back by a level before it.
  bool previousDone = true;
  if (!zoneData.LevelsData) return levels;
  for (const auto& data : *zoneData.LevelsData) {
    const SaveData::SaveLevelData* saved = nullptr;
    // Stays null for a level the save does not know yet; the level is created all the same.
    if (zoneSave && zoneSave->LevelIdToSLevelData) saved = zoneSave->LevelIdToSLevelData->TryGet(data->Id);
    auto level = Level::CreateLevel(zoneData.Id, data, saved, !previousDone, *services_.inventory,
                                    ChestsOr(services_.chests));
    // A dummy does not count as a step of progress, so the level after it depends on the last real
    // one. For a done level, a dummy, an open level and another open one, the flag !previousDone
    // is false, false, false and true. The result depends on the order of LevelsData.
    if (!data->IsDummy) previousDone = level->IsDone();
    levels.insert_or_assign(data->Id, std::move(level));
  }
  return levels;
}

void LevelMenuZones::InitLevels() {
  currentLevelIdToLevel_ = CreateLevels(*currentZone_->Data());
  ZoneMapView* view = zoneMapCtrl_.GetZoneMapView();
  for (const auto& [id, level] : currentLevelIdToLevel_) {
    // Without a view the levels are still kept for look-ups and starts; only their widgets are
    // left out.
    if (!view) break;
    if (BaseLevelWidget* widget = InstantiateLevelWidget(level, false, std::nullopt)) view->PutLevelWidget(*widget);
  }
}

BaseLevelWidget* LevelMenuZones::InstantiateLevelWidget(const std::shared_ptr<Level>& level, bool forceHouseless,
                                                        const std::optional<std::string>& customHouselessTemplate) {
  ZoneMapView* view = zoneMapCtrl_.GetZoneMapView();
  engine::Transform* parent = view ? &view->GetTransform() : nullptr;
  // Forcing the type changes only the widget, not the level, and it also rules out the story
  // picture below.
  const LevelType type = forceHouseless ? LevelType::Houseless : level->Type();
  // A dummy never counts as built, even if it is done, so it keeps the look of a level still to be
  // explored.
  const bool built = level->IsDone() && !level->IsDummy();
  BaseLevelWidget* widget = nullptr;
  switch (type) {
    case LevelType::Houseless:
    case LevelType::Plot:
      // A plot level uses the same widget as a houseless one and gets its picture afterwards. The
      // custom template applies to this case only; houses and kings ignore it.
      widget = BaseLevelWidget::Create(customHouselessTemplate.value_or(templates_.houseless), parent, level, this,
                                       services_.spriteProvider, templates_.houselessLook);
      break;
    case LevelType::House:
      widget = built ? BaseLevelWidget::Create(templates_.houseDone, parent, level, this, services_.spriteProvider,
                                               templates_.houseDoneLook)
                     : BaseLevelWidget::Create(templates_.houseExplore, parent, level, this, services_.spriteProvider,
                                               templates_.houseExploreLook);
      break;
    case LevelType::King:
      widget = BaseLevelWidget::Create(built ? templates_.kingDone : templates_.kingExplore, parent, level, this,
                                       services_.spriteProvider, {});
      break;
    default:
      // A new level type must be given a case here, or making the map stops with this error.
      throw std::invalid_argument(fmt::format("LevelType '{}' must be handled!", static_cast<int32_t>(type)));
  }
  // A plot level whose number is not in the plot data keeps its widget, just without a picture.
  if (widget && type == LevelType::Plot)
    if (const PlotData* plot = levelNumberToPlotData_.TryGet(level->Number()))
      widget->InitPlot(templates_.plotImage, *plot);
  return widget;
}

std::shared_ptr<Level> LevelMenuZones::GetLevel(int64_t levelId) {
  // A level of the zone on screen is returned as the very object its widget was made with. A level
  // of another zone is built anew on each call, so two calls give two separate objects.
  if (const auto* level = currentLevelIdToLevel_.TryGet(levelId)) return *level;
  const int64_t zoneId = Level::DefineZoneIdById(levelId);
  std::shared_ptr<ZoneManager::Zone> zone;
  // A negative id belongs to no zone; loading is skipped and the call ends in the error at the
  // bottom.
  if (levelId >= 0) {
    try {
      zone = ZoneManager::GetInstance().GetZone(zoneId, true);
    } catch (const content::ContentError& e) {
      // Thrown again with the level id added, as the zone's own error does not tell which level
      // was asked for.
      throw content::ContentError({}, fmt::format("level {}: its zone {} cannot be loaded: {}", levelId, zoneId,
                                                  e.what()));
    }
  }
  if (zone) {
    auto levels = CreateLevels(*zone->Data());
    if (const auto* level = levels.TryGet(levelId)) return *level;
  }
  throw content::ContentError({}, fmt::format("no zone lists a level with id {}", levelId));
}

std::shared_ptr<Level> LevelMenuZones::NextLevel() {
  // An empty optional means not looked up yet. A failed look-up is stored as a null level, so it
  // is neither repeated nor logged on each call, and callers must be ready for null.
  if (!nextLevel_) {
    const int64_t id = services_.saveManager->GetLastExploredNonKingLevelId(0);
    try {
      nextLevel_ = GetLevel(id);
    } catch (const content::ContentError& e) {
      Log()->error("The save's next level cannot be shown: {}", e.what());
      nextLevel_ = std::shared_ptr<Level>();
    }
  }
  return *nextLevel_;
}

std::shared_ptr<Level> LevelMenuZones::TryGetNextNotDummyLevel(const Level& level) const {
  // The levels at hand are those of the zone on screen, so a level of another zone has no
  // successor here.
  if (!currentZone_ || level.ZoneId() != currentZone_->Id()) return nullptr;
  // Gives the first match in map order: with levels 10, 11 (a dummy) and 12, the one after 10 is
  // 12. The last level gives null.
  for (const auto& [id, candidate] : currentLevelIdToLevel_)
    if (id > level.Id() && !candidate->IsDummy()) return candidate;
  return nullptr;
}

void LevelMenuZones::StartLevel(int64_t levelId) {
  std::shared_ptr<Level> level;
  try {
    // Callers may pass an id from anywhere, so an unknown one is logged and the map stays as it
    // is.
    level = GetLevel(levelId);
  } catch (const content::ContentError& e) {
    Log()->error("Level {} cannot be started: {}", levelId, e.what());
    return;
  }
  StartLevel(level);
}

void LevelMenuZones::StartLevel(const std::shared_ptr<Level>& level) {
  // The controller is told first, because the host may go on to load another scene.
  zoneMapCtrl_.OnStartLevel();
  host_.StartLevel(level, TryGetNextNotDummyLevel(*level));
}

std::shared_ptr<Level> LevelMenuZones::DefineGuideDestinationLevel() const {
  // Three passes, from best to worst: the first open level not held back by the one before it,
  // then the first level not done, then the last playable one when all are done. Kings and dummies
  // are passed over, and a zone with nothing else gives null.
  auto playable = [](const Level& l) { return !l.IsDummy() && l.Type() != LevelType::King; };
  for (const auto& [id, level] : currentLevelIdToLevel_)
    if (playable(*level) && !level->IsDone() && !level->IsLockedByDone()) return level;
  for (const auto& [id, level] : currentLevelIdToLevel_)
    if (playable(*level) && !level->IsDone()) return level;
  std::shared_ptr<Level> last;
  for (const auto& [id, level] : currentLevelIdToLevel_)
    if (playable(*level)) last = level;
  return last;
}

engine::Vector3 LevelMenuZones::WidgetPosition(const std::shared_ptr<Level>& level) const {
  ZoneMapView* view = zoneMapCtrl_.GetZoneMapView();
  // Covers a null level, a missing view and a level without a widget, so callers can pass on what
  // they found unchecked.
  if (!level || !view || !view->GetLevelWidget(level->Id())) return ZoneMapGuideView::DefaultDestinationLocalPosition;
  return view->GetLevelWidgetLocalPosition(level->Id());
}

engine::Vector3 LevelMenuZones::DefineGuideDestinationLocalPosition() const {
  return WidgetPosition(DefineGuideDestinationLevel());
}

std::shared_ptr<Level> LevelMenuZones::DefineGuideDirectionLevel() const {
  const auto destination = DefineGuideDestinationLevel();
  if (!destination) return nullptr;
  // The level the guide should face: the first one past the destination. Unlike the destination
  // itself it may be a dummy. At the end of the zone there is none, and the default position is
  // used.
  for (const auto& [id, level] : currentLevelIdToLevel_)
    if (id > destination->Id() && level->Type() != LevelType::King) return level;
  return nullptr;
}

engine::Vector3 LevelMenuZones::DefineGuideDirectionLocalPosition() const {
  return WidgetPosition(DefineGuideDirectionLevel());
}

void LevelMenuZones::SetGuidePositions(engine::Vector3 position, engine::Vector3 destination) {
  ZoneMapView* view = zoneMapCtrl_.GetZoneMapView();
  ZoneMapGuideView* guide = view ? view->GuideView() : nullptr;
  if (!guide) return;
  // Only sets where the guide stands, faces and is bound for; InitGuide starts the walk with Move.
  guide->SetLocalPosition(position);
  guide->SetDirectionLocalPosition(DefineGuideDirectionLocalPosition());
  guide->DestinationLocalPosition = destination;
}

void LevelMenuZones::SetGuidePositions(int64_t posLevelId, engine::Vector3 destination) {
  ZoneMapView* view = zoneMapCtrl_.GetZoneMapView();
  if (!view) return;
  SetGuidePositions(view->GetLevelWidgetLocalPosition(posLevelId), destination);
}

void LevelMenuZones::SetGuidePositions(int64_t posLevelId) {
  SetGuidePositions(posLevelId, DefineGuideDestinationLocalPosition());
}

void LevelMenuZones::InitGuide(int64_t changeZoneIdDiff) {
  ZoneMapView* view = zoneMapCtrl_.GetZoneMapView();
  if (!view) return;
  const int64_t lastExplored = services_.saveManager->GetLastZoneExploredId();
  // A zone beyond the last explored one uses its own guide type. Otherwise the type comes from the
  // last explored zone: with 6 explored, zone 5 shows the guide of zone 6. If that zone cannot be
  // loaded, the current zone's type stays.
  ZoneMapGuideType type = currentZone_->Data()->MapGuideType;
  if (lastExplored >= currentZone_->Id()) {
    try {
      if (auto zone = ZoneManager::GetInstance().GetZone(lastExplored, true)) type = zone->Data()->MapGuideType;
    } catch (const content::ContentError& e) {
      Log()->error("The last explored zone {} cannot be loaded, its guide is not known: {}", lastExplored, e.what());
    }
  }
  view->InitGuide(type);
  // The view may have no guide after this; there is then nothing to place or move.
  if (!view->GuideView()) return;
  const engine::Vector3 destination = DefineGuideDestinationLocalPosition();
  engine::Vector3 start = destination;
  // Coming from a lower zone the guide walks in from where the previous zone's guide position
  // lies, from a higher one from the next zone's. With 0 it starts where it is going.
  if (changeZoneIdDiff > 0) {
    const engine::Vector2 p = zoneMapCtrl_.PreviousZoneGuideLocalPosition();
    start = {p.x, p.y, 0};
  } else if (changeZoneIdDiff < 0) {
    const engine::Vector2 p = zoneMapCtrl_.NextZoneGuideLocalPosition();
    start = {p.x, p.y, 0};
  }
  // Must come before Move, which needs the new start and destination.
  SetGuidePositions(start, destination);
  view->GuideView()->Move();
}

ZoneEventBody LevelMenuZones::DefineZoneEventBody(const std::optional<ZoneEventBody>& extra) const {
  ZoneEventBody body;
  int32_t done = 0;
  for (const auto& [id, level] : currentLevelIdToLevel_)
    if (level->IsDone()) ++done;
  // -1 stands for no zone, so the key is present in the body either way.
  body.insert_or_assign("ZoneId", AnalyticsValue(currentZone_ ? currentZone_->Id() : int64_t{-1}));
  body.insert_or_assign("LevelDoneCount", AnalyticsValue(done));
  body.insert_or_assign("LevelCount", AnalyticsValue(static_cast<int32_t>(currentLevelIdToLevel_.size())));
  int32_t questsDone = 0, quests = 0;
  // Both counts are filled by the host through references; they start at 0.
  host_.CountQuestEvents(questsDone, quests);
  body.insert_or_assign("QuestEventDoneCount", AnalyticsValue(questsDone));
  body.insert_or_assign("QuestEventCount", AnalyticsValue(quests));
  // Added after the counts, so a caller's value replaces one of the same name. The common data
  // comes last and is left out when there is no player.
  if (extra)
    for (const auto& [key, value] : *extra) body.insert_or_assign(key, value);
  if (services_.player)
    framework::ProjectUtilities::AddAnalyticsCommonData(&body, *services_.player, *services_.saveManager, true);
  return body;
}

void LevelMenuZones::EnqueueWriteZoneEvent(const std::string& eventName, const std::optional<ZoneEventBody>& extra) {
  // The body is built at the time of the call, so it shows the zone and progress of that moment,
  // whenever the event is sent.
  AnalyticsHelper::GetInstance().EnqueueEvent(eventName, DefineZoneEventBody(extra));
}

}  // namespace map
