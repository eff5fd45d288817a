#include "effects/rotatematerial.h"

#include "platform/engine.h"

namespace gy {

void rotatematerial::Start() { rend = GetComponent<MeshRenderer>(); }

void rotatematerial::Update() {
  const double offset = engine().time().time * static_cast<double>(scrollSpeed);
  rend->material().SetTextureOffset(kTextureProperty, Vector2(static_cast<float>(offset), 0.0f));
}

}  // namespace gy
