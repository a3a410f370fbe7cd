/*
 * Counts the player's spendable moves and turns the grid's default gravity whenever a countdown
 * runs out. The shared base counts and reports, while each subclass supplies the period and the
 * next direction through virtual calls. Init has to come first, because it stores the link and
 * fills the countdown; FirstRun then reads the board's starting gravity, from which the two
 * remembering controllers go on. RegisterAll hands over factories, each call of which makes a new
 * controller.
 */
#include "match/StepsCtrls.h"

#include <memory>

#include "board/GridCtrl.h"
#include "content/StepsCtrlRegistry.h"
#include "engine/Random.h"
#include "match/TurnProcessData.h"

void StepsCtrls::GravityStepsCtrl::Init(CurrentLevel::ILinkCtrl* link) {
  linkCtrl = link;
  countSteps = 0;
  stepsToChangeGravity = Period();
}

void StepsCtrls::GravityStepsCtrl::FirstRun() {
  GridCtrl* grid = linkCtrl != nullptr ? linkCtrl->GetGridCtrl() : nullptr;
  if (grid == nullptr) return;
  const GravityDirect gravity = grid->GravityDefault();
  if (auto* indicator = linkCtrl->GetGravityIndicator()) indicator->OnInited(gravity, true);
  if (KeepsCurrentGravity()) currentGravity = gravity;
}

void StepsCtrls::GravityStepsCtrl::OnPlayerStep(TurnStarter::TurnMode mode, bool tryStep) {
  // Trial steps and modes that are not spendable touch neither counter.
  if (!TurnUtils::IsSpendable(mode) || tryStep) return;
  // Not initialised: count nothing rather than switch on a missing board.
  GridCtrl* grid = linkCtrl != nullptr ? linkCtrl->GetGridCtrl() : nullptr;
  if (grid == nullptr) return;
  IGravityIndicator* indicator = linkCtrl->GetGravityIndicator();
  ++countSteps;
  --stepsToChangeGravity;
  // With a period of 3 the moves bring the countdown to 2, 1 and 0: the indicator hears 2/3, then
  // 1/3, and the third move changes the gravity. With a period of 1 the first move already reaches
  // 0, so no progress is reported.
  if (stepsToChangeGravity > 0) {
    if (indicator != nullptr)
      indicator->OnGravityProgressChanged(static_cast<float>(stepsToChangeGravity) / static_cast<float>(Period()));
    return;
  }
  const GravityDirect next = NextGravity(currentGravity);
  grid->SetGravityDefault(next);
  stepsToChangeGravity = Period();
  if (KeepsCurrentGravity()) currentGravity = next;
  if (indicator != nullptr) indicator->OnGravityChanged(next);
}

GravityDirect StepsCtrls::StepsCtrl_GravityClockwiseSwitch1Turn::NextGravity(GravityDirect current) {
  switch (current) {
    case GravityDirect::Top: return GravityDirect::Right;
    case GravityDirect::Right: return GravityDirect::Bottom;
    case GravityDirect::Bottom: return GravityDirect::Left;
    case GravityDirect::Left: return GravityDirect::Top;
    case GravityDirect::Undefined: break;
  }
  return GravityDirect::Undefined;
}

// Anything but Top leads to Top, so a start at Left runs Left, Top, Bottom, Top.
GravityDirect StepsCtrls::StepsCtrl_GravityUpDownSwitch2Turn::NextGravity(GravityDirect current) {
  return current == GravityDirect::Top ? GravityDirect::Bottom : GravityDirect::Top;
}

GravityDirect StepsCtrls::StepsCtrl_RandomGravity::NextGravity(GravityDirect) {
  auto& stream = random_ != nullptr ? *random_ : engine::Random::Shared();
  // Top, Left, Right, Bottom: every name but Undefined.
  return static_cast<GravityDirect>(stream.Range(0, static_cast<int>(GravityDirect::Undefined)));
}

void StepsCtrls::RegisterAll() {
  StepsCtrlRegistry::Register(StepsCtrlRegistry::GravityClockwiseSwitch1Turn,
                              [] { return std::make_shared<StepsCtrl_GravityClockwiseSwitch1Turn>(); });
  StepsCtrlRegistry::Register(StepsCtrlRegistry::GravityUpDownSwitch2Turn,
                              [] { return std::make_shared<StepsCtrl_GravityUpDownSwitch2Turn>(); });
  StepsCtrlRegistry::Register(StepsCtrlRegistry::RandomGravity,
                              [] { return std::make_shared<StepsCtrl_RandomGravity>(); });
}
