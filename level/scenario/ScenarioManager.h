#pragma once
// The process-wide registry of level scenarios by name. A level runs its
// named scenario, or "default" (which does nothing) for a name the registry
// does not know; a tutorial runs only until its level has been won once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelServices.h"
#include "framework/collections/OrderedMap.h"
#include "level/scenario/AbstractScenario.h"

class SaveManager;

// A tutorial: it runs until its level is done. The registry holds one for
// each tutorial name; the tutorials' own steps derive from it.
class TutorialScenario : public AbstractScenario {
 public:
  explicit TutorialScenario(std::string name) : name_(std::move(name)) {}
  bool IsTutorial() const override { return true; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class ScenarioManager final : public content::IScenarioSource {
 public:
  class DefaultScenario final : public AbstractScenario {};

  static constexpr const char* DefaultName = "default";
  // The tutorial names, in registry order after "default".
  static const std::vector<std::string>& TutorialNames();

  static ScenarioManager& GetInstance();
  static void ResetInstance();

  void SetSaveManager(SaveManager* saveManager) { saveManager_ = saveManager; }
  bool IsInitialized() const { return saveManager_ != nullptr; }

  std::shared_ptr<AbstractScenario> GetScenario(int64_t zoneId, int64_t levelId,
                                                const std::optional<std::string>& name) override;
  // The registered scenario of a name, or none.
  std::shared_ptr<AbstractScenario> Find(const std::string& name) const;
  // Replaces (or adds) a name's scenario: a tutorial's steps take its place.
  void Register(const std::string& name, std::shared_ptr<AbstractScenario> scenario);
  std::vector<std::string> Names() const;

 private:
  ScenarioManager();

  SaveManager* saveManager_ = nullptr;
  framework::OrderedMap<std::string, std::shared_ptr<AbstractScenario>> nameToScenario_;
};
