#pragma once
// The plain baseline of the turn and level benchmarks: a match-three turn on
// a plain array of the same size: swap, find the lines of three, clear them,
// let the columns fall and refill, until nothing lines up. It has no
// specials, no blockers, no frames and no observers.

#include <array>
#include <cstdint>
#include <utility>

namespace bench_support {

class PlainBoard {
 public:
  static constexpr int N = 9;
  explicit PlainBoard(uint32_t seed) : rng_(seed) {
    for (auto& row : cells_)
      for (auto& c : row) c = Next();
    Settle();
  }

  // Swaps a pair somewhere on the board and plays the turn to its end.
  void Turn() {
    const int r = static_cast<int>(Next() % N), c = static_cast<int>(Next() % (N - 1));
    std::swap(cells_[r][c], cells_[r][c + 1]);
    Settle();
  }

 private:
  int Next() {
    rng_ = rng_ * 1664525u + 1013904223u;
    return static_cast<int>((rng_ >> 16) % 5);
  }
  void Settle() {
    for (;;) {
      std::array<std::array<bool, N>, N> gone{};
      bool any = false;
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
          if (c + 2 < N && cells_[r][c] == cells_[r][c + 1] && cells_[r][c] == cells_[r][c + 2])
            any = gone[r][c] = gone[r][c + 1] = gone[r][c + 2] = true;
          if (r + 2 < N && cells_[r][c] == cells_[r + 1][c] && cells_[r][c] == cells_[r + 2][c])
            any = gone[r][c] = gone[r + 1][c] = gone[r + 2][c] = true;
        }
      if (!any) return;
      for (int c = 0; c < N; ++c) {
        int to = 0;
        for (int r = 0; r < N; ++r)
          if (!gone[r][c]) cells_[to++][c] = cells_[r][c];
        while (to < N) cells_[to++][c] = Next();
      }
    }
  }

  std::array<std::array<int, N>, N> cells_{};
  uint32_t rng_;
};

}  // namespace bench_support
