#pragma once
// KeyValueList: a small map that keeps its entries in the order they were added and can be
// addressed both by key and by position. Keys and values live in two parallel lists and keys are
// found by linear search, so it suits short collections whose order matters.
//
// Keys stay unique as long as entries come in only through the indexer and Insert. A list built
// from two existing lists shares them with their owner: it neither copies nor checks them, so
// changes on either side are seen by the other.
#include <algorithm>
#include <any>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "util/collection_checks.h"
#include "util/errors.h"
#include "util/pair_version.h"
#include "util/untyped_list.h"

namespace game {

template <typename K, typename V>
class KeyValueList : public UntypedList {
 public:
  using Pair = std::pair<K, V>;
  class EntryRef;
  class Enumerator;
  class Iterator;

  // An empty list.
  KeyValueList()
      : keyList_(std::make_shared<std::vector<K>>()),
        valList_(std::make_shared<std::vector<V>>()),
        version_(std::make_shared<std::size_t>(0)) {}

  // Uses the two given lists as its own; valList[i] belongs to keyList[i].
  KeyValueList(std::shared_ptr<std::vector<K>> keyList, std::shared_ptr<std::vector<V>> valList)
      : keyList_(std::move(keyList)), valList_(std::move(valList)) {
    if (!keyList_ || !valList_) {
      throw std::invalid_argument("A KeyValueList needs both a key list and a value list.");
    }
    version_ = PairVersionOf(keyList_.get());
  }

  // A list of its own holding the entries of `other`, in its order.
  KeyValueList(const KeyValueList& other) : KeyValueList() { AddRange(other); }

  KeyValueList& operator=(const KeyValueList& other) {
    if (this == &other) return *this;
    KeyValueList copy(other);
    keyList_ = std::move(copy.keyList_);
    valList_ = std::move(copy.valList_);
    version_ = std::move(copy.version_);  // walks over the old lists see another counter and stop
    return *this;
  }

  // --- By key ---

  // The value of `key`; std::out_of_range when absent.
  V Get(const K& key) const {
    const int index = IndexOf(key);
    if (index < 0) ThrowKeyNotFound();
    return valList_->at(index);
  }

  // Replaces the value of `key` in place, or appends the entry when the key is new.
  void Set(const K& key, V value) {
    // 1. A known key keeps its position.
    const int index = IndexOf(key);
    if (index >= 0) {
      valList_->at(index) = std::move(value);
      return;
    }
    // 2. A new key goes at the end of both lists.
    keyList_->push_back(key);
    try {
      valList_->push_back(std::move(value));
    } catch (...) {
      keyList_->pop_back();
      throw;
    }
    ++*version_;
  }

  // list[key] reads like Get; list[key] = value writes like Set.
  EntryRef operator[](const K& key) { return EntryRef(*this, key); }
  V operator[](const K& key) const { return Get(key); }

  // True and the value when `key` is present; false and a default value when absent.
  bool TryGetValue(const K& key, V& value) const {
    const int index = IndexOf(key);
    value = index < 0 ? V{} : valList_->at(index);
    return index >= 0;
  }

  bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }

  // Whether any entry holds `value`.
  bool Contains(const V& value) const {
    for (const V& held : *valList_) {
      if (held == value) return true;
    }
    return false;
  }

  // The position of `key`, or -1.
  int IndexOf(const K& key) const {
    for (std::size_t i = 0; i < keyList_->size(); ++i) {
      if ((*keyList_)[i] == key) return static_cast<int>(i);
    }
    return -1;
  }

  // Removes the entry of `key`; std::out_of_range when absent.
  void Remove(const K& key) {
    const int index = IndexOf(key);
    if (index < 0) ThrowKeyNotFound();
    RemoveAt(index);
  }

  void Clear() {
    keyList_->clear();
    valList_->clear();
    ++*version_;
  }

  int Count() const override { return static_cast<int>(keyList_->size()); }

  // --- By position ---

  V GetAt(int index) const {
    CheckIndex(index, PositionCount());
    return (*valList_)[index];
  }

  void SetAt(int index, V value) {
    CheckIndex(index, PositionCount());
    (*valList_)[index] = std::move(value);
  }

  // Inserts the entry before `index` in both lists. A key already present fails with
  // std::invalid_argument and leaves the list as it was.
  void Insert(int index, const K& key, V value) {
    // 1. Refuse a duplicate key, then a position outside the list.
    if (ContainsKey(key)) ThrowDuplicateKey();
    CheckInsertIndex(index, PositionCount());
    // 2. Insert into both lists, or into neither.
    keyList_->insert(keyList_->begin() + index, key);
    try {
      valList_->insert(valList_->begin() + index, std::move(value));
    } catch (...) {
      keyList_->erase(keyList_->begin() + index);
      throw;
    }
    ++*version_;
  }

  void Insert(int index, const Pair& pair) { Insert(index, pair.first, pair.second); }

  void RemoveAt(int index) {
    CheckIndex(index, PositionCount());
    keyList_->erase(keyList_->begin() + index);
    valList_->erase(valList_->begin() + index);
    ++*version_;
  }

  // --- Bulk ---

  // Copies the values (not the keys) into `array` from `index` on.
  void CopyTo(std::span<V> array, int index) const {
    CheckCopyDestination(index, valList_->size(), array.size());
    for (std::size_t i = 0; i < valList_->size(); ++i) array[index + i] = (*valList_)[i];
  }

  // Writes every entry into `other` through its indexer, in order: keys it has are updated in
  // place, new ones appended. `index` is accepted for symmetry and has no effect.
  void CopyTo(KeyValueList& other, [[maybe_unused]] int index) const {
    const std::size_t count = keyList_->size();
    for (std::size_t i = 0; i < count; ++i) other.Set(keyList_->at(i), valList_->at(i));
  }

  // Writes every entry of `other` into this list, as other.CopyTo(*this, 0) does.
  void AddRange(const KeyValueList& other) { other.CopyTo(*this, 0); }

  // "[key:value, key:value]"; "[]" when empty.
  std::string ToString() const {
    std::ostringstream text;
    text << '[';
    for (std::size_t i = 0; i < keyList_->size(); ++i) {
      if (i > 0) text << ", ";
      text << (*keyList_)[i] << ':' << valList_->at(i);
    }
    text << ']';
    return text.str();
  }

  // --- Enumeration ---

  // Walks the entries in key order. Each value is looked up by its key at the step that
  // produces it, so a value replaced meanwhile shows its new value. A step after the keys
  // changed fails with std::logic_error; starting over is not supported.
  class Enumerator {
   public:
    explicit Enumerator(const KeyValueList& list)
        : list_(&list),
          counter_(list.version_),
          version_(*counter_),
          keys_(*list.keyList_),
          keyCount_(keys_.size()) {}

    bool MoveNext() {
      // 1. Refuse to go on over keys that changed: through this list or another list over the
      //    same pair (their shared counter moved, even if the keys came back as they were), by
      //    an assignment of other lists (another counter), or by the key list's owner directly,
      //    even with the count the same (the keys differ from those at the start).
      if (list_->version_ != counter_ || *counter_ != version_ || *list_->keyList_ != keys_) {
        ThrowChangedDuringEnumeration();
      }
      // 2. Past the last key the walk is over.
      if (next_ >= keyCount_) {
        current_.reset();
        return false;
      }
      // 3. Produce the entry with its value as it stands now.
      const K& key = (*list_->keyList_)[next_++];
      current_.emplace(key, list_->Get(key));
      return true;
    }

    const Pair& Current() const {
      if (!current_) ThrowNoCurrentEntry();
      return *current_;
    }

    [[noreturn]] void Reset() {
      throw NotSupportedError("A KeyValueList enumeration cannot be reset.");
    }

   private:
    const KeyValueList* list_;
    std::shared_ptr<const std::size_t> counter_;  // the key changes of the lists at the start
    std::size_t version_;
    std::vector<K> keys_;  // the keys when the walk began
    std::size_t keyCount_;
    std::size_t next_ = 0;
    std::optional<Pair> current_;
  };

  // The enumerator as a range-for iterator; compare it with std::default_sentinel.
  class Iterator {
   public:
    using value_type = Pair;
    using difference_type = std::ptrdiff_t;
    using reference = const Pair&;
    using pointer = const Pair*;
    using iterator_category = std::input_iterator_tag;

    explicit Iterator(const KeyValueList& list)
        : enumerator_(list), atEnd_(!enumerator_.MoveNext()) {}

    const Pair& operator*() const { return enumerator_.Current(); }
    const Pair* operator->() const { return &enumerator_.Current(); }
    Iterator& operator++() {
      atEnd_ = !enumerator_.MoveNext();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return atEnd_; }

   private:
    Enumerator enumerator_;
    bool atEnd_;
  };

  Enumerator GetEnumerator() const { return Enumerator(*this); }
  Iterator begin() const { return Iterator(*this); }
  std::default_sentinel_t end() const { return std::default_sentinel; }

  // The same walk with each entry boxed as std::any holding a Pair.
  std::unique_ptr<UntypedEnumerator> GetUntypedEnumerator() const override {
    return std::make_unique<BoxedEnumerator>(*this);
  }

  // --- The untyped list members: the list is addressed by key, so most of them are left out ---

  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  bool IsSynchronized() const override { throw NotImplementedError(); }
  std::any SyncRoot() const override { throw NotImplementedError(); }

  int AddUntyped(const std::any&) override {
    throw NotImplementedError("Use KeyValueList[key] = value or insert");
  }
  void InsertUntyped(int, const std::any&) override {
    throw NotImplementedError("Use Insert(K key, V value) or Insert(KeyValuePair<K, V>)");
  }
  void RemoveUntyped(const std::any&) override { throw NotImplementedError("Use Remove(K key)"); }
  bool ContainsUntyped(const std::any&) const override { throw NotImplementedError(); }
  int IndexOfUntyped(const std::any&) const override { throw NotImplementedError(); }
  std::any GetUntypedAt(int) const override { throw NotImplementedError(); }
  void SetUntypedAt(int, const std::any&) override { throw NotImplementedError(); }
  void CopyToUntyped(std::span<std::any>, int) const override { throw NotImplementedError(); }

  // What list[key] gives on a list that may change: reads through Get, assigns through Set.
  class EntryRef {
   public:
    EntryRef(const EntryRef&) = default;
    EntryRef& operator=(V value) {
      list_.Set(key_, std::move(value));
      return *this;
    }
    EntryRef& operator=(const EntryRef& other) { return *this = static_cast<V>(other); }
    operator V() const { return list_.Get(key_); }

   private:
    friend class KeyValueList;
    EntryRef(KeyValueList& list, K key) : list_(list), key_(std::move(key)) {}
    KeyValueList& list_;
    K key_;
  };

 private:
  class BoxedEnumerator final : public UntypedEnumerator {
   public:
    explicit BoxedEnumerator(const KeyValueList& list) : typed_(list) {}
    bool MoveNext() override { return typed_.MoveNext(); }
    std::any Current() const override { return typed_.Current(); }
    void Reset() override { typed_.Reset(); }

   private:
    Enumerator typed_;
  };

  // Positions valid in both lists; the same as Count unless a shared pair of lists was given
  // or left with different lengths.
  int PositionCount() const {
    return static_cast<int>(std::min(keyList_->size(), valList_->size()));
  }

  std::shared_ptr<std::vector<K>> keyList_;
  std::shared_ptr<std::vector<V>> valList_;
  // Bumped on every change of the keys by any list over this key list, so that enumerations
  // can tell.
  std::shared_ptr<std::size_t> version_;
};

}  // namespace game
