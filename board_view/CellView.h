#pragma once
// The drawn view of one board cell and the small views the board places in
// cells: the null piece picture (NullShapeView), the touch collider that
// knows its cell, plate and cloud covers, digged objects and the holder of
// the port arrows.
//
// A cell view is a fixed set of containers (tile, bottom, shape, highlight,
// effect, top, addition) plus the bookkeeping of which views belong to the
// cell, so the board view can find and take them out again. What draws above
// what is decided by sorting layers and orders, not by the containers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GridNeighbor.h"
#include "board/ShapeType.h"
#include "board/ICellView.h"
#include "engine/input/Collider2D.h"
#include "framework/views/NullViews.h"
#include "framework/views/PooledViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"

class ICellCtrl;
struct CoverBorderState;

namespace board_view {

using SortingSpriteView = framework::IPooledSortingOrderSpriteView;

// What the drawn board asks of one cell's view beyond the model's side: its
// containers, the views it holds and the decorations registered by tag and
// id. An empty piece slot answers none, as on the model's side.
class IDrawnCellView : public ICellView {
 public:
  // The cell view's own object (its world position is the cell's centre).
  virtual framework::IView& AsView() = 0;
  std::optional<engine::Vector3> WorldCentre() override { return AsView().Position(); }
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
  virtual void AttachView(engine::Transform* parent, framework::IView& view) = 0;
  virtual framework::IPooledView* DetachHighlightView() = 0;
  virtual SortingSpriteView* DetachShapeView() = 0;
  virtual SortingSpriteView* DetachJoinShapeView() = 0;
  virtual void RegisterTopSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                                     int sortingOrder) = 0;
  virtual void RegisterBottomSpriteView(SortingSpriteView& view, const std::string& tag, int id, int sortingLayerID,
                                        int sortingOrder) = 0;
  virtual SortingSpriteView* GetTopSpriteView(const std::string& tag, int id) const = 0;
  virtual SortingSpriteView* GetBottomSpriteView(const std::string& tag, int id) const = 0;
  virtual SortingSpriteView* DetachTopSpriteView(const std::string& tag, int id) = 0;
  virtual SortingSpriteView* DetachBottomSpriteView(const std::string& tag, int id) = 0;
  virtual void RegisterEffectView(framework::IPooledParticleSystemView& view) = 0;
  virtual framework::IPooledParticleSystemView* DetachEffectView(const std::string& tag) = 0;
};

// The drawn picture behind a piece handed around by the model, and back
// (none for none and for the null picture).
SortingSpriteView* AsSpriteView(IShapeView* view);
IShapeView* AsShapeView(SortingSpriteView* view);

}  // namespace board_view

// The null piece picture: keeps what it is told, draws nothing. `Instance`
// is one shared object. A cell takes it for no piece (its slot is empty).
class NullShapeView final : public framework::NullView,
                            public virtual framework::IPooledSortingOrderSpriteView,
                            public virtual IShapeView {
 public:
  NullShapeView() = default;
  static NullShapeView& Instance();

  ShapeType Type() const override { return ShapeType::Empty; }

  int SortingLayerID() const override { return sortingLayerID_; }
  void SetSortingLayerID(int value) override { sortingLayerID_ = value; }
  int SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int value) override { sortingOrder_ = value; }
  int InitialTopSortingOrder() const override { return initialTopSortingOrder_; }
  void SetInitialTopSortingOrder(int value) override { initialTopSortingOrder_ = value; }
  void ResetSortingLayerID() override {}
  void ResetSortingOrder() override {}

  engine::Color InitialColor() const override { return initialColor_; }
  framework::SpritePtr Sprite() const override { return sprite_; }
  void SetSprite(framework::SpritePtr value) override { sprite_ = std::move(value); }
  float PixelWidth() const override { return pixelWidth_; }
  float PixelHeight() const override { return pixelHeight_; }
  float PixelsPerUnit() const override { return pixelsPerUnit_; }
  engine::Vector2 BoundsSize() const override { return boundsSize_; }
  engine::Vector2 BoundsExtents() const override { return boundsExtents_; }
  float DrawModeWidth() const override { return 0; }
  void SetDrawModeWidth(float) override {}
  float DrawModeHeight() const override { return 0; }
  void SetDrawModeHeight(float) override {}
  bool IsDrawModeSimple() const override { return false; }
  bool IsDrawModeSliced() const override { return false; }
  framework::MaterialPtr Material() const override { return material_; }
  void SetMaterial(framework::MaterialPtr value) override { material_ = std::move(value); }
  engine::Color Color() const override { return color_; }
  void SetColor(engine::Color value) override { color_ = value; }
  float ColorAlpha() const override { return colorAlpha_; }
  void SetColorAlpha(float value) override { colorAlpha_ = value; }
  void ResetColor() override {}

  bool IsFree() const override { return true; }
  int64_t GetLastFreeTicks() const override { return 0; }
  void Init() override {}
  void Take() override {}
  void Free() override {}
  void Destroy() override {}

 private:
  int sortingLayerID_ = 0, sortingOrder_ = 0, initialTopSortingOrder_ = 0;
  engine::Color initialColor_{0, 0, 0, 0}, color_{0, 0, 0, 0};
  framework::SpritePtr sprite_;
  float pixelWidth_ = 0, pixelHeight_ = 0, pixelsPerUnit_ = 0, colorAlpha_ = 0;
  engine::Vector2 boundsSize_{}, boundsExtents_{};
  framework::MaterialPtr material_;
};

class CellView final : public framework::View, public board_view::IDrawnCellView {
 public:
  using SpriteViewPtr = framework::IPooledSortingOrderSpriteView*;

  // ---- designer-set (the cell template)
  engine::Transform* tileContainer = nullptr;
  engine::Transform* bottomContainer = nullptr;
  framework::View* shapeContainer = nullptr;
  engine::Transform* highlightContainer = nullptr;
  engine::Transform* effectContainer = nullptr;
  engine::Transform* topContainer = nullptr;
  engine::Transform* additionContainer = nullptr;

  framework::IView& AsView() override { return *this; }
  engine::Collider2D* Collider() const override { return collider_.Get(); }
  void SetCollider(engine::Collider2D* value) override { collider_ = value; }
  engine::Transform* TileContainer() const override { return tileContainer; }
  engine::Transform* BottomContainer() const override { return bottomContainer; }
  framework::View* ShapeContainer() const override { return shapeContainer; }
  engine::Transform* EffectContainer() const override { return effectContainer; }
  engine::Transform* TopContainer() const override { return topContainer; }
  engine::Transform* AdditionContainer() const override { return additionContainer; }
  engine::Transform* HighlightContainer() const override { return highlightContainer; }

  framework::ISpriteView* TileView() const override { return tileView_; }
  void SetTileView(framework::ISpriteView* value) override { tileView_ = value; }
  framework::IPooledView* HighlightView() const override { return highlightView_; }
  void SetHighlightView(framework::IPooledView* value) override { highlightView_ = value; }

  // The piece picture and the second (joined) one; none for an empty slot.
  // A null picture handed in empties the slot: it is no piece.
  SpriteViewPtr ShapeSpriteView() const override { return shapeView_; }
  void SetShapeSpriteView(SpriteViewPtr value) override { shapeView_ = Real(value); }
  SpriteViewPtr JoinShapeSpriteView() const override { return joinShapeView_; }
  void SetJoinShapeSpriteView(SpriteViewPtr value) override { joinShapeView_ = Real(value); }

  void AttachView(engine::Transform* parent, framework::IView& view) override;
  void AttachHighlightContainerView(framework::IView& view) override { AttachView(highlightContainer, view); }
  void AttachShapeContainerView(framework::ISpriteView& view) override;
  framework::IPooledView* DetachHighlightView() override;
  // The piece, unparented where it stands; none from an empty slot.
  SpriteViewPtr DetachShapeView() override { return Take(shapeView_); }
  SpriteViewPtr DetachJoinShapeView() override { return Take(joinShapeView_); }

  // Registering under a (tag, id) that holds another view detaches that one
  // and frees it: a cell shows one sprite per blocker.
  void RegisterTopSpriteView(framework::IPooledSortingOrderSpriteView& view, const std::string& tag, int id,
                             int sortingLayerID, int sortingOrder) override;
  void RegisterBottomSpriteView(framework::IPooledSortingOrderSpriteView& view, const std::string& tag, int id,
                                int sortingLayerID, int sortingOrder) override;
  SpriteViewPtr GetTopSpriteView(const std::string& tag, int id) const override;
  SpriteViewPtr GetBottomSpriteView(const std::string& tag, int id) const override;
  SpriteViewPtr DetachTopSpriteView(const std::string& tag, int id) override;
  SpriteViewPtr DetachBottomSpriteView(const std::string& tag, int id) override;

  void RegisterEffectView(framework::IPooledParticleSystemView& view) override;
  // The first registered effect with that scene tag, or none.
  framework::IPooledParticleSystemView* DetachEffectView(const std::string& tag) override;
  std::size_t EffectViewCount() const { return effectViews_.size(); }

  // ---- ICellView (what the model asks)
  bool ColliderEnabled() const override;
  void SetColliderEnabled(bool enabled) override;
  bool ContainsHighlightView() const override { return highlightView_ != nullptr; }
  bool ContainsShapeView() const override { return shapeView_ != nullptr; }
  IShapeView* ShapeView() const override { return board_view::AsShapeView(shapeView_); }
  void SetShapeView(IShapeView* view) override { shapeView_ = ToSpriteView(view); }
  IShapeView* JoinShapeView() const override { return board_view::AsShapeView(joinShapeView_); }
  void SetJoinShapeView(IShapeView* view) override { joinShapeView_ = ToSpriteView(view); }
  bool ContainsTopSpriteView(const std::string& tag, int id) const override { return Has(top_, tag, id); }
  bool ContainsBottomSpriteView(const std::string& tag, int id) const override { return Has(bottom_, tag, id); }

 private:
  struct Registered {
    SpriteViewPtr view = nullptr;
    engine::Ref<engine::Behaviour> life;  // set for real views: a destroyed one counts as gone
  };
  using SpriteMap = std::map<std::string, std::map<int, Registered>>;

  static SpriteViewPtr Real(SpriteViewPtr view);
  static SpriteViewPtr Take(SpriteViewPtr& slot);
  static SpriteViewPtr ToSpriteView(IShapeView* view);
  static bool Has(const SpriteMap& map, const std::string& tag, int id);
  static void Register(SpriteMap& map, SpriteViewPtr view, const std::string& tag, int id, int layer, int order);
  static SpriteViewPtr Get(const SpriteMap& map, const std::string& tag, int id);
  static SpriteViewPtr Detach(SpriteMap& map, const std::string& tag, int id);
  static void Unparent(framework::IView& view);

  engine::Ref<engine::Collider2D> collider_;
  framework::ISpriteView* tileView_ = nullptr;
  framework::IPooledView* highlightView_ = nullptr;
  SpriteViewPtr shapeView_ = nullptr;
  SpriteViewPtr joinShapeView_ = nullptr;
  SpriteMap top_, bottom_;
  std::vector<framework::IPooledParticleSystemView*> effectViews_;
};

// The drawn cell view of a model cell, or none (the null cell, a virtual
// cell, the headless board).
CellView* CellViewOf(const ICellCtrl& cellCtrl);

// The board's touch collider of one cell.
class CellColliderView final : public framework::ColliderView {
 public:
  ICellCtrl* CellCtrl = nullptr;
};

// The picture of one plate or cloud cell: a base and the borders and corners
// that join it to its covered neighbours.

class CoverView final : public framework::SinglePooledCompositeSpriteView {
 public:
  framework::SpriteView* BaseSprite = nullptr;
  framework::SpriteView *LeftDownSolidInnerCorner = nullptr, *LeftUpSolidInnerCorner = nullptr,
                        *RightDownSolidInnerCorner = nullptr, *RightUpSolidInnerCorner = nullptr;
  framework::SpriteView *LeftDownRoundedInnerCorner = nullptr, *LeftUpRoundedInnerCorner = nullptr,
                        *RightDownRoundedInnerCorner = nullptr, *RightUpRoundedInnerCorner = nullptr;
  framework::SpriteView *TopBorderSprite = nullptr, *RightBorderSprite = nullptr, *BottomBorderSprite = nullptr,
                        *LeftBorderSprite = nullptr;
  framework::SpriteView *LeftUpSolidOuterCorner = nullptr, *RightUpSolidOuterCorner = nullptr,
                        *RightDownSolidOuterCorner = nullptr, *LeftDownSolidOuterCorner = nullptr;
  framework::SpriteView *LeftUpRoundedOuterCorner = nullptr, *RightUpRoundedOuterCorner = nullptr,
                        *RightDownRoundedOuterCorner = nullptr, *LeftDownRoundedOuterCorner = nullptr;

  // Lists the 21 parts for the composite.
  void Awake() override;
  // Raises std::out_of_range when a side or corner is missing from the state.
  void UpdateState(const CoverBorderState& state);
};

// One digged object, fitted into a box of cells.
class DiggedView final : public framework::SpriteView {
 public:
  void Init(ShapeType type, engine::Vector3 position, engine::Vector2 size);
};

// The holder of the port arrows, with a tinting overlay.
class PortsView final : public framework::View {
 public:
  framework::CanvasView* tonningView = nullptr;
  using View::Show;
  void Show(bool tonning);
  void Hide() override;
};
