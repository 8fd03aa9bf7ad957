// The column-to-JSON maps are built when the module starts.
#include "integration/MapasJSON.h"
#include "shell/Startup.h"

namespace pistagem::integration {

PISTAGEM_UNIT_INIT(200, &CriaMapasJSON);

} // namespace pistagem::integration
