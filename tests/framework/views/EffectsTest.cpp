// Particle and trail views, and the object utilities: playing an effect in
// a container until it has finished, destroyed tests, wired creation and
// the right-triangle corner.

#include "ViewsTestSupport.h"
#include "framework/views/ParticleViews.h"
#include "framework/views/PooledViews.h"
#include "framework/views/UtilitiesObjects.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

class EffectsTest : public ViewsTest {
 protected:
  // Wires a view by hand to a system and a renderer on the same object. The order goes to both the
  // renderer and InitialSortingOrder, so that a later reset has the right value to return to.
  framework::ParticleSystemView* Effect(float delay, float duration, float lifetime, int order = 0,
                                        Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("effect", parent);
    auto* system = go->AddComponent<ParticleSystem>(16);
    system->startDelay = delay;
    system->duration = duration;
    system->startLifetime = lifetime;
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    renderer->SetSortingOrder(order);
    auto* view = go->AddComponent<framework::ParticleSystemView>();
    view->particleSystem = system;
    view->particleRenderer = renderer;
    view->InitialSortingOrder = order;
    return view;
  }
  // An inner effect is registered twice: in the view's list and in the engine system. The order of
  // these calls gives the inner views their indexes, starting from 0.
  static void AddInner(framework::ParticleSystemView* outer, framework::ParticleSystemView* inner) {
    outer->InnerParticleSystemViewList.push_back(inner);
    outer->ParticleSystem()->AddInnerSystem(inner->ParticleSystem());
  }
  // Init comes before Take, and a taken effect is not free. The container tests rely on that,
  // since they watch for IsFree to turn true once the effect is over.
  PooledParticleSystemView* PooledEffect() {
    auto* e = ViewTemplates::Instantiate<PooledParticleSystemView>(ViewTemplates::ParticleSystemView);
    e->Init();
    e->Take();
    return e;
  }
};

struct DurationCase {
  const char* name;
  float innerDuration;  // < 0: no inner view
  float expected;
};
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }
class DurationTest : public EffectsTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationTest, IsTheLongestOfTheEffectAndItsInnerViews) {
  // Delay, duration and lifetime add up: 0.2 + 1 + 0.5 = 1.7. The inner effect has only a
  // duration, and the longer of the two wins: 2.5 against 1.7 gives 2.5, while 1 leaves 1.7. The
  // inner time is not added on top.
  auto* e = Effect(0.2f, 1, 0.5f);
  if (GetParam().innerDuration >= 0) AddInner(e, Effect(0, GetParam().innerDuration, 0, 0, e->Transform()));
  EXPECT_NEAR(e->Duration(), GetParam().expected, 1e-5f);
}
const DurationCase kDurations[] = {
    {"Alone", -1, 1.7f},
    {"LongerInner", 2.5f, 2.5f},
    {"ShorterInner", 1, 1.7f},
};
INSTANTIATE_TEST_SUITE_P(Effects, DurationTest, ::testing::ValuesIn(kDurations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, RotationIsKeptInRadiansAndReachesOneLevelOfInnerViews) {
  auto* e = Effect(0, 1, 1);
  auto* inner = Effect(0, 1, 1, 0, e->Transform());
  auto* innerInner = Effect(0, 1, 1, 0, inner->Transform());
  AddInner(e, inner);
  AddInner(inner, innerInner);
  // The system stores 90 degrees as pi / 2 = 1.5707963. The call sets the effect and its direct
  // inner views; the view two levels down keeps 0.
  e->SetRotationDegrees(90);
  EXPECT_NEAR(e->ParticleSystem()->startRotation, 1.5707963f, 1e-5f);
  EXPECT_NEAR(e->RotationDegrees(), 90, 1e-3f);
  EXPECT_NEAR(inner->RotationDegrees(), 90, 1e-3f);
  EXPECT_EQ(innerInner->RotationDegrees(), 0);
}

TEST_F(EffectsTest, SortingOrderShiftsTheInnerViewsWithTheEffect) {
  auto* e = Effect(0, 1, 1, 3);
  auto* a = Effect(0, 1, 1, 4, e->Transform());
  auto* b = Effect(0, 1, 1, 2, e->Transform());
  AddInner(e, a);
  AddInner(e, b);
  // Going from 3 to 10 shifts by 7, and the inner views move by the same amount: 4 becomes 11 and
  // 2 becomes 9. Their places relative to the effect are kept, whereas the sorting layer is copied
  // to them as it is.
  e->SetSortingOrder(10);
  EXPECT_EQ(e->SortingOrder(), 10);
  EXPECT_EQ(a->SortingOrder(), 11);
  EXPECT_EQ(b->SortingOrder(), 9);
  e->SetSortingLayerID(4);
  EXPECT_EQ(b->SortingLayerID(), 4);
  // The reset shifts by -7 in the same way, so a returns from 11 to 4.
  e->ResetInternals();
  EXPECT_EQ(e->SortingOrder(), 3) << "back to the designer's order, the inner views with it";
  EXPECT_EQ(a->SortingOrder(), 4);
  EXPECT_EQ(e->SortingLayerID(), 0);
}

TEST_F(EffectsTest, ColourDataReachesTheAddressedViewsAndAbsorbsBadIndexes) {
  auto* e = Effect(0, 1, 1);
  auto* a = Effect(0, 1, 1, 0, e->Transform());
  auto* b = Effect(0, 1, 1, 0, e->Transform());
  AddInner(e, a);
  AddInner(e, b);
  ParticleSystemColorData data;
  // Index -1 addresses the effect itself, 0 and 1 its inner views a and b. Nothing has index 5, so
  // that entry must be passed over without harm.
  data.IdxToStartColor = OrderedMap<int, Color>{{-1, kRed}, {0, kGreen}, {5, kBlue}};
  data.IdxToMaterialMainColor = OrderedMap<int, Color>{{1, kBlue}};
  data.IdxToColorOverLifetime = OrderedMap<int, Gradient>{{0, Gradient(kRed, kBlue)}};
  OrderedMap<std::string, Color> named{{"_TintColor", kGreen}};
  // An index may carry no map at all; the empty entry for 0 is skipped while the one for 1 is
  // applied.
  data.IdxToNameToMaterialColor =
      OrderedMap<int, std::optional<OrderedMap<std::string, Color>>>{{1, named}, {0, std::nullopt}};
  e->SetColorData(data);
  EXPECT_EQ(e->ParticleSystem()->startColor.ConstantColor(), kRed);
  EXPECT_EQ(a->ParticleSystem()->startColor.ConstantColor(), kGreen);
  // No start colour was given for index 1, so b keeps its white.
  EXPECT_EQ(b->ParticleSystem()->startColor.ConstantColor(), kWhite);
  EXPECT_EQ(b->MaterialMainColor(), kBlue);
  EXPECT_EQ(a->ParticleSystem()->colorOverLifetime.Evaluate(1), kBlue);
  EXPECT_EQ(b->ParticleRenderer()->NamedColor("_TintColor"), kGreen);
  // Two inner views end the range at index 1, so 2 lies just past it and -2 just below the
  // effect's own -1. Both give the shared null view, so callers need no null check.
  EXPECT_EQ(&e->GetParticleSystemView(-2), &NullParticleSystemView::Instance());
  EXPECT_EQ(&e->GetParticleSystemView(2), &NullParticleSystemView::Instance());
}

TEST_F(EffectsTest, MaterialOfAnEffect) {
  auto* e = Effect(0, 1, 1);
  auto material = std::make_shared<engine::Material>("Particles/Additive");
  e->SetMaterial(material);
  EXPECT_EQ(e->Material(), material);
  e->SetMaterialMainColor(kRed);
  EXPECT_EQ(e->ParticleRenderer()->MaterialColor(), kRed);
  EXPECT_EQ(NullParticleSystemView::Instance().Material()->ShaderName(), "Sprites/Default");
  // The null view is shared, so a colour set on its material must not reach other users of the
  // default one.
  EXPECT_NE(NullParticleSystemView::Instance().Material(), engine::Material::Default()) << "its own material";
}

TEST_F(EffectsTest, TrailSortingGoesToItsGroupWhenItHasOne) {
  auto* trail = ViewTemplates::Instantiate<PooledTrailRendererView>(ViewTemplates::TrailRendererView);
  trail->SetSortingOrder(5);
  EXPECT_EQ(trail->TrailRenderer()->SortingOrder(), 5);
  // The group is added only now, so the same trail is tested first without one and then with one.
  // From here on the order is written to the group, and the renderer stays at 5.
  trail->sortingGroup = trail->SceneObject()->AddComponent<SortingGroup>();
  trail->SetSortingOrder(8);
  EXPECT_EQ(trail->SortingGroup()->SortingOrder(), 8);
  EXPECT_EQ(trail->TrailRenderer()->SortingOrder(), 5) << "the renderer is left alone";
  trail->InitialSortingOrder = 2;
  trail->ResetInternals();
  EXPECT_EQ(trail->SortingGroup()->SortingOrder(), 2);
  EXPECT_EQ(trail->SortingOrder(), 2);
}

TEST_F(EffectsTest, NullEffectHasNoDurationAndStoresItsSorting) {
  NullParticleSystemView& n = NullParticleSystemView::Instance();
  EXPECT_EQ(n.Duration(), 0);
  EXPECT_EQ(n.MaterialMainColor(), kWhite);
  n.SetSortingOrder(7);
  // The null view has no initial order to go back to, so the reset leaves the 7 in place.
  n.ResetSortingOrder();
  EXPECT_EQ(n.SortingOrder(), 7);
  // The instance is shared by the whole test program, so the order is put back for the tests that
  // follow.
  n.SetSortingOrder(0);
}

// ---- effects in containers

TEST_F(EffectsTest, PlayInContainerFreesTheEffectUnparentedAfterItsDuration) {
  Host* host = GameObject::Create("board")->AddComponent<Host>();
  GameObject* container = GameObject::Create("container");
  // The container is moved and scaled so that a careless reparenting would show: the effect has to
  // stay at (1, 1) in the world and keep a local scale of 1.
  container->GetTransform().SetPosition({5, 5, 0});
  container->GetTransform().SetLocalScale({2, 2, 2});
  PooledParticleSystemView* e = PooledEffect();
  e->SetPosition({1, 1, 0});
  const float d = Utilities::PlayEffectInContainer(*host, &container->GetTransform(), *e, true, false);
  EXPECT_NEAR(d, e->Duration(), 1e-6f);
  EXPECT_EQ(e->Parent(), &container->GetTransform());
  EXPECT_TRUE(NearV(e->Position(), {1, 1, 0})) << "keeps its world position";
  EXPECT_TRUE(NearV(e->LocalScale(), {1, 1, 1})) << "and its own scale";
  // Stops 0.05 s short of the end, when the effect must still be in use; the next step of 0.1 s
  // goes 0.05 s past it.
  Seconds(d - 0.05);
  EXPECT_FALSE(e->IsFree());
  Seconds(0.1);
  EXPECT_TRUE(e->IsFree());
  // The effect has left the container by the time it is free, so destroying the container later
  // does not take a pooled view with it.
  EXPECT_EQ(e->Parent(), nullptr);
}

TEST_F(EffectsTest, PlayInContainerWithDelayAddsTheDelay) {
  Host* host = GameObject::Create("board")->AddComponent<Host>();
  GameObject* container = GameObject::Create("container");
  PooledParticleSystemView* e = PooledEffect();
  const float d = Utilities::PlayEffectInContainerWithDelay(*host, &container->GetTransform(), *e, 0.3f, false, false);
  // The returned time covers the wait as well as the effect, so a caller can use it to tell when
  // the whole thing is over.
  EXPECT_NEAR(d, e->Duration() + 0.3f, 1e-5f);
  EXPECT_EQ(e->Parent(), nullptr) << "nothing happens before the delay";
  Seconds(0.35);
  EXPECT_EQ(e->Parent(), &container->GetTransform());
  EXPECT_TRUE(e->ParticleSystem()->IsPlaying());
  Seconds(d);
  EXPECT_TRUE(e->IsFree());
  PooledParticleSystemView* now = PooledEffect();
  // With a delay of 0 the effect starts inside the call: it has its parent with no frame run in
  // between.
  const float d0 = Utilities::PlayEffectInContainerWithDelay(*host, &container->GetTransform(), *now, 0, false, false);
  EXPECT_NEAR(d0, now->Duration(), 1e-6f);
  EXPECT_EQ(now->Parent(), &container->GetTransform());
}

TEST_F(EffectsTest, AnEffectWithoutDurationIsFreedInsideTheCall) {
  Host* host = GameObject::Create("board")->AddComponent<Host>();
  // The null effect lasts 0 s, so there is nothing to wait for, and a null container is accepted
  // with it.
  IPooledParticleSystemView& n = NullPooledParticleSystemView::Instance();
  EXPECT_EQ(Utilities::PlayEffectInContainer(*host, nullptr, n, false, false), 0);
}

TEST_F(EffectsTest, AnEffectDestroyedWithItsContainerIsLeftAlone) {
  Host* host = GameObject::Create("board")->AddComponent<Host>();
  GameObject* container = GameObject::Create("container");
  PooledParticleSystemView* e = PooledEffect();
  Utilities::PlayEffectInContainer(*host, &container->GetTransform(), *e, false, false);
  // The second effect is still waiting when its container goes at 0.1 s, as its delay ends at 0.2
  // s. The first is already a child and is destroyed along with the container.
  PooledParticleSystemView* late = PooledEffect();
  Utilities::PlayEffectInContainerWithDelay(*host, &container->GetTransform(), *late, 0.2f, false, false);
  Seconds(0.1);
  Destroy(container);
  // Runs on well past the delay so that the pending start gets its turn. The test passes if
  // nothing touches a destroyed object on the way.
  Seconds(3);
  SUCCEED() << "the release found the effect gone and did nothing";
}

// ---- objects

TEST_F(EffectsTest, DestroyedTests) {
  // The two kinds of empty reference differ: one to a GameObject does not count as destroyed, one
  // to a view does.
  EXPECT_FALSE(Utilities::IsDestroyed(Ref<GameObject>()));
  EXPECT_TRUE(Utilities::IsDestroyed(Ref<framework::View>()));
  GameObject* go = GameObject::Create("doomed");
  Ref<framework::View> view = go->AddComponent<framework::View>();
  Ref<GameObject> object = go;
  EXPECT_FALSE(Utilities::IsDestroyed(view));
  EXPECT_FALSE(Utilities::IsDestroyed(object));
  // Destroying through the view takes its whole GameObject and empties the variable at once. The
  // object is checked a frame later, when the destruction has been carried out.
  Utilities::TryDestroy(view);
  EXPECT_TRUE(view.IsNone());
  Frames(1);
  EXPECT_TRUE(Utilities::IsDestroyed(object));
  // A second call on the emptied variable does nothing.
  Utilities::TryDestroy(view);
  EXPECT_TRUE(view.IsNone());

  GameObject* other = GameObject::Create("other");
  Ref<framework::View> kept = other->AddComponent<framework::View>();
  Ref<framework::View> copy = kept;
  Destroy(other);
  Frames(1);
  // Here the object was destroyed by someone else. The reference is not empty but points at
  // something gone, and TryDestroy leaves it in that state instead of emptying it.
  Utilities::TryDestroy(copy);
  EXPECT_TRUE(copy.IsDestroyed()) << "a destroyed component leaves the variable as it was";
  EXPECT_TRUE(Utilities::IsDestroyed(copy));
}

TEST_F(EffectsTest, CreatedViewsComeWired) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetPosition({3, 0, 0});
  GameObject* plain = Utilities::CreateGameObject<SpriteRenderer, framework::SpriteView>("plain", &parent->GetTransform(), false);
  EXPECT_EQ(plain->GetTransform().Parent(), &parent->GetTransform());
  // The parent was moved to x = 3 first, so this shows that the new object lands on its parent and
  // not at the world's origin.
  EXPECT_TRUE(NearV(plain->GetTransform().Position(), {3, 0, 0}));
  // The transform counts as a component, next to the renderer and the view named in the call.
  EXPECT_EQ(plain->Components().size(), 3u);

  auto* image = Utilities::CreateImageView<framework::ImageView>("image", &CanvasRoot(), false);
  EXPECT_EQ(image->Image(), image->SceneObject()->GetComponent<engine::Image>());
  EXPECT_EQ(image->RectTransform(), &image->GetTransform());
  auto* canvas = Utilities::CreateCanvasView<framework::CanvasView>("canvas", &CanvasRoot());
  EXPECT_EQ(canvas->Canvas(), canvas->SceneObject()->GetComponent<engine::Canvas>());
  auto* label = Utilities::CreateOutlineTextView<OutlineTextView>("count", &CanvasRoot(), false);
  EXPECT_NE(label->TargetText.Get(), nullptr);
  EXPECT_NE(label->Outline.Get(), nullptr);
  EXPECT_NE(label->CanvasGroup.Get(), nullptr);
}

struct TriangleCase {
  const char* name;
  Vector3 a, b;
  float length;
  Vector3 c;
};
void PrintTo(const TriangleCase& c, std::ostream* os) { *os << c.name; }
// Plain arithmetic with no scene behind it, so it does not need the views fixture.
class RightTriangleTest : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(RightTriangleTest, CornerLiesAtRightAnglesAboveA) {
  const TriangleCase& t = GetParam();
  EXPECT_TRUE(NearV(Utilities::GetVertexInRightTriangle(t.a, t.b, t.length), t.c, 1e-4f));
}
// The corner lies at the given length from a, square to the line from a to b. For Diagonal that
// allows (0, 2) and (2, 0), and the higher one is taken. DepthDropped ignores the z of 5 and
// returns 0 for it. For Vertical both candidates are equally high, and the one towards positive x
// is chosen.
const TriangleCase kTriangles[] = {
    {"Diagonal", {1, 1, 0}, {0, 0, 0}, 1.41421356f, {0, 2, 0}},
    {"DepthDropped", {0, 0, 5}, {-2, 0, 0}, 3, {0, 3, 0}},
    {"Vertical", {0, 0, 0}, {0, 2, 0}, 1, {1, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Corners, RightTriangleTest, ::testing::ValuesIn(kTriangles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
