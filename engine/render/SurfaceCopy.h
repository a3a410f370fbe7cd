#pragma once
// Scaled, tinted, alpha-blended copies of a picture region straight into an
// off-screen picture, for the off-screen device's upright sprites. The
// result is the one SDL's software renderer gives for the same copy, pixel
// for pixel: nearest texel at each pixel's centre, SDL's blend sums (an
// exact one for tinted or scaled copies, its quicker one for plain copies
// at size and for copies that leave the picture). Drawn here, a copy skips
// SDL's per-copy set-up and its per-pixel format handling.

#include <SDL.h>

#include <vector>

namespace engine {

struct CopyTint {
  Uint8 r = 255, g = 255, b = 255, a = 255;
  bool IsPlain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// `from` is RGBA32, `to` ARGB8888. `fromRect` lies inside `from`; `toRect`
// may reach past `to`; only pixels inside `clip` (clipped to `to`) change.
// `columns` is scratch space, kept by the caller to spare allocations.
// False, with nothing drawn, for pictures in other formats.
// `exact`: the exact blend sums for every copy, as SDL's geometry draws.
bool BlendCopy(const SDL_Surface& from, const SDL_Rect& fromRect, SDL_Surface& to, const SDL_Rect& toRect,
               const SDL_Rect& clip, CopyTint tint, std::vector<int>& columns, bool exact = false);

}  // namespace engine
