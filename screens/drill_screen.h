// The word-drill screen's entry points that other parts call.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// For a line of the drill screen's view drawn centred: 1 + the font index
// it is drawn in; 0 for every other line.
int GetDrillLineFont(AppContext& ctx, std::int64_t line);

}  // namespace vane
