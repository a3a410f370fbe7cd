/*
 * Turns attributes and elements of a parsed XML tree into typed values, or throws an XmlReadError
 * that names the element's path. Attribute text goes through a Parse function that answers none on
 * bad input, and the Read function around it turns that none into the error. Optional reads test
 * only for presence, so an attribute that is there but malformed still fails. The element finders
 * work by child name, by a chain of names or by XPath. The only shared state is one file name per
 * thread, set by FileScope and put in front of the text by Warn.
 */
#include "content/XmlRead.h"

#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "content/ContentLog.h"

#include "framework/utilities/TextParse.h"

namespace content::xml {

// pugixml starts the path of an element with the delimiter, which is cut off here. A document node
// has an empty path, hence the test before front().
std::string PathOf(pugi::xml_node node) {
  if (!node) return "none";
  std::string path = node.path('/');
  if (!path.empty() && path.front() == '/') path.erase(0, 1);
  return path;
}

void Fail(pugi::xml_node node, std::string_view attribute, std::string_view what) {
  throw XmlReadError(fmt::format("<{}> attribute '{}': {}", PathOf(node), attribute, what));
}

void FailElement(pugi::xml_node node, std::string_view what) {
  throw XmlReadError(fmt::format("<{}>: {}", PathOf(node), what));
}

namespace {
// One name per thread, so files read on different threads do not mix their names in the warnings.
// It is empty while no FileScope is open.
std::string& CurrentFile() {
  static thread_local std::string file;
  return file;
}
}  // namespace

// Scopes nest: the old name is kept here and put back by the destructor. With "b" opened inside
// "a", warnings name "b", then "a" again once the inner scope ends. A scope must therefore end on
// the thread that opened it, the inner one first.
FileScope::FileScope(std::string file) : previous_(std::exchange(CurrentFile(), std::move(file))) {}
FileScope::~FileScope() { CurrentFile() = std::move(previous_); }

void Warn(pugi::xml_node node, std::string_view attribute, std::string_view what) {
  const std::string& file = CurrentFile();
  content::Log()->warn("{}{}<{}> attribute '{}': {}", file, file.empty() ? "" : ": ", PathOf(node), attribute, what);
}

std::optional<int32_t> ParseInt32(std::string_view text) { return framework::TryParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return framework::TryParseInteger<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  // std::from_chars takes neither leading white space nor a leading plus, so both are removed
  // before it runs.
  text = framework::TrimSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Only plain decimal notation with an optional exponent; no inf/nan/hex.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
  float value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole text must be used up: "1.5.2" stops after "1.5" and gives none. A value out of float
  // range, such as "1e50", gives none through the error code.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = framework::TrimSpace(text);
  // `word` must be given in lower case, since only the text's letters are lowered. The size test
  // comes first and keeps text[i] in range. So " TRUE " is true, while "1" and an empty text give
  // none.
  auto eq = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (eq("true")) return true;
  if (eq("false")) return false;
  return std::nullopt;
}

namespace {
// The attribute's text in the document, no copy made.
std::string_view AttributeText(pugi::xml_node node, const char* attribute) {
  auto attr = node.attribute(attribute);
  if (!attr) Fail(node, attribute, "is missing");
  // The view points into the document's own memory, so it must not outlive the document or a
  // change to the attribute. An attribute with an empty value is not missing: it gives an empty
  // view.
  return attr.value();
}
}  // namespace

std::vector<int32_t> ParseIntList(pugi::xml_node node, const char* attribute) {
  const std::string_view text = AttributeText(node, attribute);
  std::vector<int32_t> out;
  std::string_view rest = text;
  while (true) {
    auto comma = rest.find(',');
    // Without a further comma the count is npos and the piece is all that remains. "4, 7" gives
    // "4", then " 7"; "4," gives "4", then an empty piece, which fails. The result is thus never
    // empty.
    auto piece = rest.substr(0, comma);
    auto value = ParseInt32(piece);
    if (!value) Fail(node, attribute, fmt::format("'{}' in '{}' is not an integer", piece, text));
    out.push_back(*value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

bool Has(pugi::xml_node node, const char* attribute) { return static_cast<bool>(node.attribute(attribute)); }

std::string ReadText(pugi::xml_node node, const char* attribute) { return std::string(AttributeText(node, attribute)); }

int32_t ReadInt(pugi::xml_node node, const char* attribute) {
  const std::string_view text = AttributeText(node, attribute);
  auto v = ParseInt32(text);
  if (!v) Fail(node, attribute, fmt::format("'{}' is not a 32-bit integer", text));
  return *v;
}

int64_t ReadInt64(pugi::xml_node node, const char* attribute) {
  const std::string_view text = AttributeText(node, attribute);
  auto v = ParseInt64(text);
  if (!v) Fail(node, attribute, fmt::format("'{}' is not an integer", text));
  return *v;
}

float ReadFloat(pugi::xml_node node, const char* attribute) {
  std::string text = ReadText(node, attribute);
  auto v = ParseFloat(text);
  if (!v) Fail(node, attribute, "'" + text + "' is not a number");
  return *v;
}

bool ReadBool(pugi::xml_node node, const char* attribute) {
  std::string text = ReadText(node, attribute);
  auto v = ParseBool(text);
  if (!v) Fail(node, attribute, "'" + text + "' is neither true nor false");
  return *v;
}

std::optional<int32_t> ReadOptInt(pugi::xml_node node, const char* attribute) {
  if (!Has(node, attribute)) return std::nullopt;
  return ReadInt(node, attribute);
}

std::optional<float> ReadOptFloat(pugi::xml_node node, const char* attribute) {
  if (!Has(node, attribute)) return std::nullopt;
  return ReadFloat(node, attribute);
}

int32_t ReadIntAtLeast(pugi::xml_node node, const char* attribute, int32_t minimum) {
  const int32_t v = ReadInt(node, attribute);
  if (v < minimum) Fail(node, attribute, fmt::format("{} makes no sense (at least {})", v, minimum));
  return v;
}

// Both 0 and 1 pass silently, and 1.5 is logged and returned as it is, so callers cannot rely on a
// value of at most 1. NaN cannot get here, as ParseFloat refuses its letters.
float ReadChance(pugi::xml_node node, const char* attribute) {
  const float v = ReadFloat(node, attribute);
  if (v < 0) Fail(node, attribute, fmt::format("a chance of {} makes no sense", v));
  if (v > 1) Warn(node, attribute, fmt::format("a chance of {} is above 1; it is kept, as a weight", v));
  return v;
}

std::optional<float> ReadOptChance(pugi::xml_node node, const char* attribute) {
  if (!Has(node, attribute)) return std::nullopt;
  return ReadChance(node, attribute);
}

pugi::xml_node Child(pugi::xml_node node, const char* name) {
  auto child = node.child(name);
  if (!child) FailElement(node, fmt::format("element <{}> is missing", name));
  return child;
}

std::vector<pugi::xml_node> SiblingRun(pugi::xml_node parent, const char* name, bool atLeastOne) {
  std::vector<pugi::xml_node> out;
  // next_sibling() is called without a name, so the run takes in elements of other names too. For
  // children a, b, a, c and the name "b" it gives b, a, c. The type test leaves out text and other
  // nodes that are not elements.
  for (auto n = parent.child(name); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) out.push_back(n);
  }
  if (atLeastOne && out.empty()) FailElement(parent, fmt::format("holds no <{}>", name));
  return out;
}

std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> out;
  for (auto n : parent.children(name)) out.push_back(n);
  return out;
}

namespace {
// Depth-first through the named steps, so the matches come in document order;
// `visit` returns false to stop.
template <typename Visit>
bool WalkChildren(pugi::xml_node node, const char* const* name, const char* const* end, Visit& visit) {
  // All names are used up, so this node is a match; with an empty name list that is the starting
  // node itself. A false from `visit` passes up through each level and ends the whole walk.
  if (name == end) return visit(node);
  for (pugi::xml_node child = node.child(*name); child; child = child.next_sibling(*name))
    if (child.type() == pugi::node_element && !WalkChildren(child, name + 1, end, visit)) return false;
  return true;
}
}  // namespace

std::vector<pugi::xml_node> ChildrenAt(pugi::xml_node from, std::initializer_list<const char*> names) {
  std::vector<pugi::xml_node> out;
  auto keep = [&](pugi::xml_node n) {
    out.push_back(n);
    return true;
  };
  WalkChildren(from, names.begin(), names.end(), keep);
  return out;
}

pugi::xml_node ChildAt(pugi::xml_node from, std::initializer_list<const char*> names) {
  pugi::xml_node found;
  // Returning false ends the walk at the first match. With no match `found` keeps its default, the
  // empty node.
  auto first = [&](pugi::xml_node n) {
    found = n;
    return false;
  };
  WalkChildren(from, names.begin(), names.end(), first);
  return found;
}

pugi::xml_node Select(const pugi::xml_document& doc, const char* xpath) {
  // An expression that selects an attribute also gives an empty node here, because node() is
  // filled only for node results.
  return doc.select_node(xpath).node();
}

std::vector<pugi::xml_node> SelectAll(pugi::xml_node from, const char* xpath) {
  std::vector<pugi::xml_node> out;
  for (const auto& x : from.select_nodes(xpath)) out.push_back(x.node());
  return out;
}

void Parse(pugi::xml_document& doc, const std::string& text) {
  // load_buffer works on its own copy, so `text` may go away afterwards. After a parse error `doc`
  // can hold the part read so far and must not be used.
  auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw XmlReadError(fmt::format("{} at offset {}", result.description(), result.offset));
  if (!doc.document_element()) throw XmlReadError("no root element");
}

}  // namespace content::xml
