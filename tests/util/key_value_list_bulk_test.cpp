// Copying the list out, into another list and into a new list, and its text form.
#include <gtest/gtest.h>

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

TEST(KeyValueListBulk, CopyToArrayCopiesTheValuesFromTheIndex) {
  const SharedLists shared;
  std::vector<int> whole(3, 0);
  shared.list.CopyTo(whole, 0);
  EXPECT_EQ(whole, (std::vector<int>{1, 2, 3}));

  // The index is where the first value lands: three values from index 2 fill slots 2 to 4, and
  // slots 0, 1 and 5 keep their zeros.
  std::vector<int> offset(6, 0);
  shared.list.CopyTo(offset, 2);
  EXPECT_EQ(offset, (std::vector<int>{0, 0, 1, 2, 3, 0}));
}

TEST(KeyValueListBulk, CopyToArrayThatCannotHoldTheValuesFailsAndWritesNothing) {
  const SharedLists shared;
  std::vector<int> array(4, 0);
  ExpectError<std::out_of_range>([&] { shared.list.CopyTo(array, -1); },
                                 "Copy index -1 is negative.");
  ExpectError<std::invalid_argument>(
      [&] { shared.list.CopyTo(array, 2); },
      "The destination array is too short: 3 items from index 2 need 5 slots, it has 4.");
  // The room is checked before the first value is written. A copy that ran until the array was
  // full would have left 1 and 2 in the last two slots.
  EXPECT_EQ(array, (std::vector<int>{0, 0, 0, 0}));
}

// A list as the destination has no slots to fill, so the index has no effect here: 5 is past the
// end and -3 is negative, yet neither raises the error that an array copy gives for them.
TEST(KeyValueListBulk, CopyToListUpdatesKnownKeysInPlaceAndAppendsNewOnesWhateverTheIndex) {
  const SharedLists source;  // a:1 b:2 c:3
  for (int index : {0, 5, -3}) {
    SCOPED_TRACE("index " + std::to_string(index));
    SharedLists target({"b", "z"}, {20, 9});
    // Of the two keys, b is also in the source, so it keeps its place and goes from 20 to 2; z is
    // not, so z:9 stays. Then a and c follow in the source's order.
    source.list.CopyTo(target.list, index);
    target.ExpectEntries({"b", "z", "a", "c"}, {2, 9, 1, 3});
  }
}

TEST(KeyValueListBulk, AddRangeWritesTheOtherListsEntriesInOrder) {
  SharedLists target({"c", "x"}, {30, 8});
  target.list.AddRange(SharedLists().list);
  target.ExpectEntries({"c", "x", "a", "b"}, {3, 8, 1, 2});

  target.list.AddRange(target.list);  // onto itself: every key is known, nothing moves
  target.ExpectEntries({"c", "x", "a", "b"}, {3, 8, 1, 2});
}

TEST(KeyValueListBulk, CopiesOwnTheirEntries) {
  SharedLists shared;
  // The copy needs key and value storage of its own. If it shared the source's, the new value for
  // a and the removal of c would show in the check of the source below.
  List copy(shared.list);
  copy["a"] = 100;
  copy.Remove("c");
  EXPECT_EQ(copy.ToString(), "[a:100, b:2]");
  shared.ExpectEntries({"a", "b", "c"}, {1, 2, 3});

  List assigned;
  // An entry that the source lacks, to show that assignment replaces the contents and does not
  // merge them as AddRange does.
  assigned["old"] = 0;
  assigned = shared.list;
  assigned["d"] = 4;
  EXPECT_EQ(assigned.ToString(), "[a:1, b:2, c:3, d:4]");
  shared.ExpectEntries({"a", "b", "c"}, {1, 2, 3});
}

TEST(KeyValueListBulk, TextFormListsEntriesAsKeyColonValue) {
  struct Case {
    SharedLists::Keys keys;
    SharedLists::Values vals;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{}, {}, "[]"}, {{"a"}, {1}, "[a:1]"}, {{"a", "b"}, {1, 2}, "[a:1, b:2]"}};
  for (const Case& c : cases) EXPECT_EQ(SharedLists(c.keys, c.vals).list.ToString(), c.text);

  // With int keys the brackets still take a key, not a position: 3 is written first and so is
  // listed before 1, with no sorting.
  KeyValueList<int, std::string> numbered;
  numbered[3] = "x";
  numbered[1] = "y";
  EXPECT_EQ(numbered.ToString(), "[3:x, 1:y]");
}

}  // namespace
}  // namespace game
