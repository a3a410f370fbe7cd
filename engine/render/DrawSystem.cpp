/*
 * Turns the object tree into a sorted list of draw units and plays that list to the device.
 * Collector walks the hierarchy depth first, numbering objects as it goes and gathering canvases,
 * sorting groups, renderers and the masks of each scope. SortUnits then orders the list and,
 * separately, each group's members. FrameDrawer runs through the result, clipping the renderers
 * that react to masks. Units hold plain pointers to components, so a list is good only while those
 * objects live.
 */
#include "engine/render/DrawSystem.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

enum PartKind { kOtherPart, kRendererPart, kCanvasPart, kGroupPart, kMaskPart };

struct Collector {
  DrawList list;

  // Looks the exact runtime type up in the learnt table and runs the casts only on a miss. Plain
  // types are stored as kOtherPart too, so they are not cast again.
  PartKind KindOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (const auto& [known, kind] : list.partKinds)
      if (known == type) return static_cast<PartKind>(kind);
    PartKind kind = kOtherPart;
    if (dynamic_cast<Renderer*>(c)) kind = kRendererPart;
    else if (dynamic_cast<Canvas*>(c)) kind = kCanvasPart;
    else if (dynamic_cast<SortingGroup*>(c)) kind = kGroupPart;
    else if (dynamic_cast<SpriteMask*>(c)) kind = kMaskPart;
    list.partKinds.emplace_back(type, kind);
    return kind;
  }
  std::vector<DrawUnit> canvases;
  std::vector<Renderer*> renderers;  // of the object being walked
  int tree = 0;

  // `into` receives this object's units, `scope` is the mask scope it inherits, and `inCanvas`
  // tells whether an enabled canvas lies above it. An inactive object ends the walk for its whole
  // subtree.
  void Walk(GameObject& go, std::vector<DrawUnit>& into, int scope, bool inCanvas) {
    if (!go.ActiveInHierarchy()) return;
    const int at = tree++;
    std::vector<DrawUnit>* target = &into;
    int childScope = scope;
    // Sort the object's parts by what their type is to drawing; [0] is
    // always the transform.
    renderers.clear();
    Canvas* canvas = nullptr;
    SortingGroup* group = nullptr;
    SpriteMask* mask = nullptr;
    const auto& comps = go.Components();
    for (std::size_t i = 1; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      switch (KindOf(c)) {
        case kRendererPart: renderers.push_back(static_cast<Renderer*>(c)); break;
        case kCanvasPart: canvas = canvas ? canvas : static_cast<Canvas*>(c); break;
        case kGroupPart: group = group ? group : static_cast<SortingGroup*>(c); break;
        case kMaskPart: mask = mask ? mask : static_cast<SpriteMask*>(c); break;
        case kOtherPart: break;
      }
    }
    if (canvas && canvas->Enabled()) {
      // A nested canvas that does not override sorting gets no unit of its own.
      if (!inCanvas || canvas->OverrideSorting()) {
        canvas->Prepare();
        DrawUnit u;
        u.kind = DrawUnit::Kind::Canvas;
        u.canvas = canvas;
        // A canvas whose root has no world camera also counts as overlay. That choice comes from
        // the root, while layer and order come from the canvas itself.
        u.overlay = canvas->RootCanvas()->GetRenderMode() == RenderMode::ScreenSpaceOverlay ||
                    !canvas->RootCanvas()->WorldCamera();
        u.layer = SortingLayers::Rank(canvas->SortingLayerID());
        u.order = canvas->SortingOrder();
        u.tree = at;
        canvases.push_back(u);  // canvases never sit inside groups
      }
      // From here down the subtree adds no groups, renderers or masks to the world's lists, only
      // further canvases. A disabled canvas does not have this effect.
      inCanvas = true;
    }
    if (!inCanvas) {
      if (group && group->Enabled()) {
        DrawUnit u;
        u.kind = DrawUnit::Kind::Group;
        u.group = group;
        u.layer = SortingLayers::Rank(group->SortingLayerID());
        u.order = group->SortingOrder();
        u.tree = at;
        // The size before the append is the new scope's index. An index stays valid when
        // maskScopes grows, where a pointer might not.
        childScope = static_cast<int>(list.maskScopes.size());
        list.maskScopes.emplace_back();
        u.maskScope = childScope;
        // Nested groups sit inside the group around them.
        target->push_back(std::move(u));
        // Taken after the push, since the push may move the units.
        target = &target->back().members;
      }
      // `renderers` is shared by the whole walk and cleared by each visit, so it must be used up
      // before the children are walked.
      for (Renderer* r : renderers) {
        if (!r->Enabled()) continue;
        DrawUnit u;
        u.renderer = r;
        u.layer = SortingLayers::Rank(r->SortingLayerID());
        u.order = r->SortingOrder();
        // With `at` 7, three renderers get 7, 8 and 9, and the first child gets 10. A group and
        // its first renderer may share a number because they sit in different lists.
        u.tree = r == renderers.front() ? at : tree++;  // several on one object: in component order
        u.maskScope = childScope;
        target->push_back(u);
      }
      // A mask on the group's own object belongs to the group's new scope, not to the one around
      // it.
      if (mask && mask->Enabled()) list.maskScopes[static_cast<std::size_t>(childScope)].push_back(mask);
    }
    // A group's members and their children go to the group's own list;
    // canvases go to `canvases`, so `into` does not grow meanwhile.
    for (Transform* child : go.GetTransform().Children())
      Walk(child->GetGameObject(), *target, childScope, inCanvas);
  }
};

// Lower values draw first, so the unit that compares greatest ends up on top.
bool Before(const DrawUnit& a, const DrawUnit& b) {
  if (a.overlay != b.overlay) return !a.overlay;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.tree < b.tree;
}

void SortUnits(std::vector<DrawUnit>& units) {
  // The hierarchy position is unique, so the order is total: an in-place
  // sort needs no buffer.
  if (!std::is_sorted(units.begin(), units.end(), Before)) std::sort(units.begin(), units.end(), Before);
  // Members need their own pass even when the outer list was already in order.
  for (auto& u : units)
    if (u.kind == DrawUnit::Kind::Group) SortUnits(u.members);
}

// Two opposite corners are enough because the camera mapping has no rotation; min and fabs cover a
// flipped axis.
Rect ToScreen(const Affine2& a, const Rect& r) {
  const Vector2 p0 = a.Apply({r.XMin(), r.YMin()}), p1 = a.Apply({r.XMax(), r.YMax()});
  return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

// `from` without `cut`: up to four pieces.
void Subtract(const Rect& from, const Rect& cut, std::vector<Rect>& out) {
  // The overlap of both rectangles; edges that merely touch leave `from` whole.
  const float x0 = std::max(from.x, cut.x), x1 = std::min(from.XMax(), cut.XMax());
  const float y0 = std::max(from.y, cut.y), y1 = std::min(from.YMax(), cut.YMax());
  if (x0 >= x1 || y0 >= y1) {
    out.push_back(from);
    return;
  }
  // Full-width strips below and above, then side pieces only as high as the overlap, so no two
  // pieces overlap. Cutting a 2 by 2 square from the middle of a 10 by 10 one leaves areas 40, 40,
  // 8 and 8, which is 96.
  if (from.y < y0) out.push_back({from.x, from.y, from.width, y0 - from.y});
  if (y1 < from.YMax()) out.push_back({from.x, y1, from.width, from.YMax() - y1});
  if (from.x < x0) out.push_back({from.x, y0, x0 - from.x, y1 - y0});
  if (x1 < from.XMax()) out.push_back({x1, y0, from.XMax() - x1, y1 - y0});
}

std::vector<Rect> SubtractAll(std::vector<Rect> pieces, const std::vector<Rect>& cuts) {
  // Each cut works on what the earlier cuts left; without cuts the pieces come back unchanged.
  for (const Rect& c : cuts) {
    std::vector<Rect> next;
    for (const Rect& p : pieces) Subtract(p, c, next);
    pieces.swap(next);
  }
  return pieces;
}

class FrameDrawer {
 public:
  FrameDrawer(RenderDevice& device, const DrawList& list, Camera* camera)
      : device_(device), list_(list), camera_(camera), world_(device, camera ? camera->WorldToScreen() : Affine2{}) {}

  void Draw(const std::vector<DrawUnit>& units) {
    for (const DrawUnit& u : units) {
      switch (u.kind) {
        case DrawUnit::Kind::Canvas: u.canvas->Draw(device_); break;
        // A group is drawn through before the next unit, so nothing outside it can come between
        // its members.
        case DrawUnit::Kind::Group: Draw(u.members); break;
        case DrawUnit::Kind::Renderer: DrawRenderer(u); break;
      }
    }
  }

 private:
  void DrawRenderer(const DrawUnit& u) {
    // Without a camera the world's renderers are skipped, while canvases still draw.
    if (!camera_) return;
    const MaskInteraction mi = u.renderer->GetMaskInteraction();
    if (mi == MaskInteraction::None) {
      u.renderer->Draw(world_);
      return;
    }
    // With no masks in scope, a renderer visible inside masks draws nothing and one visible
    // outside them draws everywhere.
    std::vector<Rect> masks;
    if (u.maskScope >= 0)
      for (SpriteMask* m : list_.maskScopes[static_cast<std::size_t>(u.maskScope)])
        masks.push_back(ToScreen(world_.SpaceToScreen(), m->Bounds()));
    std::vector<Rect> regions;
    if (mi == MaskInteraction::VisibleInsideMask) {
      // Disjoint pieces of the union, so overlapping masks draw once.
      std::vector<Rect> done;
      for (const Rect& m : masks) {
        // For masks spanning x 0 to 10 and 5 to 15 at the same height, the second adds only 10 to
        // 15. Drawing the shared part twice would blend a translucent sprite twice.
        for (const Rect& piece : SubtractAll({m}, done)) regions.push_back(piece);
        done.push_back(m);
      }
    } else {
      // The whole screen with one pixel to spare on every side.
      const Rect all{-1, -1, static_cast<float>(device_.Width()) + 2, static_cast<float>(device_.Height()) + 2};
      regions = SubtractAll({all}, masks);
    }
    for (const Rect& r : regions) {
      world_.SetClip(r);
      u.renderer->Draw(world_);
    }
    // The context is shared by the renderers, so a clip left set would cut the next one.
    world_.SetClip(std::nullopt);
  }

  RenderDevice& device_;
  const DrawList& list_;
  Camera* camera_;
  DrawContext world_;
};

}  // namespace

void DrawSystem::Collect(DrawList& list) {
  Collector c;
  // Moving the list in keeps its capacity and the learnt part kinds; units and scopes start
  // afresh.
  c.list = std::move(list);
  c.list.units.clear();
  c.list.maskScopes.clear();
  // Scope 0 must exist before the walk, as the roots are walked with that index.
  c.list.maskScopes.emplace_back();
  for (GameObject* root : World::Current().RootObjects()) c.Walk(*root, c.list.units, 0, false);
  // Canvases join before sorting, so those that are not overlays can fall between world units.
  for (auto& u : c.canvases) c.list.units.push_back(std::move(u));
  SortUnits(c.list.units);
  list = std::move(c.list);
}

DrawList DrawSystem::Collect() {
  DrawList list;
  Collect(list);
  return list;
}

void DrawSystem::DrawFrame(RenderDevice& device, Color fallbackClear) {
  // Kept from frame to frame: its buffers are reused, not reallocated.
  static DrawList list;
  Camera* cam = Camera::Main();
  device.BeginFrame(cam ? cam->BackgroundColor() : fallbackClear);
  // Refills the list before anything reads it, so last frame's pointers are never followed.
  Collect(list);
  FrameDrawer drawer(device, list, cam);
  drawer.Draw(list.units);
  device.EndFrame();
}

}  // namespace engine
