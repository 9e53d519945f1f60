/*
 * Supplies the default set of screen handlers and resets the application context.
 * InstallDefaultHandlers fills each slot with a ReturnZero overload that does nothing, except
 * paint, which fills the drawing area with white, and coursewareChanged, which closes the course
 * file when opened is 0. ResetAppContext rebuilds ctx from defaults but keeps the host, profile,
 * settings, popup row filler, voice recorder and shell state, then installs these handlers.
 */
#include "core/app_context.h"

namespace vane {

int ReturnZero(AppContext&, int) { return 0; }
int ReturnZero(AppContext&, std::uint32_t, std::int64_t) { return 0; }
int ReturnZero(AppContext&, AudioEvent, std::uint32_t, PlaybackState) { return 0; }
int ReturnZero(AppContext&, CommandId) { return 0; }
int ReturnZero(AppContext&, MenuItemStates&) { return 0; }
int ReturnZero(AppContext&, int, int, int) { return 0; }

void PaintHomeBackground(AppContext& ctx, gfx::DeviceContext& dc) {
    const gfx::Rect background{0, 0, ctx.profile->drawWidth, ctx.profile->drawHeight};
    gfx::FillRect(dc, background, ctx.whiteBrush);
}

void HomeCoursewareChanged(AppContext& ctx, int opened) {
    if (opened == 0 && ctx.courseFile) CloseCourseFile(*ctx.courseFile);
}

void InstallDefaultHandlers(AppContext& ctx) {
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = ReturnZero;
    h.paint = PaintHomeBackground;
    h.key = ReturnZero;
    h.tick = ReturnZero;
    h.audioEvent = ReturnZero;
    h.coursewareChanged = HomeCoursewareChanged;
    h.command = ReturnZero;
    h.menuItems = ReturnZero;
    h.pen = ReturnZero;
    ctx.textViewHooks = {};
}

void ResetAppContext(AppContext& ctx) {
    // Stopped before the sources it may be reading are reset.
    ctx.globalPlayer.reset();
    Host* host = ctx.host;
    const ScreenProfile* profile = ctx.profile;
    const Settings* settings = ctx.settings;
    const PopupRowFiller popupRowFiller = ctx.popupRowFiller;
    const VoiceRecorderOps* voiceRecorder = ctx.voiceRecorder;
    ShellGlobals shell = std::move(ctx.shell);
    // Everything not saved above returns to its default, including the handlers, so
    // InstallDefaultHandlers must run afterwards.
    ctx = AppContext{};
    ctx.host = host;
    ctx.profile = profile;
    ctx.settings = settings;
    ctx.popupRowFiller = popupRowFiller;
    ctx.voiceRecorder = voiceRecorder;
    ctx.shell = std::move(shell);
    InstallDefaultHandlers(ctx);
}

}  // namespace vane
