#pragma once
// Insertion-ordered map and set.
//
// Iteration follows the order entries were added. A key added after a
// removal takes the most recently freed place (not the end): content and
// scheduler code read entries in that order, so it is part of the contract.

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace framework {

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using Entry = std::pair<const K, V>;

  template <bool Const>
  class Iter {
    using Slots = std::conditional_t<Const, const std::vector<std::optional<Entry>>,
                                     std::vector<std::optional<Entry>>>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;

    Iter() = default;
    Iter(Slots* slots, std::size_t pos) : slots_(slots), pos_(pos) { Skip(); }
    operator Iter<true>() const { return Iter<true>(slots_, pos_); }  // NOLINT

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

  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  bool contains(const K& key) const { return index_.contains(key); }
  std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? end() : iterator(&slots_, it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? end() : const_iterator(&slots_, it->second);
  }

  V* TryGet(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  const V* TryGet(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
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
    auto it = index_.find(key);
    if (it != index_.end()) return {iterator(&slots_, it->second), false};
    std::size_t pos = TakeSlot();
    slots_[pos].emplace(std::piecewise_construct, std::forward_as_tuple(key),
                        std::forward_as_tuple(std::forward<Args>(args)...));
    index_.emplace(key, pos);
    return {iterator(&slots_, pos), true};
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
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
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
  std::size_t TakeSlot() {
    if (!free_.empty()) {
      std::size_t pos = free_.back();
      free_.pop_back();
      return pos;
    }
    slots_.emplace_back();
    return slots_.size() - 1;
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<std::size_t> free_;  // most recently freed last
  std::unordered_map<K, std::size_t, Hash, Eq> index_;
};

template <typename K, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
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
