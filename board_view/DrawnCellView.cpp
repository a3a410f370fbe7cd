/*
 * Moves views into and out of a cell's containers and keeps the cell's record of them. Placing and
 * recording are separate steps: the attach methods only parent a view, while the setters and
 * register methods only note it (registering also sets its sorting). A detach ends both, dropping
 * the record and unparenting the view, which goes back to the caller unfreed. The rest turns board
 * state into active cover parts, a fitted picture scale and the ports' overlay.
 */
#include "board_view/DrawnCellView.h"

#include <algorithm>
#include <stdexcept>

#include "board/effects/PlateCtrl.h"
#include "board_view/BoardShapeViews.h"
#include "engine/Resources.h"
#include "framework/utilities/Enum.h"

namespace board_view {

// A cell with no collider reads as disabled. The setter then does nothing, so a value given before
// SetCollider is not remembered.
bool PlainCellView::ColliderEnabled() const { return collider_ && collider_->Enabled(); }
void PlainCellView::SetColliderEnabled(bool enabled) {
  if (collider_) collider_->SetEnabled(enabled);
}

IShapeView* PlainCellView::ShapeView() const { return AsShapeView(shapeView_); }
void PlainCellView::SetShapeView(IShapeView* view) { shapeView_ = AsSpriteView(view); }
IShapeView* PlainCellView::JoinShapeView() const { return AsShapeView(joinShapeView_); }
void PlainCellView::SetJoinShapeView(IShapeView* view) { joinShapeView_ = AsSpriteView(view); }

bool PlainCellView::ContainsTopSpriteView(const std::string& tag, int id) const { return Find(top_, tag, id); }
bool PlainCellView::ContainsBottomSpriteView(const std::string& tag, int id) const { return Find(bottom_, tag, id); }

// Rotation and scale are local to the parent, so they are reset after the parenting; doing it
// before would let SetParent change them again. Position is not reset here.
void PlainCellView::AttachView(engine::Transform* parent, framework::IView& view) {
  view.SetParent(parent, true);
  view.ResetLocalEulerAngles();
  view.ResetLocalScale();
}

// Needs shapeContainer to be set, as it is dereferenced unchecked. The piece slot is not filled:
// SetShapeView or SetShapeSpriteView does that.
void PlainCellView::AttachShapeContainerView(framework::ISpriteView& view) {
  AttachView(&shapeContainer->GetTransform(), view);
  view.ResetColor();
}

// Clears the slot even when it was empty, so a second call returns null.
framework::IPooledView* PlainCellView::DetachHighlightView() {
  auto* view = highlightView_;
  if (view) view->SetParent(nullptr, true);
  highlightView_ = nullptr;
  return view;
}

SortingSpriteView* PlainCellView::DetachShapeView() {
  auto* view = shapeView_;
  if (view) view->SetParent(nullptr, true);
  shapeView_ = nullptr;
  return view;
}

SortingSpriteView* PlainCellView::DetachJoinShapeView() {
  auto* view = joinShapeView_;
  if (view) view->SetParent(nullptr, true);
  joinShapeView_ = nullptr;
  return view;
}

// An entry already under this tag and id is overwritten in the map only; that view keeps its
// parent and is not freed, so detach it first if it must go.
void PlainCellView::RegisterTopSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                                          int sortingOrder) {
  top_[tag][id] = &view;
  view.SetSortingLayerID(sortingLayerID);
  view.SetSortingOrder(sortingOrder);
}

void PlainCellView::RegisterBottomSpriteView(SortingSpriteView& view, const std::string& tag, int id,
                                             int sortingLayerID, int sortingOrder) {
  bottom_[tag][id] = &view;
  view.SetSortingLayerID(sortingLayerID);
  view.SetSortingOrder(sortingOrder);
}

// Uses find rather than operator[], so a query for an unknown tag leaves no empty entry behind.
// Null means nothing is registered.
SortingSpriteView* PlainCellView::Find(const TagToIdToView& map, const std::string& tag, int id) {
  auto t = map.find(tag);
  if (t == map.end()) return nullptr;
  auto i = t->second.find(id);
  return i == t->second.end() ? nullptr : i->second;
}

// Throws before anything is changed when the pair is unknown, so a failed detach leaves the map as
// it was.
SortingSpriteView* PlainCellView::Detach(TagToIdToView& map, const std::string& tag, int id) {
  auto* view = Find(map, tag, id);
  if (!view) throw std::out_of_range("No sprite is registered under '" + tag + "' " + std::to_string(id) + ".");
  view->SetParent(nullptr, true);
  // Only the id is erased. The tag may keep an empty inner map, for which Find still answers null.
  map[tag].erase(id);
  return view;
}

SortingSpriteView* PlainCellView::GetTopSpriteView(const std::string& tag, int id) const {
  auto* view = Find(top_, tag, id);
  if (!view) throw std::out_of_range("No top sprite under '" + tag + "' " + std::to_string(id) + ".");
  return view;
}

SortingSpriteView* PlainCellView::GetBottomSpriteView(const std::string& tag, int id) const {
  auto* view = Find(bottom_, tag, id);
  if (!view) throw std::out_of_range("No bottom sprite under '" + tag + "' " + std::to_string(id) + ".");
  return view;
}

SortingSpriteView* PlainCellView::DetachTopSpriteView(const std::string& tag, int id) { return Detach(top_, tag, id); }
SortingSpriteView* PlainCellView::DetachBottomSpriteView(const std::string& tag, int id) {
  return Detach(bottom_, tag, id);
}

framework::IPooledParticleSystemView* PlainCellView::DetachEffectView(const std::string& tag) {
  for (auto it = effectViews_.begin(); it != effectViews_.end(); ++it) {
    if (!(*it)->CompareTag(tag)) continue;
    auto* view = *it;
    // Erasing invalidates the iterator, so the pointer is copied out first and the loop ends right
    // after.
    effectViews_.erase(it);
    view->SetParent(nullptr, true);
    return view;
  }
  return nullptr;
}

void PlainCoverView::UpdateState(const CoverBorderState& state) {
  using N = GridNeighbor::NeighborType;
  // The indices below reach 20, so with fewer than 21 listed parts nothing is touched.
  if (SpriteViews.size() < static_cast<std::size_t>(PartCount)) return;
  auto part = [this](int i, bool on) { SpriteViews[static_cast<std::size_t>(i)]->SetActive(on); };
  const N sides[] = {N::Top, N::Right, N::Bottom, N::Left};
  // Borders take parts 9 to 12: the right side is i = 1, hence part 10. Part 0, the base, is never
  // switched here.
  for (int i = 0; i < 4; ++i) part(9 + i, state.BordersState.at(sides[i]));
  // Inner corners are listed left-down, left-up, right-down, right-up; outer
  // ones left-up, right-up, right-down, left-down.
  const N inner[] = {N::BottomAndLeft, N::TopAndLeft, N::BottomAndRight, N::TopAndRight};
  const N outer[] = {N::TopAndLeft, N::TopAndRight, N::BottomAndRight, N::BottomAndLeft};
  // One corner has different indices in the two lists. Top-left is i = 1 in inner, so parts 2
  // (rounded) and 6 (solid), but i = 0 in outer, so parts 13 (solid) and 17 (rounded). A corner of
  // neither type turns both of its parts off.
  for (int i = 0; i < 4; ++i) {
    const auto c = state.CornersState.at(inner[i]).InnerCorner;
    part(1 + i, c == PlateCornerType::Rounded);
    part(5 + i, c == PlateCornerType::Solid);
    const auto o = state.CornersState.at(outer[i]).OuterCorner;
    part(13 + i, o == PlateCornerType::Solid);
    part(17 + i, o == PlateCornerType::Rounded);
  }
}

void PlainDiggedView::Init(ShapeType type, engine::Vector3 position, engine::Vector2 size) {
  SetSprite(engine::Resources::LoadSprite("Sprites/digged_" + framework::EnumToString(type)));
  SetPosition(position);
  // Back to unit scale before measuring, so a repeated Init does not build on the scale of the
  // last one.
  GetTransform().SetLocalScale({1, 1, 1});
  const engine::Vector2 b = BoundsSize();
  // An empty picture would divide by zero below; it stays at scale 1.
  if (b.x <= 0 || b.y <= 0) return;
  // The smaller ratio keeps the proportions and fits both sides: bounds 2 x 1 in a 3 x 3 box give
  // min(1.5, 3) = 1.5, so 3 x 1.5.
  const float s = std::min(size.x / b.x, size.y / b.y);
  GetTransform().SetLocalScale({s, s, s});
}

void PlainPortsView::Show(bool tonning) {
  View::Show();
  if (tonningView) tonningView->SetActive(tonning);
}

void PlainPortsView::Hide() {
  View::Hide();
  if (tonningView) tonningView->SetActive(false);
}

}  // namespace board_view
