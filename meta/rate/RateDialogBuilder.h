#pragma once
// The three layouts of the rate dialog, built under a scene's canvas (laid
// out for the 720 x 1280 reference screen) and hidden:
// - Default: the prompts, a low-rating and a high-rating button, Later;
// - Clouds: the prompts among clouds, five stars to tap, Later;
// - Molly: Molly asks, five stars to tap, Later.
// The store id and the feedback form come from the setting "Config/rate_app".

#include "engine/Transform.h"
#include "meta/RateAppDialog.h"

namespace rate {

RateAppDialog* BuildRateAppDialog(engine::Transform* canvas, RateAppDialog::RateDialogType type);

}  // namespace rate
