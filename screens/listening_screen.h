// The listening-and-speaking screen's entry points that other parts call.
#pragma once

namespace vane {

struct AppContext;

// The listening settings were confirmed: the screen takes them on and
// keeps them in qel.cfg.
void ApplyListeningSettings(AppContext& ctx);

}  // namespace vane
