// Random and mutated level parts fed to every section reader: each either
// reads the part or throws an exception, never crashes, and what it does read
// stays inside the grid.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SectionTestUtil.h"
#include "board/GridUtils.h"
#include "content/level_sections/CellEffectsSection.h"
#include "content/level_sections/PartTableSections.h"

namespace {

using namespace content;
using namespace content::level_sections;

// A well-formed part with content for the sections RunAllSections reads, so that a few mutations
// still leave enough structure to get past the first checks of a reader. Its row and column
// indices all lie within 0 to 8, matching the 9 by 9 grids used below. SeedPartReadsCleanly needs
// the effects in it to stay valid.
const char* kSeedPart = R"(<part id="3">
  <grid_data><rows value="9"/><columns value="9"/>
    <cell_effects>
      <effect type="Ice"><row index="2"><column index="3" state="HalfBroken"/><column index="4"/></row></effect>
      <effect type="Pinned"><row index="1"><column index="1" state="Permanent"/></row></effect>
      <effect type="Guided"><collapse_cells><row index="0" columns="3,4"/></collapse_cells></effect>
      <effect type="Cloud"/>
    </cell_effects>
  </grid_data>
  <fortune_data><hit chance="0.5" hit_required_match_chance="0.1" hit_required_collect_chance="0.2"/>
    <miss chance="0.4" miss_required_collect_chance="0.3" miss_not_required_collect_chance="0.6"/></fortune_data>
  <shapes_generate_data><shape type="Timber" chance="0.3"/><shape type="Sand" chance="0.7"/></shapes_generate_data>
  <setting_shapes><generic_shape id="1">Timber,Dirt</generic_shape>
    <row index="4"><column index="4" shape="G1" non_mix="true"/><column index="5" shape="Monster"/></row></setting_shapes>
  <digged_objects><object type="Chest"><first_coordinate row="1" column="1"/><second_coordinate row="2" column="2"/>
    <rewards points="3"><reward type="Crystals" count="1"/></rewards></object></digged_objects>
  <group_to_group_popup_data><group type="Antibonus" max_total_count="3" spawn_axes="3">
    <shape type="Monster" max_count="2" steps_period="2" chance="0.5" step_is_refill="true"/></group>
  </group_to_group_popup_data>
</part>)";

// Fragments for Mutate to splice in: markup that upsets the nesting, words the readers look for,
// numbers beyond the grid or beyond 32 bits (99999999999), and a lone 0xFF byte, which is not
// valid UTF-8.
const std::vector<std::string> kTokens = {
    "<", ">", "/>", "</row>", "\"", "=", " ", ",", ";", "-1", "0", "9", "100000", "99999999999", "x", "G", "G1",
    "G99", "Ice", "Guided", "Monster", "Chest", "Timber", "true", "TRUE", "row", "column", "index", "columns",
    "effect", "<row index=\"1\">", "<column index=\"2\"/>", "fortune_data", "setting_shapes", "digged_objects",
    "group_to_group_popup_data", "<shape type=\"Dirt\" chance=\"1\"/>", "&amp;", "<!-- c -->", "\xff"};

// Applies one to four random edits to a copy of the text. The generator is taken by reference so
// that successive calls continue one sequence; a copy would give the same mutation each time.
std::string Mutate(std::string s, std::mt19937& rng) {
  const int steps = 1 + static_cast<int>(rng() % 4);
  // An erase can leave the string empty, and the modulo by s.size() below would then divide by
  // zero.
  for (int i = 0; i < steps && !s.empty(); ++i) {
    const std::size_t at = rng() % s.size();
    switch (rng() % 4) {
      case 0: s.erase(at, 1 + rng() % 12); break;
      case 1: s.insert(at, kTokens[rng() % kTokens.size()]); break;
      case 2: {
        // The length is cut to what remains after the start: at position 90 of 100 characters at
        // most 10 are copied. The copy goes in at an independent position, which can duplicate
        // elements or attributes or put them inside one another.
        const std::size_t len = std::min<std::size_t>(1 + rng() % 80, s.size() - at);
        s.insert(rng() % s.size(), s.substr(at, len));
        break;
      }
      // Overwrites one character with a code from 32 to 125, so the length stays the same and no
      // control characters come in.
      default: s[at] = static_cast<char>(' ' + rng() % 94); break;
    }
  }
  return s;
}

// A random tree over the readers' own vocabulary.
void RandomElement(pugi::xml_node parent, std::mt19937& rng, int depth) {
  static const std::vector<std::string> names = {
      "grid_data", "cell_effects", "effect", "row", "column", "collapse_cells", "fortune_data", "hit", "miss",
      "shapes_generate_data", "shape", "setting_shapes", "generic_shape", "digged_objects", "first_coordinate",
      "second_coordinate", "rewards", "group_to_group_popup_data", "group", "object"};
  // An attribute may be drawn twice for the same element. The name "column" is listed twice, which
  // gives it 2 chances in 16.
  static const std::vector<std::string> attrs = {"type", "index", "columns", "state", "chance", "id", "shape",
                                                 "non_mix", "row", "column", "max_total_count", "spawn_axes",
                                                 "max_count", "steps_period", "step_is_refill", "column"};
  // Values around the limits: 8 is the last index of a 9 by 9 grid and 9 the first outside it,
  // 1e40 is too large for a float, and "3,,4" has an empty list entry.
  static const std::vector<std::string> values = {
      "0", "1", "3", "8", "9", "-1", "2147483647", "-2147483648", "", "x", "1,2", "3,,4", "Ice", "Plate", "Guided",
      "Monster", "NonMixCell", "Timber", "Chest", "Generic", "G1", "G2", "true", "false", "0.5", "1e40", "Antibonus",
      "Super", "7", "12", "13"};
  // Up to four children down to depth 4; deeper, the modulo by 1 gives 0 and the recursion ends.
  const int children = static_cast<int>(rng() % (depth > 4 ? 1 : 5));
  for (int i = 0; i < children; ++i) {
    pugi::xml_node child = parent.append_child(names[rng() % names.size()].c_str());
    const int attrCount = static_cast<int>(rng() % 4);
    for (int a = 0; a < attrCount; ++a)
      child.append_attribute(attrs[rng() % attrs.size()].c_str()) = values[rng() % values.size()].c_str();
    if (rng() % 5 == 0) child.append_child(pugi::node_pcdata).set_value(values[rng() % values.size()].c_str());
    RandomElement(child, rng, depth + 1);
  }
}

// CellEffects is dereferenced without a test, so FillEffects or its default must have run first. A
// failed ASSERT leaves only this function; the test loops find out through HasFatalFailure.
void CheckCellsInside(const Grid::GridData& grid) {
  for (const auto& [type, rows] : *grid.CellEffects)
    for (const auto& [r, columns] : rows)
      for (const auto& [c, t] : columns) {
        ASSERT_TRUE(GridUtils::IsValidPosition(r, c, grid.Rows, grid.Columns)) << r << "," << c;
        // Each cell repeats the effect type it is filed under, and the two must agree.
        ASSERT_EQ(t.Type, type);
      }
}

// Runs every section the way the full level reader does: a section's
// ordinary failure leaves its default in place.
void RunAllSections(pugi::xml_node part) {
  // Two opposite corners are blocked, leaving 79 available cells. The spawn cells fill row 8 from
  // column 1, passing over its blocked column 0.
  auto grid = section_test::MakeGrid(9, 9, {{8, 0}, {0, 8}});
  grid.SpawnCells.emplace();
  for (int c = 1; c < 9; ++c) (*grid.SpawnCells)[GravityDirect::Bottom][8].insert(c);

  // Runs a reader and, if it throws, the matching default, so later checks see a filled result
  // either way. Something thrown that is not one of these exception types escapes and fails the
  // test.
  auto guarded = [](auto action, auto fallback) {
    try {
      action();
    } catch (const ParseZoneLevelPartException& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind("Part[", 0), 0u) << e.what();
      fallback();
    } catch (const std::exception&) {
      fallback();
    }
  };
  guarded([&] { FillEffects(3, part, grid); }, [&] { FillEffectsDefault(grid); });
  CheckCellsInside(grid);

  std::shared_ptr<const FortuneData> fortune = FortuneData::DefaultData();
  guarded([&] { FillPartFortuneData(3, part, fortune); }, [&] { FillPartFortuneDataDefault(fortune); });
  ASSERT_TRUE(fortune);

  std::optional<ShapesGenerateMap> chances;
  guarded([&] { FillPartShapesGenerateData(3, part, chances); }, [&] { FillPartShapesGenerateDataDefault(chances); });
  // The optional starts empty, so this shows that the reader or its default filled it.
  ASSERT_TRUE(chances);

  GenericIdToShapeTypesMap generics;
  RowToColumnToShapeSpawnDataMap shapes;
  guarded([&] { FillPartSettingShapes(3, part, grid, generics, shapes); },
          [&] { FillPartSettingShapesDefault(generics, shapes); });
  for (const auto& [r, columns] : shapes)
    for (const auto& [c, spawn] : columns) {
      ASSERT_TRUE(GridUtils::IsValidPosition(r, c, grid.Rows, grid.Columns));
      // A generic spawn refers to its shapes by id alone, so the id must be a key of the map
      // filled by the same call.
      if (spawn.Type == ShapeType::Generic) {
        ASSERT_TRUE(generics.contains(spawn.GenericTypeId));
      }
    }

  std::optional<DiggedSpawnDataList> digged;
  // Stands in for the reward parser and returns a null collection whatever the element holds.
  auto rewards = [](pugi::xml_node) { return std::shared_ptr<KWRewardCollection>(); };
  guarded([&] { FillPartDiggedObjects(3, part, grid, digged, rewards); },
          [&] { FillPartDiggedObjectsDefault(digged); });
  CheckCellsInside(grid);

  GroupToGroupPopDataMap pops;
  guarded([&] { FillPartPopupData(3, part, grid, pops); }, [&] { FillPartPopupDataDefault(pops); });
}

TEST(SectionsFuzz, SeedPartReadsCleanly) {
  section_test::PartXml xml(kSeedPart);
  auto grid = section_test::MakeGrid(9, 9);
  // RunAllSections swallows what a reader throws, so the effects are first read directly, on a
  // separate grid.
  EXPECT_NO_THROW(FillEffects(3, xml.Part(), grid));
  RunAllSections(xml.Part());
}

TEST(SectionsFuzz, MutatedPartsNeverCrash) {
  std::mt19937 rng(20261227);
  int parsed = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = Mutate(kSeedPart, rng);
    pugi::xml_document doc;
    // Text that pugixml rejects gives the readers no tree to work on and is not counted.
    if (!doc.load_string(text.c_str())) continue;
    ++parsed;
    // A mutation can leave several elements at the top level; each is tried as a part.
    for (pugi::xml_node node : doc.children())
      if (node.type() == pugi::node_element) RunAllSections(node);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Keeps the test from passing with almost nothing read: over a tenth of the 3000 texts must
  // parse.
  EXPECT_GT(parsed, 300);
}

// The trees are built in memory without going through the XML parser, so all 3000 rounds reach the
// readers.
TEST(SectionsFuzz, RandomTreesNeverCrash) {
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) {
    pugi::xml_document doc;
    pugi::xml_node part = doc.append_child("part");
    part.append_attribute("id") = i;
    RandomElement(part, rng, 0);
    RunAllSections(part);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A null pugixml handle answers lookups with further null handles and empty values, so the readers
// see a part that has nothing in it.
TEST(SectionsFuzz, EmptyNodesAreHarmless) {
  RunAllSections(pugi::xml_node());
}

}  // namespace
