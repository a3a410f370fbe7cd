/*
 * Finds plus, T, L and straight-line patterns in a match and names the piece type and cell to
 * spawn. The base class owns one result record; each pattern resets it, groups or probes the
 * source positions, and calls Accept on success. The pointer handed out refers to that record, so
 * the next call on the same recognizer overwrites it. Group members are scratch space and must be
 * empty again when Recognize returns.
 */
#include "match/SuperMatchRecognizers.h"

#include <algorithm>

#include "board/ICellCtrl.h"

void BaseSuperMatchRecognizer::Recognize(const CellsMatch&, SuperMatchRecognitionResultData*& result) {
  resultData_.Reset();
  result = &resultData_;
}

// Runs the subclass's pattern through the virtual overload. On false spawnData keeps what the
// caller had in it.
bool BaseSuperMatchRecognizer::Recognize(const CellsMatch& match, ShapeSpawnData& spawnData) {
  SuperMatchRecognitionResultData* result = nullptr;
  Recognize(match, result);
  if (!result->IsRecognized) return false;
  spawnData = result->SpawnData;
  return true;
}

void BaseSuperMatchRecognizer::Accept(const GridPosition& position) {
  resultData_.IsRecognized = true;
  resultData_.SpawnData = ShapeSpawnData{};
  resultData_.SpawnData.Type = superType_;
  resultData_.SpawnData.Position = position;
}

void BaseSuperMatchRecognizer::AddToGroup(Groups& groups, int32_t key, const GridPosition& position) {
  for (auto& [k, positions] : groups)
    if (k == key) {
      positions.push_back(position);
      return;
    }
  groups.emplace_back(key, std::vector<GridPosition>{position});
}

const std::vector<GridPosition>* BaseSuperMatchRecognizer::FindGroup(const Groups& groups, int32_t key) {
  for (const auto& [k, positions] : groups)
    if (k == key) return &positions;
  return nullptr;
}

// The order matters because the patterns overlap: a line of five also satisfies the scotch minimum
// of four, and a plus or a T also satisfies the L test. The narrower pattern is therefore listed
// first.
std::vector<std::unique_ptr<ISuperMatchRecognizer>> BaseSuperMatchRecognizer::CreateAll() {
  std::vector<std::unique_ptr<ISuperMatchRecognizer>> all;
  all.push_back(std::make_unique<FireworkXMatchRecognizer>());
  all.push_back(std::make_unique<FireworkTMatchRecognizer>());
  all.push_back(std::make_unique<PropellerLMatchRecognizer>());
  all.push_back(std::make_unique<RailsHMatchRecognizer>());
  all.push_back(std::make_unique<RailsVMatchRecognizer>());
  all.push_back(std::make_unique<ScotchHMatchRecognizer>());
  all.push_back(std::make_unique<ScotchVMatchRecognizer>());
  return all;
}

void BaseLineSuperMatchRecognizer::Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) {
  BaseSuperMatchRecognizer::Recognize(match, result);
  for (const auto* source : match.Sources()) {
    const auto p = source->Position();
    AddToGroup(axisToPositions_, isVertical_ ? p.Row : p.Column, p);
  }
  for (auto& [key, positions] : axisToPositions_) {
    if (static_cast<int32_t>(positions.size()) < minMatchCount_) continue;
    // The sort matters for the groups keyed by Column. In groups keyed by Row all values are
    // equal, and the stable sort keeps the source order.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const GridPosition& a, const GridPosition& b) { return a.Row < b.Row; });
    // The index stays in range because the minimum count exceeds it: 2 of at least 5 for rails, 1
    // of at least 4 for scotch.
    Accept(positions[static_cast<std::size_t>(spawnPositionIdx_)]);
    break;
  }
  axisToPositions_.clear();
}

void FireworkXMatchRecognizer::Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) {
  BaseSuperMatchRecognizer::Recognize(match, result);
  const auto& sources = match.Sources();
  auto has = [&](const GridPosition& p) {
    return std::any_of(sources.begin(), sources.end(), [&](const ICellCtrl* c) { return c->Position() == p; });
  };
  for (const auto* source : sources) {
    const auto p = source->Position();
    if (has(p.GetRight()) && has(p.GetLeft()) && has(p.GetUpper()) && has(p.GetLower())) {
      Accept(p);
      return;
    }
  }
}

namespace {
// The first group with the most positions.
template <typename Groups>
const std::vector<GridPosition>* LongestGroup(const Groups& groups) {
  const std::vector<GridPosition>* best = nullptr;
  // On a tie the earlier group stays; without groups the result is null.
  for (const auto& [key, positions] : groups)
    if (!best || positions.size() > best->size()) best = &positions;
  return best;
}
}  // namespace

void FireworkTMatchRecognizer::Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) {
  BaseSuperMatchRecognizer::Recognize(match, result);
  for (const auto* source : match.Sources()) {
    const auto p = source->Position();
    AddToGroup(rowToPositions_, p.Row, p);
    AddToGroup(columnToPositions_, p.Column, p);
  }
  const auto* rowLine = LongestGroup(rowToPositions_);
  const auto* columnLine = LongestGroup(columnToPositions_);
  if (rowLine && columnLine) {
    for (const auto& x : *rowLine) {
      auto inColumn = std::find(columnLine->begin(), columnLine->end(), x);
      if (inColumn == columnLine->end()) continue;
      const bool rowEnd = x == rowLine->front() || x == rowLine->back();
      const bool columnEnd = x == columnLine->front() || x == columnLine->back();
      // The shared cell must end exactly one of the two lines, as in a T. An L corner ends both
      // and a plus centre ends neither, so both are refused. A straight line of four is refused
      // too: the first single-cell group wins the tie, and its cell ends both lines.
      if (rowEnd != columnEnd) Accept(x);
      break;
    }
  }
  rowToPositions_.clear();
  columnToPositions_.clear();
}

void PropellerLMatchRecognizer::Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) {
  BaseSuperMatchRecognizer::Recognize(match, result);
  for (const auto* source : match.Sources()) {
    const auto p = source->Position();
    AddToGroup(rowToPositions_, p.Row, p);
    AddToGroup(columnToPositions_, p.Column, p);
  }
  bool found = false;
  for (const auto& [row, positions] : rowToPositions_) {
    // Later rows are skipped rather than returned from, so that the groups are still cleared
    // below.
    if (found || positions.size() < 3) continue;
    for (const auto& p : positions) {
      const auto* column = FindGroup(columnToPositions_, p.Column);
      if (column && column->size() >= 3) {
        Accept(p);
        found = true;
        break;
      }
    }
  }
  rowToPositions_.clear();
  columnToPositions_.clear();
}
