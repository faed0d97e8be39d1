// SPDX-License-Identifier: MIT
#include "platform/render/GlProgram.hpp"

#include <string>

#include "engine/core/FrameNotes.hpp"
#include "platform/render/Gl.hpp"

namespace engine {

namespace {
// Turns a vertex and a fragment source into one linked program, putting a header that suits the
// context before each. A rebuild replaces the held program only once the new one has linked, so a
// failed build leaves the old one usable. The GL context must be current for all of this, the
// destructor included.
std::string prelude() {
    if (gl_is_desktop()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n";
}

unsigned compile(GLenum stage, std::string_view source, std::string& log) {
    std::string full = prelude() + std::string(source);
    const char* text = full.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        // GL never names a shader 0, so 0 can stand for failure.
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                      std::string& error) {
    if (FrameNotes::listening()) FrameNotes::note("GL program " + std::string(name));
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Detached, the shaders go now rather than with the program: drivers
    // keep each one's compiled form while it is attached.
    glDetachShader(p, vs);
    glDetachShader(p, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Stages that compile alone can still fail here, for example when their shared variables
    // differ in type.
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        error = std::string(name) + " link: " + buf;
        glDeleteProgram(p);
        return false;
    }
    // Uniform locations belong to the program they were asked from, so callers must look them up
    // again after a rebuild.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

int GlProgram::uniform(const char* name) const {
    // Gives -1 for a name the linked program does not use, which the glUniform calls silently
    // ignore.
    return glGetUniformLocation(id_, name);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

}  // namespace engine
