/*
 * Loads an effect XML resource and hands its elements to a callback, turning a missing resource or
 * a parse error into ContentError through FailEntry.
 */
#include "items/BaseItemManager.h"

#include "content/ContentError.h"
#include "framework/utilities/UtilitiesResources.h"

namespace item_effect_data {

void FailEntry(std::string_view path, std::string_view detail) {
  throw content::ContentError(std::string(path), std::string(detail));
}

void ReadEffects(std::string_view path, const char* xpath, const std::function<void(pugi::xml_node)>& each) {
  auto text = framework::Utilities::LoadText(path);
  if (!text) FailEntry(path, "the effect data resource is missing");
  pugi::xml_document doc;
  auto parsed = doc.load_buffer(text->data(), text->size());
  if (!parsed) FailEntry(path, fmt::format("the XML does not read ({} at byte {})", parsed.description(), parsed.offset));
  // load_buffer has copied the text, so it can be freed here. The nodes belong to the local `doc`
  // and must not be kept after `each` returns.
  text.reset();
  for (const auto& selected : doc.select_nodes(xpath)) each(selected.node());
}

void Read(std::string_view path, const std::function<void(std::string_view, pugi::xml_node)>& each) {
  ReadEffects(path, "/data/effect",
              [&](pugi::xml_node effect) { each(effect.attribute("type").value(), effect.child("data")); });
}

}  // namespace item_effect_data
