// Every view kind drawn into an off-screen frame, checked by a few pixels
// and written as a PNG for a person to look at (GAME_TEST_SHOTS=DIR).

#include "ViewsTestSupport.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/PooledViews.h"
#include "framework/views/UtilitiesObjects.h"
#include "tests/support/GameTemplates.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// Draws a particle system's live particles as quads (what its renderer will
// do once the engine draws particles itself) and a trail's points.
class ParticleQuads : public Behaviour {
 public:
  // Rebuilds the batch from scratch each frame, so quads of dead particles do not linger. The
  // batch renderer must sit on the same object, because it is used without a null check. Running
  // in LateUpdate lets the behaviours' Update calls of the frame come first.
  void LateUpdate() override {
    auto* batch = GetComponent<QuadBatchRenderer>();
    batch->Clear();
    if (auto* system = GetComponent<ParticleSystem>()) {
      auto* renderer = GetComponent<ParticleSystemRenderer>();
      // The quads take over the particle renderer's order, or 0 without one, so they are layered
      // as the effect would be.
      batch->SetSortingOrder(renderer ? renderer->SortingOrder() : 0);
      for (int i = 0; i < system->ParticleCount(); ++i) {
        const Vector3 p = system->Positions()[i];
        const float s = system->Sizes()[i];
        // The factor is 180 / pi and turns radians into degrees.
        batch->AddQuad({p.x, p.y}, {s, s}, system->Rotations()[i] * 57.29578f, system->Colors()[i]);
      }
    }
    if (auto* trail = GetComponent<TrailRenderer>()) {
      for (int i = 0; i < trail->PointCount(); ++i) {
        const Vector3 p = trail->Point(i);
        const float w = trail->WidthAt(i);
        // Each trail point becomes a square as wide as the trail is there; close points overlap
        // into a band.
        batch->AddQuad({p.x, p.y}, {w, w}, 0, trail->ColorAt(i));
      }
    }
  }
};

// Inactive children are included, so parts of an effect that are switched on later are drawn too.
// Room is reserved for the largest number of particles each system can hold, and the batch is
// added before the behaviour that needs it.
void DrawParticles(GameObject& root) {
  for (ParticleSystem* s : root.GetComponentsInChildren<ParticleSystem>(true)) {
    s->GetGameObject().AddComponent<QuadBatchRenderer>()->Reserve(s->MaxParticles());
    s->GetGameObject().AddComponent<ParticleQuads>();
  }
}

class ViewShotsTest : public ViewsTest {};

TEST_F(ViewShotsTest, SpriteViews) {
  const Color colors[] = {kRed, kGreen, kBlue, {1, 1, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    auto* v = ViewTemplates::Instantiate<framework::SpriteView>(ViewTemplates::SpriteView);
    // The centres lie at x = 3, 7.5, 12 and 16.5. The last one, yellow, is read back below at
    // pixel (165, 150).
    v->SetPosition({3.0f + 4.5f * i, 15, 0});
    v->SetLocalScale(3.0f);
    v->SetColor(colors[i]);
    v->SetDirection(i % 2 ? Direction::Right : Direction::Top);
  }
  auto* faded = ViewTemplates::Instantiate<framework::SpriteView>(ViewTemplates::SpriteView);
  faded->SetPosition({5, 8, 0});
  faded->SetLocalScale(4.0f);
  faded->SetColorAlpha(0.4f);
  auto* piece = ViewTemplates::Instantiate<framework::CompositeSpriteView>(ViewTemplates::CompositeSpriteView);
  piece->SetPosition({14, 7, 0});
  piece->SetLocalScale(5.0f);
  Frames(1);
  EXPECT_TRUE(Near(WorldPixel(3, 15), kRed));
  EXPECT_TRUE(Near(WorldPixel(16.5f, 15), {1, 1, 0, 1}));
  EXPECT_TRUE(Near(WorldPixel(14, 7), {0.95f, 0.75f, 0.2f, 1}));
  Shot("sprite_views");
}

TEST_F(ViewShotsTest, TextViews) {
  auto* title = ViewTemplates::Instantiate<framework::TextView>(ViewTemplates::TextView, &CanvasRoot());
  Place(title->GetGameObject(), 0, 140, {200, 40});
  title->SetText("Level 12");
  auto* counter = ViewTemplates::Instantiate<OutlineTextView>(ViewTemplates::OutlineTextView, &CanvasRoot());
  Place(counter->GetGameObject(), 0, 80, {200, 50});
  counter->SetText("+250");
  auto* faded = ViewTemplates::Instantiate<OutlineTextView>(ViewTemplates::OutlineTextView, &CanvasRoot());
  Place(faded->GetGameObject(), 0, 20, {200, 50});
  faded->SetText("fading");
  faded->SetColorAlpha(0.4f);
  // The usual dark background is within 0.2 of black on each channel, so it would be counted as
  // text below. A light one leaves only the letters.
  camera->SetBackgroundColor({0.85f, 0.85f, 0.9f, 1});
  Frames(1);
  int dark = 0;
  // Row 160 runs through the middle of the title, which is 40 high and starts at 140. Each match
  // adds 1, as a bool converts to an int.
  for (int x = 0; x < kWidth; ++x) dark += Near(Pixel(x, 160), kBlack, 0.2f);
  EXPECT_GT(dark, 5) << "the black label is drawn";
  Shot("text_views");
}

TEST_F(ViewShotsTest, ButtonsTogglesSliderAndScrollView) {
  auto* button = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, &CanvasRoot());
  Place(button->GetGameObject(), 10, 150, {110, 40});
  button->SetText("Play");
  auto* pressed = ViewTemplates::Instantiate<CompositeEventfulButtonView>(ViewTemplates::CompositeEventfulButtonView,
                                                                         &CanvasRoot());
  Place(pressed->GetGameObject(), 130, 150, {60, 40});
  auto* toggle = ViewTemplates::Instantiate<ToggleTextButton>(ViewTemplates::ToggleTextButton, &CanvasRoot());
  Place(toggle->GetGameObject(), 10, 100, {90, 40});
  // The two sides are separate child objects, so each is stretched over the toggle's full 90 by
  // 40.
  for (auto* side : {"OnButton", "OffButton"}) Place(*toggle->GetGameObject().FindChild(side), 0, 0, {90, 40});
  toggle->Init(nullptr, true);
  auto* slider = ViewTemplates::Instantiate<framework::SliderView>(ViewTemplates::SliderView, &CanvasRoot());
  Place(slider->GetGameObject(), 110, 108, {80, 24});
  // 0.7 of the 80 pixel width is 56, so the fill would reach to about x = 166; the pixel checked
  // at 115 lies well inside it.
  slider->SetValue(0.7f);

  // A scroll view: a masked viewport over a strip of tiles, scrolled halfway.
  GameObject* viewport = RectTransform::CreateObject("Viewport", &CanvasRoot());
  Place(*viewport, 10, 10, {180, 70});
  viewport->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1});
  viewport->AddComponent<RectMask2D>();
  GameObject* content = RectTransform::CreateObject("Content", &viewport->GetTransform());
  Place(*content, 0, 0, {400, 70});
  // Eight tiles at a pitch of 50 fill the 400 wide content exactly.
  for (int i = 0; i < 8; ++i) {
    auto* tile = ViewTemplates::Instantiate<framework::ImageView>(ViewTemplates::ImageView, &content->GetTransform());
    Place(tile->GetGameObject(), 5.0f + 50 * i, 10, {40, 50});
    tile->SetColor({0.3f + 0.08f * i, 0.5f, 1 - 0.1f * i, 1});
  }
  auto* scroll = viewport->AddComponent<ScrollRect>();
  // The cast holds because the content was created through RectTransform::CreateObject.
  scroll->SetContent(&static_cast<RectTransform&>(content->GetTransform()));
  scroll->SetVertical(false);
  Frames(1);
  // The content is 400 - 180 = 220 wider than the viewport, so 0.5 moves it 110 to the left.
  scroll->SetNormalizedPosition({0.5f, 0});
  PointerEventData e;
  // No pointer-up follows, so the button is still held down when the picture is taken.
  pressed->Button->OnPointerDown(e);
  Seconds(0.2);
  EXPECT_TRUE(Near(Pixel(20, 170), button->InitialColor(), 0.08f)) << "the button's image";
  EXPECT_TRUE(Near(Pixel(15, 105), {0.15f, 0.65f, 0.25f, 1}, 0.08f)) << "the toggle's on side";
  EXPECT_TRUE(Near(Pixel(115, 120), {0.95f, 0.6f, 0.1f, 1}, 0.08f)) << "the slider's fill";
  // Scrolled by 110, the third tile would begin at 10 + 105 - 110 = 5, so without the mask this
  // pixel would show the tile and not the background.
  EXPECT_TRUE(Near(Pixel(5, 40), {0.12f, 0.12f, 0.16f, 1}, 0.05f)) << "nothing drawn outside the viewport";
  Shot("buttons_toggles_slider_scroll");
}

TEST_F(ViewShotsTest, ParticleAndTrailViews) {
  auto* effect = ViewTemplates::Instantiate<PooledParticleSystemView>(ViewTemplates::ParticleSystemView);
  // The effect is used as a pool would use it: Init once, then Take before it is placed and
  // played.
  effect->Init();
  effect->Take();
  effect->SetPosition({10, 12, 0});
  // The seed is set before Play, so each run throws the same particles.
  effect->ParticleSystem()->SetRandomSeed(7);
  // Board effects are a cell or two wide; blown up here to be seen.
  for (ParticleSystem* s : effect->GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    s->startSpeed *= 8;
    s->startSize *= 5;
  }
  DrawParticles(effect->GetGameObject());
  auto* trail = ViewTemplates::Instantiate<PooledTrailRendererView>(ViewTemplates::TrailRendererView);
  trail->Init();
  trail->Take();
  trail->SetStartWidth(0.8f);
  // The 20 frames below last a third of a second, so with 2 s no trail point should expire before
  // the picture.
  trail->TrailRenderer()->time = 2;
  trail->GetGameObject().AddComponent<QuadBatchRenderer>()->Reserve(256);
  trail->GetGameObject().AddComponent<ParticleQuads>();
  effect->Play();
  // One frame per step lets the trail take up each new place. Setting all the positions before a
  // single frame would leave only the last.
  for (int i = 0; i < 20; ++i) {
    trail->SetPosition({2.0f + 0.8f * i, 4 + 2 * std::sin(i * 0.4f), 0});
    Frames(1);
  }
  EXPECT_GT(effect->ParticleSystem()->ParticleCount(), 0);
  int lit = 0;
  // The window is centred on the effect, whose (10, 12) is pixel (100, 120). Every second pixel is
  // enough to find out whether anything was drawn.
  for (int y = 60; y < 180; y += 2)
    for (int x = 40; x < 160; x += 2) lit += !Near(Pixel(x, y), {0.12f, 0.12f, 0.16f, 1}, 0.05f);
  EXPECT_GT(lit, 10) << "particles are drawn";
  Shot("particle_and_trail_views");
}

TEST_F(ViewShotsTest, PooledViewsReturnToTheirDesignerLook) {
  DynamicObjectPool<PooledSpriteView> pool(
      [] { return ViewTemplates::Instantiate<PooledSpriteView>(ViewTemplates::SpriteView); });
  std::vector<PooledSpriteView*> views;
  for (int i = 0; i < 12; ++i) {
    PooledSpriteView* v = pool.Pop();
    // Six columns, 3 units apart, in two rows: i / 6 is an integer division, so views 0 to 5 lie
    // at y = 5 and 6 to 11 at y = 11.
    v->SetPosition({2.5f + 3 * (i % 6), 5 + 6.0f * (i / 6), 0});
    v->SetLocalScale(2.0f);
    v->SetColor({1, 0.2f + 0.06f * i, 0.2f, 1});
    views.push_back(v);
  }
  // Every other view goes back and comes out again: white and unit-sized.
  for (int i = 0; i < 12; i += 2) views[static_cast<std::size_t>(i)]->Free();
  // Which of the freed views comes out first does not matter, because each must look the same. The
  // position is set again, but the scale is not, so these stay at the restored size.
  for (int i = 0; i < 12; i += 2) {
    PooledSpriteView* v = pool.Pop();
    EXPECT_EQ(v->Color(), kWhite);
    v->SetPosition({2.5f + 3 * (i % 6), 5 + 6.0f * (i / 6), 0});
  }
  // All twelve views are out at this moment, so Count includes the ones in use. It would be 18 if
  // the six returned views had not been reused.
  EXPECT_EQ(pool.Count(), 12);
  Frames(1);
  EXPECT_TRUE(Near(WorldPixel(2.5f, 5), kWhite));
  // View 1 was never freed and keeps its colour, with a green of 0.2 + 0.06 = 0.26.
  EXPECT_TRUE(Near(WorldPixel(5.5f, 5), {1, 0.26f, 0.2f, 1}));
  Shot("pooled_views");
}

}  // namespace

namespace {
using namespace engine;
using namespace framework;

// One scripted minute of views: moves, an effect played then freed, a fade.
std::vector<std::string> PlayScript(bool draw) {
  // Starts from a new engine, so nothing of an earlier run is left in the scene.
  Engine::ResetInstance();
  std::string error;
  // The draw flag is the only difference between two runs. EXPECT is used because ASSERT returns
  // without a value and does not compile in a function that returns one.
  EXPECT_TRUE(Engine::GetInstance().SetBackend(std::make_unique<HeadlessBackend>(1.0 / 60, 200, 200, draw), error));
  auto* host = GameObject::Create("board")->AddComponent<viewtest::Host>();
  auto* piece = ViewTemplates::Instantiate<framework::CompositeSpriteView>(ViewTemplates::CompositeSpriteView);
  // The move ends 0.5 + 0.2 = 0.7 s in, at about frame 42, and the fade below at 0.9 s, about
  // frame 54. Both finish within the 90 frames.
  piece->PositionTo(0.5f, {5, 5, 0}, false, 0.2f);
  auto* effect = ViewTemplates::Instantiate<PooledParticleSystemView>(ViewTemplates::ParticleSystemView);
  effect->Init();
  effect->Take();
  // A fixed seed is what makes the particle counts of two runs comparable.
  effect->ParticleSystem()->SetRandomSeed(3);
  Utilities::PlayEffectInContainer(*host, piece->Transform(), *effect, false, false);
  SpriteViewExtensions::ColorAlphaTo(*piece, 0, 0.8f, 0.1f, false);
  std::vector<std::string> log;
  for (int frame = 0; frame < 90; ++frame) {
    Engine::GetInstance().Step();
    const Vector3 p = piece->Position();
    // Values are logged as text with six decimals, so a smaller difference does not show. The
    // effect is still read after it is freed, which works because a pooled object is kept and not
    // destroyed.
    log.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + " a=" + std::to_string(piece->ColorAlpha()) +
                  " free=" + std::to_string(effect->IsFree()) +
                  " n=" + std::to_string(effect->ParticleSystem()->ParticleCount()));
  }
  // Templates are restored while the engine that ran the script still exists. The log holds plain
  // strings, so it outlives the reset that follows.
  test_support::RestoreGameTemplates();
  Engine::ResetInstance();
  return log;
}

TEST(HeadlessViewsTest, PlayTheSameWithAndWithoutDrawing) {
  test_support::LogCapture quiet;
  // The tween and particle stages keep their last clock reading across an
  // engine reset: after an engine that ran exactly one frame, the next one's
  // first frame steps them by 0 s. A warm-up run of the same length takes
  // that out of the comparison.
  PlayScript(false);
  const auto headless = PlayScript(false);
  const auto drawn = PlayScript(true);
  // The loop indexes both logs by the length of one, so unequal lengths must stop the test here.
  ASSERT_EQ(drawn.size(), headless.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], headless[i]) << "frame " << i;
  // Two runs in which nothing happened would also match, so this makes sure the first and last
  // frames differ.
  EXPECT_NE(drawn.front(), drawn.back()) << "the script moved something";
}

}  // namespace
