#pragma once
// The level stories: which story each level tells (its own, or a common one
// shared by several levels), the texts and colours of each story, and the
// pictures of both variants (the card and the win one) out of their sprite
// sheets. Read once per process from "Stories/stories_data" and
// "Stories/common_stories_loc".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/ContentError.h"
#include "engine/Math.h"
#include "framework/utilities/Enum.h"

namespace engine {
class Sprite;
}

// Every value but Level is a common story.
enum class StoryType : int32_t {
  Level = 0,
  Gul = 1,
  Scotch = 2,
  Rails = 3,
  Propeller = 4,
  Firework_1 = 5,
  Firework_2 = 6,
  Monster = 7,
  Crystal = 8,
  ShiftMove_1 = 9,
  ShiftMove_2 = 10,
  Plate = 11,
  Guided = 12,
  Snowman = 13,
  Gum = 14,
  Propeller_Rails = 15,
  Propeller_Propeller = 16,
};
GAME_ENUM_NAMES(StoryType, Level, Gul, Scotch, Rails, Propeller, Firework_1, Firework_2, Monster, Crystal,
                ShiftMove_1, ShiftMove_2, Plate, Guided, Snowman, Gum, Propeller_Rails, Propeller_Propeller)

struct StoryTextData {
  int32_t TextId = -1;
  engine::Color MainColor = engine::Color::White();
  // Fill the colour placeholders of the text, in order.
  std::vector<engine::Color> Colors;

  static const StoryTextData& Default();
};

struct StoryData {
  StoryType Type = StoryType::Level;
  StoryTextData CardTextData;
  StoryTextData WinTextData;

  static const StoryData& Default();
};

namespace framework {
class SpriteProvider;
}

class StoryManager {
 public:
  // Sprite sheets of a level's story card and win picture.
  struct StorySpritesheetInfo {
    enum class StoryAppearLoc : int32_t { Win = 0, Card = 1 };

    std::optional<std::string> CardSpriteSheetName;
    std::optional<std::string> WinSpriteSheetName;
    bool operator==(const StorySpritesheetInfo&) const = default;
  };

  static constexpr const char* StoriesDataFilePath = "Stories/stories_data";
  static constexpr const char* CommonStoriesLocFilePath = "Stories/common_stories_loc";
  static constexpr const char* SpriteSheetPathFormat = "Stories/Sprites/{0}";
  static constexpr const char* StoryFilenameFormat = "{0}_{1}";
  static constexpr const char* StoryFilenameCardPreffix = "card";
  static constexpr const char* StoryFilenameWinPreffix = "win";

  // Reads both files on the first call. A damaged file or entry does not
  // stop the game: it is reported (ContentErrors, the content log) and the
  // stories start without it.
  static StoryManager& GetInstance();
  // Drops the store (tests).
  static void ResetInstance();

  // From the two files' texts (none: the file is missing).
  StoryManager(const std::optional<std::string>& storiesData, const std::optional<std::string>& commonStoriesLoc);
  ~StoryManager();
  StoryManager(const StoryManager&) = delete;
  StoryManager& operator=(const StoryManager&) = delete;

  bool IsLevelStory(int64_t levelNumber) const;
  const StoryData& GetStoryData(int64_t levelNumber) const;

  // The picture, or none when no sheet is named or the sheet is not there.
  // A sheet that lacks the sprite is a content error: it raises.
  std::shared_ptr<engine::Sprite> LoadCardSprite(int64_t levelNumber);
  std::shared_ptr<engine::Sprite> LoadWinSprite(int64_t levelNumber);
  std::shared_ptr<engine::Sprite> LoadCardSprite(StoryType type);
  std::shared_ptr<engine::Sprite> LoadWinSprite(StoryType type);

  // "card_07", "win_123", "card_Scotch".
  static std::string StorySpriteName(StorySpritesheetInfo::StoryAppearLoc loc, std::string_view identifier);
  // At least two digits: "07", "12", "123".
  static std::string LevelIdentifier(int64_t levelNumber);
  // "Stories/Sprites/<sheet>".
  static std::string SpriteSheetPath(std::string_view sheetName);

  // What the readers refused, each naming its file and entry.
  const std::vector<content::ContentError>& ContentErrors() const { return contentErrors_; }
  std::optional<StorySpritesheetInfo> CommonSpritesheetInfo(StoryType type) const;

 private:
  void ReadStoriesData(const std::optional<std::string>& text);
  void ReadCommonStoriesLoc(const std::optional<std::string>& text);
  void Report(const std::string& file, const std::string& detail);
  std::shared_ptr<engine::Sprite> LoadSprite(const std::optional<StorySpritesheetInfo>& info,
                                             StorySpritesheetInfo::StoryAppearLoc loc, std::string_view identifier);
  static std::optional<StorySpritesheetInfo> LevelSpritesheetInfo(int64_t levelNumber);

  std::unordered_map<StoryType, StoryData> typeToStoryData_;
  std::unordered_map<int64_t, StoryType> levelNumberToStoryType_;
  std::unordered_map<StoryType, StorySpritesheetInfo> storyTypeToSpritesheetInfo_;
  std::unique_ptr<framework::SpriteProvider> spriteProvider_;
  std::vector<content::ContentError> contentErrors_;
};
