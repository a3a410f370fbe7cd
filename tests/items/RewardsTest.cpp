// Reward tables: weighted rolls with a seeded generator, count ranges and
// admission.

#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "ItemsTestSupport.h"
#include "items/KWReward.h"

namespace {

// The item's own count stays 0 because the count is rolled from the range. An equal `min` and
// `max` give exactly that number; otherwise `max` itself is not reached.
KWReward Entry(ItemType type, int32_t min, int32_t max, int32_t weight, std::optional<std::string> subtype = {}) {
  KWReward r;
  r.Item = Item(type, std::move(subtype), 0);
  r.MinCount = min;
  r.MaxCount = max;
  r.Weight = weight;
  return r;
}

class Rewards : public items_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Seeded after the base set-up, so that draws made there cannot shift the sequence a test
    // sees.
    engine::Random::Seed(1234);
  }
  // How often each root kind is drawn in `rolls` rolls.
  std::map<ItemType, int> Draws(const KWRewardCollection& table, int rolls) {
    // A kind that was not drawn has no entry, and reading it later with [] gives 0.
    std::map<ItemType, int> out;
    for (int i = 0; i < rolls; ++i) ++out[table.RollItem(*player).Type];
    return out;
  }
};

struct WeightCase {
  const char* name;
  // Paired by position with the four kinds listed in the test, so a case can have at most four
  // weights.
  std::vector<int32_t> weights;  // entries Crystal, Star, PetHeal... in order
};

class Weights : public Rewards, public ::testing::WithParamInterface<WeightCase> {};

// For Mixed the weights 1, 2, 0, 1 add up to 4, which gives shares of 0.25, 0.5, 0 and 0.25, or
// about 1000, 2000, 0 and 1000 of 4000 rolls. The tolerance of 0.03 allows 120 rolls either way.
TEST_P(Weights, EachEntryIsDrawnByItsShareOfTheTotal) {
  const ItemType kinds[] = {ItemType::Crystal, ItemType::Star, ItemType::MovesPack_5, ItemType::MovesPack_10};
  KWRewardCollection table;
  int32_t total = 0;
  for (std::size_t i = 0; i < GetParam().weights.size(); ++i) {
    table.Add(Entry(kinds[i], 1, 1, GetParam().weights[i]));
    total += GetParam().weights[i];
  }
  constexpr int kRolls = 4000;
  auto draws = Draws(table, kRolls);
  for (std::size_t i = 0; i < GetParam().weights.size(); ++i) {
    const double expected = static_cast<double>(GetParam().weights[i]) / total;
    const double seen = static_cast<double>(draws[kinds[i]]) / kRolls;
    EXPECT_NEAR(seen, expected, 0.03) << framework::EnumToString(kinds[i]);
    // The tolerance alone would let a few stray draws through, so a weight of 0 is also checked
    // exactly.
    if (GetParam().weights[i] == 0) {
      EXPECT_EQ(draws[kinds[i]], 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, Weights,
                         ::testing::Values(WeightCase{"Single", {1}}, WeightCase{"TwoOfOne", {1, 1}},
                                           WeightCase{"ThreeOfOne", {1, 1, 1}}, WeightCase{"Mixed", {1, 2, 0, 1}},
                                           WeightCase{"ZeroFirst", {0, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Life has 5 of the 6 weight points but does not fit, so all 200 rolls give crystals. When no
// entry fits, or the table is empty, the roll answers the shared NullItem instead of failing.
TEST_F(Rewards, AnEntryThePlayerCannotTakePassesTheDrawOn) {
  KWRewardCollection table;
  table.Add(Entry(ItemType::Life, 1, 1, 5));  // lives are full
  table.Add(Entry(ItemType::Crystal, 2, 2, 1));
  auto draws = Draws(table, 200);
  EXPECT_EQ(draws[ItemType::Crystal], 200);
  KWRewardCollection none;
  none.Add(Entry(ItemType::Life, 1, 1, 1));
  EXPECT_EQ(none.RollItem(*player), NullItem::Instance);
  EXPECT_EQ(KWRewardCollection{}.RollItem(*player), NullItem::Instance);
}

TEST_F(Rewards, CountsExcludeTheUpperBoundAndFitThePlayer) {
  std::map<int32_t, int> counts;
  auto range = Entry(ItemType::Crystal, 1, 3, 1);
  for (int i = 0; i < 300; ++i) ++counts[range.RollItemCount(*player).Count];
  // A range of 1 to 3 yields 1 and 2, and both must turn up within the 300 rolls.
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);
  EXPECT_EQ(Entry(ItemType::Crystal, 3, 3, 1).RollItemCount(*player).Count, 3);

  // Leaves 2 of 4 lives, so a rolled count of 3 is cut to the 2 that fit.
  player->LifeCtrl().ChangeLives(-2, false);
  EXPECT_EQ(Entry(ItemType::Life, 3, 3, 1).RollItemCount(*player).Count, 2);
  EXPECT_EQ(Entry(ItemType::PetSkin, 1, 1, 1, "Adept").RollItemCount(*player).Count, 1);
  std::vector<Item> skin{ItemUtils::GenerateItem(PetSkinType::Adept, 1)};
  player->GrantChestItems(ChestsManager::ChestInfo{}, skin);
  // The same entry gave 1 before the skin was granted; now that it is owned, the count falls to 0.
  EXPECT_EQ(Entry(ItemType::PetSkin, 1, 1, 1, "Adept").RollItemCount(*player).Count, 0);
}

// The caller may change a rolled item freely: setting the first to 99 leaves the next roll at 4
// and the table's own item at 0.
TEST_F(Rewards, ARollIsACopyOfItsEntry) {
  KWRewardCollection table;
  table.Add(Entry(ItemType::Crystal, 4, 4, 1));
  Item first = table.RollItem(*player);
  first.Count = 99;
  Item second = table.RollItem(*player);
  EXPECT_EQ(second.Count, 4);
  EXPECT_EQ(table.Rewards[0].Item.Count, 0);
}

// A provider fills in just the fields it knows. The position passes through unchanged, and an
// untouched sprite tests as false.
TEST(RewardAnimation, ProviderContract) {
  struct Provider : KWRewardAnimationData::IKWRewardAnimationDataProvider {
    KWRewardAnimationData GetRewardAnimationData(ItemType, const ItemSubtype&, engine::Vector3 p) override {
      KWRewardAnimationData d;
      d.EndPosition = p;
      return d;
    }
  } provider;
  auto data = provider.GetRewardAnimationData(ItemType::Crystal, ItemType::Crystal, engine::Vector3{1, 2, 3});
  EXPECT_EQ(data.EndPosition.y, 2);
  EXPECT_FALSE(data.RewardSprite);
}

}  // namespace
