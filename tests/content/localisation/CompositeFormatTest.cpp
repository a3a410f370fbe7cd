/*
 * Checks composite formatting, where items such as {0,5:D2} in a text are replaced by arguments,
 * against .NET conventions. One table pairs formats and arguments with the exact text expected,
 * and a second lists formats that must raise FormatException; both go through FormatComposite and
 * take their test names from CaseName. Separate tests cover specifiers that do not suit the value
 * and the escaping of braces. A last test damages valid formats at random and accepts either a
 * text or a FormatException.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/text/CompositeFormat.h"

using framework::FormatArg;
using framework::FormatComposite;
using framework::FormatException;

namespace {

// One row of the table. The two pointers are not owned and must outlive the test run, which string
// literals do; the arguments are held by value.
struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the format string in its messages;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }

// "c12_0_D2" for case 12 of "{0:D2}": stable, readable and unique.
std::string CaseName(std::size_t index, std::string_view text) {
  // The index makes the name unique, since many formats occur more than once or differ only in
  // punctuation. A format with no letters or digits keeps just this prefix, as "}}{{" does with
  // "c5".
  std::string name = "c" + std::to_string(index);
  // A run of other characters becomes a single underscore, written only once the next letter or
  // digit arrives, so a name never ends in one. It starts as true to separate the index from the
  // text: "{0:D2}" adds "_0", then "_D2".
  bool gap = true;
  for (char ch : text) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have for bytes above 127.
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      if (gap) name.push_back('_');
      name.push_back(ch);
      gap = false;
    } else {
      gap = true;
    }
    // Tested after each character, which adds at most two, so a cut name has 41 or 42 characters.
    if (name.size() > 40) break;
  }
  return name;
}

// Has no state of its own; it only ties the parameter type to the suite name.
class CompositeFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTable, Formats) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatComposite(c.format, c.args), c.expected);
}

// The specifier is applied before the alignment: 7 under {0,4:D2} becomes "07" and is then padded
// to "  07". Width counts characters, not bytes, so the accented three-letter word, five bytes in
// UTF-8, gets no padding at width 3. A comma after the last digit place divides by 1000, which
// turns 12345 into 12, and -1500 into 1.5 and so "(2)" in its negative section. Names contain the
// position in this list, so a case inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatTable,
    ::testing::Values(
        // Plain items, order and reuse.
        FormatCase{"Level {0}", {12}, "Level 12"},
        FormatCase{"{1} of {0}, {1} again", {3, "two"}, "two of 3, two again"},
        FormatCase{"no items", {}, "no items"},
        FormatCase{"{0}", {std::string("{not a format}")}, "{not a format}"},
        FormatCase{"{{0}} is {0}", {5}, "{0} is 5"},
        FormatCase{"}}{{", {}, "}{"},
        // Alignment.
        FormatCase{"[{0,5}]", {42}, "[   42]"},
        FormatCase{"[{0,-5}]", {42}, "[42   ]"},
        FormatCase{"[{1,5}]", {0, "ab"}, "[   ab]"},
        FormatCase{"[{0,2}]", {12345}, "[12345]"},
        FormatCase{"[{0,4:D2}]", {7}, "[  07]"},
        FormatCase{"[{0,3}]", {std::string("\xC3\xA9t\xC3\xA9")}, "[\xC3\xA9t\xC3\xA9]"},
        // Standard integer formats.
        FormatCase{"{0:D2}:{1:D2}", {5, 30}, "05:30"},
        FormatCase{"{0:D2}:{1:D2}:{2:D2}", {1, 2, 3}, "01:02:03"},
        FormatCase{"{0:D4}{1:D2}{2:D2}", {2026, 1, 9}, "20260109"},
        FormatCase{"{0:D3}", {-5}, "-005"},
        FormatCase{"{0:D}", {123}, "123"},
        FormatCase{"{0:D1}", {123}, "123"},
        FormatCase{"{0:X}", {255}, "FF"},
        FormatCase{"{0:x4}", {255}, "00ff"},
        FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:N0}", {999}, "999"},
        FormatCase{"{0:N}", {1234}, "1,234.00"},
        FormatCase{"{0:N0}", {-1234}, "-1,234"},
        FormatCase{"{0:N0}", {1234.5f}, "1,235"},
        FormatCase{"{0:N2}", {0.125}, "0.13"},
        FormatCase{"{0:F1}", {2.25}, "2.3"},
        FormatCase{"{0:F}", {3}, "3.00"},
        FormatCase{"{0:F0}", {-0.4}, "-0"},
        FormatCase{"{0:P0}", {0.25}, "25 %"},
        FormatCase{"{0:E2}", {1234.5}, "1.23E+003"},
        // General forms.
        FormatCase{"{0}", {1.5}, "1.5"},
        FormatCase{"{0}", {0.1f}, "0.1"},
        FormatCase{"{0}", {2.0}, "2"},
        FormatCase{"{0}", {-7}, "-7"},
        FormatCase{"{0}", {std::uint64_t{18446744073709551615ull}}, "18446744073709551615"},
        FormatCase{"{0}", {std::int64_t{INT64_MIN}}, "-9223372036854775808"},
        FormatCase{"{0}", {1e16}, "1E+16"},
        FormatCase{"{0}", {0.00001}, "1E-05"},
        FormatCase{"{0}", {true}, "True"},
        FormatCase{"{0:G3}", {1234.5}, "1.23E+03"},
        // Custom zero-padding as the loaders' messages use.
        FormatCase{"[{0:000000}]", {42}, "[000042]"},
        FormatCase{"Level[{0:00000}]", {107}, "Level[00107]"},
        FormatCase{"Part[{0:000000000}]", {-1}, "Part[-000000001]"},
        FormatCase{"{0:000000}", {1234567}, "1234567"},
        // Custom decimals: the compact counters.
        FormatCase{"{0:0.#}{1}", {1.25f, "K"}, "1.3K"},
        FormatCase{"{0:0.#}{1}", {2.0f, "M"}, "2M"},
        FormatCase{"{0:0.#}{1}", {9.96f, "K"}, "10K"},
        FormatCase{"{0:0.}{1}", {12.5f, "K"}, "13K"},
        FormatCase{"{0:0.}{1}", {999.4f, "B"}, "999B"},
        FormatCase{"{0:0.00}", {3.1}, "3.10"},
        FormatCase{"{0:#.##}", {0.5}, ".5"},
        FormatCase{"{0:.00}", {1.5}, "1.50"},
        FormatCase{"{0:.0}", {1234.56}, "1234.6"},
        FormatCase{"{0:.00}", {0.5}, ".50"},
        FormatCase{"{0:#}", {0}, ""},
        FormatCase{"{0:#,##0}", {1234567}, "1,234,567"},
        FormatCase{"{0:#,##0.0}", {-1234.56}, "-1,234.6"},
        FormatCase{"{0:0,}", {12345}, "12"},
        FormatCase{"{0:0%}", {0.5}, "50%"},
        FormatCase{"{0:00-00}", {1234}, "12-34"},
        FormatCase{"{0:'#'0}", {5}, "#5"},
        FormatCase{"{0:0;(0);zero}", {-3}, "(3)"},
        FormatCase{"{0:0;(0);zero}", {0}, "zero"},
        FormatCase{"{0:x0}", {5}, "5"},
        FormatCase{"{0:0x}", {5}, "5x"},
        // Rounding and negative zero as .NET 8 writes them: the standard forms
        // round the exact binary value and keep the sign, the custom forms
        // round 15 significant digits.
        FormatCase{"{0}", {-0.0}, "-0"},
        FormatCase{"{0:F2}", {-0.001}, "-0.00"},
        FormatCase{"{0:N2}", {-0.001}, "-0.00"},
        FormatCase{"{0:F2}", {2.675}, "2.67"},
        FormatCase{"{0:N2}", {1.005}, "1.00"},
        FormatCase{"{0:0.00}", {2.675}, "2.68"},
        FormatCase{"{0:0.################}", {0.1 + 0.2}, "0.3"},
        FormatCase{"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        // A negative floating value that the first section shows as zero keeps
        // its sign in the custom forms too; integers have no negative zero.
        FormatCase{"{0:0.00}", {-0.001}, "-0.00"},
        FormatCase{"{0:0.00}", {-0.0}, "-0.00"},
        FormatCase{"{0:0}", {-0.1}, "-0"},
        FormatCase{"{0:0.00}", {-0.001f}, "-0.00"},
        FormatCase{"{0:0,}", {-100}, "0"},
        // Sections: a value its section rounds to zero shows as zero, in the
        // zero section when there is one, else in the first, with its sign.
        FormatCase{"{0:0.0;(0.0);zero}", {-0.04}, "zero"},
        FormatCase{"{0:0.0;(0.0);zero}", {0.04}, "zero"},
        FormatCase{"{0:0.0;(0.0);zero}", {-0.0}, "zero"},
        FormatCase{"{0:0.0;(0.0)}", {-0.04}, "-0.0"},
        FormatCase{"{0:0.#;-0.#}", {-0.01}, "-0"},
        FormatCase{"{0:0.0;(0.0);}", {0.0}, "0.0"},
        // A standard precision may have leading zeros.
        FormatCase{"{0:D0000000003}", {7}, "007"},
        FormatCase{"{0:0,;(0,);zero}", {-100}, "0"},
        FormatCase{"{0:0,;(0,);zero}", {100}, "0"},
        FormatCase{"{0:0,;(0,);zero}", {-1500}, "(2)"},
        // Hexadecimal of a negative value has the width of its type.
        FormatCase{"{0:X}", {std::int32_t{-1}}, "FFFFFFFF"},
        FormatCase{"{0:X}", {std::int16_t{-1}}, "FFFF"},
        FormatCase{"{0:x}", {std::int8_t{-2}}, "fe"},
        FormatCase{"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        FormatCase{"{0:X8}", {std::int32_t{-255}}, "FFFFFF01"},
        // Texts ignore format specifiers.
        FormatCase{"{0:D2}", {"ab"}, "ab"},
        FormatCase{"{0 , 3 :D2}", {4}, " 04"}),
    [](const auto& info) { return CaseName(info.index, info.param.format); });

// Only the number of arguments is kept, because their values play no part in the failure.
struct BrokenCase {
  const char* format;
  int argCount;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }

// A separate fixture is needed because a parameterised suite has one parameter type.
class CompositeFormatErrors : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CompositeFormatErrors, Throws) {
  const auto& c = GetParam();
  std::vector<FormatArg> args;
  // The arguments are the integers 0, 1 and so on, so an item that did get formatted would show
  // its own index.
  for (int i = 0; i < c.argCount; ++i) args.emplace_back(i);
  EXPECT_THROW(FormatComposite(c.format, args), FormatException) << c.format;
}

// The argument count is chosen so that only the intended error can occur: "{0:D{1}}" gets two
// arguments, so the nested item fails for its braces and not for a missing value. A space before
// the index is an error, while the first table accepts spaces after the index and around the
// width. Exponents in custom formats are refused too.
INSTANTIATE_TEST_SUITE_P(Cases, CompositeFormatErrors,
                         ::testing::Values(BrokenCase{"{0}", 0}, BrokenCase{"{1}", 1},
                                           BrokenCase{"a { b", 1}, BrokenCase{"a } b", 1},
                                           BrokenCase{"{", 1}, BrokenCase{"{0", 1},
                                           BrokenCase{"{x}", 1}, BrokenCase{"{-1}", 1},
                                           BrokenCase{"{0,}", 1}, BrokenCase{"{0,x}", 1},
                                           BrokenCase{"{0:D{1}}", 2}, BrokenCase{"{ 0}", 1},
                                           BrokenCase{"Player {Bob}", 1}, BrokenCase{"{0:0.###E+0}", 1},
                                           BrokenCase{"{0:0E0}", 1}, BrokenCase{"{0:#e-00}", 1},
                                           // A precision beyond 999,999,999 is a format error, not text.
                                           BrokenCase{"{0:E2147483647}", 1}, BrokenCase{"{0:F1000000000}", 1},
                                           BrokenCase{"{0:X99999999999}", 1}),
                         [](const auto& info) { return CaseName(info.index, info.param.format); });

// Here the braces and numbers are well formed and the error comes from the value or the size. D
// and X take integers only, and Q is no known specifier. The last two lines ask for a huge
// precision and a huge width, which must raise instead of producing a text of that length.
TEST(CompositeFormat, WrongSpecifierForTheValueRaises) {
  EXPECT_THROW(framework::FormatArgs("{0:D2}", 1.5), FormatException);
  EXPECT_THROW(framework::FormatArgs("{0:X}", 1.5f), FormatException);
  EXPECT_THROW(framework::FormatArgs("{0:Q}", 1), FormatException);
  EXPECT_THROW(framework::FormatArgs("{0:D999999999}", 1), FormatException);
  EXPECT_THROW(framework::FormatArgs("{0,1000000}", 1), FormatException);
}

// The name has a format item and unpaired braces in it, so it would not survive as a format by
// itself. An argument is passed although none should be used: an item left unescaped would show up
// as 7.
TEST(CompositeFormat, EscapedTextReadsBackLiterally) {
  const std::string name = "{0}} {{x";
  EXPECT_EQ(FormatComposite(framework::EscapeFormatBraces(name), std::vector<FormatArg>{7}), name);
  EXPECT_EQ(framework::FormatArgs("{0} and {1}", "a", 2.5), "a and 2.5");
}

}  // namespace

namespace {

// Damaged format strings give a FormatException or a text, never a crash.
TEST(CompositeFormat, DamagedFormatsNeverCrash) {
  // Four valid formats covering plain items, precision, alignment, escaped braces and sections;
  // each is the starting point for 500 of the 2000 rounds.
  const std::string seeds[] = {"Level {0}", "{0:D2}:{1:D2}", "{0,-5:N0} {{x}}", "{1:#,##0.0;(0);zero}%"};
  // Mostly characters with a meaning in formats, so that damage tends to hit the syntax and not
  // the plain text.
  const std::string alphabet = "{}0123,:-#.;%'\\DNXFE x";
  // The fixed seed gives the same strings in each run, so a failure can be repeated.
  std::mt19937 gen(7);
  // A floating value, an integer and a text, so a changed index or specifier also meets a value of
  // another kind. Index 3 and above are out of range.
  const std::vector<FormatArg> args{1234.5, -7, "name"};
  for (int round = 0; round < 2000; ++round) {
    std::string s = seeds[round % 4];
    for (int k = 0; k < 3; ++k) {
      // The position may be one past the end. No character can be replaced there, so the test
      // below falls through to an insertion, which appends.
      std::size_t pos = gen() % (s.size() + 1);
      char c = alphabet[gen() % alphabet.size()];
      if (gen() % 2 && pos < s.size()) s[pos] = c;
      else s.insert(pos, 1, c);
    }
    // The text is ignored, as no result can be predicted for damaged input. Only FormatException
    // is caught; an exception of another type fails the test.
    try {
      FormatComposite(s, args);
    } catch (const FormatException&) {
    }
  }
}

}  // namespace
