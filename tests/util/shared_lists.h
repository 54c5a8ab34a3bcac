#pragma once
// A KeyValueList over two lists the test keeps hold of, so each test can see both lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "util/key_value_list.h"

namespace game::testing {

struct SharedLists {
  using Keys = std::vector<std::string>;
  using Values = std::vector<int>;

  explicit SharedLists(Keys k = {"a", "b", "c"}, Values v = {1, 2, 3})
      : keys(std::make_shared<Keys>(std::move(k))),
        vals(std::make_shared<Values>(std::move(v))),
        list(keys, vals) {}
  // A copy of `list` would own lists of its own, so the holder is not copied.
  SharedLists(const SharedLists&) = delete;
  SharedLists& operator=(const SharedLists&) = delete;

  void ExpectEntries(const Keys& expectedKeys, const Values& expectedVals) const {
    EXPECT_EQ(*keys, expectedKeys);
    EXPECT_EQ(*vals, expectedVals);
  }

  std::shared_ptr<Keys> keys;
  std::shared_ptr<Values> vals;
  KeyValueList<std::string, int> list;
};

}  // namespace game::testing
