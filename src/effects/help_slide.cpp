#include "effects/help_slide.h"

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
  // Unscaled, like a UI animation: a paused game still shows its panel move.
  const float step = engine().clock().unscaledFrameSeconds / std::max(seconds, 0.01f);
  collapsed_ = std::clamp(open ? collapsed_ - step : collapsed_ + step, 0.0f, 1.0f);
  offset_ = -collapsed_ * (open_ + length - shown);
  (collapseUp ? rect.anchoredPosition.y : rect.anchoredPosition.x) = open_ + offset_;
  // On a narrow canvas the panel stands elsewhere (under the top bar) and slides as far, or
  // until `compactShown` of it stays below its place there.
  const float compactDistance = compactShown < 0 ? open_ + length - shown : length - compactShown;
  (collapseUp ? rect.compact.anchoredPosition.y : rect.compact.anchoredPosition.x) =
      compactOpen_ - collapsed_ * compactDistance;
  closeButton->SetActive(open);
  openButton->SetActive(!open);
}

}  // namespace gy
