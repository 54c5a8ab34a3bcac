/*
 * Compiles and links a vertex and a fragment stage into one program and sets its uniforms by name.
 * Build comes first; each Set finds its uniform through Location, which remembers the answer. Use
 * must be called before Set, because glUniform calls write to the program in use.
 */
#include "platform/desktop/gl/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"

namespace engine::desktop {
namespace {

// The stage's source after the version and precision lines of this OpenGL.
GLuint Compile(const char* label, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  // The version line must open the source, so the header goes first; null lengths mean both
  // strings are zero-terminated.
  const char* sources[] = {gl::kGlslHeader, source};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error(std::string("Shader ") + label + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

bool Shader::Build(const char* label, const char* vertexSource, const char* fragmentSource) {
  // Both stages are compiled before the check, so one run logs the errors of both.
  GLuint vs = Compile(label, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // This only marks the shaders for deletion: they live on while attached to the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(program_, sizeof info, nullptr, info);
    Log::Error(std::string("Shader ") + label + " does not link: " + info);
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the program again.
    program_ = 0;
    return false;
  }
  return true;
}

GLint Shader::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // A name that is no active uniform gives -1, which is cached too and which glUniform silently
  // ignores.
  GLint location = glGetUniformLocation(program_, name);
  locations_.emplace(name, location);
  return location;
}

// GL_FALSE means no transposing: glm already stores matrices by column, as OpenGL reads them.
void Shader::Set(const char* name, const Matrix4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void Shader::Set(const char* name, Vector4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void Shader::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void Shader::Set(const char* name, int v) { glUniform1i(Location(name), v); }

}  // namespace engine::desktop
