/*
 * Registers the ContactLog type that the shared fixture header brings in.
 */
#include "physics_fixture.h"

namespace shiftbot_test {
ENGINE_REGISTER(ContactLog);
}
