/*
 * Exercises the readers that fill one part's fortune data, shape chances, setting shapes, digged
 * objects and popup data from XML. Each test wraps a snippet in a part element, passes it to a
 * Fill function together with an output variable, and checks that output or the error. An absent
 * section is treated differently by each reader: fortune data and digged objects keep their
 * output, setting shapes and popup data clear it, and shape chances throw. Errors come in two
 * kinds: ParseZoneLevelPartException with an exact message, and other exceptions for malformed
 * input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "SectionTestUtil.h"
#include "content/level_sections/ParseErrors.h"
#include "content/level_sections/PartTableSections.h"

namespace {

using content::ParseZoneLevelPartException;
using namespace content;
using namespace content::level_sections;
using section_test::MakeGrid;
using section_test::PartXml;

// ---- fortune data ----------------------------------------------------------------

constexpr const char* kFortune =
    R"(<fortune_data><hit chance="0.5" hit_required_match_chance="0.1" hit_required_collect_chance="0.2"/>
       <miss chance="0.4" miss_required_collect_chance="0.3" miss_not_required_collect_chance="0.6"/></fortune_data>)";

// The default record is shared through a pointer, so a part with its own values must get a new
// record. Writing through the shared one would change the defaults wherever that pointer is held.
TEST(FortuneDataSection, PartGetsARecordOfItsOwn) {
  PartXml xml(std::string("<part id=\"1\">") + kFortune + "</part>");
  std::shared_ptr<const FortuneData> fortune = FortuneData::DefaultData();
  // A copy by value, taken before the call, so that the comparison further down can notice a
  // change inside the shared record.
  const FortuneData before = *FortuneData::DefaultData();
  FillPartFortuneData(1, xml.Part(), fortune);
  // Compares pointers, not contents: the part must no longer point at the shared record.
  ASSERT_NE(fortune, FortuneData::DefaultData());
  EXPECT_FLOAT_EQ(fortune->HitChance, 0.5f);
  EXPECT_FLOAT_EQ(fortune->HitRequiredMatchChance, 0.1f);
  EXPECT_FLOAT_EQ(fortune->MissNotRequiredCollectChance, 0.6f);
  EXPECT_EQ(fortune->MaxActCount, 2);  // the other fields keep their defaults
  EXPECT_EQ(*FortuneData::DefaultData(), before);

  // A part without the section keeps what it has.
  PartXml none("<part id=\"2\"><grid_data/></part>");
  // Equality of the pointers below shows that nothing was replaced, which comparing values could
  // not tell.
  std::shared_ptr<const FortuneData> kept = FortuneData::DefaultData();
  FillPartFortuneData(2, none.Part(), kept);
  EXPECT_EQ(kept, FortuneData::DefaultData());
  // Going back to the default drops the part's own record and points at the shared one again.
  FillPartFortuneDataDefault(fortune);
  EXPECT_EQ(fortune, FortuneData::DefaultData());
}

// The snippet leaves out only miss_not_required_collect_chance, and the message has to name that
// attribute. A content exception fails the test even if its text fits.
TEST(FortuneDataSection, MissingChanceIsAnOrdinaryError) {
  PartXml xml(R"(<part id="1"><fortune_data><hit chance="0.5" hit_required_match_chance="0.1"
      hit_required_collect_chance="0.2"/><miss chance="0.4" miss_required_collect_chance="0.3"/></fortune_data></part>)");
  std::shared_ptr<const FortuneData> fortune = FortuneData::DefaultData();
  try {
    FillPartFortuneData(1, xml.Part(), fortune);
    FAIL();
  } catch (const ParseZoneLevelPartException&) {
    FAIL() << "not a content error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("miss_not_required_collect_chance"), std::string::npos);
  }
  // The failure comes after other chances were present in the XML, yet the output still points at
  // the default: no half-filled record is handed out.
  EXPECT_EQ(fortune, FortuneData::DefaultData());
}

// ---- misplaced sections -------------------------------------------------------------

struct MisplacedCase {
  // Used both as the element name in the snippet and inside the expected message.
  std::string section;
  // Hides the differing signatures of the readers behind one call that takes the part node.
  std::function<void(pugi::xml_node)> run;
};

// The sections belong directly under part. Here each is nested in grid_data, and the reader must
// report that instead of treating the section as absent.
TEST(PartTableSections, SectionAtTheWrongPlaceIsAContentError) {
  auto grid = MakeGrid(9, 9);
  // The lambdas hold the grid by reference and create their other outputs locally, because only
  // the error matters. Passing nullptr as the rewards parser is enough here, since the section
  // holds no object that could ask for rewards.
  const std::vector<MisplacedCase> cases = {
      {"fortune_data",
       [](pugi::xml_node n) {
         std::shared_ptr<const FortuneData> f;
         FillPartFortuneData(7, n, f);
       }},
      {"setting_shapes",
       [&](pugi::xml_node n) {
         GenericIdToShapeTypesMap g;
         RowToColumnToShapeSpawnDataMap s;
         FillPartSettingShapes(7, n, grid, g, s);
       }},
      {"digged_objects",
       [&](pugi::xml_node n) {
         std::optional<DiggedSpawnDataList> d;
         FillPartDiggedObjects(7, n, grid, d, nullptr);
       }},
      {"group_to_group_popup_data",
       [&](pugi::xml_node n) {
         GroupToGroupPopDataMap p;
         FillPartPopupData(7, n, grid, p);
       }},
  };
  for (const auto& c : cases) {
    PartXml xml("<part id=\"7\"><grid_data><" + c.section + "/></grid_data></part>");
    try {
      c.run(xml.Part());
      // Records the failure without leaving the test, so the remaining sections still run.
      ADD_FAILURE() << c.section << ": no error";
    } catch (const ParseZoneLevelPartException& e) {
      EXPECT_EQ(std::string(e.what()), "Part[000000007] Wrong location of <" + c.section + ">!");
    }
  }
}

// ---- shape generation chances ------------------------------------------------------------

TEST(ShapesGenerateSection, ReadsChancesInFileOrder) {
  // The third child is called "other" and must be read like the shape elements: entries are taken
  // whatever their element name.
  PartXml xml(R"(<part id="1"><shapes_generate_data><shape type="Stone" chance="0.5"/>
      <shape type="Timber" chance="0.25"/><other type="Crystal" chance="0.125"/></shapes_generate_data></part>)");
  std::optional<content::ShapesGenerateMap> chances;
  FillPartShapesGenerateData(1, xml.Part(), chances);
  ASSERT_TRUE(chances);
  // Copied into a vector so that one comparison covers both order and values. The chances are
  // powers of two, which floats hold exactly, so plain equality works.
  std::vector<std::pair<ShapeType, float>> got(chances->begin(), chances->end());
  EXPECT_EQ(got, (std::vector<std::pair<ShapeType, float>>{
                     {ShapeType::Stone, 0.5f}, {ShapeType::Timber, 0.25f}, {ShapeType::Crystal, 0.125f}}));
}

// A missing section and an empty one both raise XmlReadError. A caller that wants the standard
// chances has to ask for them through the default function.
TEST(ShapesGenerateSection, AbsentFailsAndTheDefaultHasSixShapes) {
  PartXml xml("<part id=\"1\"/>");
  std::optional<content::ShapesGenerateMap> chances;
  EXPECT_THROW(FillPartShapesGenerateData(1, xml.Part(), chances), content::XmlReadError);
  PartXml empty("<part id=\"1\"><shapes_generate_data/></part>");
  EXPECT_THROW(FillPartShapesGenerateData(1, empty.Part(), chances), content::XmlReadError);
  FillPartShapesGenerateDataDefault(chances);
  ASSERT_EQ(chances->size(), 6u);
  // The default map has a fixed order too, with Timber in front.
  EXPECT_EQ(chances->begin()->first, ShapeType::Timber);
  EXPECT_EQ(chances->at(ShapeType::Lego), 0.167f);
}

// The second Sand entry carries the same chance as the first and is still refused, so equal values
// do not excuse a repeat.
TEST(ShapesGenerateSection, DuplicateShapeIsAContentError) {
  PartXml xml(R"(<part id="3"><shapes_generate_data><shape type="Sand" chance="0.5"/>
      <shape type="Sand" chance="0.5"/></shapes_generate_data></part>)");
  std::optional<content::ShapesGenerateMap> chances;
  try {
    FillPartShapesGenerateData(3, xml.Part(), chances);
    FAIL();
  } catch (const ParseZoneLevelPartException& e) {
    EXPECT_STREQ(e.what(), "Part[000000003] Dublicate shape 'Sand' in <shapes_generate_data>!");
  }
}

// ---- setting shapes ------------------------------------------------------------------------

struct SettingShapes {
  // Both maps live as long as the object and are handed to the reader by reference, so each test
  // uses a fresh object or fills them on purpose.
  content::GenericIdToShapeTypesMap generics;
  content::RowToColumnToShapeSpawnDataMap shapes;
  // Part id 4 reappears as Part[000000004] in the expected messages of the failing cases.
  void Read(const std::string& body, const Grid::GridData& grid) {
    PartXml xml("<part id=\"4\"><setting_shapes>" + body + "</setting_shapes></part>");
    FillPartSettingShapes(4, xml.Part(), grid, generics, shapes);
  }
};

TEST(SettingShapesSection, ReadsNamedAndGenericShapes) {
  SettingShapes s;
  s.Read(R"(<generic_shape id="3">Timber,Sand</generic_shape>
      <row index="1"><column index="2" shape="G3"/><column index="4" shape="Stone" non_mix="TRUE"/>
      <column index="2" shape="Crystal" non_mix_shape="true" non_mix="false"/></row>
      <row index="0"/>)",
         MakeGrid(9, 9));
  // The list keeps the order in which the names were written.
  EXPECT_EQ(s.generics.at(3), (std::vector<ShapeType>{ShapeType::Timber, ShapeType::Sand}));
  const auto& row = s.shapes.at(1);
  ASSERT_EQ(row.size(), 2u);
  // Column 2 was given twice: the later entry replaces the first in place.
  EXPECT_EQ(row.begin()->first, 2);
  EXPECT_EQ(row.at(2).Type, ShapeType::Crystal);
  // The first entry for column 2 was G3. The later Crystal entry replaces all of it, so the
  // generic id is back at -1, the value for a shape that is not generic.
  EXPECT_EQ(row.at(2).GenericTypeId, -1);
  // The two flags map to different effects: non_mix_shape adds NonMixShape and non_mix adds
  // NonMixCell. A flag set to false adds nothing.
  EXPECT_TRUE(row.at(2).CellEffectTypeToTemplate.contains(CellEffectType::NonMixShape));
  EXPECT_FALSE(row.at(2).CellEffectTypeToTemplate.contains(CellEffectType::NonMixCell));
  EXPECT_EQ(row.at(4).Type, ShapeType::Stone);
  // The snippet writes "TRUE" in capitals, which counts as true.
  EXPECT_TRUE(row.at(4).CellEffectTypeToTemplate.contains(CellEffectType::NonMixCell));
  // A row without columns still gets an entry, with nothing in it.
  EXPECT_TRUE(s.shapes.at(0).empty());

  // Reads G3 without a later entry that replaces it. The text splits into the Generic type and the
  // id 3, which must be declared by a generic_shape element.
  SettingShapes g;
  g.Read(R"(<generic_shape id="3">Timber,Sand</generic_shape><row index="5"><column index="0" shape="G3"/></row>)",
         MakeGrid(9, 9));
  EXPECT_EQ(g.shapes.at(5).at(0).Type, ShapeType::Generic);
  EXPECT_EQ(g.shapes.at(5).at(0).GenericTypeId, 3);
}

TEST(SettingShapesSection, AbsentLeavesBothMapsEmpty) {
  SettingShapes s;
  s.generics.emplace(1, std::vector<ShapeType>{ShapeType::Dirt});
  // Indexing inserts an empty row, so the map is not empty before the call and the check below
  // means something.
  s.shapes[0];
  PartXml xml("<part id=\"4\"/>");
  FillPartSettingShapes(4, xml.Part(), MakeGrid(9, 9), s.generics, s.shapes);
  EXPECT_TRUE(s.generics.empty());
  EXPECT_TRUE(s.shapes.empty());
}

struct BrokenSetting {
  // Also the test name suffix, so it must be unique among these cases.
  const char* name;
  std::string body;
  std::string contentMessage;  // empty for an ordinary error
};

void PrintTo(const BrokenSetting& c, std::ostream* os) { *os << c.name; }

class SettingShapesBroken : public ::testing::TestWithParam<BrokenSetting> {};

// One body serves both kinds of error. A content exception has to match the stored message, and
// another exception passes only if no message was stored.
TEST_P(SettingShapesBroken, Fails) {
  const auto& c = GetParam();
  SettingShapes s;
  try {
    s.Read(c.body, MakeGrid(9, 9, {{0, 0}}));
    FAIL() << "no error";
  } catch (const ParseZoneLevelPartException& e) {
    EXPECT_EQ(std::string(e.what()), c.contentMessage);
    EXPECT_EQ(e.Section(), "SettingShapes");
  } catch (const std::exception& e) {
    EXPECT_TRUE(c.contentMessage.empty()) << e.what();
  }
}

// The cases fix which mistakes count as content errors: an undeclared or repeated generic id and a
// cell outside the grid. A blocked cell, a repeated row, an unknown shape name, a boolean such as
// "yes", an empty name in a list and a missing shape attribute raise ordinary exceptions. Moving a
// check from one kind to the other in the reader therefore breaks a case here.
INSTANTIATE_TEST_SUITE_P(
    Snippets, SettingShapesBroken,
    ::testing::Values(
        BrokenSetting{"UnknownGenericId", R"(<row index="1"><column index="1" shape="G3"/></row>)",
                      "Part[000000004] No id [3] in <generic_shape>!"},
        BrokenSetting{"SameGenericId",
                      R"(<generic_shape id="2">Timber</generic_shape><generic_shape id="2">Dirt</generic_shape>)",
                      "Part[000000004] Same id [2] in <generic_shape>!"},
        // A repeated row is no content error of its own: the section falls back.
        BrokenSetting{"RowTwice",
                      R"(<row index="1"><column index="1" shape="Dirt"/></row><row index="1"><column index="2" shape="Dirt"/></row>)",
                      ""},
        BrokenSetting{"OnBlockedCell", R"(<row index="0"><column index="0" shape="Dirt"/></row>)", ""},
        BrokenSetting{"OutsideGrid", R"(<row index="1"><column index="9" shape="Dirt"/></row>)",
                      "Part[000000004] Setting shape on row '1' column '9' is outside the grid of 9 rows and 9 columns!"},
        BrokenSetting{"NotAShape", R"(<row index="1"><column index="1" shape="Lava"/></row>)", ""},
        BrokenSetting{"BadBool", R"(<row index="1"><column index="1" shape="Dirt" non_mix="yes"/></row>)", ""},
        BrokenSetting{"BadGenericList", R"(<generic_shape id="1">Timber,,Dirt</generic_shape>)", ""},
        BrokenSetting{"NoShape", R"(<row index="1"><column index="1"/></row>)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- digged objects --------------------------------------------------------------------------

struct RewardsSpy {
  int calls = 0;
  // The returned callback captures this, so the spy must outlive the parser. It counts the call,
  // checks that it was given the rewards element itself and returns a null collection, which is
  // enough for tests that look only at the count.
  RewardsCollectionParser Parser() {
    return [this](pugi::xml_node node) {
      ++calls;
      EXPECT_STREQ(node.name(), "rewards");
      return std::shared_ptr<KWRewardCollection>();
    };
  }
};

// Digged objects lie under clouds, so the reader adds a Cloud effect to each cell that is not
// blocked, not just to the cells of the objects. Objects are read in document order, whatever
// their element is called.
TEST(DiggedObjectsSection, CoversEveryFreeCellWithClouds) {
  PartXml xml(R"(<part id="2"><digged_objects>
      <object type="Chest"><first_coordinate row="1" column="1"/><second_coordinate row="2" column="2"/>
        <rewards><reward type="Crystals" count="5"/></rewards></object>
      <treasure type="Gul"><first_coordinate row="4" column="4"/><second_coordinate row="4" column="5"/></treasure>
      </digged_objects></part>)");
  auto grid = MakeGrid(9, 9, {{0, 0}, {0, 1}, {8, 8}, {3, 3}});
  // Places a cloud with its own parameter on row 5, column 5 beforehand, to show that the reader
  // fills gaps and does not overwrite.
  grid.CellEffects.emplace();
  (*grid.CellEffects)[CellEffectType::Cloud][5].emplace(5, CellEffectTemplate(CellEffectType::Cloud));
  (*grid.CellEffects)[CellEffectType::Cloud][5].at(5).Parameters.emplace("kept", "1");
  std::optional<content::DiggedSpawnDataList> digged;
  RewardsSpy spy;
  FillPartDiggedObjects(2, xml.Part(), grid, digged, spy.Parser());
  ASSERT_TRUE(digged);
  ASSERT_EQ(digged->size(), 2u);
  EXPECT_EQ((*digged)[0].Type, ShapeType::Chest);
  EXPECT_EQ((*digged)[0].SecondCoordinate, GridPosition(2, 2));
  EXPECT_EQ((*digged)[1].Type, ShapeType::Gul);
  EXPECT_EQ((*digged)[1].FirstCoordinate, GridPosition(4, 4));
  // Only the Chest has a rewards element. The Gul is accepted without one, so the parser runs once
  // for two objects.
  EXPECT_EQ(spy.calls, 1);

  const auto& clouds = grid.CellEffects->at(CellEffectType::Cloud);
  int count = 0;
  for (const auto& [r, columns] : clouds) count += static_cast<int>(columns.size());
  // The grid has 9 * 9 = 81 cells and four are blocked, which leaves 77. The cloud placed
  // beforehand is one of them and is not counted twice.
  EXPECT_EQ(count, 77);
  // No row is blocked completely, so all nine have an entry.
  EXPECT_EQ(clouds.size(), 9u);
  EXPECT_EQ(clouds.begin()->first, 5);  // the row that was there first
  EXPECT_FALSE(clouds.at(0).contains(0));
  EXPECT_EQ(clouds.at(5).at(5).Parameters.at("kept"), "1");
}

TEST(DiggedObjectsSection, AbsentKeepsTheListAndDefaultDropsIt) {
  PartXml xml("<part id=\"2\"/>");
  auto grid = MakeGrid(3, 3);
  // A list with one blank entry, so that a kept list can be told from a cleared one.
  std::optional<content::DiggedSpawnDataList> digged = content::DiggedSpawnDataList(1);
  FillPartDiggedObjects(2, xml.Part(), grid, digged, nullptr);
  ASSERT_TRUE(digged);
  EXPECT_EQ(digged->size(), 1u);
  // Without the section no clouds are spread either, and the effects map stays unset.
  EXPECT_FALSE(grid.CellEffects);
  FillPartDiggedObjectsDefault(digged);
  EXPECT_FALSE(digged);
}

TEST(DiggedObjectsSection, Errors) {
  auto grid = MakeGrid(9, 9);
  std::optional<content::DiggedSpawnDataList> digged;
  // The first corner, 8 and 8, is the last valid cell. The second lies one row further, and the
  // message must name that corner and the element as written, <o>.
  PartXml outside(R"(<part id="2"><digged_objects><o type="Gul"><first_coordinate row="8" column="8"/>
      <second_coordinate row="9" column="8"/></o></digged_objects></part>)");
  try {
    FillPartDiggedObjects(2, outside.Part(), grid, digged, nullptr);
    FAIL();
  } catch (const ParseZoneLevelPartException& e) {
    EXPECT_STREQ(e.what(),
                 "Part[000000002] Digged object <o> 'second_coordinate' on row '9' column '8' is outside the grid of "
                 "9 rows and 9 columns!");
  }
  // Both corners are valid here, so the missing rewards element of the Chest is what must fail.
  PartXml noRewards(R"(<part id="2"><digged_objects><o type="Chest"><first_coordinate row="1" column="1"/>
      <second_coordinate row="1" column="1"/></o></digged_objects></part>)");
  EXPECT_THROW(FillPartDiggedObjects(2, noRewards.Part(), grid, digged, nullptr), content::XmlReadError);
  PartXml noCorner(R"(<part id="2"><digged_objects><o type="Gul"/></digged_objects></part>)");
  EXPECT_THROW(FillPartDiggedObjects(2, noCorner.Part(), grid, digged, nullptr), content::XmlReadError);
  // The same output went through all three failing calls and is still unset, so a failed read
  // leaves no partial list behind.
  EXPECT_FALSE(digged);
  EXPECT_FALSE(grid.CellEffects);  // nothing written before the failure
}

// Only the second corner is blocked, and a rewards element is present, so neither the first corner
// nor missing rewards can be the cause.
TEST(DiggedObjectsSection, CornerOnABlockedCellIsRefused) {
  auto grid = MakeGrid(9, 9, {{4, 4}});
  std::optional<content::DiggedSpawnDataList> digged;
  RewardsSpy spy;
  PartXml blocked(R"(<part id="2"><digged_objects><o type="Chest"><first_coordinate row="3" column="3"/>
      <second_coordinate row="4" column="4"/><rewards/></o></digged_objects></part>)");
  try {
    FillPartDiggedObjects(2, blocked.Part(), grid, digged, spy.Parser());
    FAIL() << "a corner on a blocked cell was taken";
  } catch (const content::XmlReadError& e) {
    EXPECT_NE(std::string(e.what()).find("second_coordinate"), std::string::npos) << e.what();
    // The error has to give the position too, so that the cell can be found in the level data.
    EXPECT_NE(std::string(e.what()).find("blocked cell row 4 column 4"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(digged);
}

// ---- pop data ----------------------------------------------------------------------------------

Grid::GridData GridWithSpawns(std::initializer_list<std::tuple<GravityDirect, int, std::vector<int>>> spawns) {
  auto grid = MakeGrid(9, 9);
  // Sets the optional even for an empty list. A grid straight from MakeGrid is what the tests use
  // for the case without spawn cells.
  grid.SpawnCells.emplace();
  // Each tuple gives a gravity direction, a row and the spawn columns in that row.
  for (const auto& [g, row, columns] : spawns)
    for (int c : columns) (*grid.SpawnCells)[g][row].insert(c);
  return grid;
}

// Monster gives only the required attributes and Virus gives the optional ones as well, so one
// snippet shows both defaults and explicit values. The axes text is pasted in unchanged, which
// lets a caller test its parsing.
std::string PopPart(const std::string& axes) {
  return R"(<part id="6"><group_to_group_popup_data><group type="Antibonus" max_total_count="4" spawn_axes=")" +
         axes + R"("><shape type="Monster" max_count="2" steps_period="3" chance="0.5"/>
         <shape type="Virus" max_count="1" max_count_in_session="7" max_loot_count="8" max_global_loot_count="9"
                step_is_refill="True" steps_period="1" chance="0.25"/></group></group_to_group_popup_data></part>)";
}

TEST(PopupDataSection, ReadsGroupsAndShapes) {
  PartXml xml(PopPart("3, 2"));
  content::GroupToGroupPopDataMap pops;
  FillPartPopupData(6, xml.Part(), GridWithSpawns({{GravityDirect::Bottom, 8, {2, 3}}}), pops);
  const auto& group = pops.at(ShapeGroup::Antibonus);
  EXPECT_EQ(group.MaxTotalCount, 4);
  // The axes stay in written order, 3 before 2, and are not sorted.
  EXPECT_EQ(group.SpawnAxes, (std::vector<int32_t>{3, 2}));
  const auto& monster = group.TypeToTypePopData.at(ShapeType::Monster);
  EXPECT_EQ(monster.MaxCount, 2);
  // A limit that is not given reads as -1, and a missing step_is_refill reads as false.
  EXPECT_EQ(monster.MaxCountInSession, -1);
  EXPECT_EQ(monster.MaxGlobalLootCount, -1);
  EXPECT_FALSE(monster.StepIsRefill);
  const auto& virus = group.TypeToTypePopData.at(ShapeType::Virus);
  EXPECT_EQ(virus.MaxLootCount, 8);
  EXPECT_TRUE(virus.StepIsRefill);
  EXPECT_FLOAT_EQ(virus.Chance, 0.25f);
  EXPECT_EQ(group.TypeToTypePopData.begin()->first, ShapeType::Monster);
}

struct AxisCase {
  std::string axes;
  bool accepted;
};

// An axis is a column for Bottom and a row for Left, and it must match a spawn cell in each
// direction that the grid has. With Bottom column 3 and Left row 5, axis 3 fails for Left and axis
// 5 fails for Bottom. Without spawn cells nothing is compared, so even 40 passes.
TEST(PopupDataSection, SpawnAxesMustLieOnSpawnCellsOfEveryDirection) {
  const auto bottomOnly = GridWithSpawns({{GravityDirect::Bottom, 8, {2, 3}}});
  const auto bottomAndLeft = GridWithSpawns({{GravityDirect::Bottom, 0, {3}}, {GravityDirect::Left, 5, {8}}});
  auto noSpawns = MakeGrid(9, 9);
  // Holds pointers to the grids above, which must stay alive while the loop runs.
  const std::vector<std::tuple<const Grid::GridData*, std::string, bool>> cases = {
      {&bottomOnly, "3", true}, {&bottomOnly, "4", false}, {&bottomAndLeft, "3", false},
      {&bottomAndLeft, "5", false}, {&noSpawns, "40", true},
  };
  for (const auto& [grid, axes, accepted] : cases) {
    PartXml xml(PopPart(axes));
    content::GroupToGroupPopDataMap pops;
    if (accepted) {
      EXPECT_NO_THROW(FillPartPopupData(6, xml.Part(), *grid, pops)) << axes;
      continue;
    }
    try {
      FillPartPopupData(6, xml.Part(), *grid, pops);
      ADD_FAILURE() << axes << " accepted";
    } catch (const ParseZoneLevelPartException& e) {
      // The message quotes a single axis, so each refused case gives just one; the whole axes text
      // can then be pasted into the expected string.
      EXPECT_EQ(std::string(e.what()), "Part[000000006] Setting pop group[Antibonus] spawn axis[" + axes +
                                           "] on not spawn_cells in <group_to_group_popup_data>!");
    }
  }
  // Axis 5 is a Bottom spawn column and a Left spawn row at once.
  auto both = GridWithSpawns({{GravityDirect::Bottom, 0, {5}}, {GravityDirect::Left, 5, {8}}});
  PartXml five(PopPart("5"));
  content::GroupToGroupPopDataMap pops;
  EXPECT_NO_THROW(FillPartPopupData(6, five.Part(), both, pops));
}

TEST(PopupDataSection, OrdinaryErrors) {
  // After the group without shapes come a missing max_total_count, a missing steps_period, a shape
  // given twice, a group given twice, an unknown group name, a trailing comma in the axes and an
  // empty section. The grid has no spawn cells set here, so the comma case must fail on its text
  // and not on the axis check.
  const std::vector<std::string> bodies = {
      R"(<group type="Super" max_total_count="1"/>)",  // no shapes
      R"(<group type="Super"><shape type="ScotchH" max_count="1" steps_period="1" chance="1"/></group>)",
      R"(<group type="Super" max_total_count="1"><shape type="ScotchH" max_count="1" chance="1"/></group>)",
      R"(<group type="Super" max_total_count="1"><shape type="ScotchH" max_count="1" steps_period="1" chance="1"/>
         <shape type="ScotchH" max_count="1" steps_period="1" chance="1"/></group>)",
      R"(<group type="Bonus" max_total_count="1"><shape type="Gul" max_count="1" steps_period="1" chance="1"/></group>
         <group type="Bonus" max_total_count="1"><shape type="Box" max_count="1" steps_period="1" chance="1"/></group>)",
      R"(<group type="Nope" max_total_count="1"><shape type="Gul" max_count="1" steps_period="1" chance="1"/></group>)",
      R"(<group type="Bonus" max_total_count="1" spawn_axes="1,"><shape type="Gul" max_count="1" steps_period="1" chance="1"/></group>)",
      "",
  };
  // Each body must throw, but not as a content error, so the content handler reports a failure and
  // the empty general handler is the passing path.
  for (const auto& body : bodies) {
    PartXml xml("<part id=\"6\"><group_to_group_popup_data>" + body + "</group_to_group_popup_data></part>");
    content::GroupToGroupPopDataMap pops;
    try {
      FillPartPopupData(6, xml.Part(), MakeGrid(9, 9), pops);
      ADD_FAILURE() << body << " accepted";
    } catch (const ParseZoneLevelPartException& e) {
      ADD_FAILURE() << "content error for " << body << ": " << e.what();
    } catch (const std::exception&) {
    }
  }
  PartXml absent("<part id=\"6\"/>");
  content::GroupToGroupPopDataMap pops;
  // Indexing puts a group into the map first, so the final check proves that an absent section
  // clears old data.
  pops[ShapeGroup::Bonus];
  FillPartPopupData(6, absent.Part(), MakeGrid(9, 9), pops);
  EXPECT_TRUE(pops.empty());
}

}  // namespace
