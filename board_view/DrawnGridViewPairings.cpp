// The pairings on the drawn board: a burst on the pairing's cell and the
// shared stage timings, so the board waits exactly as headless.

#include "board/ICellCtrl.h"
#include "board_view/DrawnGridView.h"
#include "board_view/PairingTimings.h"

namespace board_view {

namespace {

void Play(const GridView::SoundAction& action) {
  if (action) action();
}

}  // namespace

void DrawnGridView::BurstPairing(ICellCtrl& cellCtrl) {
  IDrawnCellView& cellView = CellView(cellCtrl);
  if (specialShapeBlowUpEffectViewPool)
    PlayAdditionalEffectSimultaneous(cellView, *specialShapeBlowUpEffectViewPool->Pop());
  if (cellView.ShapeSpriteView()) DetachShape(cellCtrl, false, true);
}

void DrawnGridView::BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl&, ICellCtrl&, ICellCtrl&, ICellCtrl&,
                                         float& delay, float& duration) {
  BurstPairing(scotchCellCtrl);
  const auto stages = pairing_timings::ScotchCross(AnimationMng());
  delay = stages.delay;
  duration = stages.duration;
}

void DrawnGridView::BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData&, const RailsEffectData&,
                                     float& delay, float& duration) {
  BurstPairing(railsCellCtrl);
  const auto stages = pairing_timings::RailsCross(AnimationMng());
  delay = stages.delay;
  duration = stages.duration;
}

std::vector<float> DrawnGridView::BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData&, ICellCtrl&,
                                                    ICellCtrl&) {
  BurstPairing(cellCtrl);
  return pairing_timings::ScotchRails(AnimationMng());
}

std::vector<float> DrawnGridView::BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl&, ICellCtrl&,
                                                       SoundAction rocketSoundAction, SoundAction bombSoundAction) {
  BurstPairing(cellCtrl);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  return pairing_timings::ScotchFirework(AnimationMng());
}

void DrawnGridView::BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData&, SoundAction rocketSoundAction,
                                        SoundAction bombSoundAction, float& delay, float& duration) {
  BurstPairing(cellCtrl);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  const auto stages = pairing_timings::RailsFirework(AnimationMng());
  delay = stages.delay;
  duration = stages.duration;
}

std::vector<float> DrawnGridView::BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData&,
                                                       const NeighborCellMap&, ICellCtrl&) {
  BurstPairing(cellCtrl);
  return pairing_timings::RailsPropeller(AnimationMng());
}

void DrawnGridView::BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction,
                                           SoundAction bombSoundAction, float& superDelay, float& superDuration) {
  BurstPairing(cellCtrl);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  const auto stages = pairing_timings::FireworkFirework(AnimationMng());
  superDelay = stages.delay;
  superDuration = stages.duration;
}

void DrawnGridView::BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap&, ICellCtrl&,
                                             const NeighborCellMap&, float& delay, float& duration) {
  BurstPairing(cellCtrl);
  const auto stages = pairing_timings::PropellerPropeller(AnimationMng());
  delay = stages.delay;
  duration = stages.duration;
}

void DrawnGridView::BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl&, SoundAction rocketSoundAction,
                                            SoundAction bombSoundAction, float& delay, float& duration) {
  BurstPairing(cellCtrl);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  const auto stages = pairing_timings::PropellerFirework(AnimationMng());
  delay = stages.delay;
  duration = stages.duration;
}

}  // namespace board_view
