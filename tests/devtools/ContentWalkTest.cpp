// The content walk over a zone chain made for the test: zones 0 -> 5 -> 2
// (our zone files start every chain at zone 0) are walked in that order,
// every level of each, and the last of the chain is the facade's zone
// afterwards.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <regex>

#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "devtools/ContentWalkers.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class ContentWalkChain : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(GAME_TEST_ASSETS_DIR, assets_.Path(), fs::copy_options::recursive);
    const fs::path zones = assets_.Path() / "Zones";
    const std::string info = Read(zones / "zone0" / "Zone_Info.xml");
    const std::string level = Read(zones / "zone0" / "level00000.xml");
    // Zone 0, then 5, then 2; 5 and 2 with one level each, zone 0's first.
    Write(zones / "zone0" / "Zone_Info.xml", Chain(info, 0, -1, 5, ""));
    for (const auto& [id, prev, next] : {std::tuple{5, 0, 2}, std::tuple{2, 5, -1}}) {
      const std::string file = fmt::format("level{:05}", id * 10000);
      Write(zones / ("zone" + std::to_string(id)) / "Zone_Info.xml", Chain(info, id, prev, next, file));
      Write(zones / ("zone" + std::to_string(id)) / (file + ".xml"),
            std::regex_replace(level, std::regex(R"(<id value="0"/>)"), fmt::format(R"(<id value="{}"/>)", id * 10000)));
    }
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(assets_.Path());
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
  }
  void TearDown() override {
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    engine::Resources::SetRoot(previousRoot_);
  }

  // The zone file with its id, its neighbours and (when given) one level.
  static std::string Chain(std::string info, int id, int prev, int next, const std::string& onlyFile) {
    info = std::regex_replace(info, std::regex(R"(<id value="-?\d+"/>)"), fmt::format(R"(<id value="{}"/>)", id));
    info = std::regex_replace(info, std::regex(R"(<next_id value="-?\d+"/>)"), fmt::format(R"(<next_id value="{}"/>)", next));
    info = std::regex_replace(info, std::regex(R"(<prev_id value="-?\d+"/>)"), fmt::format(R"(<prev_id value="{}"/>)", prev));
    if (!onlyFile.empty()) {
      info = std::regex_replace(info, std::regex(R"(<files>[\s\S]*</files>)"),
                                fmt::format(R"(<files><file name="{}"/></files>)", onlyFile));
      info = std::regex_replace(info, std::regex(R"(<last_level_id value="\d+"/>)"),
                                fmt::format(R"(<last_level_id value="{}"/>)", id * 10000));
    }
    return info;
  }

  test_support::TempFolder assets_{"walk_chain"};
  fs::path previousRoot_;
};

TEST_F(ContentWalkChain, ZonesAreWalkedInChainOrderAndTheLastStaysCurrent) {
  std::vector<int64_t> order;
  for (const auto& zone : devtools::OrderedZones()) order.push_back(zone->Id);
  EXPECT_EQ(order, (std::vector<int64_t>{0, 5, 2}));
  ASSERT_NE(ZoneDataManager::CurrentZoneData(), nullptr);
  EXPECT_EQ(ZoneDataManager::CurrentZoneData()->Id, 2);
  EXPECT_NO_THROW(devtools::ZoneDataTester::TestAllZoneDatas());
  EXPECT_NO_THROW(devtools::LevelDataTester::TestAllLevelDatas());
  EXPECT_NO_THROW(devtools::PartDataTester::TestAllPartDatas());
  EXPECT_EQ(ZoneDataManager::CurrentZoneData()->Id, 2);
  // The shipped chests and quests name levels this chain does not have: the
  // zones and levels themselves add no error to those of the other files.
  const auto report = devtools::WalkAllContent();
  EXPECT_EQ(report.Errors, devtools::WalkGameFiles());
  EXPECT_EQ(report.Zones, 3);
  EXPECT_GE(report.Levels, 3);
}

TEST_F(ContentWalkChain, AMissingZoneOfTheChainStopsTheWalkNamingIt) {
  fs::remove_all(assets_.Path() / "Zones" / "zone2");
  EXPECT_THROW(devtools::ZoneDataTester::TestAllZoneDatas(), content::ContentError);
  const auto report = devtools::WalkAllContent();
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Errors[0].find("zone 2: "), std::string::npos) << report.Errors[0];
  EXPECT_NE(report.Errors[0].find("zone2/Zone_Info"), std::string::npos) << report.Errors[0];
}

}  // namespace
