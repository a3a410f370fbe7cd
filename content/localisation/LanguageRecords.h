#pragma once
// Records of the localised text tables. Plain values, built once per language
// load and shared with whoever asks for them; a text is none until set.

#include <cstdint>
#include <optional>
#include <string>

struct ItemLanguageData {
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> Influence;
};

struct QuestCharacterLanguageData {
  std::optional<std::string> Name;
};

struct QuestDialogLanguageData {
  std::optional<std::string> Text;
};

struct QuestDescription {
  std::optional<std::string> Name;
  std::optional<std::string> Description;
};

struct ZoneDescription {
  std::optional<std::string> Name;
};

// A story text and its layout in the story panel.
struct StoryDescription {
  float ImageOffsetX = 0;
  int32_t TextId = -1;
  float TextWidth = 0;
};

// The story of a level on its card and on the win screen.
struct LevelDescription {
  StoryDescription CardStoryDescription;
  StoryDescription WinStoryDescription;
};
