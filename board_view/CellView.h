#pragma once
// The drawn view of one board cell and the small views the board places in
// cells: the stand-in for a missing piece picture (NullShapeView), the touch
// collider that knows its cell, plate and cloud covers, digged objects and
// the holder of the port arrows.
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
#include "board_view/ICellView.h"
#include "engine/input/Collider2D.h"
#include "framework/views/NullViews.h"
#include "framework/views/PooledViews.h"

class ICellCtrl;
struct CoverBorderState;

// Stands in a cell that has no piece picture: keeps what it is told, draws
// nothing. `Instance` is one shared object; cells own their own ones.
class NullShapeView final : public framework::NullView,
                            public virtual framework::IPooledSortingOrderSpriteView,
                            public virtual IShapeView {
 public:
  NullShapeView() = default;
  static NullShapeView& Instance();

  ShapeType Type() const override { return ShapeType::Empty; }
  // Forgets every stored value, as a new one.
  void Wipe();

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

class CellView final : public framework::View, public ICellView {
 public:
  using SpriteViewPtr = framework::IPooledSortingOrderSpriteView*;

  CellView();
  ~CellView() override;

  // ---- designer-set (the cell template)
  engine::Transform* tileContainer = nullptr;
  engine::Transform* bottomContainer = nullptr;
  framework::View* shapeContainer = nullptr;
  engine::Transform* highlightContainer = nullptr;
  engine::Transform* effectContainer = nullptr;
  engine::Transform* topContainer = nullptr;
  engine::Transform* additionContainer = nullptr;

  engine::Collider2D* Collider() const { return collider_.Get(); }
  void SetCollider(engine::Collider2D* value) { collider_ = value; }
  engine::Transform* TileContainer() const { return tileContainer; }
  engine::Transform* BottomContainer() const { return bottomContainer; }
  framework::View* ShapeContainer() const { return shapeContainer; }
  engine::Transform* EffectContainer() const { return effectContainer; }
  engine::Transform* TopContainer() const { return topContainer; }
  engine::Transform* AdditionContainer() const { return additionContainer; }
  engine::Transform* HighlightContainer() const { return highlightContainer; }

  framework::ISpriteView* TileView() const { return tileView_; }
  void SetTileView(framework::ISpriteView* value) { tileView_ = value; }
  framework::IPooledView* HighlightView() const { return highlightView_; }
  void SetHighlightView(framework::IPooledView* value) { highlightView_ = value; }

  // The piece picture and the second (joined) one; never none: an empty
  // slot holds the cell's own NullShapeView.
  SpriteViewPtr ShapeSpriteView() const { return shapeView_; }
  void SetShapeSpriteView(SpriteViewPtr value);
  SpriteViewPtr JoinShapeSpriteView() const { return joinShapeView_; }
  void SetJoinShapeSpriteView(SpriteViewPtr value);

  void AttachView(engine::Transform* parent, framework::IView& view);
  void AttachHighlightContainerView(framework::IView& view) { AttachView(highlightContainer, view); }
  void AttachShapeContainerView(framework::ISpriteView& view);
  framework::IPooledView* DetachHighlightView();
  SpriteViewPtr DetachShapeView();
  SpriteViewPtr DetachJoinShapeView();

  // Registering under a (tag, id) that holds another view detaches that one
  // and frees it: a cell shows one sprite per blocker.
  void RegisterTopSpriteView(SpriteViewPtr view, const std::string& tag, int id, int sortingLayerID, int sortingOrder);
  void RegisterBottomSpriteView(SpriteViewPtr view, const std::string& tag, int id, int sortingLayerID,
                                int sortingOrder);
  SpriteViewPtr GetTopSpriteView(const std::string& tag, int id) const;
  SpriteViewPtr GetBottomSpriteView(const std::string& tag, int id) const;
  SpriteViewPtr DetachTopSpriteView(const std::string& tag, int id);
  SpriteViewPtr DetachBottomSpriteView(const std::string& tag, int id);

  void RegisterEffectView(framework::IPooledParticleSystemView& view);
  // The first registered effect with that scene tag, or none.
  framework::IPooledParticleSystemView* DetachEffectView(const std::string& tag);
  std::size_t EffectViewCount() const { return effectViews_.size(); }

  // ---- ICellView (what the model asks)
  bool ColliderEnabled() const override;
  void SetColliderEnabled(bool enabled) override;
  bool ContainsHighlightView() const override { return highlightView_ != nullptr; }
  bool ContainsShapeView() const override { return !IsNullShape(shapeView_); }
  IShapeView* ShapeView() const override;
  void SetShapeView(IShapeView* view) override;
  IShapeView* JoinShapeView() const override;
  void SetJoinShapeView(IShapeView* view) override;
  bool ContainsTopSpriteView(const std::string& tag, int id) const override { return Has(top_, tag, id); }
  bool ContainsBottomSpriteView(const std::string& tag, int id) const override { return Has(bottom_, tag, id); }

 private:
  struct Registered {
    SpriteViewPtr view = nullptr;
    engine::Ref<engine::Behaviour> life;  // set for real views: a destroyed one counts as gone
  };
  using SpriteMap = std::map<std::string, std::map<int, Registered>>;

  bool IsNullShape(SpriteViewPtr view) const;
  SpriteViewPtr Take(SpriteViewPtr& slot, NullShapeView& own);
  static SpriteViewPtr ToSpriteView(IShapeView* view, NullShapeView& own);
  static IShapeView* ToShapeView(SpriteViewPtr view);
  static bool Has(const SpriteMap& map, const std::string& tag, int id);
  void Register(SpriteMap& map, SpriteViewPtr view, const std::string& tag, int id, int layer, int order);
  SpriteViewPtr Get(const SpriteMap& map, const std::string& tag, int id) const;
  SpriteViewPtr Detach(SpriteMap& map, const std::string& tag, int id);
  static void Unparent(framework::IView& view);

  engine::Ref<engine::Collider2D> collider_;
  framework::ISpriteView* tileView_ = nullptr;
  framework::IPooledView* highlightView_ = nullptr;
  std::unique_ptr<NullShapeView> nullShape_, nullJoin_;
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
  void Show(bool tonning);
  void Hide() override;
};
