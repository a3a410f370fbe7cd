/*
 * Checks that the ordered map and set iterate in insertion order, and what removals do to it: a
 * removed key leaves its place free, and new keys fill the freed places, last freed first, before
 * going to the end. Lookups, iterators that live through inserts and removals, comparison and
 * copies are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collections/OrderedMap.h"

using framework::OrderedMap;
using framework::OrderedSet;

namespace {
// Collects the keys in iteration order, so that one comparison checks both content and order.
template <typename M>
std::vector<typename M::key_type> Keys(const M& m) {
  std::vector<typename M::key_type> out;
  for (const auto& kv : m) out.push_back(kv.first);
  return out;
}
}  // namespace

TEST(OrderedMap, IteratesInInsertionOrder) {
  OrderedMap<std::string, int> m;
  m["zeta"] = 1;
  m["alpha"] = 2;
  m.emplace("mid", 3);
  m["alpha"] = 5;  // updating keeps the place
  EXPECT_EQ(Keys(m), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(m.at("alpha"), 5);
  EXPECT_EQ(m.size(), 3u);
}

TEST(OrderedMap, KeyAddedAfterRemovalsTakesMostRecentlyFreedPlace) {
  OrderedMap<int, int> m{{1, 10}, {2, 20}, {3, 30}, {4, 40}};
  m.erase(2);
  m.erase(4);
  m[5] = 50;  // takes 4's place (freed last)
  m[6] = 60;  // then 2's place
  m[7] = 70;  // no freed place left: the end
  EXPECT_EQ(Keys(m), (std::vector<int>{1, 6, 3, 5, 7}));
}

TEST(OrderedMap, ClearForgetsFreedPlaces) {
  OrderedMap<int, int> m{{1, 1}, {2, 2}};
  m.erase(1);
  m.clear();
  m[9] = 9;
  m[8] = 8;
  EXPECT_EQ(Keys(m), (std::vector<int>{9, 8}));
}

TEST(OrderedMap, LookupsAndMissingKey) {
  OrderedMap<int, std::string> m{{1, "a"}};
  EXPECT_TRUE(m.contains(1));
  EXPECT_EQ(m.count(2), 0u);
  EXPECT_EQ(m.TryGet(2), nullptr);
  EXPECT_EQ(*m.TryGet(1), "a");
  EXPECT_THROW(m.at(2), std::out_of_range);
  EXPECT_FALSE(m.erase(2));
  EXPECT_EQ(m.find(2), m.end());
  // try_emplace leaves the value of a known key alone, while insert_or_assign below replaces it.
  EXPECT_FALSE(m.try_emplace(1, "b").second);
  EXPECT_EQ(m.at(1), "a");
  m.insert_or_assign(1, std::string("c"));
  EXPECT_EQ(m.at(1), "c");
}

TEST(OrderedMap, InsertingWhileIteratingKeepsTheIteratorValid) {
  OrderedMap<int, int> m;
  for (int i = 0; i < 4; ++i) m[i] = i;
  std::vector<int> seen;
  for (auto it = m.begin(); it != m.end(); ++it) {
    seen.push_back(it->first);
    if (it->first == 1) {
      for (int i = 10; i < 60; ++i) m[i] = i;  // grows the storage
    }
  }
  // 4 keys and the 50 added on the way: new keys go to the end, so the running loop still reaches
  // them, the first one at index 4.
  ASSERT_EQ(seen.size(), 54u);
  EXPECT_EQ(seen[4], 10);
}

TEST(OrderedMap, EraseByIteratorContinuesWithNext) {
  OrderedMap<int, int> m{{1, 1}, {2, 2}, {3, 3}};
  for (auto it = m.begin(); it != m.end();) {
    // erase returns the entry after the removed one, so the loop must not step again; doing so
    // after removing 1 would skip 2.
    if (it->first % 2 == 1) it = m.erase(it);
    else ++it;
  }
  EXPECT_EQ(Keys(m), (std::vector<int>{2}));
}

TEST(OrderedMap, EqualityFollowsOrder) {
  OrderedMap<int, int> a{{1, 1}, {2, 2}};
  OrderedMap<int, int> b{{1, 1}, {2, 2}};
  OrderedMap<int, int> c{{2, 2}, {1, 1}};
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
  auto copy = a;
  copy[3] = 3;
  EXPECT_EQ(a.size(), 2u) << "copies are independent";
}

TEST(OrderedSet, InsertionOrderAndFreedPlaces) {
  OrderedSet<int> s{5, 3, 9};
  // insert tells whether the value was new; 3 is already there.
  EXPECT_FALSE(s.insert(3));
  s.erase(5);
  EXPECT_TRUE(s.insert(1));
  // 1 stands first because it took the place of 5.
  EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{1, 3, 9}));
  EXPECT_TRUE(s.contains(9));
  EXPECT_FALSE(s.contains(5));
}

TEST(OrderedMapCopy, CopyAssignmentKeepsOrderAndFreedPlaces) {
  framework::OrderedMap<int, std::string> a;
  a[1] = "one";
  a[2] = "two";
  a[3] = "three";
  a.erase(2);
  framework::OrderedMap<int, std::string> b;
  b[9] = "nine";
  // Replaces b's own entry and brings a's free place along; without that place 4 would come last.
  b = a;
  b[4] = "four";  // takes the place freed by 2
  std::vector<int> keys;
  for (const auto& [k, v] : b) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{1, 4, 3}));
  EXPECT_EQ(a.size(), 2u);

  framework::OrderedSet<int> s{5, 6};
  framework::OrderedSet<int> t;
  t = s;
  EXPECT_TRUE(t.contains(6));
}
