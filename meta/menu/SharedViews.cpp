/*
 * Sets label and picture contents where the references are present, and moves parallax layers: the
 * batch turns the scroll position into one offset and passes it to each layer.
 */
#include "meta/menu/SharedViews.h"

#include "framework/fitters/Fitters.h"

namespace menus {

void ImageAndTextView::SetText(const std::string& value) {
  if (auto* t = text.Get()) framework::TextBoxFitter::SetFittedText(*t, value);
}

void ImageAndTextView::SetImage(std::shared_ptr<engine::Sprite> sprite) {
  if (auto* i = image.Get()) i->SetSprite(std::move(sprite));
}

// Keeps the x and z that later scroll moves reuse.
void ScrollableLayer::Start() { position_ = GetTransform().Position(); }

void ScrollableLayer::OnScrollProgressChanged(engine::Vector2, float parentOffset) {
  GetTransform().SetPosition({position_.x, speed * parentOffset, position_.z});
}

void ScrollableLayersBatch::OnScrollProgressChanged(engine::Vector2 value) {
  auto* content = parentTransform.Get();
  auto* viewport = viewportRect.Get();
  if (!content || !viewport) return;
  // With content 2000 high in a 1280 viewport, y 720 gives 0 and y 0 gives -720.
  const float offset =
      content->LocalPosition().y - (content->SizeDelta().y - viewport->GetRect().height);
  for (auto& layer : layers)
    if (auto* l = layer.Get()) l->OnScrollProgressChanged(value, offset);
}

}  // namespace menus
