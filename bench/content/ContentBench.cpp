// Loading a zone of 100 varied levels and readying one for play, beside two
// baselines measured in the same run: a plain read() of the same files, and
// read() plus the XML parse. The zone is generated into a temporary folder by
// this run; the summary prints both ratios, the first against its goal of
// at most 5x.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "bench/support/RatioReporter.h"
#include "content/XMLZonesLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// Writes a set of level files plus one zone list to disk, then times three passes over that same
// data. The generated zone is a single shared object: its constructor writes the files and points
// the engine's resource root at them, and its file list drives the two baselines while the loader
// reaches the same files by relative path. The position of a file in that list equals its level
// id, which the baselines rely on to re-read the readied level. After the runs, a reporter
// callback looks the times up by benchmark name and prints the ratios.
constexpr int kLevels = 100;

// Five kinds of board in turn, so the zone holds what real zones hold: ice
// and pins, plates and builders events, a buried chest under clouds, a large
// board, and the largest board with blockers.
std::string LevelText(int id) {
  // The id alone decides the content, so each run produces the same text. With 100 levels each
  // kind comes up 20 times; id 52 gives kind 2, a 9 by 9 board with a chest.
  const int kind = id % 5;
  const int rows = kind == 3 ? 40 : kind == 4 ? 100 : kind == 1 ? 12 : 9;
  const int columns = kind == 3 ? 40 : kind == 4 ? 100 : kind == 1 ? 10 : 9;
  std::string allColumns;
  // Joins the indices with commas and no leading one: 9 columns give "0,1,2,3,4,5,6,7,8".
  for (int c = 0; c < columns; ++c) allColumns += fmt::format("{}{}", c ? "," : "", c);
  auto cells = [&](const char* extra) {
    std::string out;
    // Covers the inner columns only, 1 to columns - 2, so 9 columns give 1 to 7.
    for (int c = 1; c + 1 < columns; ++c) out += fmt::format(R"(<column index="{}"{}/>)", c, extra);
    return out;
  };
  std::string effects;
  std::string goals = R"(<required_resource type="Timber" value="20"/>)";
  std::string extra;
  switch (kind) {
    case 0:
    case 4:
      // The {0} placeholder appears twice, so one call to cells fills both ice rows.
      effects = fmt::format(R"(<effect type="Ice"><row index="2">{0}</row><row index="3">{0}</row></effect>
          <effect type="Pinned"><row index="6"><column index="2"/><column index="6" state="Permanent"/></row></effect>)",
                            cells(R"( state="HalfBroken")"));
      goals += R"(<required_resource type="Ice" count_type="Variable"/>)";
      break;
    case 1:
      effects = fmt::format(R"(<effect type="Plate"><row index="1">{0}</row><row index="2">{0}</row></effect>)", cells(""));
      goals += R"(<required_resource type="Plate" count_type="Variable"/>)";
      extra = R"(<builders_events>
        <builders_event shape="Timber" required_count="15" match_for_activation="4">
          <reward type="Boost" subtype="AddMoves" count="1" chance="0.7" radius="3"/>
          <reward type="Crystal" count="2" chance="0.3"/>
        </builders_event>
      </builders_events>)";
      break;
    case 2:
    case 3:
      extra = R"(<digged_objects>
        <object type="Chest"><first_coordinate row="1" column="1"/><second_coordinate row="2" column="2"/>
          <rewards><reward type="Crystal" count="5"/><reward type="Life" min_count="1" max_count="2" weight="3"/></rewards>
        </object>
      </digged_objects>)";
      break;
  }
  // Row indices are zero-based: stop cells go in row 0 and spawn cells in row rows - 1, both
  // across the full width. For id 10 the board is 9 by 9, the blocked cells are columns 0 and 8 of
  // row 4, and the type is Plot because 10 % 7 is 3.
  return fmt::format(R"(<!-- generated level {0} -->
<level_data>
  <id value="{0}"/>
  <type value="{1}"/>
  <parts>
    <part id="1">
      <grid_data>
        <rows value="{2}"/>
        <columns value="{3}"/>
        <blocked_cells><row index="4" columns="0,{4}"/></blocked_cells>
        <cell_effects>
          {5}
        </cell_effects>
        <spawn_cells><gravity value="Bottom"><row index="{6}" columns="{7}"/></gravity></spawn_cells>
        <stop_cells><gravity value="Bottom"><row index="0" columns="{7}"/></gravity></stop_cells>
      </grid_data>
      <required_resources>
        {8}
      </required_resources>
      <available_steps value="25"/>
      {9}
      <fortune_data>
        <hit chance="0.2" hit_required_match_chance="0.25" hit_required_collect_chance="0.25"/>
        <miss chance="0.3" miss_required_collect_chance="0.55" miss_not_required_collect_chance="0.55"/>
      </fortune_data>
      <shapes_generate_data>
        <shape type="Timber" chance="0.2"/><shape type="Dirt" chance="0.2"/><shape type="Sand" chance="0.2"/>
        <shape type="Water" chance="0.2"/><shape type="Stone" chance="0.2"/>
      </shapes_generate_data>
      <setting_shapes>
        <generic_shape id="1">Timber,Sand</generic_shape>
        <row index="5"><column index="1" shape="G1"/><column index="2" shape="Stone" non_mix="true"/></row>
      </setting_shapes>
      <group_to_group_popup_data>
        <group type="Crystal" max_total_count="3" spawn_axes="2,4">
          <shape type="Crystal" max_count="2" steps_period="3" chance="0.4"/>
        </group>
      </group_to_group_popup_data>
    </part>
  </parts>
  <level_score_data>
    <score_stage_1 value="1000"/><score_stage_2 value="2000"/><score_stage_3 value="3000"/>
  </level_score_data>
</level_data>
)",
                     id, id % 7 == 3 ? "Plot" : "Houseless", rows, columns, columns - 1, effects, rows - 1,
                     allColumns, goals, extra);
}

struct GeneratedZone {
  fs::path root;
  // Levels come first in id order, then Zone_Info.xml at index kLevels. EachFileRead indexes this
  // list by level id, so nothing may be written ahead of the levels.
  std::vector<fs::path> files;
  std::size_t bytes = 0;

  GeneratedZone() {
    // The process id keeps two runs at the same time in separate folders; the remove_all that
    // follows clears leftovers of an earlier process with the same id.
    root = fs::temp_directory_path() / ("content_bench_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path zone = root / "Zones" / "zone0";
    fs::create_directories(zone);
    std::string list;
    for (int id = 0; id < kLevels; ++id) {
      const std::string name = fmt::format("level{:05}", id);
      Write(zone / (name + ".xml"), LevelText(id));
      list += fmt::format("    <file name=\"{}\"/>\n", name);
    }
    Write(zone / "Zone_Info.xml", fmt::format(R"(<zone_data>
  <id value="0"/>
  <map_prefab_name value="bench"/>
  <map_guide_type value="Dicky"/>
  <map_transit_guide_type value="Dicky"/>
  <next_id value="-1"/>
  <prev_id value="-1"/>
  <last_level_id value="{}"/>
  <files>
{}  </files>
</zone_data>
)",
                                              kLevels - 1, list));
    // Has to happen before the loader runs, since the benchmark passes it paths such as
    // "Zones/zone0" that are relative to this root.
    engine::Resources::SetRoot(root);
    engine::Log::SetLevel(spdlog::level::warn);
  }
  ~GeneratedZone() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    fs::remove_all(root, ec);
  }
  void Write(const fs::path& p, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. Binary
    // mode keeps the file's length equal to text.size(), which is what bytes adds up.
    std::ofstream(p, std::ios::binary) << text;
    files.push_back(p);
    bytes += text.size();
  }
};

// Built on the first call and destroyed at normal program exit, which is when the folder is
// removed.
GeneratedZone& Zone() {
  static GeneratedZone zone;
  return zone;
}

// The level the bench readies for play: a buried chest under clouds.
constexpr int kReadied = kLevels / 2 + 2;

// Every file the readers take, as a plain read() into a buffer that is there
// already; the readied level's file is read twice, as the readers do.
template <typename Use>
void EachFileRead(std::vector<char>& buffer, Use&& use) {
  auto readOne = [&](const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    // One read per file, so the buffer must be at least as large as the largest file for it to be
    // taken whole.
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    // A failed read returns -1; it is raised to 0 here because the callers cast the count to
    // size_t, where -1 would become a huge length.
    use(std::max<ssize_t>(n, 0));
  };
  for (const auto& p : Zone().files) readOne(p);
  readOne(Zone().files[kReadied]);
}

std::vector<char>& Buffer() {
  // 4 << 20 is 4 MiB. The vector is allocated and zero-filled once, before the timed loops, and
  // both baselines share it.
  static std::vector<char> buffer(4 << 20);
  return buffer;
}

void BM_PlainRead(benchmark::State& state) {
  auto& buffer = Buffer();
  for (auto _ : state) {
    std::size_t total = 0;
    EachFileRead(buffer, [&](ssize_t n) { total += static_cast<std::size_t>(n); });
    benchmark::DoNotOptimize(total);
  }
  // The three benchmarks report the same byte total per iteration, so their throughput figures
  // compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Zone().bytes));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_PlainReadAndXmlParse(benchmark::State& state) {
  auto& buffer = Buffer();
  for (auto _ : state) {
    EachFileRead(buffer, [&](ssize_t n) {
      pugi::xml_document doc;
      // Parses what readOne has just placed in the buffer, before the next file overwrites it.
      // load_buffer works on its own copy, and the document is freed at the end of each call, so
      // both costs are part of the time.
      benchmark::DoNotOptimize(doc.load_buffer(buffer.data(), static_cast<std::size_t>(n)));
    });
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Zone().bytes));
}
BENCHMARK(BM_PlainReadAndXmlParse)->Unit(benchmark::kMillisecond);

void BM_LoadZoneAndReadyOneLevel(benchmark::State& state) {
  for (auto _ : state) {
    // A new loader in each iteration puts its construction and destruction inside the measured
    // time.
    XMLZonesLoader loader("Zones");
    auto zone = loader.LoadZoneFromDirectory("Zones/zone0");
    auto& level = *zone->LevelsData->at(kReadied);
    loader.LoadLevelData(0, level);
    benchmark::DoNotOptimize(level.IsFullyLoaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Zone().bytes));
}
BENCHMARK(BM_LoadZoneAndReadyOneLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Generates the zone before any benchmark starts; otherwise the first one to call Zone() would
  // do it during its own run.
  Zone();
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times& times) {
    std::printf("zone: %d levels, %zu bytes\n", kLevels, Zone().bytes);
    bench_support::RatioReporter::PrintRatio(times, "BM_LoadZoneAndReadyOneLevel", "BM_PlainRead");
    bench_support::RatioReporter::PrintRatio(times, "BM_LoadZoneAndReadyOneLevel", "BM_PlainReadAndXmlParse");
    auto load = times.find("BM_LoadZoneAndReadyOneLevel");
    auto plain = times.find("BM_PlainRead");
    // Either entry can be absent, for example when a filter leaves a benchmark out, and a zero
    // baseline would make the division meaningless. A load of 12 against 3 prints 4.00x and "met";
    // exactly 5.0 still counts as met.
    if (load != times.end() && plain != times.end() && plain->second > 0) {
      const double ratio = load->second / plain->second;
      std::printf("Zone load: %.2f ms vs %.2f ms for a plain read = %.2fx (goal: at most 5x, %s)\n", load->second,
                  plain->second, ratio, ratio <= 5.0 ? "met" : "missed");
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
