// Keys and taps of the text screen: the reading line and the marked word
// move through the text-view input, the long text's window moves on at its
// ends, and the sentence screen plays the sentence under the reading line.
#include <array>

#include "course/text/text_chapter.h"
#include "platform/host.h"
#include "screens/text/text_screen.h"
#include "screens/text/text_screen_state.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

// The cursor keys in the rotated displays: up, down, left, right become.
constexpr std::array<int, 4> kClockwiseKeys = {nav_code::kPageUp, nav_code::kPageDown,
                                               nav_code::kDown, nav_code::kUp};
constexpr std::array<int, 4> kAnticlockwiseKeys = {nav_code::kPageDown, nav_code::kPageUp,
                                                   nav_code::kUp, nav_code::kDown};

int TurnedKey(const AppContext& ctx, int key) {
    if (key < kKeyUp || key > kKeyRight) return key;
    const std::size_t k = static_cast<std::size_t>(key);
    if (ctx.displayMode == display_mode::kClockwise) return kClockwiseKeys[k];
    if (ctx.displayMode == display_mode::kAnticlockwise) return kAnticlockwiseKeys[k];
    return key;
}

bool SentenceChapterShown(AppContext& ctx) {
    const TextCourse* course = LoadedCourse(ctx);
    return course && course->current && !IsLongTextChapter(course->chapters[*course->current]);
}

// Remembers where the view stood, so that the paint draws only the rows
// that change while the view does not scroll.
void RememberRows(AppContext& ctx) {
    TextScreenState& state = TextState(ctx);
    state.rememberedFirstLine = -1;
    if (!SentenceChapterShown(ctx)) return;
    const TextLayout& layout = ctx.mainLayout;
    state.rememberedFirstLine = static_cast<std::int32_t>(layout.firstVisibleLine);
    state.rememberedRow = static_cast<std::uint8_t>(layout.cursorRow);
    const std::int64_t marked = std::int64_t{state.markedWord.lineIndex} - layout.firstVisibleLine;
    if (state.markedWord.lineIndex >= 0 && marked >= 0 && marked < layout.linesShown)
        state.rememberedRow = static_cast<std::uint8_t>(marked);
}

// A key the view could not take moves a long text's window on at its ends
// and is taken again.
int ShiftWindowAfterKey(AppContext& ctx, int key, int result) {
    if (result != 0) {
        ctx.repaintFlags |= repaint::kTextView;
        return result;
    }
    TextScreenState& state = TextState(ctx);
    TextCourse* course = LoadedCourse(ctx);
    if (state.markedWord.lineIndex >= 0 || !course || !LongTextShown(ctx)) return 0;
    const bool backwards = key == kKeyUp || key == kKeyLeft;
    if (backwards ? course->window.start == 0 : course->window.reachesEnd) return 0;
    {
        const ScopedWaitCursor wait(*ctx.host);
        TextDrawing drawing = BeginTextScreenDrawing(ctx);
        ShiftTextWindow(*course, ctx.mainLayout, &ctx.textPainter, backwards);
    }
    ctx.repaintFlags |= repaint::kTextView;
    ReportCourseTrouble(ctx);
    return HandleTextLayoutKey(ctx, ctx.mainLayout, &state.markedWord, key);
}

}  // namespace

int TextScreenKey(AppContext& ctx, int key) {
    key = TurnedKey(ctx, key);
    TextScreenState& state = TextState(ctx);
    if (key == kKeyEnter && state.sentenceAudio && state.markedWord.lineIndex < 0) {
        TextScreenCommand(ctx, text_cmd::kPlayStop);
        return kNotHandled;
    }
    RememberRows(ctx);
    return ShiftWindowAfterKey(ctx, key,
                               HandleTextLayoutKey(ctx, ctx.mainLayout, &state.markedWord, key));
}

int TextScreenPen(AppContext& ctx, int x, int y, int down) {
    if (!down) return kNotHandled;
    RememberRows(ctx);
    TextScreenState& state = TextState(ctx);
    if (state.markedWord.lineIndex >= 0)
        return HandleTextLayoutTap(ctx, ctx.mainLayout, x, y, LargeFont(ctx) ? 1 : 0,
                                   state.markedWord);
    if (SelectAtY(ctx.mainLayout, y)) return kRepaint;
    if (state.sentenceAudio) TextScreenCommand(ctx, text_cmd::kPlayStop);
    return kHandled;
}

}  // namespace vane
