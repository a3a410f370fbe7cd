/*
 * Keeps the state of the scrolling credits window: the designer position taken by Init, the two
 * end points measured on the first run, and the looping sequence that moves between them. Init has
 * to come before the window is shown, since without the common data no text is filled in and no
 * language change is followed.
 */
#pragma once
// The about window: a header and the credits text scrolling up through its
// box for ever (24 s up, a 1 s pause, back to the top at once).

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/WindowView.h"
#include "framework/services/CommonData.h"

namespace menus {

class AboutDialog : public framework::WindowView {
 public:
  static constexpr float ScrollTime = 24.0f;
  static constexpr float DelayBeforeReturn = 1.0f;
  static constexpr float ReturnTime = 0.001f;

  // ---- designer-set
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Text> contentText;
  engine::Ref<engine::RectTransform> contentContainerView;
  engine::Ref<engine::RectTransform> headerView;
  engine::Ref<engine::RectTransform> contentView;

  void Init(CommonData* commonData);
  void UpdateLanguage();
  void MakeTween();
  void StartTween();
  void FirstRun();
  void Dispose();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnBackButton() override { Hide(); }

  engine::Vector3 StartPosition() const { return startPosition_; }
  engine::Vector3 ScrollPosition() const { return scrollPosition_; }
  bool IsScrolling() const { return scrollLoopChain_.IsActive(); }

 private:
  engine::Routine FirstRunAfterLayout();

  CommonData* commonData_ = nullptr;
  engine::Sequence scrollLoopChain_;
  engine::Vector3 startPosition_{}, scrollPosition_{};
  // An anchored position, unlike the two above, which are local positions for the tweens.
  engine::Vector2 designerPosition_{};
  bool hasDesignerPosition_ = false;
  bool isFirstRun_ = true;
  LanguageManager::SubscriptionId languageSubscription_{};
  // True while a subscription is held, so repeated enabling adds no second one.
  bool followsLanguage_ = false;
};

}  // namespace menus
