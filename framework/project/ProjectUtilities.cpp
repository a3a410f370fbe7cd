/*
 * Static helpers that hold no state of their own: what they build goes back as a return value or
 * into containers the caller passes in. Chest content runs from resource text through pugixml into
 * checked groups that are appended to the caller's list. The analytics helpers fill an event body
 * or copy one without denied fields. The sprite helpers build names and load under them into the
 * caller's maps, where a name already present is an error. The message helpers fetch a localized
 * text, then either fill its item placeholder or cut it out.
 */
#include "framework/project/ProjectUtilities.h"

#include <pugixml.hpp>

#include "board/ShapeType.h"
#include "board/ShapeUtils.h"
#include "content/ContentError.h"
#include "content/XmlRead.h"
#include "content/XmlUtilities.h"
#include "content/ZoneDataManager.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "framework/services/TimeMeter.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Errors.h"
#include "items/Player.h"
#include "items/StoreSubtypes.h"
#include "save/SaveManager.h"

namespace framework {

void ProjectUtilities::FillChestContent(std::vector<ChestsManager::ChestContentGroup>& chestContentGroups) {
  auto text = XmlUtilities::ReadXMLResourceContent(ChestContentResource);
  if (!text) throw content::ContentError(ChestContentResource, "the resource is missing");
  FillChestContentFromText(*text, chestContentGroups);
}

void ProjectUtilities::FillChestContentFromText(std::string_view xmlText,
                                                std::vector<ChestsManager::ChestContentGroup>& chestContentGroups) {
  pugi::xml_document doc;
  // load_buffer parses a private copy, so the caller's text is left unchanged. The nodes used
  // below are handles into doc, which therefore has to outlive the whole read.
  const auto parsed = doc.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed) throw content::ContentError(ChestContentResource, std::string("malformed XML: ") + parsed.description());
  const pugi::xml_node root = doc.child("chest_content");
  if (!root) throw content::ContentError(ChestContentResource, "no root element \"chest_content\"");
  // Element and attribute faults surface as XmlReadError; rethrowing them as ContentError ties
  // them to the resource and gives callers one type to catch for missing, malformed and invalid
  // content. Other exception types pass through unchanged.
  try {
    ReadChestGroups(root, chestContentGroups);
  } catch (const content::XmlReadError& e) {
    throw content::ContentError(ChestContentResource, e.what());
  }
}

void ProjectUtilities::ReadChestGroups(const pugi::xml_node& root,
                                       std::vector<ChestsManager::ChestContentGroup>& chestContentGroups) {
  for (pugi::xml_node groupNode : content::xml::Children(root, "group")) {
    // Built locally and moved into the output after both checks below, so a faulty group never
    // reaches the caller's list.
    ChestsManager::ChestContentGroup group;
    for (pugi::xml_node itemNode : content::xml::Children(groupNode, "item")) {
      const auto type = content::xml::ReadEnum<ItemType>(itemNode, "type");
      std::optional<std::string> subtype;
      // An absent attribute leaves the optional empty, which stays distinct from a subtype that is
      // present.
      if (content::xml::Has(itemNode, "subtype")) subtype = content::xml::ReadText(itemNode, "subtype");
      const int32_t count = content::xml::ReadIntAtLeast(itemNode, "count", 0);
      const int32_t weight = content::xml::ReadIntAtLeast(itemNode, "weight", 0);
      group.AddEntry(ChestsManager::ChestContentEntry{Item(type, subtype, count), weight});
    }
    // Each group gives one drawn entry: one that can draw none gives nothing.
    if (group.Entries.empty()) content::xml::FailElement(groupNode, "holds no <item>");
    // A single weight of 0 is allowed as long as the group's sum is positive: weights 0 and 5 pass
    // with 5, while 0 and 0 are rejected.
    if (group.TotalWeight() <= 0) content::xml::FailElement(groupNode, "every <item> weighs 0, so none is ever drawn");
    chestContentGroups.push_back(std::move(group));
  }
}

namespace {
// Turns a failed count lookup into 0, so one unavailable count doesn't stop the remaining fields
// from being written. Exceptions not derived from std::exception still get out.
template <typename Fn>
int32_t CountOrZero(Fn fn) {
  try {
    return fn();
  } catch (const std::exception&) {
    return 0;  // the player has no such controller yet
  }
}

// Refuses to overwrite: a name already in the body throws and the earlier value stays.
void AddField(AnalyticsBody& body, const std::string& name, AnalyticsValue value) {
  if (body.contains(name)) throw ArgumentException("An item with the same key has already been added. Key: " + name);
  body.emplace(name, std::move(value));
}
}  // namespace

// The body must not yet hold any of these names, so a second call on the same body throws at
// "Progress". A null body is a no-op. The progress lookup isn't wrapped in CountOrZero, so its
// exception reaches the caller before anything has been added.
void ProjectUtilities::AddAnalyticsCommonData(AnalyticsBody* analytics, Player& player, SaveManager& saveManager,
                                              bool writeItems) {
  if (!analytics) return;
  AnalyticsBody& body = *analytics;
  AddField(body, "Progress", saveManager.GetPlayerExploredInfoLevelProgress());
  AddField(body, "Crystals", CountOrZero([&] { return player.GetItemCount(ItemType::Crystal); }));
  AddField(body, "Lives", CountOrZero([&] { return player.GetItemCount(ItemType::Life); }));
  AddField(body, "LifeSlots", CountOrZero([&] { return player.GetItemCount(ItemType::LifeSlot); }));
  AddField(body, "PlayerStars", CountOrZero([&] { return player.GetItemCount(ItemType::Star); }));
  if (!writeItems) return;
  for (SuperBundleType t : EnumValues<SuperBundleType>()) {
    // A disabled bundle gets no field at all, which keeps it apart from an enabled one with a
    // count of 0.
    if (!ZoneDataManager::IsSuperBundleEnabled(t)) continue;
    AddField(body, FormatArgs("HasSuper{0}", EnumToString(t)), CountOrZero([&] { return player.GetItemCount(t); }));
  }
  for (item_subtypes::BoostType t : EnumValues<item_subtypes::BoostType>()) {
    if (t == item_subtypes::BoostType::Undefined) continue;
    AddField(body, FormatArgs("HasBooster{0}", EnumToString(t)), CountOrZero([&] { return player.GetItemCount(t); }));
  }
}

// Assigns by key instead of going through AddField, so repeated calls replace the values and don't
// throw. A preference that was never stored is reported as "NotSet".
void ProjectUtilities::WriteUTMParamsIntoAnalyticsBody(AnalyticsBody& body) {
  body["UTMSource"] = engine::Preferences::GetString("utm_source", "NotSet");
  body["UTMMedium"] = engine::Preferences::GetString("utm_medium", "NotSet");
  body["UTMCampaign"] = engine::Preferences::GetString("utm_campaign", "NotSet");
}

AnalyticsEventData ProjectUtilities::TryRemoveDeniedParameters(const AnalyticsEventData& inputEventData,
                                                               const std::vector<std::string>& deniedParameters) {
  AnalyticsEventData out;
  out.EventName = inputEventData.EventName;
  out.BinaryTimestamp = inputEventData.BinaryTimestamp;
  // The result has a body even when the input has none, so readers of the copy find an empty map
  // and not an empty optional.
  out.Body.emplace();
  if (inputEventData.Body) {
    for (const auto& [name, value] : *inputEventData.Body) {
      // Names are compared whole and case-sensitively; a denied name that isn't in the body has no
      // effect.
      if (std::find(deniedParameters.begin(), deniedParameters.end(), name) != deniedParameters.end()) continue;
      out.Body->emplace(name, value);
    }
  }
  return out;
}

double ProjectUtilities::GetEventTimeInSeconds(const TimeMeter& timeMeter, const std::string& eventName) {
  return std::chrono::duration<double>(timeMeter.GetEventTime(eventName)).count();
}

std::string ProjectUtilities::GetResourceSpriteName(ShapeType type) {
  // Crystal shapes are named after the group DefineGroup returns, not after the shape type itself.
  if (type == ShapeType::Crystal) return "resource_" + EnumToString(ShapeUtils::DefineGroup(type));
  return "resource_" + EnumToString(type);
}

std::string ProjectUtilities::GetCompositeResourceSpriteName(ShapeType type) {
  return "resource_composite_" + EnumToString(type);
}

std::string ProjectUtilities::GetItemEffectSpriteName(ItemType type) { return "item_effect_" + EnumToString(type); }

std::string ProjectUtilities::GenerateLevelPlotSpriteName(std::string_view plotDirectoryName, int64_t plotLevelNumber) {
  // For example, "Init" and 3 give "Zones/Plots/Init/plot_3".
  return FormatArgs(PlotFileNameFormat, plotDirectoryName, plotLevelNumber);
}

std::shared_ptr<engine::Sprite> ProjectUtilities::LoadSpriteTo(const std::string& name, SpriteMap& nameToSprite) {
  // Checked before loading, so a duplicate name costs no resource load and leaves the stored
  // sprite in place.
  if (nameToSprite.contains(name)) throw ArgumentException("An item with the same key has already been added. Key: " + name);
  auto sprite = engine::Resources::LoadSprite("Sprites/" + name);
  nameToSprite.emplace(name, sprite);
  return sprite;
}

std::shared_ptr<engine::Sprite> ProjectUtilities::LoadSpriteAndStoreAtlasTo(const std::string& spriteName,
                                                                            const std::string& atlasName,
                                                                            AtlasMap& nameToAtlas) {
  if (nameToAtlas.contains(atlasName))
    throw ArgumentException("An item with the same key has already been added. Key: " + atlasName);
  auto atlas = engine::Resources::LoadAtlas(atlasName);
  // Stored before the null check: after a missing atlas has thrown, its name is in the map, and
  // another call with that name fails with ArgumentException instead.
  nameToAtlas.emplace(atlasName, atlas);
  if (!atlas) throw NullReferenceException("The sprite atlas \"" + atlasName + "\" is missing.");
  return atlas->GetSprite(spriteName);
}

// The keys are the full names, such as "Zones/level_icon_chip_dummy", loaded from
// "Sprites/Zones/level_icon_chip_dummy". The map must hold none of the five beforehand, so this
// can run once per map.
void ProjectUtilities::LoadLevelMenuChipSpritesTo(SpriteMap& nameToSprite) {
  const std::string chip = ChipFileName;
  for (const char* suffix : {"_dummy", "_locked", "_locked_difficult", "_unlocked", "_unlocked_difficult"})
    LoadSpriteTo(chip + suffix, nameToSprite);
}

namespace {
std::string Trim(std::string_view s) {
  // Matches ASCII whitespace only. Bytes of multi-byte UTF-8 characters never equal these values,
  // so trimming can't split a character.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Byte offsets of the starts of the last `n` UTF-8 characters (or of all).
std::size_t StartOfLastChars(const std::string& s, std::size_t n) {
  // Walks back from the end; bytes of the form 10xxxxxx continue a character, so the inner loop
  // skips them until the lead byte. For "aé" (3 bytes) and n = 1, pos goes 3, 2, 1 and the result
  // is 1. A text shorter than n characters gives 0.
  std::size_t pos = s.size();
  while (n > 0 && pos > 0) {
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
    --n;
  }
  return pos;
}
}  // namespace

std::string ProjectUtilities::PrepareCantAdmitMessageFromText(std::string_view text,
                                                              const std::vector<std::string>* names) {
  if (!names || names->empty()) {
    std::string trimmed = Trim(text);
    // Searches from the end, so if the placeholder occurs more than once, the last one is handled
    // and earlier ones stay in the text.
    const std::size_t placeholder = trimmed.rfind("{0}");
    if (placeholder == std::string::npos) return trimmed;
    // The placeholder among the last five characters: drop those whole
    // characters (with it the list's lead-in); elsewhere drop it alone.
    const std::size_t tail = StartOfLastChars(trimmed, 5);
    // "Can't take: {0}" has 15 bytes, so tail is 10 and the placeholder at 12 lies within it;
    // cutting at 10 leaves "Can't take" without the colon.
    if (placeholder >= tail) return Trim(std::string_view(trimmed).substr(0, tail));
    // The 3 is the length of "{0}". "{0} cannot be taken" has its placeholder at 0, before tail at
    // 14, and the final trim removes the space left in front.
    trimmed.erase(placeholder, 3);
    return Trim(trimmed);
  }
  std::string list;
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (i) list += OutputItemsSeparator;
    list += (*names)[i];
  }
  return FormatArgs(text, list);
}

std::string ProjectUtilities::PrepareCantAdmitDialogMessage(const LanguageManager& languageManager,
                                                            LanguageManager::TextPlace textPlace,
                                                            const std::vector<Item>* items) {
  const std::string text = languageManager.GetText(textPlace, true);
  // Null names select the branch that strips the placeholder, so an empty item list never formats
  // an empty string into the text.
  if (!items || items->empty()) return PrepareCantAdmitMessageFromText(text, nullptr);
  std::vector<std::string> names;
  for (const Item& item : *items) {
    auto data = languageManager.GetItemLanguageData(item.Type);
    // An item without language data or a name still adds an empty entry, so the list keeps one
    // entry per item in the same order.
    names.push_back(data && data->Name ? *data->Name : std::string());
  }
  return PrepareCantAdmitMessageFromText(text, &names);
}

}  // namespace framework
