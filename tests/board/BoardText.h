#pragma once
// Boards for tests from a few lines of text (top row first):
//   '#' a hole, '.' a cell the generator fills, a letter a piece placed there
//   (T Timber, D Dirt, S Sand, W Water, O Stone, K Crystal, M Monster,
//   Y Dynamite, G Guided, X Snowman, Z SnowmanStrong, U Gul, R RailsH,
//   F Firework). An optional second picture of the same size places blockers
//   on cells: I ice, H half-broken ice, P pin, Q permanent pin, L plate,
//   C cloud, B booster blocker, N no-mix cell, '.' nothing.
// Spawn and stop lines are the level reader's defaults for every gravity.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GridCtrl.h"
#include "content/ContentError.h"
#include "board/ShapeUtils.h"
#include "board/CellsMatch.h"
#include "board_view/HeadlessGridView.h"
#include "content/LevelData.h"
#include "content/XMLZonesLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "level/CurrentLevel.h"

namespace board_test {

inline const std::map<char, ShapeType>& Letters() {
  static const std::map<char, ShapeType> m{
      {'T', ShapeType::Timber},  {'D', ShapeType::Dirt},     {'S', ShapeType::Sand},
      {'W', ShapeType::Water},   {'O', ShapeType::Stone},    {'K', ShapeType::Crystal},
      {'M', ShapeType::Monster}, {'Y', ShapeType::Dynamite}, {'G', ShapeType::Guided},
      {'X', ShapeType::Snowman}, {'Z', ShapeType::SnowmanStrong}, {'U', ShapeType::Gul},
      {'R', ShapeType::RailsH},  {'F', ShapeType::Firework}};
  return m;
}

inline char LetterOf(ShapeType type) {
  if (type == ShapeType::Empty) return '.';
  for (const auto& [c, t] : Letters())
    if (t == type) return c;
  return '?';
}

// The board as text, top row first.
inline std::vector<std::string> PictureOf(const Grid& grid) {
  std::vector<std::string> out;
  for (int32_t r = grid.RowCount() - 1; r >= 0; --r) {
    std::string line;
    for (int32_t c = 0; c < grid.ColumnCount(); ++c) {
      auto* cell = grid.Get(r, c);
      line += cell->IsAvailable() ? LetterOf(cell->ShapeType()) : '#';
    }
    out.push_back(line);
  }
  return out;
}

// A level part made from the pictures.
inline LevelData::PartData PartFromText(const std::vector<std::string>& pieces,
                                        const std::vector<std::string>& blockers = {},
                                        GravityDirect gravity = GravityDirect::Bottom,
                                        std::vector<ShapeType> generated = {ShapeType::Timber, ShapeType::Dirt,
                                                                            ShapeType::Sand, ShapeType::Water,
                                                                            ShapeType::Stone}) {
  LevelData::PartData part;
  part.Id = 1;
  auto grid = std::make_shared<Grid::GridData>();
  grid->Rows = static_cast<int32_t>(pieces.size());
  grid->Columns = static_cast<int32_t>(pieces.front().size());
  grid->DefaultGravity = gravity;
  grid->RowToBlockedColumns = Grid::RowToColumns{};
  int32_t available = 0;
  for (int32_t r = 0; r < grid->Rows; ++r) {
    const auto& line = pieces[static_cast<std::size_t>(grid->Rows - 1 - r)];
    for (int32_t c = 0; c < grid->Columns; ++c) {
      const char ch = line[static_cast<std::size_t>(c)];
      if (ch == '#') {
        (*grid->RowToBlockedColumns)[r].insert(c);
        continue;
      }
      ++available;
      auto it = Letters().find(ch);
      if (it != Letters().end()) {
        ShapeSpawnData spawn;
        spawn.Type = it->second;
        (*part.RowToColumnToShapeSpawnData)[r][c] = spawn;
      }
    }
  }
  grid->AvailableCellCount = available;
  grid->EndAvailableRow = grid->Rows - 1;
  grid->EndAvailableColumn = grid->Columns - 1;
  part.GridData = grid;
  XMLZonesLoader::FillPartSpawnCellsDefault(part);
  XMLZonesLoader::FillPartStopCellsDefault(part);
  if (!blockers.empty()) {
    grid->CellEffects = Grid::CellEffectMap{};
    for (int32_t r = 0; r < grid->Rows; ++r) {
      const auto& line = blockers[static_cast<std::size_t>(grid->Rows - 1 - r)];
      for (int32_t c = 0; c < grid->Columns; ++c) {
        const char ch = line[static_cast<std::size_t>(c)];
        CellEffectTemplate t;
        switch (ch) {
          case 'I': t.Type = CellEffectType::Ice; break;
          case 'H': t.Type = CellEffectType::Ice; t.Parameters["state"] = "HalfBroken"; break;
          case 'P': t.Type = CellEffectType::Pinned; break;
          case 'Q': t.Type = CellEffectType::Pinned; t.Parameters["state"] = "Permanent"; break;
          case 'L': t.Type = CellEffectType::Plate; break;
          case 'C': t.Type = CellEffectType::Cloud; break;
          case 'B': t.Type = CellEffectType::BoosterBlocker; break;
          case 'N': t.Type = CellEffectType::NonMixCell; break;
          default: continue;
        }
        (*grid->CellEffects)[t.Type][r][c] = t;
      }
    }
  }
  part.GridData = grid;
  part.ShapesGenerateData = content::ShapesGenerateMap{};
  for (auto t : generated) (*part.ShapesGenerateData)[t] = 1.0f;
  return part;
}

// Counts what the board controller reports.
class RecordingObserver final : public GridCtrl::IObserver {
 public:
  void OnAppliedCellEffectCtrls(const CellEffectCounts& counts) override { Add(applied, counts); }
  void OnRemovedCellEffectCtrls(const CellEffectCounts& counts) override { Add(removed, counts); }
  void OnDiggedUnlocked(DiggedCtrl&) override { ++diggedUnlocked; }
  void OnMatchCollapsedShapeSpawning(const ShapeSpawnData&) override { ++spawnings; }

  std::map<CellEffectType, int32_t> applied, removed;
  int diggedUnlocked = 0;
  int spawnings = 0;

 private:
  static void Add(std::map<CellEffectType, int32_t>& to, const CellEffectCounts& counts) {
    for (const auto& [t, n] : counts)
      if (n) to[t] += n;
  }
};

class RoutineHost : public engine::Behaviour {};

// A headless engine, a host for routines, the headless view and a board controller.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    framework::AnimationManager::ResetInstance();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(7);
    auto* object = engine::GameObject::Create("board");
    host = object->AddComponent<RoutineHost>();
    view = std::make_unique<HeadlessGridView>(host);
  }
  void TearDown() override {
    ctrl.reset();
    view.reset();
    CurrentLevel::ResetInstance();
    framework::AnimationManager::ResetInstance();
    engine::Engine::ResetInstance();
  }

  // A new view for the next build (the old controller goes first).
  void FreshView() {
    ctrl.reset();
    view = std::make_unique<HeadlessGridView>(host);
  }

  // Builds and fills the part (kept by the fixture).
  GridCtrl& Build(LevelData::PartData p, int64_t levelId = 1) {
    part = std::make_unique<LevelData::PartData>(std::move(p));
    ctrl = std::make_unique<GridCtrl>(*view);
    ctrl->BuildPart(levelId, *part, framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr,
                    &observer);
    return *ctrl;
  }
  GridCtrl& Build(const std::vector<std::string>& pieces, const std::vector<std::string>& blockers = {},
                  GravityDirect gravity = GravityDirect::Bottom) {
    return Build(PartFromText(pieces, blockers, gravity));
  }

  // Runs a routine on the host until it ends; answers the frames it took.
  int Run(engine::Routine routine, int maxFrames = 10000) {
    auto handle = host->StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < maxFrames) {
      engine::Engine::GetInstance().StepFrames(1);
      ++frames;
    }
    EXPECT_FALSE(handle.IsRunning()) << "routine did not end";
    return frames;
  }

  ICellCtrl& At(int32_t row, int32_t column) { return *ctrl->Model().Get(row, column); }

  // The board as text, top row first.
  std::vector<std::string> Picture() const { return PictureOf(ctrl->Model()); }

  RoutineHost* host = nullptr;
  std::unique_ptr<HeadlessGridView> view;
  std::unique_ptr<LevelData::PartData> part;
  std::unique_ptr<GridCtrl> ctrl;
  framework::SoundManager sound;
  RecordingObserver observer;
};

// A match of the given cells (all sources), as the match finder would hand it over.
inline std::unique_ptr<CellsMatch> MatchOf(const std::vector<ICellCtrl*>& cells) {
  auto match = std::make_unique<CellsMatch>(CellsMatchType::Rule);
  match->DefineTypeAndGroup(cells);
  match->AddMatchCellCtrls(cells);
  return match;
}

// True when some line of three equal matchable pieces stands on the board.
inline bool HasReadyLine(const Grid& grid) {
  for (int32_t r = 0; r < grid.RowCount(); ++r)
    for (int32_t c = 0; c < grid.ColumnCount(); ++c) {
      auto* a = grid.Get(r, c);
      if (!a->IsAvailable() || a->IsEmpty() || a->IsMatchBlocked() || !ShapeUtils::IsResource(a->ShapeType()))
        continue;
      // A piece under ice cannot join a line.
      auto same = [&](int32_t rr, int32_t cc) {
        auto* b = grid.TryGet(rr, cc);
        return b->IsAvailable() && !b->IsMatchBlocked() && b->ShapeType() == a->ShapeType();
      };
      if (same(r, c + 1) && same(r, c + 2)) return true;
      if (same(r + 1, c) && same(r + 2, c)) return true;
    }
  return false;
}

}  // namespace board_test
