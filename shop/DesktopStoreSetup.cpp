/*
 * Builds the store on its file in the data folder, then gives it one price per donation item,
 * keyed by the enum name of the item's type.
 */
#include "shop/DesktopStoreSetup.h"

#include "engine/Log.h"
#include "framework/utilities/Enum.h"
#include "shop/ShopManager.h"
#include "shop/ValutaUtils.h"

namespace shop {

std::unique_ptr<platform::store::DesktopStore> MakeDesktopStore(const ShopManager& shop,
                                                                const std::filesystem::path& dataFolder) {
  auto store = std::make_unique<platform::store::DesktopStore>(dataFolder / DesktopStoreFileName);
  for (const auto& [type, data] : shop.DonationItemDatas()) {
    const auto code = ValutaUtils::DefineCurrencyCode(data.Valuta);
    // Only this bundle is left out, without a price; the loop goes on to the others.
    if (!code) {
      engine::Log::Get("shop")->warn("Desktop store: bundle {} has no currency code and is not on sale",
                                     framework::EnumToString(type));
      continue;
    }
    store->SetPrice(std::string(framework::EnumToString(type)), {*code, data.Price});
  }
  return store;
}

}  // namespace shop
