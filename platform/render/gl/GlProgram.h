#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace sp::gl {

// A linked vertex + fragment program with its uniform locations looked up once.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with `error` holding the compiler's or linker's log.
    bool build(const std::string& vertex, const std::string& fragment, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint loc(const char* name);

    void set(const char* n, int v) { glUniform1i(loc(n), v); }
    void set(const char* n, float v) { glUniform1f(loc(n), v); }
    void set(const char* n, const glm::vec2& v) { glUniform2fv(loc(n), 1, &v[0]); }
    void set(const char* n, const glm::vec3& v) { glUniform3fv(loc(n), 1, &v[0]); }
    void set(const char* n, const glm::vec4& v) { glUniform4fv(loc(n), 1, &v[0]); }
    void set(const char* n, const glm::mat4& v) {
        glUniformMatrix4fv(loc(n), 1, GL_FALSE, &v[0][0]);
    }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace sp::gl
