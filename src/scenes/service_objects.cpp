#include "scenes/service_objects.h"

namespace gy {

// The ads-and-services facade and the components that share its object are created here and
// survive every scene change; nothing is created yet.
void BuildServiceObjects(Scene& /*scene*/) {}

}  // namespace gy
