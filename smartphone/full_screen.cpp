#include "smartphone/full_screen.h"

namespace vane {

// The keypad edition's window arrives with its front end; until then, as
// in the touch edition, the window stays as it is.
void EnterFullScreen(AppContext&) {}

void LeaveFullScreen(AppContext&) {}

}  // namespace vane
