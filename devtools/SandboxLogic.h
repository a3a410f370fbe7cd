#pragma once
// The special-piece sandbox's logic: a fixed grid of cells with no level and
// no rules, the gravity preview switch, and the child blow-up wave with which
// a combination scenario blows up the plain pieces it reaches, spreading
// from the centre cell one row or column a pass in all four directions.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "board/GravityDirect.h"
#include "board/GridNeighbor.h"
#include "board/ICellCtrl.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/animation/AnimationManager.h"

class IGravityIndicator;
class GridCtrl;
struct RailsEffectData;

namespace board_view {
class DrawnGridView;
}

namespace engine {
class Button;
class Selectable;
}

namespace devtools {

class DummyLevelLogic : public engine::Behaviour {
 public:
  using BlowUpFunc = std::function<float(ICellCtrl&)>;
  static constexpr float GravityButtonLockSeconds = 3.0f;

  int32_t RowCount = 8;
  int32_t ColumnCount = 8;
  // ---- set in the scene
  IGravityIndicator* GravityIndicator = nullptr;
  engine::Ref<engine::Selectable> GravityButton;
  // The scenario buttons, in the order of the scene's list.
  std::vector<engine::Ref<engine::Button>> ScenarioButtons;
  // Shows a direction's preview once; answers its duration (none: no preview).
  std::function<float(GravityDirect)> ShowGravityPreview;

  void Awake() override;
  // The scene's board: its cells and their drawn views replace the bare grid.
  void UseBoard(GridCtrl& board, board_view::DrawnGridView& view);
  board_view::DrawnGridView* BoardView() const { return view_; }

  ICellCtrl& Cell(int32_t row, int32_t column) const;
  GravityDirect CurrentGravity() const { return currentGravity_; }
  framework::AnimationManager* AnimationMng() const { return animationMng_; }

  void SwitchGravity();
  float ShowGravityDefault(GravityDirect direct, const std::function<void()>& soundAction);
  // The next direction one step clockwise.
  static GravityDirect NextGravity(GravityDirect direct);

  // Blows up one cell; `duration` is what it takes, `delay` the wait before
  // the next one (the overlap of the `i`-th blow-up).
  void CollapseShape(ICellCtrl& cell, const BlowUpFunc& blowUp, float& duration, int32_t i, float& delay) const;
  // Fades the cell's piece out in 0.05 s and frees it; answers 0.05.
  float BlowUpShapeByRailsSimultaneous(ICellCtrl& cell, const std::function<void()>& soundAction);

  // ---- the scenario buttons: each starts its routine on this component
  engine::RoutineHandle CollapseScotchHRailsH();
  engine::RoutineHandle CollapseScotchHRailsV();
  engine::RoutineHandle CollapseScotchVRailsH();
  engine::RoutineHandle CollapseScotchVRailsV();
  engine::RoutineHandle CollapseRailsHRailsV();
  engine::RoutineHandle CollapseRailsHPropeller();
  engine::RoutineHandle CollapseRailsVPropeller();

  using CellLists = std::vector<std::vector<ICellCtrl*>>;
  engine::Routine CollapseScotchRails(ICellCtrl& cell, RailsEffectData railsEffectData, ICellCtrl& firstScotchTarget,
                                      ICellCtrl& secondScotchTarget, CellLists allCollapseCellCtrls);
  engine::Routine CollapseRailsRails(ICellCtrl& cell, RailsEffectData railsEffectDataH,
                                     RailsEffectData railsEffectDataV, CellLists allCollapseCellCtrls);
  engine::Routine CollapseRailsPropeller(ICellCtrl& cell, RailsEffectData railsEffectData,
                                         std::vector<ICellCtrl*> propellerNeighborCollapseCellCtrls,
                                         CellLists allCollapseCellCtrls);

  engine::Routine CollapseSpecialChildren(ICellCtrl& centre, std::vector<ICellCtrl*> cells,
                                          std::vector<GridNeighbor::NeighborType> directions, BlowUpFunc blowUp,
                                          float maxDuration);

 private:
  bool IsValid(const GridPosition& p) const {
    return p.Row >= 0 && p.Row < RowCount && p.Column >= 0 && p.Column < ColumnCount;
  }

  // A wave of the scenarios: from the centre in the cross directions, each
  // cell faded out.
  engine::Routine Wave(ICellCtrl& centre, std::vector<ICellCtrl*> cells, float maxDuration);

  std::vector<std::unique_ptr<CellCtrl>> cells_;
  GridCtrl* board_ = nullptr;
  board_view::DrawnGridView* view_ = nullptr;
  framework::AnimationManager* animationMng_ = nullptr;
  GravityDirect currentGravity_ = GravityDirect::Bottom;
};

}  // namespace devtools
