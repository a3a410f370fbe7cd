/*
 * Tests the random helpers: enum draws, uniform and weighted choice, distinct samples, shuffling
 * and removal. Tests on the fixture start from a fixed seed of the shared engine generator, so the
 * statistical bounds give the same outcome on each run. Some tests seed again partway to compare
 * two draw sequences or to detect that a call drew nothing. ShuffleByLinq is tested without the
 * fixture because it must leave the shared generator alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Random.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Utilities.h"

namespace U = framework::Utilities;
using framework::ArgumentOutOfRangeException;

namespace {
// Undefined is 0, the value a value-initialized Four has, and so it is the expected result of a
// draw from an empty list.
enum class Four : int { Undefined = 0, One = 1, Two = 2, Three = 3 };

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::Seed(12345); }
};

// Runs f and checks both the parameter name and the full message of the error. A call that returns
// normally is recorded as a failure, and an exception of another type is not caught here, so it
// also fails the test.
template <typename F>
void ExpectOutOfRange(F&& f, const std::string& param, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), param);
    EXPECT_EQ(std::string(e.what()), message);
  }
}
}  // namespace
GAME_ENUM_NAMES(Four, Undefined, One, Two, Three)

TEST_F(RandomTest, RandomEnumRespectsItsBounds) {
  std::set<Four> any, notFirst, notLast;
  for (int i = 0; i < 400; ++i) {
    any.insert(U::RandomEnum<Four>());
    // The first argument leaves out values at the start and the second at the end, so (1, 0) drops
    // Undefined. With (2, 2) below, nothing is left of the four values.
    notFirst.insert(U::RandomEnum<Four>(1, 0));
    notLast.insert(U::RandomEnumNotLast<Four>());
  }
  EXPECT_EQ(any.size(), 4u);
  EXPECT_EQ(notFirst, (std::set<Four>{Four::One, Four::Two, Four::Three}));
  EXPECT_EQ(notLast, (std::set<Four>{Four::Undefined, Four::One, Four::Two}));
  EXPECT_THROW(U::RandomEnum<Four>(2, 2), ArgumentOutOfRangeException) << "an empty range is an error";
}

TEST_F(RandomTest, EnumListsAndParseWrappers) {
  EXPECT_EQ(U::GetEnumValues<Four>().size(), 4u);
  EXPECT_EQ(U::GetEnumNames<Four>(), (std::vector<std::string>{"Undefined", "One", "Two", "Three"}));
  EXPECT_EQ(U::ParseEnum<Four>("Two"), Four::Two);
  Four f;
  // Parsing is case-sensitive: "two" does not match the name Two.
  EXPECT_FALSE(U::TryParseEnum("two", f));
  EXPECT_EQ(U::GetEnumValuesStartsWith<Four>("T"), (std::vector<Four>{Four::Two, Four::Three}));
}

TEST_F(RandomTest, RandomElementUniformAndDefaultWhenEmpty) {
  EXPECT_EQ(U::GetRandomElement(std::vector<Four>{}), Four::Undefined);
  EXPECT_EQ(U::GetRandomElement(std::vector<std::string>{}), "");
  EXPECT_EQ(U::GetRandomElement(std::vector<int*>{}), nullptr);
  // A list has no index operator, so the helper must also work with plain forward iteration.
  std::list<int> src{7, 8, 9};  // not random-access
  std::map<int, int> hits;
  for (int i = 0; i < 300; ++i) ++hits[U::GetRandomElement(src)];
  EXPECT_EQ(hits.size(), 3u);
  // About 100 hits are expected for each of the three values. The bound of 60 lies almost five
  // standard deviations lower, so it catches a skewed draw without being touchy.
  for (auto& [k, n] : hits) EXPECT_GT(n, 60) << k;
}

TEST_F(RandomTest, WeightedChoiceFollowsRatios) {
  std::vector<char> src{'a', 'b'};
  std::unordered_map<char, float> chances{{'a', 1.0f}, {'b', 3.0f}};
  int b = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) b += U::GetRandomElement(src, chances) == 'b';
  // The chances 1 and 3 add up to 4, so b should come up in 3/4 of the draws. The tolerance of
  // 0.03 is more than four standard deviations for 4000 draws.
  EXPECT_NEAR(static_cast<double>(b) / n, 0.75, 0.03);
}

TEST_F(RandomTest, WeightedChoiceEdgeCases) {
  std::vector<int> src{1, 2};
  EXPECT_EQ(U::GetRandomElement(src, std::map<int, float>{{5, 1.0f}}), 0) << "no element has a chance";
  EXPECT_EQ(U::GetRandomElement(src, std::map<int, float>{{1, 0.0f}, {2, 0.0f}}), 0) << "all chances 0";
  // Element 1 has a chance and element 2 has no entry, which is an error. When no element at all
  // has an entry, as in the first case, the default 0 comes back instead.
  EXPECT_THROW(U::GetRandomElement(src, std::map<int, float>{{1, 1.0f}}), framework::KeyNotFoundException);
  framework::OrderedMap<int, float> ordered{{1, 0.0f}, {2, 2.0f}};
  // An element with chance 0 must never be picked, so each draw gives 2.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(U::GetRandomElement(src, ordered), 2);
}

TEST_F(RandomTest, RandomElementsDistinct) {
  std::vector<int> three{1, 2, 3};
  // Asking for as many elements as there are gives a permutation, so the result is sorted before
  // it is compared.
  auto all = U::GetRandomElements(three, 3);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, three);
  std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 50; ++i) {
    auto some = U::GetRandomElements(ten, 4);
    ASSERT_EQ(some.size(), 4u);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
  }
}

TEST_F(RandomTest, RandomElementsErrors) {
  std::vector<int> three{1, 2, 3};
  ExpectOutOfRange([&] { U::GetRandomElements(three, 0); }, "count", "Parameter count is less than 1");
  ExpectOutOfRange([&] { U::GetRandomElements(three, 4); }, "count",
                   "Parameter count is more than collection's length.");
  // Fewer distinct elements than asked for: an error instead of drawing for ever.
  std::vector<int> repeated{1, 1, 1, 2};
  // Four elements pass the length check, but the distinct values are just 1 and 2, so three cannot
  // be delivered. Asking for two still works below.
  ExpectOutOfRange([&] { U::GetRandomElements(repeated, 3); }, "count",
                   "Parameter count is more than collection's distinct elements count.");
  auto two = U::GetRandomElements(repeated, 2);
  EXPECT_EQ(std::set<int>(two.begin(), two.end()), (std::set<int>{1, 2}));
}

TEST_F(RandomTest, RandomElementsInRange) {
  // The upper bound is exclusive: 0 to 5 holds the five values 0 to 4, which makes 5 the largest
  // count allowed.
  auto perm = U::GetRandomElementsInRange(0, 5, 5);
  std::sort(perm.begin(), perm.end());
  EXPECT_EQ(perm, (std::vector<int>{0, 1, 2, 3, 4}));
  auto some = U::GetRandomElementsInRange(-3, 100, 6);
  EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 6u);
  for (int v : some) EXPECT_TRUE(v >= -3 && v < 100);
  ExpectOutOfRange([] { U::GetRandomElementsInRange(0, 5, 0); }, "count", "Parameter count is less than 1");
  ExpectOutOfRange([] { U::GetRandomElementsInRange(3, 3, 1); }, "max",
                   "Parameter max is less or equal than parameter min.");
  // The range 0 to 3 holds three values, one fewer than asked for.
  ExpectOutOfRange([] { U::GetRandomElementsInRange(0, 3, 4); }, "count",
                   "Parameter count is more than max elements count.");
}

TEST_F(RandomTest, ShuffleKeepsElementsAndSmallListsDrawNothing) {
  std::vector<int> empty, one{42};
  engine::Random::Seed(7);
  U::Shuffle(empty);
  U::Shuffle(one);
  float next = engine::Random::Value();
  // Seeding again with 7 replays the sequence. Had either shuffle drawn a number, next would be a
  // later value than the first one drawn here.
  engine::Random::Seed(7);
  EXPECT_EQ(engine::Random::Value(), next) << "no draw for 0 or 1 elements";
  EXPECT_EQ(one, (std::vector<int>{42}));

  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 30; ++i) {
    auto copy = v;
    U::Shuffle(copy);
    orders.insert(copy);
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, v);
  }
  // Eight elements have 40320 orders, so 30 shuffles rarely repeat one. The bound leaves room for
  // a few repeats but fails if the shuffle hardly varies.
  EXPECT_GT(orders.size(), 20u);
}

TEST_F(RandomTest, SeededDrawsReplay) {
  std::vector<int> v{1, 2, 3, 4, 5, 6};
  engine::Random::Seed(99);
  auto a = U::GetRandomElements(v, 3);
  engine::Random::Seed(99);
  auto b = U::GetRandomElements(v, 3);
  EXPECT_EQ(a, b);
}

TEST_F(RandomTest, RemoveRandom) {
  std::vector<int> empty;
  // An empty vector gives the default value 0 and no error.
  EXPECT_EQ(U::RemoveRandom(empty), 0);
  std::vector<int> v{1, 2, 3};
  std::set<int> removed;
  while (!v.empty()) removed.insert(U::RemoveRandom(v));
  // Each call takes out one element and returns it, so the loop ends after three calls and the set
  // has seen each value once.
  EXPECT_EQ(removed, (std::set<int>{1, 2, 3}));
}

TEST(ShuffleByLinq, SameElementsAndFreshOrderPerEnumeration) {
  std::vector<int> v;
  for (int i = 0; i < 20; ++i) v.push_back(i);
  auto shuffled = U::ShuffleByLinq(v);
  engine::Random::Seed(5);
  float before = engine::Random::Value();
  engine::Random::Seed(5);
  // Each pass over the result makes a new order, so this copy and the one from ToVector should
  // differ. For 20 elements an equal order by chance is practically ruled out.
  std::vector<int> first(shuffled.begin(), shuffled.end());
  std::vector<int> second = shuffled.ToVector();
  EXPECT_EQ(engine::Random::Value(), before) << "uses a generator of its own";
  EXPECT_NE(first, second);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, v);
}
