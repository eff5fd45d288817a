#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/gl_api.h"


#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/desktop/procedural_texture.h"
#include "platform/core/engine.h"

namespace gy::desktop {

namespace {

const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormal * aNormal;
  vUv = aUv;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUseTex;
uniform vec2 uOffset;
uniform vec3 uLightDir;
uniform float uAmbient;
uniform int uUnlit;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  if (uUseTex != 0) base *= texture(uTex, vUv + uOffset);
  float light = 1.0;
  if (uUnlit == 0) {
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    light = uAmbient + (1.0 - uAmbient) * diffuse;
  }
  fragColor = vec4(base.rgb * light, base.a);
}
)";

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A fixed hash of the speck index: the same burst every time.
float Unit(unsigned i, unsigned salt) {
  unsigned h = i * 2654435761u ^ (salt * 40503u + 0x9e3779b9u);
  h = (h ^ (h >> 15)) * 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(std::string* error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere, PrimitiveType::Plane}) {
    auto mesh = std::make_unique<GlMesh>();
    mesh->Upload(BuildPrimitive(t));
    meshes_[t] = std::move(mesh);
  }
  return true;
}

const GlTexture& SceneRenderer::Texture(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  const TexturePixels px = MakeProceduralTexture(name);
  GlTexture tex;
  tex.Upload(px.width, px.height, px.rgba.data(), /*repeat=*/true);
  return textures_.emplace(name, std::move(tex)).first->second;
}

void SceneRenderer::Draw(const Engine& engine, const Rect& area, int drawableHeight) {
  last_draws_ = 0;
  Camera* cam = MainCamera(engine);
  last_camera_ = cam;
  // GL's viewport counts from the bottom of the drawable.
  const GLint vx = static_cast<GLint>(area.x);
  const GLint vy = static_cast<GLint>(static_cast<float>(drawableHeight) - area.y - area.height);
  const GLsizei vw = static_cast<GLsizei>(area.width), vh = static_cast<GLsizei>(area.height);
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  const Color bg = cam ? cam->backgroundColor : Color::Black();
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cam == nullptr || vw <= 0 || vh <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }

  const Transform& ct = cam->transform();
  const Vector3 eye = ct.position();
  const Quaternion rot = ct.rotation();
  // The engine's world is left-handed (z forward), so its view and projection are too.
  const glm::mat4 view = glm::lookAtLH(eye, eye + rot * kForward, rot * kUp);
  const float nearPlane = std::max(cam->nearClipPlane, 0.001f);
  const float farPlane = std::max(cam->farClipPlane, nearPlane + 0.01f);
  const float aspect = area.width / area.height;
  const float fov = ViewFieldOfView(std::clamp(cam->fieldOfView, 1.0f, 179.0f), aspect);
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
  const glm::mat4 vp = proj * view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // mirrored scales and the plane's back are drawn too
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  // The sun of a fresh scene: pitched down 50°, turned 30° to the left.
  program_.Set("uLightDir", glm::normalize(EulerToQuaternion({50, -30, 0}) * kForward));
  program_.Set("uAmbient", 0.38f);
  program_.Set("uUnlit", 0);
  program_.Set("uTex", 0);

  // Opaque first, then see-through materials, so what lies behind them is already drawn.
  std::vector<MeshRenderer*> renderers = engine.FindComponents<MeshRenderer>();
  std::stable_partition(renderers.begin(), renderers.end(),
                        [](MeshRenderer* r) { return r->sharedMaterial == nullptr || r->sharedMaterial->color.a >= 1; });
  models_.BeginFrame(engine, renderers);
  for (MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled() || r->sharedMaterial == nullptr) continue;
    const Material& m = *r->sharedMaterial;
    // Its model's pieces, each with its glTF material; without one, its primitive.
    const std::vector<ModelCache::Piece>* pieces = models_.Pieces(engine, *r);
    const std::size_t count = pieces != nullptr ? pieces->size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
      const ModelCache::Piece* piece = pieces != nullptr ? &(*pieces)[i] : nullptr;
      const glm::mat4 model = piece != nullptr ? piece->matrix : r->transform().localToWorld();
      program_.Set("uMvp", vp * model);
      program_.Set("uNormal", glm::transpose(glm::inverse(glm::mat3(model))));
      // An untinted piece keeps its colour; a see-through object's alpha still applies.
      const glm::vec4 tint = piece != nullptr && !piece->tinted ? glm::vec4(1, 1, 1, m.color.a) : ToVec(m.color);
      program_.Set("uColor", tint * (piece != nullptr ? piece->baseColor : glm::vec4(1)));
      const bool textured = piece != nullptr ? piece->texture != nullptr : !m.texture.empty();
      program_.Set("uUseTex", textured ? 1 : 0);
      if (piece != nullptr && textured) piece->texture->Bind(0);
      if (piece == nullptr && textured) Texture(IsKnownTexture(m.texture) ? m.texture : "checker").Bind(0);
      program_.Set("uOffset", m.GetTextureOffset("_MainTex"));
      // A see-through surface (a ghost of a part) hides nothing drawn after it.
      glDepthMask(m.color.a >= 1 ? GL_TRUE : GL_FALSE);
      if (piece != nullptr) {
        piece->mesh->Draw();
      } else {
        meshes_[r->primitive]->Draw();
      }
      ++last_draws_;
    }
  }
  glDepthMask(GL_TRUE);
  DrawParticles(engine, vp);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawParticles(const Engine& engine, const glm::mat4& vp) {
  program_.Set("uUnlit", 1);
  program_.Set("uUseTex", 0);
  program_.Set("uOffset", glm::vec2(0));
  glDepthMask(GL_FALSE);
  const double now = engine.clock().gameSeconds;
  for (ParticleSystem* ps : engine.FindComponents<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || !ps->isPlaying()) continue;
    const float duration = std::max(ps->duration, 0.05f);
    const float t = std::clamp(static_cast<float>((now - ps->startedAt()) / duration), 0.0f, 1.0f);
    const Vector3 origin = ps->transform().position();
    constexpr unsigned kSpecks = 48;
    for (unsigned i = 0; i < kSpecks; ++i) {
      // Specks fly out on a sphere of directions, slow down and fall a little.
      const float z = Unit(i, 1) * 2 - 1, a = Unit(i, 2) * 6.2831853f;
      const float rxy = std::sqrt(std::max(0.0f, 1 - z * z));
      const Vector3 dir(rxy * std::cos(a), std::abs(z) * 0.8f + 0.2f, rxy * std::sin(a));
      const float speed = (1.5f + 2.0f * Unit(i, 3)) * ps->spread;
      const float travel = speed * (1 - (1 - t) * (1 - t));
      const Vector3 p = origin + dir * travel + Vector3(0, -0.8f * t * t, 0);
      const float size = ps->speckSize * (1 - 0.6f * t);
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p), Vector3(size));
      Color c = ps->color;
      c.a *= 1 - t;
      program_.Set("uMvp", vp * model);
      program_.Set("uNormal", glm::mat3(1));
      program_.Set("uColor", ToVec(c));
      meshes_[PrimitiveType::Sphere]->Draw();
      ++last_draws_;
    }
  }
  glDepthMask(GL_TRUE);
}

}  // namespace gy::desktop
