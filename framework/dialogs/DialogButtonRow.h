#pragma once
// The buttons along the foot of a dialog: the shown ones sit side by side,
// centred on the panel, so a lone OK is in the middle and OK with close share
// the row evenly.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace framework {

class DialogButtonRow : public engine::Behaviour {
 public:
  // ---- designer-set: the buttons in row order, and the gap between two.
  std::vector<engine::Ref<engine::RectTransform>> Buttons;
  float Spacing = 10;

  // Places the shown buttons (anchored at the panel's centre); their height
  // on the panel stays.
  void Arrange();
};

}  // namespace framework
