// Loading a zone of 100 levels and readying one for play, beside a plain read
// of the same bytes from disk. The zone is generated into a temporary folder
// by this run.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/XMLZonesLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 100;

std::string LevelText(int id) {
  std::string ice;
  for (int c = 0; c < 9; ++c) ice += fmt::format(R"(<column index="{}" state="HalfBroken"/>)", c);
  return fmt::format(R"(<!-- generated level {0} -->
<level_data>
  <id value="{0}"/>
  <type value="{1}"/>
  <parts>
    <part id="1">
      <grid_data>
        <rows value="9"/>
        <columns value="9"/>
        <blocked_cells><row index="4" columns="0,8"/></blocked_cells>
        <cell_effects>
          <effect type="Ice"><row index="2">{2}</row><row index="3">{2}</row></effect>
          <effect type="Pinned"><row index="6"><column index="2"/><column index="6" state="Permanent"/></row></effect>
        </cell_effects>
        <spawn_cells><gravity value="Bottom"><row index="8" columns="0,1,2,3,4,5,6,7,8"/></gravity></spawn_cells>
        <stop_cells><gravity value="Bottom"><row index="0" columns="0,1,2,3,4,5,6,7,8"/></gravity></stop_cells>
      </grid_data>
      <required_resources>
        <required_resource type="Ice" count_type="Variable"/>
        <required_resource type="Timber" value="20"/>
      </required_resources>
      <available_steps value="25"/>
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
        <row index="1"><column index="1" shape="G1"/><column index="2" shape="Stone" non_mix="true"/></row>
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
                     id, id % 7 == 3 ? "Plot" : "Houseless", ice);
}

struct GeneratedZone {
  fs::path root;
  std::vector<fs::path> files;
  std::size_t bytes = 0;

  GeneratedZone() {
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
    engine::Resources::SetRoot(root);
    engine::Log::SetLevel(spdlog::level::warn);
  }
  ~GeneratedZone() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
    files.push_back(p);
    bytes += text.size();
  }
};

GeneratedZone& Zone() {
  static GeneratedZone zone;
  return zone;
}

// The baseline: every byte the readers take, read from disk once.
std::size_t PlainRead() {
  std::size_t total = 0;
  for (const auto& p : Zone().files) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    total += ss.str().size();
  }
  // Readying a level reads its file a second time.
  std::ifstream again(Zone().files.front(), std::ios::binary);
  std::ostringstream ss;
  ss << again.rdbuf();
  return total + ss.str().size();
}

double PlainReadSeconds() {
  static const double seconds = [] {
    constexpr int kRounds = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(PlainRead());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
  }();
  return seconds;
}

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Zone().bytes));
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_LoadZoneOf100LevelsAndReadyOne(benchmark::State& state) {
  const double baseline = PlainReadSeconds();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    XMLZonesLoader loader("Zones");
    auto zone = loader.LoadZoneFromDirectory("Zones/zone0");
    auto& level = *zone->LevelsData->at(kLevels / 2);
    loader.LoadLevelData(0, level);
    benchmark::DoNotOptimize(level.IsFullyLoaded);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Zone().bytes));
  state.counters["x_plain_read"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_LoadZoneOf100LevelsAndReadyOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
