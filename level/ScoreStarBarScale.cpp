/*
 * Converts between score and bar fill along a line bent at each threshold, so that a star's score
 * lands exactly where its marker stands. The constructor prepares the segments, and both
 * conversions walk them from the start.
 */
#include "level/ScoreStarBarScale.h"

#include <algorithm>
#include <cmath>

ScoreStarBarScale::ScoreStarBarScale(float fullExtent, const std::vector<float>& stagePositions,
                                     const std::vector<int32_t>& thresholds) {
  const std::size_t n = std::min(stagePositions.size(), thresholds.size());
  if (n == 0 || fullExtent <= 0) return;  // no stars: the bar stays empty
  // A zero point in front and the bar's end behind turn n thresholds into n + 1 segments.
  std::vector<float> positions{0};
  stageScores_.push_back(0);
  for (std::size_t i = 0; i < n; ++i) {
    positions.push_back(stagePositions[i]);
    stageScores_.push_back(thresholds[i]);
  }
  positions.push_back(fullExtent);
  // The bar is full at one and a half times the last threshold; 64 bits keep the product from
  // overflowing.
  stageScores_.push_back(static_cast<int32_t>(static_cast<int64_t>(thresholds[n - 1]) * 3 / 2));
  for (std::size_t i = 0; i + 1 < stageScores_.size(); ++i) {
    // Extent 400, markers at 100 and 200 and thresholds 1000 and 3000 give shares 0.25, 0.25 and
    // 0.5.
    const float share = (positions[i + 1] - positions[i]) / fullExtent;
    const int32_t range = stageScores_[i + 1] - stageScores_[i];
    segmentFills_.push_back(share);
    // A segment without a score range is jumped over, not divided by zero.
    unitFills_.push_back(range > 0 ? share / static_cast<float>(range) : 0.0f);
  }
}

float ScoreStarBarScale::DefineNormalizedFillAmount(int32_t score) const {
  if (unitFills_.empty()) return 0;
  score = std::clamp(score, 0, FullScore());
  double fill = 0;
  for (std::size_t i = 0; i < unitFills_.size(); ++i) {
    if (score >= stageScores_[i + 1]) {
      fill += segmentFills_[i];
    } else {
      // In that example, score 2000 adds half of the second segment: 0.25 + 0.125 = 0.375.
      if (score > stageScores_[i]) fill += static_cast<double>(unitFills_[i]) * (score - stageScores_[i]);
      break;
    }
  }
  return std::clamp(static_cast<float>(fill), 0.0f, 1.0f);
}

int32_t ScoreStarBarScale::DefineScore(float fill) const {
  if (unitFills_.empty()) return 0;
  double left = std::clamp(fill, 0.0f, 1.0f);
  double score = 0;
  for (std::size_t i = 0; i < unitFills_.size() && left > 0; ++i) {
    const double part = std::min(left, static_cast<double>(segmentFills_[i]));
    // A segment without a score range uses up its fill but adds no score.
    if (unitFills_[i] > 0) score += part / unitFills_[i];
    left -= part;
  }
  // Float steps may leave a fill a hair short of a whole score.
  return static_cast<int32_t>(std::trunc(score + 1e-3));
}
