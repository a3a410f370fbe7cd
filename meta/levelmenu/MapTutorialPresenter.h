#pragma once
// The map's tutorial presenter: the finger, the bubble and the blocker (its
// panel is the dimming) over the map's dialogs, for the level card's
// super-bundle tutorial. The card's parts are canvas parts in screen
// pixels, and so are the finger's places here.

#include <cstdint>
#include <memory>

#include "engine/Object.h"
#include "level/scenario/ForwardingFingerDisplayer.h"

class HintFingerCtrl;
class HintFingerOverHud;
namespace engine {
class RectTransform;
}

namespace level_menu {

class MapTutorialPresenter final : public ForwardingFingerDisplayer<IScenarioHintFingerDisplayer>,
                                   public ScenarioHintFingerDisplayerHelper::IScenarioHintFingerDisplayerListener {
 public:
  // Over the card (its canvas order 40): the blocker, the finger, then the
  // bubble at the finger's order + 1.
  static constexpr int BlockerSortingOrder = 44;
  static constexpr int FingerSortingOrder = 46;
  // The finger's width as a share of the screen's.
  static constexpr float FingerScreenWidth = 0.14f;

  // The parts are made in `page` (the dialogs' page, so that the card's
  // lifted parts keep their size), which is also the bubble's safe area.
  explicit MapTutorialPresenter(engine::RectTransform& page);
  ~MapTutorialPresenter() override;

  HintFingerOverHud* FingerPicture() const { return fingerPicture_.Get(); }
  // The scene ends: the finger's moves go with it.
  void DestroyFingerTweens();

  // ---- the finger displayer's listener: the super-bundle finger was shown
  void OnTutorialFingerShownSuperbundle(int64_t levelNumber) override;

 private:
  engine::Ref<HintFingerOverHud> fingerPicture_;
  engine::Ref<HintFingerCtrl> finger_;
};

}  // namespace level_menu
