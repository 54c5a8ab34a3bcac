// The list through its untyped interface: everything but counting and walking is left out.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "tests/util/expect_error.h"
#include "tests/util/shared_lists.h"
#include "util/errors.h"
#include "util/key_value_list.h"
#include "util/untyped_list.h"

namespace game {
namespace {

using testing::ExpectError;
using testing::SharedLists;
using List = KeyValueList<std::string, int>;

// Checks the list as code sees it that knows only UntypedList. Each left-out member is called
// through that interface and must throw NotImplementedError with its own hint or the generic text,
// leaving both shared vectors untouched. The few members that do answer, the count and the two
// flags, are read through a const reference to the same interface.
TEST(KeyValueListUntyped, LeftOutMembersFailWhateverTheValueAndChangeNothing) {
  struct Case {
    std::string name;
    std::function<void(UntypedList&, const std::any&)> action;
    std::string message;
  };
  // The text that NotImplementedError carries when it is built without a message.
  const std::string generic = "The method or operation is not implemented.";
  const std::vector<Case> cases = {
      {"Add", [](UntypedList& l, const std::any& v) { l.AddUntyped(v); },
       "Use KeyValueList[key] = value or insert"},
      {"Insert", [](UntypedList& l, const std::any& v) { l.InsertUntyped(0, v); },
       "Use Insert(K key, V value) or Insert(KeyValuePair<K, V>)"},
      {"Remove", [](UntypedList& l, const std::any& v) { l.RemoveUntyped(v); },
       "Use Remove(K key)"},
      {"Contains", [](UntypedList& l, const std::any& v) { l.ContainsUntyped(v); }, generic},
      {"IndexOf", [](UntypedList& l, const std::any& v) { l.IndexOfUntyped(v); }, generic},
      {"read by position", [](UntypedList& l, const std::any&) { l.GetUntypedAt(0); }, generic},
      {"write by position", [](UntypedList& l, const std::any& v) { l.SetUntypedAt(0, v); },
       generic},
      {"CopyTo", [](UntypedList& l, const std::any&) {
         // Five slots would hold the three entries, so a lack of room cannot be the cause of the
         // failure.
         std::vector<std::any> array(5);
         l.CopyToUntyped(array, 0);
       }, generic},
      {"IsSynchronized", [](UntypedList& l, const std::any&) { l.IsSynchronized(); }, generic},
      {"SyncRoot", [](UntypedList& l, const std::any&) { l.SyncRoot(); }, generic},
  };
  // An entry, a value and a key of the list's own types, and a value of no type of the list.
  const std::vector<std::any> values = {List::Pair("n", 9), 9, std::string("a"), 2.5};
  // Ten members times four values give 40 runs. The override never looks at the value, so even a
  // fitting Pair is refused.
  for (const Case& c : cases) {
    for (const std::any& value : values) {
      SCOPED_TRACE(c.name + " with a " + value.type().name());
      // A new holder for each run keeps one run's outcome from affecting the next.
      SharedLists shared;
      ExpectError<NotImplementedError>([&] { c.action(shared.list, value); }, c.message);
      shared.ExpectEntries({"a", "b", "c"}, {1, 2, 3});
    }
  }
}

TEST(KeyValueListUntyped, CountsAndIsNeitherFixedNorReadOnly) {
  SharedLists shared;
  // Count and the flags are virtual, so these calls reach the overrides in KeyValueList.
  const UntypedList& untyped = shared.list;
  EXPECT_EQ(untyped.Count(), 3);
  EXPECT_FALSE(untyped.IsFixedSize());
  EXPECT_FALSE(untyped.IsReadOnly());
}

}  // namespace
}  // namespace game
