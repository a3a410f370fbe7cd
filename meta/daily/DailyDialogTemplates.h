#pragma once
// The templates of the daily reward dialog, the gift dialog and their item views.

#include <string_view>

#include "engine/Transform.h"

class DailyRewardDialogView;
class GiftDialogView;
class GiftItemView;

namespace daily_views {

inline constexpr std::string_view DailyRewardDialogTemplate = "Prefabs/Daily/DailyRewardDialog";
inline constexpr std::string_view GiftDialogTemplate = "Prefabs/Daily/GiftDialog";
inline constexpr std::string_view GiftItemTemplate = "Prefabs/Daily/GiftItemView";
inline constexpr std::string_view GiftCrystalTemplate = "Prefabs/Daily/GiftCrystalView";

void RegisterAll();
DailyRewardDialogView* InstantiateDailyRewardDialog(engine::Transform* parent);
GiftDialogView* InstantiateGiftDialog(engine::Transform* parent);
GiftItemView* InstantiateGiftItemView(bool crystal, engine::Transform* parent);

}  // namespace daily_views
