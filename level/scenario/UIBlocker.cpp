#include "level/scenario/UIBlocker.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void UIBlocker::Init() {
  if (clickBlockingPanelView) clickBlockingPanelView->SetActive(false);
}

void UIBlocker::Block() {
  if (clickBlockingPanelView) clickBlockingPanelView->SetActive(true);
}

void UIBlocker::Unblock() {
  if (clickBlockingPanelView) clickBlockingPanelView->SetActive(false);
  ResetExcepted();
}

bool UIBlocker::IsBlocking() const { return clickBlockingPanelView && clickBlockingPanelView->ActiveSelf(); }

void UIBlocker::Except(engine::Transform* transform) {
  if (!transform) return;
  engine::Transform* parent = transform->Parent();
  if (!parent) {
    engine::Log::Get("level")->error("UIBlocker: Except transform must have a parent!");
    return;
  }
  if (!exceptContainerTransform) return;
  excepted_.emplace_back(transform, parent);
  transform->SetParent(exceptContainerTransform.Get(), true);
}

void UIBlocker::ResetExcepted() {
  for (auto& [element, parent] : excepted_)
    if (element && parent) element->SetParent(parent.Get(), true);
  excepted_.clear();
}
