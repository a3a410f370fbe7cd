/*
 * Reads two XML files into lookup maps and answers which story text and picture belong to a level
 * or a story type. One file gives the texts of each type; the other gives the sheets of the common
 * stories and the levels that show them. The constructor reads both, and a fault in them is
 * recorded by Report instead of stopping construction. Pictures are loaded on request: the level
 * overloads find their sheet through the zone data, the type overloads through the common story
 * map, and both end in LoadSprite.
 */
#include "meta/StoryManager.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <exception>
#include <utility>

#include "content/ContentLog.h"
#include "content/Level.h"
#include "content/XmlRead.h"
#include "content/ZoneDataManager.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/utilities/Errors.h"

namespace {

using Loc = StoryManager::StorySpritesheetInfo::StoryAppearLoc;
namespace xml = content::xml;

std::unique_ptr<StoryManager>& Slot() {
  static std::unique_ptr<StoryManager> instance;
  return instance;
}

// Text made only of blanks gives an empty string, which the level list reader uses to skip items.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

engine::Color ReadColor(pugi::xml_node node, const char* attribute) {
  const std::string text = xml::ReadText(node, attribute);
  engine::Color color;
  // The return below relies on Fail throwing; otherwise bad text would pass as a default colour.
  if (!engine::ParseColor(text, color)) xml::Fail(node, attribute, "'" + text + "' is no HTML colour");
  return color;
}

StoryTextData ReadTextData(pugi::xml_node node) {
  StoryTextData data;
  data.TextId = xml::ReadInt(node, "id");
  // The attribute and the child elements share the name "color" but fill different fields. The
  // attribute sets MainColor, which keeps its default when absent, and the children fill Colors in
  // file order.
  if (xml::Has(node, "color")) data.MainColor = ReadColor(node, "color");
  for (pugi::xml_node color : xml::Children(node, "color")) data.Colors.push_back(ReadColor(color, "value"));
  return data;
}

// An entry's name in a report: its place in the file and its type.
std::string EntryName(const char* element, std::size_t index, pugi::xml_node node) {
  return fmt::format("{} #{} (type \"{}\")", element, index + 1, node.attribute("type").value());
}

// The document, or none with the reason in `error`.
std::unique_ptr<pugi::xml_document> ParseFile(const std::optional<std::string>& text, std::string& error) {
  if (!text) {
    error = "the file is missing";
    return nullptr;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  try {
    xml::Parse(*doc, *text);
  } catch (const std::exception& e) {
    error = std::string("malformed XML: ") + e.what();
    return nullptr;
  }
  return doc;
}

}  // namespace

// One static object, so that functions returning a reference can hand it out without lifetime
// concerns. StoryData::Default works the same way and is the fallback of GetStoryData.
const StoryTextData& StoryTextData::Default() {
  static const StoryTextData value;
  return value;
}

const StoryData& StoryData::Default() {
  static const StoryData value;
  return value;
}

StoryManager& StoryManager::GetInstance() {
  auto& slot = Slot();
  if (!slot) {
    // A missing file still leads to an instance: the empty optional goes to the constructor, which
    // reports it and leaves the related maps empty.
    auto stories = engine::Resources::LoadText(StoriesDataFilePath);
    auto common = engine::Resources::LoadText(CommonStoriesLocFilePath);
    slot = std::make_unique<StoryManager>(stories, common);
    // The store keeps what it read; the texts are not needed again.
    engine::Resources::Unload(StoriesDataFilePath);
    engine::Resources::Unload(CommonStoriesLocFilePath);
  }
  return *slot;
}

void StoryManager::ResetInstance() { Slot().reset(); }

StoryManager::StoryManager(const std::optional<std::string>& storiesData,
                           const std::optional<std::string>& commonStoriesLoc)
    : spriteProvider_(std::make_unique<framework::SpriteProvider>()) {
  ReadStoriesData(storiesData);
  ReadCommonStoriesLoc(commonStoriesLoc);
}

// Defined here, where framework::SpriteProvider is a complete type, as destroying the unique_ptr
// member requires.
StoryManager::~StoryManager() = default;

void StoryManager::Report(const std::string& file, const std::string& detail) {
  content::ContentError error(file, detail);
  // The message is logged before the error is moved into the list, since a moved-from error may
  // have lost its text.
  content::Log()->error("{}; the stories start without it", error.what());
  contentErrors_.push_back(std::move(error));
}

void StoryManager::ReadStoriesData(const std::optional<std::string>& text) {
  std::string error;
  auto doc = ParseFile(text, error);
  if (!doc) return Report(StoriesDataFilePath, error);
  const xml::FileScope scope(StoriesDataFilePath);
  // The selected nodes are handles into doc, so doc has to live until the loop is over.
  const auto entries = xml::SelectAll(*doc, "/stories_data/story_data");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const pugi::xml_node node = entries[i];
    // The try block covers a single entry, so a faulty one is reported and the rest are still
    // read.
    try {
      const std::string typeText = xml::ReadText(node, "type");
      std::vector<StoryType> types;
      // A trailing "~" makes the text a prefix: "Abc~" selects the story types whose names start
      // with "Abc", and they all get the same texts. Without it the name must match one type
      // exactly.
      if (typeText.ends_with('~')) {
        types = framework::GetEnumValuesStartsWith<StoryType>(std::string_view(typeText).substr(0, typeText.size() - 1));
      } else if (auto type = framework::EnumFromName<StoryType>(typeText)) {
        types.push_back(*type);
      }
      if (types.empty()) xml::Warn(node, "type", "'" + typeText + "' names no story type; the entry adds nothing");
      const StoryTextData card = ReadTextData(xml::Child(node, "card_text"));
      const StoryTextData win = ReadTextData(xml::Child(node, "win_text"));
      // Both texts are read before anything is stored, so a failing entry changes nothing. A later
      // entry replaces an earlier one, so an exact name placed after a "~" entry overrides that
      // one type.
      for (StoryType type : types) typeToStoryData_.insert_or_assign(type, StoryData{type, card, win});
    } catch (const std::exception& e) {
      Report(StoriesDataFilePath, EntryName("story_data", i, node) + ": " + e.what());
    }
  }
}

void StoryManager::ReadCommonStoriesLoc(const std::optional<std::string>& text) {
  std::string error;
  auto doc = ParseFile(text, error);
  if (!doc) return Report(CommonStoriesLocFilePath, error);
  const xml::FileScope scope(CommonStoriesLocFilePath);
  const auto entries = xml::SelectAll(*doc, "/common_stories_loc/common_story_loc");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const pugi::xml_node node = entries[i];
    try {
      const std::string typeText = xml::ReadText(node, "type");
      const auto type = framework::EnumFromName<StoryType>(typeText);
      if (!type) xml::Fail(node, "type", "'" + typeText + "' is no StoryType member");
      // Here the first listing wins and the second is rejected whole, unlike in the stories file,
      // where the later entry wins.
      if (storyTypeToSpritesheetInfo_.contains(*type)) xml::Fail(node, "type", "the type is listed twice");
      StorySpritesheetInfo info;
      // A missing sheet name is logged but the entry stays; LoadSprite then gives no picture for
      // that variant.
      if (xml::Has(node, "card_sheet_name")) info.CardSpriteSheetName = xml::ReadText(node, "card_sheet_name");
      else content::Log()->error("No card spritesheet is set for common story {}", typeText);
      if (xml::Has(node, "win_sheet_name")) info.WinSpriteSheetName = xml::ReadText(node, "win_sheet_name");
      else content::Log()->error("No win spritesheet is set for common story {}", typeText);
      // Read whole before anything is kept, so a bad number drops the whole entry.
      std::vector<int64_t> levels;
      const pugi::xml_node list = xml::Child(node, "levels");
      const std::string items = list.text().get();
      std::size_t start = 0;
      // Splits at commas, with min turning "not found" into the end of the text. "3, 7," yields
      // "3", then "7", then an empty item that is skipped, after which start is 6, beyond the size
      // of 5, and the loop ends. An empty text passes once and adds nothing.
      while (start <= items.size()) {
        const std::size_t comma = std::min(items.find(',', start), items.size());
        const std::string item = Trim(std::string_view(items).substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) continue;
        const auto number = xml::ParseInt64(item);
        if (!number) xml::FailElement(list, "'" + item + "' is no level number");
        levels.push_back(*number);
      }
      storyTypeToSpritesheetInfo_.emplace(*type, std::move(info));
      // A level listed under two types keeps the one read last.
      for (int64_t level : levels) levelNumberToStoryType_.insert_or_assign(level, *type);
    } catch (const std::exception& e) {
      Report(CommonStoriesLocFilePath, EntryName("common_story_loc", i, node) + ": " + e.what());
    }
  }
}

bool StoryManager::IsLevelStory(int64_t levelNumber) const {
  return GetStoryData(levelNumber).Type == StoryType::Level;
}

// Looks up in two steps, number to type and type to texts. An unlisted number counts as
// StoryType::Level, and a type without texts gets the static default, so the returned reference is
// valid either way.
const StoryData& StoryManager::GetStoryData(int64_t levelNumber) const {
  const auto listed = levelNumberToStoryType_.find(levelNumber);
  const StoryType type = listed == levelNumberToStoryType_.end() ? StoryType::Level : listed->second;
  const auto data = typeToStoryData_.find(type);
  return data == typeToStoryData_.end() ? StoryData::Default() : data->second;
}

std::optional<StoryManager::StorySpritesheetInfo> StoryManager::CommonSpritesheetInfo(StoryType type) const {
  const auto it = storyTypeToSpritesheetInfo_.find(type);
  if (it == storyTypeToSpritesheetInfo_.end()) return std::nullopt;
  return it->second;
}

std::optional<StoryManager::StorySpritesheetInfo> StoryManager::LevelSpritesheetInfo(int64_t levelNumber) {
  // Goes from level number to zone id, to zone data, to the sheet table of that zone. A gap at any
  // step gives no info, and only a zone that throws is logged.
  std::shared_ptr<ZoneManager::Zone::ZoneData> zone;
  try {
    zone = ZoneDataManager::GetZoneData(Level::DefineZoneIdByGlobalNumber(levelNumber));
  } catch (const std::exception& e) {
    content::Log()->error("No story sheets for level {}: its zone does not load ({})", levelNumber, e.what());
    return std::nullopt;
  }
  if (!zone || !zone->LevelNumberToStorySpritesheetInfo) return std::nullopt;
  const auto it = zone->LevelNumberToStorySpritesheetInfo->find(levelNumber);
  if (it == zone->LevelNumberToStorySpritesheetInfo->end()) return std::nullopt;
  // Copied out, because the local shared pointer may be the last owner of the zone data.
  return it->second;
}

std::string StoryManager::StorySpriteName(Loc loc, std::string_view identifier) {
  return fmt::format("{}_{}", loc == Loc::Card ? StoryFilenameCardPreffix : StoryFilenameWinPreffix, identifier);
}

// Pads to two digits: level 7 gives "07", while 123 stays "123". StorySpriteName then puts the
// card or win prefix and an underscore before it.
std::string StoryManager::LevelIdentifier(int64_t levelNumber) { return fmt::format("{:02}", levelNumber); }

std::string StoryManager::SpriteSheetPath(std::string_view sheetName) {
  return fmt::format("Stories/Sprites/{}", sheetName);
}

std::shared_ptr<engine::Sprite> StoryManager::LoadSprite(const std::optional<StorySpritesheetInfo>& info, Loc loc,
                                                         std::string_view identifier) {
  if (!info) return nullptr;
  const auto& sheet = loc == Loc::Card ? info->CardSpriteSheetName : info->WinSpriteSheetName;
  // An unset name and an empty one both mean that there is no picture.
  if (!sheet || sheet->empty()) return nullptr;
  const std::string path = SpriteSheetPath(*sheet);
  // A sheet that is not there gives no picture; one without the sprite is a fault of the content.
  if (!engine::Resources::LoadAtlas(path)) return nullptr;
  const std::string name = StorySpriteName(loc, identifier);
  try {
    return spriteProvider_->ProvideSpriteFromSpritesheet(name, path);
  } catch (const framework::KeyNotFoundException&) {
    // Callers must be ready for this exception; the story panel makes its load calls inside a try
    // block.
    throw content::ContentError(path, "the sheet has no sprite '" + name + "'");
  }
}

// Does not check whether the level shows a common story. The caller chooses between this overload
// and the one by type, as BaseStoriesPanel::Change does from the story's Type.
std::shared_ptr<engine::Sprite> StoryManager::LoadCardSprite(int64_t levelNumber) {
  return LoadSprite(LevelSpritesheetInfo(levelNumber), Loc::Card, LevelIdentifier(levelNumber));
}

std::shared_ptr<engine::Sprite> StoryManager::LoadWinSprite(int64_t levelNumber) {
  return LoadSprite(LevelSpritesheetInfo(levelNumber), Loc::Win, LevelIdentifier(levelNumber));
}

std::shared_ptr<engine::Sprite> StoryManager::LoadCardSprite(StoryType type) {
  // Common sheets name their sprites after the enum member, so renaming a StoryType also changes
  // the sprite name that is looked up.
  return LoadSprite(CommonSpritesheetInfo(type), Loc::Card, framework::EnumToString(type));
}

std::shared_ptr<engine::Sprite> StoryManager::LoadWinSprite(StoryType type) {
  return LoadSprite(CommonSpritesheetInfo(type), Loc::Win, framework::EnumToString(type));
}
