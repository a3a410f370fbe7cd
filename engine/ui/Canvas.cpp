/*
 * Flattens a canvas's object tree into an ordered list of UiEntry and draws from that list.
 * Prepare fits a root canvas to the screen, then Collect walks the tree depth first, running
 * layout groups and folding clip, alpha and input flags into each entry. Draw reads only the
 * stored list, so Prepare has to run first, and again after the hierarchy changes, because entries
 * hold raw Graphic pointers.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect ScreenBox(RectTransform& rt, const Affine2& toScreen) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  // The bounds start inverted so the first corner replaces them. All four corners are needed
  // because a rotated rectangle can have its extremes at any of them.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : c) {
    const Vector2 p = toScreen.Apply(w.XY());
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// No clip means unlimited, so the result is b alone. Disjoint rectangles give a zero size, not a
// negative one: x 0..10 against 20..30 yields x 20, width 0, which still clips.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
  return Rect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}
}  // namespace

void Canvas::OnEnable() { EventSystem::GetInstance(); }

namespace {
// Shared by all groups and raised only on construction and destruction; changing a group's alpha
// or flags leaves it as it was.
std::uint64_t canvasGroupGeneration = 0;
}  // namespace

CanvasGroup::CanvasGroup() { ++canvasGroupGeneration; }
CanvasGroup::~CanvasGroup() { ++canvasGroupGeneration; }
std::uint64_t CanvasGroup::Generation() { return canvasGroupGeneration; }

void Canvas::SetWorldCamera(Camera* camera) { camera_ = camera; }
Camera* Canvas::WorldCamera() const { return camera_ ? camera_.Get() : Camera::Main(); }

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->GetGameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // The walk doesn't stop at the first hit, so the last canvas found, the outermost, wins.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Canvas* Canvas::SortingCanvas() {
  // Otherwise the nearest ancestor that overrides sorting or is a root owns this canvas's
  // graphics.
  if (overrideSorting_ || IsRootCanvas()) return this;
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>())
      if (c->overrideSorting_ || c->IsRootCanvas()) return c;
  return this;
}

Affine2 Canvas::SpaceToScreen() const {
  const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  // The root's mode decides, whatever a nested canvas has set. Overlay, or no camera to be found,
  // gives the default transform.
  if (root->mode_ == RenderMode::ScreenSpaceCamera)
    if (Camera* cam = root->WorldCamera()) return cam->WorldToScreen();
  return {};
}

void Canvas::Prepare() {
  if (IsRootCanvas()) {
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Without an enabled scaler the factor from SetScaleFactor stays in force.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
      scaleFactor_ = scaler->ScaleFactorFor(screen);
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (rt) {
      Camera* cam = mode_ == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
      // Overlay: canvas space is screen pixels. Camera: the camera's view.
      const float k = cam ? 1.0f / cam->PixelsPerUnit() : 1.0f;
      const Vector3 at = cam ? cam->GetTransform().Position() : Vector3{screen.x / 2, screen.y / 2, 0};
      rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rt->SetPivot({0.5f, 0.5f});
      // Size times scale covers the screen: 1080 × 1920 at factor 1.5 gives 720 × 1280 units.
      // Under a camera, k also turns pixels into world units.
      rt->SetSizeDelta(screen / scaleFactor_);
      rt->SetLocalScale({scaleFactor_ * k, scaleFactor_ * k, 1});
      rt->SetLocalPosition({at.x, at.y, 0});
    }
  }
  entries_.clear();
  Collect(GetGameObject(), std::nullopt, 1, true, true, true);
}

void Canvas::Collect(GameObject& go, std::optional<Rect> clip, float alpha, bool blocks, bool interactable,
                     bool top) {
  if (!go.ActiveInHierarchy()) return;
  // Skips the whole subtree, which that canvas collects itself. The top flag exempts the canvas
  // Prepare started from, or an overriding canvas would skip itself.
  if (!top)
    if (auto* c = go.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting_) return;  // its own unit
  auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform());
  if (rt) rt->EnsureLayout();
  Graphic* graphic = nullptr;
  for (const auto& comp : go.Components()) {
    Component* c = comp.get();
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
      if (!g->Enabled()) continue;
      // Drops the inherited state before this group's own is applied: under a parent at 0.5, a
      // group at 0.8 ends at 0.8, not 0.4. The clip is still inherited.
      if (g->IgnoreParentGroups()) alpha = 1, blocks = true, interactable = true;
      alpha *= g->Alpha();
      blocks = blocks && g->BlocksRaycasts();
      interactable = interactable && g->Interactable();
    } else if (auto* l = dynamic_cast<LayoutGroup*>(c)) {
      // Runs before the recursion below, so children are placed by the time their own masks are
      // measured.
      if (l->Enabled()) l->ApplyLayout();
    } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
      if (m->Enabled() && rt) clip = Intersect(clip, ScreenBox(*rt, SpaceToScreen()));
    } else if (auto* gr = dynamic_cast<Graphic*>(c)) {
      if (gr->Enabled() && !graphic) graphic = gr;
    }
  }
  // Pushed after the loop, so a group or mask listed after the graphic still affects it, and
  // before the children, so they draw on top.
  if (graphic && rt) entries_.push_back({graphic, clip, alpha, blocks, interactable});
  for (Transform* child : go.GetTransform().Children())
    Collect(child->GetGameObject(), clip, alpha, blocks, interactable, false);
}

void Canvas::Draw(RenderDevice& device) {
  DrawContext ctx(device, SpaceToScreen());
  for (const UiEntry& e : entries_) {
    // Skipped for drawing only; the entry stays in Entries().
    if (e.alpha <= 0) continue;
    ctx.SetAlpha(e.alpha);
    ctx.SetClip(e.clip);
    e.graphic->DrawUI(ctx);
  }
  ctx.SetClip(std::nullopt);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constant_ > 0 ? constant_ : 1;
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending in log space treats doubling and halving as equal and opposite: width ×2 and height
  // ×0.5 at match 0.5 give 1, where a plain average gives 1.25.
  const float lw = std::log2(screen.x / reference_.x), lh = std::log2(screen.y / reference_.y);
  const float m = std::clamp(match_, 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
