#include "platform/desktop/scene_renderer.h"

#include "platform/desktop/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/desktop/procedural_texture.h"
#include "platform/desktop/window.h"

namespace gy::desktop {

namespace {

// The instance's attributes (locations 4 to 10) are laid out by GlMesh::DrawInstanced.
const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec4 iSurface;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
vec3 ToLinear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
out vec3 vOcclusion;
flat out vec4 vEmission;
flat out vec2 vSurface;
out vec3 vShadow;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  mat3 m = mat3(iModel);
  // Without shear the inverse transpose is the matrix with each column over its length squared.
  vec3 inv = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  vec3 n = m * (aNormal * inv);
  float len = length(n);
  vNormal = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  vWorld = world.xyz;
  vUv = aUv;
  if (iSurface.z > 0.0) {
    // Tiled: metres along the object's own axes (its scale applied, so the grain does not
    // stretch with the object, nor slide over it as it moves), on the plane the surface faces.
    vec3 size = vec3(length(m[0]), length(m[1]), length(m[2]));
    vec3 p = aPosition * size * iSurface.z;
    vec3 a = abs(aNormal / max(size, vec3(1e-6)));
    vUv = a.x >= a.y && a.x >= a.z ? p.zy : (a.y >= a.z ? p.xz : p.xy);
  }
  // A speck keeps its colour as given; a surface's colours are shaded in linear light.
  bool unlit = iEmission.w > 0.5;
  // iSurface.w lifts a surface texture's average back to the material's colour.
  vColor = unlit ? iColor : vec4(ToLinear(iColor.rgb) * iSurface.w, iColor.a);
  vOcclusion = aColor.rgb;
  vEmission = vec4(unlit ? vec3(0.0) : ToLinear(iEmission.rgb) * 2.0, iEmission.w);
  vSurface = iSurface.xy;
  // Looked up a little off the surface, so a surface does not shadow itself in stripes.
  vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uNormalOffset, 1.0)).xyz;
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in vec3 vOcclusion;
flat in vec4 vEmission;
flat in vec2 vSurface;
in vec3 vShadow;
uniform sampler2D uTex;
uniform int uUseTex;
uniform vec2 uOffset;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform float uExposure;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform int uHaze;
out vec4 fragColor;

// The sRGB curve from square roots (within half a step of 8 bits): pow costs a software
// rasteriser several times as much.
vec3 ToSrgb(vec3 c) {
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
}
vec3 Schlick(vec3 f0, vec3 f90, float cosine) {
  float k = 1.0 - cosine, k2 = k * k;
  return f0 + (f90 - f0) * (k2 * k2 * k);
}
// The fitted ACES curve: highlights roll off instead of clipping.
vec3 ToneMap(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
float SunVisible() {
  vec3 p = vShadow;
  if (uShadows == 0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float d = uShadowTexel;
#if SHADOW_TAPS == 4
  // Four taps on a turned square, each a 2x2 compare filtered by the hardware: an edge at
  // any angle softened over some four texels, so the map's texels do not show as steps.
  float s = (texture(uShadowMap, vec3(p.xy + vec2(-1.5, 0.5) * d, p.z)) +
             texture(uShadowMap, vec3(p.xy + vec2(0.5, 1.5) * d, p.z)) +
             texture(uShadowMap, vec3(p.xy + vec2(1.5, -0.5) * d, p.z)) +
             texture(uShadowMap, vec3(p.xy + vec2(-0.5, -1.5) * d, p.z))) * 0.25;
#else
  // Two taps half a texel either side, each a 2x2 compare filtered by the hardware: an
  // edge softened over some three texels for eight depth reads (a software rasteriser's
  // texture reads are most of a pixel's cost).
  float s = (texture(uShadowMap, vec3(p.xy - vec2(0.5 * d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(0.5 * d), p.z))) * 0.5;
#endif
  // Fade out towards the box's rim, so its end is not a line across the floor.
  vec2 rim = abs(p.xy * 2.0 - 1.0);
  return mix(s, 1.0, smoothstep(0.85, 1.0, max(rim.x, rim.y)));
}
void main() {
  if (vEmission.w > 0.5) {  // a speck: its colour as given, no light
    fragColor = vColor;
    return;
  }
  vec4 base = vColor;
  if (uUseTex != 0) base *= texture(uTex, vUv + uOffset);
  vec3 V = normalize(uEye - vWorld);
  vec3 N = normalize(vNormal);
  // The back of a plane, or a face of a mirrored object, lit as the side the eye sees.
  vec3 face = cross(dFdx(vWorld), dFdy(vWorld));
  if (dot(face, V) < 0.0) face = -face;
  if (dot(N, face) < 0.0) N = -N;
  float NdotL = max(dot(N, uToSun), 0.0);
  float sun = NdotL > 0.0 ? NdotL * SunVisible() : 0.0;
  float metallic = clamp(vSurface.x, 0.0, 1.0);
  float rough = clamp(vSurface.y, 0.05, 1.0);
  vec3 f0 = mix(vec3(0.04), base.rgb, metallic);
  vec3 H = normalize(uToSun + V);
  float shininess = clamp(2.0 / (rough * rough * rough * rough) - 2.0, 1.0, 4096.0);
  float NdotV = max(dot(N, V), 0.0);
  vec3 fresnel = Schlick(f0, vec3(1.0), max(dot(V, H), 0.0));
  vec3 highlight = fresnel * ((shininess + 8.0) / 25.1327 * pow(max(dot(N, H), 0.0), shininess));
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, N.y * 0.5 + 0.5) * vOcclusion;
  vec3 R = reflect(-V, N);
  vec3 seen = mix(uGroundAmbient, uSkyAmbient, R.y * 0.5 + 0.5) * vOcclusion;
  vec3 sheen = Schlick(f0, max(vec3(1.0 - rough), f0), NdotV);
  vec3 color = base.rgb * (1.0 - metallic) * (uSunColor * sun + ambient) + highlight * uSunColor * sun +
               sheen * seen * (1.0 - 0.7 * rough) + vEmission.rgb;
  vec3 shown = ToSrgb(ToneMap(color * uExposure));
  // Far away, the surface melts into the horizon's haze (in display colours, as the sky is).
  if (uHaze != 0) shown = mix(shown, uFogColor, uFog.z * smoothstep(uFog.x, uFog.y, length(uEye - vWorld)));
  fragColor = vec4(shown, base.a);
}
)";

const char* kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0)); }
)";

const char* kDepthFragment = R"(out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole view; each pixel's ray picks its sky colour.
const char* kSkyVertex = R"(out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only pixels nothing covers are shaded
}
)";

const char* kSkyFragment = R"(in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, dir.y))
                        : mix(uHorizon, uBelow, smoothstep(0.0, 0.2, -dir.y));
  c += vec3(1.0, 0.92, 0.75) * (0.35 * pow(max(dot(dir, uToSun), 0.0), 48.0));
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The sun of a fresh scene: pitched down 50°, turned 30° to the left; the direction its
// light travels.
glm::vec3 SunTravel() { return glm::normalize(EulerToQuaternion({50, -30, 0}) * kForward); }

// Light in linear units, with the exposure that shows a white floor in full sun near white
// and the shaded side of a grey box as a readable mid grey.
constexpr glm::vec3 kSunColor{2.45f, 2.33f, 2.15f};
constexpr glm::vec3 kSkyAmbient{0.55f, 0.62f, 0.75f};
constexpr glm::vec3 kGroundAmbient{0.30f, 0.27f, 0.24f};
constexpr float kExposure = 0.38f;
// Haze from 60 m, at most 70 % by 320 m.
constexpr glm::vec3 kFog{60, 320, 0.7f};

// A fixed hash of the speck index: the same burst every time.
float Unit(unsigned i, unsigned salt) {
  unsigned h = i * 2654435761u ^ (salt * 40503u + 0x9e3779b9u);
  h = (h ^ (h >> 15)) * 2246822519u;
  h ^= h >> 13;
  // The low 16 bits over 65535 give a value from 0 to 1, both ends included.
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// A model piece's own surface first, then its object's material's.
const std::string& TextureName(const DrawItem& item) {
  static const std::string kNone;
  if (item.texture != nullptr && !item.texture->empty()) return *item.texture;
  return item.material ? item.material->texture : kNone;
}

glm::vec2 OffsetOf(const DrawItem& item) {
  return item.material ? glm::vec2(item.material->GetTextureOffset("_MainTex")) : glm::vec2(0);
}

InstanceData Record(const DrawItem& item) {
  InstanceData d{};
  std::memcpy(d.model, glm::value_ptr(item.model), sizeof d.model);
  const Material& m = *item.material;
  // An untinted piece (rubber, glass, chrome) keeps its own colour, unless its object's colour
  // covers the whole model; its object's alpha still applies.
  const bool covered = !item.tinted && m.coversModel;
  const glm::vec3 paint = item.tinted || covered ? glm::vec3(m.color.r, m.color.g, m.color.b) : glm::vec3(1);
  const glm::vec3 own = covered ? glm::vec3(1) : glm::vec3(item.tint);
  const float color[4] = {paint.r * own.r, paint.g * own.g, paint.b * own.b, m.color.a * item.tint.a};
  std::memcpy(d.color, color, sizeof color);
  d.emission[0] = m.emission.r;
  d.emission[1] = m.emission.g;
  d.emission[2] = m.emission.b;
  d.emission[3] = item.unlit ? 1.0f : 0.0f;
  // A model's own metal and roughness, unless its object's look covers the whole model.
  const bool modelsMetal = item.ownMetal && !m.coversModel;
  d.surface[0] = modelsMetal ? item.metallic : m.metallic;
  d.surface[1] = modelsMetal ? item.roughness : m.roughness;
  const bool ownTexture = item.texture != nullptr && !item.texture->empty();
  d.surface[2] = std::max(ownTexture ? item.tiling : m.tiling, 0.0f);
  d.surface[3] = item.image == nullptr ? TextureGain(TextureName(item)) : 1.0f;
  return d;
}

// FNV-1a over what a view draws: equal keys, the same picture.
struct ViewHash {
  std::uint64_t value = 14695981039346656037ull;
  void AddBytes(const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&v, sizeof v);
  }
};

}  // namespace

std::vector<DrawBatch> GroupIntoBatches(std::vector<DrawItem>& items, const glm::vec3& eye) {
  const auto key = [](const DrawItem& i) {
    const glm::vec2 o = OffsetOf(i);
    return std::make_tuple(i.mesh, i.image, std::cref(TextureName(i)), o.x, o.y);
  };
  const auto near = [&](const DrawItem& i) { return glm::distance(i.bounds.centre(), eye); };
  std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
    const auto ka = key(a), kb = key(b);
    return ka < kb || (!(kb < ka) && near(a) < near(b));
  });
  std::vector<DrawBatch> batches;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const DrawItem& item = items[static_cast<std::size_t>(i)];
    if (batches.empty() || key(items[static_cast<std::size_t>(batches.back().first)]) != key(item)) {
      batches.push_back({item.mesh, TextureName(item), item.image, OffsetOf(item), i, 0});
    }
    ++batches.back().count;
  }
  return batches;
}

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
  for (const ShadowMap& map : shadow_maps_) {
    if (map.fbo != 0) glDeleteFramebuffers(1, &map.fbo);
    if (map.depth != 0) glDeleteTextures(1, &map.depth);
  }
  const GLuint buffers[] = {view_instances_, shadow_instances_};
  if (view_instances_ != 0) glDeleteBuffers(2, buffers);
  if (empty_vao_ != 0) glDeleteVertexArrays(1, &empty_vao_);
}

SceneQuality SceneRenderer::QualityFor(std::string_view renderer) {
  if (IsSoftwareRenderer(renderer)) return {1024, 2};
  return {2048, 4};
}

bool SceneRenderer::Init(std::string* error, SceneQuality quality) {
  if (quality.shadowMapSize < 16 || (quality.shadowTaps != 2 && quality.shadowTaps != 4)) {
    if (error) *error = "SceneRenderer: a shadow map of at least 16 texels and 2 or 4 taps";
    return false;
  }
  quality_ = quality;
  const std::string fragment = "#define SHADOW_TAPS " + std::to_string(quality.shadowTaps) + "\n" + kLitFragment;
  if (!lit_.Build(kLitVertex, fragment.c_str(), error) || !depth_.Build(kDepthVertex, kDepthFragment, error) ||
      !sky_.Build(kSkyVertex, kSkyFragment, error)) {
    return false;
  }
  for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere, PrimitiveType::Plane}) {
    auto mesh = std::make_unique<GlMesh>();
    mesh->Upload(BuildPrimitive(t));
    meshes_[t] = std::move(mesh);
  }
  glGenVertexArrays(1, &empty_vao_);
  GLuint buffers[2] = {};
  glGenBuffers(2, buffers);
  view_instances_ = buffers[0];
  shadow_instances_ = buffers[1];

  // The sun's depth, compared in the lookup (sampler2DShadow) and filtered over 2x2 texels.
  const unsigned previous = BoundFramebuffer();
  shadows_ = true;
  for (ShadowMap& map : shadow_maps_) {
    glGenTextures(1, &map.depth);
    glBindTexture(GL_TEXTURE_2D, map.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, quality_.shadowMapSize, quality_.shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &map.fbo);
    BindFramebuffer(map.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Without a usable depth target the scene is drawn unshadowed rather than not at all.
    shadows_ = shadows_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  BindFramebuffer(previous);
  return true;
}

const GlTexture& SceneRenderer::Texture(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  const TexturePixels px = MakeProceduralTexture(IsKnownTexture(name) ? name : "checker");
  GlTexture tex;
  tex.Upload(px.width, px.height, px.rgba.data(), /*repeat=*/true, /*smooth=*/true, /*mipmaps=*/true, /*srgb=*/true);
  return textures_.emplace(name, std::move(tex)).first->second;
}

void SceneRenderer::UploadInstances(unsigned buffer, const std::vector<DrawItem>& items, int first, int count) {
  records_.clear();
  for (int i = first; i < first + count; ++i) records_.push_back(Record(items[static_cast<std::size_t>(i)]));
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // A fresh store each frame, so the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records_.size() * sizeof(InstanceData)),
               records_.empty() ? nullptr : records_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches, unsigned buffer, bool depthOnly) {
  for (const DrawBatch& b : batches) {
    if (!depthOnly) {
      const bool textured = b.image != nullptr || !b.texture.empty();
      lit_.Set("uUseTex", textured ? 1 : 0);
      if (b.image != nullptr) {
        b.image->Bind(0);
      } else if (textured) {
        Texture(b.texture).Bind(0);
      }
      lit_.Set("uOffset", b.offset);
    }
    b.mesh->DrawInstanced(buffer, b.first, b.count);
    if (!depthOnly) ++last_batches_;
  }
}

void SceneRenderer::DrawShadowMap(ShadowMap& map, const ShadowBox& box, std::uint64_t castersKey) {
  const unsigned previous = BoundFramebuffer();
  BindFramebuffer(map.fbo);
  glViewport(0, 0, quality_.shadowMapSize, quality_.shadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // Pushed away from the sun by a slope-scaled step, so lit faces do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  depth_.Set("uViewProj", box.viewProjection);
  std::vector<DrawBatch> batches = GroupIntoBatches(casters_, glm::vec3(0));
  UploadInstances(shadow_instances_, casters_, 0, static_cast<int>(casters_.size()));
  DrawBatches(batches, shadow_instances_, /*depthOnly=*/true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  BindFramebuffer(previous);
  map.box = box;
  map.casters = castersKey;
  map.drawn = true;
}

std::uint64_t SceneRenderer::CastersKey(const ShadowBox& box) const {
  ViewHash h;
  h.Add(box.viewProjection);
  h.Add(casters_.size());
  for (const DrawItem& item : casters_) {
    h.Add(item.mesh);
    h.Add(Record(item));
  }
  return h.value;
}

void SceneRenderer::CollectParticles(const Engine& engine) {
  specks_.clear();
  speck_materials_.clear();
  const double now = engine.clock().gameSeconds;
  constexpr unsigned kSpecks = 48;
  std::vector<ParticleSystem*> systems = engine.FindComponents<ParticleSystem>();
  // The specks point at these materials: sized first, so they do not move while filled.
  speck_materials_.reserve(systems.size() * kSpecks);
  for (ParticleSystem* ps : systems) {
    if (!ps->isActiveAndEnabled() || !ps->isPlaying()) continue;
    const float duration = std::max(ps->duration, 0.05f);
    const float t = std::clamp(static_cast<float>((now - ps->startedAt()) / duration), 0.0f, 1.0f);
    const Vector3 origin = ps->transform().position();
    for (unsigned i = 0; i < kSpecks; ++i) {
      // Specks fly out on a sphere of directions, slow down and fall a little.
      const float z = Unit(i, 1) * 2 - 1, a = Unit(i, 2) * 6.2831853f;
      const float rxy = std::sqrt(std::max(0.0f, 1 - z * z));
      const Vector3 dir(rxy * std::cos(a), std::abs(z) * 0.8f + 0.2f, rxy * std::sin(a));
      const float speed = (1.5f + 2.0f * Unit(i, 3)) * ps->spread;
      const float travel = speed * (1 - (1 - t) * (1 - t));
      const Vector3 p = origin + dir * travel + Vector3(0, -0.8f * t * t, 0);
      const float size = ps->speckSize * (1 - 0.6f * t);
      Material& m = speck_materials_.emplace_back();
      m.color = ps->color;
      m.color.a *= 1 - t;
      const GlMesh* sphere = meshes_[PrimitiveType::Sphere].get();
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p), Vector3(size));
      specks_.push_back({sphere, nullptr, &m, model, TransformBounds(sphere->bounds(), model), /*unlit=*/true});
    }
  }
}

std::uint64_t SceneRenderer::ViewKey(int width, int height, const glm::mat4& viewProjection, const glm::vec3& eye,
                                     const Camera& cam) const {
  ViewHash h;
  h.Add(width);
  h.Add(height);
  h.Add(viewProjection);
  h.Add(eye);
  h.Add(cam.backgroundColor);
  h.Add(cam.sky);
  h.Add(shadows_);
  // The casters as they are and the map the view is lit by: a change of either shows.
  h.Add(casters_key_);
  h.Add(lit_by_);
  for (const std::vector<DrawItem>* list : {&opaque_, &see_through_, &specks_}) {
    h.Add(list->size());
    for (const DrawItem& item : *list) {
      h.Add(item.mesh);
      h.Add(item.image);
      h.Add(OffsetOf(item));
      const std::string& texture = TextureName(item);
      h.Add(texture.size());
      h.AddBytes(texture.data(), texture.size());
      h.Add(Record(item));
    }
  }
  return h.value;
}

bool SceneRenderer::Draw(const Engine& engine, const Rect& area, int drawableHeight,
                         std::optional<std::uint64_t> unlessKey) {
  const int keptDraws = last_draws_, keptBatches = last_batches_;
  last_draws_ = last_batches_ = last_culled_ = last_casters_ = 0;
  Camera* cam = MainCamera(engine);
  last_camera_ = cam;
  // GL's viewport counts from the bottom of the drawable.
  const GLint vx = static_cast<GLint>(area.x);
  const GLint vy = static_cast<GLint>(static_cast<float>(drawableHeight) - area.y - area.height);
  const GLsizei vw = static_cast<GLsizei>(area.width), vh = static_cast<GLsizei>(area.height);
  if (cam == nullptr || vw <= 0 || vh <= 0) {
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    last_view_key_ = 0;
    return true;
  }

  const Transform& ct = cam->transform();
  const Vector3 eye = ct.position();
  const Quaternion rot = ct.rotation();
  const glm::vec3 forward = rot * kForward, up = rot * kUp;
  // The engine's world is left-handed (z forward), so its view and projection are too.
  const glm::mat4 view = glm::lookAtLH(eye, eye + forward, up);
  const float nearPlane = std::max(cam->nearClipPlane, 0.001f);
  const float farPlane = std::max(cam->farClipPlane, nearPlane + 0.01f);
  const float aspect = area.width / area.height;
  const float fov = ViewFieldOfView(std::clamp(cam->fieldOfView, 1.0f, 179.0f), aspect);
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
  const glm::mat4 vp = proj * view;
  const glm::vec3 sunTravel = SunTravel();
  const ShadowBox box = FitShadowBox(eye, forward, up, fov, aspect, nearPlane, std::min(farPlane, kShadowDistance),
                                     sunTravel, quality_.shadowMapSize, /*reach=*/80);

  // What is in the view, and what throws a shadow into the sun's box; see-through surfaces
  // (a part's ghost) throw none.
  opaque_.clear();
  see_through_.clear();
  casters_.clear();
  const Frustum inView(vp), inSunBox(box.viewProjection);
  // The view's pixels per metre at a metre's distance, for a piece's size on screen.
  const float pixelsPerMetre = static_cast<float>(vh) * 0.5f / std::tan(glm::radians(fov) * 0.5f);
  const auto sort = [&](DrawItem item) {
    item.bounds = TransformBounds(item.mesh->bounds(), item.model);
    const bool opaque = item.material->color.a * item.tint.a >= 1;
    if (item.lowMesh != nullptr) {
      // The sun's map is a coarse picture of the casters: their low detail throws the same shadow.
      if (opaque && shadows_ && inSunBox.Intersects(item.bounds)) {
        DrawItem caster = item;
        caster.mesh = item.lowMesh;
        casters_.push_back(caster);
      }
      const float radius = glm::length(item.bounds.max - item.bounds.min) * 0.5f;
      const float distance = std::max(glm::length(item.bounds.centre() - glm::vec3(eye)) - radius, nearPlane);
      if (radius * pixelsPerMetre < kLowDetailBelowPixels * distance) item.mesh = item.lowMesh;
    } else if (opaque && shadows_ && inSunBox.Intersects(item.bounds)) {
      casters_.push_back(item);
    }
    if (!inView.Intersects(item.bounds)) {
      ++last_culled_;
      return;
    }
    (opaque ? opaque_ : see_through_).push_back(item);
  };
  const std::vector<MeshRenderer*> renderers = engine.FindComponents<MeshRenderer>();
  models_.BeginFrame(engine, renderers);
  for (MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled() || r->sharedMaterial == nullptr) continue;
    // Its model's pieces, each in its glTF material under the renderer's tint; without one,
    // its primitive.
    if (const std::vector<ModelCache::Piece>* pieces = models_.Pieces(engine, *r)) {
      for (const ModelCache::Piece& piece : *pieces) {
        DrawItem item{piece.mesh, piece.lowMesh, r->sharedMaterial.get(), piece.matrix, {}};
        item.tint = piece.baseColor;
        item.tinted = piece.tinted;
        item.ownMetal = piece.ownMetal;
        item.metallic = piece.metallic;
        item.roughness = piece.roughness;
        item.image = piece.texture;
        item.texture = piece.surface;
        item.tiling = piece.tiling;
        sort(item);
      }
      continue;
    }
    sort(DrawItem{meshes_[r->primitive].get(), nullptr, r->sharedMaterial.get(), r->transform().localToWorld(), {}});
  }
  last_casters_ = static_cast<int>(casters_.size());
  CollectParticles(engine);
  casters_key_ = shadows_ ? CastersKey(box) : 0;
  // While the view keeps changing, last frame's map lights it. This frame's is drawn first
  // when there is none, when its box no longer covers the view's slice well (a cut, a turn),
  // and when the frame before was still (its picture shown again): a lagged shadow would then
  // cost a second picture the frame after, to catch up.
  const ShadowMap& front = shadow_maps_[front_];
  const bool frontCovers = front.drawn && front.box.radius == box.radius &&
                           glm::length(front.box.centre - box.centre) <= 0.1f * box.radius;
  const bool lag = frontCovers && (drew_last_ || front.casters == casters_key_);
  lit_by_ = !shadows_ ? 0 : lag ? front.casters : casters_key_;
  last_view_key_ = ViewKey(vw, vh, vp, eye, *cam);
  if (unlessKey && *unlessKey == last_view_key_) {
    // The picture kept is this view's: what it drew still counts.
    last_draws_ = keptDraws;
    last_batches_ = keptBatches;
    drew_last_ = false;
    return false;
  }
  drew_last_ = true;
  glDisable(GL_CULL_FACE);  // mirrored scales and the plane's back are drawn too
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  if (shadows_ && !lag) DrawShadowMap(shadow_maps_[front_], box, casters_key_);
  const ShadowBox& lightBox = shadow_maps_[front_].box;

  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  const Color bg = cam->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // The open air's sky: the camera's colour overhead, paler at the horizon, which the haze
  // matches.
  const glm::vec3 zenith = Rgb(bg) * 0.9f;
  const glm::vec3 horizon = glm::mix(Rgb(bg), glm::vec3(1), 0.42f);
  const glm::vec3 below = glm::mix(horizon, glm::vec3(0.55f, 0.54f, 0.5f), 0.5f);

  lit_.Use();
  lit_.Set("uViewProj", vp);
  // Clip volume to the map's 0..1 texture and depth range.
  const glm::mat4 toMap = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
  lit_.Set("uShadowMatrix", toMap * lightBox.viewProjection);
  lit_.Set("uNormalOffset", lightBox.texelWorld * 1.5f);
  lit_.Set("uShadowTexel", 1.0f / static_cast<float>(quality_.shadowMapSize));
  lit_.Set("uShadows", shadows_ ? 1 : 0);
  lit_.Set("uTex", 0);
  lit_.Set("uShadowMap", 1);
  lit_.Set("uToSun", -sunTravel);
  lit_.Set("uSunColor", kSunColor);
  lit_.Set("uSkyAmbient", kSkyAmbient);
  lit_.Set("uGroundAmbient", kGroundAmbient);
  lit_.Set("uEye", glm::vec3(eye));
  lit_.Set("uExposure", kExposure);
  lit_.Set("uFogColor", horizon);
  lit_.Set("uFog", kFog);
  lit_.Set("uHaze", cam->sky ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_maps_[front_].depth);
  glActiveTexture(GL_TEXTURE0);

  // Opaque surfaces grouped into instanced draws, each group nearest first and the ground
  // planes' last, so the depth test spares shading what is hidden; then the sky where
  // nothing stands; then the see-through surfaces one by one, the farthest first, so each
  // blends over what lies behind it and hides nothing drawn after it.
  std::vector<DrawBatch> batches = GroupIntoBatches(opaque_, eye);
  const GlMesh* plane = meshes_[PrimitiveType::Plane].get();
  std::stable_partition(batches.begin(), batches.end(), [&](const DrawBatch& b) { return b.mesh != plane; });
  const auto distance = [&](const DrawItem& i) { return glm::length(i.bounds.centre() - glm::vec3(eye)); };
  std::stable_sort(see_through_.begin(), see_through_.end(),
                   [&](const DrawItem& a, const DrawItem& b) { return distance(a) > distance(b); });
  std::vector<DrawItem> all = opaque_;
  all.insert(all.end(), see_through_.begin(), see_through_.end());
  all.insert(all.end(), specks_.begin(), specks_.end());
  UploadInstances(view_instances_, all, 0, static_cast<int>(all.size()));
  DrawBatches(batches, view_instances_, false);

  if (cam->sky) {
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    sky_.Use();
    sky_.Set("uInvViewProj", glm::inverse(vp));
    sky_.Set("uEye", glm::vec3(eye));
    sky_.Set("uZenith", zenith);
    sky_.Set("uHorizon", horizon);
    sky_.Set("uBelow", below);
    sky_.Set("uToSun", -sunTravel);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_BLEND);
    lit_.Use();
  }

  glDepthMask(GL_FALSE);
  std::vector<DrawBatch> singles;
  for (std::size_t i = opaque_.size(); i < all.size(); ++i) {
    const DrawItem& item = all[i];
    singles.push_back({item.mesh, TextureName(item), item.image, OffsetOf(item), static_cast<int>(i), 1});
  }
  DrawBatches(singles, view_instances_, false);
  last_draws_ = static_cast<int>(all.size());
  // The next frame's map, while the view's pixels are being filled; kept as it is when
  // nothing that casts has moved.
  if (shadows_ && shadow_maps_[front_].casters != casters_key_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);  // not drawn into while bound for the view's lookups
    glActiveTexture(GL_TEXTURE0);
    front_ = 1 - front_;
    DrawShadowMap(shadow_maps_[front_], box, casters_key_);
    glViewport(vx, vy, vw, vh);  // the view's area, as the caller left it to us
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

}  // namespace gy::desktop
