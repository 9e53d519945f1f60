// The voice recorder's buffer notifications.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

void RouteRecorderBuffer(AppContext& ctx, std::int64_t bufferToken);

}  // namespace vane
