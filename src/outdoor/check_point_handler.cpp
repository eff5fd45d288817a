/*
 * Makes the component reachable through its static instance once it starts.
 */
#include "outdoor/check_point_handler.h"

#include "platform/core/instance.h"

namespace gy {

void CheckPointHandler::OnStart() { PublishInstance(instance, *this); }

}  // namespace gy
