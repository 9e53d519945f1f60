// The voice recorder: the learner's own voice recorded and played back
// beside the sentence. Recording itself arrives later; until then the
// program's recorder cannot start, and the listening screen says so.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// The recorder's operations as the listening screen calls them. The
// program's own set is used unless AppContext::voiceRecorder names another.
struct VoiceRecorderOps {
    bool (*create)(AppContext&);            // starts recording; false when it cannot
    void (*stop)(AppContext&);              // ends recording; the finished event follows
    bool (*openForPlayback)(AppContext&);   // false when nothing was recorded
    void (*play)(AppContext&, bool start);  // plays the recording, or stops it
    void (*destroy)(AppContext&);
};

const VoiceRecorderOps& VoiceRecorderOf(const AppContext& ctx);

void RouteRecorderBuffer(AppContext& ctx, std::int64_t bufferToken);

}  // namespace vane
