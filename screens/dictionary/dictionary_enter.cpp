/*
 * Installs the dictionary screen's handler set into the context, either as the mode's own screen
 * or as a pop-up over another screen. As a pop-up, the handlers it replaces are saved in the
 * dictionary state and put back when the screen leaves. On entry the word list is looked up only
 * when the screen is not a pop-up. Leaving a pop-up restores the saved handlers and hides the word
 * entry box.
 */
#include "screens/dictionary/dictionary_enter.h"

#include <optional>

#include "core/app_context.h"
#include "core/word_entry_box.h"
#include "keypad/full_screen.h"
#include "screens/dictionary/dictionary_commands.h"
#include "screens/dictionary/dictionary_paint.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/entry_view.h"
#include "screens/dictionary/word_lookup.h"
#include "ui/marquee.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// Courseware changes are ignored while the dictionary handlers are installed.
void NoCoursewareChange(AppContext&, int) {}

bool IsPopup(const AppContext& ctx) { return ctx.dictionary && ctx.dictionary->popupShown; }

}  // namespace

bool EnterDictionaryScreen(AppContext& ctx, bool asMode) {
    ctx.pronunciationRange.end = 0;
    DictionaryState& state = EnsureDictionaryState(ctx);
    if (!asMode) {
        // Only the pop-up saves the handlers it replaces; as mode 3, state.underneath is left
        // untouched.
        state.underneath = ctx.handlers;
        state.popupShown = true;
    }
    StopMarquee(ctx, kMarqueeMeasureAgain);
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = DictionaryEnterLeave;
    h.paint = PaintDictionaryScreen;
    h.key = DictionaryKey;
    h.coursewareChanged = NoCoursewareChange;
    h.command = HandleDictionaryCommand;
    h.menuItems = DictionaryMenuItems;
    h.pen = DictionaryPen;
    return true;
}

bool InstallDictionaryScreen(AppContext& ctx) { return EnterDictionaryScreen(ctx, true); }

int DictionaryEnterLeave(AppContext& ctx, int enter) {
    StopMarquee(ctx, kMarqueeMeasureAgain);
    // A pop-up returns 0 on entry without any look-up.
    if (enter) return IsPopup(ctx) ? 0 : LookUpWord(ctx, std::nullopt, LookUpMode::List);
    if (IsPopup(ctx)) {
        DictionaryState& state = *ctx.dictionary;
        ctx.handlers = state.underneath;
        state.popupShown = false;
        HideWordEntryBox(ctx);
    }
    return 0;
}

void RestoreDisplayTransform(AppContext& ctx) {
    if (ctx.courseFile) SelectFontFace(ctx, ctx.courseFile->FontId());
    if (!ctx.dictionary) return;
    SelectDisplayTransform(ctx.textPainter, ctx.dictionary->savedTransformSet);
    ctx.textPainter.transformMode = ctx.dictionary->savedTransformMode;
    // Full screen is entered again only when displayMode is nonzero.
    if (ctx.displayMode != 0) EnterFullScreen(ctx);
}

}  // namespace vane
