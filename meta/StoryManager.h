#pragma once
// The story registry. Only the records that zone content fills live here so
// far; the manager itself arrives with the stories.

#include <optional>
#include <string>

class StoryManager {
 public:
  // Sprite sheets of a level's story card and win picture.
  struct StorySpritesheetInfo {
    std::optional<std::string> CardSpriteSheetName;
    std::optional<std::string> WinSpriteSheetName;
    bool operator==(const StorySpritesheetInfo&) const = default;
  };
};
