/*
 * Builds one registry on first use and answers which scenario a level should run. The constructor
 * fills it in layers: the default, a plain placeholder for each tutorial name, then the tutorials
 * that have steps of their own. GetScenario looks a name up and uses the save data to replace
 * finished tutorials with the default.
 */
#include "level/scenario/ScenarioManager.h"

#include "level/tutorials/PieceAndMoveTutorials.h"
#include "level/tutorials/GoalAndItemTutorials.h"
#include "save/SaveManager.h"

namespace {

std::unique_ptr<ScenarioManager>& Slot() {
  static std::unique_ptr<ScenarioManager> instance;
  return instance;
}

}  // namespace

const std::vector<std::string>& ScenarioManager::TutorialNames() {
  static const std::vector<std::string> names{
      "match_tutorial",
      "super_bundle_monster_tutorial",
      "crystal_ice_tutorial",
      "gul_tutorial",
      "boost_add_moves_tutorial",
      "pinned_tutorial",
      "shift_tutorial",
      "super_bundle_tutorial_PropellerXPropeller",
      "boost_get_resources_tutorial",
      "super_bundle_tutorial_RailsXPropeller",
      "boost_dynamite",
      "carpet_tutorial",
      "rainbow_tutorial",
      "cone_tutorial",
      "snowman_tutorial",
      "gravity_tutorial",
      "var_gravity_tutorial",
      "snowman_strong_tutorial",
  };
  return names;
}

ScenarioManager& ScenarioManager::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ScenarioManager());
  return *slot;
}

// References from GetInstance dangle after this. The next GetInstance builds a new registry whose
// save manager is null until SetSaveManager is called again.
void ScenarioManager::ResetInstance() { Slot().reset(); }

ScenarioManager::ScenarioManager() {
  nameToScenario_.insert_or_assign(DefaultName, std::make_shared<DefaultScenario>());
  // The placeholders go in before the two calls below, which would otherwise have their scenarios
  // overwritten. A name neither call registers keeps its placeholder.
  for (const std::string& name : TutorialNames())
    nameToScenario_.insert_or_assign(name, std::make_shared<TutorialScenario>(name));
  tutorials::RegisterPieceAndMoveTutorials(*this);
  tutorials::RegisterGoalAndItemTutorials(*this);
}

std::shared_ptr<AbstractScenario> ScenarioManager::Find(const std::string& name) const {
  const auto* found = nameToScenario_.TryGet(name);
  return found ? *found : nullptr;
}

// A null scenario is ignored, so the name keeps its earlier entry.
void ScenarioManager::Register(const std::string& name, std::shared_ptr<AbstractScenario> scenario) {
  if (scenario) nameToScenario_.insert_or_assign(name, std::move(scenario));
}

std::vector<std::string> ScenarioManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, scenario] : nameToScenario_) names.push_back(name);
  return names;
}

std::shared_ptr<AbstractScenario> ScenarioManager::GetScenario(int64_t zoneId, int64_t levelId,
                                                               const std::optional<std::string>& name) {
  std::shared_ptr<AbstractScenario> fallback = Find(DefaultName);
  if (!name) return fallback;
  std::shared_ptr<AbstractScenario> scenario = Find(*name);
  if (!scenario) return fallback;
  // Without a save manager, progress is unknown and even a finished tutorial is returned.
  if (!saveManager_) return scenario;
  const SaveData::SaveZoneData* zone = saveManager_->GetSaveZoneData(zoneId, true);
  if (zone && zone->LevelIdToSLevelData) {
    const auto* saved = zone->LevelIdToSLevelData->TryGet(levelId);
    // Only tutorials are swapped out; a non-tutorial scenario runs again on a level already won.
    if (saved && scenario->IsTutorial() && saved->IsDone) return fallback;
  }
  return scenario;
}
