/*
 * Runs the cell effects reader on small XML snippets and checks the two maps it leaves in the
 * grid, or the error it raises. Part wraps effect elements into a complete part, PartXml parses
 * that text, and FillEffects writes CellEffects and DefaultShapeEffects into a grid from MakeGrid.
 * Snippets that must fail go through one parameterized test, which tells content errors, compared
 * by whole message, from ordinary exceptions, matched by a fragment. The last test pins down the
 * text and accessors of the content exception itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SectionTestUtil.h"
#include "content/ContentError.h"
#include "content/level_sections/CellEffectsSection.h"
#include "content/level_sections/ParseErrors.h"

namespace {

using content::ParseZoneLevelPartException;
using content::level_sections::FillEffects;
using content::level_sections::FillEffectsDefault;
using section_test::MakeGrid;
using section_test::PartXml;
using CET = CellEffectType;

// The id 5 has to agree with the id the tests hand to FillEffects and with the Part[000000005]
// prefix in the expected messages. The argument is pasted in as raw XML, so it must be well
// formed.
std::string Part(const std::string& effects) {
  return "<part id=\"5\"><grid_data><rows value=\"9\"/><columns value=\"9\"/><cell_effects>" + effects +
         "</cell_effects></grid_data></part>";
}

TEST(CellEffectsSection, PartWithoutEffectsGetsTwoEmptyMaps) {
  PartXml xml("<part id=\"1\"><grid_data><rows value=\"9\"/></grid_data></part>");
  auto grid = MakeGrid(9, 9);
  FillEffects(1, xml.Part(), grid);
  // A fatal assertion, because the next lines dereference both optionals. An absent section must
  // leave them set and empty, not unset.
  ASSERT_TRUE(grid.CellEffects && grid.DefaultShapeEffects);
  EXPECT_TRUE(grid.CellEffects->empty());
  EXPECT_TRUE(grid.DefaultShapeEffects->empty());
}

// A column's attributes become the parameters of its cell template, apart from the one named
// "column". The Pinned and Plate elements only have to be accepted: "Permanent" is a valid Pinned
// state, and a Plate state is not checked against a list.
TEST(CellEffectsSection, CopiesColumnAttributesAsParameters) {
  PartXml xml(Part(R"(<effect type="Ice"><row index="2">
      <column index="3" state="HalfBroken" column="7"/><column index="4"/></row></effect>
      <effect type="Pinned"><row index="1"><column index="1" state="Permanent"/></row></effect>
      <effect type="Plate"><row index="1"><column index="1" state="anything"/></row></effect>)"));
  auto grid = MakeGrid(9, 9);
  FillEffects(5, xml.Part(), grid);
  const auto& row = grid.CellEffects->at(CET::Ice).at(2);
  // The key comes from index="3", not from column="7".
  const auto& first = row.at(3);
  EXPECT_EQ(first.Type, CET::Ice);
  // Three attributes were given and "column" is dropped, which leaves "index" and "state".
  ASSERT_EQ(first.Parameters.size(), 2u);
  // Parameters keep attribute order, so "index", written first, comes first.
  EXPECT_EQ(first.Parameters.begin()->first, "index");
  EXPECT_EQ(first.Parameters.at("state"), "HalfBroken");
  EXPECT_FALSE(first.Parameters.contains("column"));
  ASSERT_EQ(row.at(4).Parameters.size(), 1u);
  EXPECT_EQ(row.at(4).Parameters.at("index"), "4");
}

// The maps iterate in order of first appearance, not by key. A later element of the same type adds
// to the existing entry without moving it.
TEST(CellEffectsSection, KeepsTypesRowsAndColumnsInFileOrder) {
  PartXml xml(Part(R"(<effect type="Plate"><row index="4"><column index="8"/><column index="1"/></row></effect>
      <effect type="7"><row index="0"><column index="0"/></row></effect>
      <effect type="Plate"><row index="1"><column index="1"/></row><row index="4"><column index="2"/></row></effect>
      <effect type="Cloud"/>)"));
  auto grid = MakeGrid(9, 9);
  FillEffects(5, xml.Part(), grid);
  std::vector<CET> types;
  for (const auto& [t, rows] : *grid.CellEffects) types.push_back(t);
  // The type may also be written as a number: "7" is read as Ice. The third element repeats Plate,
  // so it adds no entry and Plate stays in front.
  EXPECT_EQ(types, (std::vector<CET>{CET::Plate, CET::Ice, CET::Cloud}));
  std::vector<std::pair<int, int>> plates;
  for (const auto& [r, columns] : grid.CellEffects->at(CET::Plate))
    for (const auto& [c, t] : columns) plates.emplace_back(r, c);
  // The first Plate element gives row 4 with columns 8 and 1. The later one adds row 1, then
  // column 2 to row 4. Row 4 keeps its first place, so its cells read 8, 1, 2 before row 1
  // follows.
  EXPECT_EQ(plates, (std::vector<std::pair<int, int>>{{4, 8}, {4, 1}, {4, 2}, {1, 1}}));
  // An effect without rows still creates an entry for its type.
  EXPECT_TRUE(grid.CellEffects->at(CET::Cloud).empty());
}

// Guided describes a shape rather than single cells, so its template goes into DefaultShapeEffects
// and CellEffects stays empty.
TEST(CellEffectsSection, GuidedGivesOneDefaultTemplate) {
  PartXml xml(Part(R"(<effect type="Guided"><collapse_cells><row index="0" columns="3, 4"/>
      <row index="8" columns="1"/></collapse_cells></effect>)"));
  auto grid = MakeGrid(9, 9);
  FillEffects(5, xml.Part(), grid);
  EXPECT_TRUE(grid.CellEffects->empty());
  // Each cell is written as "(row;column)|" in document order. The blank in "3, 4" is ignored, and
  // row 0 gives two cells before row 8 gives one.
  EXPECT_EQ(grid.DefaultShapeEffects->at(CET::Guided).Parameters.at("collapse_cells"), "(0;3)|(0;4)|(8;1)|");

  // The same grid is filled again, so an empty result also proves that the cell list from the
  // first run is gone.
  PartXml bare(Part(R"(<effect type="Guided"><collapse_cells/></effect><effect type="Guided"/>)"));
  FillEffects(5, bare.Part(), grid);
  EXPECT_TRUE(grid.DefaultShapeEffects->at(CET::Guided).Parameters.empty());  // the later one wins
}

TEST(CellEffectsSection, EachRunStartsFromEmptyMaps) {
  auto grid = MakeGrid(9, 9);
  PartXml first(Part(R"(<effect type="Ice"><row index="1"><column index="1"/></row></effect>)"));
  FillEffects(5, first.Part(), grid);
  PartXml second(Part(R"(<effect type="Pinned"><row index="1"><column index="1"/></row></effect>)"));
  FillEffects(5, second.Part(), grid);
  // Ice came from the first snippet alone. Finding it here would mean that the second run added to
  // the old maps instead of replacing them.
  EXPECT_FALSE(grid.CellEffects->contains(CET::Ice));
  FillEffectsDefault(grid);
  EXPECT_TRUE(grid.CellEffects->empty());
}

// Content stands for ParseZoneLevelPartException, Ordinary for any other exception derived from
// std::exception.
enum class Fails { Content, Ordinary };

struct BrokenCase {
  // Becomes the suffix of the test name, so it must be unique in the list and hold only characters
  // that gtest allows there.
  const char* name;
  std::string effects;
  Fails kind;
  std::string message;  // whole message for content errors, a fragment otherwise
};

// gtest finds this overload through the argument's namespace and prints the case name in failure
// output instead of a dump of the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class CellEffectsBroken : public ::testing::TestWithParam<BrokenCase> {};

// One effect element may give a row twice: its cells merge, in document order.
TEST(CellEffectsSection, RowGivenTwiceInOneEffectMerges) {
  PartXml xml(Part(R"(<effect type="Ice"><row index="2"><column index="3" state="HalfBroken"/></row>
                      <row index="5"><column index="1"/></row>
                      <row index="2"><column index="4"/></row></effect>)"));
  auto grid = MakeGrid(9, 9, {{0, 0}});
  FillEffects(5, xml.Part(), grid);
  const auto& rows = grid.CellEffects->at(CellEffectType::Ice);
  // Three row elements name two different rows, 2 and 5.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.begin()->first, 2);
  const auto& two = rows.at(2);
  ASSERT_EQ(two.size(), 2u);
  // The first cell keeps its state after the later row element has added column 4 beside it.
  EXPECT_EQ(*two.at(3).Parameters.TryGet("state"), "HalfBroken");
  EXPECT_TRUE(two.contains(4));
}

TEST_P(CellEffectsBroken, RaisesTheRightKindOfError) {
  const BrokenCase& c = GetParam();
  PartXml xml(Part(c.effects));
  // The third argument lists blocked cells as row and column. OnBlockedCell needs {0, 0} and
  // CollapseCellBlocked needs {8, 4}; the other snippets stay off both.
  auto grid = MakeGrid(9, 9, {{0, 0}, {8, 4}});
  // Handlers are tried in order, so the content exception is caught first and the general handler
  // sees only the rest.
  try {
    FillEffects(5, xml.Part(), grid);
    FAIL() << "no error";
  } catch (const ParseZoneLevelPartException& e) {
    // The kind is checked before the text, so an error of the wrong kind stops here and shows its
    // message.
    ASSERT_EQ(c.kind, Fails::Content) << e.what();
    EXPECT_EQ(std::string(e.what()), c.message);
    EXPECT_EQ(e.PartId(), 5);
    EXPECT_EQ(e.Section(), "Effects");
  } catch (const std::exception& e) {
    ASSERT_EQ(c.kind, Fails::Ordinary) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Content messages are compared letter by letter, so rewording one in the reader means changing it
// here too. Grid indices run from 0 to 8, which puts 9 and -1 just outside. An effect row may be
// repeated as long as its cells differ, but a repeated collapse_cells row is refused even with new
// columns. In CollapseCellBlocked column 3 is free and column 4 is blocked, so the message names
// 4. An unknown type name is a content error, while a number without a member, such as 99, is an
// ordinary one.
INSTANTIATE_TEST_SUITE_P(
    Snippets, CellEffectsBroken,
    ::testing::Values(
        BrokenCase{"DuplicateAcrossEffects",
                   R"(<effect type="Plate"><row index="1"><column index="1"/></row></effect>
                      <effect type="Plate"><row index="1"><column index="1"/></row></effect>)",
                   Fails::Content, "Part[000000005] Dublicate column '1' in row '1' in effect 'Plate'!"},
        BrokenCase{"DuplicateInOneRow", R"(<effect type="Ice"><row index="2"><column index="3"/><column index="3"/></row></effect>)",
                   Fails::Content, "Part[000000005] Dublicate column '3' in row '2' in effect 'Ice'!"},
        BrokenCase{"RowListedTwiceWithACellAgain",
                   R"(<effect type="Ice"><row index="2"><column index="3"/></row><row index="2"><column index="3"/></row></effect>)",
                   Fails::Content, "Part[000000005] Dublicate column '3' in row '2' in effect 'Ice'!"},
        BrokenCase{"OnBlockedCell", R"(<effect type="Ice"><row index="0"><column index="0"/></row></effect>)",
                   Fails::Content, "Part[000000005] Attempt to add cell effect 'Ice' to unavailable cell on row '0' column '0'!"},
        BrokenCase{"ColumnOutsideGrid", R"(<effect type="Ice"><row index="2"><column index="9"/></row></effect>)",
                   Fails::Content,
                   "Part[000000005] Cell effect 'Ice' on row '2' column '9' is outside the grid of 9 rows and 9 columns!"},
        BrokenCase{"NegativeRow", R"(<effect type="Cloud"><row index="-1"><column index="0"/></row></effect>)",
                   Fails::Content,
                   "Part[000000005] Cell effect 'Cloud' on row '-1' column '0' is outside the grid of 9 rows and 9 columns!"},
        BrokenCase{"CollapseCellBlocked",
                   R"(<effect type="Guided"><collapse_cells><row index="8" columns="3,4"/></collapse_cells></effect>)",
                   Fails::Content,
                   "Part[000000005] Attempt to add shape effect 'Guided' 'collapse_cells' to unavailable cell on row '8' column '4'!"},
        BrokenCase{"CollapseCellOutside",
                   R"(<effect type="Guided"><collapse_cells><row index="9" columns="3"/></collapse_cells></effect>)",
                   Fails::Content,
                   "Part[000000005] Shape effect 'Guided' 'collapse_cells' cell on row '9' column '3' is outside the grid of 9 rows and 9 columns!"},
        BrokenCase{"CollapseCellTwice",
                   R"(<effect type="Guided"><collapse_cells><row index="1" columns="3,3"/></collapse_cells></effect>)",
                   Fails::Content,
                   "Part[000000005] Dublicate column '3' in row '1' in 'collapse_cells' of shape effect 'Guided'!"},
        BrokenCase{"CollapseRowTwice",
                   R"(<effect type="Guided"><collapse_cells><row index="1" columns="3"/><row index="1" columns="4"/></collapse_cells></effect>)",
                   Fails::Content, "Part[000000005] Dublicate row '1' in 'collapse_cells' of shape effect 'Guided'!"},
        BrokenCase{"Monster", R"(<effect type="Monster"/>)", Fails::Content,
                   "Part[000000005] Attempt to add unhandled shape effect 'Monster'!"},
        BrokenCase{"UnknownName", R"(<effect type="Lava"/>)", Fails::Content,
                   "Part[000000005] Unknown effect type 'Lava' in cell_effects!"},
        BrokenCase{"LowerCase", R"(<effect type="ice"/>)", Fails::Content,
                   "Part[000000005] Unknown effect type 'ice' in cell_effects!"},
        BrokenCase{"UnknownIceState",
                   R"(<effect type="Ice"><row index="2"><column index="3" state="Cracked"/></row></effect>)",
                   Fails::Content, "Part[000000005] Unknown state 'Cracked' of cell effect 'Ice' on row '2' column '3'!"},
        BrokenCase{"IceStateOfAPin",
                   R"(<effect type="Pinned"><row index="2"><column index="3" state="Broken"/></row></effect>)",
                   Fails::Content,
                   "Part[000000005] Unknown state 'Broken' of cell effect 'Pinned' on row '2' column '3'!"},
        BrokenCase{"NumberWithoutMember", R"(<effect type="99"/>)", Fails::Ordinary, "no CellEffectType member"},
        BrokenCase{"NoType", R"(<effect/>)", Fails::Ordinary, "'type'"},
        BrokenCase{"RowWithoutIndex", R"(<effect type="Ice"><row><column index="1"/></row></effect>)", Fails::Ordinary,
                   "'index'"},
        BrokenCase{"ColumnNotANumber", R"(<effect type="Ice"><row index="1"><column index="x"/></row></effect>)",
                   Fails::Ordinary, "'x'"},
        BrokenCase{"EmptyColumnPiece",
                   R"(<effect type="Guided"><collapse_cells><row index="1" columns="3,,4"/></collapse_cells></effect>)",
                   Fails::Ordinary, "columns"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseZoneLevelPartException, FormatsThePartIdWithNineDigits) {
  EXPECT_STREQ(ParseZoneLevelPartException("x", 12).what(), "Part[000000012] x");
  // Without an id the exception uses -1, and the sign stands in front of the nine digits.
  EXPECT_STREQ(ParseZoneLevelPartException("x").what(), "Part[-000000001] x");
  auto withFile = ParseZoneLevelPartException("x", 3, "Effects").WithFile("Zones/zone0/level00003");
  EXPECT_EQ(withFile.File(), "Zones/zone0/level00003");
  // Looks for the path and the original text separately, so their order in the combined message
  // stays open.
  EXPECT_NE(std::string(withFile.what()).find("Zones/zone0/level00003"), std::string::npos);
  EXPECT_NE(std::string(withFile.what()).find("Part[000000003] x"), std::string::npos);
  EXPECT_EQ(withFile.Section(), "Effects");
}

}  // namespace
