/*
 * Walks the game's content zone by zone, level by level and part by part to find data that cannot
 * be used, and holds a few small helpers and components for manual tests. The tester classes pass
 * down from zones to levels to parts and stop at the first exception, while WalkAllContent catches
 * errors and gathers them in a report. Both get their zones from OrderedZones, which follows the
 * links between zones.
 */
#include "devtools/ContentWalkers.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "content/ContentError.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/utilities/UtilitiesResources.h"

namespace devtools {

namespace {
// A zone of the chain, or its error: the facade only logs a zone it cannot
// load, the zone store tells why.
std::shared_ptr<WalkedZone> LoadZone(int64_t id) {
  if (auto zone = ZoneDataManager::GetZoneData(id)) return zone;
  const std::string& why = ZoneDataManager::XmlLoader().LastLoadError();
  throw content::ContentError({}, fmt::format("zone {}: {}", id, why.empty() ? "it cannot be loaded" : why));
}
}  // namespace

// Starts at zone 0, which may lie anywhere in the chain, goes back to the first zone, then
// collects forwards. For a chain 5, 0, 3 it steps back from 0 to 5 and returns 5, 0, 3. An id of
// -1 ends the chain on either side.
std::vector<std::shared_ptr<WalkedZone>> OrderedZones() {
  auto zone = LoadZone(0);
  std::set<int64_t> seen{zone->Id};
  while (zone->PreviosId != -1) {
    // A repeated id would keep this loop running for ever, so it ends as an error.
    if (!seen.insert(zone->PreviosId).second)
      throw content::ContentError({}, fmt::format("the zone chain loops at zone {}", zone->PreviosId));
    zone = LoadZone(zone->PreviosId);
  }
  std::vector<std::shared_ptr<WalkedZone>> zones{zone};
  // Starts afresh from the first zone, because the way forward passes again through the zones seen
  // on the way back.
  seen = {zone->Id};
  while (zone->NextId != -1) {
    if (!seen.insert(zone->NextId).second)
      throw content::ContentError({}, fmt::format("the zone chain loops at zone {}", zone->NextId));
    zone = LoadZone(zone->NextId);
    zones.push_back(zone);
  }
  return zones;
}

namespace {
// A missing list is an error, but an empty one is accepted and simply gives no levels.
const std::vector<std::shared_ptr<LevelData>>& LevelsOf(const WalkedZone& zone) {
  if (!zone.LevelsData) throw content::ContentError({}, fmt::format("zone {} has no level list", zone.Id));
  return *zone.LevelsData;
}
}  // namespace

void PartDataTester::TestAllPartDatas() {
  for (const auto& zone : OrderedZones()) TestAllPartDatas(*zone);
}
void PartDataTester::TestAllPartDatas(const WalkedZone& zone) {
  for (const auto& level : LevelsOf(zone)) TestAllPartDatas(*level);
}
void PartDataTester::TestAllPartDatas(const LevelData& level) {
  for (const auto& part : level.PartDataList) TestPartData(part);
}

void LevelDataTester::TestAllLevelDatas() {
  for (const auto& zone : OrderedZones()) TestAllLevelDatas(*zone);
}
void LevelDataTester::TestAllLevelDatas(const WalkedZone& zone) {
  for (const auto& level : LevelsOf(zone)) TestLevelData(*level);
}
void LevelDataTester::TestLevelData(const LevelData& level) {
  for (const auto& part : level.PartDataList) PartDataTester::TestPartData(part);
}

void ZoneDataTester::TestAllZoneDatas() {
  for (const auto& zone : OrderedZones()) TestZoneData(*zone);
}
void ZoneDataTester::TestZoneData(const WalkedZone& zone) {
  for (const auto& level : LevelsOf(zone)) LevelDataTester::TestLevelData(*level);
}

// Does not stop at a bad level: each one adds at most one error, as its first exception ends its
// checks, and the walk goes on with the next. Counts include the zones and levels that failed.
ContentWalkReport WalkAllContent() {
  ContentWalkReport report;
  // Puts the file name before the detail when the error has one. Errors thrown in this code carry
  // no file, so only their detail is shown.
  auto describe = [](const std::exception& e) {
    if (const auto* content = dynamic_cast<const content::ContentError*>(&e))
      return content->File().empty() ? content->Detail() : content->File() + ": " + content->Detail();
    return std::string(e.what());
  };
  std::vector<std::shared_ptr<WalkedZone>> zones;
  try {
    zones = OrderedZones();
  } catch (const std::exception& e) {
    // Without the chain there is nothing to walk, so the report holds this single error, and the
    // game files are not walked either.
    report.Errors.push_back(describe(e));
    return report;
  }
  for (const auto& zone : zones) {
    ++report.Zones;
    if (!zone->LevelsData) {
      report.Errors.push_back(fmt::format("zone {} has no level list", zone->Id));
      continue;
    }
    for (const auto& header : *zone->LevelsData) {
      ++report.Levels;
      try {
        // A temporary level around the header, made just to load its data in full before the parts
        // are checked.
        Level level(zone->Id, header, false, false, false, 0, 0);
        ZoneDataManager::EnsureLevelDataFullLoad(level);
        const auto& data = level.Data();
        if (!data || data->PartDataList.empty())
          throw content::ContentError({}, fmt::format("level {} has no parts", header->Id));
        // Added before the parts are tested, so the parts of a level that then fails are counted
        // too.
        report.Parts += static_cast<int64_t>(data->PartDataList.size());
        PartDataTester::TestAllPartDatas(*data);
      } catch (const std::exception& e) {
        report.Errors.push_back(fmt::format("level {}: {}", header->Id, describe(e)));
      }
    }
  }
  for (auto& error : WalkGameFiles()) report.Errors.push_back(std::move(error));
  return report;
}

// Both outcomes are logged at info level, so a failure shows only in the text and the returned
// value. Have 3 and must 5 log the fail message followed by "h=3 m=5".
bool TestUtilities::TestEquality(int64_t have, int64_t must, const std::string& failMessage,
                                 const std::string& doneMessage) {
  const bool equal = have == must;
  if (equal) engine::Log::Get("tests")->info("{}", doneMessage);
  else engine::Log::Get("tests")->info("{}: h={} m={}", failMessage, have, must);
  return equal;
}

bool TestUtilities::TestTrue(bool condition, const std::string& failMessage, const std::string& doneMessage) {
  engine::Log::Get("tests")->info("{}", condition ? doneMessage : failMessage);
  return condition;
}

namespace {
// Makes a 70 x 70 button at `x` on the parent's horizontal axis, with a label stretched over it.
engine::GameObject* TestButton(const std::string& name, engine::Transform& parent, float x, const char* sprite,
                               const std::string& label, std::function<void()> onClick) {
  engine::GameObject* go = engine::RectTransform::CreateObject(name);
  go->GetTransform().SetParent(&parent, false);
  auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
  rect.SetLocalPosition({x, 0, 0});
  rect.SetSizeDelta({70, 70});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(framework::Utilities::LoadSprite<engine::Sprite>(sprite));
  auto* button = go->AddComponent<engine::Button>();
  button->OnClick().SetListener(std::move(onClick));
  engine::GameObject* text = engine::RectTransform::CreateObject("text");
  text->GetTransform().SetParent(&go->GetTransform(), false);
  auto& textRect = static_cast<engine::RectTransform&>(text->GetTransform());
  textRect.SetAnchorMin({0, 0});
  textRect.SetAnchorMax({1, 1});
  textRect.SetSizeDelta({0, 0});
  auto* t = text->AddComponent<engine::Text>();
  t->SetFontSize(1);
  t->SetResizeTextForBestFit(true);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The label covers the whole button and must not catch the clicks meant for it.
  t->SetRaycastTarget(false);
  t->SetText(label);
  return go;
}
}  // namespace

// Lays the level buttons and then the exit button in one row, 70 apart, which is a button's width,
// so they touch. For 3 levels they stand at -105, -35 and 35, with exit at 105; for none, exit
// alone stands at 0.
void TestLevelMenu::Init(int32_t levelsCount) {
  const float n = static_cast<float>(levelsCount);
  for (int32_t i = 0; i < levelsCount; ++i)
    TestButton("testLevelWidget_" + std::to_string(i), GetTransform(), 70.0f * static_cast<float>(i) - 35.0f * n,
               "tileA", std::to_string(i), [this, i] { OnButtonClicked(i); });
  TestButton("testExit", GetTransform(), 35.0f * n, "tileB", "exit", [this] { OnCancelClicked(); });
}

void TestLevelMenu::OnButtonClicked(int32_t index) {
  // With nobody listening the click is ignored and the menu stays open.
  if (LevelClicked.ListenerCount() == 0) return;
  LevelClicked.Invoke(index);
  // The menu closes after the listeners have been told which level was clicked.
  engine::Destroy(&GetGameObject());
}

// Closes the menu without raising LevelClicked, so listeners are not told of a cancel.
void TestLevelMenu::OnCancelClicked() { engine::Destroy(&GetGameObject()); }

// Puts five rect transforms under a plain transform, at local x 0, 10, 20, 30 and 40. The root
// joins this object last, once its children are placed, so the result shows how their local
// positions come through the reparenting.
void LocalPositionTester::Start() {
  engine::GameObject* root = engine::GameObject::Create("transform_obj");
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* child = engine::RectTransform::CreateObject("rect_transform_obj");
    child->GetTransform().SetParent(&root->GetTransform(), true);
    child->GetTransform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
  }
  root->GetTransform().SetParent(&GetTransform(), true);
}

}  // namespace devtools
