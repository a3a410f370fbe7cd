#pragma once
// The eleven board item effects, one class per ItemEffectType. Each decides
// whether it can run, changes the board model when it runs and hands its
// recognizer the cells and callbacks of the turn that plays the change out.

#include <cstdint>
#include <vector>

#include "board/CellEffectType.h"
#include "board/CellEffects.h"
#include "board/ICellCtrl.h"
#include "board/IGrid.h"
#include "board/ShapeType.h"
#include "engine/Routine.h"
#include "framework/collections/OrderedMap.h"
#include "items/BaseItemEffect2.h"
#include "match/ItemEffectRecognizers.h"

using CellEffectCtrlSet = framework::OrderedSet<BaseCellEffectCtrl*>;

class DynamiteOne final : public BaseItemEffect2<EffectDynamiteOneRecognizer> {
 public:
  DynamiteOne();
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitWithRecognizer(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override {}

 private:
  ICellCtrl* monsrterCellCtrl = &CellCtrl::Null;
};

class BreakAllIce final : public BaseItemEffect2<EffectBreakAllIceRecognizer> {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitWithRecognizer(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  CellEffectCtrlSet iceShapeCtrls;
};

class BreakAllPins final : public BaseItemEffect2<EffectBreakAllIceRecognizer> {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitWithRecognizer(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  CellEffectCtrlSet pinnedShapeCtrls;
};

class ShapeOneRefill final : public BaseItemEffect2<EffectCommonRecognizer> {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitWithRecognizer(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  ShapeType shapeType = ShapeType::Undefined;
};

class FillShift final : public BaseItemEffect2<EffectCommonRecognizer> {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitWithRecognizer(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override;
};

class GiveGul final : public BaseItemEffect2<EffectCommonRecognizer> {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitWithRecognizer(data, handler); }
  void SetCount(int32_t value) override { count = value; }
  bool CanExecute() override { return true; }
  void OnExecuting() override;

 private:
  int32_t count = 0;
};

class ChangeOneShapeToCrystal final : public BaseItemEffect2<EffectProcessShapeRecognizer> {
 public:
  static constexpr float DefaultChanceChoose = 0.3f;

  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override;
  // `chance_choose`, when given, must be a number.
  bool LoadData(pugi::xml_node node) override;
  bool CanExecute() override;
  void OnExecuting() override;

  float ChanceChoose() const { return chanceChooce; }

 private:
  bool IsSuitable(const ICellCtrl& cell) const;
  ICellCtrl& ChooseCell() const;

  ICellCtrl* cellCtrl = &CellCtrl::Null;
  float chanceChooce = DefaultChanceChoose;
  ShapeType newShapeType = ShapeType::Crystal;
  ::GridCtrl* gridCtrl = nullptr;
};

// The effects that pick random targets: the first `guaranteedCount`
// candidates of the walk are taken, each later one on a draw of at most
// `nextChance`. A builders reward sets both through its parameters.
class BaseRandomItemEffect : public BaseItemEffect2<EffectProcessShapeRecognizer> {
 public:
  static constexpr int32_t DefaultGuaranteedCount = 1;
  static constexpr float DefaultNextChance = 0.7f;

  // The payload must be the builders reward; a missing (or unreadable)
  // parameter takes its default.
  void ApplyPayload(const ItemEffectPayload& payload) override;

  int32_t GuaranteedCount() const { return guaranteedCount; }
  float NextChance() const { return nextChance; }

 protected:
  // Whether the walk takes its next candidate.
  bool TryChoose();
  // The set-up of the effects that break blockers: the ready matches of the
  // freed cells, and the blockers' removal after the turn.
  bool InitBreaking(pugi::xml_node data, IItemEffectLinkHandler& handler);
  // The after-turn action of the effects that removed blockers.
  void ProcessRemovedEffects() const;

  int32_t guaranteedCount = DefaultGuaranteedCount;
  float nextChance = DefaultNextChance;
};

class RandomBreakIce final : public BaseRandomItemEffect {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitBreaking(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  CellEffectCtrlSet iceShapeCtrls;
};

class RandomBreakPin final : public BaseRandomItemEffect {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override { return InitBreaking(data, handler); }
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  static bool IsUnderIce(const BaseCellEffectCtrl& pin);
  CellEffectCtrlSet pinCtrls;
};

class RandomKillMonster final : public BaseRandomItemEffect {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override;
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  engine::Routine MonsterAnim(CellsMatchCtrl::Matches& matches) const;

  CellCtrlSet monstersCellCtrl;
  CellCtrlSet allMonsters;
};

// Lays a net on monsters that are neither iced nor netted.
class RandomAntibonusNet final : public BaseRandomItemEffect {
 public:
  bool Init(pugi::xml_node data, IItemEffectLinkHandler& handler) override;
  bool CanExecute() override;
  void OnExecuting() override;

 private:
  bool IsSuitable(const ICellCtrl& cell) const;
  engine::Routine PrematchAnim(std::vector<ICellCtrl*> cells) const;

  framework::OrderedSet<ShapeType> validShapeTypes;
  framework::OrderedSet<CellEffectType> invalidCellEffectTypes;
  framework::OrderedSet<CellEffectType> invalidCapturingCellEffectTypes;
  CellCtrlSet processCellCtrls;
  CellCtrlSet allCellCtrls;
};
