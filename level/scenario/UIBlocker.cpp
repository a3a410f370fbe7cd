#include "level/scenario/UIBlocker.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"

namespace {
// Lays out the screen a transform stands on. A scene's first steps may lift
// an element before any frame has drawn its canvas: its world place would
// still be that of a canvas not yet fitted to the screen.
void LayOutScreenOf(engine::Transform* transform) {
  engine::Canvas* root = nullptr;
  for (engine::Transform* t = transform; t; t = t->Parent())
    if (auto* canvas = t->GetGameObject().GetComponent<engine::Canvas>()) root = canvas;
  if (root) root->Prepare();
}
}  // namespace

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
  LayOutScreenOf(transform);
  LayOutScreenOf(exceptContainerTransform.Get());
  excepted_.emplace_back(transform, parent);
  transform->SetParent(exceptContainerTransform.Get(), true);
}

void UIBlocker::ResetExcepted() {
  for (auto& [element, parent] : excepted_)
    if (element && parent) element->SetParent(parent.Get(), true);
  excepted_.clear();
}
