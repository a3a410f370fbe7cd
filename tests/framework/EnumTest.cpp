/*
 * Checks turning text into enum members and back, for enums whose member names are registered with
 * GAME_ENUM_NAMES. The enums declared first differ in what can go wrong: holes between values, no
 * member 0, an unscoped enum inside a struct, and names that begin with one another. One table
 * drives both the throwing and the non-throwing parse, so the two must agree on each text. The
 * other tests cover listing, printing, membership and lookup by name prefix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utilities/Enum.h"
#include "tests/support/TestSupport.h"

namespace {
enum class Colour : int { Red = 0, Green = 2, Blue = 5 };
enum class Gap : int { First = 1, Second = 3 };  // no member 0
struct Holder {
  enum Kind { A = 1, B = 2 };
};
enum class Prefixed : int { Shop = 0, ShopItem = 1, Level = 2, ShopBundle = 3 };
}  // namespace
GAME_ENUM_NAMES(Colour, Red, Green, Blue)
GAME_ENUM_NAMES(Gap, First, Second)
GAME_ENUM_NAMES(Holder::Kind, A, B)
GAME_ENUM_NAMES(Prefixed, Shop, ShopItem, Level, ShopBundle)

using framework::ParseEnum;
using framework::TryParseEnum;

// expected is read only when ok is true; the refused rows leave it as {}, the value 0.
struct ParseCase {
  const char* text;
  bool ok;
  Colour expected;
};

class ColourParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ColourParse, ParseAndTryParseAgree) {
  const auto& c = GetParam();
  // Starts as Blue, which is 5, so a 0 after a refused parse must have been written by the call.
  Colour out = Colour::Blue;
  EXPECT_EQ(TryParseEnum(c.text, out), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(ParseEnum<Colour>(c.text), c.expected);
  } else {
    EXPECT_EQ(static_cast<int>(out), 0) << "a failed parse leaves the value 0";
    EXPECT_THROW(ParseEnum<Colour>(c.text), std::invalid_argument) << c.text;
  }
}

// Accepted are a member's name in exact case or its decimal number, with an optional plus sign and
// white space around it: "+2" is Green and " 0 " is Red. A name cut short or a number too large
// for an int is refused like any other text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourParse,
    ::testing::Values(ParseCase{"Green", true, Colour::Green}, ParseCase{" Green ", true, Colour::Green},
                      ParseCase{"\tBlue\n", true, Colour::Blue}, ParseCase{"5", true, Colour::Blue},
                      ParseCase{"+2", true, Colour::Green}, ParseCase{" 0 ", true, Colour::Red},
                      ParseCase{"green", false, {}}, ParseCase{"GREEN", false, {}},
                      ParseCase{"", false, {}}, ParseCase{"   ", false, {}},
                      ParseCase{"3", false, {}},          // a number that is no member
                      ParseCase{"-1", false, {}}, ParseCase{"99999999999999999999", false, {}},
                      ParseCase{"Red,Green", false, {}},  // lists are not accepted
                      ParseCase{"Red Green", false, {}}, ParseCase{"2x", false, {}},
                      ParseCase{"0x5", false, {}}, ParseCase{"Gre", false, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
      return test_support::CaseName(info.index, std::string(info.param.text) + (info.param.ok ? "_ok" : "_refused"));
    });

TEST(Enum, TryParseFailureGivesZeroEvenWithoutSuchMember) {
  Gap out = Gap::Second;
  EXPECT_FALSE(TryParseEnum("Third", out));
  EXPECT_EQ(static_cast<int>(out), 0);
  EXPECT_FALSE(TryParseEnum("0", out)) << "0 is no member of Gap";
  EXPECT_TRUE(TryParseEnum("3", out));
  EXPECT_EQ(out, Gap::Second);
}

TEST(Enum, ParseErrorNamesTheTextAndTheType) {
  try {
    ParseEnum<Colour>("Purple");
    // Reached when nothing was thrown; without it a parse that accepts Purple would pass
    // unnoticed.
    FAIL();
  } catch (const std::invalid_argument& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("Purple"), std::string::npos);
    EXPECT_NE(msg.find("Colour"), std::string::npos);
  }
}

TEST(Enum, ValuesAndNamesInValueOrder) {
  auto values = framework::EnumValues<Colour>();
  EXPECT_EQ(std::vector<Colour>(values.begin(), values.end()),
            (std::vector<Colour>{Colour::Red, Colour::Green, Colour::Blue}));
  auto names = framework::EnumNames<Colour>();
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
            (std::vector<std::string>{"Red", "Green", "Blue"}));
  EXPECT_EQ(framework::EnumCount<Holder::Kind>(), 2u);
}

TEST(Enum, ToStringAndTypeNames) {
  EXPECT_EQ(framework::EnumToString(Colour::Blue), "Blue");
  EXPECT_EQ(framework::EnumToString(static_cast<Colour>(3)), "3") << "a non-member prints its number";
  EXPECT_EQ(framework::EnumToString(Holder::B), "B");
  // The type name leaves out the enclosing struct.
  EXPECT_EQ(framework::EnumTypeName<Holder::Kind>(), "Kind");
  EXPECT_EQ(framework::EnumTypeName<Colour>(), "Colour");
  EXPECT_TRUE(framework::IsEnumMember(Colour::Green));
  EXPECT_FALSE(framework::IsEnumMember(static_cast<Colour>(1)));
}

TEST(Enum, ValuesStartsWith) {
  using framework::GetEnumValuesStartsWith;
  // An empty prefix selects nothing, although every name starts with it.
  EXPECT_TRUE(GetEnumValuesStartsWith<Prefixed>("").empty());
  EXPECT_EQ(GetEnumValuesStartsWith<Prefixed>("Lev"), (std::vector<Prefixed>{Prefixed::Level}));
  // ShopBundle (3) comes after Level (2), so a search that stops at the first name without the
  // prefix would miss it.
  EXPECT_EQ(GetEnumValuesStartsWith<Prefixed>("Shop"),
            (std::vector<Prefixed>{Prefixed::Shop, Prefixed::ShopItem, Prefixed::ShopBundle}));
  EXPECT_TRUE(GetEnumValuesStartsWith<Prefixed>("shop").empty()) << "case-sensitive";
  EXPECT_TRUE(GetEnumValuesStartsWith<Prefixed>("Zzz").empty());
}
