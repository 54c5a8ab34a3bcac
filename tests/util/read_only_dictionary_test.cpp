// The read-only view: reads forwarded to the wrapped dictionary, every change refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/util/expect_error.h"
#include "util/errors.h"
#include "util/read_only_dictionary.h"

namespace game {
namespace {

using testing::ExpectError;
using Map = std::map<std::string, int>;
using View = ReadOnlyDictionary<std::string, int, Map>;
using Pairs = std::vector<View::Pair>;

// Checks a view that shares a dictionary with its owner and offers reads but no changes. The
// fixture creates the map first and hands it to the view, so owned has to stay declared above
// view. Tests compare what the view answers with the map itself, change the map through owned to
// see the view follow, or try changes through the view and expect NotSupportedError with the map
// left as it was.
class ReadOnlyDictionaryTest : public ::testing::Test {
 protected:
  std::shared_ptr<Map> owned = std::make_shared<Map>(Map{{"b", 2}, {"a", 1}});
  View view{owned};
};

TEST_F(ReadOnlyDictionaryTest, ReadsAnswerAsTheWrappedDictionary) {
  struct Case {
    std::string key;
    bool present;
    int value;  // as TryGetValue reports it
  };
  for (const Case& c : std::vector<Case>{{"a", true, 1}, {"b", true, 2}, {"z", false, 0}}) {
    SCOPED_TRACE("key '" + c.key + "'");
    // No entry holds 99, so the missing key "z" must visibly reset it to 0.
    int value = 99;
    EXPECT_EQ(view.TryGetValue(c.key, value), c.present);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(view.ContainsKey(c.key), c.present);
    if (c.present) {
      EXPECT_EQ(view[c.key], c.value);
    }
  }
  EXPECT_TRUE(view.Contains({"a", 1}));
  // A pair matches only when key and value both agree. The next check uses 0, the value
  // TryGetValue reports for a missing key, to show that an absent key is not mistaken for an
  // entry.
  EXPECT_FALSE(view.Contains({"a", 2}));
  EXPECT_FALSE(view.Contains({"z", 0}));
  EXPECT_EQ(view.Count(), 2);
  EXPECT_TRUE(view.IsReadOnly());
}

TEST_F(ReadOnlyDictionaryTest, KeysValuesAndWalksFollowTheDictionarysOrder) {
  // The two iterators come from separate Keys() calls, so the range is valid only if both lead
  // into the same sequence.
  EXPECT_EQ(std::vector<std::string>(view.Keys().begin(), view.Keys().end()),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(std::vector<int>(view.Values().begin(), view.Values().end()),
            (std::vector<int>{1, 2}));
  Pairs typed(view.begin(), view.end());
  EXPECT_EQ(typed, (Pairs{{"a", 1}, {"b", 2}}));

  // The cast needs the boxed object to be exactly a View::Pair; another type would throw
  // std::bad_any_cast.
  auto walk = view.GetUntypedEnumerator();
  Pairs untyped;
  while (walk->MoveNext()) untyped.push_back(std::any_cast<View::Pair>(walk->Current()));
  EXPECT_EQ(untyped, typed);
  // Reset puts the walk before the first entry, so a step is needed before Current can be read
  // again.
  walk->Reset();
  ASSERT_TRUE(walk->MoveNext());
  EXPECT_EQ(std::any_cast<View::Pair>(walk->Current()), View::Pair("a", 1));
}

TEST(ReadOnlyDictionaryDefault, WalksAnUnorderedDictionaryInItsOwnOrder) {
  auto owned = std::make_shared<std::unordered_map<int, int>>();
  // Keys are multiples of 7 from 0 to 133, so key 21 holds 3. The order of an unordered_map is
  // unspecified, so the expected order is taken from the map itself.
  for (int i = 0; i < 20; ++i) (*owned)[i * 7] = i;
  const ReadOnlyDictionary<int, int> view(owned);
  EXPECT_TRUE(std::equal(view.begin(), view.end(), owned->begin(), owned->end()));
  EXPECT_EQ(view[21], 3);
}

TEST_F(ReadOnlyDictionaryTest, MissingKeyFailsAsTheWrappedDictionaryDoes) {
  std::string expected;
  // The text of at() differs between standard libraries, so it is captured here instead of written
  // out.
  try {
    owned->at("z");
  } catch (const std::out_of_range& error) {
    expected = error.what();
  }
  ExpectError<std::out_of_range>([&] { view["z"]; }, expected);
}

TEST_F(ReadOnlyDictionaryTest, CopyToWritesTheEntriesFromTheIndex) {
  // Two entries copied from index 1 fill slots 1 and 2; slots 0 and 3 must keep their default
  // pairs.
  Pairs array(4);
  view.CopyTo(array, 1);
  EXPECT_EQ(array, (Pairs{{}, {"a", 1}, {"b", 2}, {}}));

  ExpectError<std::out_of_range>([&] { view.CopyTo(array, -1); }, "Copy index -1 is negative.");
  ExpectError<std::invalid_argument>(
      [&] { view.CopyTo(array, 3); },
      "The destination array is too short: 2 items from index 3 need 5 slots, it has 4.");
}

TEST_F(ReadOnlyDictionaryTest, EntriesTheOwnerAddsLaterAreSeenThroughTheView) {
  (*owned)["c"] = 3;
  // One entry added and one erased leave the count at 2.
  owned->erase("a");
  EXPECT_TRUE(view.ContainsKey("c"));
  EXPECT_EQ(view["c"], 3);
  EXPECT_FALSE(view.ContainsKey("a"));
  EXPECT_EQ(view.Count(), 2);
}

TEST(ReadOnlyDictionaryChanges, EveryChangeIsRefusedAndTheDictionaryStaysAsItWas) {
  const std::vector<std::pair<std::string, std::function<void(View&)>>> changes = {
      {"Add(key, value)", [](View& v) { v.Add("n", 9); }},
      {"Add(pair)", [](View& v) { v.Add(View::Pair("n", 9)); }},
      {"Remove(key)", [](View& v) { v.Remove("a"); }},
      {"Remove(pair)", [](View& v) { v.Remove(View::Pair("a", 1)); }},
      {"indexer write", [](View& v) { v.Set("a", 9); }},
      {"Clear", [](View& v) { v.Clear(); }},
  };
  // On the empty map, removing "a" must report the read-only error too, not a missing key.
  for (const Map& start : {Map{}, Map{{"a", 1}}}) {
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(name + (start.empty() ? " on an empty view" : ""));
      // The view gets its own copy, so start stays unchanged for the comparison.
      auto owned = std::make_shared<Map>(start);
      View view(owned);
      ExpectError<NotSupportedError>([&] { change(view); }, "This dictionary is read-only");
      EXPECT_EQ(*owned, start);
    }
  }
  EXPECT_STREQ(View::ReadOnlyException().what(), "This dictionary is read-only");
}

TEST(ReadOnlyDictionaryChanges, MissingDictionaryIsRefused) {
  ExpectError<std::invalid_argument>([] { View view(nullptr); },
                                     "A ReadOnlyDictionary needs a dictionary to wrap.");
}

}  // namespace
}  // namespace game
