#include "framework/utilities/UtilitiesRoutines.h"

#include "engine/Time.h"

namespace framework::Utilities {

void FreezeTime() { engine::Time::SetTimeScale(0.0f); }
void ResetTime() { engine::Time::SetTimeScale(1.0f); }

}  // namespace framework::Utilities
