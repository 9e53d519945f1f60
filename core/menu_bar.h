// The soft-key menu bars of the screens and lists.
#pragma once

namespace vane {

struct AppContext;

// Shows (1) or hides (0) the current mode's menu bar; 0 on success.
int ShowScreenMenuBar(AppContext& ctx, int show);
// On activation: shows the bar of whatever is on top (list, word entry, screen).
void ShowTopMenuBar(AppContext& ctx);

}  // namespace vane
