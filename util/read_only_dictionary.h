#pragma once
// ReadOnlyDictionary: a view of another dictionary that forwards every read to it and refuses
// every change. It copies nothing: what the dictionary's owner changes is seen through the view
// at once. Reads fail exactly as the wrapped dictionary's own do.
//
// The wrapped dictionary is any std::map-like container (std::unordered_map by default); the view
// shares it with its owner and keeps it alive.
#include <any>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "util/collection_checks.h"
#include "util/errors.h"
#include "util/untyped_enumerator.h"

namespace game {

// What every read-only dictionary shares, whatever its key and value types.
class ReadOnlyDictionaryBase {
 public:
  // The error every refused change raises: "This dictionary is read-only".
  static NotSupportedError ReadOnlyException();
};

template <typename TKey, typename TValue, typename Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary : public ReadOnlyDictionaryBase {
 public:
  using Pair = std::pair<TKey, TValue>;

  explicit ReadOnlyDictionary(std::shared_ptr<const Map> dictionary)
      : dictionary_(std::move(dictionary)) {
    if (!dictionary_) {
      throw std::invalid_argument("A ReadOnlyDictionary needs a dictionary to wrap.");
    }
  }

  // --- Reads, forwarded ---

  bool ContainsKey(const TKey& key) const { return dictionary_->contains(key); }
  // Live views of the wrapped dictionary's keys and values, in its order.
  auto Keys() const { return std::views::keys(*dictionary_); }
  auto Values() const { return std::views::values(*dictionary_); }

  // True and the value when `key` is present; false and a default value when absent.
  bool TryGetValue(const TKey& key, TValue& value) const {
    const auto found = dictionary_->find(key);
    const bool present = found != dictionary_->end();
    value = present ? found->second : TValue{};
    return present;
  }

  // The value of `key`; a missing key fails as the wrapped dictionary's at() does.
  const TValue& operator[](const TKey& key) const { return dictionary_->at(key); }

  // Whether `pair.first` is present with the value `pair.second`.
  bool Contains(const Pair& pair) const {
    const auto found = dictionary_->find(pair.first);
    return found != dictionary_->end() && found->second == pair.second;
  }

  // Copies the entries, in the dictionary's order, into `array` from `arrayIndex` on.
  void CopyTo(std::span<Pair> array, int arrayIndex) const {
    CheckCopyDestination(arrayIndex, dictionary_->size(), array.size());
    std::size_t slot = arrayIndex;
    for (const auto& [key, value] : *dictionary_) array[slot++] = Pair(key, value);
  }

  int Count() const { return static_cast<int>(dictionary_->size()); }
  bool IsReadOnly() const { return true; }

  auto begin() const { return dictionary_->cbegin(); }
  auto end() const { return dictionary_->cend(); }

  // The same walk with each entry boxed as std::any holding a Pair; it can start over.
  std::unique_ptr<UntypedEnumerator> GetUntypedEnumerator() const {
    return std::make_unique<BoxedEnumerator>(dictionary_);
  }

  // --- Changes, all refused; the wrapped dictionary stays as it was ---

  void Add(const TKey&, const TValue&) { throw ReadOnlyException(); }
  void Add(const Pair&) { throw ReadOnlyException(); }
  bool Remove(const TKey&) { throw ReadOnlyException(); }
  bool Remove(const Pair&) { throw ReadOnlyException(); }
  // The write form of the indexer, view[key] = value.
  void Set(const TKey&, const TValue&) { throw ReadOnlyException(); }
  void Clear() { throw ReadOnlyException(); }

 private:
  class BoxedEnumerator final : public UntypedEnumerator {
   public:
    explicit BoxedEnumerator(std::shared_ptr<const Map> dictionary)
        : dictionary_(std::move(dictionary)) {}

    bool MoveNext() override {
      if (!started_) {
        started_ = true;
        at_ = dictionary_->begin();
      } else if (at_ != dictionary_->end()) {
        ++at_;
      }
      return at_ != dictionary_->end();
    }

    std::any Current() const override {
      if (!started_ || at_ == dictionary_->end()) ThrowNoCurrentEntry();
      return Pair(at_->first, at_->second);
    }

    void Reset() override { started_ = false; }

   private:
    std::shared_ptr<const Map> dictionary_;
    typename Map::const_iterator at_{};
    bool started_ = false;
  };

  std::shared_ptr<const Map> dictionary_;
};

}  // namespace game
