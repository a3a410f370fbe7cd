#pragma once
// Screen space. A root Canvas lays its RectTransform over the whole screen
// (in canvas units: screen pixels ÷ the scale factor its CanvasScaler
// picks) and draws its UI graphics in hierarchy order as one unit sorted
// with the world. Overlay canvases draw over the world; camera canvases
// sort with world renderers by their sorting layer and order.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// One graphic of a canvas as the frame sees it: drawn (and hit) in this
// order, with the clip of its rect masks and its canvas groups' state.
struct UiEntry {
  Graphic* graphic = nullptr;
  std::optional<Rect> clip;  // screen pixels
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

class Canvas final : public Behaviour {
 public:
  RenderMode GetRenderMode() const { return mode_; }
  void SetRenderMode(RenderMode m) { mode_ = m; }
  // The camera of a camera canvas (the main camera when none is set).
  void SetWorldCamera(Camera* camera);
  Camera* WorldCamera() const;
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id) { sortingLayer_ = id; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas sorts on its own only when it overrides sorting.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool o) { overrideSorting_ = o; }
  bool IsRootCanvas() const;
  // The canvas this one draws as its own unit under (itself when root or
  // overriding).
  Canvas* SortingCanvas();
  Canvas* RootCanvas();

  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
  // Canvas space (the root's world plane) to screen pixels.
  Affine2 SpaceToScreen() const;

  // Root canvas: fits the screen. Then every graphic of this sorting unit,
  // with layout groups applied on the way.
  void Prepare();
  const std::vector<UiEntry>& Entries() const { return entries_; }
  void Draw(RenderDevice& device);
  void OnEnable() override;  // pointer routing starts with the first canvas

 private:
  void Collect(GameObject& go, std::optional<Rect> clip, float alpha, bool blocks, bool interactable, bool top);
  RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  std::vector<UiEntry> entries_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Picks its canvas's scale factor: constant, or from the screen against a
// reference resolution, matching width (0) or height (1) or between.
class CanvasScaler final : public Behaviour {
 public:
  ScaleMode GetScaleMode() const { return mode_; }
  void SetScaleMode(ScaleMode m) { mode_ = m; }
  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) { reference_ = r; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }
  float ConstantScale() const { return constant_; }
  void SetConstantScale(float s) { constant_ = s; }
  float ScaleFactorFor(Vector2 screen) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{720, 1280};
  float match_ = 0.5f;
  float constant_ = 1;
};

// Alpha for its subtree, whether it takes input and whether its controls
// respond. Nested groups multiply alpha and combine the flags.
class CanvasGroup final : public Behaviour {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  // Changes whenever a group is made or goes, anywhere (for caches of the
  // groups above a control).
  static std::uint64_t Generation();

  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool BlocksRaycasts() const { return blocks_; }
  void SetBlocksRaycasts(bool b) { blocks_ = b; }
  bool IgnoreParentGroups() const { return ignoreParents_; }
  void SetIgnoreParentGroups(bool i) { ignoreParents_ = i; }

 private:
  float alpha_ = 1;
  bool interactable_ = true, blocks_ = true, ignoreParents_ = false;
};

// Clips its subtree to its rectangle, for drawing and for input. Nested
// masks intersect.
class RectMask2D final : public Behaviour {};

// Screen pixels of a RectTransform's rectangle through `toScreen` (the box
// of its corners).
Rect ScreenBox(RectTransform& rt, const Affine2& spaceToScreen);

}  // namespace engine
