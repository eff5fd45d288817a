#include "app/program.h"

namespace gy {

int RunProgram(int, char**) { return 0; }

}  // namespace gy
