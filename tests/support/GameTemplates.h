#pragma once
// The template registry as the game's start-up leaves it: a test that adds
// templates of its own, or stands in for one of the game's, puts it back so
// the next test sees the game's templates only.

#include "devtools/GameTemplates.h"
#include "engine/Templates.h"

namespace test_support {

inline void RestoreGameTemplates() {
  engine::Templates::Clear();
  game_templates::RegisterAll();
}

}  // namespace test_support
