/*
 * Gives a boost button its tap and use animations and registers the template that builds it.
 * Activation plays the use clip, and deactivation stops everything and resets the widget. The use
 * clip's length also determines the delay reported for added moves.
 */
#include "level/hud/LevelBoostWidget.h"

#include <string>

#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "shop/views/ItemWidgetTemplates.h"

void LevelBoostWidget::PlayActivateAnim() { PlayAnimationBySpeedModInCoroutine(TapClip, 1); }

void LevelBoostWidget::OnPointerDown() {
  BaseItemWidget::OnPointerDown();
  // Its animation draws over the neighbouring buttons.
  if (Parent()) UpInHierarchy();
}

void LevelBoostWidget::ShowActivation(bool activated) {
  if (activated) {
    PlayAnimationBySpeedModAfterDoneInCoroutine(UseClip, 1);
    return;
  }
  // Routines stop before the animator and the reset, so none of them can start a clip on a widget
  // already put back.
  StopAllRoutines();
  if (animator) StopAnimator(false);
  BaseItemWidget::ResetInternals();
}

// Without a clip the length is 0, and the add-moves delay derived from it is 0 as well.
float LevelBoostWidget::GetUseClipDuration() const { return UseClip ? UseClip->Length() : 0; }

float LevelBoostWidget::GetAddMovesDelayDuration() const { return GetUseClipDuration() * AddMovesUseClipDelayMod; }

// The animator and both clips are set inside the builder, so each tree it makes arrives ready to
// play.
void LevelBoostWidget::RegisterTemplate() {
  engine::Templates::Register(std::string(TemplatePath), [](engine::Transform* parent) {
    auto* widget = shop_views::CreateItemWidget<LevelBoostWidget>("LevelBoostWidget", parent, true, true);
    engine::GameObject* go = widget->SceneObject();
    widget->animator = go->AddComponent<engine::Animator>();
    widget->TapClip = engine::AnimationClip::Load("Animations/ItemWidgets/level_boost_tap");
    widget->UseClip = engine::AnimationClip::Load("Animations/ItemWidgets/level_boost_use");
    widget->resetInternalsViews = {widget->buttonView};
    return go;
  });
}
