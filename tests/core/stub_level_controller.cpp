/*
 * Registers StubLevelController with the engine, outside the header, so it happens once.
 */
#include "tests/core/stub_level_controller.h"

#include "platform/scene/register.h"

namespace core_test {
ENGINE_REGISTER(StubLevelController);
}  // namespace core_test
