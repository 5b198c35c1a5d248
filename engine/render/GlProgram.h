#pragma once
// A linked GL shader program. Sources are written once for GL 3.3 core and GLES 3.0; the version
// line, and the precisions GLES wants, are put in front here.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not build.
    GlProgram(std::string_view vertex, std::string_view fragment, bool gles);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    static std::string header(bool gles);

    void use() const;
    void set(const char* name, int value) const;
    void set(const char* name, float value) const;
    void set(const char* name, const glm::vec2& value) const;
    void set(const char* name, const glm::vec3& value) const;
    void set(const char* name, const glm::vec4& value) const;
    void set(const char* name, const glm::mat4& value) const;
    void setArray(const char* name, const glm::vec4* values, int count) const;

private:
    int location(const char* name) const;

    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

} // namespace engine
