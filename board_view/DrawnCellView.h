/*
 * Splits a cell's view into an interface for the drawing code and one implementation that stores
 * plain pointers to what the cell shows. Model code enters through ICellView and drawing code
 * through IDrawnCellView, and both work on the same slots, so a piece set from one side is seen by
 * the other. The usual path is to attach a view to a container, record it in a slot or under a tag
 * and id, and later detach it, which clears the record and returns the view. Views are borrowed
 * throughout: what a detach returns is the caller's to free or reuse.
 */
#pragma once
// What the drawn board needs of one cell's view beyond the model's side:
// its containers, the views it holds and the decorations registered by tag
// and id. PlainCellView is a small implementation of it; the colliders,
// cover, dug-object and port holders here are the plain forms the board
// places.

#include <map>
#include <string>
#include <vector>

#include "board_view/ICellView.h"
#include "engine/input/Collider2D.h"
#include "framework/views/PooledViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"

// Only pointers and references to these two are used here, so a declaration is enough.
class ICellCtrl;
struct CoverBorderState;

namespace board_view {

using SortingSpriteView = framework::IPooledSortingOrderSpriteView;

// Callers pair the calls themselves: attaching does not fill a slot, and setting a slot does not
// parent the view. The Detach methods are the ones that do both halves.
class IDrawnCellView : public ICellView {
 public:
  // The cell view's own object (its world position is the cell's centre).
  virtual framework::IView& AsView() = 0;
  virtual engine::Collider2D* Collider() const = 0;
  virtual void SetCollider(engine::Collider2D* collider) = 0;
  virtual engine::Transform* TileContainer() const = 0;
  virtual engine::Transform* BottomContainer() const = 0;
  virtual framework::View* ShapeContainer() const = 0;
  virtual engine::Transform* EffectContainer() const = 0;
  virtual engine::Transform* TopContainer() const = 0;
  virtual engine::Transform* AdditionContainer() const = 0;
  virtual engine::Transform* HighlightContainer() const = 0;
  virtual framework::ISpriteView* TileView() const = 0;
  virtual void SetTileView(framework::ISpriteView* view) = 0;
  virtual framework::IPooledView* HighlightView() const = 0;
  virtual void SetHighlightView(framework::IPooledView* view) = 0;
  virtual SortingSpriteView* ShapeSpriteView() const = 0;
  virtual void SetShapeSpriteView(SortingSpriteView* view) = 0;
  virtual SortingSpriteView* JoinShapeSpriteView() const = 0;
  virtual void SetJoinShapeSpriteView(SortingSpriteView* view) = 0;
  virtual void AttachHighlightContainerView(framework::IView& view) = 0;
  virtual void AttachShapeContainerView(framework::ISpriteView& view) = 0;
  // The general form behind the two container-specific attaches; use it for containers that have
  // none of their own, such as the top or bottom one.
  virtual void AttachView(engine::Transform* parent, framework::IView& view) = 0;
  virtual framework::IPooledView* DetachHighlightView() = 0;
  virtual SortingSpriteView* DetachShapeView() = 0;
  virtual SortingSpriteView* DetachJoinShapeView() = 0;
  // The tag and id together name one decoration, so the same id may be used under different tags,
  // and the same pair once on top and once at the bottom. The view is not parented here; pair this
  // with AttachView.
  virtual void RegisterTopSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                                     int sortingOrder) = 0;
  virtual void RegisterBottomSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                                        int sortingOrder) = 0;
  // PlainCellView throws std::out_of_range from the four Get and Detach sprite methods when the
  // pair is unknown. Where absence is normal, ask ContainsTopSpriteView or
  // ContainsBottomSpriteView first.
  virtual SortingSpriteView* GetTopSpriteView(const std::string& tag, int id) const = 0;
  virtual SortingSpriteView* GetBottomSpriteView(const std::string& tag, int id) const = 0;
  virtual SortingSpriteView* DetachTopSpriteView(const std::string& tag, int id) = 0;
  virtual SortingSpriteView* DetachBottomSpriteView(const std::string& tag, int id) = 0;
  virtual void RegisterEffectView(framework::IPooledParticleSystemView& view) = 0;
  // Unlike the sprite lookups, an unknown tag is an ordinary answer here: PlainCellView returns
  // null.
  virtual framework::IPooledParticleSystemView* DetachEffectView(const std::string& tag) = 0;
};

// Slots start empty and are changed only through the setters, register and detach methods. Nothing
// in the class frees a view, not even when a slot is overwritten, so detach the old view before
// setting a new one.
class PlainCellView final : public framework::View, public IDrawnCellView {
 public:
  // ---- designer-set
  engine::Ref<engine::Transform> tileContainer, bottomContainer, effectContainer, topContainer, additionContainer,
      highlightContainer;
  // Must be set before AttachShapeContainerView is called, which dereferences it; the getter
  // merely returns what the reference holds.
  engine::Ref<framework::View> shapeContainer;

  // ---- ICellView (the model's side); no picture reads as none
  bool ColliderEnabled() const override;
  void SetColliderEnabled(bool enabled) override;
  bool ContainsHighlightView() const override { return highlightView_ != nullptr; }
  // Tests the slot itself, whichever setter filled it.
  bool ContainsShapeView() const override { return shapeView_ != nullptr; }
  IShapeView* ShapeView() const override;
  void SetShapeView(IShapeView* view) override;
  IShapeView* JoinShapeView() const override;
  void SetJoinShapeView(IShapeView* view) override;
  bool ContainsTopSpriteView(const std::string& tag, int id) const override;
  bool ContainsBottomSpriteView(const std::string& tag, int id) const override;

  // ---- the drawn side
  framework::IView& AsView() override { return *this; }
  engine::Collider2D* Collider() const override { return collider_.Get(); }
  void SetCollider(engine::Collider2D* collider) override { collider_ = collider; }
  engine::Transform* TileContainer() const override { return tileContainer.Get(); }
  engine::Transform* BottomContainer() const override { return bottomContainer.Get(); }
  framework::View* ShapeContainer() const override { return shapeContainer.Get(); }
  engine::Transform* EffectContainer() const override { return effectContainer.Get(); }
  engine::Transform* TopContainer() const override { return topContainer.Get(); }
  engine::Transform* AdditionContainer() const override { return additionContainer.Get(); }
  engine::Transform* HighlightContainer() const override { return highlightContainer.Get(); }
  framework::ISpriteView* TileView() const override { return tileView_; }
  void SetTileView(framework::ISpriteView* view) override { tileView_ = view; }
  framework::IPooledView* HighlightView() const override { return highlightView_; }
  void SetHighlightView(framework::IPooledView* view) override { highlightView_ = view; }
  SortingSpriteView* ShapeSpriteView() const override { return shapeView_; }
  // Stores the pointer as given, whereas SetShapeView passes through AsSpriteView first. The old
  // piece is neither unparented nor returned.
  void SetShapeSpriteView(SortingSpriteView* view) override { shapeView_ = view; }
  SortingSpriteView* JoinShapeSpriteView() const override { return joinShapeView_; }
  void SetJoinShapeSpriteView(SortingSpriteView* view) override { joinShapeView_ = view; }
  // Parents the view only; HighlightView stays as it was until SetHighlightView is called.
  void AttachHighlightContainerView(framework::IView& view) override { AttachView(HighlightContainer(), view); }
  void AttachShapeContainerView(framework::ISpriteView& view) override;
  void AttachView(engine::Transform* parent, framework::IView& view) override;
  framework::IPooledView* DetachHighlightView() override;
  SortingSpriteView* DetachShapeView() override;
  SortingSpriteView* DetachJoinShapeView() override;
  void RegisterTopSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                             int sortingOrder) override;
  void RegisterBottomSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                                int sortingOrder) override;
  SortingSpriteView* GetTopSpriteView(const std::string& tag, int id) const override;
  SortingSpriteView* GetBottomSpriteView(const std::string& tag, int id) const override;
  SortingSpriteView* DetachTopSpriteView(const std::string& tag, int id) override;
  SortingSpriteView* DetachBottomSpriteView(const std::string& tag, int id) override;
  // Appends without looking for duplicates: a view registered twice is listed twice and needs two
  // detaches. Order matters, as DetachEffectView takes the earliest match for a tag.
  void RegisterEffectView(framework::IPooledParticleSystemView& view) override { effectViews_.push_back(&view); }
  framework::IPooledParticleSystemView* DetachEffectView(const std::string& tag) override;

  int EffectViewCount() const { return static_cast<int>(effectViews_.size()); }

 private:
  using TagToIdToView = std::map<std::string, std::map<int, SortingSpriteView*>>;
  // Static and given the map, so the top and bottom sprites share one lookup and one detach. Find
  // answers null for an unknown pair, Detach throws.
  static SortingSpriteView* Find(const TagToIdToView& map, const std::string& tag, int id);
  static SortingSpriteView* Detach(TagToIdToView& map, const std::string& tag, int id);

  engine::Ref<engine::Collider2D> collider_;
  // These are raw pointers that do not notice when a view is destroyed. Whoever destroys one must
  // clear its slot or detach it beforehand, or the cell goes on pointing at it.
  framework::ISpriteView* tileView_ = nullptr;
  framework::IPooledView* highlightView_ = nullptr;
  SortingSpriteView* shapeView_ = nullptr;
  SortingSpriteView* joinShapeView_ = nullptr;
  // Tag first, then id. Top and bottom are separate maps, so registering in one never replaces an
  // entry of the other.
  TagToIdToView top_, bottom_;
  std::vector<framework::IPooledParticleSystemView*> effectViews_;
};

// The collider a touch ray hits, knowing its cell.
class PlainCellColliderView final : public framework::ColliderView {
 public:
  // Starts null and is not owned; set it before touches are resolved through this collider.
  ICellCtrl* CellCtrl = nullptr;
};

// One plate or cloud cell: a base sprite and its border and corner parts,
// made for one use.
class PlainCoverView final : public framework::SinglePooledCompositeSpriteView {
 public:
  // The parts in the composite's order: base, rounded inner corners (left-down,
  // left-up, right-down, right-up), solid inner corners, borders (top, right,
  // bottom, left), solid outer corners (left-up, right-up, right-down,
  // left-down), rounded outer corners.
  static constexpr int PartCount = 21;
  // Call it after the composite has listed its 21 parts in the order above; with fewer it returns
  // without a change. The state needs an entry for each of the four sides and four corners, since
  // they are read with at(). Border and corner parts are set on or off on each full run, so
  // nothing carries over from an earlier state.
  void UpdateState(const CoverBorderState& state);
};

// A dug object's picture, fitted into its box of cells.
class PlainDiggedView final : public framework::SpriteView {
 public:
  // Loads the sprite named after the type, then scales it evenly to fit within size, growing or
  // shrinking as needed. The position is used as given, and it can be called again for another
  // type.
  void Init(ShapeType type, engine::Vector3 position, engine::Vector2 size);
};

// The holder of the port arrows, with a tinting overlay.
class PlainPortsView final : public framework::View {
 public:
  // Optional: Show and Hide skip the overlay when it is not set.
  engine::Ref<engine::GameObject> tonningView;
  using View::Show;
  // Declaring this overload would hide the base Show() by name, which is why the using line above
  // is needed. The flag decides the overlay on each call, so Show(false) also removes one left
  // from before.
  void Show(bool tonning);
  // Turns the overlay off as well, so a later plain Show() brings the holder back without the
  // tint.
  void Hide() override;
};

}  // namespace board_view
