#include "outdoor/prop_truck_animation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"

namespace gy {

void PropTruckAnimation::OnFrame() {
  Animator& animator = object().RequireComponent<Animator>();
  if (!animator.enabled()) return;
  const int sitIns = animator.TriggerCount(std::string(kSitIn));
  const int getOuts = animator.TriggerCount(std::string(kGetOut));
  if (sitIns != sitIns_ || getOuts != getOuts_) {
    playing_ = std::string(getOuts != getOuts_ ? kGetOut : kSitIn);
    sitIns_ = sitIns;
    getOuts_ = getOuts;
    progress_ = 0;
    animator.Play(playing_);
  }
  if (playing_.empty()) return;
  progress_ = std::min(1.0f, progress_ + engine().clock().frameSeconds / std::max(seconds, 0.01f));
  Pose();
}

void PropTruckAnimation::Pose() {
  if (object().childCount() == 0) return;
  // A smooth step, so the figure eases off and settles.
  const float s = progress_ * progress_ * (3 - 2 * progress_);
  const float t = playing_ == kSitIn ? s : 1 - s;
  // Round the door rather than through it: out sideways first, then up into the seat.
  const Vector3 across = outside + (seat - outside) * Vector3(t, 0, t);
  const float rise = (seat.y - outside.y) * std::clamp(t * 1.6f - 0.6f, 0.0f, 1.0f);
  object().GetChild(0).transform().SetLocalPosition({across.x, outside.y + rise, across.z});
}

}  // namespace gy
