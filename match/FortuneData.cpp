/*
 * Builds three shared presets of the chance settings, each on its first request, and prints a
 * record's six chances as one debug line.
 */
#include "match/FortuneData.h"

#include <fmt/format.h>

const std::shared_ptr<const FortuneData>& FortuneData::DefaultData() {
  static const auto data = std::make_shared<const FortuneData>(0.2f, 0.25f, 0.25f, 0.3f, 0.55f, 0.55f);
  return data;
}

const std::shared_ptr<const FortuneData>& FortuneData::TotalHitData() {
  static const auto data = std::make_shared<const FortuneData>(1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
  return data;
}

const std::shared_ptr<const FortuneData>& FortuneData::TotalMissData() {
  static const auto data = std::make_shared<const FortuneData>(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
  return data;
}

std::string FortuneData::ToString() const {
  // Doubled braces print as single ones. The act settings and the region stay out of the text, so
  // records that differ just there print alike.
  return fmt::format(
      "{{hit={};hit_required_match={};hit_required_collect={}|miss={};miss_required_collect={};"
      "miss_not_required_collect={}}}",
      HitChance, HitRequiredMatchChance, HitRequiredCollectChance, MissChance, MissRequiredCollectChance,
      MissNotRequiredCollectChance);
}
