#pragma once
// A tool button of the level's item-widget family: its first count shows at
// once, every later one after the running animation and a short counter
// clip; a glow shows while the tool is active. No level screen places one
// yet; it is ready for a tool panel.

#include <string_view>

#include "engine/Routine.h"
#include "framework/views/ParticleViews.h"
#include "framework/views/View.h"
#include "items/ToolsManager.h"
#include "shop/views/ItemWidget.h"

class LevelToolWidget;
using LevelToolWidgetIObserver = shop_views::ItemWidgetObserver<LevelToolWidget>;

class LevelToolWidget
    : public shop_views::BaseItemWidget<ToolsManager::ToolType, LevelToolWidgetIObserver, LevelToolWidget> {
 public:
  using IObserver = LevelToolWidgetIObserver;
  static constexpr std::string_view TemplatePath = "Prefabs/Level/LevelToolWidget";

  // ---- designer-set
  framework::ClipPtr PointerUpClip;
  framework::ClipPtr CounterChangeClip;
  framework::ParticleSystemView* GlowParticles = nullptr;

  bool Inited() const { return inited_; }

  void PlayActivateAnim() override;
  void ShowCount(int32_t count) override;
  void ShowActivation(bool activated) override;

  // The button's template (icon, counter, overlay, glow, animators and the
  // two clips from "Animations/ItemWidgets/").
  static void RegisterTemplate();

 protected:
  void SetThisReference() override { SetThisRef(this); }
  // The icon shows its disabled sprite while none is held.
  void OnChangeCount(int32_t newCount) override;

 private:
  engine::Routine ShowCountDelayed(int32_t count);
  bool inited_ = false;
};
