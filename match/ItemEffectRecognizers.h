#pragma once
// The turns of the board item effects. An item effect does its own work on
// the board, hands its recognizer the cells (and, for the process-shape
// recognizer, its functions and flags), and the level makes the recognizer
// current (TurnStarter::SetRecognizer). The turn takes no taps: it starts at
// once, highlights and waits where asked, makes the effect's match or none,
// and ends with the collapse of that match or a refill. It spends no move.

#include <functional>
#include <vector>

#include "match/BaseRecognizer.h"


// Shared by the four: the mode and the highlight time.
class BaseItemEffectRecognizer : public BaseRecognizer {
 public:
  static constexpr float HighlightDurationMod = 1.5f;

  BaseItemEffectRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl);

  float HighlightDuration() const { return highlightDuration; }

 protected:
  // The hits become exactly these cells.
  void SetHits(const std::vector<ICellCtrl*>& cells);

  float highlightDuration;
};

class EffectProcessShapeRecognizer final : public BaseItemEffectRecognizer {
 public:
  using Cells = std::vector<ICellCtrl*>;
  // Plays before the match is made: (cells to process, all candidate cells, the match set).
  using PrematchFunction = std::function<engine::Routine(const Cells&, const Cells&, CellsMatchCtrl::Matches&)>;
  // (cells to process, the match finder, the match set) -> whether the
  // recognizer makes an Effect match of the cells itself; it may fill the set.
  using ProcessFunction = std::function<bool(const Cells&, CellsMatchCtrl&, CellsMatchCtrl::Matches&)>;
  using AfterTurnAction = std::function<void()>;

  using BaseItemEffectRecognizer::BaseItemEffectRecognizer;

  PrematchFunction PrematchFunc;
  bool HighlightRequired = true;

  void SetCellCtrls(const CellCtrlSet& cells);
  void SetCellCtrls(const Cells& cells);
  void SetCellCtrl(ICellCtrl& cell);
  void SetAllCellCtrl(const Cells& cells) { allCellCtrls = cells; }
  void SetMethods(ProcessFunction processCellCtrlsFunc, AfterTurnAction processOnTurnProcessed);

  bool OnHitsState() override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  void OnTurnProcessed() override;
  void ResetHit(ICellCtrl& hit) override;

  const CellCtrlSet& CollectCellCtrls() const { return collectCellCtrls; }
  const Cells& AllCellCtrls() const { return allCellCtrls; }

 private:
  CellCtrlSet collectCellCtrls;
  Cells allCellCtrls;
  ProcessFunction processCellCtrlsFunc;
  AfterTurnAction processOnTurnProcessed;
};

// Blows up one monster piece.
class EffectDynamiteOneRecognizer final : public BaseItemEffectRecognizer {
 public:
  using BaseItemEffectRecognizer::BaseItemEffectRecognizer;

  void SetMonsterCellCtrl(ICellCtrl& cell);
  // Where the level aims the item's reward animation.
  engine::Vector3 GetPositionMonster() const;

  bool OnHitsState() override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;

 private:
  ICellCtrl* monsterCellCtrl = nullptr;
};

// The turn after every ice or pin of the board was weakened or released: a
// refill, and only then the queued blocker removals are carried out.
class EffectBreakAllIceRecognizer final : public BaseItemEffectRecognizer {
 public:
  using BaseItemEffectRecognizer::BaseItemEffectRecognizer;

  bool OnHitsState() override { return true; }
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  void OnTurnProcessed() override;
};

// The turn after an effect that changed no cell of its own (shift meter,
// moves for gul, the next refill's type): a wait and a refill.
class EffectCommonRecognizer final : public BaseItemEffectRecognizer {
 public:
  using BaseItemEffectRecognizer::BaseItemEffectRecognizer;

  bool OnHitsState() override { return true; }
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
};
