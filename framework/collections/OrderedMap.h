#pragma once
// Insertion-ordered map and set.
//
// Iteration follows the order entries were added. A key added after a
// removal takes the most recently freed place (not the end): content and
// scheduler code read entries in that order, so it is part of the contract.
//
// Entries live in one vector in that order (its storage from the block pool);
// a map of a few entries finds keys by walking it, a larger one through an
// open-addressed index of positions.
// Keys are hashed with a key drawn once per process, so keys chosen from
// outside to collide (a crafted save) cannot be aimed at the index: the cost
// of filling a map stays linear whatever the keys.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/collections/BlockPool.h"

namespace framework {

// A 64-bit finaliser: every input bit reaches every output bit.
constexpr uint64_t MixBits(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// The inverse of MixBits: how keys aimed at the plain mix are made, for the
// tests and benchmarks that check they gain nothing.
constexpr uint64_t UnmixBits(uint64_t x) {
  auto unshift = [](uint64_t y, int shift) {
    uint64_t v = y;
    for (int i = 0; i < 64 / shift; ++i) v = y ^ (v >> shift);
    return v;
  };
  auto inverse = [](uint64_t c) {
    uint64_t v = c;
    for (int i = 0; i < 6; ++i) v *= 2 - c * v;
    return v;
  };
  x = unshift(x, 31);
  x *= inverse(0x94d049bb133111ebULL);
  x = unshift(x, 27);
  x *= inverse(0xbf58476d1ce4e5b9ULL);
  return unshift(x, 30);
}
static_assert(UnmixBits(MixBits(0x0123456789abcdefULL)) == 0x0123456789abcdefULL);

// Drawn once, on first use (never during static initialisation of another
// map's contents, so every map of the process hashes alike).
inline uint64_t ProcessHashKey() {
  static const uint64_t key = [] {
    uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= reinterpret_cast<std::uintptr_t>(&seed);
    try {
      std::random_device device;
      seed ^= (uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
      // No entropy source: the clock and the stack address still differ per run.
    }
    return MixBits(seed);
  }();
  return key;
}

// The keyed mix of one 64-bit word.
[[gnu::always_inline]] inline uint64_t KeyedMix(uint64_t x) { return MixBits(x ^ ProcessHashKey()); }

// Bytes through a chain of keyed mixes: a difference in one word leaves a
// state difference that depends on the key, so no later word can cancel it
// on purpose.
inline uint64_t KeyedBytesHash(std::string_view bytes) {
  uint64_t h = ProcessHashKey() ^ (bytes.size() * 0x9e3779b97f4a7c15ULL);
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = MixBits(h ^ word);
  }
  uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  return MixBits(h ^ tail ^ ProcessHashKey());
}

// The ordered containers' default hash: keyed mixes of integers,
// enumerations and text, and of std::hash for the rest.
template <typename K>
struct KeyHash {
  std::size_t operator()(const K& key) const {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
      return static_cast<std::size_t>(KeyedMix(static_cast<uint64_t>(key)));
    } else if constexpr (std::is_same_v<K, std::string> || std::is_same_v<K, std::string_view>) {
      return static_cast<std::size_t>(KeyedBytesHash(std::string_view(key)));
    } else {
      return static_cast<std::size_t>(KeyedMix(static_cast<uint64_t>(std::hash<K>{}(key))));
    }
  }
};

template <typename K, typename V, typename Hash = KeyHash<K>, typename Eq = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using hasher = Hash;
  using Entry = std::pair<const K, V>;

 private:
  using Slot = std::optional<Entry>;
  // The entries' storage comes from the block pool: most tables are small.
  using SlotVector = std::vector<Slot, PoolAllocator<Slot>>;

 public:
  template <bool Const>
  class Iter {
    using Slots = std::conditional_t<Const, const SlotVector, SlotVector>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;

    Iter() = default;
    Iter(Slots* slots, std::size_t pos) : slots_(slots), pos_(pos) { Skip(); }
    // At an entry known to be there: nothing to skip.
    struct AtEntry {};
    Iter(Slots* slots, std::size_t pos, AtEntry) : slots_(slots), pos_(pos) {}
    operator Iter<true>() const { return Iter<true>(slots_, pos_, typename Iter<true>::AtEntry{}); }  // NOLINT

    reference operator*() const { return *(*slots_)[pos_]; }
    pointer operator->() const { return &*(*slots_)[pos_]; }
    Iter& operator++() {
      ++pos_;
      Skip();
      return *this;
    }
    Iter operator++(int) {
      Iter tmp = *this;
      ++*this;
      return tmp;
    }
    bool operator==(const Iter& o) const { return pos_ == o.pos_; }
    std::size_t Slot() const { return pos_; }

   private:
    void Skip() {
      while (slots_ && pos_ < slots_->size() && !(*slots_)[pos_]) ++pos_;
    }
    Slots* slots_ = nullptr;
    std::size_t pos_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  OrderedMap() = default;
  OrderedMap(const OrderedMap&) = default;
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;
  // Slots hold pair<const K, V>, which cannot be assigned: copy, then move in.
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  OrderedMap(std::initializer_list<std::pair<K, V>> init) {
    for (auto& [k, v] : init) emplace(k, v);
  }

  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Room for n entries without moving them again.
  void reserve(std::size_t n) {
    slots_.reserve(n);
    if (n > kLinearLimit) Rehash(n);
  }

  bool contains(const K& key) const { return Locate(key) != kNone; }
  std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

  iterator find(const K& key) {
    std::size_t pos = Locate(key);
    return pos == kNone ? end() : iterator(&slots_, pos, typename iterator::AtEntry{});
  }
  const_iterator find(const K& key) const {
    std::size_t pos = Locate(key);
    return pos == kNone ? end() : const_iterator(&slots_, pos, typename const_iterator::AtEntry{});
  }

  V* TryGet(const K& key) {
    std::size_t pos = Locate(key);
    return pos == kNone ? nullptr : &slots_[pos]->second;
  }
  const V* TryGet(const K& key) const {
    std::size_t pos = Locate(key);
    return pos == kNone ? nullptr : &slots_[pos]->second;
  }

  V& at(const K& key) {
    if (auto* v = TryGet(key)) return *v;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }
  const V& at(const K& key) const {
    if (auto* v = TryGet(key)) return *v;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }

  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <typename... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    std::size_t cell = kNone;
    std::size_t found = Locate(key, &cell);
    if (found != kNone) return {iterator(&slots_, found, typename iterator::AtEntry{}), false};
    std::size_t pos = TakeSlot();
    slots_[pos].emplace(std::piecewise_construct, std::forward_as_tuple(key),
                        std::forward_as_tuple(std::forward<Args>(args)...));
    ++size_;
    if (!index_.empty()) {
      if ((size_ + 1) * 4 > index_.size() * 3) Rehash(size_ + 1);
      else index_[cell] = static_cast<uint32_t>(pos + 1);
    } else if (size_ > kLinearLimit) {
      Rehash(size_);
    }
    return {iterator(&slots_, pos, typename iterator::AtEntry{}), true};
  }

  template <typename VV>
  std::pair<iterator, bool> emplace(const K& key, VV&& value) {
    return try_emplace(key, std::forward<VV>(value));
  }
  std::pair<iterator, bool> insert(const std::pair<K, V>& kv) { return try_emplace(kv.first, kv.second); }

  template <typename VV>
  std::pair<iterator, bool> insert_or_assign(const K& key, VV&& value) {
    auto [it, inserted] = try_emplace(key, std::forward<VV>(value));
    if (!inserted) it->second = std::forward<VV>(value);
    return {it, inserted};
  }

  bool erase(const K& key) {
    std::size_t pos = Locate(key);
    if (pos == kNone) return false;
    if (!index_.empty()) Unplace(pos);
    slots_[pos].reset();
    free_.push_back(pos);
    --size_;
    return true;
  }
  iterator erase(const_iterator pos) {
    std::size_t slot = pos.Slot();
    erase(slots_[slot]->first);
    return iterator(&slots_, slot + 1);
  }

  void clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
    size_ = 0;
  }

  // Index cells a lookup of every entry visits, all lookups together: about
  // 1.5 per entry at the fullest, the entry count squared when keys collide.
  // 0 while the map is walked instead.
  std::size_t ProbesToFindAll() const {
    std::size_t probes = 0;
    for (std::size_t i = 0; i < index_.size(); ++i) {
      if (index_[i] == 0) continue;
      std::size_t home = Home(slots_[index_[i] - 1]->first);
      probes += ((i - home) & (index_.size() - 1)) + 1;
    }
    return probes;
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end(); ++ia, ++ib)
      if (!(ia->first == ib->first) || !(ia->second == ib->second)) return false;
    return true;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Up to this many entries keys are found by walking the entries.
  static constexpr std::size_t kLinearLimit = 8;

  std::size_t Home(const K& key) const { return Hash{}(key) & (index_.size() - 1); }
  std::size_t Next(std::size_t i) const { return (i + 1) & (index_.size() - 1); }

  // The entry of `key`, or kNone; then `emptyCell` (when asked) is the index
  // cell where the key would go, so an insert hashes once.
  std::size_t Locate(const K& key, std::size_t* emptyCell = nullptr) const {
    if (index_.empty()) {
      for (std::size_t pos = 0; pos < slots_.size(); ++pos)
        if (slots_[pos] && Eq{}(slots_[pos]->first, key)) return pos;
      return kNone;
    }
    for (std::size_t i = Home(key);; i = Next(i)) {
      uint32_t cell = index_[i];
      if (cell == 0) {
        if (emptyCell) *emptyCell = i;
        return kNone;
      }
      if (Eq{}(slots_[cell - 1]->first, key)) return cell - 1;
    }
  }

  // Index cells hold entry position + 1; 0 is an empty cell.
  void Place(std::size_t pos) {
    std::size_t i = Home(slots_[pos]->first);
    while (index_[i] != 0) i = Next(i);
    index_[i] = static_cast<uint32_t>(pos + 1);
  }

  // Removes entry `pos` from the index, shifting later cells of its run back.
  void Unplace(std::size_t pos) {
    std::size_t i = Home(slots_[pos]->first);
    while (index_[i] != pos + 1) i = Next(i);
    for (std::size_t j = Next(i); index_[j] != 0; j = Next(j)) {
      std::size_t home = Home(slots_[index_[j] - 1]->first);
      // The cell at j may move to i unless its home lies cyclically in (i, j].
      bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (!stays) {
        index_[i] = index_[j];
        i = j;
      }
    }
    index_[i] = 0;
  }

  void Rehash(std::size_t entries) {
    std::size_t cells = 16;
    while (cells * 3 < entries * 4 + 4) cells *= 2;
    if (cells <= index_.size()) return;
    index_.assign(cells, 0);
    for (std::size_t pos = 0; pos < slots_.size(); ++pos)
      if (slots_[pos]) Place(pos);
  }

  std::size_t TakeSlot() {
    if (!free_.empty()) {
      std::size_t pos = free_.back();
      free_.pop_back();
      return pos;
    }
    slots_.emplace_back();
    return slots_.size() - 1;
  }

  SlotVector slots_;
  std::vector<std::size_t> free_;  // most recently freed last
  std::vector<uint32_t> index_;    // empty while the map is small
  std::size_t size_ = 0;
};

template <typename K, typename Hash = KeyHash<K>, typename Eq = std::equal_to<K>>
class OrderedSet {
  struct Unit {
    bool operator==(const Unit&) const = default;
  };
  using Map = OrderedMap<K, Unit, Hash, Eq>;

 public:
  using value_type = K;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = K;
    using difference_type = std::ptrdiff_t;
    using reference = const K&;
    using pointer = const K*;
    const_iterator() = default;
    explicit const_iterator(typename Map::const_iterator it) : it_(it) {}
    const K& operator*() const { return it_->first; }
    const K* operator->() const { return &it_->first; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) {
      auto t = *this;
      ++it_;
      return t;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }

   private:
    typename Map::const_iterator it_;
  };
  using iterator = const_iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<K> init) {
    for (const auto& k : init) insert(k);
  }

  const_iterator begin() const { return const_iterator(map_.begin()); }
  const_iterator end() const { return const_iterator(map_.end()); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  bool contains(const K& k) const { return map_.contains(k); }
  std::size_t count(const K& k) const { return map_.count(k); }
  bool insert(const K& k) { return map_.try_emplace(k).second; }
  bool erase(const K& k) { return map_.erase(k); }
  void clear() { map_.clear(); }

  friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a.map_ == b.map_; }

 private:
  Map map_;
};

}  // namespace framework
