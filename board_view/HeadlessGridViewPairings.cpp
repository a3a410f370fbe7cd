// The headless answers of the pairing animations: the drawn view's lengths,
// from the timings table and the board clip lengths, with one log line each.

#include <algorithm>
#include <string>

#include "board/ICellCtrl.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/HeadlessGridView.h"
#include "framework/animation/AnimationManager.h"

namespace {

// The scotch's roll expands, then reduces: that is its tween's length.
float ScotchTween(const framework::AnimationManager& a) {
  return a.ScotchActivationExpandDuration() + a.ScotchActivationReduceDuration();
}

std::string At(const ICellCtrl& cellCtrl) { return cellCtrl.Position().ToString(); }

void Play(const GridView::SoundAction& action) {
  if (action) action();
}

}  // namespace

void HeadlessGridView::BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl& rollHTargetCell,
                                            ICellCtrl& tailHTargetCell, ICellCtrl& rollVTargetCell,
                                            ICellCtrl& tailVTargetCell, float& delay, float& duration) {
  SpecialLog.push_back("ScotchCross " + At(scotchCellCtrl) + " roll " + At(rollHTargetCell) + " tail " +
                       At(tailHTargetCell) + " roll " + At(rollVTargetCell) + " tail " + At(tailVTargetCell));
  DetachIfShown(scotchCellCtrl, false);
  auto& a = Anim();
  delay = a.ScotchGatheringDelay();
  duration = ScotchTween(a) + a.ScotchAfterActivationDelay();
}

void HeadlessGridView::BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData& effectDataH,
                                        const RailsEffectData& effectDataV, float& delay, float& duration) {
  SpecialLog.push_back("RailsCross " + At(railsCellCtrl) + " tails " + std::to_string(effectDataH.Tails.size()) +
                       "+" + std::to_string(effectDataV.Tails.size()));
  DetachIfShown(railsCellCtrl, false);
  auto& a = Anim();
  const float clip = board_view::RailsRailsActivationClip / a.AnimationSpeedMod();
  delay = std::max(0.0f, clip - a.RailsGatheringDelay());
  duration = clip + a.ScotchActivationExpandDuration() + a.ScotchAfterActivationDelay();
}

std::vector<float> HeadlessGridView::BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                       ICellCtrl& firstScotchTargetCell,
                                                       ICellCtrl& secondScotchTargetCell) {
  SpecialLog.push_back("ScotchRails " + At(cellCtrl) + " to " + At(firstScotchTargetCell) + " and " +
                       At(secondScotchTargetCell) + " tails " + std::to_string(railsEffectData.Tails.size()));
  DetachIfShown(cellCtrl, false);
  auto& a = Anim();
  return {a.ScotchGatheringDelay(), ScotchTween(a) + board_view::RailsHActivationClip / a.AnimationSpeedMod()};
}

std::vector<float> HeadlessGridView::BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl& rollTargetCell,
                                                          ICellCtrl& tailTargetCell, SoundAction rocketSoundAction,
                                                          SoundAction bombSoundAction) {
  SpecialLog.push_back("ScotchFirework " + At(cellCtrl) + " roll " + At(rollTargetCell) + " tail " +
                       At(tailTargetCell));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  auto& a = Anim();
  const float rolling = a.ScotchGatheringDelay();
  return {rolling, rolling + a.FireworkRocketFlyingDefaultDuration(),
          rolling + ScotchTween(a) + a.ScotchAfterActivationDelay()};
}

void HeadlessGridView::BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                           SoundAction rocketSoundAction, SoundAction bombSoundAction, float& delay,
                                           float& duration) {
  SpecialLog.push_back("RailsFirework " + At(cellCtrl) + " tails " + std::to_string(railsEffectData.Tails.size()));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  auto& a = Anim();
  // The rockets of the area go one after another and land one flight later.
  delay = a.FireworkRocketFlyingDefaultDuration() +
          static_cast<float>(board_view::FireworkRockets - 1) * a.FireworkRocketLaunchInterval();
  duration = delay + 0.9f * a.ScotchActivationExpandDuration();
}

std::vector<float> HeadlessGridView::BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                          const NeighborCellMap& neighborToCellCtrl,
                                                          ICellCtrl& profitChild) {
  SpecialLog.push_back("RailsPropeller " + At(cellCtrl) + " gathers " + std::to_string(neighborToCellCtrl.size()) +
                       " to " + At(profitChild) + " tails " + std::to_string(railsEffectData.Tails.size()));
  DetachIfShown(cellCtrl, false);
  auto& a = Anim();
  const float start = board_view::PropellerActivationClip / a.AnimationSpeedMod();
  const float gathered = start + a.PropellerFlyingToLastChildDuration() + a.RailsPropellerProfitCellGatherDelay();
  return {a.PropellerGatheringDelay(), start + a.RailsPropellerRailsDelay(), gathered,
          gathered + a.RailsPropellerAfterProfitCellGatherDelay()};
}

void HeadlessGridView::BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction,
                                              SoundAction bombSoundAction, float& superDelay, float& superDuration) {
  SpecialLog.push_back("FireworkFirework " + At(cellCtrl));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  auto& a = Anim();
  superDelay = superDuration =
      a.FireworkRocketFlyingDefaultDuration() +
      static_cast<float>(board_view::FireworkFireworkRockets - 1) * a.FireworkFireworkRocketLaunchInterval();
}

void HeadlessGridView::BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                                ICellCtrl& profitChild, const NeighborCellMap& profitNeighborToCellCtrl,
                                                float& delay, float& duration) {
  SpecialLog.push_back("PropellerPropeller " + At(cellCtrl) + " gathers " + std::to_string(neighborToCellCtrl.size()) +
                       " to " + At(profitChild) + " around " + std::to_string(profitNeighborToCellCtrl.size()));
  DetachIfShown(cellCtrl, false);
  auto& a = Anim();
  delay = a.PropellerGatheringDelay();
  duration = board_view::PropellerActivationClip / a.AnimationSpeedMod() + a.PropPropSecondGatheringDelay() +
             a.PropellerFlyingToLastChildDuration();
}

void HeadlessGridView::BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl& profitChild,
                                               SoundAction rocketSoundAction, SoundAction bombSoundAction,
                                               float& delay, float& duration) {
  SpecialLog.push_back("PropellerFirework " + At(cellCtrl) + " to " + At(profitChild));
  DetachIfShown(cellCtrl, false);
  Play(rocketSoundAction);
  Play(bombSoundAction);
  auto& a = Anim();
  delay = a.PropellerFireworkGatheringDelay();
  duration = delay + a.PropellerFireworkRocketFlyingToCellDuration();
}

float HeadlessGridView::BlowUpShapeByPropellerFireworkSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  SpecialLog.push_back("ByPropellerFirework " + At(cellCtrl));
  Play(soundAction);
  DetachIfShown(cellCtrl, false);
  return board_view::ShapeByPropellerFireworkDuration;
}

void HeadlessGridView::JoinSpawnShape(ICellCtrl& cellCtrl, ShapeType type, float, float) {
  SpecialLog.push_back("Join " + std::string(framework::EnumToString(type)) + " " + At(cellCtrl));
  auto& view = CellView(cellCtrl);
  FreeShapeView(view.JoinShapeView());
  view.SetJoinShapeView(TakeShapeView(type));
}
