#pragma once
// OpenGL for the window and the renderers: OpenGL 3.3 core through GLEW on the desktop, OpenGL ES
// 3.0 (WebGL 2) in the browser, whose entry points come with the context. The renderers use only
// what both have, and their shaders are one source for both behind kGlslHeader.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

namespace engine::desktop::gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es";
// OpenGL ES has no default precision for floats in fragment shaders, nor for shadow samplers.
inline constexpr const char* kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace engine::desktop::gl
