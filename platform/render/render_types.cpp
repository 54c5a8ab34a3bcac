// Registers the rendering components by name, all in this one file: content can then name them
// even in a program whose own code never mentions them, because every program that links the
// engine also compiles link/render_types_linked.cpp, which reaches in here.
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/render_types.h"
#include "platform/scene/register.h"

namespace engine {

ENGINE_REGISTER_RECORD(Material);
ENGINE_REGISTER(Camera);
ENGINE_REGISTER(Light);
ENGINE_REGISTER(Renderer);
ENGINE_REGISTER(MeshRenderer);
ENGINE_REGISTER(SkinnedMeshRenderer);

bool RenderTypesRegistered() { return true; }

}  // namespace engine
