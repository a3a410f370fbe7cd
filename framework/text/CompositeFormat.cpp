/*
 * Writes values into text in the manner of .NET composite formatting. FormatComposite copies the
 * plain text and hands each {index,alignment:format} item to FormatValue, which chooses between a
 * standard form (a letter and an optional precision) and a custom picture such as "#,##0.00". Both
 * work on Decimal, a string of decimal digits with a point position, so rounding happens on
 * decimal digits and not in binary. Malformed items, indexes out of range and refused specifiers
 * throw FormatException.
 */
#include "framework/text/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace framework {
namespace {

// FormatComposite tests the index and width caps after every digit, which also keeps its int sums
// from overflowing: the largest value that goes on is 999,999, and one more digit makes at most
// 9,999,999.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 1'000'000;
constexpr int kMaxPrecision = 1'000;

[[noreturn]] void ThrowBadFormat() {
  throw FormatException("Input string was not in a correct format.");
}

[[noreturn]] void ThrowBadIndex() {
  throw FormatException(
      "Index (zero based) must be greater than or equal to zero and less than the size of the "
      "argument list.");
}

[[noreturn]] void ThrowBadSpecifier() { throw FormatException("Format specifier was invalid."); }

// A decimal number as a digit string: value = 0.d1d2...dn * 10^point.
// Digits carry no leading or trailing zeros; zero has no digits.
struct Decimal {
  // Examples: 1234.5 is digits "12345" with point 4, and 0.0012 is digits "12" with point -2.
  bool negative = false;
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }

  // Dropping a leading zero moves the point one place left, while a trailing zero carries no
  // weight and goes without touching it. "0050" with point 4 becomes "5" with point 2, still 50.
  // Zero ends up with point 0, which IntegerDigits relies on.
  void Normalise() {
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    point -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) point = 0;
  }

  // Keeps `count` digits from the start, rounding half away from zero.
  void RoundAt(int count) {
    if (count >= static_cast<int>(digits.size())) return;
    // The value is then below a tenth of the last place kept, so it is zero without looking at a
    // digit: 0.004 to one decimal gives count -2 + 1 = -1. The sign flag stays.
    if (count < 0) {
      digits.clear();
      point = 0;
      return;
    }
    // A count of 0 is valid, and the first digit alone decides: 0.6 to no decimals has point 0 and
    // count 0, rounds up from an empty string and becomes "1" with point 1.
    bool up = digits[static_cast<std::size_t>(count)] >= '5';
    digits.resize(static_cast<std::size_t>(count));
    if (up) {
      int i = count - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      // Every kept digit was a nine, so the number grows by one place. 9.96 to one decimal keeps
      // "99", which turns into "00" and then "100" with point 2, that is 10.
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
    Normalise();
  }

  // The point equals the number of integer digits, so adding the decimals gives the digits to
  // keep: 1234.567 to two decimals keeps 4 + 2 = 6 of them and becomes 1234.57.
  void RoundToFraction(int fractionDigits) { RoundAt(point + fractionDigits); }

  // Digits of the integer part ("" for values below one).
  std::string IntegerDigits() const {
    if (point <= 0) return {};
    std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), point));
    // Puts back the zeros that Normalise took off: 1200 is held as "12" with point 4 and needs two
    // more.
    out.append(static_cast<std::size_t>(point) - out.size(), '0');
    return out;
  }

  // The first `count` digits after the point, zero-padded.
  std::string FractionDigits(int count) const {
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      // The index is negative for zeros between the point and the first digit. 0.05 is "5" with
      // point -1, so two decimals read index -1 as '0' and index 0 as '5'.
      int idx = point + i;
      out.push_back(idx >= 0 && idx < static_cast<int>(digits.size())
                        ? digits[static_cast<std::size_t>(idx)]
                        : '0');
    }
    return out;
  }
};

Decimal FromUnsigned(std::uint64_t v, bool negative) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(v);
  // The point is set from the full length before Normalise strips zeros, so 1500 becomes "15" with
  // point 4.
  d.point = static_cast<int>(d.digits.size());
  d.Normalise();
  return d;
}

// Takes the shortest digits that read back to the same value of type F. A float must come in as a
// float: 0.1f then gives the single digit 1, whereas widened to double it would show the digits of
// 0.10000000149. The sign is read with signbit, so negative zero keeps it.
template <typename F>
Decimal FromFloating(F v) {
  Decimal d;
  d.negative = std::signbit(v);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  auto e = s.find('e');
  std::string_view mantissa = s.substr(0, e);
  int exponent = 0;
  // from_chars accepts a minus but no plus sign, so a '+' is stepped over first.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
  for (char c : mantissa)
    if (c != '.') d.digits.push_back(c);
  // to_chars writes one digit before its point and Decimal has none there, hence the 1: 1.25e+02
  // becomes "125" with point 3.
  d.point = exponent + 1;
  d.Normalise();
  return d;
}

// Every digit of the binary value (a double has at most 767 significant ones).
Decimal ExactDecimal(double v) {
  // Rounding from the exact digits avoids rounding an already shortened number again. The double
  // nearest to 1.005 lies slightly below it, so two decimals give 1.00, although its shortest form
  // ends in a 5 that would round up.
  Decimal d;
  d.negative = std::signbit(v);
  // One buffer per thread, so calls on different threads do not overwrite each other. It has room
  // for the 801 digits, the point and the exponent, and the digits are copied out before
  // returning.
  static thread_local char buf[1024];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 800);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  auto e = s.find('e');
  int exponent = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
  for (char c : s.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  d.point = exponent + 1;
  d.Normalise();
  return d;
}

// What is set depends on the argument. Integers fill value and bits, finite floating values fill
// value and floating, and NaN or an infinity fills only special. FormatValue therefore has to
// answer with special before it formats anything, or such a value would print as zero.
struct Number {
  bool integral = false;
  bool isFloat = false;  // single precision
  Decimal value;         // shortest form for floating values
  std::optional<double> floating;
  std::optional<std::string> special;  // NaN and infinities
  std::uint64_t bits = 0;              // two's complement of integers, for hex

  // The exact digits, for the standard forms that round.
  Decimal Exact() const { return floating ? ExactDecimal(*floating) : value; }
  // 15 (single: 7) significant digits, for the custom forms.
  Decimal ForCustom() const {
    if (!floating) return value;
    // Fifteen digits hide the binary remainder: the double sum of 0.1 and 0.2 is
    // 0.30000000000000004, and here it becomes plain 0.3.
    Decimal d = ExactDecimal(*floating);
    d.RoundAt(isFloat ? 7 : 15);
    return d;
  }
};

std::optional<Number> ToNumber(const FormatArg& arg) {
  const FormatArg::Value& v = arg.Get();
  Number n;
  if (auto* i = std::get_if<std::int64_t>(&v)) {
    n.integral = true;
    // Adding one before negating keeps the lowest 64-bit value in range: -2^63 becomes 2^63 - 1,
    // and the missing one is added back after the cast to unsigned.
    std::uint64_t mag = *i < 0 ? static_cast<std::uint64_t>(-(*i + 1)) + 1 : static_cast<std::uint64_t>(*i);
    n.value = FromUnsigned(mag, *i < 0);
    // Masking cuts the sign extension off, so -1 from a 32-bit argument becomes FFFFFFFF. At 64
    // bits the mask is skipped, because shifting by the full width is undefined.
    n.bits = static_cast<std::uint64_t>(*i);
    // A negative int shows 8 hex digits, a short 4: the width it had.
    if (arg.IntegerBits() < 64) n.bits &= (std::uint64_t{1} << arg.IntegerBits()) - 1;
    return n;
  }
  if (auto* u = std::get_if<std::uint64_t>(&v)) {
    n.integral = true;
    n.value = FromUnsigned(*u, false);
    n.bits = *u;
    return n;
  }
  // Generic, so that a float reaches FromFloating in its own type and gets single-precision
  // shortest digits.
  auto floating = [&n](auto f) {
    if (std::isnan(f)) {
      n.special = "NaN";
    } else if (std::isinf(f)) {
      n.special = f < 0 ? "-Infinity" : "Infinity";
    } else {
      n.value = FromFloating(f);
      // Widening a float to double is exact, so Exact() still yields the digits of the original
      // value.
      n.floating = static_cast<double>(f);
    }
  };
  if (auto* f = std::get_if<float>(&v)) {
    n.isFloat = true;
    floating(*f);
    return n;
  }
  if (auto* d = std::get_if<double>(&v)) {
    floating(*d);
    return n;
  }
  return std::nullopt;
}

std::string Group(const std::string& intDigits) {
  std::string out;
  int n = static_cast<int>(intDigits.size());
  for (int i = 0; i < n; ++i) {
    out.push_back(intDigits[static_cast<std::size_t>(i)]);
    // Commas are placed by the digits still to come, so the first group may be short: "1234567"
    // has six left after the 1 and becomes 1,234,567.
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  return out;
}

// Writes the magnitude only, and callers put Sign in front. It does not round: digits beyond
// `fraction` are cut off, so callers round first or pass a fraction that covers every digit.
std::string Fixed(const Decimal& d, int fraction, bool grouped) {
  std::string ip = d.IntegerDigits();
  if (ip.empty()) ip = "0";
  std::string out = grouped ? Group(ip) : ip;
  if (fraction > 0) {
    out.push_back('.');
    out += d.FractionDigits(fraction);
  }
  return out;
}

// The standard forms keep the sign of a negative value that rounds to zero,
// and of negative zero ("-0.00", "-0").
std::string Sign(const Decimal& d) { return d.negative ? "-" : ""; }

// Pads the digits but not the sign: 5 with 'E' and three digits gives "E+005", and -7 with 'e' and
// two gives "e-07".
std::string Exponent(int exp, char letter, int minDigits, bool plus) {
  std::string digits = std::to_string(std::abs(exp));
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  std::string out(1, letter);
  if (exp < 0) out.push_back('-');
  else if (plus) out.push_back('+');
  return out + digits;
}

// Expects a value already rounded to fraction + 1 digits, since further ones are simply left out.
// 1234.5 with two decimals arrives as "123" with point 4 and leaves as 1.23E+003; the exponent is
// one less than the point because one digit stands before the written point. With `trim`, trailing
// zeros of the fraction are dropped.
std::string Scientific(const Decimal& d, int fraction, char letter, int minExp, bool trim) {
  if (d.IsZero()) {
    std::string out = "0";
    if (!trim && fraction > 0) out += "." + std::string(static_cast<std::size_t>(fraction), '0');
    return out + Exponent(0, letter, minExp, true);
  }
  std::string out(1, d.digits[0]);
  std::string rest;
  for (int i = 1; i <= fraction; ++i)
    rest.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0');
  if (trim)
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
  if (!rest.empty()) out += "." + rest;
  return out + Exponent(d.point - 1, letter, minExp, true);
}

// General form: fixed unless the exponent is out of [-5, precision).
std::string General(Decimal d, int precision, char letter) {
  // Rounding comes before the exponent is read, because a carry can raise it: 999.9 to three
  // digits becomes 1000, whose exponent 3 then calls for 1E+03.
  if (precision > 0) d.RoundAt(precision);
  if (d.IsZero()) return Sign(d) + "0";
  int exp = d.point - 1;
  int limit = precision > 0 ? precision : 15;
  // Worked limits: 0.0001 has exponent -4 and stays fixed, while 0.00001 has -5 and becomes 1E-05.
  // At precision 3, 1234.5 has exponent 3 and becomes 1.23E+03.
  if (exp >= limit || exp < -4) {
    int fraction = static_cast<int>(d.digits.size()) - 1;
    return Sign(d) + Scientific(d, fraction, letter == 'g' ? 'e' : 'E', 2, true);
  }
  int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.point);
  return Sign(d) + Fixed(d, fraction, false);
}

// A standard specifier is one letter and an optional precision of digits.
bool ParseStandard(std::string_view specifier, char& letter, int& precision) {
  // No specifier means general form. A precision of -1 stands for "not given", which
  // FormatStandard tells apart from an explicit 0: "F" shows two decimals, "F0" none.
  if (specifier.empty()) {
    letter = 'G';
    precision = -1;
    return true;
  }
  char c = specifier[0];
  // False sends the specifier to FormatCustom, as with "0.00" or "F2x". An unknown letter with a
  // proper precision, such as "Q2", still counts as standard and is refused later by
  // FormatStandard.
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  if (specifier.size() == 1) {
    letter = c;
    precision = -1;
    return true;
  }
  std::string_view rest = specifier.substr(1);
  for (char r : rest)
    if (r < '0' || r > '9') return false;
  // Any number of digits, leading zeros included; a precision beyond
  // 999,999,999 is a format error, as in .NET, not a custom format.
  int value = 0;
  for (char r : rest) {
    // Testing before the multiplication bounds the result at 999,999,999, which fits an int.
    if (value >= 100'000'000) ThrowBadSpecifier();
    value = value * 10 + (r - '0');
  }
  letter = c;
  precision = value;
  // A broken text must not ask for a gigabyte of zeros.
  if (precision > kMaxPrecision) ThrowBadSpecifier();
  return true;
}

// The number comes by value because the cases below shift and round its digits in place.
std::string FormatStandard(Number n, char letter, int precision) {
  Decimal& d = n.value;
  // "R", and "G" without a positive precision, keep the shortest digits. The other forms switch to
  // the exact ones so that they round only once; for integers both are the same.
  const bool rounds = !(letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && precision <= 0));
  if (rounds) d = n.Exact();
  switch (letter) {
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      // Integers skip the exponent limits below and show in full, however long they are.
      if (n.integral && precision <= 0) return Sign(d) + (d.IsZero() ? "0" : d.IntegerDigits());
      if ((letter == 'R' || letter == 'r') || precision <= 0) {
        // Shortest form that reads back to the same value.
        if (d.IsZero()) return Sign(d) + "0";
        int exp = d.point - 1;
        // The limit only picks the layout and cuts no digits: the float 12345678 has exponent 7
        // and shows all eight digits as 1.2345678E+07.
        int limit = n.isFloat ? 7 : 15;
        if (exp >= limit || exp < -4)
          return Sign(d) + Scientific(d, static_cast<int>(d.digits.size()) - 1,
                                      letter == 'g' ? 'e' : 'E', 2, true);
        return Sign(d) + Fixed(d, std::max(0, static_cast<int>(d.digits.size()) - d.point), false);
      }
      return General(d, precision, letter);
    case 'D':
    case 'd': {
      // The type of the argument counts, not its value: a double holding 5.0 is refused here too,
      // and likewise by "X".
      if (!n.integral) ThrowBadSpecifier();
      std::string digits = d.IsZero() ? "0" : d.IntegerDigits();
      // Precision counts digits without the sign, so -5 with "D3" gives "-005".
      if (precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return Sign(d) + digits;
    }
    case 'X':
    case 'x': {
      if (!n.integral) ThrowBadSpecifier();
      static constexpr char upper[] = "0123456789ABCDEF";
      static constexpr char lower[] = "0123456789abcdef";
      const char* table = letter == 'X' ? upper : lower;
      std::string out;
      // Hex shows the two's complement bits, so a negative value gets no minus sign. The loop runs
      // at least once, which gives zero its single "0".
      std::uint64_t b = n.bits;
      do {
        out.insert(out.begin(), table[b & 0xF]);
        b >>= 4;
      } while (b != 0);
      if (precision > static_cast<int>(out.size()))
        out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
      return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      int fraction = precision < 0 ? 2 : precision;
      // Rounding has to come first because Fixed only cuts.
      d.RoundToFraction(fraction);
      return Sign(d) + Fixed(d, fraction, letter == 'N' || letter == 'n');
    }
    case 'P':
    case 'p': {
      int fraction = precision < 0 ? 2 : precision;
      // Moving the point multiplies by 100 with no rounding error, and the decimals are then
      // counted on the percentage: 0.125 becomes 12.50 %. Zero must keep point 0, or IntegerDigits
      // would return "00" for it.
      if (!d.IsZero()) d.point += 2;
      d.RoundToFraction(fraction);
      return Sign(d) + Fixed(d, fraction, true) + " %";
    }
    case 'E':
    case 'e': {
      int fraction = precision < 0 ? 6 : precision;
      // The digit before the point counts as well, hence the 1. A carry moves into the exponent:
      // 9.99 with "E1" rounds to "1" with point 2 and shows 1.0E+001.
      d.RoundAt(fraction + 1);
      return Sign(d) + Scientific(d, fraction, letter, 3, false);
    }
    default:
      ThrowBadSpecifier();
  }
}

// ---- custom numeric formats ("000000", "0.#", "#,##0.00", "0%" ...) ----------

enum class TokenKind { Zero, Hash, Point, Comma, Percent, PerMille, Literal };

struct Token {
  TokenKind kind;
  std::string text;  // literal text
};

// Splits at semicolons outside quotes and escapes into the sections for positive, negative and
// zero values. Quotes and backslashes stay in the text, because Tokenise still has to interpret
// them. There is at least one section, possibly empty, and those after the third are dropped.
std::vector<std::string> SplitSections(std::string_view specifier) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (std::size_t i = 0; i < specifier.size(); ++i) {
    char c = specifier[i];
    if (quote) {
      if (c == quote) quote = 0;
      sections.back().push_back(c);
    } else if (c == '\'' || c == '"') {
      quote = c;
      sections.back().push_back(c);
    } else if (c == '\\' && i + 1 < specifier.size()) {
      sections.back().push_back(c);
      // Taking the next character along with its backslash keeps an escaped semicolon from
      // splitting and an escaped quote from opening a quotation.
      sections.back().push_back(specifier[++i]);
    } else if (c == ';') {
      sections.emplace_back();
    } else {
      sections.back().push_back(c);
    }
  }
  if (sections.size() > 3) sections.resize(3);
  return sections;
}

std::vector<Token> Tokenise(std::string_view section) {
  std::vector<Token> tokens;
  auto literal = [&tokens](std::string_view text) {
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) tokens.back().text += text;
    else tokens.push_back({TokenKind::Literal, std::string(text)});
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '0': tokens.push_back({TokenKind::Zero, {}}); break;
      case '#': tokens.push_back({TokenKind::Hash, {}}); break;
      case '.': tokens.push_back({TokenKind::Point, {}}); break;
      case ',': tokens.push_back({TokenKind::Comma, {}}); break;
      // The sign yields two tokens: Percent scales the value and the literal marks where the sign
      // is printed. The per-mille sign below works the same way.
      case '%': tokens.push_back({TokenKind::Percent, {}}); literal("%"); break;
      case 'E':
      case 'e':
        // The exponent form ("0.###E+0") is not written here: refused rather
        // than shown as a literal letter.
        if (i + 1 < section.size() &&
            (section[i + 1] == '0' || ((section[i + 1] == '+' || section[i + 1] == '-') && i + 2 < section.size() &&
                                       section[i + 2] == '0')))
          throw FormatException("Custom exponent formats (\"0.###E+0\") are not supported.");
        literal(section.substr(i, 1));
        break;
      case '\\':
        if (i + 1 < section.size()) literal(section.substr(++i, 1));
        break;
      case '\'':
      case '"': {
        auto end = section.find(c, i + 1);
        // An unclosed quote runs to the end of the section.
        if (end == std::string_view::npos) end = section.size();
        literal(section.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      default:
        // The per-mille sign is three bytes in UTF-8.
        if (section.substr(i).starts_with("\xE2\x80\xB0")) {
          tokens.push_back({TokenKind::PerMille, {}});
          literal("\xE2\x80\xB0");
          // The loop's own step passes the third byte.
          i += 2;
        } else {
          // Other multi-byte characters come through one byte at a time and are joined again in
          // the same literal token.
          literal(section.substr(i, 1));
        }
    }
  }
  return tokens;
}

bool IsDigitToken(const Token& t) { return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash; }

// A comma right before the point (or the end of the integer part) divides by
// a thousand.
bool HasScalingComma(const std::vector<Token>& tokens) {
  // Must apply the same comma rule as RenderCustom, since FormatCustom uses the answer to explain
  // a zero that RenderCustom reported. "0," and "0,.0" scale, "#,##0" does not.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Point) return false;
    if (tokens[i].kind != TokenKind::Comma) continue;
    bool digitBefore = false, digitAfter = false;
    for (std::size_t j = 0; j < i; ++j)
      if (IsDigitToken(tokens[j])) digitBefore = true;
    for (std::size_t j = i + 1; j < tokens.size() && tokens[j].kind != TokenKind::Point; ++j)
      if (IsDigitToken(tokens[j])) digitAfter = true;
    if (digitBefore && !digitAfter) return true;
  }
  return false;
}

// Renders |d| with one section; the caller adds the sign. `roundedToZero`
// tells whether the value the section shows is zero.
std::string RenderCustom(Decimal d, const std::vector<Token>& tokens, bool* roundedToZero = nullptr) {
  // Works in two passes. The first counts placeholders and gathers grouping and scale, which
  // settles how the number is scaled, rounded and padded. The second walks the tokens again and
  // writes digits and literals in place.
  bool seenPoint = false;
  int intPlaceholders = 0, firstZeroInt = -1, fracPlaceholders = 0, lastZeroFrac = -1;
  bool grouping = false;
  int scale = 0;  // powers of ten
  bool anyDigit = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Point) {
      if (!seenPoint) seenPoint = true;
      continue;
    }
    if (t.kind == TokenKind::Percent) scale += 2;
    if (t.kind == TokenKind::PerMille) scale += 3;
    if (IsDigitToken(t)) {
      anyDigit = true;
      if (!seenPoint) {
        if (t.kind == TokenKind::Zero && firstZeroInt < 0) firstZeroInt = intPlaceholders;
        ++intPlaceholders;
      } else {
        if (t.kind == TokenKind::Zero) lastZeroFrac = fracPlaceholders;
        ++fracPlaceholders;
      }
    }
    if (t.kind == TokenKind::Comma && !seenPoint) {
      // Between two digit placeholders it groups; right before the point (or
      // the end of the integer part) it divides by a thousand.
      bool digitBefore = false, digitAfter = false;
      for (std::size_t j = 0; j < i; ++j)
        if (IsDigitToken(tokens[j])) digitBefore = true;
      for (std::size_t j = i + 1; j < tokens.size() && tokens[j].kind != TokenKind::Point; ++j)
        if (IsDigitToken(tokens[j])) digitAfter = true;
      // Each scaling comma counts by itself, so "0,," divides by a million. A comma before the
      // first placeholder does neither.
      if (digitBefore && digitAfter) grouping = true;
      else if (digitBefore) scale -= 3;
    }
  }
  if (!anyDigit) {
    // A section made of literals alone shows no number, so nothing was rounded away. Reporting
    // zero here would make FormatCustom replace the text: with "0;'low'" the value -5 has to show
    // "low".
    if (roundedToZero) *roundedToZero = false;
    std::string out;
    for (const Token& t : tokens)
      if (t.kind == TokenKind::Literal) out += t.text;
    return out;
  }
  // Scaling comes before rounding so that decimals are counted on the number shown: 0.126 with
  // "0%" becomes 12.6 and then 13%. Zero keeps point 0, as otherwise IntegerDigits would invent
  // digits for it.
  if (!d.IsZero()) d.point += scale;
  d.RoundToFraction(fracPlaceholders);
  if (roundedToZero) *roundedToZero = d.IsZero();

  std::string intDigits = d.IntegerDigits();
  // Every placeholder from the first '0' up to the point must show a digit: "#0##" has four with
  // the zero at index 1, so at least three digits appear and 5 becomes "005".
  int minInt = firstZeroInt < 0 ? 0 : intPlaceholders - firstZeroInt;
  if (static_cast<int>(intDigits.size()) < minInt)
    intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');
  std::string frac = d.FractionDigits(fracPlaceholders);
  // Decimals up to the last '0' stay and later zeros are dropped: "0.0#" shows 2 as "2.0" and 1.25
  // as "1.25".
  int minFrac = lastZeroFrac + 1;
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

  std::string out;
  const int len = static_cast<int>(intDigits.size());
  auto emitInt = [&](int j) {
    out.push_back(intDigits[static_cast<std::size_t>(j)]);
    // Groups are counted on the digits, not the placeholders, so "#,#" is enough to show 1234567
    // as 1,234,567.
    int left = len - 1 - j;
    if (grouping && left > 0 && left % 3 == 0) out.push_back(',');
  };
  int intIndex = 0, fracIndex = 0;
  seenPoint = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::Literal: out += t.text; break;
      case TokenKind::Point:
        if (!seenPoint) {
          seenPoint = true;
          // With no integer placeholder (".00") the integer digits still show.
          if (intPlaceholders == 0)
            for (int k = 0; k < len; ++k) emitInt(k);
          // The point goes too when no decimals are left: "0.##" shows 3 as "3".
          if (!frac.empty()) out.push_back('.');
        }
        break;
      case TokenKind::Zero:
      case TokenKind::Hash:
        if (!seenPoint) {
          // Lines placeholders and digits up at the right. The first placeholder also takes all
          // surplus digits: "00-00" with 12345 starts at j = 1 and writes "12", then 3, the dash,
          // 4 and 5, giving "123-45". With too few digits j is negative and the placeholder writes
          // nothing.
          int j = intIndex - (intPlaceholders - len);
          if (intIndex == 0)
            for (int k = 0; k <= j && k < len; ++k) emitInt(k);
          else if (j >= 0)
            emitInt(j);
          ++intIndex;
        } else {
          if (fracIndex < static_cast<int>(frac.size())) out.push_back(frac[static_cast<std::size_t>(fracIndex)]);
          ++fracIndex;
        }
        break;
      // Comma, percent and per-mille tokens print nothing here, as they took effect in the first
      // pass.
      default: break;
    }
  }
  return out;
}

std::string FormatCustom(const Number& n, std::string_view specifier) {
  auto sections = SplitSections(specifier);
  const Decimal d = n.ForCustom();
  std::vector<Token> first = Tokenise(sections[0]);
  // A negative floating value keeps its sign when the first section shows it,
  // also as a zero ("-0.00" for -0.001 and for -0.0, as .NET Core 3.0 and
  // later write them); integers have no negative zero.
  const bool signedZero = d.negative && n.floating.has_value();
  auto inFirst = [&](std::string text) { return signedZero ? "-" + text : text; };
  // A zero shows in the zero section, or the first when there is none.
  const bool zeroSection = sections.size() == 3 && !sections[2].empty();
  auto zero = [&] {
    return zeroSection ? RenderCustom(Decimal{}, Tokenise(sections[2])) : inFirst(RenderCustom(Decimal{}, first));
  };
  if (d.IsZero()) return zero();
  // The negative section takes over the sign: -5 shows as "(5)" with "0;(0)" and as "-5" with "0".
  // An empty negative section falls back to the first one.
  const bool negativeSection = d.negative && sections.size() >= 2 && !sections[1].empty();
  const std::vector<Token> tokens = negativeSection ? Tokenise(sections[1]) : first;
  bool roundedToZero = false;
  std::string out = RenderCustom(d, tokens, &roundedToZero);
  // With "0;(0);'none'" the value 0.4 rounds to zero and shows "none". With "0,;;'none'" the value
  // 400 is only scaled down to zero, so it shows "0".
  if (roundedToZero) {
    // A value that its section rounds to zero is that zero; one scaled down
    // by commas shows in the first section.
    if (HasScalingComma(tokens)) return inFirst(RenderCustom(Decimal{}, first));
    return zero();
  }
  if (d.negative && !negativeSection) out.insert(0, "-");
  return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a letter of two
// bytes is padded as one character.
std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// Strings, booleans, NaN and infinities return before the specifier is parsed, so it has no effect
// on them and even a malformed one does not throw. An argument of no handled kind gives empty
// text.
std::string FormatValue(const FormatArg& arg, std::string_view specifier) {
  const auto& v = arg.Get();
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  auto number = ToNumber(arg);
  if (!number) return {};
  if (number->special) return *number->special;
  char letter = 0;
  int precision = -1;
  if (ParseStandard(specifier, letter, precision)) return FormatStandard(*number, letter, precision);
  return FormatCustom(*number, specifier);
}

// One pass from left to right. Inserted values are not scanned again, so braces inside an argument
// are plain text. An item is parsed to its closing brace before its index is checked against the
// arguments, so a malformed item reports the format error first.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      ThrowBadFormat();
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:format]}
    ++i;
    if (i >= n || format[i] < '0' || format[i] > '9') ThrowBadFormat();
    int index = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + (format[i] - '0');
      if (index >= kMaxIndex) ThrowBadFormat();
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;
    int width = 0;
    bool left = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || format[i] < '0' || format[i] > '9') ThrowBadFormat();
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width >= kMaxWidth) ThrowBadFormat();
        ++i;
      }
      while (i < n && format[i] == ' ') ++i;
    }
    std::string specifier;
    if (i < n && format[i] == ':') {
      ++i;
      // The first '}' ends the specifier, even inside quotes, and a '{' throws, so a custom format
      // cannot print braces itself.
      while (i < n && format[i] != '}') {
        if (format[i] == '{') ThrowBadFormat();
        specifier.push_back(format[i]);
        ++i;
      }
    }
    if (i >= n || format[i] != '}') ThrowBadFormat();
    ++i;
    if (index >= static_cast<int>(args.size())) ThrowBadIndex();
    std::string value = FormatValue(args[static_cast<std::size_t>(index)], specifier);
    std::size_t len = CodePoints(value);
    // The width is a minimum and cuts nothing. For 42, "{0,5}" puts three spaces in front and
    // "{0,-5}" puts them behind.
    if (static_cast<std::size_t>(width) > len) {
      std::string pad(static_cast<std::size_t>(width) - len, ' ');
      value = left ? value + pad : pad + value;
    }
    out += value;
  }
  return out;
}

// Doubles each brace so that FormatComposite gives the text back unchanged: "{a}" becomes "{{a}}"
// here and is written as "{a}" there.
std::string EscapeFormatBraces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out.push_back(c);
    if (c == '{' || c == '}') out.push_back(c);
  }
  return out;
}

}  // namespace framework
