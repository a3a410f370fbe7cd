/*
 * Blends a region of one picture onto another, a row at a time. BlendCopy clips the target, works
 * out which source column each target pixel shows, and picks a routine per row: a fill where the
 * row is one colour, otherwise a pixel-by-pixel blend, each in a quick and an exact form. The row
 * routines let the four-pixel versions go first and finish the remainder with scalar code. Both
 * halves must compute the same sums, or a pixel's colour would depend on its place in the row.
 */
#include "engine/render/SurfaceCopy.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
#include <emmintrin.h>
// The lane orders below assume little-endian pixels. Without this macro the stubs report no pixels
// done and the scalar loops do the whole row.
#define GAME_COPY_SSE2 1
#endif

namespace engine {
namespace {

// RGBA32 is a byte order: which bits of a loaded pixel hold each channel.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr int kR = 24, kG = 16, kB = 8, kA = 0;
#else
// The first byte in memory is the lowest here: a loaded 0x80112233 has r 0x33, g 0x22, b 0x11 and
// a 0x80.
constexpr int kR = 0, kG = 8, kB = 16, kA = 24;
#endif

inline Uint32 Channel(Uint32 p, int shift) { return (p >> shift) & 0xffu; }
// Rounds down, so 254 gives 0. The vector overload has to agree with it for each product of two
// bytes.
inline Uint32 Div255(Uint32 x) { return x / 255u; }
// Builds the ARGB8888 word. Nothing is masked, so a channel above 255 would spill into its
// neighbour; the blend sums below stay within range.
inline Uint32 Pack(Uint32 a, Uint32 r, Uint32 g, Uint32 b) { return (a << 24) | (r << 16) | (g << 8) | b; }

#ifdef GAME_COPY_SSE2
// Four pixels at a time, in 16-bit lanes (two pixels a register). The sums
// are the scalar ones, lane by lane, so the results are the same.

// x / 255, exactly, for lanes of 0 to 65025.
inline __m128i Div255(__m128i x) {
  // For 65025 this is (65025 + 1 + 254) >> 8 = 255, and for 254 it is 255 >> 8 = 0. The largest
  // sum is 65280, so a 16-bit lane does not overflow.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Lanes r g b a to b g r a, the target's order.
inline __m128i SwapRedBlue(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}
// Copies lanes 3 and 7, the alphas of the two pixels, over all four lanes of their pixel, ready to
// multiply each channel.
inline __m128i SpreadAlpha(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// Columns may repeat or skip, so the texels are fetched one by one. The intrinsic takes its
// highest lane first, which puts c[0] lowest, as the leftmost pixel.
inline __m128i Gather(const Uint32* from, const int* c) {
  return _mm_set_epi32(static_cast<int>(from[c[3]]), static_cast<int>(from[c[2]]), static_cast<int>(from[c[1]]),
                       static_cast<int>(from[c[0]]));
}
// Four source pixels as opaque target pixels.
inline __m128i Opaque(__m128i s) {
  // Green and alpha sit at the same bits in both formats; only red and blue trade places. Alpha is
  // copied, not set, so this is right just for quads that Coverage calls solid.
  const __m128i ga = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff00ff00u)));
  const __m128i r = _mm_and_si128(s, _mm_set1_epi32(0xff));
  const __m128i b = _mm_and_si128(_mm_srli_epi32(s, 16), _mm_set1_epi32(0xff));
  return _mm_or_si128(ga, _mm_or_si128(_mm_slli_epi32(r, 16), b));
}
// 0: all four clear, 1: all four solid, 2: mixed.
inline int Coverage(__m128i s) {
  const __m128i a = _mm_srli_epi32(s, 24);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xffff) return 0;
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff) return 1;
  return 2;
}
// A mask of all ones over b, g and r and zero over alpha, listed from the highest lane down.
inline __m128i ColourLanes() { return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1); }

// Returns how many pixels are done, a multiple of 4: of 10 it does 8 and the caller's loop does
// the last 2. Pixels skipped as clear count as done.
template <bool kTinted>
int ExactQuads(const Uint32* from, const int* columns, Uint32* to, int count, CopyTint tint) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  // Puts 255 in the alpha lanes of the multiplier, so multiplying and dividing by 255 leaves alpha
  // itself unchanged while colours are scaled by it.
  const __m128i alphaOne = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  // In b, g, r, a order from the lowest lane, to match the source after SwapRedBlue.
  const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  const __m128i colourLanes = ColourLanes();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = Gather(from, columns + i);
    auto* at = reinterpret_cast<__m128i*>(to + i);
    const int coverage = Coverage(s);
    if (coverage == 0) continue;  // a tint cannot make a clear pixel show
    // With a tint even a solid pixel may change colour or turn translucent, so it takes the full
    // path.
    if (!kTinted && coverage == 1) {
      _mm_storeu_si128(at, Opaque(s));
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      __m128i sp = SwapRedBlue(half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero));
      const __m128i dp = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      if constexpr (kTinted) sp = Div255(_mm_mullo_epi16(sp, tints));
      const __m128i a = SpreadAlpha(sp);
      // Colours premultiplied, alpha kept; then the target through what is left.
      const __m128i premultiplied = Div255(_mm_mullo_epi16(sp, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaOne)));
      // The first term is at most a and the second at most 255 - a, so the sum fits a byte. Clear
      // and solid pixels in a mixed quad also come out right: a = 0 gives back the target, a = 255
      // the source.
      out[half] = _mm_add_epi16(premultiplied, Div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), dp)));
    }
    _mm_storeu_si128(at, _mm_packus_epi16(out[0], out[1]));
  }
  return i;
}

// The vector form of QuickRow's sums; like ExactQuads it returns the number of pixels done.
int QuickQuads(const Uint32* from, const int* columns, Uint32* to, int count) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), colourLanes = ColourLanes();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = Gather(from, columns + i);
    auto* at = reinterpret_cast<__m128i*>(to + i);
    const int coverage = Coverage(s);
    if (coverage == 0) continue;
    if (coverage == 1) {
      _mm_storeu_si128(at, Opaque(s));
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i sp = SwapRedBlue(half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero));
      const __m128i dp = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      const __m128i a = SpreadAlpha(sp);
      // ((s - d) * a) >> 8 as the high half of (s - d) * 128 times a * 2.
      const __m128i mixed =
          _mm_add_epi16(dp, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(sp, dp), 7), _mm_slli_epi16(a, 1)));
      // The product reaches 65025, so the shift has to be the unsigned one; a signed shift would
      // take values above 32767 as negative.
      const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(full, a), dp), 8));
      __m128i r = _mm_or_si128(_mm_and_si128(mixed, colourLanes), _mm_andnot_si128(colourLanes, alpha));
      // Dividing by 256 misses the ends of the range: at a = 255 a source of 200 over 0 would give
      // 199, and at a = 0 a target alpha of 255 would drop to 254. Those pixels are therefore
      // taken straight from the source or the target, as the scalar loop does.
      const __m128i solid = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(a, zero);
      r = _mm_or_si128(_mm_and_si128(solid, sp), _mm_andnot_si128(solid, r));
      out[half] = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, r));
    }
    _mm_storeu_si128(at, _mm_packus_epi16(out[0], out[1]));
  }
  return i;
}
#else
template <bool kTinted>
int ExactQuads(const Uint32*, const int*, Uint32*, int, CopyTint) {
  return 0;
}
int QuickQuads(const Uint32*, const int*, Uint32*, int) { return 0; }
#endif

// Tinted or scaled copies: the tint multiplies, the source is premultiplied,
// then laid over the target; every product divided by 255 exactly.
template <bool kTinted>
void ExactRow(const Uint32* from, const int* columns, Uint32* to, int count, CopyTint tint) {
  // Starts where the quads stopped.
  for (int i = ExactQuads<kTinted>(from, columns, to, count, tint); i < count; ++i) {
    const Uint32 p = from[columns[i]];
    Uint32 a = Channel(p, kA);
    // Tinted before the test, so a pixel the tint makes clear is skipped as well: alpha 100 with a
    // tint alpha of 2 gives 200 / 255 = 0.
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
    // With a = 128, a red of 200 over 100 becomes 25600 / 255 = 100, plus 127 * 100 / 255 = 49, so
    // 149. Each product is rounded down before the sum.
    r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
    const Uint32 d = to[i], k = 255 - a;
    to[i] = Pack(a + Div255(k * (d >> 24)), r + Div255(k * ((d >> 16) & 0xffu)), g + Div255(k * ((d >> 8) & 0xffu)),
                 b + Div255(k * (d & 0xffu)));
  }
}

// Plain copies at size (and those leaving the picture): a step towards the
// source by alpha / 256.
void QuickRow(const Uint32* from, const int* columns, Uint32* to, int count) {
  for (int i = QuickQuads(from, columns, to, count); i < count; ++i) {
    const Uint32 p = from[columns[i]];
    // Signed from here on, because the source may be darker than the target and the difference
    // negative.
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
    // With a = 128, a red of 200 over 100 gives 100 + (12800 >> 8) = 150. Alpha has its own sum:
    // over a target alpha of 255 it is 128 + (32385 >> 8) = 254.
    to[i] = Pack(static_cast<Uint32>(a + (((255 - a) * da) >> 8)), static_cast<Uint32>(dr + (((r - dr) * a) >> 8)),
                 static_cast<Uint32>(dg + (((g - dg) * a) >> 8)), static_cast<Uint32>(db + (((b - db) * a) >> 8)));
  }
}

// A row over which the source is one colour (a dim overlay, the middle of
// a stretched panel): the rows' own sums, with the source's share worked
// out once per row.
void ExactFill(Uint32 p, Uint32* to, int count, CopyTint tint) {
  // Needs no untinted variant: multiplying by 255 and dividing by 255 returns the same value.
  Uint32 a = Div255(Channel(p, kA) * tint.a);
  if (a == 0) return;
  const Uint32 r = Div255(Channel(p, kR) * tint.r), g = Div255(Channel(p, kG) * tint.g),
               b = Div255(Channel(p, kB) * tint.b);
  if (a == 255) {
    std::fill(to, to + count, Pack(255, r, g, b));
    return;
  }
  const Uint32 pr = Div255(r * a), pg = Div255(g * a), pb = Div255(b * a), k = 255 - a;
  int i = 0;
#ifdef GAME_COPY_SSE2
  const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(static_cast<short>(k));
  const auto s16 = [](Uint32 v) { return static_cast<short>(v); };
  // One source term for two pixels, already premultiplied, in the target's b, g, r, a lane order.
  const __m128i source = _mm_set_epi16(s16(a), s16(pr), s16(pg), s16(pb), s16(a), s16(pr), s16(pg), s16(pb));
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(to + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i lo = _mm_add_epi16(source, Div255(_mm_mullo_epi16(keep, _mm_unpacklo_epi8(d, zero))));
    const __m128i hi = _mm_add_epi16(source, Div255(_mm_mullo_epi16(keep, _mm_unpackhi_epi8(d, zero))));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  // The last pixels short of a quad, or the whole row without SSE2.
  for (; i < count; ++i) {
    const Uint32 d = to[i];
    to[i] = Pack(a + Div255(k * (d >> 24)), pr + Div255(k * ((d >> 16) & 0xffu)), pg + Div255(k * ((d >> 8) & 0xffu)),
                 pb + Div255(k * (d & 0xffu)));
  }
}

// Gives the result of QuickRow for a constant source. Clear and solid are settled before the
// loops, so the vector part can do without the masks QuickQuads needs.
void QuickFill(Uint32 p, Uint32* to, int count) {
  const int a = static_cast<int>(Channel(p, kA));
  if (a == 0) return;
  const int r = static_cast<int>(Channel(p, kR)), g = static_cast<int>(Channel(p, kG)),
            b = static_cast<int>(Channel(p, kB));
  if (a == 255) {
    std::fill(to, to + count, Pack(255, static_cast<Uint32>(r), static_cast<Uint32>(g), static_cast<Uint32>(b)));
    return;
  }
  int i = 0;
#ifdef GAME_COPY_SSE2
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), colourLanes = ColourLanes();
  const auto s16 = [](int v) { return static_cast<short>(v); };
  const __m128i sp = _mm_set_epi16(s16(a), s16(r), s16(g), s16(b), s16(a), s16(r), s16(g), s16(b));
  const __m128i alpha = _mm_set1_epi16(s16(a)), twice = _mm_slli_epi16(alpha, 1), rest = _mm_sub_epi16(full, alpha);
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(to + i);
    const __m128i d = _mm_loadu_si128(at);
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i dp = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      const __m128i mixed = _mm_add_epi16(dp, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(sp, dp), 7), twice));
      const __m128i kept = _mm_add_epi16(alpha, _mm_srli_epi16(_mm_mullo_epi16(rest, dp), 8));
      out[half] = _mm_or_si128(_mm_and_si128(mixed, colourLanes), _mm_andnot_si128(colourLanes, kept));
    }
    _mm_storeu_si128(at, _mm_packus_epi16(out[0], out[1]));
  }
#endif
  for (; i < count; ++i) {
    const Uint32 d = to[i];
    const int dr = static_cast<int>((d >> 16) & 0xffu), dg = static_cast<int>((d >> 8) & 0xffu),
              db = static_cast<int>(d & 0xffu), da = static_cast<int>(d >> 24);
    to[i] = Pack(static_cast<Uint32>(a + (((255 - a) * da) >> 8)), static_cast<Uint32>(dr + (((r - dr) * a) >> 8)),
                 static_cast<Uint32>(dg + (((g - dg) * a) >> 8)), static_cast<Uint32>(db + (((b - db) * a) >> 8)));
  }
}

}  // namespace

// True also when nothing is left to draw after clipping; false is kept for the wrong formats,
// which lets a caller fall back to another way of drawing.
bool BlendCopy(const SDL_Surface& from, const SDL_Rect& fromRect, SDL_Surface& to, const SDL_Rect& toRect,
               const SDL_Rect& clip, CopyTint tint, std::vector<int>& columns, bool exact) {
  if (from.format->format != SDL_PIXELFORMAT_RGBA32 || to.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (fromRect.w <= 0 || fromRect.h <= 0 || toRect.w <= 0 || toRect.h <= 0) return true;
  // The part common to the target rectangle, the clip and the picture, with x1 and y1 just past
  // the end. The test below guarantees at least one column, which front() and back() rely on.
  const int x0 = std::max({toRect.x, clip.x, 0}), x1 = std::min({toRect.x + toRect.w, clip.x + clip.w, to.w});
  const int y0 = std::max({toRect.y, clip.y, 0}), y1 = std::min({toRect.y + toRect.h, clip.y + clip.h, to.h});
  if (x0 >= x1 || y0 >= y1) return true;
  // Fixed point, 16 bits of fraction; each pixel takes the texel under its centre.
  const std::uint64_t stepX = (static_cast<std::uint64_t>(fromRect.w) << 16) / static_cast<std::uint64_t>(toRect.w);
  // In 64 bits, since a size of 32768 shifted by 16 no longer fits an int. The step is rounded
  // down, so the last pixel cannot land past the region.
  const std::uint64_t stepY = (static_cast<std::uint64_t>(fromRect.h) << 16) / static_cast<std::uint64_t>(toRect.h);
  columns.resize(static_cast<std::size_t>(x1 - x0));
  // Counted from toRect.x, not from the clipped x0, so clipping does not shift the picture. For 4
  // texels over 8 pixels the step is 32768: pixel 1 gives (16384 + 32768) >> 16 = 0, pixel 2 gives
  // 1, pixel 7 gives 3.
  for (int x = x0; x < x1; ++x)
    columns[static_cast<std::size_t>(x - x0)] =
        fromRect.x + static_cast<int>((stepX / 2 + stepX * static_cast<std::uint64_t>(x - toRect.x)) >> 16);
  // Measured against the whole target picture, not the clip: a copy cut by the clip alone does not
  // count as leaving.
  const bool leaves = toRect.x < 0 || toRect.y < 0 || toRect.x + toRect.w > to.w || toRect.y + toRect.h > to.h;
  const bool atSize = toRect.w == fromRect.w && toRect.h == fromRect.h;
  const bool quick = !exact && tint.IsPlain() && (atSize || leaves);
  const auto* fromPixels = static_cast<const Uint8*>(from.pixels);
  auto* toPixels = static_cast<Uint8*>(to.pixels);
  // A row stretched to twice its width or more is first looked at: when
  // every texel it shows is the same, it is drawn as one colour.
  const int first = columns.front(), last = columns.back();
  // Columns never decrease, so first to last spans the texels shown. Ten texels over 20 pixels
  // qualify, over 19 they do not.
  const bool tryFill = (last - first + 1) * 2 <= x1 - x0;
  // No source row is -1, so the first row is always examined. When enlarged in height,
  // neighbouring rows share a source row and reuse the answer.
  int lookedAt = -1;
  bool oneColour = false;
  for (int y = y0; y < y1; ++y) {
    const int fy = fromRect.y + static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(y - toRect.y)) >> 16);
    // The pitch is in bytes and may exceed the width times 4, hence the step on byte pointers
    // before the cast.
    const auto* fromRow = reinterpret_cast<const Uint32*>(fromPixels + static_cast<std::ptrdiff_t>(fy) * from.pitch);
    auto* toRow = reinterpret_cast<Uint32*>(toPixels + static_cast<std::ptrdiff_t>(y) * to.pitch) + x0;
    if (tryFill) {
      if (fy != lookedAt) {
        lookedAt = fy;
        oneColour = std::all_of(fromRow + first + 1, fromRow + last + 1, [&](Uint32 p) { return p == fromRow[first]; });
      }
      if (oneColour) {
        if (quick) QuickFill(fromRow[first], toRow, x1 - x0);
        else ExactFill(fromRow[first], toRow, x1 - x0, tint);
        continue;
      }
    }
    if (quick) QuickRow(fromRow, columns.data(), toRow, x1 - x0);
    else if (tint.IsPlain()) ExactRow<false>(fromRow, columns.data(), toRow, x1 - x0, tint);
    else ExactRow<true>(fromRow, columns.data(), toRow, x1 - x0, tint);
  }
  return true;
}

}  // namespace engine
