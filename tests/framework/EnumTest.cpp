#include <gtest/gtest.h>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"

namespace {
enum class Colour : int { Red = 0, Green = 2, Blue = 5 };
struct Holder {
  enum Kind { A = 1, B = 2 };
};
}  // namespace
GAME_ENUM_NAMES(Colour, Red, Green, Blue)
GAME_ENUM_NAMES(Holder::Kind, A, B)

TEST(EnumSmoke, ParsesNamesAndMemberNumbers) {
  EXPECT_EQ(framework::ParseEnum<Colour>(" Green "), Colour::Green);
  EXPECT_EQ(framework::ParseEnum<Colour>("5"), Colour::Blue);
  EXPECT_THROW(framework::ParseEnum<Colour>("3"), std::invalid_argument);
  EXPECT_THROW(framework::ParseEnum<Colour>("green"), std::invalid_argument);
  EXPECT_EQ(framework::EnumTypeName<Holder::Kind>(), "Kind");
  EXPECT_EQ(framework::EnumToString(Holder::B), "B");
}

TEST(OrderedMapSmoke, KeyAfterRemovalTakesFreedPlace) {
  framework::OrderedMap<int, int> m;
  m[1] = 10;
  m[2] = 20;
  m[3] = 30;
  m.erase(2);
  m[4] = 40;
  std::vector<int> keys;
  for (auto& [k, v] : m) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{1, 4, 3}));
}
