// The ordered map's key index: keys chosen to collide spread like any others,
// and a large map with many removals finds exactly what a reference map holds.
// Costs are judged by the index cells lookups visit, never by the clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "framework/collections/OrderedMap.h"

namespace {

// Keys that share their low bits (all multiples of a power of two) fall into
// as many index cells as random keys would; an identity hash puts them in one.
TEST(OrderedMapIndex, IntegerKeysWithEqualLowBitsSpread) {
  framework::OrderedMap<int64_t, int>::hasher hash;
  for (int64_t stride : {int64_t{1} << 10, int64_t{1} << 32, int64_t{1000003} * 1024}) {
    std::set<std::size_t> cells;
    for (int64_t k = 0; k < 4096; ++k) cells.insert(hash(k * stride) & 1023);
    EXPECT_GT(cells.size(), 900u) << "stride " << stride;
  }
}

// Keys whose plain mix ends in 32 zero bits: an index over the plain mix
// puts every one of them into one run, so filling it costs the count squared.
TEST(OrderedMapIndex, KeysCraftedAgainstThePlainMixCostWhatCountingKeysCost) {
  constexpr int64_t kCount = 20000;
  framework::OrderedMap<int64_t, int> crafted;
  framework::OrderedMap<int64_t, int> counting;
  for (int64_t j = 1; j <= kCount; ++j) {
    const uint64_t key = framework::UnmixBits(static_cast<uint64_t>(j) << 32);
    ASSERT_EQ(framework::MixBits(key) & 0xffffffffULL, 0u);
    crafted.try_emplace(static_cast<int64_t>(key), 0);
    counting.try_emplace(j, 0);
  }
  ASSERT_EQ(crafted.size(), static_cast<std::size_t>(kCount));
  // About 1.5 cells a lookup at the fullest; 2e8 in all with the plain mix.
  EXPECT_LT(crafted.ProbesToFindAll(), 3 * kCount);
  EXPECT_LT(crafted.ProbesToFindAll(), 2 * counting.ProbesToFindAll());
  for (int64_t j = 1; j <= kCount; j += 997)
    EXPECT_TRUE(crafted.contains(static_cast<int64_t>(framework::UnmixBits(static_cast<uint64_t>(j) << 32))));
}

TEST(OrderedMapIndex, TextKeysAreHashedByTheirBytes) {
  framework::OrderedMap<std::string, int> map;
  for (int i = 0; i < 5000; ++i) map.try_emplace("key_" + std::to_string(i), i);
  EXPECT_LT(map.ProbesToFindAll(), 3u * map.size());
  EXPECT_EQ(map.at(std::string("key_4321")), 4321);
  framework::KeyHash<std::string> text;
  framework::KeyHash<std::string_view> view;
  EXPECT_EQ(text(std::string("level_finished")), view("level_finished"));
  EXPECT_NE(text(std::string("ab")), text(std::string("ba")));
  EXPECT_NE(text(std::string()), text(std::string(1, '\0')));
}

TEST(OrderedMapIndex, RandomInsertsAndRemovalsMatchAReferenceMap) {
  engine::RandomStream random(5);
  framework::OrderedMap<int64_t, int> map;
  std::map<int64_t, int> reference;
  for (int step = 0; step < 20000; ++step) {
    const int64_t key = static_cast<int64_t>(random.Range(0, 600)) << 20;
    if (random.Range(0, 3) == 0) {
      EXPECT_EQ(map.erase(key), reference.erase(key) == 1);
    } else {
      map[key] = step;
      reference[key] = step;
    }
    if (step % 97 == 0) {
      ASSERT_EQ(map.size(), reference.size());
      for (const auto& [k, v] : reference) ASSERT_EQ(map.at(k), v);
      std::size_t walked = 0;
      for (const auto& [k, v] : map) {
        ASSERT_EQ(reference.at(k), v);
        ++walked;
      }
      ASSERT_EQ(walked, reference.size());
    }
  }
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains(0));
}

TEST(OrderedMapIndex, ReserveKeepsOrderAndFreedPlaces) {
  framework::OrderedMap<int, int> map;
  map.reserve(100);
  for (int i = 0; i < 50; ++i) map.try_emplace(i, i);
  map.erase(10);
  map.erase(20);
  map.try_emplace(1000, 0);  // takes 20's place
  auto it = map.begin();
  for (int i = 0; i < 19; ++i) ++it;  // 0..9 and 11..19 come first
  EXPECT_EQ(it->first, 1000);
}

}  // namespace
