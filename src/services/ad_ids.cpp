/*
 * Registers the component as the shared AdIds when it is created.
 */
#include "services/ad_ids.h"

#include "platform/core/instance.h"

namespace gy {

void AdIds::OnCreate() { ClaimInstance(_instance, *this); }

}  // namespace gy
