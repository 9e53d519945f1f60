/*
 * Word-pick mode keeps its state on the PageView: wordLine is the page line being picked from
 * (negative when the mode is off), and wordSpans holds the words of one line, split once and then
 * reused. The wordsInBox flag says the spans belong to the open row text box rather than to a page
 * line, and SpansOfLine checks it before trusting them. Toggling, keys and taps move the word line
 * and set the marked word. Drawing splits the line again whenever the spans describe another line.
 * A second tap inside ctx.markedWordTapX and ctx.markedWordTapWidth looks the word up, and a width
 * of zero means no span is recorded.
 */
#include "download/word_pick.h"

#include <algorithm>
#include <span>

#include "core/app_context.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "ui/draw.h"
#include "ui/row_text_box.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

// Pages are drawn with their bitmap-font runs split out: measure them so.
constexpr std::uint8_t kBitmapRunHint = 2;

// Resets the marked word to the first one and clears wordsInBox, so SpansOfLine now matches this
// line. The word count and length are cut to 8 bits by the casts.
void SplitPageLine(PageView& view, std::uint32_t line) {
    WordSpans& spans = view.wordSpans;
    const std::u16string_view text = PageLineText(view.body[line]);
    spans.wordCount = static_cast<std::uint8_t>(SplitWords(text, std::span(spans.words)));
    spans.lineLength = static_cast<std::uint8_t>(text.size());
    spans.selected = 0;
    spans.lineIndex = static_cast<std::int32_t>(line);
    view.wordsInBox = false;
}

bool SpansOfLine(const PageView& view, std::uint32_t line) {
    return !view.wordsInBox && view.wordSpans.lineIndex == static_cast<std::int32_t>(line);
}

// The page's font for measuring its lines, as the paint selects it.
TextDrawing BeginPageText(AppContext& ctx, const PageView& view, bool largeFont) {
    // Drawing 1 is the large font. A fontStyle of 0 keeps the default face, and any other value
    // selects face fontStyle - 1, so style 2 selects face 1. Callers put face 0 back when they are
    // done.
    TextDrawing drawing = BeginTextDrawing(ctx, largeFont ? 1 : 0);
    if (view.page.fontStyle > 0) SelectFontFace(ctx, static_cast<std::uint8_t>(view.page.fontStyle - 1));
    return drawing;
}

// Marks the last word whose start lies at or left of x. If words start 0, 30 and 62 pixels in and
// origin is 4, a tap at x 40 passes 4 and 34 and stops at 66, so word 1 is marked. A tap left of
// every word marks word 0.
void SelectWordAtX(AppContext& ctx, PageView& view, std::uint32_t line, int x, bool largeFont) {
    const PageItem& item = view.body[line];
    const std::u16string_view text = PageLineText(item);
    WordSpans& spans = view.wordSpans;
    TextDrawing drawing = BeginPageText(ctx, view, largeFont);
    const int origin = PageLineTextX(item);
    std::uint8_t selected = 0;
    for (std::uint8_t i = 0; i < spans.wordCount; ++i) {
        // The hint is made fresh for each measurement because TextWidth takes it by pointer.
        std::uint8_t hint = kBitmapRunHint;
        if (origin + TextWidth(text.substr(0, spans.words[i].start), ctx.textPainter, &hint) > x) break;
        selected = i;
    }
    spans.selected = selected;
    // Puts back the face that BeginPageText may have changed.
    SelectFontFace(ctx, 0);
}

void LookUpPickedWord(AppContext& ctx, const PageView& view, std::uint32_t line) {
    const WordSpans& spans = view.wordSpans;
    const std::u16string_view text = PageLineText(view.body[line]);
    // Stale spans cause no lookup: a mark past the word count, a word running past the text, or a
    // missing hook does nothing.
    if (spans.selected >= spans.wordCount) return;
    const WordSpan word = spans.words[spans.selected];
    if (word.start + word.length > text.size() || !ctx.textViewHooks.lookUpWord) return;
    ctx.textViewHooks.lookUpWord(ctx, text.substr(word.start, word.length));
}

// Makes line the word line, in view with the cursor row on it; the marked
// word, the focus and the row text box are dropped.
void MoveWordLine(AppContext& ctx, PageView& view, std::uint32_t line) {
    TextLayout& l = view.layout;
    const std::uint32_t perPage = std::max<std::uint32_t>(l.linesPerPage, 1);
    if (line < l.firstVisibleLine) l.firstVisibleLine = line;
    if (line >= l.firstVisibleLine + perPage) l.firstVisibleLine = line - perPage + 1;
    l.cursorRow = static_cast<std::uint16_t>(line - l.firstVisibleLine);
    l.linesShown = static_cast<std::uint16_t>(std::min(perPage, l.lineCount - l.firstVisibleLine));
    ClosePageRowTextBox(view);
    view.focusedAtPaint = -1;
    view.wordLine = static_cast<int>(line);
    SplitPageLine(view, line);
    ctx.markedWordTapWidth = 0;
}

// Up and down over the page lines that hold text.
int MoveWordLineBy(AppContext& ctx, PageView& view, int key) {
    if (key != kKeyUp && key != kKeyDown) return kNotHandled;
    const std::int64_t step = key == kKeyUp ? -1 : 1;
    // A 64-bit index lets wordLine + step reach -1 without wrapping. Lines without text are
    // skipped, and at either end the key is left unhandled.
    for (std::int64_t line = view.wordLine + step; line >= 0 && line < view.layout.lineCount; line += step) {
        if (PageLineHasText(view, static_cast<std::uint32_t>(line))) {
            MoveWordLine(ctx, view, static_cast<std::uint32_t>(line));
            return kRepaint;
        }
    }
    return kNotHandled;
}

// A key for the words of the row text box; -1 when the box does not take it.
int RowBoxWordKey(AppContext& ctx, PageView& view, int key) {
    TextLayout& box = view.rowBox;
    // The box's words are loaded on the first key only.
    if (!view.wordsInBox) {
        WordsOfCursorLine(box, view.wordSpans);
        view.wordsInBox = true;
    }
    if (key == kKeyDown) RowTextBox::Scroll(box, view.layout, RowTextBox::kMakeRoom);
    int handled = 0;
    if (key == kKeyEnter && box.lineCount == 1) {
        // A box of one line looks up the words of its only line.
        const std::int32_t kept = view.wordSpans.lineIndex;
        view.wordSpans.lineIndex = 0;
        handled = HandleTextLayoutKey(ctx, box, &view.wordSpans, key);
        view.wordSpans.lineIndex = kept;
    } else {
        handled = HandleTextLayoutKey(ctx, box, &view.wordSpans, key);
    }
    // Enter's result is returned as it is, even 0. Any other key the box leaves returns -1, so the
    // caller moves the page line instead.
    if (handled != 0 || key == kKeyEnter) return handled;
    return -1;
}

}  // namespace

// Centred lines start one unit right of the item's x.
int PageLineTextX(const PageItem& item) {
    const bool centred = item.lineType == kPageCentredText || item.lineType == kPageCentredTextOnBackground;
    return item.x + (centred ? 1 : 0);
}

// Out-of-range lines, types other than the four text types, and text lines with a shown count of 0
// all count as empty.
bool PageLineHasText(const PageView& view, std::uint32_t line) {
    if (line >= view.body.size()) return false;
    const PageItem& item = view.body[line];
    switch (item.lineType) {
    case kPageCentredText:
    case kPageCentredTextOnBackground:
    case kPageText:
    case kPageTextOnBackground: return item.shown != 0;
    default: return false;
    }
}

bool WordPickOn(const PageView& view) { return view.wordLine >= 0; }

int ToggleWordPick(AppContext& ctx, DownloadWork& work) {
    PageView& view = work.pageView;
    ctx.markedWordTapWidth = 0;
    ctx.repaintFlags = repaint::kAll;
    if (WordPickOn(view)) {
        view.wordLine = -1;
        view.wordSpans = WordSpans{};
        view.wordsInBox = false;
        return kRepaint;
    }
    const TextLayout& l = view.layout;
    const std::uint32_t line = l.firstVisibleLine + l.cursorRow;
    // A cursor past the last line leaves the mode off and nothing is cancelled.
    if (line >= l.lineCount) return kRepaint;
    CancelTransfer(work.client, work.pageTransfer);
    CancelTransfer(work.client, work.clipTransfer);
    EndClipWait(ctx);
    view.wordLine = static_cast<int>(line);
    view.focusedAtPaint = -1;
    if (PageRowTextBoxOpen(view)) {
        WordsOfCursorLine(view.rowBox, view.wordSpans);
        view.wordsInBox = true;
    } else {
        SplitPageLine(view, line);
    }
    return kRepaint;
}

int WordPickKey(AppContext& ctx, PageView& view, int key) {
    // A one-line box leaves up and down to the page lines. A taller box takes every key first.
    const bool boxTakesKey =
        PageRowTextBoxOpen(view) && (view.rowBox.lineCount > 1 || (key != kKeyUp && key != kKeyDown));
    if (boxTakesKey) {
        const int result = RowBoxWordKey(ctx, view, key);
        if (result >= 0) return result;
    }
    // Left, right and Enter have nothing to do on a page line.
    return MoveWordLineBy(ctx, view, key);
}

int WordPickTapOnLine(AppContext& ctx, PageView& view, int x, std::uint32_t line, bool largeFont) {
    if (!PageLineHasText(view, line)) return kNotHandled;
    // The tap counts as a second tap only on the word line, with its own spans, inside a recorded
    // word span.
    if (static_cast<int>(line) == view.wordLine && SpansOfLine(view, line) && ctx.markedWordTapWidth != 0 &&
        x >= ctx.markedWordTapX && x < ctx.markedWordTapX + ctx.markedWordTapWidth) {
        LookUpPickedWord(ctx, view, line);
        return kRepaint;
    }
    if (static_cast<int>(line) != view.wordLine || !SpansOfLine(view, line)) MoveWordLine(ctx, view, line);
    SelectWordAtX(ctx, view, line, x, largeFont);
    // Cleared so the new mark cannot be looked up until its span is set again.
    ctx.markedWordTapWidth = 0;
    return kRepaint;
}

void DrawPickedWord(AppContext& ctx, PageView& view, const PageItem& item, std::uint32_t line, int textX,
                    int y) {
    // The line is split again when the spans belong to the box or to another line.
    if (!SpansOfLine(view, line)) SplitPageLine(view, line);
    const std::u16string_view text = PageLineText(item);
    LinePosition position;
    position.text = text.data();
    position.count = static_cast<std::uint8_t>(text.size());
    position.bitmapRuns = true;
    position.line = line;
    DrawWordHighlight(ctx, view.layout, position, view.wordSpans, textX, y);
}

}  // namespace vane
