// The text screen's (reading and sentences) entry points that other parts call.
#pragma once

namespace vane {

struct AppContext;

// The display settings were confirmed: the screen lays its text out again
// (fontChanged 1 when the large-font setting changed) and keeps the
// settings in qel.cfg.
void RelayoutTextScreen(AppContext& ctx, int fontChanged);

}  // namespace vane
