#pragma once
// The developer scene "bot": the bot's controls (bot level, plays per level,
// extra passes, almost-win percentage), the level list and Start, and the
// bot's overlay with its busy indicator, which stays across scene loads.

namespace devtools {

void BuildBotScene();
void RegisterBotScene();

}  // namespace devtools
