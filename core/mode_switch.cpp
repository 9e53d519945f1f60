#include "core/mode_switch.h"

namespace vane {

// The screens behind the other modes are not built yet: every switch stays
// on the current screen.
int SwitchMode(AppContext&, int, int, int) { return 0; }

}  // namespace vane
