// Tweens and clips on the drawing components: the colour and alpha
// shortcuts, and the clip bindings of sprites, UI graphics and canvas
// groups.

#include <string>

#include "MotionTestSupport.h"
#include "engine/Resources.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

// The two colours differ in all four channels, so a channel that a tween or binding misses shows
// up when Same compares the result.
const Color kFrom{1, 0, 0, 1}, kTo{0, 0.5f, 1, 0.25f};

// Compares channel by channel with a tolerance of 1e-4, since interpolated floats need not land on
// the exact bits of the expected colour.
bool Same(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
         std::fabs(a.a - b.a) < 1e-4f;
}

class DrawingTargetsTest : public motiontest::MotionTest {
 protected:
  GameObject* UiObject(const char* name) { return RectTransform::CreateObject(name); }
  // Runs the tween's 0.5 s at 60 frames a second, checking it is under way
  // halfway.
  template <typename Read>
  void RunHalfASecond(Read read, Color start) {
    // 16 frames are about 0.267 s, just past the middle. The 15 after the check make 31 in all,
    // one more than the 30 frames that 0.5 s needs, so rounding in the summed time can't leave the
    // tween unfinished. The caller checks the end colour itself.
    Frames(16);
    // Compares with the start colour alone and not with a half-way value, so the check holds
    // whatever the tween's default ease is.
    EXPECT_FALSE(Same(read(), start)) << "under way";
    Frames(15);
  }
};

TEST_F(DrawingTargetsTest, ColorToRunsOnASpriteRenderer) {
  auto* s = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  s->SetColor(kFrom);
  Tweens::ColorTo(*s, kTo, 0.5f);
  RunHalfASecond([&] { return s->GetColor(); }, kFrom);
  EXPECT_TRUE(Same(s->GetColor(), kTo));
  // Starts after the colour tween has ended, so the alpha goes from 0.25 to 1 while red, green and
  // blue must stay those of kTo.
  Tweens::AlphaTo(*s, 1, 0.5f);
  Frames(31);
  EXPECT_TRUE(Same(s->GetColor(), {kTo.r, kTo.g, kTo.b, 1}));
}

TEST_F(DrawingTargetsTest, ColorToRunsOnUiGraphics) {
  auto* image = UiObject("image")->AddComponent<Image>();
  auto* text = UiObject("text")->AddComponent<Text>();
  Graphic* graphics[] = {image, text};
  for (Graphic* g : graphics) g->SetColor(kFrom);
  Tweens::ColorTo(*image, kTo, 0.5f);
  // The cast hands the text over as its base class, while the line above passes the concrete
  // Image. Both ways of naming the target must work.
  Tweens::ColorTo(*static_cast<Graphic*>(text), kTo, 0.5f);
  // The image alone is read on the way; the loop below checks the end colour of both.
  RunHalfASecond([&] { return image->GetColor(); }, kFrom);
  for (Graphic* g : graphics) EXPECT_TRUE(Same(g->GetColor(), kTo));
  Tweens::AlphaTo(*text, 0, 0.5f);
  Frames(31);
  EXPECT_TRUE(Same(text->GetColor(), {kTo.r, kTo.g, kTo.b, 0}));
  // The image has the same end colour as the text but was not a target of the alpha tween, so it
  // must still have alpha 0.25.
  EXPECT_TRUE(Same(image->GetColor(), kTo));
}

TEST_F(DrawingTargetsTest, AlphaToRunsOnACanvasGroup) {
  auto* group = UiObject("panel")->AddComponent<CanvasGroup>();
  Tweens::AlphaTo(*group, 0.2f, 0.5f);
  Frames(16);
  // Bounds on both sides show that the fade has left its start value of 1 and has not yet arrived
  // at 0.2.
  EXPECT_GT(group->Alpha(), 0.2f);
  EXPECT_LT(group->Alpha(), 1.0f);
  Frames(15);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
}

TEST_F(DrawingTargetsTest, ATweenOnADestroyedGraphicStops) {
  auto* go = UiObject("image");
  auto* image = go->AddComponent<Image>();
  bool completed = false;
  Tweens::ColorTo(*image, kTo, 0.5f).OnComplete([&] { completed = true; });
  Frames(5);
  // The object goes after 5 of the tween's 30 frames. The 40 frames that follow are more than the
  // rest of the tween needs, so a completion that was merely late would be caught too.
  engine::Destroy(go);
  Frames(40);
  EXPECT_FALSE(completed);
}

// Every colour binding sets one channel and leaves the others.
struct ChannelCase {
  const char* component;
  const char* property;
};

class ColorBindingTest : public DrawingTargetsTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ColorBindingTest, SetsItsChannelOnly) {
  const ChannelCase& c = GetParam();
  GameObject* go = UiObject("target");
  // A lambda without captures converts to a plain function pointer, so the branch that knows the
  // component's type can leave behind a reader for use after the binding has written.
  Color (*read)(GameObject&) = nullptr;
  const std::string component = c.component;
  if (component == "SpriteRenderer") {
    go->AddComponent<SpriteRenderer>()->SetColor(kFrom);
    read = [](GameObject& g) { return g.GetComponent<SpriteRenderer>()->GetColor(); };
  } else if (component == "Image") {
    go->AddComponent<Image>()->SetColor(kFrom);
    read = [](GameObject& g) { return g.GetComponent<Image>()->GetColor(); };
  } else {
    go->AddComponent<Text>()->SetColor(kFrom);
    read = [](GameObject& g) { return g.GetComponent<Text>()->GetColor(); };
  }
  auto bound = AnimationBindings::BindFloat(*go, c.component, c.property);
  ASSERT_TRUE(bound.has_value());
  // 0.25 occurs in no channel of kFrom (1, 0, 0, 1), so a write to the wrong channel can't go
  // unnoticed.
  bound->set(0.25f);
  Color expected = kFrom;
  // The conditional below yields a reference to one channel of expected, and the assignment writes
  // through it. For "color.g" expected becomes (1, 0.25, 0, 1); a name other than the first three
  // falls through to alpha.
  const std::string property = c.property;
  (property == "color.r" ? expected.r : property == "color.g" ? expected.g : property == "color.b" ? expected.b
                                                                                                    : expected.a) = 0.25f;
  EXPECT_TRUE(Same(read(*go), expected));
  EXPECT_FALSE(AnimationBindings::BindFloat(*UiObject("bare"), c.component, c.property).has_value())
      << "an object without the component binds nothing";
}

const ChannelCase kChannels[] = {
    {"SpriteRenderer", "color.r"}, {"SpriteRenderer", "color.g"}, {"SpriteRenderer", "color.b"},
    {"SpriteRenderer", "color.a"}, {"Image", "color.r"},          {"Image", "color.a"},
    {"Text", "color.g"},           {"Text", "color.a"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ColorBindingTest, ::testing::ValuesIn(kChannels), [](const auto& info) {
  // Test names may hold letters, digits and underscores, so the dot of the property is replaced:
  // "Image" with "color.a" becomes Image_color_a. The pair must be unique in the table.
  std::string name = std::string(info.param.component) + "_" + info.param.property;
  for (char& ch : name)
    if (ch == '.') ch = '_';
  return name;
});

TEST_F(DrawingTargetsTest, ClipFadesACanvasGroupAndSwapsSprites) {
  // An empty path means the animator's own object and "Icon" a child of that name, so the
  // hierarchy built below has to match these paths.
  auto clip = AnimationClip::Parse(R"({"name": "show", "length": 1, "curves": [
      {"path": "", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [1, 1]]}],
      "references": [
      {"path": "", "component": "Image", "property": "sprite", "keys": [[0, "Sprites/tileA"], [0.5, "Sprites/tileB"]]},
      {"path": "Icon", "component": "SpriteRenderer", "property": "sprite",
       "keys": [[0, "Sprites/tileB"], [0.5, "Sprites/no_such_sprite"]]}]})",
                                   "show.json");
  GameObject* go = UiObject("panel");
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = go->AddComponent<Image>();
  auto* icon = GameObject::Create("Icon", &go->GetTransform())->AddComponent<SpriteRenderer>();
  const auto tileA = Resources::LoadSprite("Sprites/tileA"), tileB = Resources::LoadSprite("Sprites/tileB");
  // If both sprites failed to load, the comparisons below would be of null with null and prove
  // nothing.
  ASSERT_TRUE(tileA && tileB);
  go->AddComponent<Animator>()->PlayClip(clip);
  // 16 frames are at most 0.267 s, which keeps the alpha within 0.02 of 0.25 and lies before the
  // sprite keys at 0.5 s.
  Frames(16);
  EXPECT_NEAR(group->Alpha(), 0.25f, 0.02f);
  EXPECT_EQ(image->GetSprite(), tileA);
  EXPECT_EQ(icon->GetSprite(), tileB);
  // 46 frames in all, about 0.767 s, so both sprite tracks have passed their second key.
  Frames(30);
  EXPECT_NEAR(group->Alpha(), 0.75f, 0.02f);
  EXPECT_EQ(image->GetSprite(), tileB);
  EXPECT_EQ(icon->GetSprite(), tileB) << "a name that finds no sprite keeps the one shown";
}

}  // namespace
