/*
 * Shows a tool button's count, glow and icon, and builds its template. The first ShowCount writes
 * the number directly and marks the widget as inited; from then on each call starts a coroutine
 * that waits, plays the counter clip and then writes the number. Activation is dropped, not
 * remembered, until that first count has come.
 */
#include "level/hud/LevelToolWidget.h"

#include <string>

#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "framework/animation/AnimationManager.h"
#include "framework/views/ViewTemplates.h"
#include "shop/views/ItemWidgetTemplates.h"

void LevelToolWidget::PlayActivateAnim() { PlayAnimationBySpeedModAfterDoneInCoroutine(PointerUpClip, 1); }

void LevelToolWidget::ShowCount(int32_t count) {
  if (!inited_) {
    BaseItemWidget::ShowCount(count);
    inited_ = true;
    return;
  }
  StartRoutine(ShowCountDelayed(count));
}

engine::Routine LevelToolWidget::ShowCountDelayed(int32_t count) {
  // The remaining time is read once, here, so an animation started during the wait does not
  // lengthen it. Without an animator the wait is 0.
  co_await engine::WaitForSeconds(animator ? GetAnimationRemainDuration() : 0);
  if (counterTextButtonView->SceneObject()->ActiveInHierarchy() && counterTextButtonView->animator)
    counterTextButtonView->PlayAnimationBySpeedModInCoroutine(CounterChangeClip, 1);
  // This delay runs from the start of the counter clip, not from its end, so the number can change
  // while the clip still plays.
  co_await engine::WaitForSeconds(framework::AnimationManager::Instance().LevelToolCounterChangeDelay());
  BaseItemWidget::ShowCount(count);
  co_await engine::NextFrame();
}

void LevelToolWidget::ShowActivation(bool activated) {
  if (!inited_ || !GlowParticles) return;
  if (activated)
    GlowParticles->Show();
  else
    GlowParticles->Hide();
}

void LevelToolWidget::OnChangeCount(int32_t newCount) {
  const framework::SpriteState& state = buttonView->SpriteState();
  // Only a count of exactly 0 picks the disabled sprite.
  buttonView->SetSprite(newCount != 0 ? state.Normal : state.Disabled);
}

void LevelToolWidget::RegisterTemplate() {
  engine::Templates::Register(std::string(TemplatePath), [](engine::Transform* parent) {
    auto* widget = shop_views::CreateItemWidget<LevelToolWidget>("LevelToolWidget", parent, true, false);
    engine::GameObject* go = widget->SceneObject();
    widget->animator = go->AddComponent<engine::Animator>();
    widget->counterTextButtonView->animator = widget->counterTextButtonView->SceneObject()->AddComponent<engine::Animator>();
    widget->PointerUpClip = engine::AnimationClip::Load("Animations/ItemWidgets/level_tool_pointer_up");
    widget->CounterChangeClip = engine::AnimationClip::Load("Animations/ItemWidgets/level_tool_counter_change");
    widget->GlowParticles = framework::ViewTemplates::Instantiate<framework::ParticleSystemView>(
        framework::ViewTemplates::ParticleSystemView, &go->GetTransform());
    // The glow starts hidden, and ShowActivation brings it up.
    if (widget->GlowParticles) widget->GlowParticles->Hide();
    return go;
  });
}
