#pragma once
// Small typed accessors over pugixml used by every content reader. Each
// failure throws content::XmlReadError naming the element path and attribute.

#include <pugixml.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "framework/utilities/Enum.h"

namespace content::xml {

// "level_data/parts/part/grid_data/rows" for an element.
std::string PathOf(pugi::xml_node node);

[[noreturn]] void Fail(pugi::xml_node node, std::string_view attribute, std::string_view what);
[[noreturn]] void FailElement(pugi::xml_node node, std::string_view what);

// The file being read, for the warnings below: set for the length of a read.
class FileScope {
 public:
  explicit FileScope(std::string file);
  ~FileScope();
  FileScope(const FileScope&) = delete;
  FileScope& operator=(const FileScope&) = delete;

 private:
  std::string previous_;
};

// A value that is odd but may be meant: kept, and logged as a warning naming
// the file (when a FileScope is open) and the element.
void Warn(pugi::xml_node node, std::string_view attribute, std::string_view what);

// Numbers in the invariant form: optional sign, decimal digits (a point for
// floats), white space around allowed. Nothing else.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "true"/"false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);
// "1, 2,3": every piece between commas is an integer; an empty piece fails.
std::vector<int32_t> ParseIntList(pugi::xml_node node, const char* attribute);

bool Has(pugi::xml_node node, const char* attribute);
std::string ReadText(pugi::xml_node node, const char* attribute);
int32_t ReadInt(pugi::xml_node node, const char* attribute);
int64_t ReadInt64(pugi::xml_node node, const char* attribute);
float ReadFloat(pugi::xml_node node, const char* attribute);
bool ReadBool(pugi::xml_node node, const char* attribute);
std::optional<int32_t> ReadOptInt(pugi::xml_node node, const char* attribute);
std::optional<float> ReadOptFloat(pugi::xml_node node, const char* attribute);
// An integer of at least `minimum`; a smaller one fails, saying it makes no sense.
int32_t ReadIntAtLeast(pugi::xml_node node, const char* attribute, int32_t minimum);
// A chance: below 0 fails; above 1 is kept and warned about (it may be a weight).
float ReadChance(pugi::xml_node node, const char* attribute);
std::optional<float> ReadOptChance(pugi::xml_node node, const char* attribute);

template <framework::NamedEnum E>
E ReadEnum(pugi::xml_node node, const char* attribute) {
  std::string text = ReadText(node, attribute);
  // An exact member name, or the number of a member.
  if (auto v = framework::TryParseEnumValue<E>(text)) return *v;
  Fail(node, attribute, "'" + text + "' is no " + std::string(framework::EnumTypeName<E>()) + " member");
}

// The child element that must be there.
pugi::xml_node Child(pugi::xml_node node, const char* name);

// The first child named `name` and every element sibling after it, whatever
// its name. With `atLeastOne`, an empty run fails.
std::vector<pugi::xml_node> SiblingRun(pugi::xml_node parent, const char* name, bool atLeastOne);

// Element children of `parent` named `name`, in document order.
std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name);

// The elements reached from `from` through children with these names in
// turn, in document order: {"parts", "part"} from a level root is what the
// path "parts/part" selects, without compiling a query.
std::vector<pugi::xml_node> ChildrenAt(pugi::xml_node from, std::initializer_list<const char*> names);
// The first of them, or an empty node.
pugi::xml_node ChildAt(pugi::xml_node from, std::initializer_list<const char*> names);

// The element at an absolute XPath, or an empty node.
pugi::xml_node Select(const pugi::xml_document& doc, const char* xpath);
std::vector<pugi::xml_node> SelectAll(pugi::xml_node from, const char* xpath);

// Parses XML text; a parse error throws XmlReadError with the parser's
// message and the byte offset.
void Parse(pugi::xml_document& doc, const std::string& text);

}  // namespace content::xml
