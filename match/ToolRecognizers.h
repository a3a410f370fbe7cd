#pragma once
// The tools: the player applies an item to chosen cells instead of a swap.
// The turn starter keeps one recognizer per tool type; activating a tool
// calls Init with the tool item. The recognizer marks the cells the tool
// accepts, takes the taps, acts once the finger is lifted from the last
// needed cell, and ends with the collapse of its match or a refill. The tool
// counts as used, and can no longer be cancelled, once its last tap was
// accepted.

#include <vector>

#include "board/CellEffectType.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "items/ToolsManager.h"
#include "match/BaseRecognizer.h"

class BaseToolRecognizer : public BaseRecognizer {
 public:
  using ToolType = ToolsManager::ToolType;
  static constexpr float HighlightDurationMod = 1.5f;

  bool OnInitialState() override;
  bool OnHitsState() override;
  // The base test: available, and neither the cell nor its piece is immune to boosters.
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  bool CanBeCancelled() const override { return !cancelIsDisabled; }
  void Cancel() override;
  void OnRaycastNonAvailableHit() override;
  void ResetHit(ICellCtrl& hit) override;
  void Reset() override;

  virtual void Init(const ToolItem& toolItem);
  virtual void InitSuitableRules() = 0;
  virtual void OnSuitableHitAdded(ICellCtrl& hit);
  virtual void PlayHitSuccessSound();
  virtual void ProcessHits(ILevelGameCtrl&, const std::vector<ICellCtrl*>&) {}

  ToolType Type() const { return toolType; }
  int32_t MaxCount() const { return maxCount; }
  float HighlightDuration() const { return highlightDuration; }
  const Item& UsedItem() const { return item; }

 protected:
  BaseToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler);

  // The refusals most tools share: piece types, effects on any stack, captors.
  bool PassesRules(const ICellCtrl& hit) const;
  // The refusals of the tools that change a piece's type (feather, wand).
  void InitChangeRules();

  Item item;
  ToolType toolType = ToolType::Undefined;
  int32_t maxCount = 1;
  IBoosterRecognizerHandler& handler;
  float highlightDuration;
  ICellCtrl* initHit = nullptr;
  bool initHighlightRegistered = false;
  bool initHitRegistered = false;
  bool cancelIsDisabled = false;

  framework::OrderedSet<ShapeType> invalidShapeTypes;
  framework::OrderedSet<CellEffectType> invalidCellEffectTypes;
  framework::OrderedSet<CellEffectType> invalidCapturingCellEffectTypes;
  ILevelGameCtrl& level;

 private:
  // The cells that got the tap mark, so exactly they lose it again.
  std::vector<ICellCtrl*> highlighted_;
};

// The feather: turns each tapped piece into a gul piece.
class ShapeChangeToolRecognizer final : public BaseToolRecognizer {
 public:
  ShapeChangeToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler);
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  void Init(const ToolItem& toolItem) override;
  void InitSuitableRules() override;
  void ProcessHits(ILevelGameCtrl& levelGameCtrl, const std::vector<ICellCtrl*>& cells) override;

 private:
  ShapeType shapeTypeAfterChange = ShapeType::Gul;
};

// The magic wand: two taps; the second piece becomes the first piece's type.
class MagicWandToolRecognizer final : public BaseToolRecognizer {
 public:
  MagicWandToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler);
  // A first tap needs a cell it can be paired with, so that the wand never
  // waits for a second tap the board cannot give.
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  void Init(const ToolItem& toolItem) override;
  void InitSuitableRules() override;
  void PlayHitSuccessSound() override;
  void ProcessHits(ILevelGameCtrl& levelGameCtrl, const std::vector<ICellCtrl*>& cells) override;

 private:
  bool IsSuitableSecond(const ICellCtrl& first, const ICellCtrl& hit) const;
};

// Collect: takes the tapped piece as a Boost match (it may count for goals).
class CollectShapesToolRecognizer final : public BaseToolRecognizer {
 public:
  enum class CollectMode : int32_t { CollectShapes = 0 };
  CollectShapesToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler);
  bool IsSuitableHit(const ICellCtrl& hit) const override { return PassesRules(hit); }
  bool OnRaycastMonster(ICellCtrl&) override { return false; }
  void Reset() override;
  void InitSuitableRules() override;
  void OnSuitableHitAdded(ICellCtrl& hit) override;
  void ProcessHits(ILevelGameCtrl& levelGameCtrl, const std::vector<ICellCtrl*>& cells) override;

 private:
  CollectMode mode = CollectMode::CollectShapes;
};

// The net: disables a dynamite or monster piece.
class ShapeDisableToolRecognizer final : public BaseToolRecognizer {
 public:
  ShapeDisableToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler);
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  bool OnRaycastMonster(ICellCtrl&) override { return false; }
  void InitSuitableRules() override;
  void ProcessHits(ILevelGameCtrl& levelGameCtrl, const std::vector<ICellCtrl*>& cells) override;

 private:
  framework::OrderedSet<ShapeType> validShapeTypes;
};

// The dynamite stick: blows up a dynamite or monster piece, breaks the ice
// and releases the pins on its cell.
class DynamiteStickToolRecognizer final : public BaseToolRecognizer {
 public:
  DynamiteStickToolRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, ILevelGameCtrl& handler);
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  bool OnRaycastBlockMonster(ICellCtrl&) override { return false; }
  bool OnRaycastMonster(ICellCtrl&) override { return false; }
  void InitSuitableRules() override;
  void ProcessHits(ILevelGameCtrl& levelGameCtrl, const std::vector<ICellCtrl*>& cells) override;

 private:
  framework::OrderedSet<ShapeType> validShapeTypes;
  framework::OrderedSet<CellEffectType> validCellEffectTypes;
  framework::OrderedSet<CellEffectType> validCapturingCellEffectTypes;
};
