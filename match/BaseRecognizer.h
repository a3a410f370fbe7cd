#pragma once
// Turns the player's touches into one turn of one kind. The turn starter asks
// the current recognizer every frame whether a turn begins and whether its
// hits are complete, then runs its processing and hands its matches on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/GridPosition.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "items/Item.h"
#include "board/CellSet.h"
#include "match/CellsMatchCtrl.h"
#include "match/TurnStarter.h"

class GridCtrl;
class ICellCtrl;
class Item;
class ILevelGameCtrl;
enum class ItemType : int32_t;

class BaseRecognizer {
 public:
  // The level's side of the recognizers that use an item or can be cancelled.
  class IBoosterRecognizerHandler {
   public:
    virtual ~IBoosterRecognizerHandler() = default;
    // One boost or tool (count 1) was used: score, analytics, one consumed.
    virtual void OnBoosterItemUseSuccess(const Item& item) = 0;
    // The armed boost or tool was left without a turn.
    virtual void OnBoosterCancelled(ItemType type, const ItemSubtype& subtype) = 0;
    virtual bool BoosterCanBeCancelled(ItemType type, const ItemSubtype& subtype) = 0;
    virtual void OnShiftCancelled() = 0;
    virtual bool ShiftCanBeCancelled() = 0;
  };

  using HitAction = std::function<void(ICellCtrl&)>;
  // The board cell whose collider lies under a screen position (through the
  // main camera), or nullptr. Headless play leaves it empty: no touches.
  using PointQuery = std::function<ICellCtrl*(engine::Vector2 screenPosition)>;

  BaseRecognizer(TurnStarter::TurnMode mode, GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl)
      : Mode(mode), gridCtrl(gridCtrl), matchCtrl(matchCtrl) {}
  virtual ~BaseRecognizer() = default;
  BaseRecognizer(const BaseRecognizer&) = delete;
  BaseRecognizer& operator=(const BaseRecognizer&) = delete;

  const TurnStarter::TurnMode Mode;

  virtual bool OnInitialState() { return true; }
  virtual bool TryAddHit(ICellCtrl& hit, const HitAction& onHitAddedAction, const HitAction& onHitNotAddedAction);
  virtual bool OnHitsState() { return true; }
  virtual bool IsSuitableHit(const ICellCtrl&) const { return false; }
  virtual engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl);
  virtual void OnTurnProcessed() { Reset(); }
  virtual void OnReseted(ILevelGameCtrl&) {}
  virtual bool CanBeCancelled() const { return false; }
  virtual void Cancel() {}
  virtual bool OnRaycastBlockMonster(ICellCtrl& cellCtrl);
  virtual bool OnRaycastMonster(ICellCtrl& cellCtrl);
  virtual bool IsRaycastUI() const { return false; }
  virtual void OnRaycastNonAvailableHit() {}
  virtual bool TryAddHit(const HitAction& onRaycastedHitAddedAction, const HitAction& onRaycastedHitNotAddedAction);
  virtual void ResetHit(ICellCtrl& hit);
  virtual void Reset() { matches.clear(); }

  void ResetHits();
  void ResetLastRaycastedGridPosition() { lastRaycastedGridPosition = GridPosition::Invalid; }
  bool IsRaycast(ICellCtrl*& cellCtrl) const;
  bool TryRaycast(ICellCtrl*& cellCtrl);
  bool TryRaycast(engine::Vector2 position, ICellCtrl*& cellCtrl);

  CellsMatchCtrl::Matches& Matches() { return matches; }
  const CellCtrlSet& Hits() const { return hits; }

  PointQuery Query;
  // Stands in for the interface's "pointer over an element" answer.
  std::function<bool()> PointerOverUI;

 protected:
  GridCtrl& gridCtrl;
  CellsMatchCtrl& matchCtrl;
  GridPosition lastRaycastedGridPosition = GridPosition::Invalid;
  CellCtrlSet hits;
  CellsMatchCtrl::Matches matches;
};

class SwapRecognizer : public BaseRecognizer {
 public:
  enum class ClickState : int32_t { Reset = 0, Init = 1, Confirm = 2, Confirmed = 3 };
  static constexpr float HighlightDurationMod = 0.5f;

  SwapRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl)
      : SwapRecognizer(TurnStarter::TurnMode::Swap, gridCtrl, matchCtrl) {}
  SwapRecognizer(TurnStarter::TurnMode mode, GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl);

  bool OnInitialState() override;
  bool TryAddHit(ICellCtrl& hit, const HitAction& onHitAddedAction, const HitAction& onHitNotAddedAction) override;
  bool TryAddHit(const HitAction& onRaycastedHitAddedAction, const HitAction& onRaycastedHitNotAddedAction) override;
  bool OnHitsState() override;
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  bool IsRaycastUI() const override { return PointerOverUI && PointerOverUI(); }
  void Reset() override;

  ClickState State() const { return clickState; }
  float HighlightDuration() const { return highlightDuration; }

 protected:
  engine::Routine SwapShapes(std::vector<ICellCtrl*> processHits, bool swapModels);
  engine::Routine BaseProcessing(ILevelGameCtrl& levelGameCtrl) { return BaseRecognizer::OnTurnProcessing(levelGameCtrl); }

  ClickState clickState = ClickState::Reset;
  float highlightDuration;
};

// The developer bot's swap: the bot hands its cells in and sets the hits state.
class BotSwapRecognizer : public SwapRecognizer {
 public:
  BotSwapRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl)
      : SwapRecognizer(TurnStarter::TurnMode::Bot, gridCtrl, matchCtrl) {}
  bool OnHitsState() override {
    clickState = ClickState::Confirmed;
    return true;
  }
  bool IsRaycastUI() const override { return false; }
};
