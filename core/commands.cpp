#include "core/commands.h"

#include "audio/playback.h"
#include "ui/marquee.h"

namespace vane {
namespace {

// Pause: the marquee stops and is measured again at the next paint; the
// listening screen pauses in its own way, every other screen stops playback.
int Pause(AppContext& ctx) {
    if (ctx.marquee.state != 0) StopMarquee(ctx, 0x8000);
    if (ctx.screenMode == kListeningScreen)
        ctx.handlers.command(ctx, cmd::kPause);
    else
        ControlPlayback(ctx, 0);
    return kHandled;
}

}  // namespace

int HandleMenuCommand(AppContext& ctx, CommandId id) {
    ctx.pressedButton = kNoButton;
    return HandleCommand(ctx, id);
}

// The shell's own commands (back, lists, volume, help, pages, About) arrive
// with the shell screens; until then every command but pause goes to the screen.
int HandleCommand(AppContext& ctx, CommandId id) {
    if (id == cmd::kPause) return Pause(ctx);
    return ctx.handlers.command(ctx, id);
}

}  // namespace vane
