#pragma once
// The template of the chest's offer and progress dialog.

#include <string_view>

#include "engine/Transform.h"

class ChestProgressDialog;

namespace chest_views {

inline constexpr std::string_view ChestProgressDialogTemplate = "Prefabs/Chests/ChestProgressDialog";

void RegisterAll();
ChestProgressDialog* InstantiateChestProgressDialog(engine::Transform* parent);

}  // namespace chest_views
