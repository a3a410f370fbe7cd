// The piece views: every template gives its class with its parts, pooled
// pictures come back whole, rockets fly and turn, monsters make their sound,
// and the board's clips have the lengths the animations count on.

#include <functional>

#include "PieceViewsTestSupport.h"
#include "engine/motion/AnimationClip.h"

namespace {
using namespace pieceviewtest;
namespace T = board_view::PieceTemplates;

// ---- every template

struct TemplateCase {
  // The part after the last slash also becomes the test's name.
  std::string_view path;
  // True when the view must be a PooledCompositeSpriteView; false demands that it is not one.
  bool pooled;
  std::function<bool(engine::GameObject&)> wired;  // the class and its named parts
};

// Builds a check that first finds the component V on the object and only then looks at its parts.
// Without an argument, finding the class is enough.
template <typename V>
std::function<bool(engine::GameObject&)> Is(std::function<bool(V&)> parts = [](V&) { return true; }) {
  // Captured by value, because the returned function outlives the parameter.
  return [parts](engine::GameObject& go) {
    V* v = go.GetComponent<V>();
    return v && parts(*v);
  };
}

// The count must match exactly, and each rocket needs the container its tail effect hangs in.
bool Rockets(const std::vector<FireworkRocketView*>& rockets, std::size_t n) {
  if (rockets.size() != n) return false;
  for (auto* r : rockets)
    if (!r || !r->tailEffectContainer) return false;
  return true;
}
// Takes a pointer so that an unwired member, such as a null scotchH, fails the check instead of
// being dereferenced.
bool Scotch(const ScotchView* s) { return s && s->Tape && s->Roll && s->Tail; }

// Builds the table afresh on each call. Tests refer to rows by index, so the order must be the
// same every time; a new row becomes a new test without further changes.
std::vector<TemplateCase> TemplateCases() {
  return {
      {T::Shape, true, Is<ShapeView>()},
      {T::Monster, true, Is<MonsterView>([](MonsterView& v) { return v.RandomAnimationPlayer != nullptr; })},
      {T::ScotchH, true, Is<ScotchView>([](ScotchView& v) { return Scotch(&v); })},
      {T::ScotchV, true, Is<ScotchView>([](ScotchView& v) { return Scotch(&v); })},
      {T::RailsH, true, Is<ShapeView>()},
      {T::RailsV, true, Is<ShapeView>()},
      {T::Propeller, true,
       Is<PropellerView>([](PropellerView& v) { return v.PropellerFullEffectContainer && v.TornadoContainer; })},
      {T::Firework, true,
       Is<FireworkView>([](FireworkView& v) { return Rockets(v.RocketsList(), 6) && v.Box1 && v.Box2; })},
      {T::Snowman, false, Is<SingleShapeView>()},
      {T::SnowmanStrong, false, Is<SingleShapeView>()},
      {T::ScotchHScotchV, false,
       Is<ScotchHScotchVView>([](ScotchHScotchVView& v) { return Scotch(v.scotchH) && Scotch(v.scotchV); })},
      {T::ScotchHRailsH, false,
       Is<ScotchRailsView>([](ScotchRailsView& v) { return Scotch(v.scotch1) && Scotch(v.scotch2); })},
      {T::ScotchVRailsH, false, Is<ScotchRailsView>()},
      {T::ScotchHRailsV, false, Is<ScotchRailsView>()},
      {T::ScotchVRailsV, false, Is<ScotchRailsView>()},
      {T::ScotchHFirework, false,
       Is<ScotchFireworkView>([](ScotchFireworkView& v) {
         return Scotch(v.Scotch) && v.RollPart1 && v.RollPart2 && Rockets(v.Rockets, T::PairingRocketCount);
       })},
      {T::ScotchVFirework, false, Is<ScotchFireworkView>()},
      {T::RailsRails, false, Is<SingleShapeView>()},
      {T::RailsHPropeller, false,
       Is<RailsPropellerView>([](RailsPropellerView& v) { return v.propeller && v.railsCompositeSprite; })},
      {T::RailsVPropeller, false, Is<RailsPropellerView>()},
      {T::RailsHFirework, false,
       Is<RailsFireworkView>([](RailsFireworkView& v) { return Rockets(v.rockets, T::PairingRocketCount); })},
      {T::RailsVFirework, false, Is<RailsFireworkView>()},
      {T::PropellerPropeller, false, Is<SingleShapeView>()},
      {T::PropellerFirework, false,
       Is<PropellerFireworkView>([](PropellerFireworkView& v) {
         // The sizes are tested first, so index 2 is only read when both lists really have three
         // entries.
         return v.Fireworks().size() == 3 && v.TailContainers().size() == 3 && v.Fireworks()[2] &&
                v.TailContainers()[2];
       })},
      {T::FireworkFirework, false,
       Is<FireworkFireworkView>([](FireworkFireworkView& v) { return Rockets(v.RocketsList(), 9); })},
  };
}

// The parameter is a row index into TemplateCases(), not the row itself.
class PieceTemplateTest : public PieceViewsTest, public ::testing::WithParamInterface<std::size_t> {};

// Takes the view through its common base class, so one body serves all the templates; the row's
// own check then looks for the concrete class on the same object.
TEST_P(PieceTemplateTest, GivesItsViewWithItsPartsAndPictures) {
  // A copy, because the table is a temporary that is gone after this line.
  const TemplateCase c = TemplateCases()[GetParam()];
  auto* view = Make<framework::CompositeSpriteView>(c.path);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(c.wired(view->GetGameObject()));
  EXPECT_NE(dynamic_cast<IShapeView*>(view), nullptr);
  EXPECT_EQ(dynamic_cast<framework::PooledCompositeSpriteView*>(view) != nullptr, c.pooled);
  ASSERT_FALSE(view->SpriteViews.empty());
  for (framework::SpriteView* part : view->SpriteViews) {
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->Sprite(), nullptr) << part->GetGameObject().Name();  // the art exists
  }
  EXPECT_NE(view->AnimatorCtrl(), nullptr);
}

// Range leaves out its end, so the indices run from 0 to size - 1. The table is built while tests
// are being registered, before a fixture has started the engine, so its rows may hold only paths
// and functions and must not touch engine objects.
INSTANTIATE_TEST_SUITE_P(Templates, PieceTemplateTest, ::testing::Range<std::size_t>(0, TemplateCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // The view stays valid after the temporary table goes, as it points at
                           // the template's path constant. A path without a slash would be used
                           // whole, since npos + 1 wraps to 0.
                           const std::string_view path = TemplateCases()[info.param].path;
                           return test_support::CaseName(info.index, path.substr(path.rfind('/') + 1));
                         });

// ---- fireworks

class RecordingEffects final : public ISpecialEffectsPlayer {
 public:
  float PlayEffectInSpecialEffectsContainer(framework::IPooledParticleSystemView& effect, engine::Vector3 position,
                                            float) override {
    // Both lists grow together, so played[i] and at[i] describe the same call.
    played.push_back(&effect);
    at.push_back(position);
    return 0;
  }
  // Returns the target unchanged, so a flight's end depends only on the rocket's own distance.
  engine::Vector3 KeepInsideFrame(engine::Vector3, engine::Vector3 to) const override { return to; }
  std::vector<framework::IPooledParticleSystemView*> played;
  std::vector<engine::Vector3> at;
};

// Callers may index SpriteViews, so the order counts: 2 boxes and 6 rockets make 8 entries, with
// the first rocket at 2 and the last at 7.
TEST_F(PieceViewsTest, FireworkListsItsBoxesThenItsRockets) {
  auto* view = Make<FireworkView>(T::Firework);
  ASSERT_EQ(view->SpriteViews.size(), 8u);
  EXPECT_EQ(view->SpriteViews[0], view->Box1);
  EXPECT_EQ(view->SpriteViews[1], view->Box2);
  EXPECT_EQ(view->SpriteViews[2], view->Rocket1);
  EXPECT_EQ(view->SpriteViews[7], view->Rocket6);
  EXPECT_EQ(view->BoxSpritesList().size(), 2u);
  // Two fireworks sit on a pairing's disc, which fades with the boxes.
  auto* pair = Make<FireworkFireworkView>(T::FireworkFirework);
  ASSERT_NE(pair->Disc, nullptr);
  // The disc and two boxes, then nine rockets: 3 + 9 = 12.
  EXPECT_EQ(pair->SpriteViews.size(), 12u);
  EXPECT_EQ(pair->SpriteViews[0], pair->Disc);
  EXPECT_EQ(pair->BoxSpritesList().size(), 3u);
  EXPECT_EQ(pair->RocketsList()[8], pair->Rocket9);
}

TEST_F(PieceViewsTest, AFreedAndRetakenFireworkIsWholeAgain) {
  // One object in the pool, so the second Pop has to hand back the view that was just freed.
  framework::DynamicObjectPool<FireworkView> pool(1, [this] { return Make<FireworkView>(T::Firework); });
  FireworkView* view = pool.Pop();
  // Remembered before the flights, which move the rockets away from these places.
  std::vector<engine::Vector3> placed;
  for (auto* r : view->RocketsList()) placed.push_back(r->LocalPosition());
  RecordingEffects effects;
  for (auto* r : view->RocketsList()) {
    r->Init(&effects, 1.0f);
    r->IsRotateTowardsMovement = true;
    r->GetFlyingAnimation(0.2f).Play();
  }
  // Longer than the 0.2 s flight, so all the tweens have ended.
  Seconds(0.3);
  // Shows that the flight really changed the view; otherwise the checks after the second Pop would
  // pass without anything being restored.
  ASSERT_FLOAT_EQ(view->Rocket3->ColorAlpha(), 0.0f);
  view->Free();
  EXPECT_TRUE(view->IsFree());
  FireworkView* again = pool.Pop();
  ASSERT_EQ(again, view);
  // Position, alpha and the turning flag are the three things changed above, and each must be back
  // to its first value.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    FireworkRocketView* r = again->RocketsList()[i];
    EXPECT_TRUE(NearV(r->LocalPosition(), placed[i])) << i;
    EXPECT_FLOAT_EQ(r->ColorAlpha(), 1.0f) << i;
    EXPECT_FALSE(r->IsRotateTowardsMovement) << i;
  }
}

TEST_F(PieceViewsTest, ARocketFliesAlongItsUpAxisOnlyWhenPlayed) {
  auto* view = Make<FireworkView>(T::Firework);
  FireworkRocketView* rocket = view->Rocket1;
  rocket->GetTransform().SetEulerAngles({0, 0, 90});  // up points to -x
  RecordingEffects effects;
  // Serves only as an address to recognise in the recorded calls.
  framework::IPooledParticleSystemView& blowUp = framework::NullPooledParticleSystemView::Instance();
  rocket->Init(&effects, 1.5f);
  rocket->InitEffects(nullptr, &blowUp);
  const engine::Vector3 start = rocket->Position();
  const engine::Vector3 scale = rocket->LocalScale();
  // The tween comes back paused; the 0.3 s that follow must not move the rocket.
  engine::Tween flight = rocket->GetFlyingAnimation(0.5f);
  Seconds(0.3);
  EXPECT_TRUE(NearV(rocket->Position(), start));  // not started
  flight.Play();
  // Halfway through the 0.5 s flight: the blow-up must wait for the end.
  Seconds(0.25);
  EXPECT_TRUE(effects.played.empty());
  // 0.25 + 0.3 = 0.55 s, just past the end of the flight.
  Seconds(0.3);
  // The distance is the rocket's factor times the 1.5 given to Init, along -x because of the
  // quarter turn.
  const engine::Vector3 end = start + engine::Vector3{-rocket->flyingDistanceFactor * 1.5f, 0, 0};
  EXPECT_TRUE(NearV(rocket->Position(), end, 1e-2f));
  EXPECT_TRUE(NearV(rocket->LocalScale(), scale * 3.0f, 1e-2f));
  EXPECT_FLOAT_EQ(rocket->ColorAlpha(), 0.0f);
  ASSERT_EQ(effects.played.size(), 1u);
  EXPECT_EQ(effects.played[0], &blowUp);
  EXPECT_TRUE(NearV(effects.at[0], end, 1e-2f));
}

TEST_F(PieceViewsTest, ARocketTurnsTowardsWhereItMoves) {
  auto* view = Make<FireworkView>(T::Firework);
  FireworkRocketView* rocket = view->Rocket2;
  Frames(1);
  rocket->IsRotateTowardsMovement = true;
  const engine::Vector3 p = rocket->Position();
  // A step along +x, so the rocket's up axis has to swing from +y to +x.
  rocket->SetPosition(p + engine::Vector3{1, 0, 0});
  Frames(1);
  const engine::Vector3 up = rocket->GetTransform().TransformDirection({0, 1, 0});
  EXPECT_TRUE(NearV(up, {1, 0, 0}, 1e-3f));
  Frames(1);  // standing still keeps the heading
  EXPECT_TRUE(NearV(rocket->GetTransform().TransformDirection({0, 1, 0}), {1, 0, 0}, 1e-3f));
}

// The tail takes its layer and order from the rocket, both when it is attached and on later
// changes: a rocket at 40 puts its tail at 39.
TEST_F(PieceViewsTest, ARocketTailSortsJustBelowIt) {
  auto* view = Make<FireworkView>(T::Firework);
  FireworkRocketView* rocket = view->Rocket4;
  auto* tail = Make<framework::PooledParticleSystemView>(framework::ViewTemplates::ParticleSystemView);
  rocket->InitEffects(tail, nullptr);
  EXPECT_EQ(tail->SortingOrder(), rocket->SortingOrder() - 1);
  EXPECT_EQ(tail->Parent(), rocket->tailEffectContainer);
  rocket->SetSortingLayerID(6);
  rocket->SetSortingOrder(40);
  EXPECT_EQ(tail->SortingLayerID(), 6);
  EXPECT_EQ(tail->SortingOrder(), 39);
}

// The table's keys are neighbour directions while the fields say up and down, so Top must pair
// with Up and Bottom with Down.
TEST_F(PieceViewsTest, PropellerGatherContainersByDirection) {
  auto* view = Make<PropellerView>(T::Propeller);
  using N = GridNeighbor::NeighborType;
  const auto& table = view->GatherEffectContainers();
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table.at(N::Bottom), view->GatherEffectDownContainer);
  EXPECT_EQ(table.at(N::Left), view->GatherEffectLeftContainer);
  EXPECT_EQ(table.at(N::Right), view->GatherEffectRightContainer);
  EXPECT_EQ(table.at(N::Top), view->GatherEffectUpContainer);
}

// ---- monsters

class CountingSound final : public framework::SoundManager {
 public:
  // Counts monster sounds and ignores other types; nothing is played.
  void PlaySound(framework::TypeAudio type, bool, bool) override {
    if (type == framework::TypeAudio::MONSTER_SOUND) ++monsterSounds;
  }
  int monsterSounds = 0;
};

// Calls the idle player's hook directly instead of waiting for clips. With a chance of one in ten,
// 2000 calls give about 200 sounds with a spread of about 13, so 140 to 260 is a wide band, and
// the seed makes the run repeatable.
TEST_F(PieceViewsTest, AMonsterCallsBeforeAboutOneIdleClipInTen) {
  auto* monster = Make<MonsterView>(T::Monster);
  CountingSound sound;
  monster->Init(sound);
  ASSERT_TRUE(monster->RandomAnimationPlayer->PreAction);
  engine::Random::Seed(3);
  for (int i = 0; i < 2000; ++i) monster->RandomAnimationPlayer->PreAction();
  EXPECT_GT(sound.monsterSounds, 140);
  EXPECT_LT(sound.monsterSounds, 260);
  const int before = sound.monsterSounds;
  // A tap calls every time, without the dice.
  monster->OnTap();
  EXPECT_EQ(sound.monsterSounds, before + 1);
}

TEST_F(PieceViewsTest, AMonsterPlaysItsIdleClipsOnlyWhileTaken) {
  framework::DynamicObjectPool<MonsterView> pool(1, [this] { return Make<MonsterView>(T::Monster); });
  MonsterView* monster = pool.Pop();
  CountingSound sound;
  monster->Init(sound);
  Frames(2);
  EXPECT_TRUE(monster->RandomAnimationPlayer->IsScheduled());
  Seconds(1.0);
  EXPECT_TRUE(monster->AnimatorCtrl()->HasPlayback());
  monster->Free();
  // Freeing must stop both the wait for the next clip and a clip already running, or a monster
  // back in the pool would go on moving.
  EXPECT_FALSE(monster->RandomAnimationPlayer->IsScheduled());
  EXPECT_FALSE(monster->RandomAnimationPlayer->IsPlaying());
}

TEST_F(PieceViewsTest, MonsterHatAndBombCallOnlyOnceInitialised) {
  CountingSound sound;
  engine::GameObject* go = engine::GameObject::Create("hat");
  auto* view = go->AddComponent<MonsterHatView>();
  view->OnTap();  // before Init: silent, and no crash
  view->Init(sound);
  view->OnTap();
  auto* bomb = go->AddComponent<MonsterBombView>();
  bomb->Init(sound);
  bomb->OnTap();
  // One sound for each tap after Init; the first tap adds none.
  EXPECT_EQ(sound.monsterSounds, 2);
}

// ---- clip lengths

struct ClipCase {
  std::string_view path;
  // In seconds at normal speed.
  float length;
};

class BoardClipTest : public PieceViewsTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(BoardClipTest, LoadsWithItsLengthAndPlaysThatLongOnAPiece) {
  auto clip = engine::AnimationClip::Load(GetParam().path);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, GetParam().length);
  EXPECT_FALSE(clip->loop);
  auto* piece = Make<MonsterView>(T::Monster);
  // Runs on the fixture's host at double speed, so the clip should take half its length.
  auto handle = host->StartRoutine(piece->PlayAnimationBySpeedMod(clip, 2.0f));
  int frames = 0;
  // The cap of 600 frames, ten seconds of game time, ends the test if the routine never finishes.
  while (handle.IsRunning() && frames < 600) {
    Frames(1);
    ++frames;
  }
  // length / speed at 60 frames a second, give or take the first frame.
  EXPECT_NEAR(frames, GetParam().length / 2.0f * 60.0f, 1.5);
}

// At double speed the three clips should take about 18, 12 and 15 frames: 0.6 / 2 * 60 = 18 for
// the first.
INSTANTIATE_TEST_SUITE_P(Clips, BoardClipTest,
                         ::testing::Values(ClipCase{T::FluctuationClip, 0.6f}, ClipCase{T::MonsterIdleBlinkClip, 0.4f},
                                           ClipCase{T::MonsterIdleHopClip, 0.5f}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                           const std::string_view path = info.param.path;
                           return test_support::CaseName(info.index, path.substr(path.rfind('/') + 1));
                         });

}  // namespace
