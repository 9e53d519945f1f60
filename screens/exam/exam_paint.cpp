// Painting the exam screen: the title bar with the paper's title, the
// frame, the toolbar, and the paper's text with its pictures, the current
// question's blank and the answer marks.
#include <array>

#include "core/message_table.h"
#include "download/download_centre.h"
#include "screens/exam/exam_geometry.h"
#include "screens/exam/exam_state.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kRed = 0x0000FF;
constexpr gfx::Colour kGreen = 0x00FF00;
// Passed to DrawTextLayout as its pair of line colours.
constexpr std::array<gfx::Colour, 2> kLineColours = {kBlack, kRed};
constexpr unsigned kTextFormat = gfx::text_format::kNoClip;
constexpr int kChoiceMarks = 14;      // "ABCD"
constexpr int kTrueFalseMarks = 15;   // "√×"
// Box width given to DrawTextRuns for each mark; the mark's x already centres it in its blank.
constexpr int kMarkBoxWidth = 100;

int Width(AppContext& ctx, std::u16string_view text) {
    // The hint is scratch for TextWidth and is thrown away after each measure.
    std::uint8_t hint = 0;
    return TextWidth(text, ctx.textPainter, &hint);
}

void DrawToolbar(AppContext& ctx, const ExamGeometry& g) {
    const ExamScreenState& s = ExamStateOf(ctx);
    const int w = g.sheet.button.width;
    for (std::size_t i = 0; i < exam_button::kCount; ++i) {
        const int step = static_cast<int>(i) * w;
        int srcX = g.sheet.buttonsLeft + step;
        // Each button is cut from the sheet at its own column, from the usable row or the unusable
        // row according to its state.
        int srcY = s.buttons[i] ? g.sheet.usableTop : g.sheet.unusableTop;
        // The passage button in the Stopped state is drawn with the sheet's separate play look
        // instead.
        if (i == exam_button::kPassage && s.buttons[i] == static_cast<std::uint8_t>(PlaybackState::Stopped)) {
            srcX = g.sheet.playLookX;
            srcY = g.sheet.playLookY;
        }
        DrawButtonImage(ctx, g.buttonX + step, g.buttonY, w, g.sheet.button.height, srcX, srcY,
                        static_cast<std::uint8_t>(i));
    }
}

// The learner's answer inside the blank of every answered question shown,
// centred between its brackets: black, or green when right and red when
// wrong while results are shown.
void DrawAnswerMarks(AppContext& ctx, const ExamCourse& course) {
    const ExamScreenState& s = ExamStateOf(ctx);
    const TextLayout& layout = ctx.mainLayout;
    const std::u16string choiceMarks = MessageText(ctx.settings, kChoiceMarks);
    const std::u16string trueFalseMarks = MessageText(ctx.settings, kTrueFalseMarks);
    const std::uint64_t first = layout.firstVisibleLine;
    for (std::size_t q = 0; q < course.questions.size(); ++q) {
        const QuestionEntry& question = course.questions[q];
        // Only questions whose line lies among the lines shown get a mark.
        if (question.line == kNoQuestionLine || question.line < first ||
            question.line >= first + layout.linesShown)
            continue;
        const std::optional<QuestionInfo> info = GetQuestionInfo(course, static_cast<std::uint16_t>(q));
        // Answer 0 means unanswered; an answer past the last mark is skipped as well.
        if (!info || info->answer == 0) continue;
        const std::u16string& marks = question.IsChoice() ? choiceMarks : trueFalseMarks;
        if (info->answer > marks.size()) continue;
        LinePosition position;
        if (!PositionOfLine(layout, question.line, position) || !position.text) continue;
        const std::u16string_view mark = std::u16string_view(marks).substr(info->answer - 1u, 1);
        // The column and the character after it are clamped to the line, so a blank past the
        // line's end measures as zero width at that end.
        const std::size_t column = std::min<std::size_t>(question.column, position.count);
        const std::size_t through = std::min<std::size_t>(column + 1, position.count);
        const int blankLeft = Width(ctx, {position.text, column});
        const int blankWidth = Width(ctx, {position.text, through}) - blankLeft;
        // Example: a blank starting 40 px in, 16 px wide, with a 10 px mark gives x = left + 40 +
        // 3; a mark wider than its blank starts at the blank's left. A line that opens a paragraph
        // is first indented by two CJK widths.
        const int x = layout.left + (position.paragraph ? 2 * layout.cjkWidth : 0) + blankLeft +
                      std::max(0, (blankWidth - Width(ctx, mark)) / 2);
        const int y = static_cast<int>(question.line - first) * layout.lineHeight + layout.top;
        gfx::Colour colour = kBlack;
        if (s.resultsShown) colour = info->state == answer_state::kRight ? kGreen : kRed;
        SetTextColour(ctx, colour);
        DrawTextRuns(ctx.textPainter, x, y, kMarkBoxWidth, layout.lineHeight, mark, kTextFormat, false);
    }
}

// The title bar and download indicator as the flags ask; false when they
// asked for no more.
bool PaintTitleBar(AppContext& ctx, gfx::DeviceContext& dc, const ExamGeometry& g) {
    const std::int32_t flags = ctx.repaintFlags;
    // Unless only the title was asked for, a title repaint also clears the whole screen area and
    // redraws the frame.
    if (flags & repaint::kTitleOnly) {
        std::optional<std::u16string_view> title;
        if (const ExamScreen* screen = PaperShown(ctx))
            title = PaperTitle(screen->course, screen->course.state.currentPaper);
        const PixelSize& piece = g.sheet.titlePiece;
        if (piece.height > 0) DrawTitleBar(ctx, ctx.screenImage, piece.width, piece.height, 0, title);
        DrawDownloadIndicator(ctx);
        if (flags == repaint::kTitleOnly) return false;
        gfx::FillRect(dc, g.fullClear, ctx.backgroundBrush);
        if (g.frame.right > 0) gfx::DrawRect(dc, g.frame, g.framePen);
        // The clear took the toolbar away.
        ctx.repaintFlags |= repaint::kExamToolbar;
        return true;
    }
    if (flags & repaint::kDownloadIndicator) {
        DrawDownloadIndicator(ctx);
        // False only when the indicator was the sole flag.
        return flags != repaint::kDownloadIndicator;
    }
    return true;
}

}  // namespace

void PaintExamScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    if (!ctx.examScreen) {
        PaintHomeBackground(ctx, dc);
        return;
    }
    const ExamGeometry& g = ExamGeometryOf(ctx.profile->id);
    if (!PaintTitleBar(ctx, dc, g)) return;
    if (ctx.repaintFlags & repaint::kExamToolbar) DrawToolbar(ctx, g);
    // A partial repaint clears the text area before the text is drawn again; a full repaint skips
    // this clear.
    if (ctx.repaintFlags != repaint::kAll) gfx::FillRect(dc, g.textClear, ctx.backgroundBrush);
    const ExamScreen* screen = PaperShown(ctx);
    // There is nothing more to draw without a shown paper or laid-out lines.
    if (!screen || ctx.mainLayout.lineCount == 0) return;
    const ExamScreenState& s = ExamStateOf(ctx);
    SelectFont(ctx, 0);
    // Word spans go to the text drawer only when set; lineIndex -1 means none.
    DrawTextLayout(ctx, ctx.mainLayout, s.spans.lineIndex >= 0 ? &s.spans : nullptr, kLineColours, kTextFormat);
    // The scroll bar moves the view without the screen hearing of it: what
    // came into view there is decoded now.
    LoadPicturesInView(ctx);
    DrawPicturesInView(ctx, dc);
    // The marks are drawn last, over the laid-out text.
    DrawAnswerMarks(ctx, screen->course);
}

}  // namespace vane
