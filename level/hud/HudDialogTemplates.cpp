// The templates of the pause dialog and the goals dialog.

#include <string>

#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ButtonViews.h"
#include "level/hud/HudBuild.h"
#include "level/hud/HudClips.h"
#include "level/hud/HudTemplatesParts.h"
#include "level/hud/HudWidgetTemplates.h"
#include "level/hud/LevelTasksDialog.h"
#include "level/hud/PauseDialogPanel.h"

namespace hud {

using namespace build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// Black at 55 percent opacity, so the level stays visible but subdued behind either dialog.
constexpr Color kDim{0, 0, 0, 0.55f};
// Wider than the 56 of the goal panel's slots, because goals stand here at TaskGoalScale: a
// 48-unit view grows to 62.4 and still clears its neighbour 70 units away.
constexpr float kTaskSlotSpacing = 70;

// A screen-wide dimming behind a dialog, taking the touches it covers.
void Dim(GameObject& go) {
  engine::Image* dim = Picture(go, "Sprites/blank_white", engine::ImageType::Simple, true);
  dim->SetColor(kDim);
}

// Puts the picture, the clickable Button and the ButtonView on one object and links the view to
// the button. `icon` completes the sprite path, so "replay" loads Sprites/Hud/icon_replay. The
// view is returned so that the caller can store it or add a click listener.
framework::ButtonView* IconButton(const std::string& name, Transform& parent, engine::Vector2 at, float size,
                                  const std::string& icon) {
  GameObject* go = Box(name, &parent, Size{size, size}, At(at));
  Picture(*go, "Sprites/Hud/icon_" + icon, engine::ImageType::Simple, true);
  auto* button = go->AddComponent<engine::Button>();
  auto* view = AddView<framework::ButtonView>(*go);
  view->Button = button;
  return view;
}

// The object names are chosen once here, while the dialog gets a direct reference to the replay
// button. The panel is put together active and switched off at the end.
GameObject* BuildPause(Transform* parent) {
  GameObject* root = Fill("PauseDialogPanel", parent);
  auto* dialog = AddView<PauseDialogPanel>(*root);
  GameObject* frame = Fill("FramePanel", &root->GetTransform());
  Dim(*frame);
  GameObject* back = Box("BackPanel", &frame->GetTransform(), Size{264, 270}, At{0, 0});
  Picture(*back, "Sprites/UI/panel", engine::ImageType::Sliced);

  // The header's centre at 118 with half its height, 24, reaches 142, which is 7 above the panel's
  // top edge at 135, so the title plate straddles the border.
  GameObject* header = Box("HeaderPanel", &back->GetTransform(), Size{200, 48}, At{0, 118});
  Picture(*header, "Sprites/UI/button_blue", engine::ImageType::Sliced);
  GameObject* title = Fill("Text", &header->GetTransform(), 8);
  Label(*title, "Pause", 26);

  IconButton("ContinueButton", back->GetTransform(), {0, 28}, 92, "continue");

  // Three 64-wide buttons at -78, 0 and 78 leave gaps of 14 and reach 110 to either side, inside
  // the container's half width of 120.
  GameObject* container = Box("ButtonsContainer", &back->GetTransform(), Size{240, 72}, At{0, -76});
  GameObject* row = Fill("Buttons", &container->GetTransform());
  dialog->RepeatButton = IconButton("ReplayButton", row->GetTransform(), {-78, 0}, 64, "replay");
  GameObject* sound = Box("SoundToggleButtonContainer", &row->GetTransform(), Size{64, 64}, At{0, 0});
  GameObject* toggleObject = Fill("SoundToggleButton", &sound->GetTransform());
  auto* toggle = toggleObject->AddComponent<framework::ToggleButton>();
  // Both sides occupy the same spot under the toggle. The listener copies `on` with an initialiser
  // because C++17 does not let a lambda capture a structured binding by name. A click on OnButton
  // therefore runs OnClickOn, and one on OffButton runs OnClickOff.
  for (const auto& [side, icon, on] : {std::tuple{"OnButton", "sound_on", true}, std::tuple{"OffButton", "sound_off", false}}) {
    framework::ButtonView* button = IconButton(side, toggleObject->GetTransform(), {0, 0}, 64, icon);
    // The designer's binding of each side's click.
    button->Button->OnClick().AddListener([toggle, on = on] { on ? toggle->OnClickOn() : toggle->OnClickOff(); });
  }
  IconButton("ExitButton", row->GetTransform(), {78, 0}, 64, "exit");
  // Whoever shows the dialog has to activate it first.
  root->SetActive(false);
  return root;
}

// The root carries the canvas, the group and the animator, while BackPanel is the child that the
// clips scale. The dimming sits on the root, so it fades with the dialog but does not grow or
// shrink with it.
GameObject* BuildTasks(Transform* parent) {
  GameObject* root = Fill("LevelTasksDialog", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(20);
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = AddView<LevelTasksDialog>(*root);
  dialog->canvas = canvas;
  // Repeats the order given to the canvas above; change the two numbers together.
  dialog->InitialSortingOrder = 20;
  dialog->animator = root->AddComponent<engine::Animator>();
  Dim(*root);

  GameObject* back = Box("BackPanel", &root->GetTransform(), Size{304, 150}, At{0, 40});
  Picture(*back, "Sprites/UI/panel", engine::ImageType::Sliced);
  // Four slots make the panel 280 wide inside the 304 of BackPanel. The first centre is -70 * 3 /
  // 2 = -105, so the slots stand at -105, -35, 35 and 105.
  GameObject* panel = Box("RequiredResourcesPanel", &back->GetTransform(), Size{kTaskSlotSpacing * GoalPanelSlots, 100}, At{0, 0});
  const float first = -kTaskSlotSpacing * (GoalPanelSlots - 1) / 2;
  for (int i = 0; i < GoalPanelSlots; ++i)
    Box("Slot" + std::to_string(i), &panel->GetTransform(), Size{48, 48}, At{first + kTaskSlotSpacing * i, 0});
  dialog->requiredResourcesPanelTransform = &RectOf(*panel);

  // The empty path addresses the root and its CanvasGroup; "BackPanel" must match the child's name
  // above. The scale keys at 0 and 0.3 come before AppearSeconds, so that constant has to stay
  // above 0.3 for the keys to remain in order.
  auto appear = NewClip("TasksAppear", LevelTasksDialog::AppearSeconds);
  AddCurve(*appear, "", "CanvasGroup", "alpha", {{0, 0}, {0.2f, 1}});
  AddScaleCurve(*appear, "BackPanel", {{0, 0.4f}, {0.3f, 1.08f}, {LevelTasksDialog::AppearSeconds, 1}});
  dialog->appearClip = appear;
  // Has no curves: its length alone sets how long the dialog stands still.
  dialog->idleClip = NewClip("TasksIdle", LevelTasksDialog::ShowSeconds);
  auto disappear = NewClip("TasksDisappear", LevelTasksDialog::DisappearSeconds);
  AddCurve(*disappear, "", "CanvasGroup", "alpha", {{0, 1}, {LevelTasksDialog::DisappearSeconds, 0}});
  AddScaleCurve(*disappear, "BackPanel", {{0, 1}, {LevelTasksDialog::DisappearSeconds, 0.8f}});
  dialog->disappearClip = disappear;
  return root;
}

}  // namespace

PauseDialogPanel* BuildPauseDialog(Transform* parent) {
  return engine::Templates::Instantiate<PauseDialogPanel>(PauseDialogTemplate, parent);
}

LevelTasksDialog* BuildLevelTasksDialog(Transform* parent) {
  return engine::Templates::Instantiate<LevelTasksDialog>(LevelTasksDialogTemplate, parent);
}

// The number of recorded goals doubles as the index of the next slot: with two recorded the view
// goes to child 2, and with four it is refused. Each type should be placed once, since repeating
// one replaces its entry without raising the count.
bool PlaceTaskGoal(LevelTasksDialog& dialog, ShapeType type, RequiredResourceView& view) {
  engine::RectTransform* panel = dialog.RequiredResourcesPanelTransform();
  const int slot = static_cast<int>(dialog.RequiredResourceToView().size());
  if (!panel || slot >= panel->ChildCount()) return false;
  // Position and scale are local values, so they are set after the view has its new parent.
  view.SetParent(panel->GetChild(slot), false);
  view.ZeroLocalPosition(true);
  view.SetLocalScale(TaskGoalScale);
  dialog.RequiredResourceToView().insert_or_assign(type, &view);
  return true;
}

void RegisterDialogTemplates() {
  engine::Templates::Register(std::string(PauseDialogTemplate), BuildPause);
  engine::Templates::Register(std::string(LevelTasksDialogTemplate), BuildTasks);
}

}  // namespace hud
