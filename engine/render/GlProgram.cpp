/*
 * Builds a shader program from two source texts and sets its uniforms by name. The constructor
 * compiles both stages, links them and throws with GL's log if any step fails, so an object that
 * exists has linked. Uniform setters go through a cache of locations and write to whichever
 * program is current, so use has to come before set.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace engine {

namespace {

// Returns a shader the caller must delete; on failure the log is read before the shader is
// deleted, then thrown.
GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

} // namespace

// GLSL wants the version line ahead of all other code, so sources and their defines must come
// without one.
std::string GlProgram::header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                : "#version 330 core\n";
}

GlProgram::GlProgram(std::string_view vertex, std::string_view fragment, bool gles) {
    const std::string prefix = header(gles);
    GLuint vs = compile(GL_VERTEX_SHADER, prefix + std::string(vertex));
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the finished vertex shader has
        // to be freed here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion and live on until the program itself goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader link: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::use() const { glUseProgram(id_); }

// Names the program lacks are cached as -1 too, and glUniform calls silently ignore that location.
int GlProgram::location(const char* name) const {
    auto it = locations_.find(name);
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void GlProgram::set(const char* name, int value) const { glUniform1i(location(name), value); }
void GlProgram::set(const char* name, float value) const { glUniform1f(location(name), value); }
void GlProgram::set(const char* name, const glm::vec2& value) const {
    glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec3& value) const {
    glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec4& value) const {
    glUniform4fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
// The count check also keeps values[0] from being touched when the array is empty.
void GlProgram::setArray(const char* name, const glm::vec4* values, int count) const {
    if (count > 0) glUniform4fv(location(name), count, glm::value_ptr(values[0]));
}

} // namespace engine
