#pragma once
// One turn of the seeded bot over the headless stand-in level: it takes the
// finder's possible move (drawn from the look-ahead stream), hits its two
// cells and steps frames until the turn has ended. Only the drawn bot game
// plays on it still; the other bot games play through the level scene.

#include <algorithm>
#include <vector>

#include "LevelHarness.h"
#include "devtools/BotMove.h"
#include "engine/Engine.h"

namespace turns_test {

enum class BotTurnResult { Played, NoMove, NoSwap, PairingMissing, Hung };

inline std::vector<ICellCtrl*> SwapOf(const GridCtrl& ctrl, const std::vector<ICellCtrl*>& move) {
  return devtools::SwapOfPossibleMove(ctrl, move);
}

// A pairing of two specials goes off only when its collapser is registered.
inline bool CanCollapse(LevelHarness& level, const std::vector<ICellCtrl*>& swap) {
  if (swap.size() != 2) return true;
  const ShapeType pairing = level.MatchCtrl().TryApplySpecialWedding(*swap[0], *swap[1]);
  return pairing == ShapeType::Undefined || level.Helper().TypeToSpecialCollapser().contains(pairing);
}

// Runs the mix button's shuffle to its end; false when it did not end.
inline bool Shuffle(LevelHarness& level, int maxFrames) {
  auto handle = level.Starter->StartRoutine(level.Helper().ShuffleShapes([]() -> engine::Routine { co_return; }));
  for (int frames = 0; handle.IsRunning() && frames < maxFrames; ++frames) engine::Engine::GetInstance().StepFrames(1);
  return !handle.IsRunning();
}

// Without a possible move the bot presses the mix button. The level shows the
// button again after a shuffle that left no move and gives up after its limit
// of failed attempts; so does the bot (the level would also plant a move).
inline BotTurnResult PlayBotTurn(LevelHarness& level, int maxFrames = 20000, int* framesTaken = nullptr) {
  auto move = level.MatchCtrl().FindPossibleMatch();
  for (int32_t shuffles = 0; move.empty() && shuffles < GameStateCtrl::MaxFailedAttemptsToMakeAMatch; ++shuffles) {
    if (!Shuffle(level, maxFrames)) return BotTurnResult::Hung;
    move = level.MatchCtrl().FindPossibleMatch();
  }
  if (move.empty()) return BotTurnResult::NoMove;
  const auto swap = SwapOf(level.GridCtrl(), move);
  if (swap.empty()) return BotTurnResult::NoSwap;
  if (!CanCollapse(level, swap)) return BotTurnResult::PairingMissing;
  auto& starter = *level.Starter;
  for (auto* c : swap) starter.Recognizer->TryAddHit(*c, nullptr, nullptr);
  starter.State = TurnStarter::TurnState::Hits;
  const int ended = level.TurnsEnded;
  int frames = 0;
  while ((level.TurnsEnded == ended || starter.IsProcess()) && frames < maxFrames) {
    engine::Engine::GetInstance().StepFrames(1);
    ++frames;
  }
  if (framesTaken) *framesTaken = frames;
  return frames >= maxFrames ? BotTurnResult::Hung : BotTurnResult::Played;
}

}  // namespace turns_test
