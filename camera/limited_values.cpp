/*
 * Registers the float and integer instantiations of Limited as record types.
 */
#include "camera/limited_values.h"

#include "platform/scene/register.h"

namespace game {

ENGINE_REGISTER_RECORD(LimitedFloat);
ENGINE_REGISTER_RECORD(LimitedInt);

}  // namespace game
