/*
 * Gives the listener its engine registration and turns the world's clock into event text.
 */
#include "tests/platform_anim/anim_fixture.h"

#include <cstdio>

namespace animtest {

ENGINE_REGISTER(EventListener);

std::string EventListener::Time() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", world().clock().Time());
  return buf;
}

}  // namespace animtest
