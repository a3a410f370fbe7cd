/*
 * Gives the pet scene's scenarios their shared steps: linking to the scene, showing hints with a
 * click action, comparing step variables and reporting a tutorial's start and end. Hints and
 * reports go through the link to the scene and its UI, so Init must come before them.
 */
#include "pet/PetScenario.h"

#include "level/scenario/ScenarioHintDialog.h"

// Room1Carpet becomes SlotButton:Room1Carpet.
std::string pet_controls::SlotButton(const std::string& location) { return "SlotButton:" + location; }

void AbstractPetScenario::Init(PetScenarioLinkCtrl linkCtrl) {
  // Stored before the hook runs, because an OnInited override may already reach for Scene() or
  // Ui().
  linkCtrl_ = linkCtrl;
  OnInited();
}

void AbstractPetScenario::ShowHint(engine::Vector3 position, engine::Vector3 cursorOffset, engine::Vector2 size,
                                   HintCursor cursor, float cursorPosition, HintCharacterType characterType,
                                   LanguageManager::TextPlace textPlace, bool adjust,
                                   std::function<void()> onClickAction, bool clickActionOverTheShadowOverlay) {
  const engine::Rect rect = adjust ? Ui().HudSafeRect() : engine::Rect{};
  ShowHint(ScenarioHintDialog::CreateDialogData(position, cursorOffset, size, cursor, cursorPosition, characterType,
                                                adjust, rect),
           textPlace, std::move(onClickAction), clickActionOverTheShadowOverlay);
}

void AbstractPetScenario::ShowHint(const HintDialogData& hintData, LanguageManager::TextPlace textPlace,
                                   std::function<void()> onClickAction, bool clickActionOverTheShadowOverlay) {
  // Stays empty without an action; the click catcher is then left alone and the dialog receives an
  // empty function.
  std::function<void()> wrapped;
  if (onClickAction) {
    // The first click hides the catcher before the action runs, so a second
    // click finds nothing to run.
    wrapped = [this, action = std::move(onClickAction)] {
      DisableAllScreenClick();
      action();
    };
    EnableAllScreenClick(wrapped, clickActionOverTheShadowOverlay);
  }
  // The dialog gets the same wrapper as the catcher, so running the action from either one turns
  // the catcher off.
  Ui().ShowScenarioHintDialog(hintData, textPlace, wrapped);
}

bool AbstractPetTutorialScenario::CheckVar(Var variable, int32_t value, Check check) const {
  const int32_t v = GetVar(variable);
  // With the variable at 2 and value 3, NEq, Les and LesOrEq hold.
  switch (check) {
    case Check::Eq: return v == value;
    case Check::NEq: return v != value;
    case Check::Gr: return v > value;
    case Check::Les: return v < value;
    case Check::GrOrEq: return v >= value;
    case Check::LesOrEq: return v <= value;
  }
  // Reached only by a value outside Check.
  return false;
}

void AbstractPetTutorialScenario::OnTutorialStart(PetTutorialType type) {
  Scene().Analytics().Enqueue({"pet_tutorial_start", {{"TutorialName", framework::EnumToString(type)}}});
}

void AbstractPetTutorialScenario::OnTutorialDone(PetTutorialType type) {
  Scene().Analytics().Enqueue({"pet_tutorial_done", {{"TutorialName", framework::EnumToString(type)}}});
  Scene().OnTutorialDone(type);  // may replace this scenario: nothing may follow
}
