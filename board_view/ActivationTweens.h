#pragma once
// Small tweens the special-piece animations share: fades of a view's colour
// alpha and moves of any view, each targeted at the view's object so they
// die with it.

#include "engine/motion/Tween.h"
#include "framework/views/ViewInterfaces.h"

namespace board_view {

inline engine::Tween FadeViewAlpha(framework::ISpriteView& view, float end, float duration) {
  return engine::Tweens::To([&view] { return view.ColorAlpha(); }, [&view](float a) { view.SetColorAlpha(a); }, end,
                            duration, view.SceneObject());
}

inline engine::Tween MoveView(framework::IView& view, engine::Vector3 end, float duration) {
  return engine::Tweens::To([&view] { return view.Position(); }, [&view](engine::Vector3 p) { view.SetPosition(p); },
                            end, duration, view.SceneObject());
}

inline engine::Tween MoveViewLocal(framework::IView& view, engine::Vector3 end, float duration) {
  return engine::Tweens::To([&view] { return view.LocalPosition(); },
                            [&view](engine::Vector3 p) { view.SetLocalPosition(p); }, end, duration,
                            view.SceneObject());
}

}  // namespace board_view
