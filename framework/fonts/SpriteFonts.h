#pragma once
// Picture characters laid out as a centred row, and the behaviour on a
// panel's animator that reports its appear and disappear animations.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/motion/Animator.h"

namespace framework {

// The anchored x of each character of a centred row: character widths in
// pixels, `pixelSpacing` between neighbours, all times `fontScale`.
struct SpriteTextLayout {
  static std::vector<float> CharacterPositions(const std::vector<float>& pixelWidths, float pixelSpacing,
                                               float fontScale);
};

class AppearDisappearStateMachine {
 public:
  static constexpr const char* AppearStateName = "Appear";
  static constexpr const char* AppearIdleStateName = "AppearIdle";
  static constexpr const char* DisappearStateName = "Disappear";
  static constexpr const char* DisappearIdleStateName = "DisappearIdle";
  static constexpr const char* ParameterDisappearAllowed = "DisappearAllowed";

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnAppearAnimationStateEnter() = 0;
    virtual void OnAppearAnimationStateExit() = 0;
    virtual void OnDisappearAnimationStateEnter() = 0;
    virtual void OnDisappearAnimationStateExit() = 0;
  };

  // A pop-up's controller: "Hidden" (the default) until played, then Appear
  // -> AppearIdle -> (DisappearAllowed) Disappear -> DisappearIdle, the two
  // moving states lasting the seconds given.
  static std::shared_ptr<engine::AnimatorController> BuildController(std::string name, float appearSeconds,
                                                                     float disappearSeconds);

  void Init(IObserver* observer) { observer_ = observer; }
  // Hooks the four states of the animator's controller.
  void Attach(engine::Animator& animator);
  // The animator entered the state of that name.
  void OnStateEnter(std::string_view stateName);

 private:
  IObserver* observer_ = nullptr;
};

}  // namespace framework
