/*
 * Keeps the three null views as function-local statics: each is built on the first Instance call
 * and handed out by reference until the process ends.
 */
#include "framework/views/NullViews.h"

namespace framework {

NullView& NullView::Instance() {
  static NullView instance;
  return instance;
}

NullRectTransformView& NullRectTransformView::Instance() {
  static NullRectTransformView instance;
  return instance;
}

NullTextView& NullTextView::Instance() {
  static NullTextView instance;
  return instance;
}

const std::string& NullView::Tag() const {
  static const std::string tag = NullTag;
  return tag;
}

engine::Routine NullView::OneFrame() { co_await engine::NextFrame{}; }

}  // namespace framework
