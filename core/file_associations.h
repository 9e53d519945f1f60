// The desktop's file associations for courseware and packages.
#pragma once

namespace vane {

struct AppContext;

void RegisterFileAssociations(AppContext& ctx);

}  // namespace vane
