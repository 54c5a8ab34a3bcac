#include "platform/ui/graphic.h"

namespace engine {

ENGINE_REGISTER(Graphic);

}  // namespace engine
