#pragma once
// The level HUD widgets as object templates, drawn with the generated art
// ("Sprites/Hud/...", assets/Art/parts/hud.json) and laid out for a portrait
// screen, and one builder each that makes the widget under a parent and
// hands back its component. The same trees serve headless runs: nothing in
// them needs a renderer, and every clip keeps its length.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Transform.h"
#include "board/ShapeType.h"
#include "engine/render/Texture.h"
#include "level/hud/RequiredResourceView.h"

class CounterUI;
class GravityIndicator;
class ExclamationCtrl;
class PauseDialogPanel;
class ScorePanel;
class LevelTasksDialog;
class LevelShiftMoveWidget;

namespace hud {

inline constexpr std::string_view RequiredResourceViewTemplate = "Prefabs/Level/Hud/RequiredResourceView";
inline constexpr std::string_view RequiredResourceDeltaTextTemplate = "Prefabs/Level/Hud/RequiredResourceDeltaText";
inline constexpr std::string_view GoalTrailTemplate = "Prefabs/Level/Hud/GoalTrail";
inline constexpr std::string_view GoalPanelTemplate = "Prefabs/Level/Hud/RequiredResourcesPanel";
inline constexpr std::string_view CounterUITemplate = "Prefabs/Level/Hud/CounterUI";
inline constexpr std::string_view GravityIndicatorTemplate = "Prefabs/Level/Hud/GravityIndicator";
inline constexpr std::string_view ExclamationCtrlTemplate = "Prefabs/Level/Hud/ExclamationCtrl";
inline constexpr std::string_view ExclamationMessageViewTemplate = "Prefabs/Level/Hud/ExclamationMessageView";
inline constexpr std::string_view PauseDialogTemplate = "Prefabs/Level/Hud/PauseDialogPanel";
inline constexpr std::string_view ScorePanelTemplate = "Prefabs/Level/Hud/ScorePanel";
inline constexpr std::string_view LevelTasksDialogTemplate = "Prefabs/Level/Hud/LevelTasksDialog";
inline constexpr std::string_view ShiftMoveWidgetTemplate = "Prefabs/Level/Hud/LevelShiftMoveWidget";

// The goal panel's slots: how many and how far apart (pixels).
inline constexpr int GoalPanelSlots = 4;
inline constexpr float GoalSlotSpacing = 56;

// Registers every template above; the game does it once at start-up.
void RegisterWidgetTemplates();

// A goal counter showing `picture`, initialised (its delta pool made).
RequiredResourceView* BuildRequiredResourceView(engine::Transform* parent, std::shared_ptr<engine::Sprite> picture);
// A row of GoalPanelSlots empty slots, centred in a 232 × 64 panel.
engine::RectTransform* BuildGoalPanel(engine::Transform* parent);
// Trails for flying goal views, made under `container`.
std::unique_ptr<RequiredResourceView::TrailPool> MakeGoalTrailPool(engine::Transform* container);

CounterUI* BuildCounterUI(engine::Transform* parent);
GravityIndicator* BuildGravityIndicator(engine::Transform* parent);
// Initialised: its pool of exclamations is made.
ExclamationCtrl* BuildExclamationCtrl(engine::Transform* parent);
PauseDialogPanel* BuildPauseDialog(engine::Transform* parent);
ScorePanel* BuildScorePanel(engine::Transform* parent);
LevelTasksDialog* BuildLevelTasksDialog(engine::Transform* parent);
// Goal views stand in the goals dialog at this scale; they fly down to 1.
inline constexpr float TaskGoalScale = 1.3f;
// Puts `view` into the dialog's next free slot and records it under `type`;
// false when every slot is taken.
bool PlaceTaskGoal(LevelTasksDialog& dialog, ShapeType type, RequiredResourceView& view);
LevelShiftMoveWidget* BuildShiftMoveWidget(engine::Transform* parent);

}  // namespace hud
