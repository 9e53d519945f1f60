// The front end both programs share: options, settings, the device map, the
// hand-over to a running program and the primary run on the desktop host,
// each for the edition the program is.
#pragma once

#include "profiles/screen_profile.h"

namespace vane {

// main() of the edition's program; returns the process's exit code.
int RunProgram(Edition edition, int argc, char** argv);

}  // namespace vane
