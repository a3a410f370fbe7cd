// The save checksum: zlib's CRC-32. Long inputs are folded 64 bytes at a time
// with carry-less multiplication where the processor has it (the reflected
// CRC-32 folding constants of the polynomial 0x04C11DB7); the rest, and every
// input on other processors, goes through zlib.

#include <cstddef>
#include <cstdint>
#include <span>

#include <zlib.h>

#include "save/SaveSerializer.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace save_format {
namespace {

uint32_t ZlibCrc(uint32_t crc, const uint8_t* data, std::size_t size) {
  if (size == 0) return crc;
  return static_cast<uint32_t>(crc32_z(crc, data, size));
}

#if defined(__x86_64__)

// x = x.low * k.low + x.high * k.high (carry-less), then the next block added.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The running (not inverted) CRC of `size` bytes, a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) uint32_t FoldBlocks(const uint8_t* p, std::size_t size, uint32_t state) {
  const __m128i by4 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  const __m128i by1 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  const __m128i to32 = _mm_set_epi64x(0, 0x163cd6124);
  const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

  __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(state)));
  __m128i x2 = Load(p + 16);
  __m128i x3 = Load(p + 32);
  __m128i x4 = Load(p + 48);
  p += 64;
  size -= 64;
  for (; size >= 64; p += 64, size -= 64) {
    x1 = Fold(x1, by4, Load(p));
    x2 = Fold(x2, by4, Load(p + 16));
    x3 = Fold(x3, by4, Load(p + 32));
    x4 = Fold(x4, by4, Load(p + 48));
  }
  x1 = Fold(x1, by1, x2);
  x1 = Fold(x1, by1, x3);
  x1 = Fold(x1, by1, x4);
  for (; size >= 16; p += 16, size -= 16) x1 = Fold(x1, by1, Load(p));

  // 128 bits to 64, to 32, then the Barrett reduction to the remainder.
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(by1, x1, 0x01));
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, low32), to32, 0x00));
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool HasCarrylessMultiply() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

#endif

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  const uint8_t* data = bytes.data();
  std::size_t size = bytes.size();
  uint32_t crc = 0;
#if defined(__x86_64__)
  if (size >= 64 && HasCarrylessMultiply()) {
    const std::size_t folded = size & ~std::size_t{15};
    crc = ~FoldBlocks(data, folded, 0xffffffffu);
    data += folded;
    size -= folded;
  }
#endif
  return ZlibCrc(crc, data, size);
}

}  // namespace save_format
