#pragma once
// Pulls the rendering components' registrations into a program (see render_types.cpp).
namespace engine {
bool RenderTypesRegistered();
}
