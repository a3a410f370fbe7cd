#pragma once
// The content error a level part section raises itself (a blocker or spawn
// cell on a blocked cell, a duplicate entry, an index outside the grid). The
// full level reader's per-section guard lets it through, so the level's full
// load fails instead of falling back to the section's defaults.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentError.h"

namespace content {

class ParseZoneLevelPartException : public ContentError {
 public:
  static constexpr int64_t NoPart = -1;

  // `section` is the guard tag of the section that found the fault ("Effects",
  // "SettingShapes", ...), empty when raised outside a section.
  ParseZoneLevelPartException(const std::string& text, int64_t partId, std::string section = {},
                              std::string file = {});
  explicit ParseZoneLevelPartException(const std::string& text) : ParseZoneLevelPartException(text, NoPart) {}

  int64_t PartId() const { return partId_; }
  const std::string& Text() const { return text_; }
  const std::string& Section() const { return section_; }

  // The same error naming the file it was read from.
  ParseZoneLevelPartException WithFile(std::string file) const {
    return ParseZoneLevelPartException(text_, partId_, section_, std::move(file));
  }

  // "Part[000000005] <text>"; a negative id prints as -000000001.
  static std::string FormatMessage(int64_t partId, std::string_view text);

 private:
  int64_t partId_;
  std::string text_;
  std::string section_;
};

}  // namespace content
