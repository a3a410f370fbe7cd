// Number and list forms the content readers accept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/XmlRead.h"
#include "framework/utilities/LevelType.h"

namespace {

namespace xml = content::xml;

TEST(XmlRead, Integers) {
  EXPECT_EQ(xml::ParseInt32("7"), 7);
  // Blanks around the number and a single sign are accepted. The whole remaining text must be
  // digits, so "7a" and "1.0" are refused and not read up to the first odd character.
  EXPECT_EQ(xml::ParseInt32(" -12 "), -12);
  EXPECT_EQ(xml::ParseInt32("+5"), 5);
  EXPECT_EQ(xml::ParseInt32("-2147483648"), INT32_MIN);
  // 2147483648 is one above the range, while its negative, tested above, just fits. Refusal is an
  // empty result here; the list and enum readers below throw.
  for (const char* bad : {"", " ", "2147483648", "1.0", "0x10", "7a", "--1", "+"})
    EXPECT_FALSE(xml::ParseInt32(bad)) << bad;
}

TEST(XmlRead, Floats) {
  EXPECT_FLOAT_EQ(*xml::ParseFloat("0.167"), 0.167f);
  EXPECT_FLOAT_EQ(*xml::ParseFloat("-1"), -1.0f);
  EXPECT_FLOAT_EQ(*xml::ParseFloat("1e-2"), 0.01f);
  // 1e40 is well formed but larger than a float can hold, so it is refused and not turned into
  // infinity.
  for (const char* bad : {"", "0,5", "inf", "nan", "1.2.3", "1e40", "abc"}) EXPECT_FALSE(xml::ParseFloat(bad)) << bad;
}

TEST(XmlRead, BoolsAndLists) {
  EXPECT_EQ(xml::ParseBool("TRUE"), true);
  // Compared with false on purpose: EXPECT_FALSE would test whether the optional is empty, and a
  // parsed false is a filled one.
  EXPECT_EQ(xml::ParseBool("False"), false);
  EXPECT_FALSE(xml::ParseBool("yes"));
  pugi::xml_document doc;
  auto row = doc.append_child("row");
  row.append_attribute("columns") = " 1, 2 ,3";
  EXPECT_EQ(xml::ParseIntList(row, "columns"), (std::vector<int32_t>{1, 2, 3}));
  // An empty item is refused wherever it stands, and so is an empty list.
  for (const char* bad : {"", "1,", ",1", "1,,2", "1;2"}) {
    row.attribute("columns") = bad;
    EXPECT_THROW(xml::ParseIntList(row, "columns"), content::XmlReadError) << bad;
  }
}

TEST(XmlRead, EnumsByMemberNameOrNumber) {
  pugi::xml_document doc;
  auto node = doc.append_child("level");
  node.append_attribute("type") = "King";
  EXPECT_EQ(xml::ReadEnum<LevelType>(node, "type"), LevelType::King);
  node.attribute("type") = "3";
  EXPECT_EQ(xml::ReadEnum<LevelType>(node, "type"), LevelType::King);
  // Names must match in case, unlike the bools above, and a number must belong to a member: 3 is
  // King, 9 is nothing.
  for (const char* bad : {"king", "9", "", "Kings"}) {
    node.attribute("type") = bad;
    EXPECT_THROW(xml::ReadEnum<LevelType>(node, "type"), content::XmlReadError) << bad;
  }
}

// The child paths the level readers walk pick what the XPath picks, in order.
TEST(XmlRead, ChildPathsAsXPath) {
  pugi::xml_document doc;
  // Parts 8 and 9 have the right name at the wrong depth and must not be picked. The second, empty
  // parts element and the comment must not stop the walk before part 3.
  ASSERT_TRUE(doc.load_string(R"(<?parts x?><level_data><parts><part id="1"/><x><part id="9"/></x><part id="2"/></parts>
      <parts/><parts><!-- c --><part id="3"><part id="8"/></part></parts></level_data>)"));
  auto ids = [](const std::vector<pugi::xml_node>& nodes) {
    std::vector<std::string> out;
    for (auto n : nodes) out.emplace_back(n.attribute("id").value());
    return out;
  };
  const auto expected = ids(xml::SelectAll(doc, "/level_data/parts/part"));
  EXPECT_EQ(expected, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(ids(xml::ChildrenAt(doc, {"level_data", "parts", "part"})), expected);
  // Node equality means the same node in the document, not merely equal content.
  EXPECT_EQ(xml::ChildAt(doc, {"level_data", "parts", "part"}), xml::Select(doc, "/level_data/parts/part"));
  // Every step goes down exactly one level from the node given, so a path that skips parts, or
  // starts below the root element, finds nothing.
  EXPECT_TRUE(xml::ChildrenAt(doc, {"level_data", "part"}).empty());
  EXPECT_FALSE(xml::ChildAt(doc, {"parts"}));
}

}  // namespace
