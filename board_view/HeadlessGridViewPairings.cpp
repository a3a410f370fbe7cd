// The headless answers of the pairing animations: the drawn view's lengths,
// from the timings table and the board clip lengths, with one log line each.

#include <string>

#include "board/ICellCtrl.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/HeadlessGridView.h"
#include "board_view/PairingTimings.h"
#include "board_view/PieceTemplates.h"
#include "framework/animation/AnimationManager.h"

namespace {

// Uses the cell's board position as text, giving log parts such as "(4;4)". Tests may compare
// whole log lines, so a change of this format changes every line built with it.
std::string At(const ICellCtrl& cellCtrl) { return cellCtrl.Position().ToString(); }

// Sounds are optional: an unset action is skipped, as calling an empty function would throw. A set
// one runs right here, so its effects are visible before the pairing method returns.
void Play(const GridView::SoundAction& action) {
  if (action) action();
}

}  // namespace

// Logs, lets go of the piece, then reads both times from the timings table. The horizontal pair
// comes first in the line: a cross at (4;4) may read "ScotchCross (4;4) roll (4;8) tail (4;0) roll
// (8;4) tail (0;4)". The order is the only thing telling the pairs apart.
void HeadlessGridView::BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl& rollHTargetCell,
                                            ICellCtrl& tailHTargetCell, ICellCtrl& rollVTargetCell,
                                            ICellCtrl& tailVTargetCell, float& delay, float& duration) {
  SpecialLog.push_back("ScotchCross " + At(scotchCellCtrl) + " roll " + At(rollHTargetCell) + " tail " +
                       At(tailHTargetCell) + " roll " + At(rollVTargetCell) + " tail " + At(tailVTargetCell));
  // False picks the main picture, not the join one. This happens at once, while the returned times
  // still describe the full length of the drawn animation.
  DetachIfShown(scotchCellCtrl, false);
  const auto stages = board_view::pairing_timings::ScotchCross(Anim());
  delay = stages.delay;
  duration = stages.duration;
}

void HeadlessGridView::BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData& effectDataH,
                                        const RailsEffectData& effectDataV, float& delay, float& duration) {
  // The two tail counts stay separate, horizontal before vertical: two tails across and one down
  // give "tails 2+1", not 3.
  SpecialLog.push_back("RailsCross " + At(railsCellCtrl) + " tails " + std::to_string(effectDataH.Tails.size()) +
                       "+" + std::to_string(effectDataV.Tails.size()));
  DetachIfShown(railsCellCtrl, false);
  const auto stages = board_view::pairing_timings::RailsCross(Anim());
  delay = stages.delay;
  duration = stages.duration;
}

std::vector<float> HeadlessGridView::BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                       ICellCtrl& firstScotchTargetCell,
                                                       ICellCtrl& secondScotchTargetCell) {
  SpecialLog.push_back("ScotchRails " + At(cellCtrl) + " to " + At(firstScotchTargetCell) + " and " +
                       At(secondScotchTargetCell) + " tails " + std::to_string(railsEffectData.Tails.size()));
  DetachIfShown(cellCtrl, false);
  // This pairing has more than one moment to report, so it answers with the table's list of times
  // instead of a delay and a duration. The order of the list is set by the timings function and
  // passed on unchanged.
  return board_view::pairing_timings::ScotchRails(Anim());
}

std::vector<float> HeadlessGridView::BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl& rollTargetCell,
                                                          ICellCtrl& tailTargetCell, SoundAction rocketSoundAction,
                                                          SoundAction bombSoundAction) {
  SpecialLog.push_back("ScotchFirework " + At(cellCtrl) + " roll " + At(rollTargetCell) + " tail " +
                       At(tailTargetCell));
  DetachIfShown(cellCtrl, false);
  // Both sounds are played back to back inside the call, with no wait for the rockets' flight, so
  // a test sees each given action run once per activation rather than once per rocket.
  Play(rocketSoundAction);
  Play(bombSoundAction);
  // The rocket count feeds into the timing, and it comes from the shared piece templates so that
  // the headless lengths follow if that number changes.
  return board_view::pairing_timings::ScotchFirework(Anim(), board_view::PieceTemplates::PairingRocketCount);
}

void HeadlessGridView::BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                           SoundAction rocketSoundAction, SoundAction bombSoundAction, float& delay,
                                           float& duration) {
  SpecialLog.push_back("RailsFirework " + At(cellCtrl) + " tails " + std::to_string(railsEffectData.Tails.size()));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  const auto stages = board_view::pairing_timings::RailsFirework(Anim(), board_view::PieceTemplates::PairingRocketCount);
  delay = stages.delay;
  duration = stages.duration;
}

std::vector<float> HeadlessGridView::BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                          const NeighborCellMap& neighborToCellCtrl,
                                                          ICellCtrl& profitChild) {
  SpecialLog.push_back("RailsPropeller " + At(cellCtrl) + " gathers " + std::to_string(neighborToCellCtrl.size()) +
                       " to " + At(profitChild) + " tails " + std::to_string(railsEffectData.Tails.size()));
  DetachIfShown(cellCtrl, false);
  // An undefined profitChild means there is no target cell to fly to, and the table is told so.
  // The cell is a reference and is logged either way, so the caller passes an undefined cell, not
  // a null pointer.
  return board_view::pairing_timings::RailsPropeller(Anim(), !profitChild.IsUndefined());
}

void HeadlessGridView::BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction,
                                              SoundAction bombSoundAction, float& superDelay, float& superDuration) {
  SpecialLog.push_back("FireworkFirework " + At(cellCtrl));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  const auto stages = board_view::pairing_timings::FireworkFirework(Anim());
  superDelay = stages.delay;
  superDuration = stages.duration;
}

// The neighbour maps affect only the log, and only by size: nine cells gathered and four around
// the target give "gathers 9 to (r;c) around 4". The times depend on the manager and on whether a
// target exists.
void HeadlessGridView::BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                                ICellCtrl& profitChild, const NeighborCellMap& profitNeighborToCellCtrl,
                                                float& delay, float& duration) {
  SpecialLog.push_back("PropellerPropeller " + At(cellCtrl) + " gathers " + std::to_string(neighborToCellCtrl.size()) +
                       " to " + At(profitChild) + " around " + std::to_string(profitNeighborToCellCtrl.size()));
  DetachIfShown(cellCtrl, false);
  const auto stages = board_view::pairing_timings::PropellerPropeller(Anim(), !profitChild.IsUndefined());
  delay = stages.delay;
  duration = stages.duration;
}

void HeadlessGridView::BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl& profitChild,
                                               SoundAction rocketSoundAction, SoundAction bombSoundAction,
                                               float& delay, float& duration) {
  SpecialLog.push_back("PropellerFirework " + At(cellCtrl) + " to " + At(profitChild));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  // The flag is true when there is a real target, the negation of IsUndefined; passing IsUndefined
  // directly would swap the two timings.
  const auto stages = board_view::pairing_timings::PropellerFirework(Anim(), !profitChild.IsUndefined());
  delay = stages.delay;
  duration = stages.duration;
}

// Answers a fixed length rather than one from the animation manager. The sound runs before the
// picture is detached, the reverse of the pairing methods above, so the action still finds the
// piece in its cell.
float HeadlessGridView::BlowUpShapeByPropellerFireworkSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  SpecialLog.push_back("ByPropellerFirework " + At(cellCtrl));
  Play(soundAction);
  DetachIfShown(cellCtrl, false);
  return board_view::ShapeByPropellerFireworkDuration;
}

// Fills the join slot and leaves the main picture untouched. The local coordinates are ignored, as
// nothing is drawn.
void HeadlessGridView::JoinSpawnShape(ICellCtrl& cellCtrl, ShapeType type, float, float) {
  SpecialLog.push_back("Join " + std::string(framework::EnumToString(type)) + " " + At(cellCtrl));
  auto& view = CellView(cellCtrl);
  // The old join picture must be given back before its pointer is overwritten, since the cell does
  // not own it and the slot is where this method finds it. For a cell without one, this passes
  // null.
  FreeShapeView(view.JoinShapeView());
  view.SetJoinShapeView(TakeShapeView(type));
}
