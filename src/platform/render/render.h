// What the renderer draws, as state: cameras, mesh renderers with their materials, particle
// effects. The headless core only holds it; the desktop client draws it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class Camera final : public ComponentOf<Camera> {
 public:
  static constexpr std::string_view kClassName = "Camera";
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;         // the enabled camera with the highest depth draws the scene
  Color backgroundColor = Color::Hex(0x314D79);
  // Open air: the background fades from `backgroundColor` overhead to a paler horizon, and
  // far surfaces into its haze. Off, the background is the plain colour (indoors, menus).
  bool sky = false;
};

// The camera the scene is drawn from: enabled, on an active object, highest depth (the
// first such in hierarchy order on a tie). Null when there is none.
Camera* MainCamera(const class Engine& engine);
// The same choice among `cameras` (in hierarchy order; gone ones are passed over): for a
// component that asks every frame and keeps its scene's cameras instead of searching every
// object of every scene each time.
Camera* MainCameraOf(const std::vector<Ref<Camera>>& cameras);

// The vertical field of view drawn for a camera's `fieldOfView` in a view of `aspect` (width
// over height): the camera's own at 16:9 and wider; wider for narrower views, so a portrait
// window still shows much of what a 16:9 one does across.
float ViewFieldOfView(float fieldOfView, float aspect);

// Where a world point lands in a view of `view` pixels drawn from `camera` as the window
// draws it: pixels from the top left (y down), and whether the point lies in front of the
// lens. A point behind it has its pixel mirrored through the view's middle, so it still
// says which side the point lies on.
struct ViewPoint {
  Vector2 pixel{0, 0};
  bool inFront = false;
  // In front and within the view.
  bool Within(Vector2 view) const {
    return inFront && pixel.x >= 0 && pixel.y >= 0 && pixel.x <= view.x && pixel.y <= view.y;
  }
};
ViewPoint ProjectToView(const Camera& camera, Vector2 view, Vector3 world);

struct Material {
  std::string name = "Default";
  Color color = Color::White();
  std::string texture;  // a named procedural texture of the client ("" = plain colour)
  // How often the texture repeats per metre of the surface, whatever the object's size, so a
  // 40 m floor and a 1 m box show the same grain; 0 stretches it once over the mesh's own
  // texture coordinates (a scrolled strip, a lathe's tyre tread).
  float tiling = 0;
  // The colour covers every piece of the object's model, those that keep their own colour
  // (rubber, glass, chrome) too: a part's bare look before it is fitted, one colour all over.
  bool coversModel = false;
  float metallic = 0;       // 0 paint, plastic, rubber, glass; 1 bare metal, tinted by `color`
  float roughness = 0.6f;   // 0 mirror-smooth, 1 chalk-dull: how wide the sun's highlight spreads
  Color emission = Color::Black();  // light of its own (lamps, signs), seen in shadow too
  std::map<std::string, Vector2, std::less<>> textureOffsets;

  Vector2 GetTextureOffset(std::string_view property) const {
    auto it = textureOffsets.find(property);
    return it == textureOffsets.end() ? Vector2(0) : it->second;
  }
  void SetTextureOffset(std::string_view property, Vector2 offset) { textureOffsets[std::string(property)] = offset; }
};

enum class PrimitiveType { Box, Cylinder, Sphere, Plane };

class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  static constexpr std::string_view kClassName = "MeshRenderer";
  // The visible stand-in, and the look itself when no model is named or it cannot be shown.
  PrimitiveType primitive = PrimitiveType::Box;
  // A model file's name ("car.glb", see model_catalog.h) and the node of it this object shows
  // ("": the file's whole default scene). Set from assets/models.json after the scene is built.
  std::string model;
  std::string node;
  // Shared between renderers until one asks for material(), which gives it a private copy,
  // so changing it (a texture scroll) does not change the others.
  std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
  Material& material() {
    if (!own_material_) {
      sharedMaterial = std::make_shared<Material>(*sharedMaterial);
      own_material_ = true;
    }
    return *sharedMaterial;
  }
  bool hasOwnMaterial() const { return own_material_; }

 private:
  bool own_material_ = false;
};

// A burst of particles: the client draws a visible burst while it plays.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
 public:
  static constexpr std::string_view kClassName = "ParticleSystem";
  bool playOnCreate = true;
  float duration = 2;  // seconds of game time
  Color color = Color::Hex(0xFFD54A);
  float speckSize = 0.14f;  // metres across at the start
  float spread = 1;         // how far the specks fly, as a share of a celebration's burst
  void OnCreate() override;
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const;
  double startedAt() const { return started_at_; }

 private:
  bool playing_ = false;
  double started_at_ = 0;
};

}  // namespace gy
