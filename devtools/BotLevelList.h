#pragma once
// The bot scene's level list: a panel per zone with a toggle per playable
// level (dummy levels have none), ticked for the selected levels;
// a toggle's change selects or deselects its level in the bot, and each
// zone panel ticks or unticks all of its levels at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ZoneManager.h"
#include "devtools/BotTurnChoice.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace devtools {

class BotCore;
class BotZoneContentPanel;
class BotLevelSelectToggle;

using BotZoneData = ZoneManager::Zone::ZoneData;

class BotLevelSelectToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;
  engine::Ref<engine::Toggle> Control;
  int64_t LevelId = 0;

  void Init(BotCore* botCore, int64_t levelId);
  void OnToggle(bool on);
  // "Level 35(00034)".
  static std::string LabelText(int64_t levelId);

 private:
  BotCore* bot_ = nullptr;
};

class BotZoneContentPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> ZoneIdText;
  engine::Ref<engine::Transform> Content;
  // Makes a level toggle under the given parent (the designer's template).
  std::function<BotLevelSelectToggle*(engine::Transform& parent)> ToggleTemplate;
  int64_t ZoneId = 0;

  void Init(int64_t zoneId, BotCore* botCore, const std::vector<std::shared_ptr<LevelData>>& levelDatas,
            const std::set<int64_t>& selectedLevelIds);
  void CreateContent(int64_t zoneId, const std::vector<std::shared_ptr<LevelData>>& levelDatas,
                     const std::set<int64_t>& selectedLevelIds);
  void ToggleAll(bool on);
  const std::vector<engine::Ref<engine::Toggle>>& AllToggles() const { return allToggles_; }

 private:
  BotCore* bot_ = nullptr;
  std::vector<engine::Ref<engine::Toggle>> allToggles_;
};

class BotLevelListPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Content;
  // Makes a zone panel under the given parent (the designer's template).
  std::function<BotZoneContentPanel*(engine::Transform& parent, std::size_t levelCount)> ZonePanelTemplate;

  void SetBot(BotCore* bot) { bot_ = bot; }
  void Init(const std::vector<std::shared_ptr<BotZoneData>>& zones, const std::set<int64_t>& selectedLevelIds);
  const std::vector<engine::Ref<BotZoneContentPanel>>& ZonePanels() const { return zonePanels_; }

  // From zone 0 along the next-zone ids to the last zone of the chain.
  static std::vector<std::shared_ptr<BotZoneData>> CollectZones();

 private:
  BotCore* bot_ = nullptr;
  std::vector<engine::Ref<BotZoneContentPanel>> zonePanels_;
};

}  // namespace devtools
