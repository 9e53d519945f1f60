/*
 * Routes stylus input on the listening screen. ListeningPen first tests the toolbar row, where
 * ToolbarPen arms a button on pen-down and runs its command on pen-up only over that same button.
 * Off the row, a pen-down on the sentence bar jumps to the tapped sentence. Any other tap goes
 * through TextTap to whichever view the text area is showing, in the same order DrawTextArea picks
 * them. s.pressedButton is cleared whenever the pen leaves the toolbar or lands on a dead spot,
 * and handlers add repaint bits to ctx.repaintFlags before returning kRepaint, kHandled or
 * kNotHandled.
 */
#include "screens/listening/listening_pen.h"

#include "screens/listening/listening_playback.h"
#include "screens/listening/listening_screen.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

// A disabled button ignores taps, except the toggles whose 0 means off.
bool ButtonTakesTaps(const ListeningState& s, int command) {
    const auto button = static_cast<std::size_t>(command);
    return s.toolbar[button] != 0 || button == listening_button::kRepeatOne ||
           button == listening_button::kContent || button == listening_button::kAB;
}

// A pen-down records the button in both the screen state and ctx.pressedButton, which DrawToolbar
// checks. A pen-up over a different button clears the press without running anything.
int ToolbarPen(AppContext& ctx, int command, int down) {
    ListeningState& s = ListeningStateOf(ctx);
    ctx.repaintFlags |= repaint::kListeningToolbar;
    if (down) {
        s.pressedButton = static_cast<std::uint8_t>(command);
        ctx.pressedButton = static_cast<std::uint8_t>(command);
        return kRepaint;
    }
    const bool same = s.pressedButton == command;
    s.pressedButton = kNoToolbarButton;
    if (!same) return kRepaint;
    ListeningCommand(ctx, static_cast<CommandId>(command));
    return kRepaint;
}

// Scroll marks page the view; while a word is picked a tap picks another.
int TextPen(AppContext& ctx, TextLayout& view, int x, int y, bool picking) {
    ListeningViews& views = ListeningViewsOf(ctx);
    const std::int32_t textBits = TextAreaRepaint(ctx);
    const int mark = HitScrollMarks(view, x, y);
    if (mark != scroll_mark::kNone) {
        HandleTextLayoutKey(ctx, view, nullptr, mark == scroll_mark::kUp ? kKeyLeft : kKeyRight);
        ctx.repaintFlags |= textBits;
        return kRepaint;
    }
    if (!picking || !views.wordMarked) return kNotHandled;
    const int result = HandleTextLayoutTap(ctx, view, x, y, ListeningViewFont(ctx, view), views.spans);
    ctx.repaintFlags |= repaint::kListeningTextArea;
    return result == kNotHandled ? kHandled : result;
}

// The sentence view is tried first, and the translation only if the sentence view did not take the
// tap. Any tap that reaches here is reported handled, so it never falls through.
int TextTap(AppContext& ctx, int x, int y) {
    ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    if (s.display & listening_display::kNotes) return TextPen(ctx, views.notes, x, y, true);
    if (UsesTimedWords(ctx) || PictureShown(ctx)) return TextPen(ctx, views.combined, x, y, true);
    const bool sentenceShown = (s.display & listening_display::kSentence) && ctx.mainLayout.lineCount > 0;
    if (sentenceShown) {
        const int result = TextPen(ctx, ctx.mainLayout, x, y, true);
        if (result != kNotHandled) return result;
    }
    if (!sentenceShown || (s.display & listening_display::kTranslation)) {
        const int result = TextPen(ctx, views.translation, x, y, false);
        if (result != kNotHandled) return result;
    }
    return kHandled;
}

}  // namespace

// A negative toolbarRowTop means the profile has no toolbar row. Both bounds are inclusive, and x
// is not used.
bool OnToolbarRow(const ListeningGeometry& g, int, int y) {
    return g.toolbarRowTop >= 0 && y >= g.toolbarRowTop && y <= g.toolbarRowBottom;
}

int ToolbarCommandAt(const ListeningGeometry& g, int x, int y, bool recording) {
    if (!OnToolbarRow(g, x, y) || g.buttonWidth <= 0) return -1;
    const int first = recording ? g.recordingButtonX[0] : g.firstButtonX;
    if (x < first) return -1;
    // For example, with firstButtonX 8 and width 24, x = 60 gives 52 / 24 = 2, so command 2.
    const int button = (x - first) / g.buttonWidth;
    if (recording) return button < 3 ? button + 1 : -1;
    return button < static_cast<int>(listening_button::kCount) ? button : -1;
}

// Inverts BarX with markerSpan: with span 200 and 11 sentences, x = 101 gives 100 × 10 / 200 = 5.
// At x = 0, the quotient -10/200 truncates to 0. Taps past the last sentence return -1.
std::int64_t SentenceAt(const ListeningGeometry& g, int x, int y, std::uint32_t sentenceCount) {
    if (g.barTapTop < 0 || sentenceCount == 0) return -1;
    if (x < g.barTapLeft || x > g.barTapRight || y < g.barTapTop || y > g.barTapBottom) return -1;
    if (sentenceCount == 1 || g.markerSpan <= 0) return 0;
    const std::int64_t sentence = static_cast<std::int64_t>(x - 1) * (sentenceCount - 1) / g.markerSpan;
    return sentence < sentenceCount ? sentence : -1;
}

int ListeningPen(AppContext& ctx, int x, int y, int down) {
    if (!ctx.listening) return kNotHandled;
    ListeningState& s = ListeningStateOf(ctx);
    const ListeningGeometry& g = GeometryOf(ctx);
    const bool recording = s.recorder != RecorderState::None;
    if (OnToolbarRow(g, x, y)) {
        const int command = ToolbarCommandAt(g, x, y, recording);
        if (command < 0 || (!recording && !ButtonTakesTaps(s, command))) {
            s.pressedButton = kNoToolbarButton;
            return kHandled;
        }
        return ToolbarPen(ctx, command, down);
    }
    s.pressedButton = kNoToolbarButton;
    if (!down) return kNotHandled;
    if (!recording) {
        const ListenCourse& course = ListeningViewsOf(ctx).course;
        const std::int64_t sentence = SentenceAt(g, x, y, course.state.sentenceCount);
        if (sentence >= 0) {
            // Tapping the current sentence, or any sentence while none is loaded, does nothing.
            if (!HasSentence(ctx) || sentence == course.sentence.index) return kHandled;
            ctx.repaintFlags = repaint::kAll;
            return JumpToSentence(ctx, static_cast<std::uint32_t>(sentence));
        }
    }
    // In recording mode the sentence bar is ignored and taps off the toolbar go to the text.
    return TextTap(ctx, x, y);
}

}  // namespace vane
