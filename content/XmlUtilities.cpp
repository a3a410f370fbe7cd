#include "content/XmlUtilities.h"

#include <algorithm>
#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Resources.h"

namespace {

// The text of the file the resource store's search tries first (the path plus
// ".xml" under the root) with no look-up before it; none when that file is not
// there to read, or the path is one the store itself has to judge (a leading
// slash, a "..").
std::optional<std::string> ReadFirstCandidate(std::string_view path) {
  if (path.empty() || path.front() == '/') return std::nullopt;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    if (path.substr(at, slash - at) == "..") return std::nullopt;
    at = slash + 1;
  }
  // One open: a file that is missing or cannot be read (a folder under the
  // name) is left to the store's search, which then decides as it always does.
  return engine::AtomicFile::Read(engine::Resources::Root() / (std::string(path) + ".xml"));
}

// The first "<!--" at or after `from`, found through its '!' (rare in markup)
// rather than through every '<'.
std::size_t FindCommentOpen(const std::string& text, std::size_t from) {
  for (std::size_t bang = text.find('!', from + 1); bang != std::string::npos; bang = text.find('!', bang + 1))
    if (text[bang - 1] == '<' && text.compare(bang + 1, 2, "--") == 0) return bang - 1;
  return std::string::npos;
}

}  // namespace

void XmlUtilities::RemoveXMLCommentsInPlace(std::string& text) {
  // A hand loop rather than a regex: long comments would make std::regex recurse deeply.
  // The kept pieces move down over the comments; text without one is left untouched.
  std::size_t pos = 0;
  std::size_t kept = 0;
  while (pos < text.size()) {
    auto open = FindCommentOpen(text, pos);
    if (open == std::string::npos) break;
    auto close = text.find("-->", open + 4);
    if (close == std::string::npos) break;  // an unterminated comment is left for the parser to refuse
    // Forward copies: the pieces only move down.
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(pos), text.begin() + static_cast<std::ptrdiff_t>(open),
              text.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += open - pos;
    pos = close + 3;
  }
  if (kept == pos) return;
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), text.begin() + static_cast<std::ptrdiff_t>(kept));
  text.resize(kept + (text.size() - pos));
}

std::string XmlUtilities::RemoveXMLComments(std::string_view input) {
  std::string out(input);
  RemoveXMLCommentsInPlace(out);
  return out;
}

std::optional<std::string> XmlUtilities::RemoveXMLComments(const std::optional<std::string>& input) {
  if (!input) return std::nullopt;
  return RemoveXMLComments(std::string_view(*input));
}

std::optional<std::string> XmlUtilities::ReadXMLResourceContent(std::string_view path) {
  auto text = ReadFirstCandidate(path);
  if (!text) return RemoveXMLComments(engine::Resources::LoadText(path));
  // As the store's text reader does: a UTF-8 byte-order mark is dropped.
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  RemoveXMLCommentsInPlace(*text);
  return text;
}

std::optional<std::string> XmlUtilities::ReadXMLFileContent(std::string_view path) {
  auto text = engine::AtomicFile::Read(std::string(path) + ".xml");
  return RemoveXMLComments(text);
}
