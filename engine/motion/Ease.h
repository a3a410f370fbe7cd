#pragma once
// Easing curves: normalised time in [0, 1] to progress. Every curve gives
// exactly 0 at 0 and 1 at 1; back and elastic overshoot in between.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InSine, OutSine, InOutSine,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBack) + 1;

float Evaluate(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
