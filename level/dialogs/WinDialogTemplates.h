#pragma once
// The object templates of the win dialog and the chest reward dialog, laid
// out for portrait on a 360 × 640 reference canvas with the generated art.
// They work the same with nothing drawn (a headless run keeps their
// timings). Each dialog's root stretches over its parent, which is a canvas
// or under one.

#include <string_view>

#include "engine/Transform.h"

class BuiltDialog;
class RewardDialogChests;

namespace win_dialogs {

inline constexpr std::string_view BuiltDialogTemplate = "Prefabs/Level/BuiltDialog";
inline constexpr std::string_view RewardViewTemplate = "Prefabs/Level/BuiltDialogRewardView";
inline constexpr std::string_view RewardIconTemplate = "Prefabs/Level/BuiltDialogRewardIcon";
inline constexpr std::string_view RewardAppearEffectTemplate = "Prefabs/Level/BuiltDialogRewardAppearEffect";
inline constexpr std::string_view HouselessLevelTemplate = "Prefabs/Level/HouselessLevel";
inline constexpr std::string_view LevelNumberTemplate = "Prefabs/Level/HouselessLevelNumber";
inline constexpr std::string_view RewardDialogChestsTemplate = "Prefabs/Level/RewardDialogChests";

// Registers every template above (again after the registry was cleared).
void RegisterAll();

// A portrait canvas (360 × 640 reference, scaled to the screen) sorted over
// the board, for a scene or a test to put the dialogs on.
engine::Transform* BuildDialogCanvas(engine::Transform* parent = nullptr);

BuiltDialog* InstantiateBuiltDialog(engine::Transform* parent);
RewardDialogChests* InstantiateRewardDialogChests(engine::Transform* parent);

}  // namespace win_dialogs
