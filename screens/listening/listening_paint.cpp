// Painting the listening screen: title bar, toolbar or recording bar, the
// text area with its views, picture and timed words, the sentence bar and
// the time, each as the repaint bits ask.
#include <algorithm>

#include "core/app_context.h"
#include "core/message_table.h"
#include "download/download_centre.h"
#include "screens/listening/listening_playback.h"
#include "screens/listening/listening_screen.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

// Frame colour for the recording bar, the text area, the sentence and translation frames, the
// frame round the combined view and the sentence-bar rows under a timed picture.
constexpr gfx::Colour kPen = 0xB88E5B;
constexpr gfx::Colour kRed = 0x0000FF;
constexpr gfx::Colour kBlue = 0xFF0000;
constexpr gfx::Colour kWhite = 0xFFFFFF;
constexpr gfx::Colour kGrey = 0x808080;
constexpr gfx::Colour kBlack = 0x000000;
// A line's text is centred in its line, which also holds what the font's
// faces ink above and below the cell.
constexpr unsigned kLineFormat = gfx::text_format::kSingleLine | gfx::text_format::kVCenter;
// Font index passed to SelectFont for the timed-word view. It matches the 1-for-large convention
// that ListeningViewFont returns.
constexpr int kLargeFont = 1;

// The flags a moving timed-word highlight raises, with or without the
// sentence bar: the text area draws only the highlight's step.
bool OnlyTheHighlightMoved(std::int32_t flags) {
    // The match is exact, so any further bit forces a full drawing. For example, text area plus
    // step plus toolbar gives false.
    constexpr std::int32_t kStep = repaint::kListeningTextArea | repaint::kListeningHighlightStep;
    return flags == kStep || flags == (kStep | repaint::kListeningSentenceBar);
}

// EdgeBox already holds four edges, so they copy straight across.
gfx::Rect RectOf(const EdgeBox& b) { return {b.left, b.top, b.right, b.bottom}; }
// ViewBox holds an origin and a size. For example, left 10 with width 30 gives right 40.
gfx::Rect RectOf(const ViewBox& b) { return {b.left, b.top, b.left + b.width, b.top + b.height}; }

// Draws the frame, then a status line chosen from the recorder state, then the three recording
// buttons. Any state not named in the switch, including plain recording, shows the recording
// message.
void DrawRecordingBar(AppContext& ctx, gfx::DeviceContext& dc, const ListeningGeometry& g) {
    const ListeningState& s = ListeningStateOf(ctx);
    gfx::DrawRect(dc, RectOf(g.recordingFrame), kPen);
    int status = msg::kRecording;
    switch (s.recorder) {
    case RecorderState::PlayingRecording: status = msg::kPlayingRecording; break;
    case RecorderState::PlayingSentence: status = msg::kPlayingSentence; break;
    case RecorderState::Recorded: status = msg::kRecordingStopped; break;
    default: break;
    }
    SelectFont(ctx, 0);
    SetTextColour(ctx, kRed);
    const EdgeBox& f = g.recordingFrame;
    DrawTextRuns(ctx.textPainter, f.left, f.top, f.right - f.left, f.bottom - f.top,
                 MessageText(ctx.settings, status), gfx::text_format::kCenter | gfx::text_format::kVCenter | kLineFormat,
                 false);
    // Play (its stop look while anything plays or records), leave, record again.
    const int firstLook = s.recorder == RecorderState::Recorded ? 1 : 0;
    // Each entry indexes recordingSheetX/Y. The buttons are numbered i + 1, so 1 to 3, the same
    // commands ToolbarCommandAt returns in recording mode.
    const std::array<int, 3> looks = {firstLook, 2, 3};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const auto look = static_cast<std::size_t>(looks[i]);
        DrawButtonImage(ctx, g.recordingButtonX[i], g.toolbarTop, g.buttonWidth, g.buttonHeight,
                        g.recordingSheetX[look], g.recordingSheetY[look], static_cast<std::uint8_t>(i + 1));
    }
}

// The strip from the time box's right edge to the screen's corner is cleared only while no button
// is held and this is not a full repaint. A recorder state other than None replaces the whole
// toolbar with the recording bar.
void DrawToolbar(AppContext& ctx, gfx::DeviceContext& dc, const ListeningGeometry& g) {
    const ListeningState& s = ListeningStateOf(ctx);
    if (ctx.pressedButton == kNoButton && ctx.repaintFlags != repaint::kAll)
        gfx::FillRect(dc, {g.timeBox.left + g.timeBox.width, g.toolbarTop, ctx.profile->screenWidth,
                           ctx.profile->screenHeight},
                      ctx.backgroundBrush);
    if (s.recorder != RecorderState::None) {
        DrawRecordingBar(ctx, dc, g);
        return;
    }
    // Each button's sheet x is its index times the width, for example button 3 at width 24 gives
    // 72. The row depends on whether its state is non-zero. Three states use their own special
    // looks instead: play while stopped, content when showing the translation only, and A-B while
    // looping. Buttons are numbered from 0 here, unlike the recording bar.
    for (std::size_t i = 0; i < listening_button::kCount; ++i) {
        const int w = g.buttonWidth;
        int srcX = static_cast<int>(i) * w;
        int srcY = s.toolbar[i] ? g.onLookY : g.offLookY;
        const bool play = i == listening_button::kPlay && s.toolbar[i] == static_cast<std::uint8_t>(PlaybackState::Stopped);
        const bool translationOnly = i == listening_button::kContent && s.toolbar[i] == listening_content::kTranslationOnly;
        const bool loop = i == listening_button::kAB && s.toolbar[i] == static_cast<std::uint8_t>(ABState::Loop);
        const int special = play ? 0 : translationOnly ? 1 : loop ? 2 : -1;
        if (special >= 0) {
            srcX = g.specialLookX[static_cast<std::size_t>(special)];
            srcY = g.specialLookY;
        }
        DrawButtonImage(ctx, g.firstButtonX + static_cast<int>(i) * w, g.toolbarTop, w, g.buttonHeight, srcX, srcY,
                        static_cast<std::uint8_t>(i));
    }
}

// Draws a line of the combined view at x in colour, cut to width pixels.
void DrawTimedLine(AppContext& ctx, std::u16string_view text, bool bitmapRuns, int x, int y, int width,
                   gfx::Colour colour) {
    // Every line, highlight pass and outline offset uses the combined view's line height.
    const TextLayout& view = ListeningViewsOf(ctx).combined;
    SetTextColour(ctx, colour);
    DrawTextRuns(ctx.textPainter, x, y, width, view.lineHeight, text, kLineFormat, bitmapRuns);
}

// Punctuation and thin symbols: too small to hold a white inside within an
// outline, where they would read as hollow boxes. Letter-sized symbols
// (#, $, %, &, @) keep their inside.
constexpr std::u16string_view kThinMarks = u"!\"'()*+,-./:;<=>?[\\]^_`{|}~";

// Decides whether c belongs to the solid runs of an outlined line. The ranges are Unicode's
// General Punctuation (U+2010 to U+205F), CJK Symbols and Punctuation (U+3000 to U+303F) and
// halfwidth ideographic punctuation (U+FF61 to U+FF65). For example, a full-width '!' at 0xFF01
// becomes 0x21 and is found in kThinMarks.
bool IsMark(char16_t c) {
    // Full-width forms stand 0xFEE0 above their ASCII characters.
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
    return kThinMarks.find(c) != std::u16string_view::npos || (c >= 0x2010 && c < 0x2060) ||
           (c >= 0x3000 && c < 0x3040) || (c >= 0xFF61 && c < 0xFF66);
}

// The white inside of an outlined line: every part but its marks, which
// keep the outline's colour and so stand solid.
void DrawOutlinedFill(AppContext& ctx, const LinePosition& line, int x, int y, int width) {
    // Splits the line into alternating runs of marks and non-marks. Each non-mark run is drawn at
    // x plus the measured width of everything before it, with the width reduced by the same amount
    // so the clip keeps its right edge. For example, "Hi, yo" gives the runs "Hi", "," and " yo",
    // and " yo" starts at x plus the width of "Hi,".
    const std::u16string_view text(line.text, line.count);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        const bool marks = IsMark(text[start]);
        while (end < text.size() && IsMark(text[end]) == marks) ++end;
        if (!marks) {
            std::uint8_t hint = line.bitmapRuns ? 2 : 1;
            const int before = TextWidth(text.substr(0, start), ctx.textPainter, &hint);
            DrawTimedLine(ctx, text.substr(start, end - start), line.bitmapRuns, x + before, y,
                          width - before, kWhite);
        }
        start = end;
    }
}

// White letters outlined in blue, red over what has been spoken; the
// incremental drawing only adds the highlight of lines still in progress.
void DrawTimedWordView(AppContext& ctx, bool full) {
    // Walks the shown lines of the combined view. It skips lines with no entry in runs.lines, and
    // empty ones. The width is at least 3, since width 0 gives max(0,1)+2. In a full pass, each
    // timed line gets a blue copy at every offset of a (2k+1)-square grid, which is 9 copies with
    // kTimedOutline 1, and then its white fill. Untimed lines are drawn wholly red.
    ListeningViews& views = ListeningViewsOf(ctx);
    const TextLayout& view = views.combined;
    SelectFont(ctx, kLargeFont);
    ShownLineWalk walk;
    while (NextLineForDrawing(view, walk)) {
        const LinePosition& line = walk.position;
        if (line.line >= views.runs.lines.size() || !line.text || line.count == 0) continue;
        TimedLine& timed = views.runs.lines[line.line];
        const int x = timed.x;
        const int width = std::max<int>(timed.width, 1) + 2;
        const std::u16string_view text(line.text, line.count);
        if (full) {
            if (timed.flags & timed_line::kTimed) {
                for (int dy = -kTimedOutline; dy <= kTimedOutline; ++dy)
                    for (int dx = -kTimedOutline; dx <= kTimedOutline; ++dx)
                        DrawTimedLine(ctx, text, line.bitmapRuns, x + dx, walk.y + dy, width, kBlue);
                DrawOutlinedFill(ctx, line, x, walk.y, width);
            } else {
                DrawTimedLine(ctx, text, line.bitmapRuns, x, walk.y, width, kRed);
            }
        }
        // The red highlight is clipped at highlight pixels. For example, with width 120 and
        // highlight 80 it is redrawn each step. Once highlight reaches 120 the line is marked
        // complete, so incremental passes skip it, while full passes still redraw it.
        if (timed.highlight > 0 && (full || !(timed.flags & timed_line::kComplete))) {
            DrawTimedLine(ctx, text, line.bitmapRuns, x, walk.y, timed.highlight, kRed);
            if (timed.highlight >= timed.width) timed.flags |= timed_line::kComplete;
        }
        timed.flags &= static_cast<std::uint8_t>(~timed_line::kChanged);
        if (views.wordMarked && views.spans.lineIndex >= 0 &&
            static_cast<std::uint32_t>(views.spans.lineIndex) == line.line) {
            DrawWordHighlight(ctx, view, line, views.spans, x, walk.y, kLineFormat);
            // DrawWordHighlight may leave another colour set, and later lines expect red.
            SetTextColour(ctx, kRed);
        }
    }
}

// The picture area's height: with timed words (drawn over the picture) a
// taller picture takes up to the taller allowance.
int PictureAreaHeight(AppContext& ctx, const ListeningGeometry& g, bool timed) {
    if (!timed) return g.pictureHeight;
    return std::clamp<int>(ListeningViewsOf(ctx).picture.height, g.pictureHeight, g.pictureTimedHeight);
}

// Clears the area to white, then centres the picture in it. A wider picture is cropped from its
// middle: at 200 wide in a 160 area, w is 160 and the source x is 20. A taller picture keeps its
// top rows, since the source y is 0.
void DrawPicture(AppContext& ctx, gfx::DeviceContext& dc, const ListeningGeometry& g, bool timed) {
    const ImageHandle& picture = ListeningViewsOf(ctx).picture;
    const int areaWidth = g.pictureRight - g.pictureLeft;
    const int areaHeight = PictureAreaHeight(ctx, g, timed);
    gfx::FillRect(dc, {g.pictureLeft, g.pictureTop, g.pictureRight, g.pictureTop + areaHeight}, kWhite);
    const int w = std::min<int>(picture.width, areaWidth);
    const int h = std::min<int>(picture.height, areaHeight);
    DrawImage(dc, g.pictureLeft + (areaWidth - w) / 2, g.pictureTop + (areaHeight - h) / 2, w, h, picture,
              (picture.width - w) / 2, 0);
}

void SelectViewFont(AppContext& ctx, const TextLayout& view) { SelectFont(ctx, ListeningViewFont(ctx, view)); }

// Sets the font the view was laid out in before drawing, so drawn widths match its layout.
void DrawView(AppContext& ctx, const TextLayout& view, const WordSpans* spans, gfx::Colour text1, gfx::Colour text2) {
    SelectViewFont(ctx, view);
    const std::array<gfx::Colour, 2> colours = {text1, text2};
    DrawTextLayout(ctx, view, spans, colours, kLineFormat);
}

// The cases are tried in this order. Notes replace everything. A timed step draws only the
// highlight. With a picture, timed lines are drawn over it or the combined view is drawn under it.
// Timed words without a picture come next, and otherwise the sentence and translation frames. The
// outer frame is redrawn in every case.
void DrawTextArea(AppContext& ctx, gfx::DeviceContext& dc, const ListeningGeometry& g) {
    const ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    const bool full = ctx.repaintFlags == repaint::kAll;
    const bool timed = UsesTimedWords(ctx);
    const WordSpans* spans = views.wordMarked ? &views.spans : nullptr;
    const gfx::Rect area = RectOf(g.textArea);
    const gfx::Rect inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    gfx::DrawRect(dc, area, kPen);
    if (s.display & listening_display::kNotes) {
        gfx::FillRect(dc, inside, kWhite);
        DrawView(ctx, views.notes, spans, kBlack, kBlack);
        return;
    }
    if (timed && OnlyTheHighlightMoved(ctx.repaintFlags)) {
        DrawTimedWordView(ctx, false);
        return;
    }
    if (PictureShown(ctx)) {
        // Timed lines are drawn over the picture: it goes under every full
        // drawing of them, so that no line of an earlier sentence stays.
        if (ctx.repaintFlags & repaint::kListeningPicture || full || timed) DrawPicture(ctx, dc, g, timed);
        if (timed) {
            const int below = g.pictureTop + PictureAreaHeight(ctx, g, true);
            gfx::FillRect(dc, {inside.left, below, inside.right, inside.bottom}, kWhite);
            gfx::DrawLine(dc, area.left, area.bottom - 2, area.right, area.bottom - 2, kPen);
            gfx::DrawLine(dc, area.left, area.bottom - 1, area.right, area.bottom - 1, kPen);
            DrawTimedWordView(ctx, true);
        } else {
            const gfx::Rect frame = RectOf(g.combinedUnderPicture);
            gfx::FillRect(dc, frame, kWhite);
            gfx::DrawRect(dc, {frame.left - 2, frame.top - 2, frame.right + 2, frame.bottom + 2}, kPen);
            DrawView(ctx, views.combined, spans, kBlack, kBlack);
        }
        return;
    }
    if (timed) {
        gfx::FillRect(dc, inside, ctx.whiteBrush);
        DrawTimedWordView(ctx, true);
        return;
    }
    gfx::FillRect(dc, inside, kWhite);
    gfx::DrawRect(dc, RectOf(g.sentenceFrame), kPen);
    gfx::DrawRect(dc, RectOf(g.translationFrame), kPen);
    // The translation is also drawn whenever the sentence is not, so the area never shows empty
    // frames. It takes no word spans and turns grey while a word is picked in the sentence.
    const bool sentenceShown = (s.display & listening_display::kSentence) && ctx.mainLayout.lineCount > 0;
    if (sentenceShown) DrawView(ctx, ctx.mainLayout, spans, kBlack, kBlack);
    if ((s.display & listening_display::kTranslation) || !sentenceShown)
        DrawView(ctx, views.translation, nullptr, views.wordMarked ? kGrey : kBlack, views.wordMarked ? kGrey : kBlack);
}

// Maps a sentence index onto 1 to 1 + span pixels. For example, span 200, count 11 and sentence 5
// give 1 + 1000/10 = 101. A count below 2 puts everything at 1, and the 64-bit product keeps span
// × sentence from overflowing.
int BarX(int span, std::uint32_t sentence, std::uint32_t count) {
    if (count < 2) return 1;
    return 1 + static_cast<int>(static_cast<std::int64_t>(span) * sentence / (count - 1));
}

// The A mark shows whenever A-B is not off, and the B mark only while looping. The current marker
// sits at sentence 0 when no sentence is loaded. Profiles with redBlockMarker clear the full-width
// strip to the background and draw a plain red block; the others whiten the strip and draw the
// marker image.
void DrawSentenceBar(AppContext& ctx, gfx::DeviceContext& dc, const ListeningGeometry& g) {
    const ListeningState& s = ListeningStateOf(ctx);
    const ListenCourse& course = ListeningViewsOf(ctx).course;
    const std::uint32_t count = course.state.sentenceCount;
    const std::uint32_t current = HasSentence(ctx) ? course.sentence.index : 0;
    if (s.ab != ABState::Off)
        DrawImage(dc, BarX(g.marksSpan, s.aSentence, count), g.marksTop, kMarkWidth, kMarkHeight, ctx.screenImage,
                  g.aMarkSheetX, g.marksSheetY);
    if (s.ab == ABState::Loop)
        DrawImage(dc, BarX(g.marksSpan, s.bSentence, count), g.marksTop, kMarkWidth, kMarkHeight, ctx.screenImage,
                  g.bMarkSheetX, g.marksSheetY);
    const int x = BarX(g.markerSpan, current, count);
    if (g.redBlockMarker) {
        gfx::FillRect(dc, {0, g.strip.top, ctx.profile->screenWidth, g.strip.bottom}, ctx.backgroundBrush);
        gfx::FillRect(dc, {x, g.strip.top, x + g.markerWidth, g.strip.bottom}, kRed);
        return;
    }
    gfx::FillRect(dc, RectOf(g.strip), ctx.whiteBrush);
    DrawImage(dc, x, g.markerTop, g.markerWidth, g.markerHeight, ctx.screenImage, g.markerSheetX, g.markerSheetY);
}

// Draws the time box background from the screen image, then the clock text in the normal font from
// shownSeconds.
void DrawTime(AppContext& ctx, gfx::DeviceContext& dc, const ListeningGeometry& g) {
    const ViewBox& box = g.timeBox;
    DrawImage(dc, box.left, box.top, box.width, box.height, ctx.screenImage, g.timeBoxSheetX, g.timeBoxSheetY);
    SelectFont(ctx, 0);
    const ViewBox& clock = g.clockBox;
    DrawClockText(ctx, clock.left, clock.top, clock.width, clock.height, ListeningStateOf(ctx).shownSeconds);
}

}  // namespace

// flags is the snapshot taken on entry, while the later tests read ctx.repaintFlags, which this
// function widens. A title repaint forces the toolbar and sentence bar. A text-area repaint forces
// the sentence bar unless it was only a highlight step. A call with only the download-indicator
// bit stops after the indicator.
void PaintListeningScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    if (!ctx.listening) {
        PaintHomeBackground(ctx, dc);
        return;
    }
    const ListeningGeometry& g = GeometryOf(ctx);
    const std::int32_t flags = ctx.repaintFlags;
    if (flags & repaint::kTitleOnly) {
        // Only a full repaint clears everything below the title to the background first.
        if (flags == repaint::kAll)
            gfx::FillRect(dc, {0, g.titleHeight, ctx.profile->screenWidth, ctx.profile->screenHeight},
                          ctx.backgroundBrush);
        if (g.titleHeight > 0) DrawTitleBar(ctx, ctx.screenImage, g.titleLeftWidth, g.titleHeight, 0);
        ctx.repaintFlags |= repaint::kListeningToolbar | repaint::kListeningSentenceBar;
    }
    // The download indicator sits in the title bar, drawn with it or alone.
    if (g.titleHeight > 0 && (flags & (repaint::kTitleOnly | repaint::kDownloadIndicator)))
        DrawDownloadIndicator(ctx);
    if (flags == repaint::kDownloadIndicator) return;
    if (ctx.repaintFlags & repaint::kListeningToolbar) DrawToolbar(ctx, dc, g);
    if (ctx.repaintFlags & repaint::kListeningTextArea) {
        // This must be worked out before DrawTextArea, because it decides whether the sentence bar
        // is added afterwards.
        const bool incremental = UsesTimedWords(ctx) && OnlyTheHighlightMoved(ctx.repaintFlags);
        DrawTextArea(ctx, dc, g);
        if (!incremental) ctx.repaintFlags |= repaint::kListeningSentenceBar;
    }
    if (ctx.repaintFlags & repaint::kListeningSentenceBar) {
        DrawSentenceBar(ctx, dc, g);
        DrawTime(ctx, dc, g);
    }
}

}  // namespace vane
