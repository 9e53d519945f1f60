// The word-drill screen (mode 4): one word at a time from the learn, review
// or notes list, shown as far as its answer counter allows and graded by the
// learner, or a quiz among four; and the quick-memorise view, a whole list
// one word per row.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// Fills the slots of the screen; the installer of mode 4.
bool InstallDrillScreen(AppContext& ctx);

// The font of a view line the drill draws centred: 2 (large) for headword
// lines, 1 (normal) for explanation lines, 0 for the others and outside the
// drill screen.
int GetDrillLineFont(AppContext& ctx, std::int64_t line);

}  // namespace vane
