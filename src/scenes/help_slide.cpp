/*
 * Moves the panel sideways each frame towards the place its Animator flag asks for, as an offset
 * from the x that OnStart must have read first.
 */
#include "scenes/help_slide.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"
#include "platform/ui/rect_transform.h"

namespace gy {

void HelpSlide::OnStart() { openX_ = object().RequireComponent<RectTransform>().anchoredPosition.x; }

void HelpSlide::OnFrame() {
  const bool open = object().RequireComponent<Animator>().GetBool(std::string(kFlag));
  RectTransform& rect = object().RequireComponent<RectTransform>();
  // With openX_ 20, width 400 and shown 70 the target is -350, so x ends at -330 and x plus the
  // width at 70.
  const float target = open ? 0 : -(openX_ + rect.sizeDelta.x - shown);
  // Unscaled, like a UI animation: a paused game still shows its panel move.
  const float step = rect.sizeDelta.x / std::max(seconds, 0.01f) * engine().clock().unscaledFrameSeconds;
  // The clamp stops the last step exactly on the target, and a flag flipped mid-slide turns the
  // panel back from where it is.
  offset_ += std::clamp(target - offset_, -step, step);
  rect.anchoredPosition.x = openX_ + offset_;
  closeButton->SetActive(open);
  openButton->SetActive(!open);
}

}  // namespace gy
