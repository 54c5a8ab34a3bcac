#pragma once
// A linked OpenGL program from GLSL sources without their #version line (the program puts
// gl::kGlslHeader before them), with uniforms looked up by name.
#include "platform/desktop/gl/gl.h"

#include <string>
#include <unordered_map>

#include "platform/core/math.h"

namespace engine::desktop {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // False (and an error in the log naming `label`) when a stage does not compile or link.
  bool Build(const char* label, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLuint Id() const { return program_; }

  void Set(const char* name, const Matrix4& m);
  void Set(const char* name, const glm::mat3& m);
  void Set(const char* name, Vector3 v);
  void Set(const char* name, Vector4 v);
  void Set(const char* name, float v);
  void Set(const char* name, int v);

 private:
  GLint Location(const char* name);
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::desktop
