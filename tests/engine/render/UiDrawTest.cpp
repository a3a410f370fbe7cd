// Screen-space drawing checked by pixels: images, fills, canvas groups,
// rect masks, canvases among world sprites, and text.

#include "RenderTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;
using namespace rendertest;

// Starts a test with one empty canvas. The rectangles below assume a 100 × 100 screen with y
// growing upwards, so a larger or flipped target would break the pixel counts.
class UiDrawTest : public DrawTest {
 protected:
  void SetUp() override {
    // Box reads canvasGo when no parent is given, so a derived fixture that overrides SetUp must
    // call this one before it builds boxes.
    DrawTest::SetUp();
    canvasGo = RectTransform::CreateObject("Canvas");
    canvas = canvasGo->AddComponent<Canvas>();
  }
  // A rectangle placed in screen pixels from the canvas's bottom-left corner.
  GameObject* Box(Rect r, Transform* parent = nullptr, const char* name = "box") {
    // Boxes without a parent become siblings under the canvas in the order they are made. With a
    // parent, r is measured from that parent's lower-left corner.
    GameObject* go = RectTransform::CreateObject(name, parent ? parent : &canvasGo->GetTransform());
    auto& rt = static_cast<RectTransform&>(go->GetTransform());
    // Both anchors sit on one point, so the size delta is the full size. With the pivot in the
    // same corner the position is the lower-left pixel: {20, 30, 40, 10} covers columns 20 to 59
    // and rows 30 to 39.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    if (parent) rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    return go;
  }
  Image* ImageBox(Rect r, Color c, Transform* parent = nullptr) {
    auto* img = Box(r, parent, "image")->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }
  // Pixels of colour c within a screen rectangle.
  int CountColour(Rect r, Color c) {
    // The upper bounds are excluded, so a 40 × 10 rectangle reads 400 pixels. The tolerance of 0.1
    // leaves blended edge pixels uncounted.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) n += Near(Pixel(x, y), c, 0.1f);
    return n;
  }
  // Subtracts the matches from the area, which holds for rectangles with whole-number sides. An
  // empty rectangle gives 0, so a case can pass {0, 0, 0, 0} to skip a check.
  int CountNot(Rect r, Color c) {
    return static_cast<int>(r.width * r.height) - CountColour(r, c);
  }
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, ImageFillsItsRectangle) {
  ImageBox({20, 30, 40, 10}, kRed);
  Frames(1);
  EXPECT_EQ(CountColour({20, 30, 40, 10}, kRed), 400);
  // Column 19 is the last one left of the image, and row 40 is the first one above it, as 30 + 10
  // is excluded. An image one pixel too large to the left or upwards would show here.
  EXPECT_TRUE(Near(Pixel(19, 35), kBlack));
  EXPECT_TRUE(Near(Pixel(40, 40), kBlack));
}

TEST_F(UiDrawTest, OverlayCanvasDrawsOverTheWorldWhateverItsOrder) {
  SpriteAt(kBlue, {50, 50}, 20, 20)->SetSortingOrder(1000);
  // The orders are set against the expected result: if they were compared, 1000 would beat -1000
  // and the pixel would be blue.
  canvas->SetSortingOrder(-1000);
  ImageBox({45, 45, 10, 10}, kRed);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kRed));
}

TEST_F(UiDrawTest, CameraCanvasSortsWithTheWorld) {
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  auto* sprite = SpriteAt(kBlue, {50, 50}, 20, 20);
  ImageBox({45, 45, 10, 10}, kRed);
  // The sprite stays at 1 while the canvas moves from 0 to 2, so the change from blue to red can
  // come only from the canvas's order.
  sprite->SetSortingOrder(1);
  canvas->SetSortingOrder(0);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kBlue));
  canvas->SetSortingOrder(2);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kRed));
}

TEST_F(UiDrawTest, LaterSiblingsDrawOverEarlierOnes) {
  ImageBox({40, 40, 20, 20}, kRed);
  ImageBox({50, 50, 20, 20}, kGreen);
  // Both boxes cover 50 to 59 on each axis, so (55, 55) lies in the overlap.
  EXPECT_TRUE(Near(PixelAfterFrame(55, 55), kGreen));
}

TEST_F(UiDrawTest, NestedCanvasWithOverrideSortingSortsOnItsOwn) {
  auto* host = Box({0, 0, 100, 100});
  auto* nested = host->AddComponent<Canvas>();
  // The override lets the 5 count against the root canvas. Without it the red box, a later sibling
  // of the host, would be expected on top.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  ImageBox({40, 40, 20, 20}, kGreen, &host->GetTransform());
  ImageBox({40, 40, 20, 20}, kRed);  // later in the hierarchy, but in the lower canvas
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kGreen));
}

struct FillCase {
  const char* name;
  FillMethod method;
  // The meaning depends on the method: 0 is left for Horizontal but bottom for Vertical and
  // Radial360, and 1 is the opposite side for the two straight fills.
  int origin;
  float amount;
  // The two areas need not add up to the box. Pixels along the fill's edge belong to neither, as
  // they may be blended or fall to either side.
  Rect covered;  // where it must be red (screen pixels inside the 40 × 40 box at 30, 30)
  Rect empty;    // where it must stay black
};
// WithParamInterface adds GetParam without bringing in a second Test base, so the canvas fixture
// and its helpers can be inherited beside it.
class FillTest : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CoversItsShareOfTheRectangle) {
  const FillCase& c = GetParam();
  auto* img = ImageBox({30, 30, 40, 40}, kRed);
  img->SetType(ImageType::Filled);
  img->SetFillMethod(c.method);
  img->SetFillOrigin(c.origin);
  img->SetFillAmount(c.amount);
  Frames(1);
  Save(std::string("fill_") + c.name + ".png");
  EXPECT_EQ(CountNot(c.covered, kRed), 0);
  EXPECT_EQ(CountNot(c.empty, kBlack), 0);
  // Overall share of the box.
  const int red = CountColour({30, 30, 40, 40}, kRed);
  // The box has 40 × 40 = 1600 pixels, so 0.03 allows 48 of them, a little more than one row. This
  // also bounds what may happen in the strips that the two area checks leave out.
  EXPECT_NEAR(red / 1600.0, c.amount, 0.03);
}
// In the first case a quarter of 40 is 10, so columns 30 to 39 must be red and 41 to 69 black,
// with column 40 left open. The radial cases keep a wider margin around the sweep's edges.
const FillCase kFills[] = {
    {"HorizontalQuarterFromLeft", FillMethod::Horizontal, 0, 0.25f, {30, 30, 10, 40}, {41, 30, 29, 40}},
    {"HorizontalQuarterFromRight", FillMethod::Horizontal, 1, 0.25f, {60, 30, 10, 40}, {30, 30, 29, 40}},
    {"VerticalQuarterFromBottom", FillMethod::Vertical, 0, 0.25f, {30, 30, 40, 10}, {30, 41, 40, 29}},
    {"VerticalHalfFromTop", FillMethod::Vertical, 1, 0.5f, {30, 50, 40, 20}, {30, 30, 40, 19}},
    // A quarter of a clockwise sweep from the bottom: the lower-left quarter.
    {"Radial360Quarter", FillMethod::Radial360, 0, 0.25f, {31, 31, 18, 18}, {51, 31, 18, 38}},
    // Triangle fans may leave the outermost pixel row to the rasteriser's fill rule.
    {"Radial360Full", FillMethod::Radial360, 0, 1.0f, {31, 31, 38, 38}, {0, 0, 0, 0}},
    {"Radial180Half", FillMethod::Radial180, 0, 0.5f, {31, 31, 18, 38}, {51, 31, 18, 38}},
};
// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores. FillTest uses it in the picture's file name too.
INSTANTIATE_TEST_SUITE_P(Cases, FillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawTest, SlicedImageKeepsItsCornersInCanvasPixels) {
  // The red corners are exactly as large as the 10-pixel borders given to the sprite below, so red
  // marks the corner slices and blue everything between them.
  auto tex = Picture(30, 30, kBlue,
                     {{0, 0, 10, 10, kRed}, {20, 0, 10, 10, kRed}, {0, 20, 10, 10, kRed}, {20, 20, 10, 10, kRed}});
  auto* img = ImageBox({10, 10, 80, 50}, kRed);
  // ImageBox has set red as the colour. White lets the picture's own red and blue come through.
  img->SetColor(Color::White());
  img->SetSprite(Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
  img->SetType(ImageType::Sliced);
  Frames(1);
  EXPECT_EQ(CountNot({10, 10, 10, 10}, kRed), 0);
  EXPECT_EQ(CountNot({80, 50, 10, 10}, kRed), 0);
  // Corners of 10 leave the middle at columns 20 to 79 and rows 20 to 49, checked one pixel
  // further in. Plain stretching would widen a corner to 10 × 80 / 30, about 27 pixels, and put
  // red in this area.
  EXPECT_EQ(CountNot({21, 21, 58, 28}, kBlue), 0);
  // The left and right borders, 10 + 10, and not the picture's 30 or the box's 80.
  EXPECT_FLOAT_EQ(img->PreferredWidth(), 20);
}

TEST_F(UiDrawTest, CanvasGroupAlphaFadesItsSubtree) {
  auto* panel = Box({0, 0, 100, 100});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  ImageBox({40, 40, 20, 20}, kRed, &panel->GetTransform());
  // Full red at half alpha over black gives 0.5. The image's own colour is never changed, so the
  // fade has to come from the group on its parent.
  EXPECT_NEAR(PixelAfterFrame(50, 50).r, 0.5f, 0.03f);
  group->SetAlpha(0);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kBlack));
}

TEST_F(UiDrawTest, RectMaskHidesWhatLiesOutsideIt) {
  auto* viewport = Box({20, 20, 30, 30});
  viewport->AddComponent<RectMask2D>();
  ImageBox({0, 0, 60, 60}, kRed, &viewport->GetTransform());  // 20..80 on screen
  Frames(1);
  EXPECT_EQ(CountNot({20, 20, 30, 30}, kRed), 0);
  EXPECT_TRUE(Near(Pixel(55, 55), kBlack));
  // This point is within the mask's columns but above its top row, 49, so it fails if clipping
  // works on x alone. (55, 55) is outside on both axes, and the unclipped image would cover both
  // points.
  EXPECT_TRUE(Near(Pixel(35, 60), kBlack));
}

TEST_F(UiDrawTest, CanvasScalerFitsTheReferenceResolution) {
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({200, 200});
  // Width and height both give 100 / 200, so the expected factor does not depend on this setting.
  scaler->SetMatchWidthOrHeight(0);
  // Half the reference: every canvas pixel is half a screen pixel.
  auto* img = ImageBox({100, 100, 100, 100}, kRed);
  Frames(1);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(CountNot({50, 50, 50, 50}, kRed), 0);
  EXPECT_TRUE(Near(Pixel(45, 45), kBlack));
  (void)img;
}

// ---- text

class TextDrawTest : public UiDrawTest {
 protected:
  // Wrapping, overflow and alignment stay as the component starts out. The wrap and truncate tests
  // rely on those defaults for their first check.
  Text* TextBox(Rect r, std::string s, int size = 12) {
    auto* t = Box(r, nullptr, "text")->AddComponent<Text>();
    t->SetFont("Fonts/Default");
    t->SetFontSize(size);
    t->SetText(std::move(s));
    t->SetColor(Color::White());
    return t;
  }
};

TEST_F(TextDrawTest, DrawsPixelsInsideItsBoxOnly) {
  TextBox({10, 40, 80, 20}, "Hello");
  Frames(1);
  // Counting what is not black also catches the grey edges of glyphs, which a count of white would
  // miss.
  EXPECT_GT(CountNot({10, 40, 80, 20}, kBlack), 20);
  EXPECT_EQ(CountNot({0, 0, 100, 39}, kBlack), 0);
  EXPECT_EQ(CountNot({0, 61, 100, 39}, kBlack), 0);
}

TEST_F(TextDrawTest, WrapsAtItsWidth) {
  auto* t = TextBox({10, 10, 40, 80}, "one two three four", 12);
  Frames(1);
  Save("text_wrap.png");
  EXPECT_GE(t->LineCount(), 3);
  EXPECT_EQ(CountNot({51, 0, 49, 100}, kBlack), 0) << "nothing right of the box";
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  // Pixels change only with a new frame, so the second picture check needs this one.
  Frames(1);
  EXPECT_EQ(t->LineCount(), 1);
  EXPECT_GT(CountNot({51, 60, 49, 30}, kBlack), 0) << "overflowing text runs past the box";
}

TEST_F(TextDrawTest, AlignmentPlacesTheText) {
  auto* t = TextBox({0, 0, 100, 100}, "ab", 12);
  t->SetAlignment(TextAnchor::LowerRight);
  Frames(1);
  EXPECT_GT(CountNot({70, 0, 30, 20}, kBlack), 0);
  // The box is the whole screen, so the text must keep to the bottom 20 rows. The check for
  // UpperLeft below leaves rows 70 to 79 open as slack.
  EXPECT_EQ(CountNot({0, 20, 100, 80}, kBlack), 0);
  t->SetAlignment(TextAnchor::UpperLeft);
  Frames(1);
  EXPECT_GT(CountNot({0, 80, 30, 20}, kBlack), 0);
  EXPECT_EQ(CountNot({0, 0, 100, 70}, kBlack), 0);
}

TEST_F(TextDrawTest, RichTextColourShows) {
  TextBox({0, 40, 100, 20}, "<color=#FF0000>RRRR</color><color=#00FF00FF>GGGG</color>", 14);
  Frames(1);
  EXPECT_GT(CountColour({0, 40, 50, 20}, kRed), 5);
  EXPECT_GT(CountColour({0, 40, 100, 20}, kGreen), 5);
  // White is the text's base colour, so a white pixel would mean that a run missed its colour or
  // that the tags were drawn as letters.
  EXPECT_EQ(CountColour({0, 40, 100, 20}, Color::White()), 0);
}

TEST_F(TextDrawTest, VerticalTruncateDropsLinesThatDoNotFit) {
  auto* t = TextBox({0, 40, 100, 20}, "a\nb\nc\nd", 12);
  // No frame is drawn in this test: the line count must follow the text and the overflow mode when
  // it is asked for.
  EXPECT_EQ(t->LineCount(), 1);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(t->LineCount(), 4);
}

TEST_F(TextDrawTest, BestFitPicksTheLargestSizeThatFits) {
  auto* t = TextBox({0, 0, 60, 20}, "Fitting text", 40);
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(4);
  t->SetResizeTextMaxSize(40);
  const int fitted = t->FittedFontSize();
  EXPECT_LT(fitted, 40);
  EXPECT_GE(fitted, 4);
  // Fixes the size that the fit chose and turns fitting off, so the height below is measured at
  // that size. It is taken at the box's width of 60 and may pass the box's height of 20 by half a
  // pixel.
  t->SetFontSize(fitted);
  t->SetResizeTextForBestFit(false);
  EXPECT_LE(t->PreferredHeightFor(60), 20.5f);
}

TEST_F(TextDrawTest, PreferredSizeMeasuresTheText) {
  auto* t = TextBox({0, 0, 50, 100}, "word word word word", 12);
  const float oneLine = t->PreferredWidth();
  EXPECT_GT(oneLine, 50);
  const float wrapped = t->PreferredHeight();
  // At width 1000 the words stay on one line, so the factor of 1.5 demands at least a second line
  // without fixing the line height.
  EXPECT_GT(wrapped, t->PreferredHeightFor(1000) * 1.5f) << "wrapped at 50 takes several lines";
}

TEST_F(TextDrawTest, OutlineDrawsAroundTheText) {
  auto* t = TextBox({10, 30, 80, 40}, "O", 24);
  Frames(1);
  // Taken before the outline is added, as the last check needs the bare glyph's count to show that
  // the outline covers new pixels.
  const int plain = CountNot({10, 30, 80, 40}, kBlack);
  auto* outline = t->GetGameObject().AddComponent<Outline>();
  outline->SetEffectColor(kRed);
  outline->SetEffectDistance({2, -2});
  Frames(1);
  EXPECT_GT(CountColour({10, 30, 80, 40}, kRed), 10);
  EXPECT_GT(CountNot({10, 30, 80, 40}, kBlack), plain);
}

// ---- the rich-text parser

struct RichCase {
  const char* name;
  const char* text;
  std::vector<std::string> runs;  // the texts of the runs, in order
};
class RichTextTest : public ::testing::TestWithParam<RichCase> {};

// Compares only the texts and their order. Styles, colours and sizes are checked in
// RichTextStyles.
TEST_P(RichTextTest, SplitsRunsAndKeepsBrokenTagsAsText) {
  const auto runs = ParseRichText(GetParam().text, 10);
  std::vector<std::string> texts;
  for (const auto& r : runs) texts.push_back(r.text);
  EXPECT_EQ(texts, GetParam().runs);
}
// In the crossed case the i pair matches and is consumed, with the stray closing b as text inside
// it. The opening b then has no partner and stays as text, which gives two runs. Literal tags
// otherwise join the text around them in one run.
const RichCase kRichCases[] = {
    {"Plain", "just text", {"just text"}},
    {"BoldKeepsSpaces", "a <b>b</b> c", {"a ", "b", " c"}},
    {"NestedItalic", "<b>x<i>y</i></b>", {"x", "y"}},
    {"UnclosedTagIsLiteral", "<b>bold", {"<b>bold"}},
    {"StrayCloseIsLiteral", "plain</b>", {"plain</b>"}},
    {"UnknownTagIsLiteral", "<blink>x</blink>", {"<blink>x</blink>"}},
    {"BadColourIsLiteral", "<color=#12345>x</color>", {"<color=#12345>x</color>"}},
    {"LoneAngleBrackets", "1 < 2 > 0 & more", {"1 < 2 > 0 & more"}},
    {"CrossedTagsKeepTheOuterAsText", "<b><i>x</b></i>", {"<b>", "x</b>"}},
    {"SizeTag", "<size=20>big</size>small", {"big", "small"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, RichTextTest, ::testing::ValuesIn(kRichCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextStyles, TagsSetStyleColourAndSize) {
  const auto runs = ParseRichText("<b>a</b><i>b</i><color=#00FF0080>c</color><size=30>d</size>", 10);
  // Stops the test here on a wrong count, as the lines below index up to runs[3].
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].style, kFontBold);
  EXPECT_EQ(runs[1].style, kFontItalic);
  EXPECT_TRUE(runs[2].hasColor);
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(runs[2].color.a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(runs[3].size, 30);
  // A run without a size tag keeps the base size passed to the parser.
  EXPECT_EQ(runs[0].size, 10);
  Color c;
  EXPECT_TRUE(ParseColor("red", c));
  EXPECT_FALSE(ParseColor("#GG0000", c));
}

}  // namespace
