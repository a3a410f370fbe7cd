/*
 * Turns a string with optional tags into textured quads. The text is split into runs of one style,
 * the runs are measured and broken into lines of fragments, and the fragments are rendered to
 * textures placed in the rectangle. Parsing and line breaking are free functions that know nothing
 * of the component. The component keeps one finished layout together with the inputs it was made
 * from, and builds a new one when a request differs in any of them. Colour is applied at drawing
 * time, so a new base colour needs no new textures.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- rich text

bool ParseColor(std::string_view s, Color& out) {
  if (!s.empty() && s[0] == '#') {
    s.remove_prefix(1);
    // The short forms: each digit stands for itself twice.
    const bool shortForm = s.size() == 3 || s.size() == 4;
    if (!shortForm && s.size() != 6 && s.size() != 8) return false;
    const std::size_t digits = shortForm ? 1 : 2;
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / digits; ++i) {
      const char* first = s.data() + i * digits;
      auto [p, ec] = std::from_chars(first, first + digits, v[i], 16);
      // Checking the end pointer refuses a part such as "1g", where parsing stops early. out is
      // written after all channels have parsed, so a failure leaves it alone.
      if (ec != std::errc() || p != first + digits) return false;
      // Times 17 repeats the digit: "#f80" gives 255, 136 and 0.
      if (shortForm) v[i] *= 17;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
  }
  static constexpr struct {
    std::string_view name;
    Color c;
  } kNames[] = {{"red", {1, 0, 0, 1}},
                {"cyan", {0, 1, 1, 1}},
                {"aqua", {0, 1, 1, 1}},
                {"blue", {0, 0, 1, 1}},
                {"darkblue", {0, 0, 160 / 255.0f, 1}},
                {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
                {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
                {"yellow", {1, 1, 0, 1}},
                {"lime", {0, 1, 0, 1}},
                {"fuchsia", {1, 0, 1, 1}},
                {"magenta", {1, 0, 1, 1}},
                {"white", {1, 1, 1, 1}},
                {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
                {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
                {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
                {"black", {0, 0, 0, 1}},
                {"orange", {1, 165 / 255.0f, 0, 1}},
                {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
                {"maroon", {128 / 255.0f, 0, 0, 1}},
                {"green", {0, 128 / 255.0f, 0, 1}},
                {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
                {"navy", {0, 0, 128 / 255.0f, 1}}};
  auto same = [s](std::string_view name) {
    // Only the input is lowered, so the names in the table must be in lower case. Comparing both
    // ranges to their ends also refuses a mere beginning such as "re".
    return std::equal(s.begin(), s.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  };
  for (const auto& n : kNames)
    if (same(n.name)) {
      out = n.c;
      return true;
    }
  return false;
}

namespace {
enum class TagKind { Bold, Italic, Colour, Size };
// A piece of the source. Tags keep their own characters, so that one left unmatched can still be
// drawn as text.
struct Token {
  enum Type { Plain, Open, Close } type = Plain;
  std::string text;  // plain text, or the tag's own characters
  TagKind kind = TagKind::Bold;
  Color color;
  int size = 0;
  bool matched = false;
};

// Reads what stands between '<' and '>'. On false the token may be half filled and must be
// dropped. Names are compared exactly, so "B" is no tag.
bool ParseTag(std::string_view body, Token& t) {
  const bool close = !body.empty() && body[0] == '/';
  if (close) body.remove_prefix(1);
  const auto eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
  t.type = close ? Token::Close : Token::Open;
  if (name == "b") t.kind = TagKind::Bold;
  else if (name == "i") t.kind = TagKind::Italic;
  else if (name == "color") t.kind = TagKind::Colour;
  else if (name == "size") t.kind = TagKind::Size;
  else return false;
  if (close) return eq == std::string_view::npos;
  if (t.kind == TagKind::Bold || t.kind == TagKind::Italic) return eq == std::string_view::npos;
  if (t.kind == TagKind::Colour) {
    // The tag may quote its colour: <color="red">, <color='#f00'>.
    std::string_view c = value;
    if (c.size() >= 2 && (c.front() == '"' || c.front() == '\'') && c.back() == c.front()) c = c.substr(1, c.size() - 2);
    return ParseColor(c, t.color);
  }
  std::string_view v = value;
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), t.size);
  // The whole value must be a number from 1 to 512: "12px" stops early and "0" is out of range, so
  // both tags stay plain text.
  return ec == std::errc() && p == v.data() + v.size() && t.size > 0 && t.size <= 512;
}
}  // namespace

// Works in three passes: split into tokens, match closing tags to opening ones, then walk the
// tokens with a stack of styles. Matching comes before styling because an opening tag counts only
// if its closing tag turns up later. Empty rich text gives no runs, while plain mode gives one run
// even for an empty text.
std::vector<RichRun> ParseRichText(std::string_view text, int baseSize, int baseStyle, bool rich) {
  std::vector<RichRun> runs;
  if (!rich) {
    runs.push_back({std::string(text), baseStyle, baseSize, false, {}});
    return runs;
  }
  std::vector<Token> tokens;
  auto plain = [&](std::string_view s) {
    if (tokens.empty() || tokens.back().type != Token::Plain) tokens.push_back({});
    tokens.back().text += s;
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const auto end = text.find('>', i + 1);
      const auto nextOpen = text.find('<', i + 1);
      // The '>' must come before another '<'. In "a < b <b>" the first '<' fails this test and
      // stays text.
      if (end != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > end)) {
        Token t;
        if (ParseTag(text.substr(i + 1, end - i - 1), t)) {
          t.text = std::string(text.substr(i, end - i + 1));
          tokens.push_back(std::move(t));
          i = end + 1;
          continue;
        }
      }
    }
    // Searching from i + 1 steps past a '<' that began no tag, so the loop moves on at least one
    // character each time.
    const auto next = text.find('<', i + 1);
    plain(text.substr(i, (next == std::string_view::npos ? text.size() : next) - i));
    i = next == std::string_view::npos ? text.size() : next;
  }
  // Pair closing tags with the innermost open tag of their kind.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].type == Token::Open) open.push_back(i);
    else if (tokens[i].type == Token::Close && !open.empty() && tokens[open.back()].kind == tokens[i].kind) {
      tokens[open.back()].matched = tokens[i].matched = true;
      open.pop_back();
    }
  }
  struct Style {
    int style, size;
    bool hasColor;
    Color color;
  };
  std::vector<Style> stack = {{baseStyle, baseSize, false, {}}};
  auto emit = [&](const std::string& s) {
    const Style& st = stack.back();
    // Text that looks the same as the run before joins it, so an empty pair of tags does not split
    // a run.
    if (!runs.empty() && runs.back().style == st.style && runs.back().size == st.size &&
        runs.back().hasColor == st.hasColor && runs.back().color == st.color) {
      runs.back().text += s;
      return;
    }
    runs.push_back({s, st.style, st.size, st.hasColor, st.color});
  };
  for (const Token& t : tokens) {
    if (t.type == Token::Plain || !t.matched) {
      emit(t.text);
      continue;
    }
    if (t.type == Token::Close) {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    // Starts from the enclosing style, so nested tags add up: italic inside bold sets both bits,
    // and an inner colour or size replaces the outer one until its tag closes.
    Style s = stack.back();
    switch (t.kind) {
      case TagKind::Bold: s.style |= kFontBold; break;
      case TagKind::Italic: s.style |= kFontItalic; break;
      case TagKind::Colour: s.hasColor = true, s.color = t.color; break;
      case TagKind::Size: s.size = t.size; break;
    }
    stack.push_back(s);
  }
  return runs;
}

// ---- layout

namespace {
// A stretch of one run on one line. It points into the vector of runs given to LayOut, so that
// vector must outlive the lines and stay unchanged.
struct Fragment {
  std::string text;
  const RichRun* run;
  int px;  // pixel size
  float x = 0, width = 0;
};
struct Line {
  std::vector<Fragment> fragments;
  float width = 0, ascent = 0, height = 0;
};
struct Lines {
  std::vector<Line> lines;
  float width = 0, height = 0;
};

// Bytes in the character that starts at i, judged by its first byte: 0xC3 >> 5 is 6, so two. A
// stray byte counts as one, and the result is cut at the end of the string, so a broken sequence
// cannot lead past it.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return std::min(n, s.size() - i);
}

float Measure(TTF_Font* face, const std::string& s) {
  int w = 0, h = 0;
  if (!face || s.empty() || TTF_SizeUTF8(face, s.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

// Lays out in pixels; wrapWidth < 0 never wraps.
Lines LayOut(const std::vector<RichRun>& runs, Font& font, float scale, float wrapWidth, float spacing, int basePx) {
  Lines out;
  out.lines.emplace_back();
  auto newLine = [&] { out.lines.emplace_back(); };
  // Appends to the last fragment when it comes from the same run, so neighbouring words share a
  // texture. A new fragment starts at the width the line has reached.
  auto place = [&](const RichRun& run, int px, std::string piece, float w) {
    Line& line = out.lines.back();
    if (!line.fragments.empty() && line.fragments.back().run == &run) {
      line.fragments.back().text += piece;
      line.fragments.back().width += w;
    } else {
      line.fragments.push_back({std::move(piece), &run, px, line.width, w});
    }
    line.width += w;
  };
  for (const RichRun& run : runs) {
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale)));
    TTF_Font* face = font.Face(px, run.style);
    const std::string_view s = run.text;
    for (std::size_t i = 0; i < s.size();) {
      // A newline opens a line at once, so "a\n" makes two lines, the second without fragments.
      if (s[i] == '\n') {
        newLine();
        ++i;
        continue;
      }
      // A word (with the spaces before it).
      std::size_t j = i;
      while (j < s.size() && s[j] == ' ') ++j;
      const std::size_t spacesEnd = j;
      while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
      std::string spaces(s.substr(i, spacesEnd - i)), word(s.substr(spacesEnd, j - spacesEnd));
      i = j;
      const float ws = Measure(face, spaces), ww = Measure(face, word);
      Line* line = &out.lines.back();
      // The line must already hold something, so a first word never leaves an empty line above it.
      // At wrap width 100, a line of 80, spaces of 5 and a word of 20 make 105, and the word moves
      // down. The half pixel absorbs rounding.
      if (wrapWidth >= 0 && !line->fragments.empty() && line->width + ws + ww > wrapWidth + 0.5f) {
        newLine();
        // Fetched again because adding a line can move the vector's storage.
        line = &out.lines.back();
        spaces.clear();  // a wrapped line starts at its word
      }
      if (!spaces.empty()) place(run, px, spaces, spaces.empty() ? 0 : ws);
      if (wrapWidth >= 0 && line->width + ww > wrapWidth + 0.5f) {
        // Wider than a whole line: break by character.
        std::string chunk;
        for (std::size_t k = 0; k < word.size();) {
          const std::size_t n = Utf8Length(word, k);
          std::string next = chunk + word.substr(k, n);
          // A chunk is never broken while empty, so each line takes at least one character and the
          // loop ends even at wrap width 0. If characters are 20 wide and the width is 50, "abcde"
          // becomes "ab", "cd" and "e".
          if (!chunk.empty() && out.lines.back().width + Measure(face, next) > wrapWidth + 0.5f) {
            place(run, px, chunk, Measure(face, chunk));
            newLine();
            chunk.clear();
            next = word.substr(k, n);
          }
          chunk = std::move(next);
          k += n;
        }
        if (!chunk.empty()) place(run, px, chunk, Measure(face, chunk));
      } else if (!word.empty()) {
        place(run, px, word, ww);
      }
    }
  }
  // Metrics for lines that have none of their own. Without a face the pixel size stands in for
  // both.
  TTF_Font* baseFace = font.Face(basePx, kFontNormal);
  const float baseSkip = baseFace ? static_cast<float>(TTF_FontLineSkip(baseFace)) : static_cast<float>(basePx);
  const float baseAscent = baseFace ? static_cast<float>(TTF_FontAscent(baseFace)) : static_cast<float>(basePx);
  for (Line& line : out.lines) {
    line.height = 0;
    line.ascent = 0;
    // The tallest face sets the height and the ascent of the line, so mixed sizes can share a
    // baseline.
    for (const Fragment& f : line.fragments) {
      TTF_Font* face = font.Face(f.px, f.run->style);
      if (!face) continue;
      line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(face)));
      line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(face)));
    }
    // Blank lines take the base metrics and so keep their height.
    if (line.height == 0) line.height = baseSkip, line.ascent = baseAscent;
    line.height *= spacing;
    out.width = std::max(out.width, line.width);
    out.height += line.height;
  }
  return out;
}
}  // namespace

// The inputs of a layout and its result in one object. A new setting that changes how text is laid
// out must be added to the fields, to the comparison and to the key filled in Laid, or a stale
// layout would be shown.
struct Text::Layout {
  // What it was made from.
  std::string text;
  const Font* font = nullptr;
  int size = 0, style = 0, minSize = 0, maxSize = 0;
  TextAnchor alignment{};
  HorizontalWrapMode hWrap{};
  VerticalWrapMode vWrap{};
  bool bestFit = false, rich = true;
  float spacing = 0, width = -1, height = -1, scale = 0;
  // Compares inputs only; pieces, lines and fitted are results and a fresh key does not have them
  // yet.
  bool operator==(const Layout& o) const {
    return text == o.text && font == o.font && size == o.size && style == o.style && minSize == o.minSize &&
           maxSize == o.maxSize && alignment == o.alignment && hWrap == o.hWrap && vWrap == o.vWrap &&
           bestFit == o.bestFit && rich == o.rich && spacing == o.spacing && width == o.width &&
           height == o.height && scale == o.scale;
  }
  // What it shows, in local units from the rectangle's corner.
  struct Piece {
    std::shared_ptr<Texture> texture;
    Rect rect;
    bool hasColor;
    Color color;
  };
  std::vector<Piece> pieces;
  int lines = 0;
  int fitted = 0;
};

Text::Text() = default;
Text::~Text() = default;

void Text::SetFont(std::string_view path) { font_ = Resources::LoadFont(path); }

// Returns the layout for the present settings at this many pixels per local unit, rebuilding if
// needed. The reference holds until a call with other inputs replaces the layout.
Text::Layout& Text::Laid(float scale) {
  if (!font_) font_ = Resources::LoadFont("Fonts/Default");
  const Rect r = LocalRect();
  Layout key;
  key.text = text_;
  key.font = font_.get();
  key.size = fontSize_, key.style = fontStyle_, key.minSize = minSize_, key.maxSize = maxSize_;
  key.alignment = alignment_, key.hWrap = hWrap_, key.vWrap = vWrap_;
  key.bestFit = bestFit_, key.rich = rich_, key.spacing = lineSpacing_;
  key.width = r.width, key.height = r.height, key.scale = scale;
  if (layout_ && *layout_ == key) return *layout_;
  layout_ = std::make_unique<Layout>(std::move(key));
  Layout& L = *layout_;
  // Without a font the layout stays empty, with no lines and a fitted size of 0.
  if (!font_) return L;

  // Line breaking works in pixels, so the width is scaled here and the results are divided by the
  // scale again at the end.
  const float wrap = hWrap_ == HorizontalWrapMode::Wrap ? r.width * scale : -1.0f;
  auto attempt = [&](int size, std::vector<RichRun>& runs) {
    runs = ParseRichText(text_, size, fontStyle_, rich_);
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    return LayOut(runs, *font_, scale, wrap, lineSpacing_, px);
  };
  // The fragments in lines point into runs, so runs must not be filled again after the last
  // attempt.
  std::vector<RichRun> runs;
  int size = fontSize_;
  Lines lines;
  if (bestFit_) {
    // The largest size in [min, max] whose text fits the rectangle.
    int lo = std::max(1, minSize_), hi = std::max(lo, maxSize_);
    size = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      std::vector<RichRun> tryRuns;
      const Lines l = attempt(mid, tryRuns);
      if (l.height <= r.height * scale + 0.5f && l.width <= r.width * scale + 0.5f) size = mid, lo = mid + 1;
      else hi = mid - 1;
    }
  }
  lines = attempt(size, runs);
  L.fitted = size;

  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
  // row 1.
  const int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  const float boxH = r.height * scale;
  // Truncate: only whole lines that fit.
  std::size_t shown = lines.lines.size();
  float shownH = lines.height;
  if (vWrap_ == VerticalWrapMode::Truncate) {
    float h = 0;
    shown = 0;
    for (const Line& line : lines.lines) {
      // Stops at the first line that does not fit, even if a later one would; if that is the first
      // line, nothing is shown.
      if (h + line.height > boxH + 0.5f) break;
      h += line.height;
      ++shown;
    }
    shownH = h;
  }
  L.lines = static_cast<int>(shown);
  // With y going up, a box of 100 and lines of 40 in all start at 100 for the upper row, 70 for
  // the middle and 40 for the lower.
  float top = row == 0 ? boxH : row == 1 ? (boxH + shownH) / 2 : shownH;  // pixels above the bottom edge
  for (std::size_t li = 0; li < shown; ++li) {
    const Line& line = lines.lines[li];
    const float x0 = col == 0 ? 0 : col == 1 ? (r.width * scale - line.width) / 2 : r.width * scale - line.width;
    for (const Fragment& f : line.fragments) {
      // Blank fragments need no texture; their width is already in the x of those after them.
      if (f.text.find_first_not_of(' ') == std::string::npos) continue;
      TTF_Font* face = font_->Face(f.px, f.run->style);
      if (!face) continue;
      // Rendered in white, since DrawUI passes the colour with each draw.
      SDL_Surface* s = TTF_RenderUTF8_Blended(face, f.text.c_str(), SDL_Color{255, 255, 255, 255});
      auto tex = Texture::FromSurface(s, "text");
      if (!tex) continue;
      // Lowers a face with a smaller ascent so that the baselines meet: in a line of ascent 30, a
      // face of ascent 20 starts 10 lower.
      const float faceTop = top - (line.ascent - static_cast<float>(TTF_FontAscent(face)));
      const Rect px{x0 + f.x, faceTop - static_cast<float>(tex->Height()), static_cast<float>(tex->Width()),
                    static_cast<float>(tex->Height())};
      // The pixel rectangle is worked out first because the texture is moved away here.
      L.pieces.push_back({std::move(tex), {r.x + px.x / scale, r.y + px.y / scale, px.width / scale, px.height / scale},
                          f.run->hasColor, f.run->color});
    }
    top -= line.height;
  }
  return L;
}

// Measures at scale 1 without wrapping and builds no textures. Explicit newlines still break, so
// this is the widest line. It uses the set font size, not the one best fit would pick.
float Text::PreferredWidth() {
  if (!font_) font_ = Resources::LoadFont("Fonts/Default");
  if (!font_) return 0;
  const auto runs = ParseRichText(text_, fontSize_, fontStyle_, rich_);
  return LayOut(runs, *font_, 1, -1, lineSpacing_, fontSize_).width;
}

float Text::PreferredHeightFor(float width) {
  if (!font_) font_ = Resources::LoadFont("Fonts/Default");
  if (!font_) return 0;
  const auto runs = ParseRichText(text_, fontSize_, fontStyle_, rich_);
  return LayOut(runs, *font_, 1, hWrap_ == HorizontalWrapMode::Wrap ? width : -1.0f, lineSpacing_, fontSize_).height;
}

float Text::PreferredHeight() { return PreferredHeightFor(LocalRect().width); }

// Uses the same single cache as DrawUI, so a layout made for another scale is replaced.
int Text::LineCount() { return Laid(1).lines; }
int Text::FittedFontSize() { return Laid(1).fitted; }

void Text::DrawUI(DrawContext& ctx) {
  if (!GetRectTransform()) return;
  const Affine2 toScreen = ctx.LocalToScreen(GetTransform());
  // Glyphs are made at the size they show on screen.
  const float scale = std::max(0.05f, std::round(std::sqrt(toScreen.ax.x * toScreen.ax.x + toScreen.ax.y * toScreen.ax.y) * 100) / 100);
  Layout& L = Laid(scale);
  const Color base = DrawColor();
  SpriteMesh mesh;
  auto drawPieces = [&](Vector2 offset, const Color* only) {
    for (const auto& p : L.pieces) {
      mesh.Clear();
      mesh.AddQuad({p.rect.x + offset.x, p.rect.y + offset.y}, {p.rect.XMax() + offset.x, p.rect.YMax() + offset.y},
                   {0, 1}, {1, 0});
      // An outline colour overrides everything. A tag's colour replaces the base colour but still
      // fades with its alpha.
      Color c = only ? *only : (p.hasColor ? Color{p.color.r, p.color.g, p.color.b, p.color.a * base.a} : base);
      ctx.DrawMesh(p.texture.get(), mesh, toScreen, c);
    }
  };
  // The copies go to the four diagonal offsets and are drawn first, so that the text lies on top
  // of them.
  if (auto* outline = GetComponent<Outline>(); outline && outline->Enabled()) {
    const Vector2 d = outline->EffectDistance();
    Color oc = outline->EffectColor();
    oc.a *= base.a;
    for (Vector2 o : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}})
      drawPieces(o, &oc);
  }
  drawPieces({0, 0}, nullptr);
}

}  // namespace engine
