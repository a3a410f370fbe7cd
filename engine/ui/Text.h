#pragma once
// UI text over SDL2_ttf: a font and size, colour, nine alignments,
// wrapping, truncation or overflow, best fit, line spacing, an optional
// Outline and the rich-text tags <b>, <i>, <color=#RRGGBB(AA)> (or a colour
// name) and <size=N>. A tag that is malformed or never closed draws as the
// literal text it is; the whitespace around tags is kept.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct RichRun {
  std::string text;
  int style = kFontNormal;
  int size = 0;  // pixels
  bool hasColor = false;
  Color color;
};
// Runs of one style each, in order. Without `rich` the whole text is one run.
std::vector<RichRun> ParseRichText(std::string_view text, int baseSize, int baseStyle = kFontNormal, bool rich = true);
// An HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour
// name in any case; false (and `out` unchanged) for anything else.
bool ParseColor(std::string_view text, Color& out);

// Shows the text (or image) again around itself in another colour.
class Outline final : public Behaviour {
 public:
  Color EffectColor() const { return color_; }
  void SetEffectColor(Color c) { color_ = c; }
  Vector2 EffectDistance() const { return distance_; }
  void SetEffectDistance(Vector2 d) { distance_ = d; }

 private:
  Color color_{0, 0, 0, 0.5f};
  Vector2 distance_{1, -1};
};

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  // Loads the font by resource path (the DejaVu stand-ins included).
  void SetFont(std::string_view resourcePath);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s < 1 ? 1 : s; }
  int GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(int s) { fontStyle_ = s; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode HorizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { hWrap_ = m; }
  VerticalWrapMode VerticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode m) { vWrap_ = m; }
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool b) { bestFit_ = b; }
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; }
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { maxSize_ = s; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool SupportRichText() const { return rich_; }
  void SetSupportRichText(bool r) { rich_ = r; }

  // Width of the text on one line; height of the text wrapped at the
  // rectangle's width (or at `width`).
  float PreferredWidth() override;
  float PreferredHeight() override;
  float PreferredHeightFor(float width);
  // What the last layout showed: lines, and the size best fit picked.
  int LineCount();
  int FittedFontSize();

  void DrawUI(DrawContext& context) override;

  struct Layout;

 private:
  Layout& Laid(float pixelScale);

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  int fontStyle_ = kFontNormal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  float lineSpacing_ = 1;
  bool rich_ = true;
  std::unique_ptr<Layout> layout_;
};

}  // namespace engine
