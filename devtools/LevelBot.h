#pragma once
// The level-playing bot's hand on a running level scene: it takes the
// finder's possible move (drawn from the look-ahead stream), puts the two
// cells into the bot's recognizer and steps frames until the turn is over;
// with no move it presses the mix button.

class ICellCtrl;
class LevelGameCtrl;

namespace devtools {

enum class BotStep {
  Played,    // a turn was played to its end
  Shuffled,  // the mix button was pressed and the shuffle has ended
  Waited,    // the board took no input this frame (a spawn, an effect): one frame passed
  Left,      // the scene went away
  Hung,      // the turn did not end within the frame limit
};

// The bot's own turn mode becomes the level's default, as the bot plays.
void UseBotMode(LevelGameCtrl& ctrl);

// One step of the bot on the current level scene (found anew after every
// frame, since a step may leave the scene).
BotStep PlayBotStep(int maxFrames = 20000);

// The bot's swap of two chosen cells (a pairing of specials, say), played
// as PlayBotStep plays the finder's move.
BotStep PlayBotSwap(ICellCtrl& from, ICellCtrl& to, int maxFrames = 20000);

// Steps until the level has left play (won, lost, ended) or `maxSteps` bot
// steps were taken; answers the turns played.
int PlayBotToEnd(int maxSteps = 600);

}  // namespace devtools
