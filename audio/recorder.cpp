/*
 * These are the program's own recorder operations over the AppContext. At most one VoiceRecorder
 * at a time lives in ctx.recorder and records into a file in the data folder. Once recording is
 * finished, the file is opened as a WavSource and bound to the global player. Creating always
 * destroys the previous recorder first, so an earlier recording's file and player binding are gone
 * before a new id is stamped. Destroying stops the player before the source it plays is closed.
 */
#include "audio/recorder.h"

#include <new>

#include "audio/voice_recorder.h"
#include "audio/wav_source.h"
#include "core/app_context.h"

namespace vane {
namespace {

constexpr std::u16string_view kRecordingFileName = u"qel_rec.wav";

constexpr VoiceRecorderOps kProgramRecorder{CreateRecorder, StopRecording, OpenRecordingForPlayback, PlayRecording,
                                            DestroyRecorder};

}  // namespace

const VoiceRecorderOps& VoiceRecorderOf(const AppContext& ctx) {
    return ctx.voiceRecorder ? *ctx.voiceRecorder : kProgramRecorder;
}

bool CreateRecorder(AppContext& ctx) {
    DestroyRecorder(ctx);
    // ++ctx.recordings gives each recorder a new id, so events stamped by an earlier recorder no
    // longer match Id(). If anything fails, the local pointer frees the recorder and ctx.recorder
    // stays empty, since DestroyRecorder has reset it.
    std::unique_ptr<VoiceRecorder> recorder(new (std::nothrow) VoiceRecorder(*ctx.host, ++ctx.recordings));
    if (!recorder) return false;
    if (recorder->Start(ctx.dataFolder + std::u16string(kRecordingFileName)) != kRecorderStarted) return false;
    ctx.recorder = std::move(recorder);
    return true;
}

void StopRecording(AppContext& ctx) {
    if (!ctx.recorder) return;
    ctx.recorder->Stop();
    ctx.recorder->Close();
}

bool OpenRecordingForPlayback(AppContext& ctx) {
    if (!ctx.recorder) return false;
    VoiceRecorder& recorder = *ctx.recorder;
    // Closing first releases the file handle before the same path is opened for reading. The
    // duration is also 0 when the header could not be written.
    recorder.Close();
    if (recorder.DurationMs() == 0) return false;
    // The previous playback source goes through ClosePlayerSource, so the player stops and unbinds
    // it if it was bound.
    ClosePlayerSource(ctx, recorder.playback);
    auto source = std::make_unique<WavSource>();
    if (!source->OpenFile(ctx.host->Files().Open(recorder.Path(), OpenMode::ReadExisting))) return false;
    recorder.playback = std::move(source);
    recorder.playable = true;
    if (ctx.globalPlayer) ctx.globalPlayer->Setup(recorder.playback.get(), 0);
    return true;
}

void PlayRecording(AppContext& ctx, bool start) {
    if (!ctx.globalPlayer) return;
    if (!start) {
        ctx.globalPlayer->Stop();
        return;
    }
    if (!ctx.recorder || !ctx.recorder->playable) return;
    ctx.globalPlayer->Setup(ctx.recorder->playback.get(), 0);
    // Play leaves the buffers queued with the device paused; Resume then starts them.
    if (ctx.globalPlayer->Play(0, kNoEndLimit) != 0) ctx.globalPlayer->Resume();
}

void DestroyRecorder(AppContext& ctx) {
    if (!ctx.recorder) return;
    VoiceRecorder& recorder = *ctx.recorder;
    recorder.Close();
    if (ctx.globalPlayer) ctx.globalPlayer->Stop();
    ClosePlayerSource(ctx, recorder.playback);
    // The file is deleted only after the source that reads it has been destroyed.
    ctx.host->Files().DeleteFile(recorder.Path());
    ctx.recorder.reset();
}

void RouteRecorderBuffer(AppContext& ctx, const UiEvent& event) {
    if (ctx.recorder && event.stamp == ctx.recorder->Id()) ctx.recorder->OnBufferDone();
}

bool IsCurrentRecording(const AppContext& ctx, std::uint32_t stamp, bool progress) {
    return ctx.recorder && ctx.recorder->Id() == stamp && (!progress || ctx.recorder->IsRecording());
}

}  // namespace vane
