#pragma once
// The two boosts that act on the board through a turn of their own: the
// player arms one, every usable cell is marked, the press spends the boost,
// the release starts the turn. Until a press was accepted, a press off the
// board or on an unavailable cell cancels the boost unspent.

#include <vector>

#include "board/ShapeType.h"
#include "items/BoostsManager.h"
#include "match/BaseRecognizer.h"

// What both boosts share: the marks, the press and the cancel rule.
class BaseBoostRecognizer : public BaseRecognizer {
 public:
  bool OnInitialState() override;
  bool CanBeCancelled() const override { return !initHitRegistered; }
  void Cancel() override;
  void OnRaycastNonAvailableHit() override;
  void Reset() override;

  void HighlightGrid();
  void UnhighlightGrid();
  virtual void AddMatchHits() = 0;

  ICellCtrl* InitHit() const { return initHit; }

 protected:
  BaseBoostRecognizer(TurnStarter::TurnMode mode, GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                      IBoosterRecognizerHandler& handler, BoostsManager::BoostType boostType);
  // Adds the cell to the hits with the boost's use mark.
  void AddUseHit(ICellCtrl& cell);

  bool initHighlightRegistered = false;
  bool initHitRegistered = false;
  ICellCtrl* initHit = nullptr;
  float postHighlightDuration = 0.0f;
  IBoosterRecognizerHandler& handler;

 private:
  BoostsManager::BoostType boostType_;
  Item item_;
  // The cells that got the tap mark, so exactly they lose it again.
  std::vector<ICellCtrl*> highlighted_;
};

// Takes the pressed piece and every other usable piece of its type as one
// Boost match.
class BoostGetResourcesRecognizer final : public BaseBoostRecognizer {
 public:
  static constexpr BoostsManager::BoostType BoostType = BoostsManager::BoostType::GetResources;
  // The boost item a press spends (count 1).
  static const Item& GetItem();

  BoostGetResourcesRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, IBoosterRecognizerHandler& handler);

  bool OnHitsState() override;
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  void AddMatchHits() override;
};

// Takes every dynamite or every monster piece of the pressed kind; pressed
// on an iced or pinned cell it weakens every ice, or releases every pin, in
// an item-effect turn that follows.
class BoostDynamiteRecognizer final : public BaseBoostRecognizer {
 public:
  enum class BoostDynamiteAction : int32_t { RemoveShape = 0, BreakAllIce = 1, BreakAllPins = 2 };
  static constexpr BoostsManager::BoostType BoostType = BoostsManager::BoostType::Dynamite;
  static constexpr float HighlightDurationMod = 1.5f;
  static const Item& GetItem();
  static bool IsHitShapeType(ShapeType type) { return type == ShapeType::Dynamite || type == ShapeType::Monster; }
  // The cell test without the availability.
  static bool IsSuitableCell(const ICellCtrl& cell);

  BoostDynamiteRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, IBoosterRecognizerHandler& handler);

  bool OnHitsState() override;
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  void OnReseted(ILevelGameCtrl& levelGameCtrl) override;
  bool OnRaycastMonster(ICellCtrl&) override { return false; }
  void Reset() override;
  void AddMatchHits() override;

  float HighlightDuration() const { return highlightDuration; }
  BoostDynamiteAction Action() const { return action; }

 private:
  float highlightDuration;
  BoostDynamiteAction action = BoostDynamiteAction::RemoveShape;
  BoostDynamiteAction prevAction = BoostDynamiteAction::RemoveShape;
};
GAME_ENUM_NAMES(BoostDynamiteRecognizer::BoostDynamiteAction, RemoveShape, BreakAllIce, BreakAllPins)
