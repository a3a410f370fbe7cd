// The templates of the counter, the gravity indicator, the combo
// exclamations, the score number and the shift widget.

#include <string>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Widgets.h"
#include "framework/players/AnimationPlayers.h"
#include "framework/views/ButtonViews.h"
#include "level/hud/CounterUI.h"
#include "level/hud/Exclamation.h"
#include "level/hud/GravityIndicator.h"
#include "level/hud/HudBuild.h"
#include "level/hud/HudClips.h"
#include "level/hud/HudTemplatesParts.h"
#include "level/hud/HudWidgetTemplates.h"
#include "level/hud/LevelShiftMoveWidget.h"
#include "level/hud/ScorePanel.h"

namespace hud {

using namespace build;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// The moves counter bounces in a loop of this length.
constexpr float kBounceSeconds = 0.6f;
constexpr float kGravityJumpSeconds = 0.5f;
constexpr float kExclamationSeconds = 1.0f;
constexpr float kShiftAvailableSeconds = 0.6f;
constexpr float kShiftStartSeconds = 0.4f;

// StepPanel and TimerPanel cover the same area, and CounterUI holds both so that one can be shown
// in place of the other. The tree starts with the steps visible and the timer off.
GameObject* BuildCounter(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("CounterUI", parent);
  RectOf(*root).SetSizeDelta({104, 84});
  Picture(*root, "Sprites/UI/panel_dark", engine::ImageType::Sliced);
  auto* view = AddView<CounterUI>(*root);

  GameObject* steps = Box("StepPanel", &root->GetTransform(), Size{104, 84}, At{0, 0});
  view->StepPanel = steps;
  GameObject* label = Box("StepsText", &steps->GetTransform(), Size{92, 20}, At{0, 24});
  view->StepsText = Label(*label, "MOVES", 15, {1, 0.93f, 0.7f, 1});
  GameObject* number = Box("StepCounterText", &steps->GetTransform(), Size{92, 44}, At{0, -10});
  view->StepCounterText = Label(*number, "0", 34);
  // The animator sits on the number itself, so the bounce's empty path scales the digits and
  // leaves the MOVES label still.
  number->AddComponent<engine::Animator>();
  auto* player = number->AddComponent<framework::SingleAnimationPlayer>();
  auto bounce = NewClip("StepCounterBounce", kBounceSeconds);
  // Starts and ends at scale 1, and the repeat rate equals the clip's length, so one bounce runs
  // into the next without a jump or a pause.
  AddScaleCurve(*bounce, "", {{0, 1}, {0.15f, 1.3f}, {0.3f, 0.95f}, {0.45f, 1.08f}, {kBounceSeconds, 1}});
  player->Clip = bounce;
  player->Repeating = true;
  player->RepeatRate = kBounceSeconds;
  view->StepCounterAnimationPlayer = player;

  GameObject* timer = Box("TimerPanel", &root->GetTransform(), Size{104, 84}, At{0, 0});
  view->TimerPanel = timer;
  GameObject* clock = Box("TimerText", &timer->GetTransform(), Size{96, 44}, At{0, 0});
  view->TimerText = Label(*clock, "00:00", 28);
  timer->SetActive(false);
  return root;
}

// The indicator component and its view share the root; the view holds the animator, and the
// indicator holds the view, the images, the sprites and the clip.
GameObject* BuildGravity(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("GravityIndicator", parent);
  RectOf(*root).SetSizeDelta({64, 64});
  auto* indicator = root->AddComponent<GravityIndicator>();
  auto* view = AddView<framework::RectTransformView>(*root);
  view->animator = root->AddComponent<engine::Animator>();
  indicator->view = view;

  // The negative inset lets the glow reach beyond the indicator's edges. It is created first, so
  // the two gravity images, being later siblings, draw over it.
  GameObject* glow = Fill("Glow", &root->GetTransform(), -14);
  Picture(*glow, "Sprites/Hud/glow");
  glow->SetActive(false);
  indicator->glowImages.push_back(glow);

  // Both layers start as the same full base picture, with a radial fill that runs anticlockwise
  // when its amount changes.
  auto image = [&](const char* name, float inset) {
    GameObject* go = Fill(name, &root->GetTransform(), inset);
    engine::Image* picture = Picture(*go, "Sprites/Hud/gravity_base", engine::ImageType::Filled);
    picture->SetFillMethod(engine::FillMethod::Radial360);
    picture->SetFillOrigin(2);
    picture->SetFillClockwise(false);
    picture->SetFillAmount(1);
    return AddView<framework::ImageView>(*go);
  };
  // The empty layer is made before the fill layer, so a partly filled picture on top reveals the
  // empty one beneath.
  indicator->gravityImageEmpty = image("GravityImageEmpty", 0);
  indicator->gravityImageFill = image("GravityImageFill", 0);

  // Completes the sprite path, so "gravity_top_fill" loads Sprites/Hud/gravity_top_fill. Four
  // directions with a fill and an empty picture each, plus the base, make nine sprites.
  auto art = [](const std::string& name) { return engine::Resources::LoadSprite("Sprites/Hud/" + name); };
  indicator->baseSprite = art("gravity_base");
  indicator->topSpriteFill = art("gravity_top_fill");
  indicator->topSpriteEmpty = art("gravity_top_empty");
  indicator->bottomSpriteFill = art("gravity_bottom_fill");
  indicator->bottomSpriteEmpty = art("gravity_bottom_empty");
  indicator->leftSpriteFill = art("gravity_left_fill");
  indicator->leftSpriteEmpty = art("gravity_left_empty");
  indicator->rightSpriteFill = art("gravity_right_fill");
  indicator->rightSpriteEmpty = art("gravity_right_empty");

  // Overshoots to 1.35, dips to 0.9 and ends at 1, leaving the indicator at its normal size.
  auto jump = NewClip("GravityJump", kGravityJumpSeconds);
  AddScaleCurve(*jump, "", {{0, 1}, {0.15f, 1.35f}, {0.3f, 0.9f}, {kGravityJumpSeconds, 1}});
  indicator->startClip = jump;
  return root;
}

// Plays the exclamation, then enters the state that hands it back.
std::shared_ptr<const engine::AnimatorController> ExclamationController() {
  // The static local is built on the first call, and later calls return the same pointer, so the
  // exclamation views share one controller. It is const because a change would reach all of them.
  static const auto controller = [] {
    auto show = NewClip("ExclamationShow", kExclamationSeconds);
    // The pop peaks at 1.15, which makes the 84-unit view 96.6 units across for a moment before it
    // settles at its own size.
    AddScaleCurve(*show, "", {{0, 0.3f}, {0.15f, 1.15f}, {0.25f, 1}, {kExclamationSeconds, 1}});
    // Fades in over 0.1 seconds, holds until 0.8 and is transparent at the end, so the view can be
    // handed back without a visible cut.
    AddCurve(*show, "", "Image", "color.a", {{0, 0}, {0.1f, 1}, {0.8f, 1}, {kExclamationSeconds, 0}});
    AddCurve(*show, "", "Transform", "localPosition.y", {{0, 0}, {kExclamationSeconds, 8}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "exclamation_message";
    // The default state has no clip, so a new view does nothing until its show state is entered.
    c->states.push_back({"Idle", nullptr, 1});
    c->states.push_back({ExclamationMessageView::ShowStateName, show, 1});
    c->states.push_back({ExclamationMessageStateMachine::AnimationFinishedStateName, nullptr, 1});
    // With no conditions and an exit time of 1, the transition fires when the show clip has played
    // through once. The state names come from the classes' own constants, which keeps the
    // controller and the code that uses those names in step.
    c->transitions.push_back(
        {ExclamationMessageView::ShowStateName, ExclamationMessageStateMachine::AnimationFinishedStateName, {}, true, 1});
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

GameObject* BuildExclamationView(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("ExclamationMessageView", parent);
  // Sized to burst inside the bottom panel's height, rise and overshoot included.
  RectOf(*root).SetSizeDelta({84, 84});
  // A starting picture; the set that ExclamationCtrl holds is loaded in BuildExclamations.
  Picture(*root, "Sprites/Hud/combo_1");
  auto* view = AddView<ExclamationMessageView>(*root);
  view->animator = root->AddComponent<engine::Animator>();
  view->animator->SetController(ExclamationController());
  return root;
}

// The root serves as its own container. The controller gets the view's template as a path, so that
// template has to be registered before exclamations can be made from it.
GameObject* BuildExclamations(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("ExclamationCtrl", parent);
  RectOf(*root).SetSizeDelta({200, 200});
  auto* ctrl = root->AddComponent<ExclamationCtrl>();
  ctrl->exclamationContainer = &RectOf(*root);
  ctrl->exclamationTemplate = std::string(ExclamationMessageViewTemplate);
  // The files count from 1 and the vector from 0: combo_1 lands at index 0 and combo_5 at index 4.
  for (int i = 1; i <= 5; ++i)
    ctrl->exclamationSprites.push_back(engine::Resources::LoadSprite("Sprites/Hud/combo_" + std::to_string(i)));
  return root;
}

GameObject* BuildScore(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("ScorePanel", parent);
  RectOf(*root).SetSizeDelta({120, 40});
  Picture(*root, "Sprites/UI/panel_dark", engine::ImageType::Sliced);
  auto* panel = AddView<ScorePanel>(*root);
  GameObject* text = Fill("ScoreText", &root->GetTransform(), 4);
  panel->scoreText = Label(*text, "0", 24, {1, 0.9f, 0.45f, 1});
  return root;
}

// Stacks the bar above the button in a root 196 high. The bar spans -35 to 95 and the button -94
// to -30, both within the root's 98 either way. The clips at the end find these children by name.
GameObject* BuildShift(Transform* parent) {
  GameObject* root = engine::RectTransform::CreateObject("LevelShiftMoveWidget", parent);
  RectOf(*root).SetSizeDelta({72, 196});
  auto* widget = AddView<LevelShiftMoveWidget>(*root);
  widget->animator = root->AddComponent<engine::Animator>();
  widget->sliderValueToSecondSpeed = 1.5f;
  widget->elasticSliderHeight = 8;
  widget->elasticSliderSecondDuration = 0.45f;

  // The bar: a slider over the whole bar's height, the charge area inside it.
  GameObject* bar = Box("BarSlider", &root->GetTransform(), Size{26, 130}, At{0, 30});
  Picture(*bar, "Sprites/UI/bar_back", engine::ImageType::Sliced);
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetDirection(engine::Slider::Direction::BottomToTop);
  auto* sliderView = AddView<framework::SliderView>(*bar);
  sliderView->slider = slider;
  widget->barSliderView = sliderView;
  GameObject* payload = Fill("PayloadBar", &bar->GetTransform(), 4);
  widget->payloadBarSliderView = AddView<framework::RectTransformView>(*payload);
  GameObject* full = Fill("ShiftFullImage", &payload->GetTransform(), 0);
  // The charge picture fills vertically and starts at 0, so the bar looks empty at first.
  engine::Image* fill = Picture(*full, "Sprites/UI/bar_fill", engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Vertical);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);
  widget->shiftFullImageView = AddView<framework::ImageView>(*full);
  // Both listeners below capture this Ref in place of the raw pointer, so they can test whether
  // the widget still exists before calling it. The slider's listener ignores the value it is
  // passed.
  engine::Ref<LevelShiftMoveWidget> self = widget;
  slider->OnValueChanged().AddListener([self](float) {
    if (self) self->OnBarSliderValueChanged();
  });

  // The button under the bar, its icon and the glow of availability.
  GameObject* glow = Box("Glow", &root->GetTransform(), Size{92, 92}, At{0, -62});
  Picture(*glow, "Sprites/Hud/glow");
  widget->glowImageView = AddView<framework::ImageView>(*glow);
  // The transparent colour is stored before ResetColor so that the reset applies it. The glow
  // stays unseen until the available clip raises its alpha.
  widget->glowImageView->initialColor = {1, 1, 1, 0};
  widget->glowImageView->ResetColor();
  GameObject* button = Box("ShiftButton", &root->GetTransform(), Size{64, 64}, At{0, -62});
  Picture(*button, "Sprites/UI/button_blue", engine::ImageType::Sliced, true);
  auto* engineButton = button->AddComponent<engine::Button>();
  auto* buttonView = AddView<framework::ButtonView>(*button);
  buttonView->Button = engineButton;
  // The button starts locked, matching the empty bar; a click does nothing until it is made
  // interactable.
  engineButton->SetInteractable(false);
  engineButton->OnClick().AddListener([self] {
    if (self) self->OnClickShift();
  });
  widget->shiftButtonView = buttonView;
  GameObject* icon = Box("ShiftImageContainer", &button->GetTransform(), Size{52, 52}, At{0, 0});
  Picture(*icon, "Sprites/Hud/shift_icon");
  widget->shiftImageContainerView = AddView<framework::RectTransformView>(*icon);

  // The paths repeat the object names given above, so renaming ShiftButton, ShiftImageContainer or
  // Glow means changing them here too. The clip ends on the available look, not on the resting
  // one: icon at 1.1 and glow at 0.85 alpha.
  auto available = NewClip("ShiftAvailable", kShiftAvailableSeconds);
  AddScaleCurve(*available, "ShiftButton/ShiftImageContainer", {{0, 1}, {0.2f, 1.3f}, {0.4f, 0.95f}, {kShiftAvailableSeconds, 1.1f}});
  AddCurve(*available, "Glow", "Image", "color.a", {{0, 0}, {0.3f, 1}, {kShiftAvailableSeconds, 0.85f}});
  AddScaleCurve(*available, "Glow", {{0, 0.7f}, {0.3f, 1.15f}, {kShiftAvailableSeconds, 1}});
  widget->availableClip = available;
  // The empty path scales the root, so bar, glow and button grow in together.
  auto start = NewClip("ShiftStart", kShiftStartSeconds);
  AddScaleCurve(*start, "", {{0, 0.6f}, {0.25f, 1.08f}, {kShiftStartSeconds, 1}});
  widget->startClip = start;
  return root;
}

}  // namespace

CounterUI* BuildCounterUI(Transform* parent) {
  return engine::Templates::Instantiate<CounterUI>(CounterUITemplate, parent);
}

GravityIndicator* BuildGravityIndicator(Transform* parent) {
  return engine::Templates::Instantiate<GravityIndicator>(GravityIndicatorTemplate, parent);
}

// Init runs after the template has filled in the container, the view's path and the sprites. If
// the template yields nothing, Init is skipped and the caller receives null.
ExclamationCtrl* BuildExclamationCtrl(Transform* parent) {
  auto* ctrl = engine::Templates::Instantiate<ExclamationCtrl>(ExclamationCtrlTemplate, parent);
  if (ctrl) ctrl->Init();
  return ctrl;
}

ScorePanel* BuildScorePanel(Transform* parent) {
  return engine::Templates::Instantiate<ScorePanel>(ScorePanelTemplate, parent);
}

LevelShiftMoveWidget* BuildShiftMoveWidget(Transform* parent) {
  return engine::Templates::Instantiate<LevelShiftMoveWidget>(ShiftMoveWidgetTemplate, parent);
}

// Has to run before the Build functions above, which look their trees up by these same paths.
// ExclamationMessageViewTemplate has no such function here; its path goes to ExclamationCtrl
// instead.
void RegisterPanelTemplates() {
  engine::Templates::Register(std::string(CounterUITemplate), BuildCounter);
  engine::Templates::Register(std::string(GravityIndicatorTemplate), BuildGravity);
  engine::Templates::Register(std::string(ExclamationMessageViewTemplate), BuildExclamationView);
  engine::Templates::Register(std::string(ExclamationCtrlTemplate), BuildExclamations);
  engine::Templates::Register(std::string(ScorePanelTemplate), BuildScore);
  engine::Templates::Register(std::string(ShiftMoveWidgetTemplate), BuildShift);
  RegisterDialogTemplates();
}

}  // namespace hud
