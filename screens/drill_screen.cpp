#include "screens/drill_screen.h"

namespace vane {

// The word-drill screen arrives on its own; until then no view has a
// centred line.
int GetDrillLineFont(AppContext&, std::int64_t) { return 0; }

}  // namespace vane
