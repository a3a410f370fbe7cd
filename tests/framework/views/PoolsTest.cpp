// Object pools: popping and freeing, idle trimming and the round-robin
// trimmer, fixed and id pools, pooled views, and items destroyed behind the
// pool's back.

#include "ViewsTestSupport.h"
#include "framework/pools/DynamicIdPool.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/PooledViews.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// Checks the object pools, the id pools and the trimmer, first with plain records and then with
// real pooled views. Records stamp the time of their last free from the wall clock, which the
// tests move by hand, so an idle limit is reached without waiting. The factories hand new items to
// a pool, and the items carry their own free flag, which a pool reads when it pops, walks or
// trims. The view tests add a second way for an item to go: its scene object is destroyed while
// the pool still lists it, which takes effect once a frame has run.
constexpr int64_t kSecond = WallClock::kTicksPerSecond;

// A plain pooled record (the bot's kind of item): the pool owns it.
class Record : public IPooledObject {
 public:
  bool IsFree() const override { return free; }
  int64_t GetLastFreeTicks() const override { return lastFree; }
  void Init() override {
    ++inits;
    free = true;
    // Init stamps the time too, so an item that was made but never taken counts its idle time from
    // its making. The trim tests rely on this for the items they never pop.
    lastFree = WallClock::UtcTicks();
  }
  // Taking leaves lastFree as it was, so a taken item can carry an old stamp; a trim has to look
  // at the free flag as well.
  void Take() override { free = false; }
  void Free() override {
    free = true;
    lastFree = WallClock::UtcTicks();
  }
  // Only counts the call, through a pointer into the fixture, so NewRecord must have set that
  // pointer before a pool can destroy the record.
  void Destroy() override { ++(*destroyed); }
  bool free = false;
  int64_t lastFree = 0;
  int inits = 0;
  int* destroyed = nullptr;
};

class PoolsTest : public ViewsTest {
 protected:
  // The idle limit is in ticks, and 0 turns trimming off. The factory captures the fixture, so a
  // pool must not outlive the test that made it.
  DynamicObjectPool<Record> Pool(int count, int64_t idle = 30 * kSecond) {
    return DynamicObjectPool<Record>(count, count, [this] { return NewRecord(); }, idle);
  }
  Record* NewRecord() {
    auto* r = new Record;
    r->destroyed = &destroyed;
    ++made;
    return r;
  }
  // Moves the clock that stamps lastFree; Idle(31) takes a free item one second past the default
  // limit of 30.
  void Idle(double seconds) { wallClock->AdvanceSeconds(seconds); }
  int made = 0, destroyed = 0;
};

TEST_F(PoolsTest, PopOnAnEmptyPoolMakesInitsAndTakesOne) {
  DynamicObjectPool<Record> pool([this] { return NewRecord(); });
  Record* r = pool.Pop();
  EXPECT_EQ(pool.Count(), 1);
  // Init must run once and before Take: it leaves the record free, so the other order would hand
  // out an item still marked as free.
  EXPECT_EQ(r->inits, 1);
  EXPECT_FALSE(r->IsFree());
}

TEST_F(PoolsTest, PopAppendsWhenAllAreTakenAndReusesTheEarliestFreed) {
  auto pool = Pool(0);
  Record* a = pool.Pop();
  Record* b = pool.Pop();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.Count(), 2);
  a->Free();
  b->Free();
  // Both are free again, and Pop picks the one nearer the front of the pool instead of making a
  // third.
  EXPECT_EQ(pool.Pop(), a);
  EXPECT_EQ(pool.Count(), 2);
}

TEST_F(PoolsTest, FreeByPredicateAndWalkTakenItemsInOrder) {
  auto pool = Pool(0);
  std::vector<Record*> taken{pool.Pop(), pool.Pop(), pool.Pop()};
  std::vector<Record*> seen;
  // Each pop appended a new record, so the pool's order is the order of the pops.
  pool.ForEachTookObject([&](Record* r) { seen.push_back(r); });
  EXPECT_EQ(seen, taken);
  // The predicate chooses what to free: it is false for the middle record alone, which stays
  // taken.
  pool.Free([&](Record* r) { return r != taken[1]; });
  EXPECT_TRUE(taken[0]->IsFree());
  EXPECT_FALSE(taken[1]->IsFree());
  EXPECT_TRUE(taken[2]->IsFree());
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(destroyed, 0) << "Clear forgets without destroying";
}

TEST_F(PoolsTest, TrimWithoutAnIdleLimitDoesNothing) {
  auto pool = Pool(5, 0);
  Idle(3600);
  pool.Trim();
  EXPECT_EQ(pool.Count(), 5);
}

// One pool size and the number of items a single trim should destroy from it.
struct TrimCase {
  const char* name;
  int count;
  int removed;
};
// GoogleTest finds this by its name and argument types and uses it to show the parameter in its
// messages.
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }
class TrimShareTest : public PoolsTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimShareTest, RemovesAtMostThreeQuartersAndNeverTheFirst) {
  auto pool = Pool(GetParam().count);
  // Pop takes the first free item, so this is the record at the front. It is freed at once, which
  // leaves every item of the pool free and equally idle.
  Record* first = pool.Pop();
  first->Free();
  Idle(31);
  pool.Trim();
  EXPECT_EQ(pool.Count(), GetParam().count - GetParam().removed);
  EXPECT_EQ(destroyed, GetParam().removed);
  EXPECT_EQ(pool.Pop(), first) << "the first item stays";
}
// The share is three quarters rounded down: 5 items give 3.75, so 3 go, 2 give 1.5, so 1 goes, and
// a single item gives 0.75, so it stays.
const TrimCase kTrims[] = {{"One", 1, 0}, {"Two", 2, 1}, {"Four", 4, 3}, {"Five", 5, 3}};
INSTANTIATE_TEST_SUITE_P(Shares, TrimShareTest, ::testing::ValuesIn(kTrims),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolsTest, AnItemIdleExactlyTheLimitStaysOneTickMoreGoes) {
  auto pool = Pool(2, 30 * kSecond);
  // The clock is set in ticks because the boundary is one tick wide. Idle time equal to the limit
  // is not enough; it has to exceed it.
  wallClock->SetTicks(wallClock->UtcTicks() + 30 * kSecond);
  pool.Trim();
  EXPECT_EQ(pool.Count(), 2);
  wallClock->SetTicks(wallClock->UtcTicks() + 1);
  pool.Trim();
  // Both items are now over the limit, but three quarters of 2 rounds down to 1, so one remains.
  EXPECT_EQ(pool.Count(), 1);
}

TEST_F(PoolsTest, TakenAndRecentlyFreedItemsStay) {
  auto pool = Pool(0);
  std::vector<Record*> r;
  for (int i = 0; i < 4; ++i) r.push_back(pool.Pop());
  // At the trim this item has been free for 31 seconds and r[3] for none, while r[0] and r[1] are
  // still taken. The share would allow 3 of 4 to go, so it is the state of the items that limits
  // the result to one.
  r[2]->Free();
  Idle(31);
  r[3]->Free();
  pool.Trim();
  EXPECT_EQ(pool.Count(), 3) << "only the long-idle free item goes";
}

TEST_F(PoolsTest, TrimmerRunsOnTheCallAfterTheTimeRunsOut) {
  // The time left goes from 1 to 0.4 and then to -0.2, both without a pass. The third call finds
  // it used up, runs the pass and sets it back to the full 1.
  PoolTrimmer trimmer(15, 1);
  EXPECT_FALSE(trimmer.TryTrim(0.6f));
  EXPECT_FALSE(trimmer.TryTrim(0.6f)) << "the call that makes it fall below zero does not trim";
  EXPECT_TRUE(trimmer.TryTrim(0.6f)) << "no pool registered: a pass still runs";
  EXPECT_FLOAT_EQ(trimmer.TimeLeft(), 1);
}

TEST_F(PoolsTest, TrimmerTakesPoolsInTurnWithinItsBudget) {
  // The trimmer is given plain pointers to these pools, so they are declared before it and outlive
  // it.
  auto big = Pool(20), small1 = Pool(3), small2 = Pool(3);
  // An interval of 0 makes each call below run a pass.
  PoolTrimmer trimmer(15, 0);
  for (IPool* p : std::initializer_list<IPool*>{&big, &small1, &small2}) trimmer.RegisterPool(p);
  std::vector<IPool*> order;
  auto record = [&](IPool* p) { order.push_back(p); };
  ASSERT_TRUE(trimmer.TryTrim(0, record));
  EXPECT_EQ(order, (std::vector<IPool*>{&big})) << "20 items use the whole budget";
  order.clear();
  ASSERT_TRUE(trimmer.TryTrim(0, record));
  // The pass goes on where the last one stopped. The small pools use 3 + 3 = 6 of the budget of
  // 15, so big still gets its turn and ends the pass at 26.
  EXPECT_EQ(order, (std::vector<IPool*>{&small1, &small2, &big}));
  order.clear();
  ASSERT_TRUE(trimmer.TryTrim(0, record));
  // The last pass ended with big, so the turn comes round to small1 again.
  EXPECT_EQ(order, (std::vector<IPool*>{&small1, &small2, &big}));
}

TEST_F(PoolsTest, FixedPoolHandsOutItsItemsThenRefuses) {
  ObjectPool<Record> pool([this] { return NewRecord(); }, 2);
  // The fixed pool makes all its items when it is built, before the first Pop.
  EXPECT_EQ(made, 2);
  Record* a = pool.Pop();
  Record* b = pool.Pop();
  EXPECT_NE(a, b);
  try {
    pool.Pop();
    FAIL() << "a full pool refuses";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "There is no free pooled object!");
  }
  // Freeing the item itself is enough; the pool sees the flag at the next Pop.
  a->Free();
  EXPECT_EQ(pool.Pop(), a);
}

TEST_F(PoolsTest, IdPoolsHandOutTheLowestFreeId) {
  IdPool fixed(2);
  EXPECT_EQ(fixed.Pop(), 0);
  EXPECT_EQ(fixed.Pop(), 1);
  try {
    fixed.Pop();
    FAIL() << "no id left";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "There is no free pooled id!");
  }
  // An id carries no state of its own, so it has to be pushed back to the pool by hand.
  fixed.Push(0);
  EXPECT_EQ(fixed.Pop(), 0);

  DynamicIdPool ids;
  EXPECT_EQ(ids.Pop(), 0);
  EXPECT_EQ(ids.Pop(), 1);
  EXPECT_EQ(ids.Pop(), 2);
  ids.Push(1);
  EXPECT_EQ(ids.Pop(), 1);
  // Takes ids 3 to 99, so that 0 to 99 are all out and the capacity of 100 is used up. The next
  // Pop has to grow the pool and carries on with id 100.
  for (int i = 3; i < 100; ++i) ids.Pop();
  EXPECT_EQ(ids.Capacity(), 100);
  EXPECT_EQ(ids.Pop(), 100);
  EXPECT_EQ(ids.Capacity(), 200);
}

// ---- pooled views

class PooledViewsTest : public PoolsTest {
 protected:
  PooledSpriteView* NewSprite() {
    return ViewTemplates::Instantiate<PooledSpriteView>(ViewTemplates::SpriteView);
  }
  DynamicObjectPool<PooledSpriteView> SpritePool(int count) {
    return DynamicObjectPool<PooledSpriteView>(count, count, [this] { return NewSprite(); }, 30 * kSecond);
  }
};

TEST_F(PooledViewsTest, LifecycleHidesShowsAndResetsToTheDesignerValues) {
  auto pool = SpritePool(1);
  PooledSpriteView* v = pool.Pop();
  EXPECT_TRUE(v->SceneObject()->ActiveSelf()) << "taken items are shown";
  auto* animator = v->SceneObject()->AddComponent<Animator>();
  v->animator = animator;
  v->PlayAnimationBySpeedModInCoroutine(Clip(5), 1);
  v->SetColor(kRed);
  v->SetSortingOrder(30);
  v->SetLocalPosition(Vector3{4, 4, 0});
  // Moves the clock between Init and Free, so the check of the free time below can only pass if
  // Free writes a new stamp.
  wallClock->SetTicks(wallClock->UtcTicks() + 7);
  v->Free();
  EXPECT_TRUE(v->IsFree());
  EXPECT_FALSE(v->SceneObject()->ActiveSelf());
  EXPECT_FALSE(animator->HasPlayback()) << "the animator is stopped";
  EXPECT_EQ(v->Color(), kWhite);
  EXPECT_EQ(v->SortingOrder(), 0);
  EXPECT_TRUE(NearV(v->LocalPosition(), {0, 0, 0}));
  EXPECT_EQ(v->GetLastFreeTicks(), wallClock->UtcTicks());
  EXPECT_EQ(pool.Pop(), v);
}

TEST_F(PooledViewsTest, DeadFreeItemsAreDroppedSoThePoolStaysBounded) {
  auto pool = SpritePool(3);
  for (int round = 0; round < 50; ++round) {
    std::vector<PooledSpriteView*> taken{pool.Pop(), pool.Pop(), pool.Pop()};
    for (PooledSpriteView* v : taken) v->Free();
    // Someone destroys the first free item (a scene teardown, a parent's
    // destruction): sometimes seen at once, sometimes after the frame.
    Destroy(taken[0]->SceneObject());
    if (round % 2 == 0) Frames(1);
    // Dead items can't be handed out again, so keeping them would make the count climb with the
    // rounds. The bound leaves room for one that has not been noticed yet.
    EXPECT_LE(pool.Count(), 4) << "round " << round;
  }
  // The last round is an odd one and runs no frame, so its destruction takes effect here.
  Frames(1);
  PooledSpriteView* v = pool.Pop();
  EXPECT_TRUE(v->SceneObject()->ActiveSelf());
  EXPECT_LE(pool.Count(), 3);
}

TEST_F(PooledViewsTest, PopFindsTheEarliestFreedViewAlsoAfterDeadOnesAreDropped) {
  auto pool = SpritePool(0);
  std::vector<PooledSpriteView*> v;
  for (int i = 0; i < 5; ++i) v.push_back(pool.Pop());
  v[3]->Free();
  v[1]->Free();
  // v[3] was freed first, yet v[1] comes out: earliest means the place in the pool, not the time
  // of the free.
  EXPECT_EQ(pool.Pop(), v[1]);
  EXPECT_EQ(pool.Pop(), v[3]);
  Destroy(v[0]->SceneObject());
  Frames(1);
  v[2]->Free();
  pool.ForEachTookObject([](PooledSpriteView*) {});  // drops the dead first item
  EXPECT_EQ(pool.Count(), 4);
  v[4]->Free();
  // Dropping the dead item moved v[2] from place 2 to 1 and v[4] from 4 to 3. Pop must still find
  // both, in that order, without making a sixth view.
  EXPECT_EQ(pool.Pop(), v[2]);
  EXPECT_EQ(pool.Pop(), v[4]);
  EXPECT_EQ(pool.Count(), 4);
}

TEST_F(PooledViewsTest, WalksAndTrimsNeverTouchDestroyedItems) {
  auto pool = SpritePool(4);
  std::vector<PooledSpriteView*> taken{pool.Pop(), pool.Pop(), pool.Pop(), pool.Pop()};
  taken[3]->Free();
  // One dead item was taken and the other free, so both the walk over taken items and the trim of
  // free ones have a dead one to pass over.
  Destroy(taken[1]->SceneObject());
  Destroy(taken[3]->SceneObject());
  Frames(1);
  int walked = 0;
  pool.ForEachTookObject([&](PooledSpriteView*) { ++walked; });
  EXPECT_EQ(walked, 2);
  pool.Free([](PooledSpriteView*) { return true; });
  Idle(31);
  pool.Trim();
  // Two live items are left, both free and idle for 31 seconds; three quarters of 2 rounds down to
  // 1, so one is trimmed.
  EXPECT_EQ(pool.Count(), 1) << "the dead are forgotten, the idle trimmed, the first kept";
}

TEST_F(PooledViewsTest, PooledEffectsStopAndTrailsClearOnFree) {
  auto* effect = ViewTemplates::Instantiate<PooledParticleSystemView>(ViewTemplates::ParticleSystemView);
  // No pool is involved here, so the test makes the calls in a pool's order itself: Init, Take,
  // use, Free.
  effect->Init();
  effect->Take();
  effect->Play();
  Seconds(0.1);
  EXPECT_TRUE(effect->ParticleSystem()->IsEmitting());
  effect->Free();
  EXPECT_FALSE(effect->ParticleSystem()->IsEmitting());
  EXPECT_FALSE(effect->SceneObject()->ActiveSelf());

  auto* trail = ViewTemplates::Instantiate<PooledTrailRendererView>(ViewTemplates::TrailRendererView);
  trail->Init();
  trail->Take();
  // The trail records points as it moves from frame to frame, so each step is followed by a frame.
  for (int i = 0; i < 10; ++i) {
    trail->SetPosition({static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_GT(trail->TrailRenderer()->PointCount(), 1);
  trail->SetStartWidth(1);
  trail->Free();
  EXPECT_EQ(trail->TrailRenderer()->PointCount(), 0) << "no streak from the old place";
  EXPECT_FLOAT_EQ(trail->StartWidth(), 0.2f);
}

// The sound service's effect sources: a freed source is hidden and handed
// out again, its audio source still the one the template wired.
TEST_F(PooledViewsTest, PooledAudioSourcesAreReusedWithTheirSource) {
  DynamicObjectPool<PooledAudioSourceView> pool(
      1, 1, [] { return ViewTemplates::Instantiate<PooledAudioSourceView>(ViewTemplates::AudioSourceView); },
      30 * kSecond);
  PooledAudioSourceView* first = pool.Pop();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->AudioSource(), nullptr);
  EXPECT_EQ(first->AudioSource()->Channel(), AudioChannel::Effects);
  // The pool's only source is taken, so this Pop has to make another.
  PooledAudioSourceView* second = pool.Pop();
  EXPECT_NE(second, first) << "a taken source is not handed out twice";
  // Kept from before the free, to show that the view comes back with the same component and not a
  // new one.
  engine::AudioSource* source = first->AudioSource();
  first->Free();
  EXPECT_FALSE(first->SceneObject()->ActiveSelf());
  EXPECT_EQ(pool.Pop(), first);
  EXPECT_EQ(first->AudioSource(), source);
}

TEST_F(PooledViewsTest, OneShotViewsDestroyThemselvesOnFree) {
  GameObject* go = GameObject::Create("one-off");
  auto* v = go->AddComponent<SinglePooledCompositeSpriteView>();
  EXPECT_TRUE(v->IsFree());
  EXPECT_EQ(v->GetLastFreeTicks(), 0);
  // The destruction shows after a frame, and the handle can still be asked about the object then,
  // which the raw pointer can't.
  Ref<GameObject> handle = go;
  v->Free();
  Frames(1);
  EXPECT_TRUE(handle.IsDestroyed());
}

TEST_F(PooledViewsTest, NullPooledEffectIsNeverFreeAndLastsNothing) {
  IPooledParticleSystemView& n = NullPooledParticleSystemView::Instance();
  // Never being free, it would not be picked by a pool that looks for a free item. The calls below
  // only have to return without throwing.
  EXPECT_FALSE(n.IsFree());
  EXPECT_EQ(n.GetLastFreeTicks(), 0);
  EXPECT_EQ(n.Duration(), 0);
  n.Play();
  n.Free();
  n.Destroy();
}

TEST_F(PooledViewsTest, PooledComponentAddsAndRemovesItsComponent) {
  GameObject* go = GameObject::Create("holder");
  PooledComponent<SortingGroup> slot(go);
  slot.Init();
  EXPECT_TRUE(slot.IsFree());
  slot.Take();
  EXPECT_NE(go->GetComponent<SortingGroup>(), nullptr);
  // The component is gone once a frame has run, so the check waits for it. The slot keeps no free
  // time: it still reports 0 after this call.
  slot.Free();
  Frames(1);
  EXPECT_EQ(go->GetComponent<SortingGroup>(), nullptr);
  EXPECT_EQ(slot.GetLastFreeTicks(), 0);
}

}  // namespace
