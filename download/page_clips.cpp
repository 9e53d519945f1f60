// The page's clips: downloaded to clip<n>.mp3 in the download-centre folder
// and played through the course audio slot, which the download centre does
// not otherwise use.
#include <algorithm>
#include <string>

#include "audio/audio_source.h"
#include "audio/companion_mp3_source.h"
#include "audio/mp3_source.h"
#include "audio/playback.h"
#include "core/app_context.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/requests.h"

namespace vane {

void StopClipPlayback(AppContext& ctx, bool deleteFiles) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || ctx.screenMode != kDownloadCentre) return;
    if (ctx.courseAudio) {
        ControlPlayback(ctx, 0);
        ClosePlayerSource(ctx, ctx.courseAudio);
        ctx.activeSource = nullptr;
        ctx.playbackState = PlaybackState::None;
    }
    if (!deleteFiles) return;
    // The body sink writes a clip file and the clip record until its transfer is cancelled.
    CancelTransfer(work->client, work->clipTransfer);
    // Only the clip files the download centre named itself are deleted.
    for (std::size_t i = 0; i < work->pageView.clipLines.size(); ++i) {
        ClipRecord clip;
        clip.index = static_cast<std::uint8_t>(i);
        ctx.host->Files().DeleteFile(work->folder + [&] {
            const std::string name = ClipFileName(clip);
            return std::u16string(name.begin(), name.end());
        }());
    }
    work->clip = ClipRecord{};
    work->clipLine = -1;
}

void StopClipPlayback(AppContext& ctx) { StopClipPlayback(ctx, true); }

void PlayClip(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || work->clip.state == 0) return;
    const std::string name = ClipFileName(work->clip);
    std::unique_ptr<Mp3Source> source = OpenMp3SourceAtPath(ctx, work->folder + std::u16string(name.begin(), name.end()));
    if (!source) return;
    ctx.courseAudio = std::move(source);
    ctx.activeSource = AttachPlayerSource(ctx, ctx.courseAudio.get(), 0);
    ctx.playbackState = ctx.activeSource != nullptr ? PlaybackState::Stopped : PlaybackState::None;
    PlayAudioRange(ctx, 0, ctx.courseAudio->GetDuration(0), 1);
}

void EndClipWait(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || work->pageView.message.text != kClipWaitText) return;
    work->pageView.message = PageMessage{};
    ctx.repaintFlags = repaint::kAll;
}

int ActivateClip(AppContext& ctx, int line, std::string_view url) {
    DownloadWork& work = *ctx.downloadWork;
    if (work.clipLine == line && work.clip.state != 0) {
        PlayAudioRange(ctx, 0, ctx.courseAudio ? ctx.courseAudio->GetDuration(0) : 0, 1);
        return kHandled;
    }
    StopClipPlayback(ctx, false);
    // The record is the body sink's while the clip's transfer runs.
    CancelTransfer(work.client, work.clipTransfer);
    if (work.clipLine != line) {
        const auto& lines = work.pageView.clipLines;
        const auto found = std::find(lines.begin(), lines.end(), line);
        if (found == lines.end()) return kHandled;
        work.clip = ClipRecord{};
        work.clip.index = static_cast<std::uint8_t>(found - lines.begin());
        work.clipLine = line;
    }
    SendRequest(ctx, url, {}, kRequestClip, 0);
    return kRepaint;
}

}  // namespace vane
