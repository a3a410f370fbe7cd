#pragma once
// A tagged set of running tweens, so that the view that started them can
// end them all in one call when it is disposed or interrupted. Recording a
// tween does not start it; the tweens run on their own.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/Tween.h"
#include "framework/collections/OrderedMap.h"

namespace framework {

class ITweenContainer {
 public:
  virtual ~ITweenContainer() = default;
  // A missing tag means "default" for these two.
  virtual void RemoveTween(const engine::Tween& tween, const std::optional<std::string>& tag) = 0;
  virtual void AddTween(const engine::Tween& tween, const std::optional<std::string>& tag) = 0;
  // A missing tag means every tag.
  virtual void Dispose(const std::optional<std::string>& tag) = 0;
  virtual void Dispose() = 0;
};

class TweenContainer final : public ITweenContainer {
 public:
  static constexpr const char* TagDefault = "default";

  void RemoveTween(const engine::Tween& tween, const std::optional<std::string>& tag) override;
  void AddTween(const engine::Tween& tween, const std::optional<std::string>& tag) override;
  void Dispose(const std::optional<std::string>& tag) override;
  void Dispose() override;

  // Tweens recorded under a tag (none for a tag never added).
  std::optional<std::size_t> Count(const std::string& tag) const;
  std::size_t TagCount() const;

 private:
  mutable std::recursive_mutex tweensLockObj_;
  OrderedMap<std::string, std::vector<engine::Tween>> tagToTweens_;
};

}  // namespace framework
