// The walk of every content file besides the zones: each is read by the
// reader the game uses, then checked against the others (levels that exist,
// texts that exist, names the game knows). Each fault is one line naming the
// file and the element.

#include <fmt/format.h>
#include <pugixml.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/Level.h"
#include "content/PetContent.h"
#include "content/XmlRead.h"
#include "content/XmlUtilities.h"
#include "content/localisation/LanguageManager.h"
#include "devtools/ContentWalkers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/project/ProjectUtilities.h"
#include "items/Item.h"
#include "meta/ChestsManager.h"
#include "meta/StoryManager.h"
#include "meta/daily/DailyRewards.h"
#include "meta/quest/QuestManager.h"
#include "meta/rate/RatePlacesCtrl.h"
#include "online/ads/AdsSettings.h"
#include "online/analytics/AnalyticsManager.h"
#include "pet/PetPartNames.h"
#include "pet/PetTypes.h"
#include "pet/SearchingTreasureHelper.h"
#include "shop/ShopTypes.h"

namespace devtools {

namespace {

// What the zones give the other files to check against.
struct Levels {
  // Filled from the entries of LevelsData. These are level ids, which the chests refer to, and
  // must not be mixed with the running number in LastNumber, which quests, stories and rooms use.
  std::set<int64_t> Ids;
  int64_t LastNumber = 0;  // the global number of the last non-king level
  int64_t Zones = 0;
};

// The running number goes on from zone to zone, so the sum of the non-king counts is the number of
// the last level: zones with 20, 15 and 10 such levels give 45.
Levels CollectLevels() {
  Levels levels;
  for (const auto& zone : OrderedZones()) {
    ++levels.Zones;
    levels.LastNumber += zone->NonKingCount();
    // A zone without a level list adds no ids but has already been counted above.
    if (zone->LevelsData)
      for (const auto& level : *zone->LevelsData) levels.Ids.insert(level->Id);
  }
  return levels;
}

// Turns a missing resource into an exception, so that inside Walk::File it becomes one line of the
// report and ends only that file's check.
std::string Text(std::string_view resource) {
  auto text = engine::Resources::LoadText(resource);
  if (!text) throw content::ContentError(std::string(resource), "the resource is missing");
  return *text;
}

// Gathers faults in a vector that the caller owns and must keep alive. An exception inside File
// ends that check with a single line, while Fault adds a line and lets the check go on, so one
// file can report many faults.
class Walk {
 public:
  explicit Walk(std::vector<std::string>& errors) : errors_(errors) {}

  // Runs one file's check; whatever it raises is that file's error.
  void File(std::string_view resource, const std::function<void()>& check) {
    try {
      check();
    } catch (const content::ContentError& e) {
      // Added without the resource prefix that the other handler puts in front, because a
      // ContentError is made with its own file name. That file may differ from the resource being
      // walked, as when one check reads several files.
      errors_.push_back(e.what());
    } catch (const std::exception& e) {
      errors_.push_back(fmt::format("{}: {}", resource, e.what()));
    }
  }
  void Fault(std::string_view resource, const std::string& detail) {
    errors_.push_back(fmt::format("{}: {}", resource, detail));
  }

 private:
  std::vector<std::string>& errors_;
};

// One check covers three files: the manager needs quests, resources and characters together, so a
// failure to read one of them ends the whole quest check.
void WalkQuests(Walk& walk, const Levels& levels) {
  const auto file = QuestManager::QuestsDataFilePath;
  walk.File(file, [&] {
    const std::string quests = Text(file);
    const QuestManager manager(quests, Text(QuestManager::QuestResourcesDataFilePath),
                               Text(QuestManager::QuestCharactersDataFilePath));
    const auto& language = LanguageManager::GetInstance();
    for (const QuestData* quest : manager.OrderedQuests()) {
      const std::string where = fmt::format("<quests/quest> {}", quest->Id);
      // The trigger number counts zones or levels depending on the quest's type, so the limit is
      // chosen to match. The limit itself is allowed: with 45 levels, a level trigger of 45 passes
      // and 46 is a fault.
      const int64_t last = quest->TriggerType == QuestTriggerType::Zone ? levels.Zones : levels.LastNumber;
      if (quest->TriggerNumber > last)
        walk.Fault(file, fmt::format("{} attribute 'trigger_number': {} is beyond the last {} ({})", where,
                                     quest->TriggerNumber,
                                     quest->TriggerType == QuestTriggerType::Zone ? "zone" : "level", last));
      if (quest->DoneLevelNumber > levels.LastNumber)
        walk.Fault(file, fmt::format("{} attribute 'done_level_number': {} is beyond the last level ({})", where,
                                     quest->DoneLevelNumber, levels.LastNumber));
      for (const auto* dialogs : {&quest->IntroDialogDatas, &quest->DoneDialogDatas})
        for (const auto& dialog : *dialogs)
          if (const auto line = language.GetQuestDialogLanguageData(dialog.Id); !line->Text || line->Text->empty())
            walk.Fault(file, fmt::format("{} dialog {}: no text in {}quest_dialogs", where, dialog.Id,
                                         LanguageManager::LanguageDir));
    }
    // The reader takes an unknown speaker for its default: here it is a fault.
    pugi::xml_document doc;
    // The same text is parsed a second time because the raw attribute is needed; the manager's
    // quests hold only the converted value.
    content::xml::Parse(doc, quests);
    // The star takes in dialogs under whatever child element of a quest holds them, so intro and
    // closing dialogs are covered by one loop.
    for (pugi::xml_node dialog : content::xml::SelectAll(doc, "/quests/quest/*/dialog")) {
      // A missing attribute reads as an empty string and goes through the same name check as a
      // misspelt one.
      const std::string character = dialog.attribute("char_type").as_string();
      if (!framework::EnumFromName<QuestCharacterType>(character))
        walk.Fault(file, fmt::format("<{}> {} attribute 'char_type': '{}' is no QuestCharacterType member",
                                     content::xml::PathOf(dialog), dialog.attribute("id").as_string(), character));
    }
  });
}

void WalkStories(Walk& walk, const Levels& levels) {
  walk.File(StoryManager::StoriesDataFilePath, [&] {
    // The load results go to the manager as they are, not through Text, so a missing file is not
    // raised here but left for the manager to deal with.
    const StoryManager manager(engine::Resources::LoadText(StoryManager::StoriesDataFilePath),
                               engine::Resources::LoadText(StoryManager::CommonStoriesLocFilePath));
    // Two files feed the manager, so each error brings its own file name instead of taking that of
    // this check.
    for (const auto& error : manager.ContentErrors()) walk.Fault(error.File(), error.Detail());
    // The stories the levels tell, each once.
    const auto& language = LanguageManager::GetInstance();
    std::set<StoryType> told;
    for (int64_t number = 1; number <= levels.LastNumber; ++number) {
      const StoryData& story = manager.GetStoryData(number);
      // Insertion fails for a type already seen. If levels 1, 2 and 3 share a story, only level 1
      // leads to a text check, and a missing text is reported once, not three times.
      if (!told.insert(story.Type).second) continue;
      for (const auto& [name, text] : {std::pair{"card_text", story.CardTextData}, {"win_text", story.WinTextData}})
        if (text.TextId != -1 && language.GetText(text.TextId, false).empty())
          walk.Fault(StoryManager::StoriesDataFilePath,
                     fmt::format("<stories_data/story_data> {} <{}>: text {} is in no language table",
                                 framework::EnumToString(story.Type), name, text.TextId));
    }
  });
}

void WalkChests(Walk& walk, const Levels& levels) {
  walk.File(framework::ProjectUtilities::ChestContentResource, [&] {
    // The groups are dropped after the read: what counts is whether the reader raises an error.
    std::vector<ChestsManager::ChestContentGroup> groups;
    framework::ProjectUtilities::FillChestContent(groups);
  });
  const auto file = ChestsManager::ChestsInfoResource;
  walk.File(file, [&] {
    const std::string text = Text(file);
    ChestsManager chests;
    chests.LoadChestsInfoFromText(text);
    // The manager supplies the level bounds as the game reads them, while this second parse
    // supplies the list of chest ids to ask it for.
    pugi::xml_document doc;
    content::xml::Parse(doc, text);
    for (pugi::xml_node node : content::xml::SelectAll(doc, "/chests_info/chest_info")) {
      const int32_t id = content::xml::ReadInt(node, "id");
      const auto& chest = chests.GetChestByChestId(id);
      for (const auto& [name, level] : {std::pair{"start_level_id", chest.StartLevelId}, {"finish_level_id", chest.FinishLevelId}})
        if (!levels.Ids.contains(level))
          walk.Fault(file, fmt::format("<chests_info/chest_info> {} <{}>: level {} is in no zone", id, name, level));
    }
  });
}

// These three files are only read, not compared with levels or texts, so a fault shows up here
// only as an exception from the reader.
void WalkTables(Walk& walk) {
  walk.File(DailyRewards::DailyRewardsResource, [] { DailyRewards::ReadDailyRewards(Text(DailyRewards::DailyRewardsResource)); });
  walk.File(DailyRewards::StarterPackResource, [] { DailyRewards::ReadStarterPack(Text(DailyRewards::StarterPackResource)); });
  walk.File(RatePlacesCtrl::ResourceName, [] { RatePlacesCtrl::Parse(Text(RatePlacesCtrl::ResourceName)); });
}

// The settings readers go on with defaults and say why in the log: here
// every warning they give is a fault of their file.
void WalkSettings(Walk& walk) {
  // Runs one loader with a temporary log sink attached and turns what the sink caught into faults.
  // An exception from the loader is reported too, by Walk::File, ahead of the caught lines.
  auto settings = [&](const char* resource, const std::function<void()>& load) {
    std::ostringstream said;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(said);
    // Only the message text is kept, with no time or level, so that each line can stand as the
    // detail of a fault.
    sink->set_pattern("%v");
    sink->set_level(spdlog::level::warn);
    engine::Log::AddSink(sink);
    walk.File(resource, load);
    // The sink writes into the local stream, so it has to leave the log before this function
    // returns. Walk::File catches standard exceptions, which is why this line is still reached
    // when the loader throws one.
    engine::Log::RemoveSink(sink);
    std::string line;
    // The text is cut at line breaks: two warnings of one line each give two faults, and a warning
    // that spans two lines also gives two.
    for (std::istringstream lines(said.str()); std::getline(lines, line);)
      if (!line.empty()) walk.Fault(resource, line);
  };
  settings(AdsSettings::Resource, [] { AdsSettings::Load(); });
  settings(online::AnalyticsSettings::Resource, [] { online::AnalyticsSettings::Load(); });
}

void WalkPet(Walk& walk, const Levels& levels) {
  using namespace pet_content;
  walk.File(TreasurePath, [&] {
    const auto treasures = ParseTreasures(LoadResourceText(TreasurePath));
    // A second reader takes the same file, so errors that only it raises are found as well. The
    // instance is then reset, and the loop below works on the separately parsed treasures, which
    // the reset does not touch.
    SearchingTreasureHelper::ChestsInfoHolder::LoadFromText(LoadResourceText(TreasurePath));
    SearchingTreasureHelper::ChestsInfoHolder::ResetInstance();
    for (const auto& chest : treasures.Collection) {
      const std::string where = fmt::format("chest id {}", chest.Id);
      if (!framework::TryParseEnumValue<SearchingTreasureHelper::TreasureChest::Rarity>(chest.ChestRarity))
        walk.Fault(TreasurePath, fmt::format("{}: 'ChestRarity' '{}' is no rarity", where, chest.ChestRarity));
      for (const auto& group : chest.List)
        for (const auto& entry : group.List) {
          // Both are outputs the call requires; only its yes or no answer is used.
          ItemType root{};
          std::optional<ItemSubtype> subtype;
          if (!ItemUtils::TryDefineItemRootAndSubtype(entry.Type, root, subtype))
            walk.Fault(TreasurePath, fmt::format("{}: 'Type' '{}' is no item", where, entry.Type));
        }
    }
  });
  walk.File(SkinsPath, [&] {
    for (const auto& skin : ParseSkins(LoadResourceText(SkinsPath)).Collection) {
      if (!framework::EnumFromName<PetSkinType>(skin.Type))
        walk.Fault(SkinsPath, fmt::format("skin '{}': 'Type' is no PetSkinType member", skin.Type));
      for (const auto& node : skin.Nodes)
        if (std::find(PetPartNames.begin(), PetPartNames.end(), node.PartName) == PetPartNames.end())
          walk.Fault(SkinsPath, fmt::format("skin '{}': 'PartName' '{}' is no part of the pet", skin.Type, node.PartName));
    }
  });
  // Shared by the next two checks, so the room locations must be walked before the room objects.
  // If the locations cannot be read, the set stays empty and every object that names a location is
  // reported too.
  std::set<std::string> locations;
  walk.File(RoomLocationsInfoPath, [&] {
    for (const auto& location : ParseRoomLocations(LoadResourceText(RoomLocationsInfoPath)).Collection) {
      // Recorded before the checks below, so a location with a bad bundle still counts as existing
      // and its objects are not reported for it.
      locations.insert(location.LocationName);
      const std::string where = fmt::format("location '{}'", location.LocationName);
      if (!framework::EnumFromName<ShopItemBundleType>(location.Bundle))
        walk.Fault(RoomLocationsInfoPath, fmt::format("{}: 'Bundle' '{}' is no shop bundle", where, location.Bundle));
      if (location.UnlockLevelNumber > levels.LastNumber)
        walk.Fault(RoomLocationsInfoPath, fmt::format("{}: 'UnlockLevelNumber' {} is beyond the last level ({})", where,
                                                      location.UnlockLevelNumber, levels.LastNumber));
    }
  });
  walk.File(RoomObjectsPath, [&] {
    for (const auto& object : ParseRoomObjects(LoadResourceText(RoomObjectsPath)).Collection) {
      const std::string where = fmt::format("room object '{}'", object.Type);
      if (!framework::EnumFromName<RoomObjectType>(object.Type))
        walk.Fault(RoomObjectsPath, where + ": 'Type' is no RoomObjectType member");
      // The empty object stands in every slot and names none.
      if (!object.Location.empty() && !locations.contains(object.Location))
        walk.Fault(RoomObjectsPath, fmt::format("{}: 'Location' '{}' is in no room ({})", where, object.Location,
                                                RoomLocationsInfoPath));
    }
  });
}

}  // namespace

// The zones come first because the quest, story, chest and pet checks measure against them. Each
// check adds to the same list, so the lines stand in the order of the calls, and a failed check
// does not stop those after it.
std::vector<std::string> WalkGameFiles() {
  std::vector<std::string> errors;
  Walk walk(errors);
  Levels levels;
  // The result is assigned only when every zone was read. Otherwise the counts stay 0 and the ids
  // empty: positive level numbers are then reported as beyond the last level, and the story loop
  // checks no texts. A zone error at the head of the list is therefore the one to look at first.
  walk.File("Zones", [&] { levels = CollectLevels(); });
  WalkQuests(walk, levels);
  WalkStories(walk, levels);
  WalkChests(walk, levels);
  WalkTables(walk);
  WalkPet(walk, levels);
  WalkSettings(walk);
  return errors;
}

}  // namespace devtools
