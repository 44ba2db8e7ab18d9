// OpenGL for the client: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser. The shaders are written in the language both share; cGlslHead is their first lines.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace fd::client {

#ifdef __EMSCRIPTEN__
// ES has no default precision for floats in fragment shaders, nor for shadow samplers anywhere.
inline constexpr const char* cGlslHead =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* cGlslHead = "#version 330 core\n";
#endif

}  // namespace fd::client
