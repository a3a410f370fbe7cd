#pragma once
// The store of the desktop game: the desktop store, offering every bundle the
// game ships for real money at its shipped price, keeping what it has charged
// and not yet seen confirmed in the data folder.

#include <filesystem>
#include <memory>

#include "platform/store/DesktopStore.h"

class ShopManager;

namespace shop {

inline constexpr const char* DesktopStoreFileName = "desktop_store.json";

// The shop must be instantiated: its shipped bundles give the prices.
std::unique_ptr<platform::store::DesktopStore> MakeDesktopStore(const ShopManager& shop,
                                                                const std::filesystem::path& dataFolder);

}  // namespace shop
