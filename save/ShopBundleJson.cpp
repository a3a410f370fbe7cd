/*
 * Converts the shop bundle definitions to compact JSON text and back. Write builds the tree bundle
 * by bundle and dumps it. Parse reads such text, checks members as it goes, and reports failure as
 * std::invalid_argument, whether its own checks or the JSON library found the problem. No state is
 * kept between calls, and Parse hands back a result only once the whole text has been read.
 */
#include "save/ShopBundleJson.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonInteger.h"

namespace shop_bundle_json {
namespace {

using nlohmann::ordered_json;

// A whole number within 32 bits: 4294967307 and 11.9 are not 11.
int32_t Int32From(const ordered_json& j, const char* what) {
  // Tested apart from the range so that a text or null gets its own message; the last throw is for
  // a number that is not a whole 32-bit value.
  if (!j.is_number()) throw std::invalid_argument(fmt::format("\"{}\" must be a number", what));
  if (auto v = engine::JsonInteger<int32_t>(j)) return *v;
  throw std::invalid_argument(
      fmt::format("\"{}\" must be {}, not {}", what, engine::JsonIntegerRange<int32_t>(), j.dump()));
}

// The number passes Int32From before the cast, so a fraction or an oversized value is refused
// instead of being cut down to some enumerator.
template <typename E>
E EnumFrom(const ordered_json& j, const char* what) {
  return static_cast<E>(Int32From(j, what));
}

// The returned reference points into obj and lasts no longer than obj does. A key present with
// null counts as found and is left to the caller's type check.
const ordered_json& Member(const ordered_json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) throw std::invalid_argument(fmt::format("missing \"{}\"", key));
  return *it;
}

}  // namespace

// ordered_json keeps insertion order, so the order of the assignments here is the order of the
// keys in the text.
std::string Write(const ShopItemBundlesData& data) {
  ordered_json root = ordered_json::object();
  root["version"] = data.version;
  ordered_json bundles = ordered_json::array();
  for (const auto& bundle : data.data) {
    ordered_json b = ordered_json::object();
    b["Type"] = static_cast<int32_t>(bundle.Type);
    ordered_json items = ordered_json::array();
    for (const auto& item : bundle.Items) {
      ordered_json i = ordered_json::object();
      i["Type"] = static_cast<int32_t>(item.Type);
      // A missing subtype is written as an empty text, which Parse turns back into no subtype.
      i["Subtype"] = item.Subtype.value_or("");
      i["Count"] = item.Count;
      items.push_back(std::move(i));
    }
    b["Items"] = std::move(items);
    ordered_json price = ordered_json::object();
    price["Valuta"] = static_cast<int32_t>(bundle.PriceData.Valuta);
    price["Price"] = bundle.PriceData.Price;
    b["PriceData"] = std::move(price);
    bundles.push_back(std::move(b));
  }
  root["data"] = std::move(bundles);
  return root.dump();
}

ShopItemBundlesData Parse(std::string_view text) {
  ordered_json root;
  try {
    root = ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(fmt::format("shop bundle data is not JSON: {}", e.what()));
  }
  // An invalid_argument thrown inside this block passes the handler below unchanged, because it is
  // not a JSON library exception.
  try {
    if (!root.is_object()) throw std::invalid_argument("shop bundle data must be an object");
    ShopItemBundlesData out;
    // A missing or non-text version keeps the default and a missing data list gives no bundles;
    // neither is an error.
    if (auto it = root.find("version"); it != root.end() && it->is_string()) out.version = it->get<std::string>();
    if (auto it = root.find("data"); it != root.end()) {
      if (!it->is_array()) throw std::invalid_argument("\"data\" must be an array");
      for (const auto& b : *it) {
        if (!b.is_object()) throw std::invalid_argument("a bundle must be an object");
        ShopItemBundle bundle;
        bundle.Type = EnumFrom<ShopItemBundleType>(Member(b, "Type"), "Type");
        if (auto items = b.find("Items"); items != b.end() && !items->is_null()) {
          if (!items->is_array()) throw std::invalid_argument("\"Items\" must be an array");
          for (const auto& i : *items) {
            if (!i.is_object()) throw std::invalid_argument("an item must be an object");
            Item item;
            item.Type = EnumFrom<ItemType>(Member(i, "Type"), "Type");
            if (auto sub = i.find("Subtype"); sub != i.end() && sub->is_string() && !sub->get<std::string>().empty())
              item.Subtype = sub->get<std::string>();
            item.Count = Int32From(Member(i, "Count"), "Count");
            bundle.Items.push_back(std::move(item));
          }
        }
        // Without a PriceData object the bundle keeps its default price; once the object is there,
        // both of its members are required.
        if (auto price = b.find("PriceData"); price != b.end() && price->is_object()) {
          bundle.PriceData.Valuta = EnumFrom<Valuta>(Member(*price, "Valuta"), "Valuta");
          const auto& amount = Member(*price, "Price");
          if (!amount.is_number()) throw std::invalid_argument("\"Price\" must be a number");
          bundle.PriceData.Price = amount.get<float>();
        }
        out.data.push_back(std::move(bundle));
      }
    }
    return out;
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(fmt::format("shop bundle data: {}", e.what()));
  }
}

}  // namespace shop_bundle_json
