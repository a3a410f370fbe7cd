#pragma once
// The tutorials' shadow overlays: a darkening sprite over the screen with
// holes cut by sprite masks, so a hint can point at one place. The grid
// overlay keeps one hole per board cell and follows the board controller's
// switching of cell colliders, so exactly the cells the player may touch
// are lit. Holes are only shown and hidden, never destroyed.

#include <map>
#include <memory>
#include <string>

#include "board/GridCtrl.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SpriteViews.h"

class ShadowOverlayCtrl : public framework::SpriteView {
 public:
  // designer-set: the template of one hole
  std::string SpriteMaskPrefab;

  // A known place shows its hole again where it was (the new scale and
  // position are ignored); a new one is made at the world position.
  void ShowMask(const std::string& place, engine::Vector3 scale, engine::Vector3 position);
  void HideMask(const std::string& place);
  virtual void HideAllMask();

  // The hole of a place, or none.
  framework::SpriteMaskView* PlaceMask(const std::string& place) const;

 protected:
  // A new hole under the overlay at a world position and scale (times the
  // mask sprite's pixels per unit when asked), or none when the template
  // cannot be made.
  framework::SpriteMaskView* MakeMask(engine::Vector3 position, engine::Vector3 scale, bool inMaskPixels);

 private:
  std::map<std::string, framework::SpriteMaskView*> placeToSpriteMask_;
};

// The overlay and the board controller may go in either order: the overlay
// stops listening when it goes, and leaves a board that is gone alone.
class GridShadowOverlayCtrl final : public ShadowOverlayCtrl, public GridCtrl::ICellCtrlColliderListener {
 public:
  ~GridShadowOverlayCtrl() override;
  void Init(GridCtrl& gridCtrl);
  void OnChangeCellCtrlColliderEnable(int32_t row, int32_t column, bool value) override;
  void ShowMask(int32_t row, int32_t column);
  void HideMask(int32_t row, int32_t column);
  // Hides the cell holes only; the place holes stay as they are.
  void HideAllMask() override;

  using ShadowOverlayCtrl::HideMask;
  using ShadowOverlayCtrl::ShowMask;

  // The hole of a cell, or none.
  framework::SpriteMaskView* CellMask(int32_t row, int32_t column) const;

 private:
  // The board controller while it lives, else none.
  GridCtrl* Grid() const { return gridLifetime_.expired() ? nullptr : gridCtrl_; }
  void StopListening();

  GridCtrl* gridCtrl_ = nullptr;
  std::weak_ptr<const void> gridLifetime_;
  std::map<int32_t, std::map<int32_t, framework::SpriteMaskView*>> rowToColumnToSpriteMask_;
};
