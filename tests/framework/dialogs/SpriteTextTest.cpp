// Picture-character rows: layout, the blank character, pool reuse, and a
// drawn row (GAME_TEST_SHOTS=DIR).

#include <string>

#include "tests/framework/views/ViewsTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "framework/fonts/SpriteText.h"

namespace {
using namespace framework;

// The glyphs are all 50 high, so only their widths shape a row.
SpritePtr Block(int width, engine::Color color) {
  return engine::Sprite::FromTexture(engine::Texture::Solid(width, 50, color, "glyph"), 100);
}

class SpriteTextTest : public viewtest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    auto* fontGo = engine::GameObject::Create("Font");
    font = fontGo->AddComponent<SpriteFont>();
    font->alphabet = {{u'1', Block(40, {1, 0.8f, 0.2f, 1})},
                      {u'0', Block(30, {0.2f, 0.8f, 1, 1})},
                      {u'7', Block(20, {1, 0.3f, 0.3f, 1})}};
    // No character in the alphabet is 10 wide, so a position tells whether the blank's width was
    // used.
    font->blank = Block(10, {0.6f, 0.6f, 0.6f, 1});
    font->Init();
    engine::GameObject* go = engine::RectTransform::CreateObject("Row", &CanvasRoot());
    text = go->AddComponent<SpriteText>();
    text->Font = font;
    text->pixelSpacing = 4;
  }
  float X(std::size_t i) { return text->CharacterViews().at(i)->AnchoredPosition().x; }

  SpriteFont* font = nullptr;
  SpriteText* text = nullptr;
};

TEST_F(SpriteTextTest, TheRowIsCentredWithItsSpacing) {
  text->SetText("10");
  ASSERT_EQ(text->CharacterViews().size(), 2u);
  // Widths 40 and 30 with spacing 4 make a row of 74, from -37 to 37. The first centre is -37 + 20
  // = -17, the second -37 + 40 + 4 + 15 = 22.
  EXPECT_FLOAT_EQ(X(0), -17);
  EXPECT_FLOAT_EQ(X(1), 22);
  text->SetFontScale(2);
  EXPECT_FLOAT_EQ(X(1), 22) << "the scale waits for the next text";
  text->SetText("10");
  // The spacing scales with the glyphs: the row is now 148 wide, and -74 + 80 + 8 + 30 = 44.
  EXPECT_FLOAT_EQ(X(1), 44);
  EXPECT_FLOAT_EQ(text->CharacterViews()[0]->LocalScale().x, 2);
}

TEST_F(SpriteTextTest, AMissingCharacterTakesTheBlankAndItsWidth) {
  text->SetText("1?");
  ASSERT_EQ(text->CharacterViews().size(), 2u);
  EXPECT_EQ(text->CharacterViews()[1]->Sprite(), font->blank);
  // Widths 40 and 10, spacing 4: the row is 54 wide.
  EXPECT_FLOAT_EQ(X(0), -7);
  // The row starts at -27, so the blank's centre is -27 + 40 + 4 + 5 = 22.
  EXPECT_FLOAT_EQ(X(1), 22);
}

TEST_F(SpriteTextTest, SettingTextAgainReusesTheViewsAndEmptyShowsNothing) {
  text->SetText("707");
  text->SetText("707");
  // The first three views must be given back before the second text takes its own, or the count
  // would grow. It covers views in use as well as idle ones: it is 3 here with three showing, and
  // 3 again below with one.
  EXPECT_EQ(font->PoolCount(), 3);
  text->SetText("");
  EXPECT_TRUE(text->CharacterViews().empty());
  EXPECT_EQ(text->GetGameObject().GetTransform().ChildCount(), 0);
  text->SetText("1");
  EXPECT_EQ(font->PoolCount(), 3);
}

TEST_F(SpriteTextTest, ShotSpriteFontText) {
  static_cast<engine::RectTransform&>(text->GetGameObject().GetTransform()).SetAnchoredPosition({0, 0});
  text->SetFontScale(1.5f);
  text->SetText("1077");
  Frames(1);
  // At scale 1.5 the row is (40 + 30 + 20 + 20 + 3 * 4) * 1.5 = 183 wide. The one is 60 of that,
  // so its centre lies 61.5 left of the row's middle.
  EXPECT_TRUE(viewtest::Near(Pixel(100 - 61, 100), {1, 0.8f, 0.2f, 1}, 0.08f)) << "the one, left of centre";
  Shot("sprite_font_text");
}

}  // namespace
