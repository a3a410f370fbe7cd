#pragma once
// Text access shared by every XML reader: resource or file text with the
// comments taken out.

#include <optional>
#include <string>
#include <string_view>

class XmlUtilities {
 public:
  // Every "<!-- ... -->" removed (shortest match, across lines); none stays none.
  static std::optional<std::string> RemoveXMLComments(const std::optional<std::string>& input);
  static std::string RemoveXMLComments(std::string_view input);
  // The resource's text (engine resource store) without comments, or none.
  static std::optional<std::string> ReadXMLResourceContent(std::string_view path);
  // The text of the file path + ".xml" on disk without comments, or none.
  static std::optional<std::string> ReadXMLFileContent(std::string_view path);
};
