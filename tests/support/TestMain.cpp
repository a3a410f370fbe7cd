// The one main of every test executable: the game's object templates are
// registered once before the first test, as the game does at start-up.

#include <gtest/gtest.h>

#include "devtools/GameTemplates.h"

namespace {

class GameTemplatesEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { game_templates::RegisterAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new GameTemplatesEnvironment);
  return RUN_ALL_TESTS();
}
