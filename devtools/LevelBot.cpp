/*
 * Plays a running level from outside by feeding cells to the turn starter and stepping the engine
 * one frame at a time. PlayBotToEnd repeats PlayBotStep, which waits, shuffles or passes a swap to
 * PlayHits; PlayBotSwap reaches PlayHits with cells the caller chose. The level controller is
 * looked up again after each frame, because a frame may end the scene and leave the old pointer
 * dangling.
 */
#include "devtools/LevelBot.h"

#include <vector>

#include "devtools/BotMove.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "match/BaseRecognizer.h"

namespace devtools {

namespace {
LevelGameCtrl* Current() {
  auto* parts = level_scene::Current();
  return parts ? parts->Ctrl : nullptr;
}
void Step() { engine::Engine::GetInstance().StepFrames(1); }

// The cells into the bot's recognizer, then frames until the turn is over.
BotStep PlayHits(LevelGameCtrl& level, const std::vector<ICellCtrl*>& cells, int maxFrames) {
  auto& starter = level.Starter();
  starter.SetMode(TurnStarter::TurnMode::Bot);
  for (auto* cell : cells) starter.Recognizer->TryAddHit(*cell, nullptr, nullptr);
  starter.State = TurnStarter::TurnState::Hits;
  level.OnTurnHitting();
  // Read after the hits are handed over, so only a turn counted during the frames below can end
  // the wait.
  const int before = level.TurnsProcessed();
  for (int frames = 0; frames < maxFrames; ++frames) {
    Step();
    LevelGameCtrl* ctrl = Current();
    if (!ctrl) return BotStep::Left;
    // A changed count is not enough: the starter must also have finished processing.
    if (ctrl->TurnsProcessed() != before && !ctrl->Starter().IsProcess()) return BotStep::Played;
  }
  return BotStep::Hung;
}
}  // namespace

void UseBotMode(LevelGameCtrl& ctrl) {
  ctrl.Starter().DefaultSimpleMode = TurnStarter::TurnMode::Bot;
  ctrl.Starter().ResetMode();
}

BotStep PlayBotStep(int maxFrames) {
  LevelGameCtrl* ctrl = Current();
  if (!ctrl) return BotStep::Left;
  auto& starter = ctrl->Starter();
  if (!starter.UpToAcceptInput()) {
    Step();
    return Current() ? BotStep::Waited : BotStep::Left;
  }
  auto move = ctrl->MatchCtrl().FindPossibleMatch();
  if (move.empty()) {
    ctrl->OnClickMixButton();
    for (int frames = 0; frames < maxFrames; ++frames) {
      Step();
      ctrl = Current();
      if (!ctrl) return BotStep::Left;
      // A level that gives up stops the clock behind its no-matches dialog,
      // with the shuffle's input block still held: the shuffle is over.
      if (ctrl->Starter().UpToAcceptInput() || !ctrl->IsGameStatePlay() || engine::Time::TimeScale() == 0.0f)
        return BotStep::Shuffled;
    }
    return BotStep::Hung;
  }
  const auto swap = SwapOfPossibleMove(ctrl->GridCtrl(), move);
  // A move that yields no swap costs one frame and is looked for afresh on the next step.
  if (swap.empty()) {
    Step();
    return BotStep::Waited;
  }
  return PlayHits(*ctrl, swap, maxFrames);
}

BotStep PlayBotSwap(ICellCtrl& from, ICellCtrl& to, int maxFrames) {
  LevelGameCtrl* ctrl = Current();
  if (!ctrl) return BotStep::Left;
  if (!ctrl->Starter().UpToAcceptInput()) {
    Step();
    return Current() ? BotStep::Waited : BotStep::Left;
  }
  return PlayHits(*ctrl, {&from, &to}, maxFrames);
}

int PlayBotToEnd(int maxSteps) {
  int turns = 0;
  // Waits and shuffles use up steps without adding turns: 600 steps with 500 waits and 10 shuffles
  // give at most 90 turns.
  for (int steps = 0; steps < maxSteps; ++steps) {
    LevelGameCtrl* ctrl = Current();
    if (!ctrl || !ctrl->IsGameStatePlay()) break;
    const BotStep step = PlayBotStep();
    if (step == BotStep::Played) ++turns;
    if (step == BotStep::Left || step == BotStep::Hung) break;
  }
  return turns;
}

}  // namespace devtools
