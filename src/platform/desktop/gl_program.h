// GlProgram: a compiled and linked GLSL program with its uniform locations looked up once.
// GlTexture: an owned RGBA texture. Both free their GL object when they go; they must be
// destroyed while the GL context is still current.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>

namespace gy::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles both stages (their sources without the #version line: this build's preamble goes
  // first) and links them; false with the driver's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void Use() const;
  unsigned id() const { return program_; }

  void Set(const char* name, const glm::mat4& m);
  void Set(const char* name, const glm::mat3& m);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec2& v);
  void Set(const char* name, float f);
  void Set(const char* name, int i);

 private:
  int Location(const char* name);
  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> locations_;
};

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // Uploads width × height RGBA pixels; `repeat` wraps the texture (scrolled materials);
  // `mipmaps` makes the smaller levels, so a surface seen far off or at a slant is filtered
  // instead of shimmering; `srgb` has the lookup return linear colours (for shading in
  // linear light).
  void Upload(int width, int height, const std::uint8_t* rgba, bool repeat = false, bool smooth = true,
              bool mipmaps = false, bool srgb = false);
  void Bind(int unit = 0) const;
  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace gy::desktop
