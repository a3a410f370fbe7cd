/*
 * Holds the sprites and effects attached to a drawn cell and lets them be handed back, and sets up
 * the cover, digged and ports pictures. Registered sprites are stored by tag and id in separate
 * top and bottom maps that share the same helpers. Detaching removes the entry and the parent but
 * does not free the view, so the caller takes over that duty.
 */
#include "board_view/CellView.h"

#include <algorithm>
#include <stdexcept>

#include "board/ICellCtrl.h"
#include "board/effects/PlateCtrl.h"
#include "framework/utilities/UtilitiesResources.h"

NullShapeView& NullShapeView::Instance() {
  static NullShapeView instance;
  return instance;
}

// ---- CellView

namespace board_view {
SortingSpriteView* AsSpriteView(IShapeView* view) {
  // The placeholder is ruled out before the cast, so it comes back as none whatever other
  // interfaces it has.
  if (!view || dynamic_cast<NullShapeView*>(view)) return nullptr;
  return dynamic_cast<SortingSpriteView*>(view);
}
IShapeView* AsShapeView(SortingSpriteView* view) {
  if (!view || dynamic_cast<NullShapeView*>(view)) return nullptr;
  return dynamic_cast<IShapeView*>(view);
}
}  // namespace board_view

void CellView::Unparent(framework::IView& view) { view.SetParent(nullptr, true); }

// The parent comes first because the resets are relative to it: rotation and scale left over from
// an earlier place are dropped. The position is not reset here, so the caller has to place the
// view.
void CellView::AttachView(engine::Transform* parent, framework::IView& view) {
  view.SetParent(parent, true);
  view.ResetLocalEulerAngles();
  view.ResetLocalScale();
}

void CellView::AttachShapeContainerView(framework::ISpriteView& view) {
  AttachView(shapeContainer ? shapeContainer->Transform() : nullptr, view);
  view.ResetColor();
}

framework::IPooledView* CellView::DetachHighlightView() {
  framework::IPooledView* view = highlightView_;
  if (view) Unparent(*view);
  highlightView_ = nullptr;
  return view;
}

CellView::SpriteViewPtr CellView::Real(SpriteViewPtr view) {
  return dynamic_cast<NullShapeView*>(view) ? nullptr : view;
}

// Empties the slot as well as unparenting, so the cell no longer refers to a view it has given
// away. An empty slot gives none.
CellView::SpriteViewPtr CellView::Take(SpriteViewPtr& slot) {
  SpriteViewPtr view = slot;
  slot = nullptr;
  if (view) Unparent(*view);
  return view;
}

// Null and the placeholder both become none. Any other picture that is not a drawn sprite throws,
// so a wrong kind of view is not mistaken for an empty cell.
CellView::SpriteViewPtr CellView::ToSpriteView(IShapeView* view) {
  SpriteViewPtr sprite = board_view::AsSpriteView(view);
  if (view && !sprite && !dynamic_cast<NullShapeView*>(view))
    throw std::invalid_argument("A drawn cell takes only drawn piece pictures.");
  return sprite;
}

// A missing collider reads as disabled, and switching it is then ignored.
bool CellView::ColliderEnabled() const {
  engine::Collider2D* collider = collider_.Get();
  return collider && collider->Enabled();
}

void CellView::SetColliderEnabled(bool enabled) {
  if (engine::Collider2D* collider = collider_.Get()) collider->SetEnabled(enabled);
}

// ---- registered sprites

bool CellView::Has(const SpriteMap& map, const std::string& tag, int id) {
  auto tagIt = map.find(tag);
  if (tagIt == map.end()) return false;
  auto idIt = tagIt->second.find(id);
  if (idIt == tagIt->second.end()) return false;
  // An entry can outlast its sprite, since the map holds a bare pointer. A destroyed sprite
  // therefore counts as absent.
  return !idIt->second.life.IsDestroyed();
}

void CellView::Register(SpriteMap& map, SpriteViewPtr view, const std::string& tag, int id, int layer, int order) {
  Registered& slot = map[tag][id];
  // The old pointer is picked up before the slot is overwritten, and only if its sprite still
  // lives; a destroyed one must not be touched.
  SpriteViewPtr earlier = slot.life.IsDestroyed() ? nullptr : slot.view;
  slot.view = view;
  // The life handle follows the view's engine object, which is how later lookups notice that the
  // sprite was destroyed.
  slot.life = dynamic_cast<engine::Behaviour*>(view);
  view->SetSortingLayerID(layer);
  view->SetSortingOrder(order);
  // The earlier sprite would stay in the cell for ever, drawn over or under
  // the new one and never freed.
  if (earlier && earlier != view) {
    // Registering the same view again skips this, otherwise the sprite just stored would be freed.
    Unparent(*earlier);
    earlier->Free();
  }
}

CellView::SpriteViewPtr CellView::Get(const SpriteMap& map, const std::string& tag, int id) {
  // Has also covers a destroyed sprite, so the lookups below always find a live entry.
  if (!Has(map, tag, id))
    throw std::out_of_range("The cell has no sprite '" + tag + "' " + std::to_string(id) + ".");
  return map.at(tag).at(id).view;
}

CellView::SpriteViewPtr CellView::Detach(SpriteMap& map, const std::string& tag, int id) {
  // Get throws for a missing sprite before anything is erased, so a failed detach leaves the map
  // unchanged.
  SpriteViewPtr view = Get(map, tag, id);
  map[tag].erase(id);
  Unparent(*view);
  return view;
}

void CellView::RegisterTopSpriteView(framework::IPooledSortingOrderSpriteView& view, const std::string& tag, int id,
                                     int sortingLayerID, int sortingOrder) {
  Register(top_, &view, tag, id, sortingLayerID, sortingOrder);
}
void CellView::RegisterBottomSpriteView(framework::IPooledSortingOrderSpriteView& view, const std::string& tag,
                                        int id, int sortingLayerID, int sortingOrder) {
  Register(bottom_, &view, tag, id, sortingLayerID, sortingOrder);
}
CellView::SpriteViewPtr CellView::GetTopSpriteView(const std::string& tag, int id) const { return Get(top_, tag, id); }
CellView::SpriteViewPtr CellView::GetBottomSpriteView(const std::string& tag, int id) const {
  return Get(bottom_, tag, id);
}
CellView::SpriteViewPtr CellView::DetachTopSpriteView(const std::string& tag, int id) { return Detach(top_, tag, id); }
CellView::SpriteViewPtr CellView::DetachBottomSpriteView(const std::string& tag, int id) {
  return Detach(bottom_, tag, id);
}

// ---- effects

void CellView::RegisterEffectView(framework::IPooledParticleSystemView& view) { effectViews_.push_back(&view); }

// Takes the earliest registered effect with the tag and leaves the others. With two effects of one
// tag, two calls return them in order and a third returns none.
framework::IPooledParticleSystemView* CellView::DetachEffectView(const std::string& tag) {
  auto it = std::find_if(effectViews_.begin(), effectViews_.end(),
                         [&](framework::IPooledParticleSystemView* e) { return e->CompareTag(tag); });
  if (it == effectViews_.end()) return nullptr;
  framework::IPooledParticleSystemView* view = *it;
  effectViews_.erase(it);
  Unparent(*view);
  return view;
}

CellView* CellViewOf(const ICellCtrl& cellCtrl) { return dynamic_cast<CellView*>(cellCtrl.View()); }

// ---- CoverView

void CoverView::Awake() {
  // The base runs first, so the list assigned below replaces whatever the base left in it.
  SinglePooledCompositeSpriteView::Awake();
  SpriteViews = {BaseSprite,
                 LeftDownRoundedInnerCorner, LeftUpRoundedInnerCorner, RightDownRoundedInnerCorner,
                 RightUpRoundedInnerCorner,
                 LeftDownSolidInnerCorner, LeftUpSolidInnerCorner, RightDownSolidInnerCorner, RightUpSolidInnerCorner,
                 TopBorderSprite, RightBorderSprite, BottomBorderSprite, LeftBorderSprite,
                 LeftUpSolidOuterCorner, RightUpSolidOuterCorner, RightDownSolidOuterCorner, LeftDownSolidOuterCorner,
                 LeftUpRoundedOuterCorner, RightUpRoundedOuterCorner, RightDownRoundedOuterCorner,
                 LeftDownRoundedOuterCorner};
}

namespace {
void Activate(framework::SpriteView* part, bool on) {
  if (part) part->SetActive(on);
}
// Inner and outer corners are chosen independently, with at most one picture shown for each; a
// type that is neither Rounded nor Solid hides both. The four parts share one type, so a swapped
// argument would compile and show the wrong corner.
void Corner(const CoverBorderState::CornerState& state, framework::SpriteView* roundedInner,
            framework::SpriteView* solidInner, framework::SpriteView* roundedOuter, framework::SpriteView* solidOuter) {
  Activate(roundedInner, state.InnerCorner == PlateCornerType::Rounded);
  Activate(solidInner, state.InnerCorner == PlateCornerType::Solid);
  Activate(roundedOuter, state.OuterCorner == PlateCornerType::Rounded);
  Activate(solidOuter, state.OuterCorner == PlateCornerType::Solid);
}
}  // namespace

void CoverView::UpdateState(const CoverBorderState& state) {
  using N = GridNeighbor::NeighborType;
  // Read everything first, so a state missing a side changes nothing.
  const bool top = state.BordersState.at(N::Top), right = state.BordersState.at(N::Right),
             bottom = state.BordersState.at(N::Bottom), left = state.BordersState.at(N::Left);
  const auto leftUp = state.CornersState.at(N::TopAndLeft), rightUp = state.CornersState.at(N::TopAndRight),
             rightDown = state.CornersState.at(N::BottomAndRight), leftDown = state.CornersState.at(N::BottomAndLeft);
  // Every part is set on or off, so nothing from the previous state stays visible.
  Activate(TopBorderSprite, top);
  Activate(RightBorderSprite, right);
  Activate(BottomBorderSprite, bottom);
  Activate(LeftBorderSprite, left);
  Corner(leftUp, LeftUpRoundedInnerCorner, LeftUpSolidInnerCorner, LeftUpRoundedOuterCorner, LeftUpSolidOuterCorner);
  Corner(rightUp, RightUpRoundedInnerCorner, RightUpSolidInnerCorner, RightUpRoundedOuterCorner,
         RightUpSolidOuterCorner);
  Corner(rightDown, RightDownRoundedInnerCorner, RightDownSolidInnerCorner, RightDownRoundedOuterCorner,
         RightDownSolidOuterCorner);
  Corner(leftDown, LeftDownRoundedInnerCorner, LeftDownSolidInnerCorner, LeftDownRoundedOuterCorner,
         LeftDownSolidOuterCorner);
}

// ---- DiggedView

void DiggedView::Init(ShapeType type, engine::Vector3 position, engine::Vector2 size) {
  SetSprite(engine::Resources::LoadSprite(framework::Utilities::SpritePath("digged_" + framework::EnumToString(type))));
  SetPosition(position);
  engine::SpriteRenderer* renderer = SpriteRenderer();
  // The scale goes back to 1 before measuring, so a repeated Init does not fit against the
  // previous scale.
  renderer->GetTransform().SetLocalScale({1, 1, 1});
  const engine::Vector2 b = BoundsSize();
  if (b.x <= 0 || b.y <= 0) return;  // no picture: nothing to fit
  // The smaller ratio keeps the proportions and fits the picture inside the size: a 4 by 4 picture
  // in 2 by 1 gets min(0.5, 0.25) = 0.25 and ends up 1 by 1.
  const float s = std::min(size.x / b.x, size.y / b.y);
  renderer->GetTransform().SetLocalScale({s, s, s});
}

// ---- PortsView

void PortsView::Show(bool tonning) {
  View::Show();
  // Set in both cases, so Show(false) also turns off the tonning left by an earlier Show(true).
  if (tonningView) tonningView->SetActive(tonning);
}

void PortsView::Hide() {
  View::Hide();
  if (tonningView) tonningView->Hide();
}
