/*
 * Turns measured sizes into camera sizes, font sizes, anchors, scales and spacings. The camera
 * overloads reduce their input to one world-size record, from which the orthographic size is
 * chosen before the envelope sprite is stretched to the new view. Box text fitting measures trial
 * sizes on the live text component, largest first, and cuts with an ellipsis when the smallest is
 * still too large; a per-frame check repeats it after a change. The layout helpers calculate once
 * per call, so they must be called again when a size changes.
 */
#include "framework/fitters/Fitters.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Texture.h"

namespace framework {

// ---- CameraScaler

void CameraScaler::ScaleObjectData::Refresh(float pixelWidth, float pixelHeight, float pixelsPerUnit,
                                            engine::Vector2 scale, engine::Vector2 margin) {
  // The margin is in pixels and is added before scaling: 900 pixels plus a margin of 100, at scale
  // 1 and 100 pixels per unit, give a width of 10.
  Width = scale.x * (margin.x + pixelWidth) / pixelsPerUnit;
  Height = scale.y * (margin.y + pixelHeight) / pixelsPerUnit;
  Aspect = Width / Height;
}

void CameraScaler::ScaleObjectData::Refresh(const engine::SpriteRenderer& spriteView, engine::Vector2 margin) {
  const auto& sprite = spriteView.GetSprite();
  const engine::Vector3 lossy = spriteView.GetTransform().LossyScale();
  // Without a sprite the size comes out as 0, which the envelope passes test for before dividing
  // by it; the 100 only keeps the division by pixels per unit defined.
  const float pw = sprite ? sprite->TextureRect().width : 0;
  const float ph = sprite ? sprite->TextureRect().height : 0;
  const float ppu = sprite ? sprite->PixelsPerUnit() : 100;
  Refresh(pw, ph, ppu, {lossy.x, lossy.y}, margin);
}

void CameraScaler::ScaleByRect(engine::RectTransform& sizeView, float pixelsPerUnit,
                               engine::SpriteRenderer* envelopView, bool scaleWidth, bool scaleHeight) {
  const engine::Rect r = sizeView.GetRect();
  const engine::Vector3 lossy = sizeView.LossyScale();
  Scale(r.width, r.height, pixelsPerUnit, {lossy.x, lossy.y}, envelopView, scaleWidth, scaleHeight);
}

void CameraScaler::ScaleBySprite(const engine::SpriteRenderer& fitView, engine::SpriteRenderer* envelopView,
                                 bool scaleWidth, bool scaleHeight) {
  const auto& sprite = fitView.GetSprite();
  if (!sprite) return;
  const engine::Vector3 lossy = fitView.GetTransform().LossyScale();
  Scale(sprite->TextureRect().width, sprite->TextureRect().height, sprite->PixelsPerUnit(), {lossy.x, lossy.y},
        envelopView, scaleWidth, scaleHeight);
}

void CameraScaler::Scale(float pixelWidth, float pixelHeight, float pixelsPerUnit, engine::Vector2 scale,
                         engine::SpriteRenderer* envelopView, bool scaleWidth, bool scaleHeight) {
  ScaleObjectData data;
  data.Refresh(pixelWidth, pixelHeight, pixelsPerUnit, scale, pixelMargin);
  Scale(data, envelopView, scaleWidth, scaleHeight);
}

void CameraScaler::Stretch(engine::SpriteRenderer& envelope, float k, bool scaleWidth, bool scaleHeight) {
  engine::Transform& t = envelope.GetTransform();
  engine::Vector3 s = t.LocalScale();
  // Both flags keep the x to y proportions, one flag distorts along its axis, and neither leaves
  // the scale as it was. With either flag set, z follows k as well.
  if (scaleWidth && scaleHeight) s = {k * s.x, k * s.y, k * s.z};
  else if (scaleWidth) s = {k * s.x, s.y, k * s.z};
  else if (scaleHeight) s = {s.x, k * s.y, k * s.z};
  t.SetLocalScale(s);
}

void CameraScaler::Scale(const ScaleObjectData& data, engine::SpriteRenderer* envelope, bool scaleWidth,
                         bool scaleHeight) {
  // Our engine's cameras are all orthographic.
  if (!scaleCamera) return;
  const float a = scaleCamera->Aspect();
  // A view narrower than the data is limited by width, any other by height, so the whole rectangle
  // stays visible. For data 16 by 9 and a camera aspect of 1.5 the half height is 16 / 1.5 * 0.5 =
  // 5.33, more than the 4.5 the height alone needs.
  const float size = a < data.Aspect ? data.Width / a * 0.5f : data.Height * 0.5f;
  scaleCamera->SetOrthographicSize(size);
  if (!envelope) return;
  const float viewHeight = 2 * size;
  const float viewWidth = viewHeight * a;
  const bool sliced = envelope->DrawMode() == engine::SpriteDrawMode::Sliced;
  if (sliced) {
    if (scaleHeight) {
      const engine::Vector2 cur = envelope->Size();
      // A sliced sprite's size is set before its transform's scale applies, so the world height is
      // divided by that scale.
      envelope->SetSize({cur.x, viewHeight / envelope->GetTransform().LossyScale().y});
    }
  } else {
    ScaleObjectData env;
    env.Refresh(*envelope);
    // This pass matches the height exactly, so it can shrink the envelope as well as enlarge it.
    if (env.Height > 0) Stretch(*envelope, viewHeight / env.Height, scaleWidth, scaleHeight);
  }
  if (envelope->DrawMode() == engine::SpriteDrawMode::Sliced) {
    if (scaleWidth) {
      const engine::Vector2 cur = envelope->Size();
      envelope->SetSize({viewWidth / envelope->GetTransform().LossyScale().x, cur.y});
    }
  } else {
    ScaleObjectData env;
    // Measured again, since the height pass may have changed the width. This pass only enlarges:
    // with both flags, an envelope 12 wide in a view 15 wide grows by 1.25 on both axes and then
    // reaches past the view's height.
    env.Refresh(*envelope);
    if (env.Width > 0 && env.Width < viewWidth) Stretch(*envelope, viewWidth / env.Width, scaleWidth, scaleHeight);
  }
}

// ---- SafeAreaBounder

void SafeAreaBounder::Bound(engine::RectTransform& rectView) {
  const engine::Rect area = engine::Screen::SafeArea();
  const auto w = static_cast<float>(engine::Screen::Width());
  const auto h = static_cast<float>(engine::Screen::Height());
  if (w <= 0 || h <= 0) return;
  // Anchors are fractions of the screen: a safe area from y 100 with height 1800 on a screen 2000
  // high gives 0.05 and 0.95.
  rectView.SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

// ---- TextFitter

void TextFitter::Fit(engine::Text& text, float lineCount) {
  if (lineCount <= 0) {
    text.SetResizeTextForBestFit(true);
    return;
  }
  text.SetResizeTextForBestFit(false);
  auto* rect = dynamic_cast<engine::RectTransform*>(&text.GetTransform());
  // Without a rectangle the height is 0, so the loop below stops at its first try and the size
  // ends at 1.
  const float height = rect ? rect->GetRect().height : 0;
  const float lineHeight = height / lineCount;
  const std::string original = text.GetText();
  const int originalSize = text.FontSize();
  // Measuring a fixed string makes the size independent of the text shown, so labels with equal
  // boxes and line counts in the same font get equal sizes. The real text is put back after the
  // loop.
  text.SetText(FitString);
  int size = 0;
  float w = 0, h = 0;
  int tried = 0;
  // Stops at the first size that reaches the line height, and the one before it is used: with a
  // height of 60 and 3 lines the limit is 20, and if size 18 is the first to reach it, 17 is set.
  // After 100 tries the result is 99.
  do {
    ++size;
    ++tried;
    text.SetFontSize(size);
    w = text.PreferredWidth();
    h = text.PreferredHeightFor(w);
  } while (w > 0 && h > 0 && h < lineHeight && tried < 100);
  text.SetText(original);
  (void)originalSize;
  // The size before the last one tried; never below 1, which a text can show.
  text.SetFontSize(std::max(1, size - 1));
  if (w == 0 || h == 0) engine::Log::Get("ui")->info("Reached maximum font size!");
}

// ---- TextBoxFitter

namespace {

engine::Vector2 BoxOf(engine::Text& text) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&text.GetTransform());
  if (!rect) return {0, 0};
  const engine::Rect r = rect->GetRect();
  return {r.width, r.height};
}

// Glyphs are made at the size they show on the screen, in whole pixels, so a
// text may come out a few hundredths larger there than measured here: fit
// into a box that much smaller, and the fit holds at any canvas scale.
constexpr float kScreenRoom = 0.97f;

// One piece of a rich text: a tag the text component reads, or one visible
// UTF-8 character.
struct RichPiece {
  std::string text;
  bool tag = false;
  bool closing = false;
  std::string name;
};

// `body` is what stands between the angle brackets; the name ends at '=', so "color=red" gives
// "color". On false the caller drops the piece and treats the '<' as a visible character.
bool ReadTag(std::string_view body, RichPiece& piece) {
  piece.closing = !body.empty() && body[0] == '/';
  if (piece.closing) body.remove_prefix(1);
  const std::string_view name = body.substr(0, body.find('='));
  if (name != "b" && name != "i" && name != "color" && name != "size") return false;
  piece.name = std::string(name);
  return true;
}

std::vector<RichPiece> SplitRich(const std::string& text) {
  std::vector<RichPiece> out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      // A '<' opens a tag only if a '>' comes before the next '<'. In "a < b <i>c</i>" the first
      // one therefore stays visible text.
      const auto end = text.find('>', i + 1);
      const auto nextOpen = text.find('<', i + 1);
      RichPiece tag;
      if (end != std::string::npos && (nextOpen == std::string::npos || nextOpen > end) &&
          ReadTag(std::string_view(text).substr(i + 1, end - i - 1), tag)) {
        tag.tag = true;
        tag.text = text.substr(i, end - i + 1);
        out.push_back(std::move(tag));
        i = end + 1;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three. An
    // invalid lead byte counts as one, so the loop always advances, and the min below keeps a
    // character cut off at the end inside the string.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    RichPiece character;
    character.text = text.substr(i, std::min(n, text.size() - i));
    out.push_back(std::move(character));
    i += n;
  }
  return out;
}

bool IsBlank(const RichPiece& p) { return !p.tag && (p.text == " " || p.text == "\n"); }
bool IsSoftStop(const RichPiece& p) {
  return !p.tag && (p.text == "." || p.text == "," || p.text == ";" || p.text == ":");
}

// The first `count` visible characters, an ellipsis, and the tags still open
// closed after it.
std::string CutWithEllipsis(const std::vector<RichPiece>& pieces, std::size_t count) {
  std::string out;
  std::vector<std::string> open;
  std::size_t shown = 0;
  for (const RichPiece& p : pieces) {
    if (!p.tag && shown == count) break;
    // Once the count is reached, new tags are not opened but closing ones are still taken, up to
    // the next visible character. "<b>ab</b>c" cut at 2 gives the ellipsis after "</b>"; cut at 1
    // it stands inside, before the added "</b>".
    if (p.tag && shown == count && !p.closing) continue;
    out += p.text;
    if (!p.tag) ++shown;
    else if (!p.closing) open.push_back(p.name);
    else if (!open.empty() && open.back() == p.name) open.pop_back();
  }
  out += TextBoxFitter::Ellipsis;
  // The innermost tag is closed first, to keep the nesting valid.
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
  return out;
}

// Whole at `size` in `box`: no line dropped below it and no word so wide that
// the text component would break it inside.
bool FitsAt(engine::Text& text, const std::string& value, int size, engine::Vector2 box) {
  // The trial size and text stay on the component after the call, so the caller must set the final
  // text itself.
  text.SetFontSize(size);
  text.SetText(value);
  if (text.PreferredHeightFor(box.x) > box.y + 0.5f) return false;
  std::string wordALine = value;
  // With each space turned into a line break, the preferred width is that of the widest word.
  std::replace(wordALine.begin(), wordALine.end(), ' ', '\n');
  text.SetText(wordALine);
  return text.PreferredWidth() <= box.x + 0.5f;
}

}  // namespace

// The text's font size at this moment becomes the upper limit, so set it before attaching. A
// larger `minSize` is lowered to it.
TextBoxFitter& TextBoxFitter::Attach(engine::Text& text, int minSize) {
  auto* fitter = text.GetGameObject().AddComponent<TextBoxFitter>();
  fitter->Target = &text;
  fitter->MaxSize = text.FontSize();
  fitter->MinSize = std::min(minSize, fitter->MaxSize);
  return *fitter;
}

void TextBoxFitter::SetFittedText(engine::Text& text, const std::string& value) {
  if (auto* fitter = text.GetGameObject().GetComponent<TextBoxFitter>(); fitter && fitter->Target.Get() == &text)
    fitter->SetText(value);
  else
    text.SetText(value);
}

TextBoxFitter::Result TextBoxFitter::Fit(engine::Text& text, std::string value, int maxSize, int minSize) {
  text.SetResizeTextForBestFit(false);
  text.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  const engine::Vector2 box = BoxOf(text) * kScreenRoom;
  // The floor is at least 1 and not above a positive `maxSize`: 16 and 10 try the sizes 16 down to
  // 10, while 16 and 20 try only 16.
  const int floor = std::max(1, std::min(minSize, maxSize));
  for (int size = std::max(floor, maxSize); size >= floor; --size) {
    if (FitsAt(text, value, size, box)) {
      // The check left its one-word-a-line trial on the component; the font size is already the
      // right one.
      text.SetText(value);
      return {size, false};
    }
  }
  // At the floor: the longest start that fits with its ellipsis, ended at a
  // word when there is one to end at.
  const std::vector<RichPiece> pieces = SplitRich(value);
  // Maps the nth visible character to its index in `pieces`, so the counts below ignore tags.
  std::vector<std::size_t> visible;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].tag) visible.push_back(i);
  std::size_t lo = 0, hi = visible.size();
  while (lo < hi) {
    // Rounded up so that `lo = mid` makes progress: with lo 3 and hi 4, rounding down would try 3
    // again without end. A count of 0 is the fallback and is not measured.
    const std::size_t mid = (lo + hi + 1) / 2;
    if (FitsAt(text, CutWithEllipsis(pieces, mid), floor, box)) lo = mid;
    else hi = mid - 1;
  }
  std::size_t count = lo;
  // If the cut falls inside a word, go back to that word's start: "hello world" cut at 8 goes to
  // 6, and the trimming below drops the space to give 5, "hello". With no blank before the cut,
  // the word itself is cut.
  if (count < visible.size() && !IsBlank(pieces[visible[count]]) && !IsSoftStop(pieces[visible[count]])) {
    std::size_t word = count;
    while (word > 0 && !IsBlank(pieces[visible[word - 1]])) --word;
    if (word > 0) count = word;
  }
  // "end." or "end," before the ellipsis would read as more dots.
  while (count > 0 && (IsBlank(pieces[visible[count - 1]]) || IsSoftStop(pieces[visible[count - 1]]))) --count;
  text.SetFontSize(floor);
  text.SetText(CutWithEllipsis(pieces, count));
  return {floor, true};
}

TextBoxFitter::Result TextBoxFitter::SetText(const std::string& value) {
  full_ = value;
  // Without a target the text is still remembered, and the previous result is returned.
  if (!Target) return last_;
  last_ = Fit(*Target, full_, MaxSize, MinSize);
  // Read back after the fit, ellipsis included, so that LateUpdate can tell its own output from a
  // text set by other code.
  shown_ = Target->GetText();
  fittedBox_ = BoxOf(*Target);
  return last_;
}

void TextBoxFitter::LateUpdate() {
  if (!Target) return;
  if (Target->GetText() != shown_) {
    // A text set from outside becomes the new full text.
    SetText(Target->GetText());
    return;
  }
  const engine::Vector2 box = BoxOf(*Target);
  // Refits the full text, not the shown one, so words cut earlier can return when the box grows.
  if (box.x != fittedBox_.x || box.y != fittedBox_.y) SetText(full_);
}

// ---- DynamicSizeFitter

void DynamicSizeFitter::Fit() {
  auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
  if (!own || !ParentImage) return;
  const engine::Rect r = own->GetRect();
  float f = 1;
  // An axis whose maximum is 0 is ignored. An own rectangle of 300 by 200 against a maximum of 400
  // by 400 gives min(0.75, 0.5) = 0.5, and an image preferring 100 by 80 becomes 50 by 40.
  if (ParentMaxSize.x != 0 && ParentMaxSize.y != 0) f = std::min(r.width / ParentMaxSize.x, r.height / ParentMaxSize.y);
  else if (ParentMaxSize.x != 0) f = r.width / ParentMaxSize.x;
  else if (ParentMaxSize.y != 0) f = r.height / ParentMaxSize.y;
  auto* imageRect = dynamic_cast<engine::RectTransform*>(&ParentImage->GetTransform());
  if (!imageRect) return;
  const float pw = f * ParentImage->PreferredWidth();
  const float ph = f * ParentImage->PreferredHeight();
  imageRect->SetSizeWithCurrentAnchors(0, pw);
  imageRect->SetSizeWithCurrentAnchors(1, ph);
  if (!ChildRectTransform) return;
  ChildRectTransform->SetSizeWithCurrentAnchors(0, pw);
  ChildRectTransform->SetSizeWithCurrentAnchors(1, ph);
  // Read after the image is resized; the child's offset shrinks by the same factor as the image.
  const engine::Vector3 p = imageRect->Position();
  ChildRectTransform->SetPosition({p.x + f * ChildMaxOffset.x, p.y + f * ChildMaxOffset.y, p.z});
}

// ---- UiImageContainerFitter

void UiImageContainerFitter::Fit() {
  if (!FitToImage || !FitImage || !ContainerRectTransform) return;
  const auto& s1 = FitToImage->ActiveSprite();
  const auto& s2 = FitImage->ActiveSprite();
  auto* r1 = dynamic_cast<engine::RectTransform*>(&FitToImage->GetTransform());
  if (!s1 || !s2 || !r1) return;
  const engine::Rect fitRect = r1->GetRect();
  const float kx = fitRect.width / s1->Size().x;
  const float ky = fitRect.height / s1->Size().y;
  const engine::Rect c = ContainerRectTransform->GetRect();
  // The larger of the two factors by which the first image's sprite is stretched sets the scale.
  // With kx 2 and ky 1, a second sprite 50 wide should appear 100 wide, so a container 80 wide is
  // scaled by 1.25.
  const float scale = kx < ky ? ky * s2->Size().y / c.height : kx * s2->Size().x / c.width;
  ContainerRectTransform->SetLocalScale({scale, scale, scale});
}

// ---- GridLayoutGroupAnchorer

namespace {
// Spacing that spreads `count` cells over `span`; the anchored spacing when
// fewer than two cells share the axis (no gap to spread).
float SpreadSpacing(float span, float cell, int count, float anchored) {
  // Three cells of 20 in a span of 100 leave 40 for two gaps, so 20 each. Cells wider in total
  // than the span give a negative spacing and overlap.
  if (count < 2) return anchored;
  return (span - cell * static_cast<float>(count)) / static_cast<float>(count - 1);
}
}  // namespace

void GridLayoutGroupAnchorer::Measure() {
  auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
  auto* grid = GetComponent<engine::GridLayoutGroup>();
  auto* parentTransform = GetTransform().Parent();
  auto* parent = parentTransform ? dynamic_cast<engine::RectTransform*>(parentTransform) : nullptr;
  if (!own || !grid || !parent) return;
  const engine::Rect p = parent->GetRect();
  const engine::Rect o = own->GetRect();
  const int n = static_cast<int>(GetTransform().Children().size());
  // Sizes are fractions of the parent: 0.25 of a parent 400 wide makes cells 100 wide.
  const engine::Vector2 cell{CellSizeAnchorParent.x * p.width, CellSizeAnchorParent.y * p.height};
  grid->SetCellSize(cell);
  const float anchoredX = SpacingAnchorParent.x * p.width;
  const float anchoredY = SpacingAnchorParent.y * p.height;
  float sx = anchoredX;
  if (n > 0 && FillWidth) {
    if (grid->GetConstraint() == engine::GridLayoutGroup::Constraint::FixedRowCount) {
      // The rows are treated as one line of their joined length: two rows of 400 with 8 cells of
      // 50 give (800 - 400) / 7 = 57.1.
      sx = SpreadSpacing(o.width * static_cast<float>(grid->ConstraintCount()), cell.x, n, anchoredX);
    } else if (cell.x > 0) {
      // The count is how many whole cells fit, not how many children there are: width 230 and
      // cells of 50 give 4 cells and gaps of 10.
      sx = SpreadSpacing(o.width, cell.x, static_cast<int>(std::floor(o.width / cell.x)), anchoredX);
    }
  }
  float sy = anchoredY;
  if (n > 0 && FillHeight) {
    if (grid->GetConstraint() == engine::GridLayoutGroup::Constraint::FixedColumnCount) {
      sy = SpreadSpacing(o.height * static_cast<float>(grid->ConstraintCount()), cell.y, n, anchoredY);
    } else if (cell.y > 0) {
      sy = SpreadSpacing(o.height, cell.y, static_cast<int>(std::floor(o.height / cell.y)), anchoredY);
    }
  }
  grid->SetSpacing({sx, sy});
}

// Each shade vanishes at its own end of the strip and grows with distance from it. With a factor
// of 1.5, an offset of 0.2 gives 0.3 on the left and 1.2, clamped to 1, on the right.
engine::Vector2 ScrollShade::ShadeAlphas(float offsetX, float f) {
  return {std::clamp(offsetX * f, 0.0f, 1.0f), std::clamp((1 - offsetX) * f, 0.0f, 1.0f)};
}

}  // namespace framework
