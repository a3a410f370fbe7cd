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
  static void RemoveXMLCommentsInPlace(std::string& text);
  // The resource's text (engine resource store) without comments, or none.
  // The file the store's search finds first is opened directly when it is
  // there, so reading a zone's many files costs no look-ups.
  static std::optional<std::string> ReadXMLResourceContent(std::string_view path);
  // The text of the file path + ".xml" on disk without comments, or none.
  static std::optional<std::string> ReadXMLFileContent(std::string_view path);
};
