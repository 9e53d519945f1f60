#include "core/message_box.h"

#include <utility>

#include "core/app_context.h"
#include "core/main_window.h"
#include "core/message_table.h"

namespace vane {

namespace {

MessageBoxKind BoxKind(int kind) {
    switch (kind) {
    case kMessageInfo: return MessageBoxKind::Information;
    case kMessageWarning: return MessageBoxKind::Warning;
    case kMessageQuestion: return MessageBoxKind::Question;
    default: return MessageBoxKind::Plain;
    }
}

// While the program sets up, its back buffer is made but no event draws
// into it yet (it has no device context of its own until set-up ends): a
// box then stands over the screen it speaks of (the home screen, or the
// courseware being opened), drawn as it stands, never over an empty window.
// The handler's own repaint request is kept; nothing is drawn while a paint
// or a measuring runs.
void DrawScreenUnderStartupBox(AppContext& ctx) {
    if (!ctx.shell.backBuffer || ctx.shell.backBufferDc) return;
    if (ctx.textPainter.drawDc || ctx.textPainter.measureDc) return;
    gfx::DeviceContext dc(ctx.shell.backBuffer.get());
    dc.transparentText = true;
    const std::int32_t flags = ctx.repaintFlags;
    ctx.repaintFlags = repaint::kAll;
    PaintScreen(ctx, dc);
    ctx.repaintFlags = flags;
    ctx.host->InvalidateWindow();
}

// Shows one box synchronously, counted as a modal box while it is open.
bool RunBox(AppContext& ctx, const MessageBoxRequest& request) {
    DrawScreenUnderStartupBox(ctx);
    ++ctx.modalBoxOpen;
    const bool yes = ctx.host->ShowMessageBox(request);
    --ctx.modalBoxOpen;
    return yes;
}

}  // namespace

int ShowMessage(AppContext& ctx, std::u16string_view text, int kind) {
    MessageBoxRequest request{std::u16string(text), std::u16string(kProductTitle), BoxKind(kind),
                              true};
    if (ctx.shell.messageBoxOpen) {
        // Raised from inside the open box's loop (a timer, a posted event).
        if (request.kind != MessageBoxKind::Question)
            ctx.shell.pendingMessages.push_back(std::move(request));
        return 0;
    }
    ctx.shell.messageBoxOpen = true;
    const bool yes = RunBox(ctx, request);
    // Boxes queued meanwhile, in order; those they queue in turn come after them.
    while (!ctx.shell.pendingMessages.empty()) {
        const MessageBoxRequest pending = std::move(ctx.shell.pendingMessages.front());
        ctx.shell.pendingMessages.pop_front();
        RunBox(ctx, pending);
    }
    ctx.shell.messageBoxOpen = false;
    return request.kind == MessageBoxKind::Question && yes ? 1 : 0;
}

void ShowStartupError(AppContext& ctx, std::u16string_view text) {
    RunBox(ctx, {std::u16string(text), std::u16string(kProductTitle), MessageBoxKind::Warning,
                 false});
}

}  // namespace vane
