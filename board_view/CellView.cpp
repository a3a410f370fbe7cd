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

void NullShapeView::Wipe() {
  SetPosition({});
  SetLocalPosition(engine::Vector3{});
  SetAnchoredPosition({});
  SetLocalEulerAngles(engine::Vector3{});
  SetLocalScale(engine::Vector3{});
  SetSiblingIndex(0);
  sortingLayerID_ = sortingOrder_ = initialTopSortingOrder_ = 0;
  initialColor_ = color_ = {0, 0, 0, 0};
  sprite_.reset();
  pixelWidth_ = pixelHeight_ = pixelsPerUnit_ = colorAlpha_ = 0;
  boundsSize_ = boundsExtents_ = {};
  material_.reset();
}

// ---- CellView

CellView::CellView()
    : nullShape_(std::make_unique<NullShapeView>()), nullJoin_(std::make_unique<NullShapeView>()) {
  shapeView_ = nullShape_.get();
  joinShapeView_ = nullJoin_.get();
}

CellView::~CellView() = default;

void CellView::Unparent(framework::IView& view) { view.SetParent(nullptr, true); }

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

bool CellView::IsNullShape(SpriteViewPtr view) const { return dynamic_cast<NullShapeView*>(view) != nullptr; }

void CellView::SetShapeSpriteView(SpriteViewPtr value) { shapeView_ = value ? value : nullShape_.get(); }
void CellView::SetJoinShapeSpriteView(SpriteViewPtr value) { joinShapeView_ = value ? value : nullJoin_.get(); }

// The slot gets the cell's own null view back, wiped as if new. A null view
// that is detached stays the cell's (the caller never frees a null view).
CellView::SpriteViewPtr CellView::Take(SpriteViewPtr& slot, NullShapeView& own) {
  SpriteViewPtr view = slot;
  if (!IsNullShape(view)) Unparent(*view);
  if (view != &own) own.Wipe();
  slot = &own;
  return view;
}

CellView::SpriteViewPtr CellView::DetachShapeView() { return Take(shapeView_, *nullShape_); }
CellView::SpriteViewPtr CellView::DetachJoinShapeView() { return Take(joinShapeView_, *nullJoin_); }

CellView::SpriteViewPtr CellView::ToSpriteView(IShapeView* view, NullShapeView& own) {
  if (!view) return &own;
  auto* sprite = dynamic_cast<framework::IPooledSortingOrderSpriteView*>(view);
  if (!sprite) throw std::invalid_argument("A drawn cell takes only drawn piece pictures.");
  return sprite;
}

IShapeView* CellView::ToShapeView(SpriteViewPtr view) {
  if (!view || dynamic_cast<NullShapeView*>(view)) return nullptr;
  return dynamic_cast<IShapeView*>(view);
}

IShapeView* CellView::ShapeView() const { return ToShapeView(shapeView_); }
void CellView::SetShapeView(IShapeView* view) { shapeView_ = ToSpriteView(view, *nullShape_); }
IShapeView* CellView::JoinShapeView() const { return ToShapeView(joinShapeView_); }
void CellView::SetJoinShapeView(IShapeView* view) { joinShapeView_ = ToSpriteView(view, *nullJoin_); }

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
  return !idIt->second.life.IsDestroyed();
}

void CellView::Register(SpriteMap& map, SpriteViewPtr view, const std::string& tag, int id, int layer, int order) {
  if (!view) throw std::invalid_argument("No sprite view to register under '" + tag + "'.");
  Registered& slot = map[tag][id];
  SpriteViewPtr earlier = slot.life.IsDestroyed() ? nullptr : slot.view;
  slot.view = view;
  slot.life = dynamic_cast<engine::Behaviour*>(view);
  view->SetSortingLayerID(layer);
  view->SetSortingOrder(order);
  // The earlier sprite would stay in the cell for ever, drawn over or under
  // the new one and never freed.
  if (earlier && earlier != view) {
    Unparent(*earlier);
    earlier->Free();
  }
}

CellView::SpriteViewPtr CellView::Get(const SpriteMap& map, const std::string& tag, int id) const {
  if (!Has(map, tag, id))
    throw std::out_of_range("The cell has no sprite '" + tag + "' " + std::to_string(id) + ".");
  return map.at(tag).at(id).view;
}

CellView::SpriteViewPtr CellView::Detach(SpriteMap& map, const std::string& tag, int id) {
  SpriteViewPtr view = Get(map, tag, id);
  map[tag].erase(id);
  Unparent(*view);
  return view;
}

void CellView::RegisterTopSpriteView(SpriteViewPtr view, const std::string& tag, int id, int sortingLayerID,
                                     int sortingOrder) {
  Register(top_, view, tag, id, sortingLayerID, sortingOrder);
}
void CellView::RegisterBottomSpriteView(SpriteViewPtr view, const std::string& tag, int id, int sortingLayerID,
                                        int sortingOrder) {
  Register(bottom_, view, tag, id, sortingLayerID, sortingOrder);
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
  renderer->GetTransform().SetLocalScale({1, 1, 1});
  const engine::Vector2 b = BoundsSize();
  if (b.x <= 0 || b.y <= 0) return;  // no picture: nothing to fit
  const float s = std::min(size.x / b.x, size.y / b.y);
  renderer->GetTransform().SetLocalScale({s, s, s});
}

// ---- PortsView

void PortsView::Show(bool tonning) {
  View::Show();
  if (tonningView) tonningView->SetActive(tonning);
}

void PortsView::Hide() {
  View::Hide();
  if (tonningView) tonningView->Hide();
}
