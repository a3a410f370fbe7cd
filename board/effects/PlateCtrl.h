#pragma once
// Covers: plates spread over matches, clouds go when a match includes their
// cell. Both draw as one connected sheet; after every collapsed match each
// covered cell works out which sides and corners it draws.

#include <array>

#include "board/CellEffects.h"
#include "board/GridNeighbor.h"
#include "framework/collections/OrderedMap.h"

enum class PlateCornerType : int32_t { Disabled = 0, Rounded = 1, Solid = 2 };
GAME_ENUM_NAMES(PlateCornerType, Disabled, Rounded, Solid)

struct CoverBorderState {
  struct CornerState {
    PlateCornerType InnerCorner = PlateCornerType::Disabled;
    PlateCornerType OuterCorner = PlateCornerType::Disabled;
    bool operator==(const CornerState&) const = default;
  };
  framework::OrderedMap<GridNeighbor::NeighborType, CornerState> CornersState;
  framework::OrderedMap<GridNeighbor::NeighborType, bool> BordersState;
};

class BasePlateCtrl : public BackboneCtrl {
 public:
  struct CornerNeighbors {
    GridNeighbor::NeighborType FirstSide, Diagonal, SecondSide;
  };
  static const framework::OrderedMap<GridNeighbor::NeighborType, CornerNeighbors>& NeighborToCornerNeighbors();

  void Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
            const CellEffectTemplate* cellTemplate, const CellEffect* effect) override;
  void OnGridFilled() override { UpdateView(); }
  void OnMatchCollapsed(const CellsMatch& match) override;
  void UpdateView() override;
  virtual void OnOwnerCellCtrlCollapsed(const CellsMatch& match) = 0;

  const CoverBorderState& BorderState() const { return borderState_; }

 private:
  CoverBorderState borderState_;
  // By neighbour kind: every cover works this out after every match, and
  // its sheet only changes when one of them does.
  std::array<bool, 10> neighborIsCover_{};
  bool shown_ = false;
};

class PlateCtrl final : public BasePlateCtrl {
 public:
  void OnOwnerCellCtrlCollapsed(const CellsMatch& match) override;
  static bool CheckFunc(ICellEffectManager& manager, ICellEffectHolder* initiator, ICellEffectHolder* target);
};

class CloudCtrl final : public BasePlateCtrl {
 public:
  void OnOwnerCellCtrlCollapsed(const CellsMatch& match) override;
};
