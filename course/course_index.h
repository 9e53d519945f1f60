// The courseware library index qelkj.dat.
#pragma once

namespace vane {

struct AppContext;

// Marks the index stale so that the next storage scan rebuilds it.
void InvalidateCourseIndex(AppContext& ctx);

}  // namespace vane
