// Walking the list: order, values as they stand at each step, changed keys, and no restart.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/util/expect_error.h"
#include "tests/util/shared_lists.h"
#include "util/errors.h"
#include "util/key_value_list.h"

namespace game {
namespace {

using testing::ExpectError;
using testing::SharedLists;
using List = KeyValueList<std::string, int>;
using Pairs = std::vector<List::Pair>;

TEST(KeyValueListEnumeration, YieldsTheEntriesInKeyOrder) {
  SharedLists shared({"c", "a", "b"}, {3, 1, 2});
  Pairs seen;
  // The order is that of the key list, here c, a, b, and not alphabetical.
  for (const auto& [key, value] : shared.list) seen.emplace_back(key, value);
  EXPECT_EQ(seen, (Pairs{{"c", 3}, {"a", 1}, {"b", 2}}));

  for ([[maybe_unused]] const auto& pair : List()) ADD_FAILURE() << "an empty list yields nothing";
}

TEST(KeyValueListEnumeration, EachValueIsLookedUpWhenItsEntryIsProduced) {
  SharedLists shared;
  Pairs seen;
  for (const auto& pair : shared.list) {
    seen.push_back(pair);
    // Both changes are made while the walk stands on a, to entries still ahead of it: c by key, b
    // by position 1. A walk over values copied at its start would yield 2 and 3 instead of 20 and
    // 30.
    if (pair.first == "a") {
      shared.list["c"] = 30;  // a known key: only a value changes
      shared.list.SetAt(1, 20);
    }
  }
  EXPECT_EQ(seen, (Pairs{{"a", 1}, {"b", 20}, {"c", 30}}));
}

// Any change to the keys ends an open walk with an error at its next MoveNext, whichever way the
// change was made and even if the keys end up equal to what they were.
TEST(KeyValueListEnumeration, ChangingTheKeysFailsTheNextStep) {
  const std::vector<std::pair<std::string, std::function<void(SharedLists&)>>> changes = {
      {"new key by indexer", [](SharedLists& s) { s.list["n"] = 9; }},
      {"Insert", [](SharedLists& s) { s.list.Insert(0, "n", 9); }},
      {"Remove", [](SharedLists& s) { s.list.Remove("c"); }},
      {"RemoveAt", [](SharedLists& s) { s.list.RemoveAt(0); }},
      {"Clear", [](SharedLists& s) { s.list.Clear(); }},
      {"one key swapped for another", [](SharedLists& s) {
         // Three keys before and three after, so comparing counts would not notice this change.
         s.list.Remove("a");
         s.list["n"] = 9;
       }},
      {"assignment", [](SharedLists& s) { s.list = List(); }},
      {"owner of the shared key list", [](SharedLists& s) { s.keys->push_back("n"); }},
      {"owner renames a key, the count the same", [](SharedLists& s) { (*s.keys)[2] = "z"; }},
      {"a second list over the same pair swaps a key", [](SharedLists& s) {
         // This list works on the same key and value storage as the walked one, so the change
         // never passes through the walked list object. A change count kept in that object alone
         // would miss it.
         List second(s.keys, s.vals);
         second.Remove("c");
         second["z"] = 9;
       }},
      {"a second list over the same pair takes a key away and puts it back", [](SharedLists& s) {
         // The keys are a, b, c again at the end, so comparing them with a copy taken at the start
         // would find no difference; the change itself has to be noticed.
         List second(s.keys, s.vals);
         second.Remove("c");
         second["c"] = 3;
       }},
      {"assignment of a list with the same keys", [](SharedLists& s) {
         // Same keys in the same order, only the values differ. Assignment still counts as a key
         // change, unlike writing values through the indexer or SetAt.
         List same;
         for (const char* key : {"a", "b", "c"}) same[key] = 7;
         s.list = same;
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Changed after the first entry, and after the last one: neither walk may end quietly.
    for (int stepsBefore : {1, 3}) {
      // New lists for each round, since the change made in the round before would otherwise alter
      // the starting entries.
      SharedLists shared;
      auto walk = shared.list.GetEnumerator();
      // After three steps the walk is on the last entry, where MoveNext would normally return
      // false. The check for changes must therefore come before the check for the end; the same
      // holds for Clear after one step, which leaves nothing to walk.
      for (int i = 0; i < stepsBefore; ++i) ASSERT_TRUE(walk.MoveNext());
      change(shared);
      ExpectError<std::logic_error>([&] { walk.MoveNext(); },
                                    "The list changed during enumeration.");
    }
  }
}

TEST(KeyValueListEnumeration, KeyChangesOfOtherListsLeaveTheWalkGoing) {
  SharedLists shared;
  SharedLists otherPair;
  List copy(shared.list);  // lists of its own
  auto walk = shared.list.GetEnumerator();
  ASSERT_TRUE(walk.MoveNext());
  otherPair.list["n"] = 9;
  copy.Remove("a");
  copy["n"] = 9;
  // Each round creates a pair of lists, changes its keys and destroys it while the walk is open,
  // so any record of changes held outside the lists must keep the pairs apart.
  for (int i = 0; i < 40; ++i) {  // pairs made and gone meanwhile
    SharedLists passing;
    passing.list["n"] = i;
  }
  // The walk already stands on a from the MoveNext above, so that entry is taken first and the
  // loop adds only b and c.
  Pairs seen{walk.Current()};
  while (walk.MoveNext()) seen.push_back(walk.Current());
  EXPECT_EQ(seen, (Pairs{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST(KeyValueListEnumeration, RangeForStopsWithTheErrorWhenTheKeysChange) {
  SharedLists shared;
  Pairs seen;
  ExpectError<std::logic_error>(
      [&] {
        for (const auto& pair : shared.list) {
          seen.push_back(pair);
          shared.list.Remove(pair.first);
        }
      },
      "The list changed during enumeration.");
  // The removal itself succeeds and the loop body finishes; the error comes from the step to the
  // next entry, so a is the only one seen.
  EXPECT_EQ(seen, (Pairs{{"a", 1}}));
}

TEST(KeyValueListEnumeration, CurrentExistsOnlyBetweenTheFirstAndTheLastStep) {
  SharedLists shared({"a"}, {1});
  auto walk = shared.list.GetEnumerator();
  const std::string message = "The enumeration has no current entry.";
  // A new walk stands before the first entry, so MoveNext has to succeed once before Current may
  // be read.
  ExpectError<std::logic_error>([&] { walk.Current(); }, message);
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), List::Pair("a", 1));
  EXPECT_FALSE(walk.MoveNext());
  ExpectError<std::logic_error>([&] { walk.Current(); }, message);
  // Stepping again past the end keeps returning false; it neither raises an error nor starts over.
  EXPECT_FALSE(walk.MoveNext());
}

TEST(KeyValueListEnumeration, UntypedWalkYieldsTheSamePairsAsAny) {
  SharedLists shared({"b", "a"}, {2, 1});
  const UntypedList& untyped = shared.list;
  // The walk through the base interface hands out std::any. The cast below needs the exact type
  // List::Pair inside and throws std::bad_any_cast for anything else.
  auto walk = untyped.GetUntypedEnumerator();
  Pairs seen;
  while (walk->MoveNext()) seen.push_back(std::any_cast<List::Pair>(walk->Current()));
  EXPECT_EQ(seen, (Pairs{{"b", 2}, {"a", 1}}));
}

TEST(KeyValueListEnumeration, StartingOverIsNotSupported) {
  SharedLists shared;
  const std::string message = "A KeyValueList enumeration cannot be reset.";
  auto typed = shared.list.GetEnumerator();
  // One step first, so that the typed walk refuses Reset when under way; the untyped one below
  // refuses it before its first step.
  typed.MoveNext();
  ExpectError<NotSupportedError>([&] { typed.Reset(); }, message);

  auto untyped = shared.list.GetUntypedEnumerator();
  ExpectError<NotSupportedError>([&] { untyped->Reset(); }, message);
}

}  // namespace
}  // namespace game
