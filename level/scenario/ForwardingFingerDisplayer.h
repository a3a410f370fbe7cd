#pragma once
// A scene's tutorial presenter hands the finger displayer's calls to the
// helper that drives its finger, bubble, overlay and blocker. The map's and
// the level's presenters share these forwards; each overrides what it must
// translate first (the level turns board positions into screen ones).

#include <functional>
#include <memory>
#include <utility>

#include "level/scenario/ScenarioHintFingerDisplayerHelper.h"

template <typename Interface>
class ForwardingFingerDisplayer : public Interface {
 public:
  ScenarioHintFingerDisplayerHelper& Displayer() { return *displayer_; }

  void ResetHintFinger() override { displayer_->ResetHintFinger(); }
  void ResetScenarioHintDialog() override { displayer_->ResetScenarioHintDialog(); }
  void ShowScenarioHintDialog(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                              std::function<void()> onClickAction) override {
    displayer_->ShowScenarioHintDialog(hintData, textPlace, std::move(onClickAction));
  }
  void ShowHintFingerShadowOverlay() override { displayer_->ShowHintFingerShadowOverlay(); }
  void ShowHintFingerShadowOverlay(int sortingOrder) override { displayer_->ShowHintFingerShadowOverlay(sortingOrder); }
  void ShowHintFingerShadowOverlay(int sortingLayerId, int sortingOrder) override {
    displayer_->ShowHintFingerShadowOverlay(sortingLayerId, sortingOrder);
  }
  void ShowLevelCardSuperBundleHintFinger(const ILevelCardHintTargets& card, SuperBundleType type) override {
    displayer_->ShowLevelCardSuperBundleHintFinger(card, type);
  }
  void ShowLevelCardPlayButtonHintFinger(const ILevelCardHintTargets& card) override {
    displayer_->ShowLevelCardPlayButtonHintFinger(card);
  }

 protected:
  std::unique_ptr<ScenarioHintFingerDisplayerHelper> displayer_;
};
