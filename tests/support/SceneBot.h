#pragma once
// The seeded bot's games on the real level scene, beyond what devtools'
// bot does on its own: the level given a gravity controller and a shift as
// the content would give them, the save's last results, the shift played
// through the pointer, and the board checked between turns. Shared by the
// level tests and the turn benchmarks; no test framework in here.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GridCtrl.h"
#include "EveryGravity.h"
#include "content/LevelData.h"
#include "content/StepsCtrlRegistry.h"
#include "content/XMLZonesLoader.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "framework/utilities/Extensions.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "match/StepsCtrls.h"
#include "save/SaveManager.h"

namespace scene_bot {

using test_support::WithEveryGravity;

// A fresh gravity controller, one of the registered ones in turn by seed.
inline std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrlFor(uint64_t seed) {
  StepsCtrls::RegisterAll();
  const auto names = StepsCtrlRegistry::KnownNames();
  if (names.empty()) return nullptr;
  StepsCtrlRegistry::Result result{};
  return StepsCtrlRegistry::Create(names[seed % names.size()], result);
}

// The level's data as the content would have it with a gravity controller
// and a shift: every part lists every gravity's cells, the controller is a
// fresh one by seed (a controller counts steps, so no game may inherit one
// from the level's last) and a level without a shift gets the default one,
// charged by the score. Answers the controller the scene will play.
inline std::shared_ptr<CurrentLevel::IStepsCtrl> GiveRules(LevelData& data, uint64_t seed) {
  for (auto& part : data.PartDataList) part = WithEveryGravity(part);
  data.StepsCtrl = StepsCtrlFor(seed);
  if (data.ShiftDatas.empty()) data.ShiftDatas.push_back(LevelData::ShiftData{});
  return data.StepsCtrl;
}

// The save's last level results (newest last), as games of a level never
// won before would have left them; the fortune reads them.
inline void LogPassHistory(int64_t levelNumber, const std::vector<bool>& results) {
  auto& save = SaveManager::GetInstance();
  for (const bool win : results) {
    save.IncLevelAttempts(levelNumber);
    save.IncLevelTriesBeforeWin(levelNumber);
    save.LogLevelsPassHistory(levelNumber, win);
  }
}

// At the end of a turn no hole is left that the refill could have filled:
// a spawn cell of the gravity in force, or a cell with a free piece straight
// above it (against the gravity), and a refill now would move nothing. Cells
// walled in by ice or pins wait for the blocker to go. Answers what is wrong.
inline std::vector<std::string> UnsettledBoard(GridCtrl& ctrl) {
  std::vector<std::string> wrong;
  auto& grid = ctrl.Model();
  const std::string gravity = framework::EnumToString(grid.GravityDefault());
  ctrl.GridMovesGenerator().MakeMoves();
  if (!ctrl.GridMovesGenerator().FramesCommandQueue().empty())
    wrong.push_back("a refill would still move pieces under gravity " + gravity);
  const auto up = framework::Extensions::GetReverseNeighbor(grid.GravityDefault());
  for (int32_t row = 0; row < grid.RowCount(); ++row)
    for (int32_t column = 0; column < grid.ColumnCount(); ++column) {
      auto* cell = grid.Get(row, column);
      if (!cell->IsAvailable() || !cell->IsEmpty()) continue;
      const auto* above = grid.TryGetNeighbor(cell->Position(), up);
      const bool fed =
          above->IsAvailable() && !above->IsEmpty() && !above->IsMoveBlocked() && !above->IsUndefined();
      if (grid.IsSpawnPosition(cell->Position()) || fed)
        wrong.push_back("cell (" + std::to_string(row) + ";" + std::to_string(column) + ") empty under gravity " +
                        gravity);
    }
  return wrong;
}

enum class ShiftPlay {
  NoLine,    // no row or column with a piece to drag
  NotArmed,  // the activated shift did not become the turn mode
  Played,    // the line was dragged and the turn is over
  Hung,      // the turn did not end
};

// Once the charge is full the bot drags one row or column (drawn from the
// look-ahead stream) a cell on, through the pointer as a player would: the
// press on its first movable cell, the second pick on the next one. The
// board's point query is set as the headless view places the cells (cell
// (row, column) covers [column, column + 1) x [row, row + 1)); the scene has
// no camera, so the screen is the world.
inline ShiftPlay PlayShift(LevelGameCtrl& ctrl, int maxFrames = 20000) {
  auto& starter = ctrl.Starter();
  auto& shift = *starter.TurnModeToSimpleRecognizer.at(TurnStarter::TurnMode::ShiftMove);
  auto& grid = ctrl.GridCtrl().Model();
  std::vector<std::pair<ICellCtrl*, ICellCtrl*>> lines;
  auto scan = [&](bool rows) {
    const int32_t count = rows ? grid.RowCount() : grid.ColumnCount();
    const int32_t length = rows ? grid.ColumnCount() : grid.RowCount();
    for (int32_t k = 0; k < count; ++k) {
      // A line whose movable cells are all empty stays as it was (and keeps the charge).
      std::vector<ICellCtrl*> movable;
      bool holdsPiece = false;
      for (int32_t j = 0; j < length; ++j) {
        auto* cell = rows ? grid.Get(k, j) : grid.Get(j, k);
        if (!shift.IsSuitableHit(*cell)) continue;
        if (movable.size() < 2) movable.push_back(cell);
        holdsPiece = holdsPiece || !cell->IsEmpty();
      }
      if (movable.size() == 2 && holdsPiece) lines.emplace_back(movable[0], movable[1]);
    }
  };
  scan(true);
  scan(false);
  if (lines.empty()) return ShiftPlay::NoLine;
  const auto [first, second] =
      lines[static_cast<std::size_t>(engine::Random::LookAhead().Range(0, static_cast<int>(lines.size())))];
  shift.Query = [&grid](engine::Vector2 p) -> ICellCtrl* {
    auto* cell = grid.TryGet(static_cast<int32_t>(std::floor(p.y)), static_cast<int32_t>(std::floor(p.x)));
    return cell == &CellCtrl::Null ? nullptr : cell;
  };
  auto at = [](const ICellCtrl* cell) {
    return engine::Vector2{static_cast<float>(cell->Position().Column) + 0.5f,
                           static_cast<float>(cell->Position().Row) + 0.5f};
  };
  const engine::Vector2 a = at(first), b = at(second);
  const engine::Vector2 beyond{b.x + (b.x > a.x ? 1.0f : 0.0f), b.y + (b.y > a.y ? 1.0f : 0.0f)};
  ctrl.ShiftCtrl().Activate();
  if (starter.Recognizer != &shift) return ShiftPlay::NotArmed;
  const int before = ctrl.TurnsProcessed();
  auto frame = [] { engine::Engine::GetInstance().StepFrames(1); };
  engine::Input::EnqueuePointerDown(a);
  frame();
  engine::Input::EnqueuePointerMove(b);
  frame();
  engine::Input::EnqueuePointerMove(beyond);
  frame();
  engine::Input::EnqueuePointerUp(beyond);
  for (int frames = 0; frames < maxFrames; ++frames) {
    frame();
    if (!level_scene::Current()) return ShiftPlay::Played;
    if (ctrl.TurnsProcessed() != before && !starter.IsProcess()) return ShiftPlay::Played;
  }
  return ShiftPlay::Hung;
}

}  // namespace scene_bot
