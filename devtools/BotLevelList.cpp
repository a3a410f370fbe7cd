/*
 * Builds the tick list of levels from the zone chain: the zones are collected first, then the list
 * makes a panel for each zone, and the panel a toggle for each playable level. The list's bot
 * pointer is handed down through the panels to the toggles, so SetBot has to come before Init. A
 * toggle's change goes back the other way, through its listener to the bot. Zones, panels or
 * toggles that cannot be made are passed over, and the rest is still built.
 */
#include "devtools/BotLevelList.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "content/ContentError.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "devtools/BotCore.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace devtools {

std::string BotLevelSelectToggle::LabelText(int64_t levelId) {
  return fmt::format("Level {}({:05})", Level::DefineGlobalLevelNumberById(levelId), levelId);
}

void BotLevelSelectToggle::Init(BotCore* botCore, int64_t levelId) {
  bot_ = botCore;
  LevelId = levelId;
  if (auto* label = Label.Get()) label->SetText(LabelText(levelId));
  if (auto* control = Control.Get()) control->OnValueChanged().AddListener([this](bool on) { OnToggle(on); });
}

void BotLevelSelectToggle::OnToggle(bool on) {
  if (bot_) bot_->OnLevelSelectToggle(LevelId, on);
}

void BotZoneContentPanel::Init(int64_t zoneId, BotCore* botCore,
                               const std::vector<std::shared_ptr<LevelData>>& levelDatas,
                               const std::set<int64_t>& selectedLevelIds) {
  bot_ = botCore;
  ZoneId = zoneId;
  if (auto* label = ZoneIdText.Get()) label->SetText(fmt::format("Zone {}", zoneId));
  CreateContent(zoneId, levelDatas, selectedLevelIds);
}

void BotZoneContentPanel::CreateContent(int64_t, const std::vector<std::shared_ptr<LevelData>>& levelDatas,
                                        const std::set<int64_t>& selectedLevelIds) {
  engine::Transform* parent = Content.Get() ? Content.Get() : &GetTransform();
  for (const auto& level : levelDatas) {
    if (!level || level->IsDummy) continue;
    BotLevelSelectToggle* toggle = ToggleTemplate ? ToggleTemplate(*parent) : nullptr;
    if (!toggle) continue;
    // Init attaches the listener before the tick below is set, so a notice sent by SetIsOn reaches
    // the bot for a level that is already selected.
    toggle->Init(bot_, level->Id);
    auto* control = toggle->Control.Get();
    // A toggle without a control stays in the scene but is not listed, so ToggleAll does not reach
    // it.
    if (!control) continue;
    if (selectedLevelIds.contains(level->Id)) control->SetIsOn(true);
    allToggles_.emplace_back(control);
  }
}

// Toggles already in the wanted state are left alone, and so are references that no longer
// resolve.
void BotZoneContentPanel::ToggleAll(bool on) {
  for (auto& toggle : allToggles_)
    if (auto* control = toggle.Get(); control && control->IsOn() != on) control->SetIsOn(on);
}

std::vector<std::shared_ptr<BotZoneData>> BotLevelListPanel::CollectZones() {
  std::vector<std::shared_ptr<BotZoneData>> zones;
  std::unordered_set<int64_t> seen;
  for (auto zone = ZoneDataManager::GetZoneData(0); zone; zone = ZoneDataManager::GetZoneData(zone->NextId)) {
    // A chain 0, 1, 0 throws at the second 0; without the check the walk would never end.
    if (!seen.insert(zone->Id).second) throw content::ContentError({}, fmt::format("the zone chain loops at zone {}", zone->Id));
    zones.push_back(zone);
    if (zone->NextId == -1) break;
  }
  return zones;
}

void BotLevelListPanel::Init(const std::vector<std::shared_ptr<BotZoneData>>& zones,
                             const std::set<int64_t>& selectedLevelIds) {
  engine::Transform* parent = Content.Get() ? Content.Get() : &GetTransform();
  for (const auto& zone : zones) {
    static const std::vector<std::shared_ptr<LevelData>> kNone;
    // A zone without level data still gets a panel, only with no toggles; the static empty list
    // gives the reference something that outlives the loop.
    const auto& levels = zone->LevelsData ? *zone->LevelsData : kNone;
    BotZoneContentPanel* panel = ZonePanelTemplate ? ZonePanelTemplate(*parent, levels.size()) : nullptr;
    if (!panel) continue;
    panel->Init(zone->Id, bot_, levels, selectedLevelIds);
    zonePanels_.emplace_back(panel);
  }
}

}  // namespace devtools
