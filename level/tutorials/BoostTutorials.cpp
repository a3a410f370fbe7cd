/*
 * Runs the boost tutorials from level events. Each hands out one temporary boost at game start,
 * bars the other boosts and points at the button. The add-moves tutorial ends as soon as its boost
 * starts being used, while the aimed ones move on to a target step and end when the matching turn
 * is processed. The completed value guards those transitions, so late or repeated events change
 * nothing.
 */
#include "level/tutorials/BoostTutorials.h"

#include "items/ItemType.h"
#include "level/tutorials/TutorialSteps.h"

namespace {

constexpr AbstractScenario::BoostType kBoosts[]{AbstractScenario::BoostType::GetResources,
                                                AbstractScenario::BoostType::AddMoves,
                                                AbstractScenario::BoostType::Dynamite};

}  // namespace

// ---- add moves

void BoostAddMovesTutorial::OnLevelSceneStarted() {
  AbstractScenario::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, 0);
}

void BoostAddMovesTutorial::OnLevelGameStarted() {
  ActivateShadowOverlay(true);
  SetItemsEnabled(false, true, false);
  GiveTemporaryBoost(BoostType::AddMoves, 1);
  SetBoostAllowability(BoostType::GetResources, false);
  SetBoostAllowability(BoostType::Dynamite, false);
  HighlightBoostPanel();
  StartFingerHintTap(DefineBoostPosition(BoostType::AddMoves));
  ShowHint(BoostType::AddMoves, HintCursor::RightTop, TextPlace::T_MOLLY_HINT, tutorials::FitBubble);
}

void BoostAddMovesTutorial::OnBoostStartUsing(BoostType boostType) {
  // Other boosts and later uses are ignored, so the finish is logged once.
  if (boostType != BoostType::AddMoves || ScenarioValueGet(CompletedValue) != 0) return;
  SetBoostAllowability(BoostType::GetResources, true);
  SetBoostAllowability(BoostType::Dynamite, true);
  HideHint();
  ScenarioValueSet(CompletedValue, 1);
  UnhiglightBoostPanel();
  HideFinger();
  LogTutorialFinished(TutorialType::BoostAddMovesTutorial);
  Reset();
}

void BoostAddMovesTutorial::OnLeaveLevel() {
  // Takes the gift back only if it was not used; after completion there is nothing left to
  // withdraw.
  if (ScenarioValueGet(CompletedValue) == 0) ResetTemporaryItem(ItemType::Boost, ItemSubtype{BoostType::AddMoves});
  HideFinger();
}

void BoostAddMovesTutorial::Reset() {
  DeactivateShadowOverlay();
  SetItemsEnabled(true, true, true);
}

// ---- the armed and aimed boosts

void BoostTargetTutorial::OnLevelSceneStarted() {
  AbstractScenario::OnLevelSceneStarted();
  ScenarioValueSet(CompletedValue, 0);
}

void BoostTargetTutorial::OnLevelGameStarted() {
  GiveTemporaryBoost(boost_, 1);
  ShowBoostButtonTutorial();
}

void BoostTargetTutorial::AllowOtherBoosts(bool allow) {
  // Covers each boost but this tutorial's own: for dynamite, the get-resources and add-moves
  // boosts are switched.
  for (BoostType other : kBoosts)
    if (other != boost_) SetBoostAllowability(other, allow);
}

void BoostTargetTutorial::ShowBoostButtonTutorial() {
  LogTutorialStarted(analyticsType_);
  AllowOtherBoosts(false);
  ActivateShadowOverlay(true);
  HighlightBoostPanel();
  ShowHint(boost_, HintCursor::RightTop, buttonText_, tutorials::FitBubble);
  StartFingerHintTap(DefineBoostPosition(boost_));
  SetItemsEnabled(false, true, false);
  EnableMatchHints(false);
}

void BoostTargetTutorial::HideBoostButtonTutorial() {
  // The shade comes down here and goes up again in the target step, which then highlights the
  // panel and the available cells.
  DeactivateShadowOverlay();
  HideHint();
  HideFinger();
}

void BoostTargetTutorial::OnBoostStartUsing(BoostType boostType) {
  // Until completion, starting the boost again simply shows the target step again.
  if (boostType != boost_ || ScenarioValueGet(CompletedValue) != 0) return;
  HideBoostButtonTutorial();
  ShowBoostTutorial(boostType);
}

void BoostTargetTutorial::ShowBoostTutorial(BoostType) {
  ActivateShadowOverlay(true);
  HighlightBoostPanel();
  HighlightAllAvailCells();
  ShowTargetHint();
}

void BoostTargetTutorial::HideBoostTutorial() {
  // Dynamite can get here twice, from its turn and from OnBoostUsed. Whichever comes first
  // finishes the tutorial, and the other returns here.
  if (ScenarioValueGet(CompletedValue) != 0) return;
  LogTutorialFinished(analyticsType_);
  AllowOtherBoosts(true);
  // From this point BoosterCanBeCancelled returns true, so the boost can be cancelled normally
  // again.
  ScenarioValueSet(CompletedValue, 1);
  UnhiglightBoostPanel();
  tutorials::ReleaseStep(*this);
}

void BoostTargetTutorial::OnTurnMatchesProcessing(TurnStarter::TurnMode mode) {
  // Turns of another mode, such as an ordinary match, leave the tutorial open.
  if (mode == mode_) HideBoostTutorial();
}

void BoostTargetTutorial::OnLeaveLevel() {
  AbstractScenario::OnLeaveLevel();
  // Done whether or not the tutorial was completed, unlike in the add-moves tutorial.
  ResetTemporaryItem(ItemType::Boost, ItemSubtype{boost_});
}

BoostGetResourcesTutorial::BoostGetResourcesTutorial()
    : BoostTargetTutorial(BoostType::GetResources, TurnStarter::TurnMode::BoostGetResources,
                          TutorialType::BoostGetResourcesTutorial, TextPlace::T_BILL_BOOST_SELECT) {}

void BoostGetResourcesTutorial::ShowTargetHint() {
  // The button sits on the foot of the safe area: the button step's bubble
  // (the default width, which holds this text) fits there, over the button.
  ShowHint(BoostType::GetResources, HintCursor::RightTop, TextPlace::T_BILL_SHAPE_SELECT, tutorials::FitBubble);
}

BoostDynamiteTutorial::BoostDynamiteTutorial()
    : BoostTargetTutorial(BoostType::Dynamite, TurnStarter::TurnMode::BoostDynamite,
                          TutorialType::BoostDynamiteTutorial, TextPlace::T_JOE_BOOST_SELECT) {}

void BoostDynamiteTutorial::OnBoostUsed(BoostType boostType) {
  if (boostType == BoostType::Dynamite) HideBoostTutorial();
}

void BoostDynamiteTutorial::ShowTargetHint() {
  ShowHint(Target.Row, Target.Column, engine::Vector2{0.07f, 0}, HintCursor::Top, 1.0f, HintCharacterType::None,
           TextPlace::T_JOE_SHAPE_SELECT, tutorials::FitBubble);
}
