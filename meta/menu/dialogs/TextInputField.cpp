/*
 * Gathers typed UTF-8 bytes into the field that holds the one shared focus slot. SetText and
 * Update both end in Refresh when the text changes, which keeps the label and the placeholder in
 * step with text_.
 */
#include "meta/menu/dialogs/TextInputField.h"

#include "engine/Input.h"
#include "framework/fitters/Fitters.h"

namespace menus {

namespace {
// The field that has the keyboard, if any.
TextInputField*& FocusedSlot() {
  static TextInputField* focused = nullptr;
  return focused;
}

// For "aé", bytes 61 C3 A9, the loop drops A9 and the last step drops C3, leaving "a".
void PopLastLetter(std::string& s) {
  // Back over UTF-8 continuation bytes to the letter's first byte.
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

std::size_t LetterCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void TextInputField::SetText(const std::string& value) {
  text_ = value;
  Refresh();
}

void TextInputField::SetPlaceholder(const std::string& value) {
  if (auto* p = placeholder.Get()) framework::TextBoxFitter::SetFittedText(*p, value);
  Refresh();
}

bool TextInputField::IsFocused() const { return FocusedSlot() == this; }

void TextInputField::Focus() { FocusedSlot() = this; }

void TextInputField::OnPointerClick(engine::PointerEventData&) { Focus(); }

void TextInputField::Update() {
  if (!IsFocused()) return;
  bool changed = false;
  for (unsigned char c : engine::Input::FrameText()) {
    // Control characters are no part of a name.
    if (c < 0x20 || c == 0x7F) continue;
    // The limit is tested only at a letter's first byte, so a letter is never cut in half. With 40
    // letters in, the next one ends the loop and the rest of the frame's text is dropped.
    if ((c & 0xC0) != 0x80 && LetterCount(text_) >= MaxLength) break;
    text_.push_back(static_cast<char>(c));
    changed = true;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !text_.empty()) {
    PopLastLetter(text_);
    changed = true;
  }
  if (changed) Refresh();
}

// Without this the static slot would go on pointing at a field that is switched off or gone.
void TextInputField::OnDisable() {
  if (IsFocused()) FocusedSlot() = nullptr;
}

void TextInputField::Refresh() {
  if (auto* t = textComponent.Get()) framework::TextBoxFitter::SetFittedText(*t, text_);
  if (auto* p = placeholder.Get()) p->GetGameObject().SetActive(text_.empty());
}

}  // namespace menus
