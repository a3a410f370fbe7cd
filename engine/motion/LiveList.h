#pragma once
// The enabled components of one kind that a frame stage steps (animators,
// particle systems, trails), in the order they were enabled. Removal leaves
// a hole, filled in once no walk is under way, so a component may disable
// itself or another while the list is walked.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/motion/FrameDelta.h"

namespace engine::detail {

struct LiveSlot {
  std::size_t liveIndex = static_cast<std::size_t>(-1);
};

template <typename T>  // T derives from LiveSlot
class LiveList {
 public:
  // Steps the list at `stage` of every frame with the scaled and unscaled
  // seconds since the previous frame.
  LiveList(FrameStage stage, std::function<void(double, double)> step) {
    FrameHooks::Add(stage, [this, step = std::move(step)] {
      double ds = 0, du = 0;
      clock_.Take(ds, du);
      fromFrame_ = true;
      step(ds, du);
      fromFrame_ = false;
    });
  }

  void Add(T* t) {
    LiveSlot& s = *t;
    if (s.liveIndex < list_.size() && list_[s.liveIndex] == t) return;
    s.liveIndex = list_.size();
    list_.push_back(t);
  }
  void Remove(T* t) {
    LiveSlot& s = *t;
    if (s.liveIndex < list_.size() && list_[s.liveIndex] == t) {
      list_[s.liveIndex] = nullptr;
      ++holes_;
    }
    s.liveIndex = static_cast<std::size_t>(-1);
  }
  int Count() const { return static_cast<int>(list_.size() - holes_); }
  // True inside the frame loop's step (not a direct StepAll call).
  bool FromFrame() const { return fromFrame_; }

  template <typename F>
  void ForEach(F&& f) {
    ++walking_;
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (T* t = list_[i]) f(*t);
    if (--walking_ == 0 && holes_ > 0) {
      std::erase(list_, nullptr);
      for (std::size_t k = 0; k < list_.size(); ++k) static_cast<LiveSlot&>(*list_[k]).liveIndex = k;
      holes_ = 0;
    }
  }

 private:
  std::vector<T*> list_;
  std::size_t holes_ = 0;
  int walking_ = 0;
  bool fromFrame_ = false;
  FrameDelta clock_;
};

}  // namespace engine::detail
