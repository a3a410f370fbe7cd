#pragma once
// The loading screen of a level start: the level's story card stays on the
// screen while the level loads, for at least 4 seconds of real time, and
// the load itself starts once the screen's show animation has ended.

#include <cstdint>

#include "content/Level.h"
#include "engine/motion/AnimationClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/sprites/SpriteProvider.h"
#include "meta/menu/LoadingViews.h"
#include "meta/story/StoriesPanels.h"

namespace stories {

class StoryLoadingView : public menus::CrossLoadingView, public engine::AnimationEventReceiver {
 public:
  static constexpr float WaitForSecondsPreLoadDelay = 0.1f;
  static constexpr int64_t LoadMinDurationMillis = 4000;
  // A show animation that never reports its end would hold the level back
  // for ever: the load starts after this many real seconds in any case.
  static constexpr float ShowAnimationTimeLimit = 3.0f;
  // The show clip's event that reports its end.
  static constexpr const char* ShowAnimationDoneEvent = "OnShowAnimtionDone";

  // ---- designer-set
  engine::Ref<engine::Image> backgroundImageView;
  engine::Ref<engine::Text> loadingTextView;
  engine::Ref<BaseStoriesPanel> storiesPanel;
  engine::Ref<framework::View> storyImageContainerView;
  engine::Color storiesPaperBackgroundColor = engine::Color::White();
  engine::Color storiesPaperLoadingTextColor = engine::Color::White();
  float storyImageContainerPaperLocalScale = 1.0f;
  // Played when the screen shows; its end event calls OnShowAnimtionDone.
  framework::ClipPtr showClip;

  void Init(CommonData* commonData) override;
  // Shows the level's story; the common story's paper colours when it has one.
  StoryType Change(framework::ISpriteProvider* spriteProvider, const Level& level);
  void OnShowAnimtionDone();

  bool ShowAnimationDone() const { return showAnimtionDone_; }
  bool LoadTimerElapsed() const { return loadTimerElapsed_; }
  // Real seconds since the pre-load began (0 before it).
  double SecondsSincePreLoad() const;

  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
  void OnEnable() override;

 protected:
  menus::LoadRoutine PreLoadCoroutine() override;
  menus::LoadRoutine PostLoadCoroutine() override;

 private:
  engine::Routine PreLoad();
  engine::Routine PostLoad();

  bool showAnimtionDone_ = false;
  bool loadTimerElapsed_ = false;
  double preLoadStart_ = -1;
};

}  // namespace stories
