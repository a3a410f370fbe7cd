/*
 * Keeps tweens in lists by tag and kills them singly, by tag or all together. A recursive mutex
 * guards the map, so a thread already holding it can call in again. Tweens that finish by
 * themselves stay listed until removed or disposed.
 */
#include "framework/tweens/TweenContainer.h"

#include <algorithm>

namespace framework {

namespace {
// A null tween never held a live tween.
bool IsNull(const engine::Tween& tween) { return tween == engine::Tween(); }
}  // namespace

void TweenContainer::AddTween(const engine::Tween& tween, const std::optional<std::string>& tag) {
  if (IsNull(tween)) return;
  std::lock_guard lock(tweensLockObj_);
  tagToTweens_[tag.value_or(TagDefault)].push_back(tween);
}

// The kill comes before the lookup, so the tween ends even when it is not recorded under this tag.
void TweenContainer::RemoveTween(const engine::Tween& tween, const std::optional<std::string>& tag) {
  if (IsNull(tween)) return;
  tween.Kill();
  std::lock_guard lock(tweensLockObj_);
  auto it = tagToTweens_.find(tag.value_or(TagDefault));
  if (it == tagToTweens_.end()) return;
  auto& list = it->second;
  if (auto pos = std::find(list.begin(), list.end(), tween); pos != list.end()) list.erase(pos);
}

void TweenContainer::Dispose(const std::optional<std::string>& tag) {
  if (!tag) {
    Dispose();
    return;
  }
  std::lock_guard lock(tweensLockObj_);
  auto it = tagToTweens_.find(*tag);
  if (it == tagToTweens_.end()) return;
  // The list leaves the map before any Kill, so a call back into the container cannot alter the
  // vector being walked.
  const std::vector<engine::Tween> tweens = std::move(it->second);
  tagToTweens_.erase(*tag);
  for (const auto& t : tweens) t.Kill();
}

void TweenContainer::Dispose() {
  if (tagToTweens_.empty()) return;
  std::lock_guard lock(tweensLockObj_);
  auto all = std::move(tagToTweens_);
  tagToTweens_ = {};
  for (auto& [tag, tweens] : all)
    for (const auto& t : tweens) t.Kill();
}

// A tag whose tweens were removed one by one keeps its empty list and gives 0, not nullopt.
std::optional<std::size_t> TweenContainer::Count(const std::string& tag) const {
  std::lock_guard lock(tweensLockObj_);
  auto it = tagToTweens_.find(tag);
  if (it == tagToTweens_.end()) return std::nullopt;
  return it->second.size();
}

std::size_t TweenContainer::TagCount() const {
  std::lock_guard lock(tweensLockObj_);
  return tagToTweens_.size();
}

}  // namespace framework
