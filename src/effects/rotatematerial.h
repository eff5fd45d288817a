// rotatematerial: a scrolling texture. Every frame it sets the "_MainTex" offset of its
// renderer's material to (game time × scrollSpeed, 0). It works on the renderer's own copy
// of the material, so other objects that share the material do not scroll.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/render/render.h"

namespace gy {

class rotatematerial : public ComponentOf<rotatematerial> {
 public:
  static constexpr std::string_view kClassName = "rotatematerial";
  static constexpr std::string_view kTextureProperty = "_MainTex";

  float scrollSpeed = 0.5f;  // texture widths per second of game time
  Ref<MeshRenderer> rend;    // the renderer on the same object, taken at scene start

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace gy
