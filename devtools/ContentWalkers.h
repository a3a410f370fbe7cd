#pragma once
// Developer aids that no game screen uses: the content walkers, which load
// every zone in chain order and go through every level and part of it (a
// zone or list that cannot be read raises its error; that is the check),
// two logging assertions, a row of numbered test buttons and a small
// hierarchy of offset children.

#include <cstdint>
#include <memory>
#include <string>

#include "content/LevelData.h"
#include "content/ZoneManager.h"
#include "engine/Behaviour.h"
#include "engine/ui/Event.h"

namespace devtools {

using WalkedZone = ZoneManager::Zone::ZoneData;

// The zones from the first of the chain to the last, zone 0 among them; a
// zone that cannot be loaded or a chain that loops raises content::ContentError.
std::vector<std::shared_ptr<WalkedZone>> OrderedZones();

class PartDataTester {
 public:
  static void TestAllPartDatas();
  static void TestAllPartDatas(const WalkedZone& zone);
  static void TestAllPartDatas(const LevelData& level);
  static void TestPartData(const LevelData::PartData&) {}
};

class LevelDataTester {
 public:
  static void TestAllLevelDatas();
  static void TestAllLevelDatas(const WalkedZone& zone);
  static void TestLevelData(const LevelData& level);
};

class ZoneDataTester {
 public:
  static void TestAllZoneDatas();
  static void TestZoneData(const WalkedZone& zone);
};

class GameConfigTester : public engine::Behaviour {
 public:
  void Start() override { ZoneDataTester::TestAllZoneDatas(); }
};

// The walk of the shipped content with every level loaded in full, as the
// level scene would load it: what `game --walk-content` runs. Answers the
// errors, each naming its file where known; empty when all is well.
struct ContentWalkReport {
  int64_t Zones = 0;
  int64_t Levels = 0;
  int64_t Parts = 0;
  std::vector<std::string> Errors;
};
ContentWalkReport WalkAllContent();

// Every content file besides the zones (quests, stories, chests, daily
// rewards, starter pack, rate places, pet files, ads and analytics
// settings), each read by the game's own reader and checked against the
// zones, the texts and the others: one line per fault, naming the file and
// the element. Empty when all is well.
std::vector<std::string> WalkGameFiles();

class TestUtilities {
 public:
  static bool TestEquality(int64_t have, int64_t must, const std::string& failMessage, const std::string& doneMessage);
  static bool TestTrue(bool condition, const std::string& failMessage, const std::string& doneMessage);
};

class TestLevelMenu : public engine::Behaviour {
 public:
  engine::Event<int32_t> LevelClicked;
  void Init(int32_t levelsCount);
  void OnButtonClicked(int32_t index);
  void OnCancelClicked();
};

class LocalPositionTester : public engine::Behaviour {
 public:
  void Start() override;
};

// Components without behaviour: references a designer sets.
class GridView;
class TurnStarter;
class TestUseUI : public engine::Behaviour {
 public:
  GridView* gridView = nullptr;
  TurnStarter* turnStarter = nullptr;
};
class GridTester : public engine::Behaviour {};

// An editor-side record that nothing in the game reads.
struct ReproProjectSettings {
  enum class InputKind { Asset, Scene, Template, Other };
  struct InputItem {
    InputKind Kind = InputKind::Asset;
    std::string Path;
  };
  std::string ProjectName;
  std::string ProjectPath;
  bool OpenProject = false;
  float TextureScale = 1.0f;
  std::vector<InputItem> Inputs;
  std::vector<InputItem> ExtraInputs;
};

}  // namespace devtools
