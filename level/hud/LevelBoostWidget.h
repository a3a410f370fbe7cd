#pragma once
// One boost button of the level HUD: an item widget of the boost store that
// plays its tap clip when the boost is activated, its use clip while the
// boost works, and draws above its neighbours while pressed.

#include <string_view>

#include "framework/views/View.h"
#include "items/BoostsManager.h"
#include "shop/views/ItemWidget.h"

class LevelBoostWidget;
using LevelBoostWidgetIObserver = shop_views::ItemWidgetObserver<LevelBoostWidget>;

class LevelBoostWidget
    : public shop_views::BaseItemWidget<BoostsManager::BoostType, LevelBoostWidgetIObserver, LevelBoostWidget> {
 public:
  using IObserver = LevelBoostWidgetIObserver;
  // The share of the use clip after which the AddMoves boost adds its moves.
  static constexpr float AddMovesUseClipDelayMod = 0.6f;
  static constexpr std::string_view TemplatePath = "Prefabs/Level/LevelBoostWidget";

  // ---- designer-set
  framework::ClipPtr TapClip;
  framework::ClipPtr UseClip;

  void PlayActivateAnim() override;
  // The press itself.
  void PlayTap() { PlayAnimationBySpeedModInCoroutine(TapClip, 1); }
  void OnPointerDown() override;
  void ShowActivation(bool activated) override;
  float GetUseClipDuration() const;
  float GetAddMovesDelayDuration() const;

  // The button's template (icon, counter, overlay, animator and the two
  // clips from "Animations/ItemWidgets/").
  static void RegisterTemplate();

 protected:
  void SetThisReference() override { SetThisRef(this); }
};
