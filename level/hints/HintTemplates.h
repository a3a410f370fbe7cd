#pragma once
// The drawn hint and tutorial parts of a scene's screen: the tour's bubble
// and start dialog, the scenario bubble, the UI blocker, the full-screen
// click catcher and the finger. Each builder puts its part under `parent`,
// hidden, wired to its own buttons.

namespace engine {
class Transform;
}
class HintDialog;
class HintFingerCtrl;
class ScenarioHintDialog;
class StartHintDialog;
class UIBlocker;

namespace hints {

HintDialog* BuildHintDialog(engine::Transform& parent, bool withToggle);
StartHintDialog* BuildStartHintDialog(engine::Transform& parent);
ScenarioHintDialog* BuildScenarioHintDialog(engine::Transform& parent);
UIBlocker* BuildUIBlocker(engine::Transform& parent);
// A world-space finger of `width` world units, drawn in that sorting layer.
HintFingerCtrl* BuildHintFinger(engine::Transform* parent, float width, int sortingLayerID);
// Sizes the finger to `width` world units (its scale to reset to as well).
void FitHintFinger(HintFingerCtrl& finger, float width);

}  // namespace hints
