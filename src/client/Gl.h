// OpenGL for the client: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser. The shaders are written in the language both share; cGlslHead is their first lines.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace fd::client {

#ifdef __EMSCRIPTEN__
// ES has no default precision for floats in fragment shaders, nor for shadow samplers anywhere.
inline constexpr const char* cGlslHead =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* cGlslHead = "#version 330 core\n";
#endif

/// The program of a vertex and a fragment shader, each body given after the version line (cGlslHead);
/// 0 with `error` set to what did not compile or link, `what` ("billboard ") in front of "shader".
inline unsigned LinkProgram(const std::string& vertex, const std::string& fragment, const std::string& what,
                            std::string& error) {
    const auto compile = [&](GLenum kind, const std::string& body) -> GLuint {
        const GLuint shader = glCreateShader(kind);
        const std::string text = cGlslHead + body;
        const char* source = text.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok) return shader;
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = what + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log;
        glDeleteShader(shader);
        return 0;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = what + "shaders did not link: " + log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace fd::client
