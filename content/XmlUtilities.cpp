#include "content/XmlUtilities.h"

#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Resources.h"

std::string XmlUtilities::RemoveXMLComments(std::string_view input) {
  // A hand loop rather than a regex: long comments would make std::regex recurse deeply.
  std::string out;
  out.reserve(input.size());
  std::size_t pos = 0;
  while (pos < input.size()) {
    auto open = input.find("<!--", pos);
    if (open == std::string_view::npos) break;
    auto close = input.find("-->", open + 4);
    if (close == std::string_view::npos) break;  // an unterminated comment is left for the parser to refuse
    out.append(input.substr(pos, open - pos));
    pos = close + 3;
  }
  out.append(input.substr(pos));
  return out;
}

std::optional<std::string> XmlUtilities::RemoveXMLComments(const std::optional<std::string>& input) {
  if (!input) return std::nullopt;
  return RemoveXMLComments(std::string_view(*input));
}

std::optional<std::string> XmlUtilities::ReadXMLResourceContent(std::string_view path) {
  return RemoveXMLComments(engine::Resources::LoadText(path));
}

std::optional<std::string> XmlUtilities::ReadXMLFileContent(std::string_view path) {
  auto text = engine::AtomicFile::Read(std::string(path) + ".xml");
  return RemoveXMLComments(text);
}
