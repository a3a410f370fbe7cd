#pragma once
// The object templates of the quest views, laid out for portrait on the
// 360 x 640 reference canvas.

#include <string_view>

#include "engine/Transform.h"

class QuestButtonView;
class QuestDescriptionDialogView;
class QuestDialogView;

namespace quest_views {

inline constexpr std::string_view QuestDialogTemplate = "Prefabs/Quests/QuestDialog";
inline constexpr std::string_view QuestDescriptionDialogTemplate = "Prefabs/Quests/QuestDescriptionDialog";
inline constexpr std::string_view QuestButtonTemplate = "Prefabs/Quests/QuestButton";
// The glow the first level's tap accent puts on its widget (the quest
// resources name it).
inline constexpr std::string_view LevelTapEffectTemplate = "Quests/Prefabs/level_tap_effect";

void RegisterAll();
QuestDialogView* InstantiateQuestDialog(engine::Transform* parent);
QuestDescriptionDialogView* InstantiateQuestDescriptionDialog(engine::Transform* parent);
QuestButtonView* InstantiateQuestButton(engine::Transform* parent);

}  // namespace quest_views
