#pragma once
// The base of the tutorials that show a special piece: the step that dims
// the board, opens the first special piece and its free neighbours, and
// says what the piece does. Its progress is the scenario value "super":
// 0 before the step, 1 while it is shown, 2 after it.

#include "level/scenario/AbstractScenario.h"

class AbstractSuperElementTutorial : public AbstractScenario {
 public:
  static constexpr const char* SuperValue = "super";

  bool IsTutorial() const override { return true; }

  // Shows the step once, in play, when a special piece is on the board.
  void TryShowSuperElementTutorial();
  void HideSuperElementTutorial();
};
