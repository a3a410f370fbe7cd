/*
 * Chooses the outcome for each matched or hit monster, crystal, box and gul piece, and plays its
 * sounds. Monster and gul override GenerateCollapseData, as one cell is enough to decide; crystal
 * and box override GenerateCollapseDatas, as their rules count the whole match. Where goals are
 * tried, the first TryGenerate call that returns true settles the record, so the order of those
 * calls is the order of priority. The list builders reset both outputs first and then enter each
 * record in both.
 */
#include "match/PieceCollapsers.h"

#include "board/CellEffectStack.h"
#include "board/GridCtrl.h"
#include "board/IBlockCtrl.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "framework/sound/SoundManager.h"

namespace {
using framework::TypeAudio;
}  // namespace

// ---- monster

float MonsterCollapser::BlowUpShapeSimultaneous(CellsMatchType matchType, CollapseData& collapseData) {
  // The type is copied so that the sound callback holds no reference to collapseData, whenever the
  // view calls it.
  const ShapeType type = collapseData.ShapeType;
  auto blowUpSound = [this, type] { PlayCollapseSound(type); };
  auto& view = GridCtrl->View();
  if (matchType == CellsMatchType::Effect) {
    return view.BlowUpMonsterBombSimultaneous(
        *collapseData.CellCtrl, [this] { SoundMng->PlaySound(TypeAudio::COLLAPSE_SPECIAL_SOUND, false, false); },
        blowUpSound);
  }
  return view.BlowUpMonsterSimultaneous(*collapseData.CellCtrl, blowUpSound);
}

CollapseDataPtr MonsterCollapser::GenerateCollapseData(ICellCtrl& cellCtrl) {
  auto data = BaseCollapser::GenerateCollapseData(cellCtrl);
  // An undefined or unavailable cell, or an empty one without blockers, keeps the base record
  // unchanged. An empty but blocked cell goes on, so that its blockers can still be hit.
  if (cellCtrl.IsUndefined() || !cellCtrl.IsAvailable() || (cellCtrl.IsEmpty() && !cellCtrl.IsBlocked())) return data;
  // Only blockers not immune to a monster's hit are collected; the list may be empty when it is
  // handed on.
  std::vector<IBlockCtrl*> unblock;
  for (auto* ctrl : cellCtrl.ShapeBlockCtrls())
    if (!ctrl->EffectCtrl().IsImmunityTo(ShapeType::Monster)) unblock.push_back(ctrl);
  CollapseDataGenerator->GenerateUnblockTo(*data, std::move(unblock));
  // An iced monster stays; the hit only takes its blockers.
  if (cellCtrl.EffectStack().Contains(CellEffectType::Ice)) return data;
  // The checks stop at the first success, so a required resource comes before a builder's order,
  // and that before the inventory. Blowing up is left for when all three refuse.
  if (CollapseDataGenerator->TryGenerateRequiredResourceTo(*data) ||
      CollapseDataGenerator->TryGenerateOrderForBuilderTo(*data) || CollapseDataGenerator->TryGenerateToInventoryTo(*data))
    return data;
  CollapseDataGenerator->GenerateBlowUpTo(*data);
  return data;
}

void MonsterCollapser::PlayCollapseSound(ShapeType) { SoundMng->PlaySound(TypeAudio::BOMB_SOUND, false, false); }

// ---- crystal

void CrystalCollapser::GenerateCollapseDatas(const CellsMatch& match, StructuredCollapseDatas& structuredCollapseDatas,
                                             CollapseDataList& collapseDatas) {
  structuredCollapseDatas = StructuredCollapseDatas{};
  collapseDatas.clear();
  bool tryGoals = true;
  int32_t toCollect = 0;
  for (auto* cell : match.Sources()) {
    auto data = GenerateCollapseData(*cell);
    // Once one crystal is refused by both goals, the later ones are no longer offered to them in
    // this match.
    if (tryGoals) {
      if (CollapseDataGenerator->TryGenerateRequiredResourceTo(*data) ||
          CollapseDataGenerator->TryGenerateOrderForBuilderTo(*data)) {
        AddToStructured(structuredCollapseDatas, data);
        collapseDatas.push_back(std::move(data));
        continue;
      }
      // Only whole triples of what the goals left over pay crystals.
      tryGoals = false;
      // collapseDatas holds just the crystals the goals took, so the current one counts among the
      // rest. With 8 sources and 1 taken, 7 / 3 * 3 = 6 go to crystals and the last one blows up.
      // With fewer than 3 left the result is 0 and all of them blow up.
      toCollect = (match.SourcesCount() - static_cast<int32_t>(collapseDatas.size())) / 3 * 3;
    }
    if (toCollect > 0) {
      CollapseDataGenerator->GenerateToCrystalsTo(*data);
      --toCollect;
    } else {
      CollapseDataGenerator->GenerateBlowUpTo(*data);
    }
    // This has to come before the move below, which leaves `data` empty.
    AddToStructured(structuredCollapseDatas, data);
    collapseDatas.push_back(std::move(data));
  }
}

void CrystalCollapser::PlayCollapseSound(ShapeType) {
  SoundMng->PlaySound(TypeAudio::COLLAPSE_CRYSTAL_SOUND, false, false);
}

void CrystalCollapser::PlayCollapseMoveSound(ShapeType) {
  SoundMng->PlaySound(TypeAudio::COLLAPSE_CRYSTAL_MOVE_SOUND, false, false);
}

// ---- box

void BoxCollapser::GenerateCollapseDatas(const CellsMatch& match, StructuredCollapseDatas& structuredCollapseDatas,
                                         CollapseDataList& collapseDatas) {
  structuredCollapseDatas = StructuredCollapseDatas{};
  collapseDatas.clear();
  // Settled once for the whole match: 3 sources give 3 rewards, 2 sources give none. Goals and
  // orders are not tried here.
  const bool reward = match.SourcesCount() >= 3;
  for (auto* cell : match.Sources()) {
    auto data = GenerateCollapseData(*cell);
    if (reward)
      CollapseDataGenerator->GenerateBoxRewardTo(*data);
    else
      CollapseDataGenerator->GenerateBlowUpTo(*data);
    AddToStructured(structuredCollapseDatas, data);
    collapseDatas.push_back(std::move(data));
  }
}

void BoxCollapser::PlayCollapseSound(ShapeType) { SoundMng->PlaySound(TypeAudio::COLLAPSE_CRYSTAL_SOUND, false, false); }

void BoxCollapser::PlayCollapseMoveSound(ShapeType) {
  SoundMng->PlaySound(TypeAudio::COLLAPSE_CRYSTAL_MOVE_SOUND, false, false);
}

// ---- gul

CollapseDataPtr GulCollapser::GenerateCollapseData(ICellCtrl& cellCtrl) {
  auto data = BaseCollapser::GenerateCollapseData(cellCtrl);
  // When either goal takes the piece, the record is returned before a move is added, so one gul is
  // not paid twice.
  if (CollapseDataGenerator->TryGenerateRequiredResourceTo(*data) || CollapseDataGenerator->TryGenerateOrderForBuilderTo(*data))
    return data;
  // Whatever the game state: a gul of a gul match always pays its move.
  CollapseDataGenerator->GenerateToMovesTo(*data);
  return data;
}

void GulCollapser::PlayCollapseSound(ShapeType) { SoundMng->PlaySound(TypeAudio::COLLAPSE_GUL_SOUND, false, false); }

void GulCollapser::PlayCollapseMoveSound(ShapeType) { SoundMng->PlaySound(TypeAudio::COLLAPSE_GUL_SOUND, false, false); }
