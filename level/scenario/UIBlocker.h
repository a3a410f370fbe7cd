#pragma once
// A full-screen panel that takes every tap, with chosen interface elements
// kept reachable by lifting them into a container above the panel while
// the block lasts; each goes back to its old parent where it stood.

#include <utility>
#include <vector>

#include "framework/views/SortingViews.h"

class UIBlocker : public framework::CanvasView {
 public:
  engine::Ref<engine::GameObject> clickBlockingPanelView;
  engine::Ref<engine::Transform> exceptContainerTransform;

  void Init();
  void Block();
  void Unblock();
  void Except(engine::Transform* transform);
  void ResetExcepted();

  bool IsBlocking() const;
  std::size_t ExceptedCount() const { return excepted_.size(); }

 private:
  // An excepted element and the parent it had, in the order excepted.
  std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>> excepted_;
};
