// The list addressed by position: reading, replacing, inserting and removing, and bad positions.
#include <gtest/gtest.h>

#include <functional>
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

// Checks access by position, where one index must reach the matching slots of the key and value
// vectors. Each action runs on a SharedLists holder, whose vectors are then compared with the
// expected entries, also after a refused call, to show that nothing was half done. Reading,
// replacing and removing accept positions below the count, while inserting also accepts the count
// itself.
TEST(KeyValueListPositions, GetSetAndRemoveAtWorkOnBothLists) {
  SharedLists shared;
  EXPECT_EQ(shared.list.GetAt(1), 2);
  shared.list.SetAt(1, 20);
  shared.ExpectEntries({"a", "b", "c"}, {1, 20, 3});
  shared.list.RemoveAt(0);
  shared.ExpectEntries({"b", "c"}, {20, 3});
  EXPECT_EQ(shared.list.Get("c"), 3);
}

TEST(KeyValueListPositions, InsertPutsTheEntryBeforeThePosition) {
  struct Case {
    int index;
    std::vector<std::string> keys;
    std::vector<int> vals;
  };
  // Position 2 equals the count of the two starting entries, so inserting there appends.
  const std::vector<Case> cases = {
      {0, {"n", "a", "b"}, {9, 1, 2}},
      {1, {"a", "n", "b"}, {1, 9, 2}},
      {2, {"a", "b", "n"}, {1, 2, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    SharedLists byKey({"a", "b"}, {1, 2});
    byKey.list.Insert(c.index, "n", 9);
    byKey.ExpectEntries(c.keys, c.vals);

    SharedLists byPair({"a", "b"}, {1, 2});
    // The pair overload forwards to the key and value overload, so both must give the same lists.
    byPair.list.Insert(c.index, List::Pair("n", 9));
    byPair.ExpectEntries(c.keys, c.vals);
  }
}

TEST(KeyValueListPositions, InsertingAKnownKeyFailsAndChangesNothing) {
  SharedLists shared;
  // With three entries, 0, 2 and 3 are valid insert positions and 7 is not. Insert looks for the
  // key before it checks the position, so even 7 reports the duplicate.
  for (int index : {0, 2, 3, 7}) {  // the duplicate is refused wherever it would go
    SCOPED_TRACE("index " + std::to_string(index));
    ExpectError<std::invalid_argument>([&] { shared.list.Insert(index, "b", 50); },
                                       "Cannot insert duplicate key.");
    ExpectError<std::invalid_argument>([&] { shared.list.Insert(index, List::Pair("c", 60)); },
                                       "Cannot insert duplicate key.");
    shared.ExpectEntries({"a", "b", "c"}, {1, 2, 3});
  }
}

TEST(KeyValueListPositions, PositionOutsideTheListFailsAndChangesNothing) {
  struct Case {
    std::string name;
    std::function<void(List&)> action;
    std::string message;
  };
  // For two entries CheckIndex names 1 as the last valid position; CheckInsertIndex names 2, which
  // is why the Insert cases spell out their own text.
  const std::string onlyTwo = " is out of range; valid positions are 0 to 1.";
  const std::vector<Case> cases = {
      {"GetAt(Count)", [](List& l) { l.GetAt(2); }, "Index 2" + onlyTwo},
      {"GetAt(-1)", [](List& l) { l.GetAt(-1); }, "Index -1" + onlyTwo},
      {"SetAt(Count)", [](List& l) { l.SetAt(2, 0); }, "Index 2" + onlyTwo},
      {"SetAt(-1)", [](List& l) { l.SetAt(-1, 0); }, "Index -1" + onlyTwo},
      {"RemoveAt(Count)", [](List& l) { l.RemoveAt(2); }, "Index 2" + onlyTwo},
      {"RemoveAt(-1)", [](List& l) { l.RemoveAt(-1); }, "Index -1" + onlyTwo},
      {"Insert(Count + 1)", [](List& l) { l.Insert(3, "n", 0); },
       "Insert index 3 is out of range; valid positions are 0 to 2."},
      {"Insert(-1)", [](List& l) { l.Insert(-1, "n", 0); },
       "Insert index -1 is out of range; valid positions are 0 to 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedLists shared({"a", "b"}, {1, 2});
    ExpectError<std::out_of_range>([&] { c.action(shared.list); }, c.message);
    shared.ExpectEntries({"a", "b"}, {1, 2});
  }
  // With a count of 0 the last position works out as -1, which selects the wording for an empty
  // list.
  ExpectError<std::out_of_range>([] { List().GetAt(0); },
                                 "Index 0 is out of range; the list is empty.");
}

TEST(KeyValueListPositions, SharedListsOfDifferentLengthsAreNotReadPastTheirEnd) {
  // Two keys but one value: positions are checked against the shorter list, so only 0 can be read
  // and only 0 or 1 inserted at.
  SharedLists shared({"a", "b"}, {1});
  ExpectError<std::out_of_range>([&] { shared.list.GetAt(1); },
                                 "Index 1 is out of range; valid positions are 0 to 0.");
  ExpectError<std::out_of_range>([&] { shared.list.RemoveAt(1); },
                                 "Index 1 is out of range; valid positions are 0 to 0.");
  ExpectError<std::out_of_range>([&] { shared.list.Insert(2, "n", 0); },
                                 "Insert index 2 is out of range; valid positions are 0 to 1.");
  // The key is found at position 1, but the value list ends at 0 and its at() throws. That text
  // belongs to the standard library, so only the error type is checked.
  EXPECT_THROW(shared.list.Get("b"), std::out_of_range);
  shared.ExpectEntries({"a", "b"}, {1});
}

}  // namespace
}  // namespace game
