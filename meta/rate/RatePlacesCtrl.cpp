/*
 * Turns the rate-place XML into two id sets, one for levels and one for dialogs, and keeps them in
 * one instance created on demand. GetI fills the slot through Parse and lets content errors out.
 * LoadOrReport catches such an error and stores an empty table, which GetI then returns until
 * ResetInstance clears the slot. The two checks are set lookups and ignore the player.
 */
#include "meta/rate/RatePlacesCtrl.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <memory>

#include "content/ContentError.h"
#include "content/XmlRead.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::unique_ptr<RatePlacesCtrl>& Slot() {
  static std::unique_ptr<RatePlacesCtrl> instance;
  return instance;
}

// "entry 2 (id="4" type="Levle")": which line of the file to look at.
std::string EntryName(std::size_t index, pugi::xml_node node) {
  // The index counts from 0 and the report from 1. An absent attribute prints as empty text.
  return fmt::format("entry {} (id=\"{}\" type=\"{}\")", index + 1, node.attribute("id").value(),
                     node.attribute("type").value());
}

}  // namespace

RatePlacesCtrl RatePlacesCtrl::Parse(const std::string& text) {
  namespace xml = content::xml;
  pugi::xml_document doc;
  const auto parsed = doc.load_string(text.c_str());
  if (!parsed) throw content::ContentError(ResourceName, fmt::format("not readable XML: {}", parsed.description()));
  pugi::xml_node root = doc.child("rate_places");
  if (!root) throw content::ContentError(ResourceName, "no <rate_places> element");
  RatePlacesCtrl table;
  std::size_t index = 0;
  for (pugi::xml_node node : root.children("rate_place")) {
    // One bad entry rejects the whole table, because the rethrow leaves before the return. Ids
    // repeated within a type merge in the set, while level 4 and dialog 4 stay separate.
    try {
      const int64_t id = xml::ReadInt(node, "id");
      const std::string typeName = xml::ReadText(node, "type");
      const auto type = framework::EnumFromName<RatePlaceType>(typeName);
      if (!type) xml::Fail(node, "type", "'" + typeName + "' is no RatePlaceType name (Level or Dialog)");
      (*type == RatePlaceType::Level ? table.levelPlaces_ : table.dialogPlaces_).insert(id);
    } catch (const content::XmlReadError& e) {
      throw content::ContentError(ResourceName, EntryName(index, node) + ": " + e.what());
    }
    ++index;
  }
  return table;
}

RatePlacesCtrl& RatePlacesCtrl::GetI() {
  auto& slot = Slot();
  if (slot) return *slot;
  const auto text = engine::Resources::LoadText(ResourceName);
  if (!text) throw content::ContentError(ResourceName, "the file is missing");
  // The slot is assigned after Parse has returned, so a throw leaves it empty.
  slot = std::make_unique<RatePlacesCtrl>(Parse(*text));
  return *slot;
}

bool RatePlacesCtrl::LoadOrReport() {
  try {
    GetI();
    return true;
  } catch (const content::ContentError& e) {
    engine::Log::Get("content")->error("Content error: {}; the game goes on without rate places", e.what());
    Slot() = std::make_unique<RatePlacesCtrl>();
    return false;
  }
}

void RatePlacesCtrl::ResetInstance() { Slot().reset(); }

bool RatePlacesCtrl::CheckLevel(const Player&, int64_t levelId) const { return levelPlaces_.contains(levelId); }

bool RatePlacesCtrl::CheckDialog(const Player&, int64_t dialogId) const { return dialogPlaces_.contains(dialogId); }
