#pragma once
// A list of listeners called in order. Listeners added or removed while it
// is being invoked take effect from the next invocation.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  int AddListener(Listener l) {
    listeners_.push_back({++nextId_, std::move(l)});
    return nextId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Replaces every listener with this one.
  int SetListener(Listener l) {
    RemoveAllListeners();
    return AddListener(std::move(l));
  }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) {
    const auto snapshot = listeners_;
    for (const auto& [id, l] : snapshot)
      if (l) l(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine
