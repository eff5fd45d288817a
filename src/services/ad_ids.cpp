#include "services/ad_ids.h"

#include "platform/instance.h"

namespace gy {

void AdIds::Awake() { ClaimInstance(_instance, *this); }

}  // namespace gy
