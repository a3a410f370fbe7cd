#pragma once
// Utilities: enum helpers, random picks and collection helpers.
//
// Every random draw goes through the engine's one shared generator, so a
// seeded run replays the same game; only ShuffleByLinq keeps a generator of
// its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <queue>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "framework/utilities/Enum.h"
#include "framework/utilities/Errors.h"
#include "framework/utilities/TypeName.h"

namespace framework::Utilities {

namespace detail {

template <typename R>
using Element = std::remove_cvref_t<std::ranges::range_value_t<R>>;

template <typename R>
std::size_t CountOf(const R& r) {
  if constexpr (std::ranges::sized_range<const R>) return static_cast<std::size_t>(std::ranges::size(r));
  else return static_cast<std::size_t>(std::ranges::distance(r));
}

template <typename M, typename K>
auto* FindValue(M& map, const K& key) {
  if constexpr (requires { map.TryGet(key); }) {
    return map.TryGet(key);
  } else {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
}

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename V>
V MakeNew() {
  if constexpr (IsSharedPtr<V>::value) return std::make_shared<typename V::element_type>();
  else return V{};
}

}  // namespace detail

// ---- enumerations ---------------------------------------------------------

template <NamedEnum E>
E ParseEnum(std::string_view value) {
  return framework::ParseEnum<E>(value);
}

template <NamedEnum E>
bool TryParseEnum(std::string_view value, E& type) {
  return framework::TryParseEnum<E>(value, type);
}

template <NamedEnum E>
std::vector<E> GetEnumValues() {
  auto values = EnumValues<E>();
  return {values.begin(), values.end()};
}

template <NamedEnum E>
std::vector<std::string> GetEnumNames() {
  std::vector<std::string> out;
  for (auto name : EnumNames<E>()) out.emplace_back(name);
  return out;
}

template <NamedEnum E>
std::vector<E> GetEnumValuesStartsWith(std::string_view value) {
  return framework::GetEnumValuesStartsWith<E>(value);
}

// A member among value-ordered positions first .. count - offsetLast - 1.
template <NamedEnum E>
E RandomEnum(int first, int offsetLast) {
  auto values = EnumValues<E>();
  int last = static_cast<int>(values.size()) - offsetLast;
  if (first < 0 || first >= last)
    throw ArgumentOutOfRangeException("first", "Parameter first leaves no member to choose.");
  return values[static_cast<std::size_t>(engine::Random::Range(first, last))];
}

template <NamedEnum E>
E RandomEnum() {
  return RandomEnum<E>(0, 0);
}

// Any member but the one with the highest value.
template <NamedEnum E>
E RandomEnumNotLast() {
  return RandomEnum<E>(0, 1);
}

// ---- random choice --------------------------------------------------------

// A uniformly chosen element; the element type's default when empty.
template <std::ranges::forward_range R>
detail::Element<R> GetRandomElement(const R& enumerable) {
  std::size_t n = detail::CountOf(enumerable);
  if (n == 0) return detail::Element<R>{};
  int k = engine::Random::Range(0, static_cast<int>(n));
  auto it = std::ranges::begin(enumerable);
  std::advance(it, k);
  return *it;
}

// An element chosen with probability proportional to its chance. Every
// element must have a chance (KeyNotFoundException otherwise); the default
// when none has one or the chances add up to nothing.
template <std::ranges::forward_range R, typename ChanceMap>
detail::Element<R> GetRandomElement(const R& enumerable, const ChanceMap& elementToChance) {
  using T = detail::Element<R>;
  bool any = false;
  for (const auto& e : enumerable) {
    if (detail::FindValue(elementToChance, e) != nullptr) {
      any = true;
      break;
    }
  }
  if (!any) return T{};
  double total = 0.0;
  for (const auto& e : enumerable) {
    const auto* chance = detail::FindValue(elementToChance, e);
    if (chance == nullptr) throw KeyNotFoundException();
    total += static_cast<double>(*chance);
  }
  float r = engine::Random::Value();
  if (!(total > 0.0)) return T{};
  double step = 1.0 / total;
  double sum = 0.0;
  for (const auto& e : enumerable) {
    sum += step * static_cast<double>(*detail::FindValue(elementToChance, e));
    if (static_cast<double>(r) <= sum) return e;
  }
  return T{};
}

// Shuffles in place (Fisher-Yates from the end).
template <typename List>
void Shuffle(List& list) {
  std::size_t n = list.size();
  while (n > 1) {
    auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
    --n;
    using std::swap;
    swap(list[k], list[n]);
  }
}

// `count` distinct elements in random order. Asking for more distinct
// elements than the sequence holds is an error (never an endless draw).
template <std::ranges::forward_range R>
std::vector<detail::Element<R>> GetRandomElements(const R& enumerable, int count) {
  using T = detail::Element<R>;
  std::size_t n = detail::CountOf(enumerable);
  if (count <= 0) throw ArgumentOutOfRangeException("count", "Parameter count is less than 1");
  if (n < static_cast<std::size_t>(count))
    throw ArgumentOutOfRangeException("count", "Parameter count is more than collection's length.");
  std::vector<T> distinct;
  for (const auto& e : enumerable)
    if (std::find(distinct.begin(), distinct.end(), e) == distinct.end()) distinct.push_back(e);
  if (distinct.size() < static_cast<std::size_t>(count))
    throw ArgumentOutOfRangeException("count",
                                      "Parameter count is more than collection's distinct elements count.");
  if (static_cast<std::size_t>(count) == n) {
    std::vector<T> all(std::ranges::begin(enumerable), std::ranges::end(enumerable));
    Shuffle(all);
    return all;
  }
  std::vector<T> out;
  out.reserve(static_cast<std::size_t>(count));
  while (out.size() < static_cast<std::size_t>(count)) {
    T e = GetRandomElement(enumerable);
    if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(std::move(e));
  }
  return out;
}

// `count` distinct integers of [min, max) in the order drawn.
std::vector<int> GetRandomElementsInRange(int min, int max, int count);

// Removes a uniformly chosen element and returns it; the default when empty.
template <typename List>
typename List::value_type RemoveRandom(List& list) {
  if (list.empty()) return typename List::value_type{};
  int k = engine::Random::Range(0, static_cast<int>(list.size()));
  auto it = list.begin() + k;
  auto value = std::move(*it);
  list.erase(it);
  return value;
}

// The elements in an order of their own, drawn from a fresh generator; each
// enumeration draws new keys from that same generator.
template <typename T>
class ShuffledSequence {
 public:
  explicit ShuffledSequence(std::vector<T> source)
      : source_(std::move(source)), gen_(std::make_shared<std::mt19937>(std::random_device{}())) {}

  std::vector<T> ToVector() const {
    std::uniform_int_distribution<std::int32_t> dist(0, 0x7FFFFFFE);
    std::vector<std::pair<std::int32_t, std::size_t>> keyed;
    keyed.reserve(source_.size());
    for (std::size_t i = 0; i < source_.size(); ++i) keyed.emplace_back(dist(*gen_), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(source_.size());
    for (const auto& [key, idx] : keyed) out.push_back(source_[idx]);
    return out;
  }

  // Each begin() draws a new order; its iterators share that order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using pointer = const T*;
    const_iterator() = default;
    const_iterator(std::shared_ptr<const std::vector<T>> order, std::size_t pos)
        : order_(std::move(order)), pos_(pos) {}
    const T& operator*() const { return (*order_)[pos_]; }
    const T* operator->() const { return &(*order_)[pos_]; }
    const_iterator& operator++() {
      ++pos_;
      return *this;
    }
    const_iterator operator++(int) {
      auto t = *this;
      ++pos_;
      return t;
    }
    bool operator==(const const_iterator& o) const {
      if (AtEnd() || o.AtEnd()) return AtEnd() == o.AtEnd();
      return order_ == o.order_ && pos_ == o.pos_;
    }

   private:
    bool AtEnd() const { return !order_ || pos_ >= order_->size(); }
    std::shared_ptr<const std::vector<T>> order_;
    std::size_t pos_ = 0;
  };

  const_iterator begin() const { return const_iterator(std::make_shared<const std::vector<T>>(ToVector()), 0); }
  const_iterator end() const { return const_iterator(); }
  std::size_t size() const { return source_.size(); }

 private:
  std::vector<T> source_;
  std::shared_ptr<std::mt19937> gen_;
};

template <std::ranges::input_range R>
ShuffledSequence<detail::Element<R>> ShuffleByLinq(const R& collection) {
  return ShuffledSequence<detail::Element<R>>(
      std::vector<detail::Element<R>>(std::ranges::begin(collection), std::ranges::end(collection)));
}

// ---- collections ----------------------------------------------------------

// dict[key], adding a new value under a missing key (shared pointers get a
// new object, not none).
template <typename Map, typename K>
typename Map::mapped_type& GetOrCreate(Map& dict, const K& key) {
  if (auto* found = detail::FindValue(dict, key)) return *found;
  return dict.try_emplace(key, detail::MakeNew<typename Map::mapped_type>()).first->second;
}

// Adds item to the collection stored under key, creating the collection.
template <typename Map, typename K, typename V>
void AddToCollection(Map& dict, const K& key, V&& item) {
  auto& collection = GetOrCreate(dict, key);
  if constexpr (detail::IsSharedPtr<std::remove_cvref_t<decltype(collection)>>::value) {
    auto& c = *collection;
    if constexpr (requires { c.push_back(std::forward<V>(item)); }) c.push_back(std::forward<V>(item));
    else c.insert(std::forward<V>(item));
  } else {
    if constexpr (requires { collection.push_back(std::forward<V>(item)); })
      collection.push_back(std::forward<V>(item));
    else collection.insert(std::forward<V>(item));
  }
}

// Copies into `dictionary` every entry of `standard` it lacks; a missing
// standard empties it.
template <typename Map>
void EnsureDictionary(Map& dictionary, const Map* standard) {
  if (standard == nullptr) {
    dictionary.clear();
    return;
  }
  for (const auto& [key, value] : *standard)
    if (detail::FindValue(dictionary, key) == nullptr) dictionary.try_emplace(key, value);
}

template <typename Map>
void EnsureDictionary(std::optional<Map>& dictionary, const std::optional<Map>& standard) {
  if (!dictionary) dictionary.emplace();
  EnsureDictionary(*dictionary, standard ? &*standard : nullptr);
}

template <typename Map>
void EnsureDictionary(std::shared_ptr<Map>& dictionary, const std::shared_ptr<Map>& standard) {
  if (!dictionary) dictionary = std::make_shared<Map>();
  EnsureDictionary(*dictionary, standard.get());
}

// Removes each element of `enumerable` from `collection` once.
template <typename Collection, typename R>
void ExceptWith(Collection& collection, const R* enumerable) {
  if (enumerable == nullptr) return;
  for (const auto& e : *enumerable) {
    if constexpr (requires { typename Collection::key_type; }) {
      collection.erase(e);
    } else {
      auto it = std::find(collection.begin(), collection.end(), e);
      if (it != collection.end()) collection.erase(it);
    }
  }
}

template <typename Collection, typename R>
void ExceptWith(Collection& collection, const R& enumerable) {
  ExceptWith(collection, &enumerable);
}

// The element right after the first one equal to `before`; the default when
// `before` is absent or last.
template <std::ranges::input_range R, typename T>
detail::Element<R> NextOrDefault(const R& enumerable, const T& before) {
  bool found = false;
  for (const auto& e : enumerable) {
    if (found) return e;
    if (e == before) found = true;
  }
  return detail::Element<R>{};
}

// The element at idx, or def when there is none (or no sequence).
template <std::ranges::input_range R, typename T>
detail::Element<R> TryGetElement(const R* enumerable, int idx, const T& def) {
  if (enumerable == nullptr || idx < 0) return def;
  if (static_cast<std::size_t>(idx) >= detail::CountOf(*enumerable)) return def;
  auto it = std::ranges::begin(*enumerable);
  std::advance(it, idx);
  return *it;
}

template <std::ranges::input_range R, typename T>
detail::Element<R> TryGetElement(const R& enumerable, int idx, const T& def) {
  return TryGetElement(&enumerable, idx, def);
}

// Moves the last `length` elements of `list` to the front of `to`, in order.
template <typename List>
void MoveFromLastTo(List& list, List& to, int length) {
  if (length <= 0) return;
  if (static_cast<std::size_t>(length) > list.size())
    throw ArgumentOutOfRangeException("length", "Parameter length is more than list's length.");
  for (int i = 0; i < length; ++i) {
    to.insert(to.begin(), std::move(list.back()));
    list.pop_back();
  }
}

template <typename T>
void Swap(T& obj1, T& obj2) {
  using std::swap;
  swap(obj1, obj2);
}

// Removes every element equal to obj; the others keep their order.
template <typename T, typename Container, typename U>
bool TryRemove(std::queue<T, Container>& queue, const U& obj) {
  std::size_t n = queue.size();
  bool contains = false;
  {
    // A rotation to look, so the queue type needs no access to its container.
    for (std::size_t i = 0; i < n; ++i) {
      T e = std::move(queue.front());
      queue.pop();
      if (e == obj) contains = true;
      queue.push(std::move(e));
    }
  }
  if (!contains) return false;
  for (std::size_t i = 0; i < n; ++i) {
    T e = std::move(queue.front());
    queue.pop();
    if (!(e == obj)) queue.push(std::move(e));
  }
  return true;
}

// ---- readable text --------------------------------------------------------

namespace detail {
template <typename T>
concept MapLike = requires(const T& m) {
  typename T::mapped_type;
  typename T::key_type;
  m.begin()->first;
  m.begin()->second;
};
}  // namespace detail

// "{[0](Type)text;[1](Type)text;}", or {null} / {empty}.
template <typename R>
std::string ToReadableString(const R* enumerable) {
  if (enumerable == nullptr) return "{null}";
  if (std::ranges::begin(*enumerable) == std::ranges::end(*enumerable)) return "{empty}";
  std::string out = "{";
  std::size_t i = 0;
  if constexpr (detail::MapLike<R>) {
    for (const auto& [key, value] : *enumerable) {
      out += fmt::format("[{}][({}){}]{{({}){}}};", i++, TypeNameOfValue(key), ToText(key),
                         TypeNameOfValue(value), ToText(value));
    }
  } else {
    for (const auto& e : *enumerable) out += fmt::format("[{}]({}){};", i++, TypeNameOfValue(e), ToText(e));
  }
  out += "}";
  return out;
}

template <typename R>
  requires std::ranges::input_range<const R>
std::string ToReadableString(const R& enumerable) {
  return ToReadableString(&enumerable);
}

}  // namespace framework::Utilities
