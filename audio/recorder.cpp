#include "audio/recorder.h"

namespace vane {

// The recorder arrives with the audio subsystem; no buffer is ever queued yet.
void RouteRecorderBuffer(AppContext&, std::int64_t) {}

}  // namespace vane
