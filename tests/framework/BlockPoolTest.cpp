// The small-block pool under the ordered containers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "framework/collections/BlockPool.h"
#include "framework/collections/OrderedMap.h"

namespace {

namespace pool = framework::block_pool;

// Drains this thread's pool of one size class, so a test starts from blocks it made itself.
void Drain(std::size_t bytes) {
  std::vector<void*> taken;
  const std::size_t before = pool::KeptBytes();
  for (std::size_t i = 0; i < before / pool::kGranule + 1; ++i) taken.push_back(pool::Allocate(bytes));
  for (void* p : taken) ::operator delete(p);
}

TEST(BlockPool, FreedBlockServesTheNextRequestOfItsClass) {
  Drain(32);
  void* block = pool::Allocate(24);
  const std::size_t kept = pool::KeptBytes();
  pool::Deallocate(block, 24);
  EXPECT_EQ(pool::KeptBytes(), kept + 32);
  // Any request of the class takes it: the block was made at the class size.
  EXPECT_EQ(pool::Allocate(32), block);
  EXPECT_EQ(pool::KeptBytes(), kept);
  pool::Deallocate(block, 32);
  void* other = pool::Allocate(33);  // the next class has blocks of its own
  EXPECT_NE(other, block);
  pool::Deallocate(other, 33);
  EXPECT_EQ(pool::Allocate(17), block);
  pool::Deallocate(block, 17);
}

TEST(BlockPool, LargeBlocksAndAFullPoolGoToTheHeap) {
  const std::size_t kept = pool::KeptBytes();
  void* large = pool::Allocate(pool::kLargestBlock + 1);
  pool::Deallocate(large, pool::kLargestBlock + 1);
  EXPECT_EQ(pool::KeptBytes(), kept);

  std::vector<void*> blocks;
  for (std::size_t i = 0; i < pool::kKeptBytes / 64 + 16; ++i) blocks.push_back(pool::Allocate(64));
  for (void* p : blocks) pool::Deallocate(p, 64);
  EXPECT_LE(pool::KeptBytes(), pool::kKeptBytes);
  EXPECT_GT(pool::KeptBytes(), pool::kKeptBytes - 64);
  Drain(64);
}

// A table made on one thread and dropped on another: its blocks serve the
// second thread, and a thread's pool is given back when the thread ends.
TEST(BlockPool, TablesCrossThreads) {
  framework::OrderedMap<int64_t, std::string> table;
  for (int64_t i = 0; i < 3; ++i) table.try_emplace(i, "value " + std::to_string(i));
  std::size_t keptThere = 0;
  std::size_t keptAfterReuse = 0;
  std::thread([&] {
    { auto moved = std::move(table); }
    keptThere = pool::KeptBytes();
    framework::OrderedMap<int64_t, std::string> again;
    for (int64_t i = 0; i < 3; ++i) again.try_emplace(i, "again");
    keptAfterReuse = pool::KeptBytes();
    EXPECT_EQ(again.at(2), "again");
  }).join();
  EXPECT_GT(keptThere, 0u);
  EXPECT_LT(keptAfterReuse, keptThere);
}

TEST(BlockPool, TablesKeepTheirEntriesThroughCopiesAndReuse) {
  using Table = framework::OrderedMap<int32_t, int32_t>;
  std::vector<Table> tables;
  for (int round = 0; round < 3; ++round) {
    tables.clear();
    for (int32_t t = 0; t < 200; ++t) {
      Table table;
      for (int32_t k = 0; k <= t % 12; ++k) table.try_emplace(k, t * 100 + k);
      tables.push_back(table);
    }
    for (int32_t t = 0; t < 200; ++t) {
      ASSERT_EQ(tables[t].size(), static_cast<std::size_t>(t % 12 + 1));
      for (int32_t k = 0; k <= t % 12; ++k) ASSERT_EQ(tables[t].at(k), t * 100 + k);
    }
  }
}

#ifdef GAME_BLOCK_POOL_ASAN
// A kept block is poisoned: reading a table's storage after it was freed is
// still caught by the sanitizer.
TEST(BlockPoolDeathTest, UseOfAKeptBlockIsCaught) {
  EXPECT_DEATH(
      {
        auto* block = static_cast<volatile char*>(pool::Allocate(48));
        pool::Deallocate(const_cast<char*>(block), 48);
        (void)block[40];
      },
      "use-after-poison");
}
#endif

}  // namespace
