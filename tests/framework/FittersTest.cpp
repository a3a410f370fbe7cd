// Camera fit and envelope tables, safe-area anchors, grid spacing from the
// parent, edge shades and the fitted font size.

#include <gtest/gtest.h>

#include <memory>

#include "Fw2TestSupport.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "framework/fitters/Fitters.h"
#include "tests/support/TextFitSupport.h"

namespace {

using framework::CameraScaler;
using framework::GridLayoutGroupAnchorer;
using framework::SafeAreaBounder;

// Adds a camera and its scaler to the headless engine. gtest builds the fixture anew and runs
// SetUp for each test, so screen-independent state such as the camera's size does not pass from
// one test to the next.
class FittersTest : public fw2test::Fw2Test {
 protected:
  void SetUp() override {
    // Has to come first: it resets the engine instance, and the camera must be created in the new
    // one.
    Fw2Test::SetUp();
    auto* camGo = engine::GameObject::Create("camera");
    camera = camGo->AddComponent<engine::Camera>();
    scaler = camGo->AddComponent<CameraScaler>();
    scaler->scaleCamera = camera;
  }
  void Screen(int w, int h) { engine::Screen::SetSize(w, h); }
  // A simple-mode envelope of w x h world units at scale 1.
  engine::SpriteRenderer* Envelope(float w, float h, bool sliced = false) {
    auto* r = engine::GameObject::Create("envelope")->AddComponent<engine::SpriteRenderer>();
    // With 10 pixels to a unit, Envelope(12, 20) needs a texture of 120 x 200 pixels. The casts
    // cut off fractions, so sizes finer than a tenth of a unit would come out smaller than asked.
    r->SetSprite(engine::Sprite::FromTexture(engine::Texture::Solid(static_cast<int>(w * 10), static_cast<int>(h * 10),
                                                                    engine::Color::White()),
                                             10));
    if (sliced) r->SetDrawMode(engine::SpriteDrawMode::Sliced);
    return r;
  }
  CameraScaler::ScaleObjectData Content(float w, float h) {
    CameraScaler::ScaleObjectData d;
    d.Refresh(w, h, 1);
    return d;
  }
  engine::Camera* camera = nullptr;
  CameraScaler* scaler = nullptr;
};

TEST_F(FittersTest, CameraShowsTheWholeContent) {
  struct Case {
    int w, h;
    float size;
  };
  // The orthographic size is half the view's height. At 500 x 1000 the view is half as wide as it
  // is high, so a width of 10 needs a height of 20 and a size of 10. At 625 x 1000 the width needs
  // 10 / 0.625 = 16, just the content's height, so the size is 8. On wider screens the height
  // decides and the size stays 8.
  for (Case c : {Case{500, 1000, 10}, Case{750, 1000, 8}, Case{625, 1000, 8}, Case{2000, 1000, 8}}) {
    Screen(c.w, c.h);
    scaler->Scale(Content(10, 16), nullptr, true, true);
    EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4) << c.w << "x" << c.h;
  }
}

TEST_F(FittersTest, SimpleEnvelopeCoversTheView) {
  Screen(500, 1000);  // view 10 x 20
  auto* env = Envelope(12, 20);
  scaler->Scale(Content(10, 20), env, true, true);
  EXPECT_NEAR(env->GetTransform().LocalScale().x, 1, 1e-4) << "wide enough: unchanged";
  Screen(750, 1000);  // view 15 x 20
  scaler->Scale(Content(10, 20), env, true, true);
  // The view is 15 wide and the sprite 12, so the scale is 15 / 12 = 1.25. Both axes take it to
  // keep the picture's shape; the height becomes 25, more than the 20 needed.
  EXPECT_NEAR(env->GetTransform().LocalScale().x, 1.25f, 1e-4);
  EXPECT_NEAR(env->GetTransform().LocalScale().y, 1.25f, 1e-4);
}

TEST_F(FittersTest, SlicedEnvelopeTakesTheViewSize) {
  Screen(750, 1000);
  auto* env = Envelope(4, 4, true);
  // A scale other than 1 shows that the sliced size is set in local units: 15 / 2 = 7.5, which the
  // scale of 2 brings back to the view's 15. The scale itself must stay untouched.
  env->GetTransform().SetLocalScale({2, 2, 1});
  scaler->Scale(Content(10, 20), env, true, true);
  EXPECT_NEAR(env->Size().x, 15.0f / 2, 1e-4);
  EXPECT_NEAR(env->Size().y, 20.0f / 2, 1e-4);
  EXPECT_EQ(env->GetTransform().LocalScale().x, 2);
}

TEST_F(FittersTest, SafeAreaAnchors) {
  Screen(1000, 2000);
  // The object is created with a RectTransform in place of the plain one; otherwise the cast below
  // would give null.
  auto* go = engine::GameObject::CreateWithTransform("hud", std::make_unique<engine::RectTransform>());
  auto* rect = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
  // An empty safe area means no restriction, so the anchors span the whole parent.
  engine::Screen::SetSafeArea({});
  SafeAreaBounder::Bound(*rect);
  EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{1, 1}));
  // The area starts at 100 and ends at 100 + 1800 = 1900 on a screen 2000 high, which gives the
  // anchors 100 / 2000 = 0.05 and 1900 / 2000 = 0.95.
  engine::Screen::SetSafeArea({0, 100, 1000, 1800});
  SafeAreaBounder::Bound(*rect);
  EXPECT_NEAR(rect->AnchorMin().y, 0.05f, 1e-6);
  EXPECT_NEAR(rect->AnchorMax().y, 0.95f, 1e-6);
  // The safe area is set through a static call, not on an object of this test, so it is cleared
  // again for the tests that follow.
  engine::Screen::SetSafeArea({});
}

TEST_F(FittersTest, GridSpacingFromTheParentAndOneCellStrips) {
  auto* parentGo = engine::GameObject::CreateWithTransform("panel_parent", std::make_unique<engine::RectTransform>());
  auto* parent = dynamic_cast<engine::RectTransform*>(&parentGo->GetTransform());
  parent->SetSizeDelta({1000, 500});
  auto* go = engine::GameObject::CreateWithTransform("panel", std::make_unique<engine::RectTransform>(), parent);
  auto* own = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
  // Differs from the parent's size on purpose: fractions taken of the panel itself would give
  // cells of 80 x 40.
  own->SetSizeDelta({800, 200});
  auto* grid = go->AddComponent<engine::GridLayoutGroup>();
  auto* anchorer = go->AddComponent<GridLayoutGroupAnchorer>();
  anchorer->CellSizeAnchorParent = {0.1f, 0.2f};
  anchorer->SpacingAnchorParent = {0.01f, 0.02f};
  anchorer->Measure();
  // Fractions of the parent: 0.1 * 1000 and 0.2 * 500 are both 100, and the spacing is 0.01 * 1000
  // = 0.02 * 500 = 10.
  EXPECT_EQ(grid->CellSize(), (engine::Vector2{100, 100}));
  EXPECT_NEAR(grid->Spacing().x, 10, 1e-4);
  EXPECT_NEAR(grid->Spacing().y, 10, 1e-4);
  for (int i = 0; i < 3; ++i)
    engine::GameObject::CreateWithTransform("c", std::make_unique<engine::RectTransform>(), own);
  anchorer->FillWidth = true;
  anchorer->Measure();
  // The count comes from the width, 800 / 100 = 8, not from the three children, and the anchored
  // spacing plays no part in it: with gaps of 10 an eighth cell would need 870. Eight cells leave
  // nothing for the seven gaps, so the spacing is 0.
  EXPECT_NEAR(grid->Spacing().x, (800 - 100 * 8) / 7.0f, 1e-4) << "eight cells fill the width";
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  anchorer->Measure();
  // With one fixed row the strip holds the three children, and the 500 left over is shared by two
  // gaps of 250 each.
  EXPECT_NEAR(grid->Spacing().x, (800 - 300) / 2.0f, 1e-4);
  // One cell in the strip: nothing to spread, the anchored spacing stays.
  own->SetSizeDelta({150, 150});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::Flexible);
  anchorer->FillHeight = true;
  anchorer->Measure();
  // Back to the spacing anchored to the parent; the 250 set by the measure before must not remain.
  EXPECT_NEAR(grid->Spacing().x, 10, 1e-4);
  EXPECT_NEAR(grid->Spacing().y, 10, 1e-4);
  // One cell has zero gaps, so dividing the 50 left over by them would give infinity.
  EXPECT_TRUE(std::isfinite(grid->Spacing().x));
}

TEST(ScrollShades, FadeFactorAndAlphas) {
  const float f = framework::ScrollShade::FadeFactor(150, 100);
  // The factor is the first length over the second, 150 / 100.
  EXPECT_FLOAT_EQ(f, 1.5f);
  // At position 0 the first shade is 0 * 1.5 = 0 and the second (1 - 0) * 1.5, held at 1. Halfway
  // both are 0.5 * 1.5 = 0.75.
  EXPECT_EQ(framework::ScrollShade::ShadeAlphas(0, f), (engine::Vector2{0, 1}));
  const auto mid = framework::ScrollShade::ShadeAlphas(0.5f, f);
  EXPECT_FLOAT_EQ(mid.x, 0.75f);
  EXPECT_FLOAT_EQ(mid.y, 0.75f);
}

TEST_F(FittersTest, FittedFontSizeIsAtLeastOne) {
  auto* go = engine::GameObject::CreateWithTransform("label", std::make_unique<engine::RectTransform>());
  auto* rect = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
  auto* text = go->AddComponent<engine::Text>();
  text->SetFont(engine::Resources::LoadFont("Fonts/Grobold"));
  text->SetFontSize(33);
  framework::TextFitter::Fit(*text, 0);
  EXPECT_EQ(text->FontSize(), 33) << "line count 0 only turns best fit on";
  EXPECT_TRUE(text->ResizeTextForBestFit());
  rect->SetSizeDelta({2000, 100});
  framework::TextFitter::Fit(*text, 2);
  EXPECT_FALSE(text->ResizeTextForBestFit());
  // The size depends on the font, so the two-line result is kept and compared with the four-line
  // one in the same box instead of with a fixed number.
  const int two = text->FontSize();
  EXPECT_GT(two, 5);
  framework::TextFitter::Fit(*text, 4);
  EXPECT_LT(text->FontSize(), two);
  // A height of 1 shared by three lines leaves less than one unit a line, which rounded down would
  // be a size of 0.
  rect->SetSizeDelta({2000, 1});
  framework::TextFitter::Fit(*text, 3);
  EXPECT_EQ(text->FontSize(), 1);
}

// ---- a text fitted to its box

struct BoxFitCase {
  // Becomes part of the gtest name, so it may hold letters, digits and underscores but no spaces.
  const char* name;
  const char* text;
  engine::Vector2 box;
  int maxSize, minSize;
  // shrinks means that the chosen size ends below maxSize; ellipsis means that the text was also
  // cut.
  bool shrinks, ellipsis;
};

// Serves the table test and a plain TEST_F. The plain one runs once without a parameter, so it
// must not call GetParam.
class TextBoxFit : public fw2test::Fw2Test, public ::testing::WithParamInterface<BoxFitCase> {
 protected:
  // The font size given here matters to a fitter attached later, which takes it as its MaxSize.
  engine::Text& MakeText(engine::Vector2 box, int size) {
    auto* go = engine::RectTransform::CreateObject("label");
    static_cast<engine::RectTransform&>(go->GetTransform()).SetSizeDelta(box);
    auto* text = go->AddComponent<engine::Text>();
    text->SetFont("Fonts/Default");
    text->SetFontSize(size);
    return *text;
  }
  test_support::WholeTextCheck whole;
};

TEST_P(TextBoxFit, ShrinksToTheFloorThenEndsInAnEllipsisAndShowsWhole) {
  const BoxFitCase& c = GetParam();
  engine::Text& text = MakeText(c.box, c.maxSize);
  const auto fit = framework::TextBoxFitter::Fit(text, c.text, c.maxSize, c.minSize);
  EXPECT_EQ(text.FontSize(), fit.fontSize);
  EXPECT_GE(fit.fontSize, c.minSize);
  EXPECT_EQ(fit.fontSize < c.maxSize, c.shrinks) << fit.fontSize;
  EXPECT_EQ(fit.ellipsis, c.ellipsis);
  EXPECT_EQ(whole.WhyNot(text), "") << text.GetText();
  // Both texts are compared as the player sees them, since the closing tags added after a cut
  // stand where the source has none.
  const std::string shown = test_support::VisibleText(text.GetText());
  const std::string full = test_support::VisibleText(c.text);
  if (!c.ellipsis) {
    EXPECT_EQ(text.GetText(), c.text);
    return;
  }
  EXPECT_EQ(fit.fontSize, c.minSize) << "an ellipsis only at the floor";
  // Must stop the test on failure: the subtractions below would wrap around for a text shorter
  // than the ellipsis, and kept.back() needs at least one character.
  ASSERT_GT(shown.size(), test_support::kEllipsis.size());
  ASSERT_EQ(shown.substr(shown.size() - test_support::kEllipsis.size()), test_support::kEllipsis) << shown;
  const std::string kept = shown.substr(0, shown.size() - test_support::kEllipsis.size());
  EXPECT_EQ(full.substr(0, kept.size()), kept) << "the start of the text, as written";
  // If the whole text had been kept, full[kept.size()] would be the terminating null, which the
  // searched string does not contain, so a needless ellipsis fails here too.
  EXPECT_NE(std::string(" .,;:").find(full[kept.size()]), std::string::npos) << "cut after a whole word: " << shown;
  EXPECT_EQ(std::string(" .,;:").find(kept.back()), std::string::npos) << "no stop before the ellipsis: " << shown;
  // A tag that is not closed would show up as plain text in a run, so a '<' there gives it away.
  const auto runs = engine::ParseRichText(text.GetText(), 10);
  for (const auto& run : runs) EXPECT_EQ(run.text.find('<'), std::string::npos) << "a tag left open: " << text.GetText();
}

INSTANTIATE_TEST_SUITE_P(
    Fitters, TextBoxFit,
    ::testing::Values(
        BoxFitCase{"AShortLabelKeepsItsSize", "Play", {160, 50}, 22, 12, false, false},
        BoxFitCase{"TwoLinesShrinkRatherThanLoseTheSecond", "Paramètres À propos", {160, 50}, 22, 12, true, false},
        BoxFitCase{"ALongWordShrinksRatherThanBreaks", "Unbelievably", {80, 40}, 22, 8, true, false},
        BoxFitCase{"ALongMessageEndsInAnEllipsisAtTheFloor",
                   "You finished this area! A new one is waiting for you on the map.", {120, 30}, 16, 12, true, true},
        BoxFitCase{"TagsOpenAtTheCutAreClosedAfterTheEllipsis",
                   "<color=#D32F2FFF>A gift for you, Alexandra!</color> Here is <b>what is inside</b> the chest",
                   {120, 30}, 16, 12, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBoxFit, AFitterFitsAgainWhenItsBoxOrItsTextChangesBehindItsBack) {
  engine::Text& text = MakeText({160, 50}, 22);
  auto& fitter = framework::TextBoxFitter::Attach(text, 10);
  EXPECT_EQ(fitter.MaxSize, 22);
  const int fitted = fitter.SetText("Paramètres À propos").fontSize;
  EXPECT_EQ(fitted, text.FontSize());
  const int wide = text.FontSize();
  // Box and text are changed directly and not through the fitter, so it can only notice them while
  // frames run; hence the Step after each change.
  static_cast<engine::RectTransform&>(text.GetTransform()).SetSizeDelta({100, 50});
  Step();
  EXPECT_LT(text.FontSize(), wide) << "a narrower box";
  EXPECT_EQ(whole.WhyNot(text), "");
  text.SetText("Nous contacter, Paramètres, À propos");
  Step();
  // Text set straight on the label becomes the fitter's new full text, not just what is shown.
  EXPECT_EQ(fitter.FullText(), "Nous contacter, Paramètres, À propos");
  EXPECT_EQ(whole.WhyNot(text), "") << text.GetText();
  // The call must find the attached fitter: "OK" fits at the full size, so the font grows back to
  // MaxSize from the smaller size left by the longer text.
  framework::TextBoxFitter::SetFittedText(text, "OK");
  EXPECT_EQ(text.FontSize(), 22) << "through the fitter";
}

}  // namespace
