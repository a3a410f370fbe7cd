#pragma once
// What the drawn bot game still takes from the stand-in's bot games: the
// parts under every gravity, as the scene bot gives them.

#include "../support/SceneBot.h"

namespace turns_test {

using scene_bot::WithEveryGravity;

}  // namespace turns_test
