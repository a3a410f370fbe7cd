/*
 * Passes the fixture's two bot calls on to devtools, so the fixture header includes no bot code.
 */
#include "LevelSceneFixture.h"

#include "devtools/LevelBot.h"

namespace level_test {

bool LevelSceneTest::BotTurn(int maxFrames) { return devtools::PlayBotStep(maxFrames) == devtools::BotStep::Played; }

int LevelSceneTest::PlayToEnd(int maxTurns) { return devtools::PlayBotToEnd(maxTurns); }

}  // namespace level_test
