#pragma once
// One recognised match as the board model reads it: its kind, its removed
// cells, the cells that formed it, the cell the player moved and the hit lists
// of its specials. The match finder fills it.

#include <cstdint>
#include <span>
#include <vector>

#include "board/IGrid.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"

class ICellCtrl;

enum class CellsMatchType : int32_t { Rule = 0, Boost = 1, Effect = 2 };
GAME_ENUM_NAMES(CellsMatchType, Rule, Boost, Effect)

class CellsMatch {
 public:
  using HitLists = std::vector<std::vector<ICellCtrl*>>;

  explicit CellsMatch(CellsMatchType type = CellsMatchType::Rule) : type_(type) {}

  CellsMatchType Type() const { return type_; }
  void SetType(CellsMatchType type) { type_ = type; }
  bool IsRuleType() const { return type_ == CellsMatchType::Rule; }
  ::ShapeType WeddingType() const { return weddingType_; }
  void SetWeddingType(::ShapeType type) { weddingType_ = type; }
  ::ShapeType ShapeType() const { return shapeType_; }
  void SetShapeType(::ShapeType type) { shapeType_ = type; }
  ::ShapeGroup ShapeGroup() const { return shapeGroup_; }
  void SetShapeGroup(::ShapeGroup group) { shapeGroup_ = group; }

  const CellCtrlSet& CellCtrls() const { return cellCtrls_; }
  int32_t CellCtrlsCount() const { return static_cast<int32_t>(cellCtrls_.size()); }
  const CellCtrlSet& Sources() const { return sources_; }
  int32_t SourcesCount() const { return static_cast<int32_t>(sources_.size()); }
  ICellCtrl* SourceMovedCell() const { return sourceMovedCell_; }
  void SetSourceMovedCell(ICellCtrl* cell) { sourceMovedCell_ = cell; }
  std::vector<ICellCtrl*> SourceSpecials() const;
  std::vector<ICellCtrl*> ChildSpecials() const;
  bool ContainsSpecials() const { return !sourceSpecialToChildren_.empty() || !childSpecialToChildren_.empty(); }

  // The type and group of the first cell that is no super special.
  void DefineTypeAndGroup(std::span<ICellCtrl* const> cells);
  // Super cells become source specials, the rest sources and removed cells.
  void AddMatchCellCtrls(std::span<ICellCtrl* const> cells);
  // Registers a special with one empty hit list; its cell is removed by the match.
  HitLists& AddSpecial(ICellCtrl* cell, bool isSource);
  // The special's hit lists (source map first); null when the cell is no special here.
  const HitLists* GetAllSpecialChildren(const ICellCtrl* special) const;
  // Adds a hit cell to the special's list at `idx`, and to the removed cells.
  void AddSpecialChild(ICellCtrl* special, std::size_t idx, ICellCtrl* child);

  // The cell that keeps the pairing piece: the second of the two.
  static ICellCtrl* DefineWeddingCellCtrl(std::span<ICellCtrl* const> cells) { return cells[1]; }

 private:
  CellsMatchType type_;
  ::ShapeType weddingType_ = ::ShapeType::Undefined;
  ::ShapeType shapeType_ = ::ShapeType::Undefined;
  ::ShapeGroup shapeGroup_ = ::ShapeGroup::Undefined;
  ICellCtrl* sourceMovedCell_ = nullptr;
  framework::OrderedMap<const ICellCtrl*, HitLists> sourceSpecialToChildren_;
  framework::OrderedMap<const ICellCtrl*, HitLists> childSpecialToChildren_;
  CellCtrlSet sources_;
  CellCtrlSet cellCtrls_;
};
