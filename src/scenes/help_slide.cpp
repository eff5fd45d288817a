#include "scenes/help_slide.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"
#include "platform/ui/rect_transform.h"

namespace gy {

void HelpSlide::OnStart() {
  const RectTransform& rect = object().RequireComponent<RectTransform>();
  open_ = collapseUp ? rect.anchoredPosition.y : rect.anchoredPosition.x;
  compactOpen_ = collapseUp ? rect.compact.anchoredPosition.y : rect.compact.anchoredPosition.x;
}

void HelpSlide::OnFrame() {
  const bool open = object().RequireComponent<Animator>().GetBool(std::string(kFlag)) == openWhen;
  RectTransform& rect = object().RequireComponent<RectTransform>();
  const float length = collapseUp ? rect.sizeDelta.y : rect.sizeDelta.x;
  const float target = open ? 0 : -(open_ + length - shown);
  // Unscaled, like a UI animation: a paused game still shows its panel move.
  const float step = length / std::max(seconds, 0.01f) * engine().clock().unscaledFrameSeconds;
  offset_ += std::clamp(target - offset_, -step, step);
  (collapseUp ? rect.anchoredPosition.y : rect.anchoredPosition.x) = open_ + offset_;
  // On a narrow canvas the panel stands elsewhere (under the top bar) and slides as far.
  (collapseUp ? rect.compact.anchoredPosition.y : rect.compact.anchoredPosition.x) = compactOpen_ + offset_;
  closeButton->SetActive(open);
  openButton->SetActive(!open);
}

}  // namespace gy
