// The shipped content: every file under assets/Zones loads through the real
// readers, without a single logged error.

#include <gtest/gtest.h>

#include <limits>

#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "board/ShapeUtils.h"
#include "content/Level.h"
#include "content/XMLZonesLoader.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "ContentTestSupport.h"

namespace {

class ShippedContent : public content_test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    UseRoot(GAME_TEST_ASSETS_DIR);
  }
};

TEST_F(ShippedContent, EveryZoneFileLoadsThroughTheReaders) {
  namespace fs = std::filesystem;
  std::set<std::string> read;  // resource files the readers took, relative to assets/
  auto mark = [&](const std::string& resource, const char* extension) {
    if (fs::exists(fs::path(GAME_TEST_ASSETS_DIR) / (resource + extension))) read.insert(resource + extension);
  };

  // The global tables, read at start-up.
  ASSERT_TRUE(ZoneDataManager::GlobalFortuneData());
  ASSERT_TRUE(ZoneDataManager::ScoreData());
  EXPECT_FALSE(ZoneDataManager::GetEnabledSuperTypes().empty());
  EXPECT_GT(ZoneDataManager::PetLevelRewardDataCollection()->GetSkinUnlockLevelNumber(PetSkinType::Adept), 0);
  mark("Zones/fortune", ".xml");
  mark("Zones/super_bundles_unlock", ".xml");
  mark("Zones/score_data", ".json");
  mark("Zones/extra_level_reward_datas/pet_level_reward_data", ".json");
  // The map's plot data is the map's to read (meta_tests load it); here it
  // must at least be a plot list.
  {
    pugi::xml_document plot;
    ASSERT_TRUE(plot.load_file((fs::path(GAME_TEST_ASSETS_DIR) / "Zones/plot_data.xml").c_str()));
    EXPECT_FALSE(plot.select_nodes("/plot_datas/plot_data").empty());
    mark("Zones/plot_data", ".xml");
  }

  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();  // zone checks included
  ASSERT_FALSE(zones.empty()) << ZoneDataManager::XmlLoader().LastLoadError();
  EXPECT_EQ(zones.front()->Id(), 0);
  int64_t expectedNumber = 1;
  for (const auto& zone : zones) {
    const auto& data = *zone->Data();
    const std::string dir = "Zones/zone" + std::to_string(data.Id);
    mark(dir + "/Zone_Info", ".xml");
    mark(dir + "/KingLevelRewards", ".xml");
    ASSERT_TRUE(data.LevelsData);
    for (const auto& header : *data.LevelsData) {
      mark(dir + "/" + XMLZonesLoader::LevelFileName(header->Id), ".xml");
      Level level(data.Id, header, false, false, false, 0, 0);
      ASSERT_NO_THROW(ZoneDataManager::EnsureLevelDataFullLoad(level)) << header->Id;
      const auto& full = *level.Data();
      EXPECT_TRUE(full.IsFullyLoaded);
      ASSERT_FALSE(full.PartDataList.empty()) << header->Id;
      ASSERT_TRUE(full.LevelScoreData && full.LevelScoreData->ScoreToStageIdx) << header->Id;
      const auto& stars = *full.LevelScoreData->ScoreToStageIdx;
      EXPECT_TRUE(stars[0] < stars[1] && stars[1] < stars[2]) << header->Id;
      for (const auto& part : full.PartDataList) {
        EXPECT_TRUE(part.AvailableSteps > 0 || part.AvailableTimeSpan.count() > 0) << header->Id;
        EXPECT_TRUE(part.GridData->SpawnCells && !part.GridData->SpawnCells->empty()) << header->Id;
        if (full.Type != LevelType::King) {
          EXPECT_FALSE(part.ReqiuredResourceDatas.empty()) << header->Id;
        }
      }
      if (full.Type == LevelType::King) {
        EXPECT_TRUE(full.KingReqiuredResourceData) << header->Id;
        EXPECT_LT(level.Number(), 0);
      } else {
        EXPECT_EQ(level.Number(), expectedNumber++) << header->Id;
      }
    }
    auto rewards = ZoneDataManager::GetZoneLevelRewardDataCollection(data.Id);
    if (rewards->LevelNumberToRewardData()) mark(dir + "/level_reward_data", ".json");
  }

  // Every file under assets/Zones is one the readers took.
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_TEST_ASSETS_DIR) / "Zones")) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), GAME_TEST_ASSETS_DIR).generic_string();
    EXPECT_TRUE(read.contains(rel)) << rel << " is read by no reader";
  }
  EXPECT_EQ(Log().find("error "), std::string::npos) << Log();
}

TEST_F(ShippedContent, ZoneZeroGrowsInDifficulty) {
  auto zone = ZoneManager::GetInstance().GetZone(0, true);
  ASSERT_TRUE(zone);
  const auto& levels = *zone->Data()->LevelsData;
  ASSERT_GE(zone->Data()->NonKingCount(), 10);
  EXPECT_GE(zone->Data()->KingCount(), 1);
  std::set<CellEffectType> seen;
  std::vector<std::set<CellEffectType>> newByLevel;
  for (const auto& level : levels) {
    std::set<CellEffectType> fresh;
    for (const auto& part : level->PartDataList)
      if (part.GridData->CellEffects)
        for (const auto& [type, rows] : *part.GridData->CellEffects)
          if (seen.insert(type).second) fresh.insert(type);
    newByLevel.push_back(fresh);
  }
  EXPECT_TRUE(newByLevel[0].empty() && newByLevel[1].empty() && newByLevel[2].empty());  // plain pieces first
  auto firstLevelWith = [&](CellEffectType t) {
    for (std::size_t i = 0; i < newByLevel.size(); ++i)
      if (newByLevel[i].contains(t)) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GT(firstLevelWith(CellEffectType::Ice), 2);
  EXPECT_GT(firstLevelWith(CellEffectType::Pinned), firstLevelWith(CellEffectType::Ice));
  EXPECT_GT(firstLevelWith(CellEffectType::Plate), firstLevelWith(CellEffectType::Pinned));
}

// What a player meets on each shipped board.
class ShippedBoards : public ShippedContent {
 protected:
  // The directions the level's pieces may fall in: the default, and those its
  // steps controller turns the board to.
  static std::set<GravityDirect> Gravities(int64_t zoneId, const LevelData& level, const LevelData::PartData& part) {
    std::set<GravityDirect> out{part.GridData->DefaultGravity};
    const std::string file = content_test::ReadFile(std::filesystem::path(GAME_TEST_ASSETS_DIR) /
                                                    ("Zones/zone" + std::to_string(zoneId) + "/" +
                                                     XMLZonesLoader::LevelFileName(level.Id) + ".xml"));
    if (file.find(StepsCtrlRegistry::GravityUpDownSwitch2Turn) != std::string::npos)
      out.insert({GravityDirect::Top, GravityDirect::Bottom});
    if (file.find(StepsCtrlRegistry::GravityClockwiseSwitch1Turn) != std::string::npos ||
        file.find(StepsCtrlRegistry::RandomGravity) != std::string::npos)
      out.insert({GravityDirect::Top, GravityDirect::Left, GravityDirect::Right, GravityDirect::Bottom});
    return out;
  }

  static const CellEffectTemplate* EffectAt(const Grid::GridData& grid, CellEffectType type, int32_t r, int32_t c) {
    const auto* rows = grid.CellEffects->TryGet(type);
    const auto* columns = rows ? rows->TryGet(r) : nullptr;
    return columns ? columns->TryGet(c) : nullptr;
  }

  // A frozen cell holds its piece for good or until the blocker breaks: ice,
  // and a pin that never comes off.
  static bool Frozen(const Grid::GridData& grid, int32_t r, int32_t c) {
    if (EffectAt(grid, CellEffectType::Ice, r, c)) return true;
    const auto* pin = EffectAt(grid, CellEffectType::Pinned, r, c);
    const auto* state = pin ? pin->Parameters.TryGet("state") : nullptr;
    return state && *state == "Permanent";
  }

  // Pieces cannot pass a line across the board whose cells are all blocked or
  // frozen; the cells beyond such a line need spawn cells of their own.
  // Answers the first line that cuts free cells off from every spawn cell, or -1.
  static int CutOffLine(const Grid::GridData& grid, GravityDirect g) {
    const bool vertical = g == GravityDirect::Bottom || g == GravityDirect::Top;
    const int lines = vertical ? grid.Rows : grid.Columns;
    const int cells = vertical ? grid.Columns : grid.Rows;
    // Lines from where pieces come to where they fall.
    const bool descending = g == GravityDirect::Bottom || g == GravityDirect::Left;
    const auto* spawn = grid.SpawnCells->TryGet(g);
    auto isSpawn = [&](int32_t r, int32_t c) {
      const auto* columns = spawn ? spawn->TryGet(r) : nullptr;
      return columns && columns->contains(c);
    };
    bool hasFree = false;
    bool hasSpawn = false;
    int closedAt = -1;
    for (int k = 0; k <= lines; ++k) {
      const int line = descending ? lines - 1 - k : k;
      bool closed = k == lines;  // the far edge ends the last region
      if (!closed) {
        closed = true;
        for (int j = 0; j < cells; ++j) {
          const int32_t r = vertical ? line : j;
          const int32_t c = vertical ? j : line;
          if (XMLZonesLoader::IsBlockedCell(grid, r, c) || Frozen(grid, r, c)) continue;
          closed = false;
          hasFree = true;
          hasSpawn |= isSpawn(r, c);
        }
      }
      if (!closed) continue;
      if (hasFree && !hasSpawn) return closedAt;
      hasFree = hasSpawn = false;
      closedAt = line;
    }
    return -1;
  }

  // Matches a goal takes: one per piece, plate or removed blocker, one per
  // strength of each ice.
  static double GoalWork(const Grid::GridData& grid, const LevelData::RequiredResourceData& goal) {
    if (goal.Type != ShapeType::Ice) return goal.Required;
    double hits = 0;
    for (const auto& [row, columns] : grid.CellEffects->at(CellEffectType::Ice)) {
      for (const auto& [column, ice] : columns) {
        const auto* state = ice.Parameters.TryGet("state");
        hits += !state || *state == "NotBroken" ? 2 : (*state == "HalfBroken" ? 1 : 0);
      }
    }
    return hits;
  }
};

TEST_F(ShippedBoards, EveryBoardIsPlayable) {
  for (const auto& zone : ZoneManager::GetInstance().GetAllZonesOrdered()) {
    for (const auto& header : *zone->Data()->LevelsData) {
      Level level(zone->Id(), header, false, false, false, 0, 0);
      ZoneDataManager::EnsureLevelDataFullLoad(level);
      const LevelData& data = *level.Data();
      for (const auto& part : data.PartDataList) {
        const auto& grid = *part.GridData;
        const std::string where = fmt::format("level {} part {}", data.Id, part.Id);
        // A phone board.
        EXPECT_TRUE(grid.Rows >= 5 && grid.Rows <= 10 && grid.Columns >= 5 && grid.Columns <= 10) << where;
        EXPECT_GE(grid.AvailableCellCount, 25) << where;
        // Pieces enter and settle under every gravity the level takes, and no
        // entry cell is frozen shut.
        for (GravityDirect g : Gravities(zone->Id(), data, part)) {
          const std::string at = where + " gravity " + framework::EnumToString(g);
          const auto* spawn = grid.SpawnCells->TryGet(g);
          const auto* stop = grid.StopCells->TryGet(g);
          ASSERT_TRUE(spawn && stop) << at;
          int spawnCount = 0;
          for (const auto& [r, columns] : *spawn) {
            for (int32_t c : columns) {
              ++spawnCount;
              EXPECT_FALSE(Frozen(grid, r, c)) << at << ": spawn cell (" << r << ";" << c << ") is frozen";
            }
          }
          EXPECT_GT(spawnCount, 0) << at;
          EXPECT_EQ(CutOffLine(grid, g), -1) << at << ": the cells beyond this line never get new pieces";
          EXPECT_FALSE(stop->empty()) << at;
        }
        // Enough kinds of pieces to match, and chances that add up.
        ASSERT_TRUE(part.ShapesGenerateData) << where;
        double sum = 0;
        int kinds = 0;
        for (const auto& [type, chance] : *part.ShapesGenerateData) {
          sum += chance;
          if (chance > 0) ++kinds;
        }
        EXPECT_NEAR(sum, 1.0, 0.05) << where;
        EXPECT_GE(kinds, 3) << where;
        if (data.Type == LevelType::King) {
          EXPECT_GT(part.AvailableTimeSpan.count(), 0) << where;
          continue;
        }
        // Every goal can be reached on this board.
        for (const auto& goal : part.ReqiuredResourceDatas) {
          const std::string what = where + " goal " + framework::EnumToString(goal.Type);
          EXPECT_GT(goal.Required, 0) << what;
          // A resource comes from the generator, or is dug out: then as many
          // objects of it lie buried as the goal asks for.
          int buried = 0;
          if (part.DiggedSpawnDatas)
            for (const auto& object : *part.DiggedSpawnDatas) buried += object.Type == goal.Type ? 1 : 0;
          if (ShapeUtils::IsResource(goal.Type) && buried == 0) {
            EXPECT_GT(part.ShapesGenerateData->TryGet(goal.Type) ? *part.ShapesGenerateData->TryGet(goal.Type) : 0.f,
                      0.f)
                << what << " is never generated";
          }
          if (goal.Type == ShapeType::Chest || buried > 0) {
            EXPECT_GE(buried, goal.Required) << what << ": fewer buried than asked for";
          }
          if (goal.Type == ShapeType::Plate) {
            // Plates only spread from a plate.
            const auto* plates = grid.CellEffects->TryGet(CellEffectType::Plate);
            int seeds = 0;
            if (plates)
              for (const auto& [r, columns] : *plates) seeds += static_cast<int>(columns.size());
            EXPECT_GT(seeds, 0) << what;
          }
        }
        // Moves, or a clock on a timed level.
        if (part.AvailableSteps <= 0) {
          EXPECT_GT(part.AvailableTimeSpan.count(), 0) << where << ": neither moves nor time";
        }
      }
    }
  }
}

TEST_F(ShippedBoards, GoalsFitTheMovesAndGrowFromLevelToLevel) {
  auto zone = ZoneManager::GetInstance().GetZone(0, true);
  ASSERT_TRUE(zone);
  double previous = 0;
  int32_t previousStar = 0;
  std::set<CellEffectType> seen;
  for (const auto& header : *zone->Data()->LevelsData) {
    if (header->Type == LevelType::King) continue;
    Level level(0, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(level);
    const LevelData& data = *level.Data();
    double work = 0;
    int32_t moves = 0;
    bool bringsNew = false;
    for (const auto& part : data.PartDataList) {
      for (const auto& goal : part.ReqiuredResourceDatas) work += GoalWork(*part.GridData, goal);
      moves += part.AvailableSteps;
      for (const auto& [type, rows] : *part.GridData->CellEffects) bringsNew |= seen.insert(type).second;
    }
    ASSERT_GT(moves, 0) << data.Id;
    const double perMove = work / moves;
    // About two goal pieces a move is what a good player manages on these boards.
    EXPECT_LE(perMove, 2.0) << "level " << data.Id << ": " << work << " in " << moves << " moves";
    // A level that brings in a new blocker may ease off to teach it; the others only get harder.
    if (!bringsNew) {
      EXPECT_GE(perMove, previous) << "level " << data.Id;
    }
    previous = perMove;
    const int32_t star = (*data.LevelScoreData->ScoreToStageIdx)[0];
    EXPECT_GE(star, previousStar) << "level " << data.Id;
    previousStar = star;
  }
}

// The mechanics a level asks the player to learn: its blockers, buried
// objects, pre-placed shapes, builders events, a steps controller, spawn
// groups and a time limit.
std::set<std::string> Mechanics(const LevelData& level, const std::string& file) {
  std::set<std::string> out;
  if (file.find("<steps_controller") != std::string::npos) out.insert("steps controller");
  if (level.Type == LevelType::King) out.insert("time limit");
  for (const auto& part : level.PartDataList) {
    for (const auto& [type, rows] : *part.GridData->CellEffects)
      if (!part.DiggedSpawnDatas || type != CellEffectType::Cloud) out.insert(framework::EnumToString(type));
    if (part.DiggedSpawnDatas && !part.DiggedSpawnDatas->empty()) out.insert("buried objects");
    // Plain pieces set in place (a tutorial's first swap) are nothing new to learn.
    if (part.RowToColumnToShapeSpawnData)
      for (const auto& [row, columns] : *part.RowToColumnToShapeSpawnData)
        for (const auto& [column, spawn] : columns)
          if (!ShapeUtils::IsResource(spawn.Type)) out.insert("pre-placed shapes");
    if (part.EventsBuildersData && !part.EventsBuildersData->empty()) out.insert("builders events");
    if (!part.GroupToGroupPopData.empty()) out.insert("spawn groups");
  }
  return out;
}

// Zone 0 teaches one thing at a time, with what the build can play: no
// gravity steps (they come with the match engine's steps controllers), no
// builders events and no spawn groups yet; the goals per move rise gently.
TEST_F(ShippedBoards, ZoneZeroBringsOneMechanicAtATimeAndRisesGently) {
  auto zone = ZoneManager::GetInstance().GetZone(0, true);
  ASSERT_TRUE(zone);
  // Pre-placed pieces give a tutorial the move it teaches.
  const std::set<std::string> playable = {"Ice", "Pinned", "Plate", "Cloud", "buried objects", "time limit",
                                          "pre-placed shapes"};
  std::set<std::string> seen;
  double previous = 0;
  bool first = true;
  for (const auto& header : *zone->Data()->LevelsData) {
    Level level(0, header, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(level);
    const LevelData& data = *level.Data();
    int fresh = 0;
    const std::string file = content_test::ReadFile(std::filesystem::path(GAME_TEST_ASSETS_DIR) /
                                                    ("Zones/zone0/" + XMLZonesLoader::LevelFileName(data.Id) + ".xml"));
    for (const auto& m : Mechanics(data, file)) {
      EXPECT_TRUE(playable.contains(m)) << "level " << data.Id << " needs " << m;
      if (seen.insert(m).second) ++fresh;
    }
    EXPECT_LE(fresh, 1) << "level " << data.Id << " brings " << fresh << " new mechanics";
    if (data.Type == LevelType::King) continue;
    double work = 0;
    int32_t moves = 0;
    for (const auto& part : data.PartDataList) {
      for (const auto& goal : part.ReqiuredResourceDatas) work += GoalWork(*part.GridData, goal);
      moves += part.AvailableSteps;
    }
    const double perMove = work / moves;
    if (!first) {
      EXPECT_LE(perMove, previous + 0.2) << "level " << data.Id << ": a steep rise from " << previous << " to " << perMove;
    }
    first = false;
    previous = perMove;
  }
}

// What a player meets for the first time on a level, one name per thing to
// learn: each blocker (both strengths of ice and both kinds of pin count as
// one), buried objects, each piece set on the board or dropped in by a spawn
// group, each steps controller, builders events and the clock.
std::set<std::string> Novelties(const LevelData& level, const std::string& file) {
  std::set<std::string> out;
  if (const auto at = file.find("<steps_controller name=\""); at != std::string::npos) {
    const auto from = at + std::string("<steps_controller name=\"").size();
    out.insert("steps controller " + file.substr(from, file.find('"', from) - from));
  }
  for (const auto& part : level.PartDataList) {
    if (level.Type == LevelType::King || part.AvailableSteps <= 0) out.insert("time limit");
    for (const auto& [type, rows] : *part.GridData->CellEffects)
      if (!part.DiggedSpawnDatas || type != CellEffectType::Cloud) out.insert(framework::EnumToString(type));
    if (part.DiggedSpawnDatas && !part.DiggedSpawnDatas->empty()) out.insert("buried objects");
    if (part.RowToColumnToShapeSpawnData)
      for (const auto& [row, columns] : *part.RowToColumnToShapeSpawnData)
        for (const auto& [column, spawn] : columns)
          if (!ShapeUtils::IsResource(spawn.Type)) out.insert(framework::EnumToString(spawn.Type));
    for (const auto& [group, pop] : part.GroupToGroupPopData)
      for (const auto& [type, data] : pop.TypeToTypePopData) out.insert(framework::EnumToString(type));
    if (part.EventsBuildersData && !part.EventsBuildersData->empty()) out.insert("builders events");
  }
  return out;
}

// Every level of the zones up to `lastZone`, in play order, with its file's text.
template <typename Fn>
void ForEachLevelFile(int64_t lastZone, Fn&& fn) {
  for (const auto& zone : ZoneManager::GetInstance().GetAllZonesOrdered()) {
    if (zone->Id() > lastZone) break;
    for (const auto& header : *zone->Data()->LevelsData) {
      Level level(zone->Id(), header, false, false, false, 0, 0);
      ZoneDataManager::EnsureLevelDataFullLoad(level);
      const LevelData& data = *level.Data();
      fn(zone->Id(), data,
         content_test::ReadFile(std::filesystem::path(GAME_TEST_ASSETS_DIR) /
                                ("Zones/zone" + std::to_string(zone->Id()) + "/" + XMLZonesLoader::LevelFileName(data.Id) +
                                 ".xml")));
    }
  }
}

// Each mechanic comes in on a level built around it, before later levels mix
// it with the others: no level brings two new ones at once.
TEST_F(ShippedBoards, EachMechanicArrivesOnALevelOfItsOwn) {
  std::set<std::string> seen;
  ForEachLevelFile(std::numeric_limits<int64_t>::max(), [&](int64_t, const LevelData& data, const std::string& file) {
    std::string fresh;
    for (const auto& m : Novelties(data, file))
      if (seen.insert(m).second) fresh += (fresh.empty() ? "" : ", ") + m;
    EXPECT_EQ(fresh.find(", "), std::string::npos) << "level " << data.Id << " brings " << fresh << " at once";
  });
}

// What a level of the later zones asks the player to learn: the mechanics
// above, the direction its pieces fall in, its steps controller by name, a
// shift charged by moves, and each goal that is not a plain resource (a
// buried resource is learnt with the buried objects).
std::set<std::string> ChainMechanics(const LevelData& level, const std::string& file) {
  std::set<std::string> out = Mechanics(level, file);
  out.erase("steps controller");
  for (std::string_view name : {StepsCtrlRegistry::RandomGravity, StepsCtrlRegistry::GravityUpDownSwitch2Turn,
                                StepsCtrlRegistry::GravityClockwiseSwitch1Turn})
    if (file.find(name) != std::string::npos) out.insert(std::string(name));
  if (file.find("collect_type=\"Step\"") != std::string::npos) out.insert("shift by moves");
  for (const auto& part : level.PartDataList) {
    if (part.GridData->DefaultGravity != GravityDirect::Bottom)
      out.insert("gravity " + framework::EnumToString(part.GridData->DefaultGravity));
    for (const auto& goal : part.ReqiuredResourceDatas)
      if (!ShapeUtils::IsResource(goal.Type))
        out.insert("goal " + framework::EnumToString(goal.Type) + " " + framework::EnumToString(goal.RequiredType));
  }
  return out;
}

// The peaks bring one thing at a time over what the valley and the coast
// taught (a level built around it), then mix them; between them the three
// zones have every gravity, buried objects and the snow, chest and gull
// goals.
TEST_F(ShippedBoards, ThePeaksBringOneMechanicAtATimeThenMixThem) {
  std::set<std::string> seen;
  ForEachLevelFile(2, [&](int64_t zoneId, const LevelData& data, const std::string& file) {
    std::string fresh;
    int count = 0;
    for (const auto& m : ChainMechanics(data, file))
      if (seen.insert(m).second) fresh += (count++ ? ", " : "") + m;
    if (zoneId == 2) {
      EXPECT_LE(count, 1) << "level " << data.Id << " brings " << fresh;
    }
  });
  const std::vector<std::string> taught = {
      "gravity Left",
      "gravity Right",
      "gravity Top",
      std::string(StepsCtrlRegistry::RandomGravity),
      std::string(StepsCtrlRegistry::GravityUpDownSwitch2Turn),
      std::string(StepsCtrlRegistry::GravityClockwiseSwitch1Turn),
      "buried objects",
      "shift by moves",
      "goal Cloud Variable",
      "goal Ice Variable",
      "goal Plate Filling",
      "goal Chest Constant",
      "goal Gul Constant",
      "goal Guided Constant",
      "goal Snowman Constant"};
  for (const auto& m : taught) EXPECT_TRUE(seen.contains(m)) << "no level brings " << m;
}

// The strengths a level's ice and pins come in: a cell without a state is a
// full ice or a plain pin.
std::set<std::string> BlockerStrengths(const std::string& file) {
  std::set<std::string> out;
  pugi::xml_document doc;
  if (!doc.load_string(file.c_str())) return out;
  for (const auto& hit : doc.select_nodes("//cell_effects/effect")) {
    const std::string type = hit.node().attribute("type").as_string();
    if (type != "Ice" && type != "Pinned") continue;
    for (auto row : hit.node().children("row")) {
      if (row.attribute("columns")) out.insert(type + " plain");
      for (auto column : row.children("column")) {
        const std::string state = column.attribute("state").as_string();
        out.insert(type + " " + (state.empty() ? "plain" : state));
      }
    }
  }
  for (const auto& hit : doc.select_nodes("//available_super_bundles/bundle"))
    out.insert(std::string("super bundle ") + hit.node().attribute("type").as_string());
  return out;
}

// Over the three zones the player meets every piece, blocker (ice at both
// strengths, both pins), the ports, each gravity and gravity change, the
// clock, every super bundle and every goal kind, each on a level built
// around it first (the two tests above hold them to that order).
TEST_F(ShippedBoards, TheThreeZonesTeachEveryKindOfPieceBlockerGravityAndGoal) {
  std::set<std::string> seen;
  ForEachLevelFile(2, [&](int64_t, const LevelData& data, const std::string& file) {
    for (const auto& sets : {Novelties(data, file), ChainMechanics(data, file), BlockerStrengths(file)})
      seen.insert(sets.begin(), sets.end());
    for (const auto& part : data.PartDataList)
      if (data.Type != LevelType::King && part.AvailableSteps <= 0) seen.insert("a clock on a level with goals");
  });
  std::vector<std::string> kinds = {
      "Gul", "Guided", "Snowman", "SnowmanStrong", "Monster", "Crystal", "Box",
      "Ice plain", "Ice HalfBroken", "Pinned plain", "Pinned Permanent", "Plate", "Cloud", "buried objects",
      "shift by moves",
      "gravity Left", "gravity Right", "gravity Top",
      std::string(StepsCtrlRegistry::RandomGravity), std::string(StepsCtrlRegistry::GravityUpDownSwitch2Turn),
      std::string(StepsCtrlRegistry::GravityClockwiseSwitch1Turn),
      "time limit", "a clock on a level with goals",
      "goal Ice Variable", "goal Plate Filling", "goal Plate Constant", "goal Cloud Variable", "goal Chest Constant",
      "goal Gul Constant", "goal Guided Constant", "goal Snowman Constant"};
  pugi::xml_document unlocks;
  ASSERT_TRUE(unlocks.load_string(
      content_test::ReadFile(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Zones/super_bundles_unlock.xml").c_str()));
  for (const auto& hit : unlocks.select_nodes("//unlock"))
    kinds.push_back(std::string("super bundle ") + hit.node().attribute("bundle_type").as_string());
  for (const auto& kind : kinds) EXPECT_TRUE(seen.contains(kind)) << "no level of zones 0 to 2 brings " << kind;
}

}  // namespace
