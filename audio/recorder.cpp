#include "audio/recorder.h"

#include "core/app_context.h"

namespace vane {
namespace {

bool CannotRecord(AppContext&) { return false; }
void NoRecording(AppContext&) {}
void NoPlayback(AppContext&, bool) {}

constexpr VoiceRecorderOps kNoRecorder{CannotRecord, NoRecording, CannotRecord, NoPlayback, NoRecording};

}  // namespace

const VoiceRecorderOps& VoiceRecorderOf(const AppContext& ctx) {
    return ctx.voiceRecorder ? *ctx.voiceRecorder : kNoRecorder;
}

// No buffer is ever queued until recording arrives.
void RouteRecorderBuffer(AppContext&, std::int64_t) {}

}  // namespace vane
