#include "engine/render/SurfaceCopy.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// RGBA32 is a byte order: which bits of a loaded pixel hold each channel.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr int kR = 24, kG = 16, kB = 8, kA = 0;
#else
constexpr int kR = 0, kG = 8, kB = 16, kA = 24;
#endif

inline Uint32 Channel(Uint32 p, int shift) { return (p >> shift) & 0xffu; }
inline Uint32 Div255(Uint32 x) { return x / 255u; }
inline Uint32 Pack(Uint32 a, Uint32 r, Uint32 g, Uint32 b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Tinted or scaled copies: the tint multiplies, the source is premultiplied,
// then laid over the target; every product divided by 255 exactly.
template <bool kTinted>
void ExactRow(const Uint32* from, const int* columns, Uint32* to, int count, CopyTint tint) {
  for (int i = 0; i < count; ++i) {
    const Uint32 p = from[columns[i]];
    Uint32 a = Channel(p, kA);
    if constexpr (kTinted) a = Div255(a * tint.a);
    if (a == 0) continue;  // leaves the target exactly as it was
    Uint32 r = Channel(p, kR), g = Channel(p, kG), b = Channel(p, kB);
    if constexpr (kTinted) {
      r = Div255(r * tint.r);
      g = Div255(g * tint.g);
      b = Div255(b * tint.b);
    }
    if (a == 255) {
      to[i] = Pack(255, r, g, b);
      continue;
    }
    r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
    const Uint32 d = to[i], k = 255 - a;
    to[i] = Pack(a + Div255(k * (d >> 24)), r + Div255(k * ((d >> 16) & 0xffu)), g + Div255(k * ((d >> 8) & 0xffu)),
                 b + Div255(k * (d & 0xffu)));
  }
}

// Plain copies at size (and those leaving the picture): a step towards the
// source by alpha / 256.
void QuickRow(const Uint32* from, const int* columns, Uint32* to, int count) {
  for (int i = 0; i < count; ++i) {
    const Uint32 p = from[columns[i]];
    const int a = static_cast<int>(Channel(p, kA));
    if (a == 0) continue;
    const int r = static_cast<int>(Channel(p, kR)), g = static_cast<int>(Channel(p, kG)),
              b = static_cast<int>(Channel(p, kB));
    if (a == 255) {
      to[i] = Pack(255, static_cast<Uint32>(r), static_cast<Uint32>(g), static_cast<Uint32>(b));
      continue;
    }
    const Uint32 d = to[i];
    const int dr = static_cast<int>((d >> 16) & 0xffu), dg = static_cast<int>((d >> 8) & 0xffu),
              db = static_cast<int>(d & 0xffu), da = static_cast<int>(d >> 24);
    to[i] = Pack(static_cast<Uint32>(a + (((255 - a) * da) >> 8)), static_cast<Uint32>(dr + (((r - dr) * a) >> 8)),
                 static_cast<Uint32>(dg + (((g - dg) * a) >> 8)), static_cast<Uint32>(db + (((b - db) * a) >> 8)));
  }
}

}  // namespace

bool BlendCopy(const SDL_Surface& from, const SDL_Rect& fromRect, SDL_Surface& to, const SDL_Rect& toRect,
               const SDL_Rect& clip, CopyTint tint, std::vector<int>& columns) {
  if (from.format->format != SDL_PIXELFORMAT_RGBA32 || to.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (fromRect.w <= 0 || fromRect.h <= 0 || toRect.w <= 0 || toRect.h <= 0) return true;
  const int x0 = std::max({toRect.x, clip.x, 0}), x1 = std::min({toRect.x + toRect.w, clip.x + clip.w, to.w});
  const int y0 = std::max({toRect.y, clip.y, 0}), y1 = std::min({toRect.y + toRect.h, clip.y + clip.h, to.h});
  if (x0 >= x1 || y0 >= y1) return true;
  // Fixed point, 16 bits of fraction; each pixel takes the texel under its centre.
  const std::uint64_t stepX = (static_cast<std::uint64_t>(fromRect.w) << 16) / static_cast<std::uint64_t>(toRect.w);
  const std::uint64_t stepY = (static_cast<std::uint64_t>(fromRect.h) << 16) / static_cast<std::uint64_t>(toRect.h);
  columns.resize(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x)
    columns[static_cast<std::size_t>(x - x0)] =
        fromRect.x + static_cast<int>((stepX / 2 + stepX * static_cast<std::uint64_t>(x - toRect.x)) >> 16);
  const bool leaves = toRect.x < 0 || toRect.y < 0 || toRect.x + toRect.w > to.w || toRect.y + toRect.h > to.h;
  const bool atSize = toRect.w == fromRect.w && toRect.h == fromRect.h;
  const bool quick = tint.IsPlain() && (atSize || leaves);
  const auto* fromPixels = static_cast<const Uint8*>(from.pixels);
  auto* toPixels = static_cast<Uint8*>(to.pixels);
  for (int y = y0; y < y1; ++y) {
    const int fy = fromRect.y + static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(y - toRect.y)) >> 16);
    const auto* fromRow = reinterpret_cast<const Uint32*>(fromPixels + static_cast<std::ptrdiff_t>(fy) * from.pitch);
    auto* toRow = reinterpret_cast<Uint32*>(toPixels + static_cast<std::ptrdiff_t>(y) * to.pitch) + x0;
    if (quick) QuickRow(fromRow, columns.data(), toRow, x1 - x0);
    else if (tint.IsPlain()) ExactRow<false>(fromRow, columns.data(), toRow, x1 - x0, tint);
    else ExactRow<true>(fromRow, columns.data(), toRow, x1 - x0, tint);
  }
  return true;
}

}  // namespace engine
