// Painting the quick-memorise view: one row per word with its marks, the
// cursor row in blue, and the view's buttons. Rows are read, never changed.
#include <string>

#include "core/message_table.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_paint_text.h"
#include "screens/drill/drill_state.h"
#include "ui/draw.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

// kBlue marks the cursor row. kRed is used for the bracketed marks and for the empty-list text.
constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kBlue = 0xFF0000;
constexpr gfx::Colour kRed = 0x0000FF;
// Pixels left between the headword, the bracketed marks and the explanation on a row.
constexpr int kGap = 5;
constexpr int kMarksRoom = 12;   // the marks start only left of this margin
constexpr int kTextMargin = 13;  // explanations end this far left of the box's edge
constexpr unsigned kLineFormat = gfx::text_format::kNoClip;
// Used only for the empty-list text: one line, centred both ways in the cleared list area.
constexpr unsigned kCentredLine =
    gfx::text_format::kSingleLine | gfx::text_format::kVCenter | gfx::text_format::kCenter;

// The known mark and the known button appear only in the learn and review lists. The all-words and
// notes lists show neither.
bool ShowsKnown(const QuickSession& q) { return q.list == drill_list::kLearn || q.list == drill_list::kReview; }

// Builds the letters shown in brackets after the headword, always in the order N, R, E. N is a
// noted word, R a due word outside the review list, and E a word marked known where the list shows
// that mark. Example: a noted, due word in the learn list without the known mark gives "NR". An
// empty result means no bracket is drawn.
std::u16string MarksOf(const QuickSession& q, const QuickRow& row) {
    std::u16string marks;
    if (row.marks & drill_word_state::kNote) marks += u'N';
    if ((row.marks & drill_word_state::kDue) && q.list != drill_list::kReview) marks += u'R';
    if ((row.marks & quick_mark::kKnown) && ShowsKnown(q)) marks += u'E';
    return marks;
}

// Draws one piece of a row at its measured width and the row list's line height. It returns that
// width so the caller can move x past it. The text is not clipped.
int DrawRowText(AppContext& ctx, int x, int y, std::u16string_view text, gfx::Colour colour) {
    SetTextColour(ctx, colour);
    const int height = DrillOf(ctx).quick->rowList.lineHeight;
    const int width = TextWidth(text, ctx.textPainter, nullptr);
    DrawTextRuns(ctx.textPainter, x, y, width, height, text, kLineFormat, false);
    return width;
}

// Lays a row out left to right: headword, then bracketed marks, then as much explanation as fits.
// Example: right 240, viewLeft 0, headword 60 wide gives x 65. Since 65 < 228, "[N]" 20 wide takes
// x to 90, leaving room 240-13-90 = 137 for the explanation. A row that cannot be loaded stays
// blank.
void PaintRow(AppContext& ctx, const DrillGeometry& g, std::uint16_t index, int y) {
    QuickSession& q = *DrillOf(ctx).quick;
    DrillWord word;
    const QuickRow* row = LoadQuickSessionWord(q, word, index);
    if (!row) return;
    // Only the row that is current in the session is blue. The marks stay red either way.
    const gfx::Colour colour = index == q.currentRow ? kBlue : kBlack;
    const int right = g.listClear.right;
    int x = g.viewLeft;
    // In explanations mode the headword appears only on rows whose kShowWord mark was toggled with
    // Enter or a tap.
    if (q.displayMode != quick_display::kExplanations || (row->marks & quick_mark::kShowWord))
        x += DrawRowText(ctx, x, y, word.headword, colour) + kGap;
    // The marks are skipped when fewer than kMarksRoom pixels remain. kGap is added even when
    // there are no marks.
    if (x < right - kMarksRoom) {
        const std::u16string marks = MarksOf(q, *row);
        if (!marks.empty()) x += DrawRowText(ctx, x, y, u"[" + marks + u"]", kRed);
        x += kGap;
    }
    if (q.displayMode != quick_display::kWords || (row->marks & quick_mark::kShowExplanation)) {
        const std::u16string_view text(word.explanation);
        // When room is zero or negative the explanation is left out. Otherwise FittingChars cuts
        // it to the longest start that fits.
        const int room = right - kTextMargin - x;
        if (room > 0) DrawRowText(ctx, x, y, text.substr(0, FittingChars(ctx, text, room)), colour);
    }
}

// The button row mirrors the hit test in ButtonAt, position for position. The speaker appears only
// while a pronunciation range is set. Note and known need a current row, and without them the list
// button moves to quickListAloneX.
void PaintButtons(AppContext& ctx, const DrillGeometry& g) {
    const DrillScreen& d = DrillOf(ctx);
    const QuickSession& q = *d.quick;
    const DrillSheet& s = g.sheet;
    if (ctx.pronunciationRange.end != 0)
        DrawButtonImage(ctx, g.speaker.x, g.speaker.y, g.speaker.w, g.speaker.h, s.speaker.x, s.speaker.y,
                        static_cast<std::uint8_t>(drill_button::kSpeaker));
    const bool row = q.currentRow < q.rowCount;
    const int top = g.buttonRow.top;
    if (row) {
        // The note image follows the course's own note state for the word, not the row's marks.
        const bool note = d.course.states[q.rows[q.currentRow].word] & drill_word_state::kNote;
        const SpriteRect& look = note ? s.noteOn : s.note;
        DrawButtonImage(ctx, g.quickNoteX, top, look.width, look.height, look.x, look.y, 1);
        if (ShowsKnown(q))
            DrawButtonImage(ctx, g.quickKnownX, top, s.known.width, s.known.height, s.known.x, s.known.y, 2);
    }
    DrawScrollMarks(ctx, q.rowList);
    DrawButtonImage(ctx, row ? g.quickListX : g.quickListAloneX, top, s.list.width, s.list.height, s.list.x,
                    s.list.y, static_cast<std::uint8_t>(drill_button::kListButton));
}

// Review and notes lists have their own empty texts. Learn and all-words both fall through to the
// learn-done text.
int EmptyListText(std::uint8_t list) {
    if (list == drill_list::kReview) return drill_msg::kNoReviewWords;
    if (list == drill_list::kNotes) return drill_msg::kNoNotes;
    return drill_msg::kLearnDone;
}

}  // namespace

// Clears the whole list area, then draws either the red empty-list text or one row per visible
// line. Example: firstVisibleLine 10, linesShown 8, top 30, lineHeight 18 paints rows 10 to 17 at
// y 30, 48, …, 156.
void PaintQuickList(AppContext& ctx, gfx::DeviceContext& dc) {
    const DrillGeometry& g = DrillGeometryOf(ctx);
    const QuickSession& q = *DrillOf(ctx).quick;
    gfx::FillRect(dc, g.listClear, ctx.backgroundBrush);
    if (q.rowCount == 0) {
        SelectFont(ctx, 1);
        SetTextColour(ctx, kRed);
        DrawTextIn(ctx, g.listClear, MessageText(ctx.settings, EmptyListText(q.list)), kCentredLine);
    } else {
        SelectFont(ctx, 0);
        const TextLayout& rows = q.rowList;
        for (std::uint16_t i = 0; i < rows.linesShown; ++i)
            PaintRow(ctx, g, static_cast<std::uint16_t>(rows.firstVisibleLine + i), rows.top + i * rows.lineHeight);
    }
    // Font 0 is selected again because the empty-list branch left font 1 selected.
    SelectFont(ctx, 0);
    PaintButtons(ctx, g);
}

}  // namespace vane
