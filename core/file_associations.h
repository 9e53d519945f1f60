// The desktop's file associations for courseware and packages.
#pragma once

namespace vane {

struct AppContext;

// Registers the courseware type, then the package type, for the running
// program; written at every start, so a moved program repairs them.
void RegisterFileAssociations(AppContext& ctx);

}  // namespace vane
