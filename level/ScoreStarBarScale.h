#pragma once
// The star bar's scale: a piecewise-linear map between score and bar fill
// whose breakpoints are the stars' places on the bar. The bar is full at one
// and a half times the top threshold.

#include <cstdint>
#include <vector>

class ScoreStarBarScale {
 public:
  ScoreStarBarScale() = default;
  // `stagePositions[i]` is where threshold i stands along a bar of length
  // `fullExtent`; thresholds beyond the positions given are left out.
  ScoreStarBarScale(float fullExtent, const std::vector<float>& stagePositions, const std::vector<int32_t>& thresholds);

  // 0 to 1; a score outside 0 .. FullScore() is clamped.
  float DefineNormalizedFillAmount(int32_t score) const;
  // The score a fill stands for, truncated toward zero.
  int32_t DefineScore(float fill) const;

  // Score breakpoints, n + 2 of them (0, the thresholds, the full bar).
  const std::vector<int32_t>& StageScores() const { return stageScores_; }
  // Fill per score point in each of the n + 1 segments (0 for a segment
  // with no score range: two equal thresholds, or a threshold of 0).
  const std::vector<float>& UnitFills() const { return unitFills_; }
  int32_t FullScore() const { return stageScores_.empty() ? 0 : stageScores_.back(); }

 private:
  std::vector<int32_t> stageScores_;
  std::vector<float> unitFills_;
  std::vector<float> segmentFills_;  // share of the bar per segment
};
