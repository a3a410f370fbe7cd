#pragma once
// The finger displayer a scene's UI manager owns: it drives the scene's
// hint finger, shadow overlay, hint bubble and UI blocker, and holds the
// ready-made sequences (the level card's super-bundle and play fingers).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "level/scenario/IScenarioHud.h"

class HintFingerCtrl;
class ScenarioHintDialog;
class ShadowOverlayCtrl;
class UIBlocker;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class ScenarioHintFingerDisplayerHelper : public IScenarioHintFingerDisplayer {
 public:
  static constexpr float HintFingerShowScaleMod = 1.2f;
  static constexpr int FirstLevelOverlaySortingOrder = 2;

  class IScenarioHintFingerDisplayerListener {
   public:
    virtual ~IScenarioHintFingerDisplayerListener() = default;
    virtual void OnTutorialFingerShownSuperbundle(int64_t levelNumber) = 0;
  };

  // Any part may be missing; what it would do is then skipped.
  ScenarioHintFingerDisplayerHelper(HintFingerCtrl* hintFingerCtrl, ShadowOverlayCtrl* shadowOverlayCtrl,
                                    ScenarioHintDialog* scenarioHintDialog, UIBlocker* uiBlocker,
                                    engine::RectTransform* hudSafeRect, IScenarioHintFingerDisplayerListener* listener);

  void ResetHintFinger() override;
  void ResetScenarioHintDialog() override;
  void ResetUIBlocker();
  int UIBlokerSortingLayerID() const;
  int UIBlokerSortingOrder() const;
  void ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClickAction) override;
  void HideScenarioHintDialog();
  void ShowHintFingerShadowOverlay() override;
  void ShowHintFingerShadowOverlay(int sortingOrder) override;
  void ShowHintFingerShadowOverlay(int sortingLayerId, int sortingOrder) override;
  void ShowShadowOverlay(bool byAlpha);
  void HideShadowOverlay();
  void BlockUI(const std::vector<engine::Transform*>* exceptTransforms);
  void BlockUI(int sortingLayerID, const std::vector<engine::Transform*>* exceptTransforms);
  void ShowHintFingerTap(engine::Vector3 position);
  void ShowHintFingerTap(int sortingLayerID, engine::Vector3 position);
  // The map's first level: the interface blocked but for the level's widget
  // and the zone map's guide, the finger on the widget's number, the overlay
  // at its own layer with order 2.
  void ShowFirstLevelHintFinger(engine::Transform* levelWidget, engine::Transform* numberContainer,
                                engine::Transform* guideView);
  // The interface blocked but for the quest button, the finger on its centre.
  void ShowHintBookHintFinger(engine::Transform* questIcon);
  void ShowLevelCardSuperBundleHintFinger(const ILevelCardHintTargets& levelCardPanel, SuperBundleType type) override;
  void ShowLevelCardPlayButtonHintFinger(const ILevelCardHintTargets& levelCardPanel) override;

  // The world bounds of the safe area.
  engine::Rect HudSafeWorldRect() const;
  HintFingerCtrl* Finger() const { return finger_.Get(); }
  ScenarioHintDialog* Dialog() const { return dialog_.Get(); }
  UIBlocker* Blocker() const { return blocker_.Get(); }
  ShadowOverlayCtrl* Overlay() const { return overlay_.Get(); }

 private:
  engine::Ref<HintFingerCtrl> finger_;
  engine::Ref<ShadowOverlayCtrl> overlay_;
  engine::Ref<ScenarioHintDialog> dialog_;
  engine::Ref<UIBlocker> blocker_;
  engine::Ref<engine::RectTransform> hudSafeRect_;
  IScenarioHintFingerDisplayerListener* listener_ = nullptr;
};
