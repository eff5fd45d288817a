#include "effects/rotateobject.h"

#include "platform/game_object.h"

namespace gy {

void rotateobject::FixedUpdate() { transform().Rotate(kUp, speed, Space::Self); }

}  // namespace gy
