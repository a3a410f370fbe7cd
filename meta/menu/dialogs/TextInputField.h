#pragma once
// A one-line text input: a tap gives it the keyboard, typed text is added to
// it and Backspace takes the last letter off; its placeholder shows while it
// is empty. Only one field has the keyboard at a time.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Text.h"

namespace menus {

class TextInputField : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr std::size_t MaxLength = 40;

  // ---- designer-set
  engine::Ref<engine::Text> textComponent;
  engine::Ref<engine::Text> placeholder;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& value);
  void SetPlaceholder(const std::string& value);

  bool IsFocused() const;
  void Focus();

  void OnPointerClick(engine::PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();

  std::string text_;
};

}  // namespace menus
