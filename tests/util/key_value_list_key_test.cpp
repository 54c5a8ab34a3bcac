// The list addressed by key: writes, reads, lookups, removal and a missing key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/util/expect_error.h"
#include "tests/util/shared_lists.h"
#include "util/key_value_list.h"

namespace game {
namespace {

using testing::ExpectError;
using testing::SharedLists;
using List = KeyValueList<std::string, int>;

// Checks how a list over two shared vectors behaves when its entries are reached by key. Each test
// builds a SharedLists holder, acts through its list and then compares the key and value vectors
// directly, so a change that reached just one of them would show. Assigning to a known key
// overwrites its value in place, while an unknown key lands at the end of both vectors.
TEST(KeyValueListKeys, WritingKnownKeyKeepsItsPlaceAndNewKeyIsAppended) {
  SharedLists shared({}, {});
  shared.list["a"] = 1;
  shared.list["b"] = 2;
  shared.list["a"] = 10;
  shared.list.Set("c", 3);
  // Both sides are EntryRef objects. The copy assignment of EntryRef reads 3 from "c" through Get
  // and stores it under "b" through Set.
  shared.list["b"] = shared.list["c"];

  shared.ExpectEntries({"a", "b", "c"}, {10, 3, 3});
  EXPECT_EQ(shared.list.Count(), 3);
}

TEST(KeyValueListKeys, ReadsAndLookupsByKey) {
  SharedLists shared;
  const List& list = shared.list;
  struct Case {
    std::string key;
    bool present;
    int index;
    int value;  // as TryGetValue reports it
  };
  const std::vector<Case> cases = {
      {"a", true, 0, 1}, {"c", true, 2, 3}, {"z", false, -1, 0}, {"", false, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("key '" + c.key + "'");
    // No entry holds 99, so a missing key shows that TryGetValue overwrites the argument with the
    // default 0.
    int value = 99;
    EXPECT_EQ(list.TryGetValue(c.key, value), c.present);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(list.ContainsKey(c.key), c.present);
    EXPECT_EQ(list.IndexOf(c.key), c.index);
    if (c.present) {
      EXPECT_EQ(list.Get(c.key), c.value);
      EXPECT_EQ(list[c.key], c.value);
      EXPECT_EQ(static_cast<int>(shared.list[c.key]), c.value);
    }
  }
}

TEST(KeyValueListKeys, ContainsSearchesTheValues) {
  const SharedLists shared({"a", "b"}, {5, 7});
  EXPECT_TRUE(shared.list.Contains(7));
  EXPECT_FALSE(shared.list.Contains(1));  // the position of "b", not a value
  EXPECT_FALSE(SharedLists({}, {}).list.Contains(0));
}

TEST(KeyValueListKeys, MissingKeyFailsAndChangesNothing) {
  SharedLists shared;
  // In the indexer read, l["z"] alone just builds an EntryRef; the lookup, and so the failure,
  // comes when it converts to int.
  const std::vector<std::pair<std::string, std::function<void(List&)>>> actions = {
      {"Get", [](List& l) { l.Get("z"); }},
      {"const indexer", [](List& l) { static_cast<const List&>(l)["z"]; }},
      {"indexer read", [](List& l) { [[maybe_unused]] int v = l["z"]; }},
      {"Remove", [](List& l) { l.Remove("z"); }},
  };
  for (const auto& [name, action] : actions) {
    SCOPED_TRACE(name);
    ExpectError<std::out_of_range>([&] { action(shared.list); },
                                   "The given key is not in the list.");
    shared.ExpectEntries({"a", "b", "c"}, {1, 2, 3});
  }
}

TEST(KeyValueListKeys, RemoveTakesTheEntryOutOfBothListsAndClearEmptiesThem) {
  SharedLists shared;
  shared.list.Remove("b");
  shared.ExpectEntries({"a", "c"}, {1, 3});
  // With "b" gone, "c" moves from position 2 to 1.
  EXPECT_EQ(shared.list.IndexOf("c"), 1);

  shared.list.Clear();
  shared.ExpectEntries({}, {});
  EXPECT_EQ(shared.list.Count(), 0);
}

TEST(KeyValueListKeys, SharedListsAreSeenFromBothSides) {
  SharedLists shared({"a"}, {1});
  shared.keys->push_back("b");
  shared.vals->push_back(2);
  // Get finds "b" at position 1 of the keys and reads position 1 of the values, so both pushes are
  // needed.
  EXPECT_EQ(shared.list.Get("b"), 2);

  shared.list["c"] = 3;
  shared.ExpectEntries({"a", "b", "c"}, {1, 2, 3});
}

TEST(KeyValueListKeys, MissingListIsRefused) {
  const std::string message = "A KeyValueList needs both a key list and a value list.";
  ExpectError<std::invalid_argument>(
      [] { List(nullptr, std::make_shared<std::vector<int>>()); }, message);
  ExpectError<std::invalid_argument>(
      [] { List(std::make_shared<std::vector<std::string>>(), nullptr); }, message);
}

}  // namespace
}  // namespace game
