// Compiled into every program and library that links the engine, so that the rendering
// components are registered by name wherever content may name them.
#include "platform/render/render_types.h"

namespace {
[[maybe_unused]] const bool kRenderTypesLinked = engine::RenderTypesRegistered();
}
