#pragma once
// One recognised match as it travels from detection to collapse: its kind,
// the shape type it is made of, the cells it removes, the cells that formed
// it, the cell the player moved, the combined type of a pairing, and for every
// special it sets off the lists of cells that special hits. The match finder
// fills it; every set enumerates in insertion order and nothing is removed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/IGrid.h"
#include "board/ShapeSpawnData.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "framework/services/ObjectNumber.h"
#include "framework/utilities/Enum.h"
#include "board/CellSet.h"

class ICellCtrl;

enum class CellsMatchType : int32_t { Rule = 0, Boost = 1, Effect = 2 };
GAME_ENUM_NAMES(CellsMatchType, Rule, Boost, Effect)

// A special waiting in a match's queue for its hit lists.
struct CellsMatchSpecialData {
  ICellCtrl* CellCtrl = nullptr;
  // The type the special acts as (for a pairing the combined type).
  ::ShapeType ShapeType = ::ShapeType::Undefined;
  // False for a special that another special of the match hit.
  bool IsSource = true;

  ::ShapeGroup ShapeGroup() const;
  GridPosition Position() const;
  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;
};

class CellsMatch {
 public:
  using HitList = std::vector<ICellCtrl*>;
  using HitLists = std::vector<HitList>;
  using SpecialMap = framework::OrderedMap<const ICellCtrl*, HitLists>;

  explicit CellsMatch(CellsMatchType type = CellsMatchType::Rule) : type_(type) {}
  CellsMatch(const CellsMatch&) = delete;
  CellsMatch& operator=(const CellsMatch&) = delete;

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
  // First in, first out.
  const std::vector<CellsMatchSpecialData>& SpecialsQueue() const { return specialsQueue_; }
  // Takes the oldest queued special out; false when none is queued.
  bool TryDequeueSpecial(CellsMatchSpecialData& special);
  std::vector<ICellCtrl*> SourceSpecials() const;
  std::vector<ICellCtrl*> ChildSpecials() const;
  ICellCtrl* Wedding() const { return wedding_; }
  const CellSet& WeddingChildren() const { return weddingChildren_; }
  bool ContainsSpecials() const { return !sourceSpecialToChildren_.empty() || !childSpecialToChildren_.empty(); }
  bool HaveShapeFromPopCtrl() const;

  // ---- building steps, in the match finder's order
  // The type and group of the first cell that is no super special.
  void DefineTypeAndGroup(std::span<ICellCtrl* const> cells);
  // A pairing queues its second cell as the combined special; otherwise super
  // cells become source specials and the rest sources and removed cells.
  void AddMatchCellCtrls(std::span<ICellCtrl* const> cells);
  // Antibonus neighbours of the run go off with it (unless held by ice, a
  // snowman or a monster).
  void TryEnqueueSourceSpecials(const IGrid& grid, CellSet& examined);
  // Registers a special with its first hit list; answers its hit lists.
  HitLists& AddSpecial(const CellsMatchSpecialData& specialData);
  // After the special's selector: repeats and taken cells become null cells,
  // hit specials are chained, the rest is removed by the match.
  void RegisterSpecialChildren(const CellsMatchSpecialData& specialData, const IGrid& grid, CellSet& examined);

  void EnqueueSpecial(ICellCtrl* cell, bool source);
  void EnqueueSpecial(ICellCtrl* cell, ::ShapeType shapeType, bool source);

  // The cell that keeps the pairing piece: the second of the given ones (the
  // only one when one is given, none when none is).
  static ICellCtrl* DefineWeddingCellCtrl(std::span<ICellCtrl* const> cells) {
    if (cells.empty()) return nullptr;
    return cells.size() > 1 ? cells[1] : cells[0];
  }
  bool IsWedding(const ICellCtrl* cell) const { return cell != nullptr && cell == wedding_; }

  // The special's hit lists (source map first); null when the cell is no special here.
  HitLists* GetAllSpecialChildren(const ICellCtrl* special);
  const HitLists* GetAllSpecialChildren(const ICellCtrl* special) const;
  HitLists* GetAllSpecialChildren(const CellsMatchSpecialData& special) { return GetAllSpecialChildren(special.CellCtrl); }
  // The hit list at `idx`; past the end a new empty list is appended. Null
  // when the cell is no special here.
  HitList* GetSpecialChildren(const ICellCtrl* special, std::size_t idx);
  HitList* GetSpecialChildren(const CellsMatchSpecialData& special, std::size_t idx) {
    return GetSpecialChildren(special.CellCtrl, idx);
  }
  // Adds a hit cell to the special's list at `idx`, and to the removed cells.
  void AddSpecialChild(ICellCtrl* special, std::size_t idx, ICellCtrl* child);

  bool ContainsSpecial(const ICellCtrl* cell) const {
    return sourceSpecialToChildren_.contains(cell) || childSpecialToChildren_.contains(cell);
  }
  // Answered from the cells' current groups.
  bool ContainsSpecial(::ShapeGroup group) const;
  bool ContainsSourceSpecial(::ShapeGroup group) const;
  bool IsSpecialEnqueued(const ICellCtrl* cell) const;
  bool TryRemoveSpecialFromQueue(const ICellCtrl* cell);

  // Keeps a null cell that stands in a hit list for the match's life.
  ICellCtrl* KeepNullCell(std::unique_ptr<ICellCtrl> cell) {
    nullCells_.push_back(std::move(cell));
    return nullCells_.back().get();
  }

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  std::string ToString() const;

 private:
  static void AppendSpecials(const SpecialMap& map, const char* noneText, const char* entryText, std::string& sb);

  CellsMatchType type_;
  ::ShapeType weddingType_ = ::ShapeType::Undefined;
  ::ShapeType shapeType_ = ::ShapeType::Undefined;
  ::ShapeGroup shapeGroup_ = ::ShapeGroup::Undefined;
  ICellCtrl* sourceMovedCell_ = nullptr;
  ICellCtrl* wedding_ = nullptr;
  CellSet weddingChildren_;
  std::vector<CellsMatchSpecialData> specialsQueue_;
  SpecialMap sourceSpecialToChildren_;
  SpecialMap childSpecialToChildren_;
  CellCtrlSet sources_;
  CellCtrlSet cellCtrls_;
  // The null cells that stand in hit lists for cells taken twice.
  std::vector<std::unique_ptr<ICellCtrl>> nullCells_;
};

// What a match recognizer answers.
class MatchRecognitionResultData {
 public:
  virtual ~MatchRecognitionResultData() = default;
  bool IsRecognized = false;
  virtual void Reset() { IsRecognized = false; }
};

// A reset keeps the last spawn: read SpawnData only when recognised.
class SuperMatchRecognitionResultData : public MatchRecognitionResultData {
 public:
  ShapeSpawnData SpawnData;
};
