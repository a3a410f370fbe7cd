/*
 * Makes mask holes on first request and keeps them in maps, by place name or by row and column, so
 * later calls only toggle them. The grid overlay registers itself as the board controller's
 * collider listener, and each switch of a cell's collider shows or hides that cell's hole. Init
 * must run before cell holes can be made.
 */
#include "board_view/BoardOverlays.h"

#include "board_view/CellView.h"
#include "engine/Templates.h"
#include "engine/render/Renderers.h"

// ---- ShadowOverlayCtrl

framework::SpriteMaskView* ShadowOverlayCtrl::MakeMask(engine::Vector3 position, engine::Vector3 scale,
                                                     bool inMaskPixels) {
  auto* mask = engine::Templates::Instantiate<framework::SpriteMaskView>(SpriteMaskPrefab);
  if (!mask) return nullptr;
  // Multiplying by the pixels per unit makes one sprite pixel span the given scale: at 100 pixels
  // per unit, a step of 1.2 becomes a scale of 120. Without a sprite the factor stays 1.
  if (inMaskPixels) {
    float ppu = 1;
    if (engine::SpriteMask* sm = mask->SpriteMask(); sm && sm->GetSprite()) ppu = sm->GetSprite()->PixelsPerUnit();
    scale = {scale.x * ppu, scale.y * ppu, scale.z};
  }
  mask->SetPosition(position);
  mask->SetLocalScale(scale);
  mask->SetParent(&GetTransform(), true);
  return mask;
}

void ShadowOverlayCtrl::ShowMask(const std::string& place, engine::Vector3 scale, engine::Vector3 position) {
  if (auto it = placeToSpriteMask_.find(place); it != placeToSpriteMask_.end()) {
    it->second->Show();
    return;
  }
  // A failed creation is not stored, so the map holds no null holes and the next call tries again.
  if (auto* mask = MakeMask(position, scale, false)) placeToSpriteMask_[place] = mask;
}

void ShadowOverlayCtrl::HideMask(const std::string& place) {
  if (auto* mask = PlaceMask(place)) mask->Hide();
}

void ShadowOverlayCtrl::HideAllMask() {
  for (auto& [place, mask] : placeToSpriteMask_) mask->Hide();
}

framework::SpriteMaskView* ShadowOverlayCtrl::PlaceMask(const std::string& place) const {
  auto it = placeToSpriteMask_.find(place);
  return it == placeToSpriteMask_.end() ? nullptr : it->second;
}

// ---- GridShadowOverlayCtrl

GridShadowOverlayCtrl::~GridShadowOverlayCtrl() { StopListening(); }

void GridShadowOverlayCtrl::StopListening() {
  // The slot is cleared only while it still points here; another overlay may have registered
  // since.
  if (GridCtrl* grid = Grid(); grid && grid->CellCtrlColliderListener == this) grid->CellCtrlColliderListener = nullptr;
}

void GridShadowOverlayCtrl::Init(GridCtrl& gridCtrl) {
  // The old board must be left before gridCtrl_ changes, as StopListening finds it through Grid().
  if (Grid() != &gridCtrl) StopListening();
  gridCtrl_ = &gridCtrl;
  gridLifetime_ = gridCtrl.Lifetime();
  gridCtrl.CellCtrlColliderListener = this;
}

void GridShadowOverlayCtrl::OnChangeCellCtrlColliderEnable(int32_t row, int32_t column, bool value) {
  if (value) ShowMask(row, column);
  else HideMask(row, column);
}

void GridShadowOverlayCtrl::ShowMask(int32_t row, int32_t column) {
  auto& columnToMask = rowToColumnToSpriteMask_[row];
  if (auto it = columnToMask.find(column); it != columnToMask.end()) {
    it->second->Show();
    return;
  }
  GridCtrl* grid = Grid();
  ICellCtrl* cell = grid ? grid->Model().Get(row, column) : nullptr;
  if (!cell) return;
  const CellOffsetVector offset = grid->View().CellOffset();
  // Fallback for a cell whose view has no scene object: row 2, column 3 with a step of 1.2 gives
  // (3.6, 2.4).
  engine::Vector3 position{column * offset.x, row * offset.y, 0};
  if (auto* view = dynamic_cast<framework::IView*>(cell->View()); view && view->SceneObject())
    position = view->Position();
  // The scale is set before the hole joins the overlay, so one hole covers
  // one cell step in the world whatever the overlay's own scale.
  if (auto* mask = MakeMask(position, {offset.x, offset.y, 1}, true)) columnToMask[column] = mask;
}

void GridShadowOverlayCtrl::HideMask(int32_t row, int32_t column) {
  if (auto* mask = CellMask(row, column)) mask->Hide();
}

void GridShadowOverlayCtrl::HideAllMask() {
  for (auto& [row, columnToMask] : rowToColumnToSpriteMask_)
    for (auto& [column, mask] : columnToMask) mask->Hide();
}

framework::SpriteMaskView* GridShadowOverlayCtrl::CellMask(int32_t row, int32_t column) const {
  auto r = rowToColumnToSpriteMask_.find(row);
  if (r == rowToColumnToSpriteMask_.end()) return nullptr;
  auto c = r->second.find(column);
  return c == r->second.end() ? nullptr : c->second;
}
