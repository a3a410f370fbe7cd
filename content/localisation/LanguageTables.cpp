/*
 * Builds the lookup tables of one language from XML resources and one plain text resource. LoadAll
 * first fills langData with the language's texts by number; most later loaders read entries
 * holding such a number and store the text that Text resolves from the same Tables object, so the
 * order matters. The XML loaders parse with LoadXml and hand a body to ForEachEntry, which stops
 * at the first failure that reaches it and reports file and position. Repeated keys are errors
 * where AddOnce is used, while langData lets the later row win and the item tables keep the
 * earlier record.
 */
#include "content/localisation/LanguageTables.h"

#include <pugixml.hpp>

#include <charconv>
#include <functional>
#include <optional>

#include "content/ContentError.h"
#include "engine/Resources.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/TextParse.h"

namespace {

using Tables = LanguageManager::Tables;
using TextPlace = LanguageManager::TextPlace;
using HintPlace = LanguageManager::HintPlace;
using SpritePlace = LanguageManager::SpritePlace;

// The resource as an XML document; a missing or malformed one is an error.
void LoadXml(pugi::xml_document& doc, const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) throw content::ContentError(path, "the text resource is missing");
  // load_buffer parses its own copy of the bytes, so the document stays valid after `text` goes
  // out of scope at the end of this function.
  pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size());
  if (!result)
    throw content::ContentError(path, std::string("malformed XML: ") + result.description() + " at offset " +
                                          std::to_string(result.offset));
}

// `index` counts from zero among the nodes the XPath matched, while the message counts from one:
// index 0 is reported as #1.
std::string Where(const pugi::xml_node& node, std::size_t index) {
  return "<" + std::string(node.name()) + "> #" + std::to_string(index + 1);
}

// Runs `body` for every node at `xpath`, turning its failures into a content
// error that names the file and the entry. Markup errors keep their own type.
void ForEachEntry(const pugi::xml_document& doc, const std::string& path, const char* xpath,
                  const std::function<void(const pugi::xml_node&)>& body) {
  std::size_t index = 0;
  for (const pugi::xpath_node& hit : doc.select_nodes(xpath)) {
    const pugi::xml_node node = hit.node();
    try {
      body(node);
    } catch (const LanguageManager::ParseRichTextException&) {
      // Rethrown before the general handler can see it, so that callers can still catch the markup
      // error by its own type.
      throw;
    } catch (const content::ContentError&) {
      // Already names its file; wrapping it would put a second path in front of the first.
      throw;
    } catch (const std::exception& e) {
      // The helpers below throw plain runtime errors without a file name, and path and position
      // are added here. The exception ends the loop, so entries after the bad one are not read.
      throw content::ContentError(path, Where(node, index) + ": " + e.what());
    }
    ++index;
  }
}

// An attribute that is present but empty passes and gives an empty string; the error is for a
// missing one.
std::string Required(const pugi::xml_node& node, const char* attribute) {
  pugi::xml_attribute a = node.attribute(attribute);
  if (!a) throw std::runtime_error(std::string("attribute '") + attribute + "' is missing");
  return a.value();
}

// The returned node is a handle into the document and must not be used after the
// pugi::xml_document is gone.
pugi::xml_node RequiredChild(const pugi::xml_node& node, const char* name) {
  pugi::xml_node child = node.child(name);
  if (!child) throw std::runtime_error(std::string("element <") + name + "> is missing");
  return child;
}

template <framework::NamedEnum E>
E Member(const std::string& text) {
  if (auto v = framework::EnumFromName<E>(text)) return *v;
  throw std::runtime_error("'" + text + "' is no " + std::string(framework::EnumTypeName<E>()) + " member");
}

template <typename T>
T Integer(std::string_view text) {
  if (auto value = framework::TryParseInteger<T>(text)) return *value;
  throw std::runtime_error("'" + std::string(text) + "' is not an integer");
}

// emplace leaves the map untouched when the key exists, so the first value stays and the duplicate
// becomes an error. `keyText` is the key as the file spells it and serves the message alone.
template <typename Map, typename Key, typename Value>
void AddOnce(Map& map, const Key& key, Value&& value, const std::string& keyText) {
  if (!map.emplace(key, std::forward<Value>(value)).second)
    throw std::runtime_error("the key " + keyText + " is given twice");
}

// A float written with a point, whatever the device's locale.
float InvariantFloat(std::string_view text, const char* attribute) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // std::from_chars does not accept a leading plus sign, so one is removed here. For example "
  // +0.5 " loses its spaces, then the plus, and parses as 0.5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // `ptr` must reach the end, or a partly numeric text would pass: "1,5" stops at the comma after
  // reading 1 and is rejected.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size())
    throw std::runtime_error(std::string("attribute '") + attribute + "' = '" + std::string(text) +
                             "' is not a number");
  return value;
}

// Fills a card or win story from one element. An absent attribute takes its value from `fallback`,
// separately for each attribute, so an entry may override just the width. A null `fallback` marks
// the default entry, which has nothing to inherit from and must give both attributes.
StoryDescription ParseLevelStoryDescription(const pugi::xml_node& element, const StoryDescription* fallback) {
  StoryDescription story;
  auto read = [&](const char* attribute, float StoryDescription::*field) {
    pugi::xml_attribute a = element.attribute(attribute);
    if (a) story.*field = InvariantFloat(a.value(), attribute);
    else if (fallback) story.*field = fallback->*field;
    else throw std::runtime_error(std::string("the default entry needs '") + attribute + "' on <" +
                                  element.name() + ">");
  };
  read("image_offset_x", &StoryDescription::ImageOffsetX);
  read("text_width", &StoryDescription::TextWidth);
  // The text id is not inherited: it comes from the element's own body even when a fallback
  // exists. It stays a number here and is not resolved to a text.
  story.TextId = LanguageManager::ParseTextId(std::string_view(element.text().get()));
  return story;
}

// A type name, or a name prefix ending in "~" for every member starting with
// it (in value order). The first failure ends the entry: an unknown name adds
// nothing, a member that already has a record stops the walk there.
template <framework::NamedEnum E>
bool TryParseGenericEnum(std::string_view value, const std::function<void(E)>& onParsed) {
  try {
    if (value.ends_with('~')) {
      std::string_view prefix = value;
      while (prefix.ends_with('~')) prefix.remove_suffix(1);
      // Members reached before a failure keep their new record. With Xa, Xb and Xc matching "X~"
      // and Xb already in the table, Xa gets the record, the callback throws on Xb, and Xc is not
      // visited.
      for (E member : framework::GetEnumValuesStartsWith<E>(prefix)) onParsed(member);
      return true;
    }
    auto member = framework::EnumFromName<E>(value);
    if (!member) return false;
    onParsed(*member);
    return true;
  } catch (const std::exception&) {
    // The callback's exception ends here too, so false can mean an unknown name or a member
    // already defined, and ForEachEntry hears of neither.
    return false;
  }
}

}  // namespace

// Resolves against `tables_`, the set being filled, so LoadLangAndIntroData has to run on the same
// object first.
std::string LanguageTablesLoader::Text(int32_t id, bool replaceNames) const {
  return manager_.ResolveText(tables_, id, replaceNames);
}

std::string LanguageTablesLoader::LanguagePath(std::string_view file) const {
  return std::string(LanguageManager::LanguageDir) + framework::EnumToString(lang_) + "/" + std::string(file);
}

// LoadLangAndIntroData must stay first because LoadTextData and most later steps call Text.
// LoadLevelDesc keeps its text ids as numbers and LoadLangSpriteData stores plain values, so those
// two do not depend on it.
void LanguageTablesLoader::LoadAll() {
  LoadLangAndIntroData();
  LoadTextData();
  LoadLevelDesc();
  LoadZoneDesc();
  LoadLangSpriteData();
  LoadAllItemData();
  LoadHintPlaceData();
  LoadQuestCharacterNames();
  LoadQuestDesc();
  LoadQuestDialogText();
}

void LanguageTablesLoader::LoadLangAndIntroData() {
  static const framework::OrderedMap<std::string, int32_t> introZoneByTextIdPrefix = {
      {"intro_zone_0", 0}, {"intro_zone_1", 1}, {"intro_zone_2", 2}};
  // The main text file is named after the language as well as lying in its folder, so the language
  // name appears twice in the path.
  const std::string path = LanguagePath(framework::EnumToString(lang_));
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/root/row", [&](const pugi::xml_node& row) {
    const std::string id = Required(row, "id");
    // An id is a prefix, a colon and a number, optionally followed by another colon and a part
    // that is ignored. In "intro_zone_1:12:a" the colons are at 12 and 15, giving the prefix
    // "intro_zone_1" and a number of 15 - 12 - 1 = 2 characters, "12".
    auto colon = id.find(':');
    if (colon == std::string::npos) throw std::runtime_error("id '" + id + "' has no ':'");
    const std::string prefix = id.substr(0, colon);
    auto second = id.find(':', colon + 1);
    const std::string number =
        id.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
    const int32_t textId = LanguageManager::ParseTextId(std::string_view(number));
    const std::string text = LanguageManager::TrimAndFixRichText(Required(row, "text"));
    if (check_) LanguageManager::CheckRichTextSyntax(textId, text);
    // Intro rows are appended to their zone's list in file order and do not enter langData. Rows
    // with other prefixes share one number space, where a later row replaces an earlier one with
    // the same number.
    if (const int32_t* zone = introZoneByTextIdPrefix.TryGet(prefix)) {
      tables_.introTextByZoneIndex[*zone].push_back(text);
    } else {
      tables_.langData[textId] = text;
    }
  });
}

void LanguageTablesLoader::LoadTextData() {
  const std::string path = std::string(LanguageManager::LanguageDir) + "text";
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/text_data/text", [&](const pugi::xml_node& node) {
    const std::string name = Required(node, "place");
    TextPlace place = Member<TextPlace>(name);
    const int32_t id = LanguageManager::ParseTextId(std::string_view(Required(node, "value")));
    AddOnce(tables_.textData, place, Text(id, false), name);
  });
  // The about text is the language's own file, taken as it is.
  const std::string aboutPath = LanguagePath("about");
  auto about = engine::Resources::LoadText(aboutPath);
  if (!about) throw content::ContentError(aboutPath, "the text resource is missing");
  // Runs after the listed entries, so the emplace fails when the file has listed this place as
  // well. The error names the listing file, since that is where the surplus entry stands.
  if (!tables_.textData.emplace(TextPlace::MM_ABOUT_TEXT, *about).second)
    throw content::ContentError(path, "MM_ABOUT_TEXT comes from the about file and must not be listed");
}

void LanguageTablesLoader::LoadLevelDesc() {
  const std::string path = "Stories/level_desc";
  pugi::xml_document doc;
  LoadXml(doc, path);
  // Set by the default entry and read by the entries after it, so it has to outlive the single
  // call of the body.
  std::shared_ptr<const LevelDescription> fallback;
  ForEachEntry(doc, path, "/level_desc_data/text", [&](const pugi::xml_node& node) {
    const std::string number = Required(node, "level_number");
    const bool isDefault = number == "default";
    // The default entry is stored under -1 in the same map as the levels, so a level numbered -1
    // would clash with it.
    const int64_t key = isDefault ? -1 : Integer<int64_t>(number);
    if (!isDefault && !fallback)
      throw std::runtime_error("level " + number + " comes before the default entry");
    auto description = std::make_shared<LevelDescription>();
    // Card settings inherit from the default's card, and win settings from the default's win.
    // Passing null for the default entry also avoids reading through `fallback` while it is still
    // empty.
    description->CardStoryDescription = ParseLevelStoryDescription(
        RequiredChild(node, "card"), isDefault ? nullptr : &fallback->CardStoryDescription);
    description->WinStoryDescription = ParseLevelStoryDescription(
        RequiredChild(node, "win"), isDefault ? nullptr : &fallback->WinStoryDescription);
    std::shared_ptr<const LevelDescription> stored = description;
    // `stored` is passed as an lvalue and therefore copied, so it is still usable below. A second
    // default entry throws here on the repeated key -1.
    AddOnce(tables_.levelDescriptionData, key, stored, number);
    if (isDefault && !fallback) fallback = stored;
  });
}

void LanguageTablesLoader::LoadZoneDesc() {
  const std::string path = std::string(LanguageManager::LanguageDir) + "zone_desc";
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/zone_desc_data/text", [&](const pugi::xml_node& node) {
    const std::string zone = Required(node, "zone_id");
    const int64_t zoneId = Integer<int64_t>(zone);
    auto description = std::make_shared<ZoneDescription>();
    description->Name = Text(LanguageManager::ParseTextId(std::string_view(RequiredChild(node, "name").text().get())), true);
    AddOnce(tables_.zoneDescriptionData, zoneId, std::shared_ptr<const ZoneDescription>(description), zone);
  });
}

void LanguageTablesLoader::LoadLangSpriteData() {
  const std::string path = LanguagePath("sprite_data");
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/sprite_data/text", [&](const pugi::xml_node& node) {
    const std::string name = Required(node, "sprite_place");
    // The value is kept as written, without going through Text, because the file already belongs
    // to one language.
    AddOnce(tables_.spriteData, Member<SpritePlace>(name), Required(node, "value"), name);
  });
}

namespace {

// One loader for the boost, tool and item tables. `text` turns an id into the final string, which
// lets this free function do without the loader's private Text.
template <framework::NamedEnum E>
void LoadItemData(const LanguageTablesLoader&, std::unordered_map<E, std::shared_ptr<const ItemLanguageData>>& table,
                  const std::string& path, const std::function<std::string(std::string_view)>& text) {
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/data/text", [&](const pugi::xml_node& node) {
    auto record = std::make_shared<ItemLanguageData>();
    // The three children are optional; an absent one leaves its field as the record was created.
    if (auto name = node.child("name")) record->Name = text(name.text().get());
    if (auto desc = node.child("desc")) record->Description = text(desc.text().get());
    if (auto effect = node.child("effect")) record->Influence = text(effect.text().get());
    // One record is shared by the members a "~" prefix reaches, so it goes into the table as
    // const.
    std::shared_ptr<const ItemLanguageData> shared = record;
    // A false result is not acted on: an unknown type or a repeated member leaves the table as far
    // as it got, and loading goes on with the next entry, unlike in the loaders that use Member
    // and AddOnce.
    TryParseGenericEnum<E>(node.attribute("type").value(), [&](E member) {
      // This throw stops the prefix walk; TryParseGenericEnum catches it and the earlier record
      // remains.
      if (!table.emplace(member, shared).second) throw std::runtime_error("already defined");
    });
  });
}

}  // namespace

void LanguageTablesLoader::LoadAllItemData() {
  const std::string dir(LanguageManager::LanguageDir);
  auto text = [this](std::string_view idStr) { return Text(LanguageManager::ParseTextId(idStr), true); };
  LoadItemData<BoostsManager::BoostType>(*this, tables_.boostData, dir + "boosts", text);
  LoadItemData<ToolsManager::ToolType>(*this, tables_.toolData, dir + "tools", text);
  LoadItemData<ItemType>(*this, tables_.itemData, dir + "items", text);
}

void LanguageTablesLoader::LoadHintPlaceData() {
  const std::string path = std::string(LanguageManager::LanguageDir) + "hints";
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/hints_data/text", [&](const pugi::xml_node& node) {
    const std::string name = Required(node, "hint_place");
    HintPlace place = Member<HintPlace>(name);
    const int32_t id = LanguageManager::ParseTextId(std::string_view(Required(node, "value")));
    AddOnce(tables_.hintData, place, Text(id, false), name);
  });
}

void LanguageTablesLoader::LoadQuestCharacterNames() {
  const std::string path = std::string(LanguageManager::LanguageDir) + "quest_character_desc";
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/quest_character_desc/text", [&](const pugi::xml_node& node) {
    const std::string name = Required(node, "char_type");
    QuestCharacterType type = Member<QuestCharacterType>(name);
    auto record = std::make_shared<QuestCharacterLanguageData>();
    record->Name = Text(LanguageManager::ParseTextId(std::string_view(RequiredChild(node, "name").text().get())), true);
    AddOnce(tables_.questCharacterData, type, std::shared_ptr<const QuestCharacterLanguageData>(record), name);
  });
}

void LanguageTablesLoader::LoadQuestDesc() {
  const std::string path = std::string(LanguageManager::LanguageDir) + "quest_desc";
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/quest_desc_data/text", [&](const pugi::xml_node& node) {
    const std::string quest = Required(node, "quest_id");
    const int32_t questId = Integer<int32_t>(quest);
    auto record = std::make_shared<QuestDescription>();
    // Both elements are required. The name is resolved with name replacement off, the description
    // with it on.
    record->Name = Text(LanguageManager::ParseTextId(std::string_view(RequiredChild(node, "name").text().get())), false);
    record->Description =
        Text(LanguageManager::ParseTextId(std::string_view(RequiredChild(node, "description").text().get())), true);
    AddOnce(tables_.questDescriptionData, questId, std::shared_ptr<const QuestDescription>(record), quest);
  });
}

void LanguageTablesLoader::LoadQuestDialogText() {
  const std::string path = std::string(LanguageManager::LanguageDir) + "quest_dialogs";
  pugi::xml_document doc;
  LoadXml(doc, path);
  ForEachEntry(doc, path, "/quest_dialogs_data/text", [&](const pugi::xml_node& node) {
    const std::string dialog = Required(node, "dialog_id");
    const int32_t dialogId = Integer<int32_t>(dialog);
    auto record = std::make_shared<QuestDialogLanguageData>();
    // The text id is the entry's own body here, not that of a child element.
    record->Text = Text(LanguageManager::ParseTextId(std::string_view(node.text().get())), false);
    AddOnce(tables_.questDialogData, dialogId, std::shared_ptr<const QuestDialogLanguageData>(record), dialog);
  });
}
