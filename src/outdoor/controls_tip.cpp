/*
 * Matches the help line to the active controls, driving first if both are.
 */
#include "outdoor/controls_tip.h"

#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace gy {

void ControlsTip::OnFrame() {
  const std::string* text = nullptr;
  if (driving && driving->activeInHierarchy()) text = &driveText;
  else if (walking && walking->activeInHierarchy()) text = &walkText;
  if (text == nullptr || !line) return;
  // Written only when the text differs.
  if (line->text != *text) line->text = *text;
}

}  // namespace gy
