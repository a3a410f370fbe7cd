#pragma once
// Boards made to order for the level scene's tests: a picture painted over
// the started board, a level part whose pieces the level data presets, the
// rule lines standing on the board, and the level's step rules recorded.
//
// Pictures are written top row first, one letter a cell: T Timber, D Dirt,
// S Sand, W Water, O Stone, L Lego, B Batten, C Cloth, N Concrete, G Glass,
// A Gold, I Iron, E Oil, Z Slagstone, M Bamboo, R Brick (the resources),
// K Crystal, U Gul, F Firework, P Propeller, H ScotchH; '.' leaves the cell
// as it is (painting) or to the generator (a part); '#' is a hole (a part).

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LevelSceneFixture.h"
#include "tests/board/BoardText.h"
#include "devtools/LevelBot.h"
#include "engine/Input.h"
#include "match/CollapseData.h"

namespace level_test {

inline ShapeType PictureType(char letter) {
  static const std::map<char, ShapeType> types{
      {'T', ShapeType::Timber},    {'D', ShapeType::Dirt},      {'S', ShapeType::Sand},
      {'W', ShapeType::Water},     {'O', ShapeType::Stone},     {'L', ShapeType::Lego},
      {'B', ShapeType::Batten},    {'C', ShapeType::Cloth},     {'N', ShapeType::Concrete},
      {'G', ShapeType::Glass},     {'A', ShapeType::Gold},      {'I', ShapeType::Iron},
      {'E', ShapeType::Oil},       {'Z', ShapeType::Slagstone}, {'M', ShapeType::Bamboo},
      {'R', ShapeType::Brick},     {'K', ShapeType::Crystal},   {'U', ShapeType::Gul},
      {'F', ShapeType::Firework},  {'P', ShapeType::Propeller}, {'H', ShapeType::ScotchH}};
  const auto it = types.find(letter);
  return it == types.end() ? ShapeType::Undefined : it->second;
}

// The cell at a picture's row (0 the top line) and column.
inline ICellCtrl& PictureCell(LevelGameCtrl& ctrl, std::size_t line, std::size_t column) {
  const auto& model = ctrl.GridCtrl().Model();
  return *model.Get(model.RowCount() - 1 - static_cast<int32_t>(line), static_cast<int32_t>(column));
}

// Puts the picture's pieces on the started board, views and all.
inline void Paint(LevelGameCtrl& ctrl, const std::vector<std::string>& picture) {
  for (std::size_t line = 0; line < picture.size(); ++line)
    for (std::size_t column = 0; column < picture[line].size(); ++column) {
      const ShapeType type = PictureType(picture[line][column]);
      if (type != ShapeType::Undefined) ctrl.GridCtrl().ReplaceShape(PictureCell(ctrl, line, column), type);
    }
  ctrl.GridCtrl().ClearUpdateCellCtrls();
}

// The board as a picture (unknown kinds as '?', holes as '#').
inline std::vector<std::string> Picture(LevelGameCtrl& ctrl) {
  const auto& model = ctrl.GridCtrl().Model();
  std::map<ShapeType, char> letters;
  for (char c : std::string("TDSWOLBCNGAIEZMRKUFPH")) letters[PictureType(c)] = c;
  std::vector<std::string> out;
  for (int32_t r = model.RowCount() - 1; r >= 0; --r) {
    std::string line;
    for (int32_t c = 0; c < model.ColumnCount(); ++c) {
      const ICellCtrl* cell = model.Get(r, c);
      const auto it = letters.find(cell->ShapeType());
      line += !cell->IsAvailable() ? '#' : it == letters.end() ? '?' : it->second;
    }
    out.push_back(line);
  }
  return out;
}

// A part over the picture: its letters are preset pieces, its dots are
// filled with `generated`, its holes stay out of the board; `blockers` is
// a second picture of the blockers on the cells (I ice, P pin, as in
// tests/board/BoardText.h).
inline LevelData::PartData PartOf(const std::vector<std::string>& picture, std::vector<ShapeType> generated,
                                  const std::vector<std::string>& blockers = {}) {
  std::vector<std::string> holes = picture;
  for (auto& line : holes)
    for (char& c : line)
      if (c != '#') c = '.';
  auto part = board_test::PartFromText(holes, blockers, GravityDirect::Bottom, std::move(generated));
  const auto rows = static_cast<int32_t>(picture.size());
  for (int32_t line = 0; line < rows; ++line)
    for (std::size_t column = 0; column < picture[static_cast<std::size_t>(line)].size(); ++column) {
      const ShapeType type = PictureType(picture[static_cast<std::size_t>(line)][column]);
      if (type == ShapeType::Undefined) continue;
      ShapeSpawnData spawn;
      spawn.Type = type;
      (*part.RowToColumnToShapeSpawnData)[rows - 1 - line][static_cast<int32_t>(column)] = spawn;
    }
  return part;
}

// The level's one part gets the picture's board (its goals and moves stay).
inline void WithBoard(Level& level, const std::vector<std::string>& picture, std::vector<ShapeType> generated,
                      const std::vector<std::string>& blockers = {}) {
  auto& parts = level.Data()->PartDataList;
  auto part = PartOf(picture, std::move(generated), blockers);
  part.Id = parts.front().Id;
  part.ReqiuredResourceDatas = parts.front().ReqiuredResourceDatas;
  part.AvailableSteps = parts.front().AvailableSteps;
  parts = {std::move(part)};
}

// The rule matches standing on the board (none between turns).
inline std::size_t ReadyLines(LevelGameCtrl& ctrl) {
  std::vector<ICellCtrl*> cells;
  ctrl.GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (cell.IsAvailable()) cells.push_back(&cell);
  });
  CellsMatchCtrl::Matches matches;
  ctrl.MatchCtrl().TakeMatchesTo(matches, false, cells, false);
  return matches.size();
}

// One collapse step of `count` pieces of the type, all of one kind, as the
// collapse dispatcher hands it to its observers.
inline StructuredCollapseDatas Collapsed(LevelGameCtrl& ctrl, CollapseType kind, ShapeType type, int count) {
  StructuredCollapseDatas table;
  for (int i = 0; i < count; ++i) {
    auto data = std::make_shared<CollapseData>(type, ctrl.GridCtrl().Model().Get(0, i % 3));
    data->Type = kind;
    AddToStructured(table, data);
  }
  return table;
}

inline int NonBlockedSupers(LevelGameCtrl& ctrl) {
  return static_cast<int>(ctrl.GridCtrl().Model().GetAllNonBlockedSupers().size());
}

using scene_test::RecordingSteps;

inline void StepFrame() { engine::Engine::GetInstance().StepFrames(1); }

// A cell of the picture: its line (0 the top one) and column.
using At = std::pair<std::size_t, std::size_t>;

// The player's swap: the pointer goes down on one cell, is dragged onto the
// other and let go there; then frames are stepped until the turn is over.
// False when the turn did not end.
inline bool PlayerSwap(LevelGameCtrl& ctrl, At from, At to, int maxFrames = 20000) {
  const auto& model = ctrl.GridCtrl().Model();
  // The board's point query: x is the column, y the row.
  auto query = [&model](engine::Vector2 p) -> ICellCtrl* {
    if (p.x < 0 || p.y < 0) return nullptr;
    return model.TryGet(static_cast<int32_t>(p.y), static_cast<int32_t>(p.x));
  };
  for (auto& [mode, recognizer] : ctrl.Starter().TurnModeToSimpleRecognizer) recognizer->Query = query;
  auto point = [&](At at) {
    const auto p = PictureCell(ctrl, at.first, at.second).Position();
    return engine::Vector2{static_cast<float>(p.Column) + 0.5f, static_cast<float>(p.Row) + 0.5f};
  };
  const int before = ctrl.TurnsProcessed();
  engine::Input::EnqueuePointerDown(point(from));
  StepFrame();
  engine::Input::EnqueuePointerMove(point(to));
  StepFrame();
  engine::Input::EnqueuePointerUp(point(to));
  for (int i = 0; i < maxFrames; ++i) {
    StepFrame();
    if (ctrl.TurnsProcessed() != before && !ctrl.Starter().IsProcess()) return true;
  }
  return false;
}

// Level 0's 7x7 board with one line to make: swapping the bottom row's D and
// O (columns 2 and 3) puts the D under the D D of column 3.
const std::vector<std::string> kOneDirtLine{"TDSWOLT", "WOLTDSW", "TDSWOLT", "WOLTDSW",
                                            "TDSDOLT", "WOLDDSW", "TDDOOLT"};
const At kOneDirtLineFrom{6, 2};
const At kOneDirtLineTo{6, 3};

// Steps until the level has come to its end state; false when it did not.
inline bool StepToEnd(LevelGameCtrl& ctrl, int maxFrames = 20000) {
  for (int i = 0; i < maxFrames && !ctrl.GameStateCtrl().IsGameStateEnd(); ++i) StepFrame();
  return ctrl.GameStateCtrl().IsGameStateEnd();
}

// The scene fixture with level 0 started on made-to-order boards.
class LevelBoardTest : public LevelSceneTest {
 protected:
  // Level 0 (as changed by `change`) in play, the start's delayed steps
  // (the chosen bundles, the gravity jump) over.
  LevelGameCtrl& StartLevel0(const std::function<void(Level&)>& change = {}) {
    auto level = ZoneLevel(0);
    if (change) change(*level);
    auto& ctrl = Load(level);
    EXPECT_TRUE(StepToPlay());
    Step(60);
    return ctrl;
  }

  // On its last move with a goal of three Dirt, the board of one Dirt line
  // painted (and `overlay` over it).
  LevelGameCtrl& StartOnTheLastMove(const std::vector<std::string>& overlay = {}) {
    auto& ctrl = StartLevel0([](Level& level) {
      auto& part = level.Data()->PartDataList.front();
      part.AvailableSteps = 1;
      part.ReqiuredResourceDatas = {{ShapeType::Dirt, 3, RequiredResourceManager::RequiredType::Constant}};
    });
    Paint(ctrl, kOneDirtLine);
    Paint(ctrl, overlay);
    EXPECT_EQ(ReadyLines(ctrl), 0u);
    return ctrl;
  }
};

}  // namespace level_test
