// The one wave player of the program, owned by the application object: made
// when the main window is set up and destroyed, stopped and with its device
// thread joined, when the main window goes, before the host's queue.
#pragma once

#include <cstddef>

namespace vane {

struct AppContext;

constexpr std::size_t kGlobalPlayerBuffers = 50;

// Makes the player on a new wave output of the host; its notifications are
// posted to the host's queue as AudioNotify events stamped with their generation.
void ConstructGlobalPlayer(AppContext& ctx);
void DestroyGlobalPlayer(AppContext& ctx);

}  // namespace vane
