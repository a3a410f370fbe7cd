#pragma once
// Checks, apart from the fitter's own reasoning, that a UI text shows whole
// in its box: the text component keeps every line when told to drop the ones
// that overflow, and no word is wider than the box (it would be broken inside).

#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace test_support {

inline const std::string kEllipsis = "\u2026";

// The characters a reader sees: tags taken out.
inline std::string VisibleText(const std::string& text) {
  std::string out;
  for (const engine::RichRun& run : engine::ParseRichText(text, 10)) out += run.text;
  return out;
}

inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c == ' ' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Keeps one measuring text for the checks (engine objects go at a frame's end).
class WholeTextCheck {
 public:
  // Empty when the text shows whole at its font size, else what is wrong.
  // As drawn: a text told to overflow its box on an axis is whole on it.
  std::string WhyNot(engine::Text& text, bool asDrawn = false) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&text.GetTransform());
    if (!rect) return "no rectangle";
    const engine::Rect box = rect->GetRect();
    std::ostringstream why;
    const engine::VerticalWrapMode mode = text.VerticalOverflow();
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    const int all = text.LineCount();
    text.SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    const int kept = text.LineCount();
    text.SetVerticalOverflow(mode);
    if (kept != all && !(asDrawn && mode == engine::VerticalWrapMode::Overflow))
      why << kept << " of " << all << " lines fit " << box.height << " high; ";
    engine::Text& scratch = Scratch();
    scratch.SetFont(text.GetFont());
    scratch.SetFontStyle(text.GetFontStyle());
    scratch.SetFontSize(text.FontSize());
    if (asDrawn && text.HorizontalOverflow() == engine::HorizontalWrapMode::Overflow) return why.str();
    for (const std::string& word : Words(VisibleText(text.GetText()))) {
      scratch.SetText(word);
      if (scratch.PreferredWidth() > box.width + 0.5f)
        why << "\"" << word << "\" is " << scratch.PreferredWidth() << " wide in " << box.width << "; ";
    }
    return why.str();
  }

 private:
  engine::Text& Scratch() {
    if (!scratch_) {
      scratch_ = engine::RectTransform::CreateObject("measure")->AddComponent<engine::Text>();
      scratch_->SetSupportRichText(false);
    }
    return *scratch_.Get();
  }
  engine::Ref<engine::Text> scratch_;
};

}  // namespace test_support
