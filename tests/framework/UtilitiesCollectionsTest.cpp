/*
 * Exercises the container helpers and the readable dump of collections. Each test builds its own
 * containers, calls a helper and compares the whole result, so element order and the handling of
 * duplicates, missing keys and null collections are fixed along with the plain case. The dump
 * tests also rely on the enum names registered below and on the small types that either have a
 * text form or lack one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Utilities.h"

namespace U = framework::Utilities;

namespace {
enum class Side : int { Top = 0, Left = 1 };
enum class Kind : int { Plain = 0, King = 3 };
struct Item {
  std::string name;
  std::string ToString() const { return "Item(" + name + ")"; }
};
struct Bare {};
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
}  // namespace
// The names registered here are what the dictionary dump prints. King has the value 3 but stands
// second in its list, so a name cannot be found by using the value as an index.
GAME_ENUM_NAMES(Side, Top, Left)
GAME_ENUM_NAMES(Kind, Plain, King)

TEST(Collections, GetOrCreateAddsOnceAndKeepsExisting) {
  framework::OrderedMap<int, std::vector<int>> m;
  U::GetOrCreate(m, 1).push_back(5);
  // The helper returns a reference into the map, so this push lands in the vector made by the call
  // before and gives {5, 6}.
  U::GetOrCreate(m, 1).push_back(6);
  EXPECT_EQ(m.at(1), (std::vector<int>{5, 6}));

  std::map<int, std::shared_ptr<std::vector<int>>> shared;
  auto& made = U::GetOrCreate(shared, 2);
  ASSERT_NE(made, nullptr) << "a shared pointer gets a new object";
  // The key exists and its value is null, which must be told apart from a missing key: only the
  // latter gets a new object.
  shared[3] = nullptr;
  EXPECT_EQ(U::GetOrCreate(shared, 3), nullptr) << "a stored none is returned as is";
}

TEST(Collections, AddToCollection) {
  framework::OrderedMap<std::string, framework::OrderedSet<int>> sets;
  U::AddToCollection(sets, "a", 3);
  U::AddToCollection(sets, "a", 1);
  // A repeated 3 changes nothing in the set, which keeps the order of first insertion, {3, 1}. The
  // vector below keeps both copies of 2.
  U::AddToCollection(sets, "a", 3);
  EXPECT_EQ(std::vector<int>(sets.at("a").begin(), sets.at("a").end()), (std::vector<int>{3, 1}));
  std::map<int, std::vector<int>> lists;
  U::AddToCollection(lists, 1, 2);
  U::AddToCollection(lists, 1, 2);
  EXPECT_EQ(lists[1].size(), 2u);
}

TEST(Collections, EnsureDictionary) {
  using M = framework::OrderedMap<std::string, std::string>;
  std::optional<M> target;
  std::optional<M> noStandard;
  U::EnsureDictionary(target, noStandard);
  ASSERT_TRUE(target.has_value());
  EXPECT_TRUE(target->empty());

  target = M{{"k1", "w"}, {"k3", "z"}};
  std::optional<M> standard = M{{"k1", "v1"}, {"k2", "v2"}};
  // Existing entries win over the standard: k1 stays "w" and not "v1", k3 stays although the
  // standard lacks it, and k2 is added.
  U::EnsureDictionary(target, standard);
  EXPECT_EQ(*target, (M{{"k1", "w"}, {"k3", "z"}, {"k2", "v2"}}));

  U::EnsureDictionary(*target, static_cast<const M*>(nullptr));
  EXPECT_TRUE(target->empty()) << "a missing standard empties the target";

  std::shared_ptr<M> sp;
  U::EnsureDictionary(sp, std::make_shared<M>(M{{"a", "b"}}));
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->at("a"), "b");
}

TEST(Collections, ExceptWith) {
  std::set<int> s{1, 2, 3};
  // 9 is not in the set and is passed over without an error.
  std::vector<int> drop{2, 9};
  U::ExceptWith(s, drop);
  EXPECT_EQ(s, (std::set<int>{1, 3}));
  U::ExceptWith(s, static_cast<const std::vector<int>*>(nullptr));
  EXPECT_EQ(s.size(), 2u);
  std::vector<int> list{1, 2, 1, 3};
  // For a list, one 1 in the argument takes out the first 1 and no more, so {1, 2, 1, 3} becomes
  // {2, 1, 3}.
  U::ExceptWith(list, std::vector<int>{1});
  EXPECT_EQ(list, (std::vector<int>{2, 1, 3})) << "each element removed once";
}

TEST(Collections, NextOrDefault) {
  std::vector<std::string> v{"a", "b", "c"};
  EXPECT_EQ(U::NextOrDefault(v, "a"), "b");
  // The last element and an unknown one both give a default value, so a caller cannot tell the two
  // cases apart by the result.
  EXPECT_EQ(U::NextOrDefault(v, "c"), "");
  EXPECT_EQ(U::NextOrDefault(v, "d"), "");
  // With duplicates the first match counts: the answer is "b" after the first "a", not "c" after
  // the second.
  EXPECT_EQ(U::NextOrDefault(std::vector<std::string>{"a", "b", "a", "c"}, "a"), "b");
}

TEST(Collections, TryGetElement) {
  std::vector<int> v{4, 5};
  EXPECT_EQ(U::TryGetElement(v, 1, -1), 5);
  EXPECT_EQ(U::TryGetElement(v, 2, -1), -1);
  EXPECT_EQ(U::TryGetElement(v, -1, -1), -1);
  EXPECT_EQ(U::TryGetElement(static_cast<const std::vector<int>*>(nullptr), 0, -7), -7);
}

TEST(Collections, MoveFromLastTo) {
  std::vector<char> list{'a', 'b', 'c', 'd'}, to{'x'};
  // The last two elements go to the front of the target and keep their order: c, d, then the old
  // x.
  U::MoveFromLastTo(list, to, 2);
  EXPECT_EQ(list, (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(to, (std::vector<char>{'c', 'd', 'x'}));
  U::MoveFromLastTo(list, to, 0);
  EXPECT_EQ(list.size(), 2u);
  // Two elements are left and three are asked for. The count has to be checked before anything
  // moves, or the size check below would fail.
  EXPECT_THROW(U::MoveFromLastTo(list, to, 3), framework::ArgumentOutOfRangeException);
  EXPECT_EQ(list.size(), 2u) << "nothing moved on error";
}

TEST(Collections, SwapAndTryRemove) {
  int a = 1, b = 2;
  U::Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  std::queue<char> q;
  for (char c : {'a', 'b', 'c', 'b'}) q.push(c);
  // Every match goes, not just the first: a, b, c, b becomes a, c with the order kept.
  EXPECT_TRUE(U::TryRemove(q, 'b'));
  std::string rest;
  // A std::queue cannot be iterated, so a copy is drained and q stays intact for the checks below.
  auto copy = q;
  while (!copy.empty()) rest += copy.front(), copy.pop();
  EXPECT_EQ(rest, "ac");
  EXPECT_FALSE(U::TryRemove(q, 'd'));
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q.front(), 'a');
}

TEST(ReadableString, NullEmptyAndElements) {
  EXPECT_EQ(U::ToReadableString(static_cast<const std::vector<int>*>(nullptr)), "{null}");
  EXPECT_EQ(U::ToReadableString(std::vector<int>{}), "{empty}");
  // Each element is written as its index in brackets, its type in parentheses, its text and a
  // semicolon.
  EXPECT_EQ(U::ToReadableString(std::vector<Item>{{"x"}, {"y"}}), "{[0](Item)Item(x);[1](Item)Item(y);}");
  EXPECT_EQ(U::ToReadableString(std::vector<int>{3}), "{[0](Int32)3;}");
  EXPECT_EQ(U::ToReadableString(std::vector<Bare>{{}}), "{[0](Bare)Bare;}") << "no text form: type name";
  // Elements of std::vector<bool> are read through proxy objects, yet the dump must still name
  // them Boolean.
  EXPECT_EQ(U::ToReadableString(std::vector<bool>{true}), "{[0](Boolean)True;}");
}

TEST(ReadableString, Dictionary) {
  framework::OrderedMap<Side, Kind> m{{Side::Top, Kind::King}};
  EXPECT_EQ(U::ToReadableString(m), "{[0][(Side)Top]{(Kind)King};}");
  std::map<std::string, float> f{{"a", 0.5f}};
  EXPECT_EQ(U::ToReadableString(f), "{[0][(String)a]{(Single)0.5};}");
  EXPECT_EQ(U::ToReadableString(static_cast<const std::map<int, int>*>(nullptr)), "{null}");
}

TEST(ReadableString, PolymorphicElementsShowTheirClass) {
  std::vector<std::shared_ptr<Base>> v{std::make_shared<Derived>(), nullptr};
  // The first element is named by its run-time class. The null one has none, so its declared type
  // Base is shown with the text null.
  EXPECT_EQ(U::ToReadableString(v), "{[0](Derived)Derived;[1](Base)null;}");
}
