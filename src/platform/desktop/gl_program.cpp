/*
 * Turns shader text into a linked GL program and pixel bytes into a 2D texture, each owned by an
 * object that deletes it. Build has to succeed before Use, and Use has to come before Set, because
 * glUniform calls write to whichever program is current. Every Set finds its uniform through
 * Location, which asks the driver once per name. In both classes an id of 0 means nothing is
 * owned, and the destructors and texture moves rely on that.
 */
#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_api.h"


#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

namespace gy::desktop {

namespace {
// Shaders are written without their first lines: the preamble names the GLSL of this build.
unsigned Compile(GLenum stage, const char* source, std::string* error) {
  const GLuint s = glCreateShader(stage);
  // GL joins the two strings in order, so the #version line comes first, as GLSL demands. The null
  // lengths below mean both strings must be zero-terminated.
  const char* parts[] = {kShaderPreamble, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminator. With no log at all, the one zeroed char still
    // reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vs == 0) return false;
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

// A name the program doesn't use gives -1, which is cached too; glUniform calls silently ignore
// that location.
int GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, float f) { glUniform1f(Location(name), f); }
void GlProgram::Set(const char* name, int i) { glUniform1i(Location(name), i); }

GlTexture::~GlTexture() {
  if (id_ != 0) glDeleteTextures(1, &id_);
}

// The source keeps its size but gives up its id, so its destructor frees nothing.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  // Without this test, assigning a texture to itself would delete it.
  if (this != &other) {
    if (id_ != 0) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void GlTexture::Upload(int width, int height, const std::uint8_t* rgba, bool repeat, bool smooth, bool mipmaps,
                       bool srgb) {
  // A second upload keeps the id and replaces the pixels and size.
  if (id_ == 0) glGenTextures(1, &id_);
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // GL's default minifying filter needs mipmaps, and a texture without them would be incomplete,
  // so a plain filter is set in that case. Smooth with mipmaps blends between two levels;
  // unsmoothed takes the nearest texel of the nearest level.
  const GLint minFilter = !mipmaps ? filter : smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Takes a unit index, the same number the sampler uniform is set to, and leaves that unit active
// for later binds.
void GlTexture::Bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace gy::desktop
