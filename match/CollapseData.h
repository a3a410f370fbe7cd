#pragma once
// What becomes of every piece a match removes: blown up on its cell, flown to
// a target (a goal, the king house, the builders order, the inventory, the
// moves counter, the crystal bar, a box reward), or left in place with only
// its blockers taken off. The generator holds the rules, the order
// enumerator plays one match's records in waves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "engine/Math.h"
#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "framework/utilities/Enum.h"

class GridCtrl;
class ICellCtrl;
class IBlockCtrl;

enum class CollapseType : int32_t {
  Undefined = 0,
  BlowUp = 1,
  KingHouse = 2,
  RequiredResource = 3,
  OrderForBuilder = 4,
  ToInventory = 5,
  BoxReward = 6,
  ToMoves = 7,
  ToCrystals = 8,
};
GAME_ENUM_NAMES(CollapseType, Undefined, BlowUp, KingHouse, RequiredResource, OrderForBuilder, ToInventory, BoxReward,
                ToMoves, ToCrystals)

// One per removed or unblocked cell; shared with the observers, never copied.
class CollapseData {
 public:
  CollapseData() = default;
  CollapseData(::ShapeType shapeType, ICellCtrl* cellCtrl) : ShapeType(shapeType), CellCtrl(cellCtrl) {}
  CollapseData(const CollapseData&) = delete;
  CollapseData& operator=(const CollapseData&) = delete;

  CollapseType Type = CollapseType::Undefined;
  ::ShapeType ShapeType = ::ShapeType::Undefined;
  ICellCtrl* CellCtrl = nullptr;
  engine::Vector3 TargetPosition;
  // Absent unless a rule stored a list (possibly empty).
  std::unique_ptr<std::vector<IBlockCtrl*>> UnblockCtrls;

  bool IsUndefined() const { return Type == CollapseType::Undefined; }
  bool IsBlowUp() const { return Type == CollapseType::BlowUp; }
  bool IsUnblock() const { return UnblockCtrls && !UnblockCtrls->empty(); }
  GridPosition Position() const;
  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;
};

using CollapseDataPtr = std::shared_ptr<CollapseData>;
using CollapseDataList = std::vector<CollapseDataPtr>;
// Kind -> shape type -> records in the order they were made.
using StructuredCollapseDatas = framework::OrderedMap<CollapseType, framework::OrderedMap<ShapeType, CollapseDataList>>;

// Files the record under its current kind and shape type.
void AddToStructured(StructuredCollapseDatas& table, const CollapseDataPtr& data);

// The level's answers to the collapse rules.
class ICollapseChecker {
 public:
  virtual ~ICollapseChecker() = default;
  virtual bool IsKingLevel() const = 0;
  virtual bool IsKingHouseDone() const = 0;
  virtual bool IsGameStatePlay() const = 0;
  virtual bool IsGameStateLastTurnToFail() const = 0;
  // True when a goal still needs the type; the data is then reserved as in flight to it.
  virtual bool TryLockRequiredResourceType(ShapeType type, CollapseData& data) = 0;
  virtual bool TryLockOrderForBuilderType(ShapeType type) = 0;
  virtual engine::Vector3 GetHousePosition() const = 0;
  virtual engine::Vector3 GetRequiredResourcePosition(ShapeType type) const = 0;
  virtual engine::Vector3 GetOrderForBuilderPosition() const = 0;
  virtual bool IsZonalResource(ShapeType type) const = 0;
};

// Where the board view's screen targets are (its centre container, moves
// counter and crystal bar); answered by the drawn board view.
class ICollapseTargets {
 public:
  virtual ~ICollapseTargets() = default;
  virtual engine::Vector3 CenterContainerPosition() const = 0;
  virtual engine::Vector3 MovesCounterCenter() const = 0;
  virtual engine::Vector3 CrystalBarItemCenter() const = 0;
};

class CollapseDataGenerator {
 public:
  CollapseDataGenerator(GridCtrl* gridCtrl, ICollapseChecker* checker, const ICollapseTargets* targets = nullptr)
      : gridCtrl_(gridCtrl), checker_(checker), targets_(targets) {}

  bool IsKingLevel() const { return checker_->IsKingLevel(); }
  GridCtrl* Grid() const { return gridCtrl_; }
  ICollapseChecker* Checker() const { return checker_; }

  void GenerateUndefinedTo(CollapseData& data) const { data.Type = CollapseType::Undefined; }
  void GenerateUnblockTo(CollapseData& data, std::vector<IBlockCtrl*> unblockCtrls) const;
  void GenerateBlowUpTo(CollapseData& data) const { data.Type = CollapseType::BlowUp; }
  bool TryGenerateKingHouseTo(CollapseData& data) const;
  bool TryGenerateRequiredResourceTo(CollapseData& data) const;
  bool TryGenerateOrderForBuilderTo(CollapseData& data) const;
  bool TryGenerateToInventoryTo(CollapseData& data) const;
  bool TryGenerateToMovesTo(CollapseData& data) const;
  void GenerateBoxRewardTo(CollapseData& data) const;
  void GenerateToMovesTo(CollapseData& data) const;
  void GenerateToCrystalsTo(CollapseData& data) const;

  // ---- the rules the collapsers apply
  // A plain match's piece: the king house, else goal, builders order,
  // inventory, else blown up.
  void GenerateDefaultTo(CollapseData& data) const;
  // A piece hit by a super piece (or the super piece itself).
  void GenerateSuperTo(CollapseData& data) const;
  // Decides every child of one hit list by the super rule, then sends whole
  // triples of crystals to the crystal bar and files every record. Crystals
  // that reserved a goal or an order keep that kind (and their one
  // reservation), crystals that stay in place (iced) stay; only the others
  // make up the triples.
  void GenerateSuperChildrenTo(const CollapseDataList& children, StructuredCollapseDatas& table) const;
  // The triples and the filing alone, for children already decided.
  void GenerateCrystalTriplesTo(const CollapseDataList& children, StructuredCollapseDatas& table) const;

 private:
  engine::Vector3 CenterContainer() const { return targets_ ? targets_->CenterContainerPosition() : engine::Vector3{}; }

  GridCtrl* gridCtrl_;
  ICollapseChecker* checker_;
  const ICollapseTargets* targets_;
};

// Hands out one match's records in waves: from the first record outwards to
// its orthogonal neighbours, or all at once when `single`.
class CollapseOrderEnumerator {
 public:
  // The list is consumed: pass a copy.
  CollapseOrderEnumerator(CollapseDataList copyCollapseDatas, bool single)
      : copyCollapseDatas_(std::move(copyCollapseDatas)), single_(single) {}

  bool MoveNext();
  const CollapseDataList& Current() const { return nextCollapseDatas_; }
  void Reset();
  void Dispose();

 private:
  CollapseDataList copyCollapseDatas_;
  bool single_;
  CollapseDataList tempCollapseDatas_;
  CollapseDataList prevCollapseDatas_;
  CollapseDataList nextCollapseDatas_;
};
