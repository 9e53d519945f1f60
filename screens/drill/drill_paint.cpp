// Painting the word-drill screen: the title bar, the header with the list
// and its counts, the word view or the quick list, and the button row.
// Painting only draws: it changes no state of the screen.
#include <algorithm>
#include <string>

#include "core/message_table.h"
#include "download/download_centre.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_paint_text.h"
#include "screens/drill/drill_state.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kWhite = 0xFFFFFF;
constexpr gfx::Colour kBlue = 0xFF0000;
constexpr gfx::Colour kRed = 0x0000FF;
constexpr unsigned kLeftLine = gfx::text_format::kSingleLine | gfx::text_format::kVCenter;
constexpr unsigned kCentredLine = kLeftLine | gfx::text_format::kCenter;

// The digits are widened byte by byte into UTF-16, which holds because to_string of an unsigned
// yields only ASCII digits.
std::u16string Number(unsigned n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// No list is chosen yet while the opening question stands over the screen,
// nor in a drill that could not be read: the screen then names no list,
// counts nothing and tells no list's end.
bool ListChosen(const DrillScreen& d) { return d.quick || d.course.currentList != drill_list::kNone; }

// The word view's list counts: done of the list's total (never below 0);
// the quick list's rows, with the notes count in the notes list.
std::u16string CountText(AppContext& ctx) {
    const DrillScreen& d = DrillOf(ctx);
    const DrillCourse& c = d.course;
    if (d.quick) {
        if (d.quick->list == drill_list::kNotes) return Number(c.notesCount) + u"/" + Number(d.quick->rowCount);
        return Number(d.quick->rowCount);
    }
    // counts[0] is the list total, and counts[1] is taken off it to give done. A total of 40 with
    // 15 gives 25/40; with 50, done clamps to 0 and does not wrap round.
    const std::array<std::uint16_t, 2> counts = GetDrillListCounts(c);
    const unsigned total = counts[0];
    const unsigned done = total > counts[1] ? total - counts[1] : 0;
    return Number(done) + u"/" + Number(total);
}

// Returns false when the flags asked for no more than the title bar.
bool PaintTitleBar(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g) {
    const std::int32_t flags = ctx.repaintFlags;
    // With kTitleOnly set, the title bar is drawn, and a full repaint also clears fullClear.
    // Painting stops here only when the flags were exactly kTitleOnly.
    if (flags & repaint::kTitleOnly) {
        const PixelSize& piece = g.sheet.titlePiece;
        // A title piece of zero width on the sheet skips the title bar image.
        if (piece.width > 0) DrawTitleBar(ctx, ctx.screenImage, piece.width, piece.height, 0);
        if (flags == repaint::kAll) gfx::FillRect(dc, g.fullClear, ctx.backgroundBrush);
        DrawDownloadIndicator(ctx);
        return flags != repaint::kTitleOnly;
    }
    // In the same way, flags holding only the download indicator end painting after it is drawn.
    if (flags & repaint::kDownloadIndicator) {
        DrawDownloadIndicator(ctx);
        return flags != repaint::kDownloadIndicator;
    }
    return true;
}

void PaintHeader(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g) {
    gfx::FillRect(dc, g.header, ctx.skinColours[2]);
    // A separator position of 0 draws nothing.
    for (const std::int16_t x : g.separators)
        if (x > 0) gfx::DrawLine(dc, x, g.header.top, x, g.header.bottom - 1, kWhite);
    SelectFont(ctx, 0);
    SetTextColour(ctx, ctx.skinColours[1]);
    if (ListChosen(DrillOf(ctx))) {
        std::u16string labels;
        DrawTextIn(ctx, g.label, ListLabel(ctx, labels), kCentredLine);
        DrawTextIn(ctx, g.count, CountText(ctx), kCentredLine);
    }
    // The course title is drawn here only when titleText has width; otherwise the title stays in
    // the title bar.
    if (g.titleText.right > g.titleText.left && ctx.courseFile)
        DrawTextIn(ctx, g.titleText, ctx.courseFile->Title(), kLeftLine);
}

// The right choice turns red once a wrong one was taken.
void PaintChoice(AppContext& ctx, const DrillGeometry& g, const LinePosition& position, std::size_t slot) {
    const DrillScreen& d = DrillOf(ctx);
    // Slot tops step by quizStep from quizTop, the same mapping ViewPen uses to turn a tap back
    // into a slot.
    const int top = g.quizTop + static_cast<int>(slot) * g.quizStep;
    const int size = g.sheet.letterSize;
    // Each slot's letter image lies letterSize further right on the sheet, so slot 2 takes its
    // image from letterX + 2 * letterSize.
    DrawButtonImage(ctx, g.letterX, top + g.letterDy, size, size, g.sheet.letterX + static_cast<int>(slot) * size,
                    g.sheet.letterY, kNoButton);
    SelectFont(ctx, 0);
    SetTextColour(ctx, d.revealed && slot == d.rightChoice ? kRed : kBlack);
    DrawTextIn(ctx, {g.choiceX, top, g.choiceX + g.choiceWidth, top + g.quizHeight},
               {position.text, position.text ? position.count : 0u}, kCentredLine);
}

void PaintSeparator(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g, int y) {
    // The rule runs across the word box at the middle of the line's height.
    const int middle = y + ctx.mainLayout.lineHeight / 2;
    gfx::DrawLine(dc, g.wordClear.left, middle, g.wordClear.right - 1, middle, g.separatorPen);
}

// Walks the layout's drawn lines and gives each one the look of the section that holds it. Counter
// 1 hides the explanation until revealed; counter 2 hides the headword and phonetic. With either
// hidden, lines of the other sections stop the walk, and the picture is skipped. Quiz words draw
// only the first line of each offered choice, and no picture.
void PaintWordLines(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g) {
    const DrillScreen& d = DrillOf(ctx);
    const TextLayout& layout = ctx.mainLayout;
    const int counter = d.word.Counter();
    const bool quiz = InQuiz(d);
    const bool hidingLower = (counter == 1 || counter == 2) && !d.revealed;
    ShownLineWalk walk;
    while (NextLineForDrawing(layout, walk)) {
        const LinePosition& position = walk.position;
        const std::uint32_t line = position.line;
        const auto section = static_cast<std::size_t>(FindSectionIndex(d.sections, line));
        const std::u16string_view text(position.text, position.text ? position.count : 0u);
        const bool marked = d.spans.lineIndex == static_cast<std::int32_t>(line);
        // The headword section counts only when the word has one, that is when its start is not
        // kNoSection.
        if (section == drill_section::kHeadword && d.sections[section] != kNoSection) {
            if (counter == 2 && !d.revealed) continue;
            DrawCentredLine(ctx, g, position, walk.y, 1, kBlue, marked ? &d.spans : nullptr);
        } else if (section == drill_section::kExplanation) {
            if (counter == 1 && !d.revealed) continue;
            DrawCentredLine(ctx, g, position, walk.y, 0, kRed, marked ? &d.spans : nullptr);
        } else if (section == drill_section::kPhonetic) {
            // The phonetic belongs with the headword: shown where it is.
            if (!(counter == 2 && !d.revealed))
                DrawPhoneticLine(ctx, dc, g, d.word.phonetic, line - d.sections[section], walk.y);
        } else if (quiz) {
            const std::size_t slot = section - drill_section::kFirstChoice;
            if (line == d.sections[section] && slot < d.choiceCount) PaintChoice(ctx, g, position, slot);
        } else if (hidingLower) {
            break;
        } else if (text.empty()) {
            // Empty lines become rules only at the picture section's first line and throughout the
            // examples; other empty lines stay blank.
            const bool opensPicture = section == drill_section::kPicture && line == d.sections[section];
            if (opensPicture || section == drill_section::kExamples) PaintSeparator(ctx, dc, g, walk.y);
        } else {
            SelectFont(ctx, 0);
            SetTextColour(ctx, kBlack);
            DrawTextRuns(ctx.textPainter, layout.left, walk.y, layout.width, layout.lineHeight, text,
                         gfx::text_format::kNoClip, position.bitmapRuns);
            if (marked) DrawWordHighlight(ctx, layout, position, d.spans, layout.left, walk.y);
        }
    }
    const std::uint32_t pictureLine = d.sections[drill_section::kPicture];
    // The picture is drawn after the lines, starting one line below the picture section's first
    // line.
    if (!quiz && !hidingLower && d.picture.IsLoaded() && pictureLine != kNoSection)
        DrawViewPicture(dc, layout, d.picture, static_cast<int>(pictureLine) + 1,
                        PictureLineCount(layout, d.picture), 1, nullptr);
    DrawScrollMarks(ctx, layout);
}

// The end of a list: what is done, or that the list is empty.
int EndTextNumber(const DrillCourse& c) {
    switch (c.currentList) {
    case drill_list::kReview: return c.reviewCount != 0 ? drill_msg::kReviewDone : drill_msg::kNoReviewWords;
    case drill_list::kNotes: return c.notesCount != 0 ? drill_msg::kNotesDone : drill_msg::kNoNotes;
    // Any other list, learn included, reports learn done.
    default: return drill_msg::kLearnDone;
    }
}

void PaintButtonRow(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g) {
    const DrillScreen& d = DrillOf(ctx);
    // Only partial repaints clear the row here.
    if (ctx.repaintFlags != repaint::kAll) gfx::FillRect(dc, g.buttonRow, ctx.backgroundBrush);
    const DrillSheet& s = g.sheet;
    // The speaker is drawn whenever there is a pronunciation, even with no word shown.
    if (ctx.pronunciationRange.end != 0)
        DrawButtonImage(ctx, g.speaker.x, g.speaker.y, g.speaker.w, g.speaker.h, s.speaker.x, s.speaker.y,
                        static_cast<std::uint8_t>(drill_button::kSpeaker));
    if (!WordShown(d)) return;
    const auto next = static_cast<std::uint8_t>(drill_button::kNextOrShow);
    if (d.word.Counter() == 0 || (InQuiz(d) && d.revealed)) {
        DrawButtonImage(ctx, g.next.x, g.next.y, g.next.w, g.next.h, s.next.x, s.next.y, next);
    } else if (InQuiz(d)) {
        return;
    } else if (!d.revealed) {
        DrawButtonImage(ctx, g.show.x, g.show.y, g.show.w, g.show.h, s.show.x, s.show.y, next);
    } else {
        const int w = g.GradeWidth();
        // The four grade images are cut from the sheet in the same equal widths as on the screen.
        // Each gets id u + 1.
        for (int u = 0; u < 4; ++u)
            DrawButtonImage(ctx, g.grades.x + u * w, g.grades.y, w, g.grades.h, s.grades.x + u * w, s.grades.y,
                            static_cast<std::uint8_t>(u + 1));
    }
}

}  // namespace

// The title bar comes first and may end the paint. For a loaded drill the header follows if
// flagged. Then comes the quick list, which ends the paint, or the word view clipped to wordClear,
// or the list-end text. Last comes the button row, if flagged.
void PaintDrillScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    const DrillGeometry& g = DrillGeometryOf(ctx);
    if (!PaintTitleBar(ctx, dc, g)) return;
    if (!HasDrill(ctx)) return;
    const DrillScreen& d = DrillOf(ctx);
    dc.penColour = g.separatorPen;
    SetTextColour(ctx, kBlack);
    SelectFont(ctx, 0);
    if (ctx.repaintFlags & repaint::kDrillHeader) PaintHeader(ctx, dc, g);
    if (d.quick) {
        PaintQuickList(ctx, dc);
        return;
    }
    if (WordShown(d)) {
        if (ctx.repaintFlags != repaint::kAll) gfx::FillRect(dc, g.wordClear, ctx.backgroundBrush);
        // Glyphs overhang their cells: what the word view draws stays inside
        // the box cleared for it, so the next word leaves nothing behind.
        const gfx::ClipScope clip(dc, g.wordClear);
        PaintWordLines(ctx, dc, g);
    } else {
        gfx::FillRect(dc, g.listClear, ctx.backgroundBrush);
        // The end text needs both a course file and a chosen list.
        if (d.course.courseFile && ListChosen(d)) DrawEndText(ctx, g, MessageText(ctx.settings, EndTextNumber(d.course)));
    }
    if (ctx.repaintFlags & repaint::kDrillButtonRow) PaintButtonRow(ctx, dc, g);
}

}  // namespace vane
