#pragma once
// Asserts that an action fails with exactly the error type E (not a subclass or base) and text.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>

namespace game::testing {

template <typename E, typename Action>
void ExpectError(Action&& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error raised; expected: " << message;
  } catch (const E& error) {
    EXPECT_EQ(typeid(error), typeid(E)) << "raised " << typeid(error).name();
    EXPECT_EQ(error.what(), message);
  } catch (const std::exception& other) {
    ADD_FAILURE() << "wrong error " << typeid(other).name() << ": " << other.what();
  }
}

}  // namespace game::testing
