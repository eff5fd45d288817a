/*
 * Scrolls a texture from absolute game time rather than summed steps, multiplying in double and
 * narrowing only the finished offset.
 */
#include "effects/rotatematerial.h"

#include "platform/core/engine.h"

namespace gy {

void rotatematerial::OnStart() { rend = GetComponent<MeshRenderer>(); }

void rotatematerial::OnFrame() {
  const double offset = engine().clock().gameSeconds * static_cast<double>(scrollSpeed);
  rend->material().SetTextureOffset(kTextureProperty, Vector2(static_cast<float>(offset), 0.0f));
}

}  // namespace gy
