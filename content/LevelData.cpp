/*
 * Computes stars from a score and makes deep copies of level data.
 */
#include "content/LevelData.h"

int32_t LevelData::ScoreData::DefineStageNumber(int32_t score) const {
  if (!ScoreToStageIdx) return 0;
  // Scans from the highest threshold down: with 100, 200, 300, score 250 gives 2.
  for (std::size_t i = ScoreToStageIdx->size(); i-- > 0;) {
    if ((*ScoreToStageIdx)[i] <= score) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

LevelData::PartData LevelData::PartData::Clone() const {
  PartData copy = *this;
  if (GridData) copy.GridData = std::make_shared<Grid::GridData>(*GridData);
  return copy;
}

LevelData LevelData::Clone() const {
  LevelData copy = *this;
  for (auto& part : copy.PartDataList) part = part.Clone();
  return copy;
}
