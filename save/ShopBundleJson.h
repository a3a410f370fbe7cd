#pragma once
// The JSON form of the shop bundle definitions carried in the bundle picture:
// {"version": "...", "data": [{"Type": n, "Items": [{"Type": n, "Subtype": "...",
// "Count": n}], "PriceData": {"Valuta": n, "Price": x}}]}

#include <string>
#include <string_view>

#include "shop/ShopItemBundle.h"

namespace shop_bundle_json {

std::string Write(const ShopItemBundlesData& data);
// Throws std::invalid_argument naming what is wrong.
ShopItemBundlesData Parse(std::string_view text);

}  // namespace shop_bundle_json
