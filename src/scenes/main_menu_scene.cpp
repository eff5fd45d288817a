#include "scenes/main_menu_scene.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gy {

// PLACEHOLDER: a canvas with a title, so the splash has a scene to load. The real menu
// (menu manager, level list, vehicle store) replaces this builder.
void BuildMainMenuScene(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();

  GameObject& title = scene.CreateObject("Title", &canvas);
  title.AddComponent<RectTransform>().Anchored({0.5f, 0.3f}, {0, 0}, {800, 120});
  auto& text = title.AddComponent<Text>();
  text.text = "Gearyard";
  text.fontSize = 72;
  text.bold = true;
}

}  // namespace gy
