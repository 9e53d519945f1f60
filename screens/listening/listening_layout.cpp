// The listening screen's views: where they lie, their fonts, what fills
// them, and the combined view with its timed-word runs.
#include <algorithm>

#include "core/app_context.h"
#include "course/listening/cloze.h"
#include "screens/listening/listening_playback.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// These are indices into ctx.fontMetrics; ListeningViewFont recovers them from a view's line
// height.
constexpr int kNormalFont = 0;
constexpr int kLargeFont = 1;

void PlaceView(TextLayout& view, const ViewBox& box) {
    view.left = box.left;
    view.top = box.top;
    view.width = box.width;
    view.height = box.height;
}

// The sentence bar's thumb stands above the bar, over the lowest pixel rows
// of the text area: a view's text ends above it, so that neither hides the
// other.
void EndAboveThumb(const ListeningGeometry& g, TextLayout& view) {
    // The height is not capped in red-block profiles, or for views that start at or below the
    // thumb's top. For example, top 20, markerTop 180 and height 170 give a height of 160.
    if (g.redBlockMarker || view.top >= g.markerTop) return;
    view.height = std::min<std::int16_t>(view.height, static_cast<std::int16_t>(g.markerTop - view.top));
}

// Call after the view is placed: it caps the height and derives linesPerPage from it. A height of
// 160 with a line height of 16 gives 10 lines, and a negative height gives 0.
void SetViewFont(AppContext& ctx, TextLayout& view, int size, bool outlined = false) {
    EndAboveThumb(GeometryOf(ctx), view);
    const FontMetrics& m = ctx.fontMetrics[static_cast<std::size_t>(size)];
    view.flags = layout_flags::kInterleaved;
    view.lineSpacing = 0;
    view.lineHeight = static_cast<std::uint8_t>(ListeningLineHeight(ctx, size, outlined));
    view.cjkWidth = m.cjkWidth;
    view.latinWidth = m.latinWidth;
    view.linesPerPage = static_cast<std::uint16_t>(std::max(view.height, std::int16_t{0}) / view.lineHeight);
}

// Encodings that wrap at any character use character wrapping for the sentence; the translation
// always wraps by character (FillText2).
int SentenceMode(const AppContext& ctx) {
    return WrapsAtAnyCharacter(ctx.courseFile->header.encoding) ? append_mode::kCharWrapText1
                                                                : append_mode::kWordWrap;
}

void FillText1(AppContext& ctx, TextLayout& view, std::u16string_view text) {
    // An empty text appends nothing, so the view keeps no lines.
    if (!text.empty()) Append(view, static_cast<std::uint32_t>(text.size()), SentenceMode(ctx), false);
}

void FillText2(TextLayout& view, std::u16string_view text) {
    if (!text.empty()) Append(view, static_cast<std::uint32_t>(text.size()), append_mode::kCharWrap, false);
}

void StartView(AppContext& ctx, TextLayout& view, std::u16string_view text1, std::u16string_view text2) {
    SetLayoutText(view, WhichText::kText1, text1);
    SetLayoutText(view, WhichText::kText2, text2);
    Reset(view, &ctx.textPainter);
}

// The notes are the view's second text. Each noteLines entry is one line's length, appended and
// then broken, so the lines follow the course's own split.
void FillNotes(AppContext& ctx, const ListenSentence& sentence) {
    TextLayout& notes = ListeningViewsOf(ctx).notes;
    StartView(ctx, notes, {}, sentence.notes);
    for (const std::uint8_t length : sentence.noteLines) {
        Append(notes, length, append_mode::kWordStartWrap, false);
        Break(notes, false);
    }
    Finish(notes);
}

// The lines of the combined view as the runs see them, measured in the
// painter's current font.
std::vector<CombinedLine> CombinedLines(AppContext& ctx, const TextLayout& view, WhichText timed) {
    std::vector<CombinedLine> lines;
    LinePosition position;
    if (!PositionOfLine(view, 0, position)) return lines;
    do {
        CombinedLine line;
        line.timed = position.which == timed;
        line.first = position.charsBefore[static_cast<std::size_t>(position.which)];
        line.count = position.count;
        if (position.text) line.width = TextWidth({position.text, position.count}, ctx.textPainter, nullptr);
        lines.push_back(line);
    } while (NextLine(view, position));
    return lines;
}

// The timed words are measured against the text as drawn: the cloze text when they are in text 1,
// and the translation otherwise. Runs are built with the view's full size.
void BuildRuns(AppContext& ctx) {
    ListeningViews& views = ListeningViewsOf(ctx);
    TextLayout& view = views.combined;
    ListenCourse& course = views.course;
    const bool inText1 = course.state.flags == listen_flags::kTimedWordsInText1;
    const WhichText timed = inText1 ? WhichText::kText1 : WhichText::kText2;
    const std::u16string_view drawn = inText1 ? views.clozeText : course.sentence.translation;
    MeasureTimedWords(course, ctx.textPainter);
    const std::vector<CombinedLine> lines = CombinedLines(ctx, view, timed);
    const ListeningGeometry& g = GeometryOf(ctx);
    const std::uint32_t shown = std::min<std::uint32_t>(view.lineCount, view.linesPerPage);
    const bool full = view.lineCount >= view.linesPerPage;
    const RunPlacement placement{view.left, view.width, g.centringWidth, full};
    const auto measure = [&ctx, drawn](std::uint32_t first, std::uint32_t count) {
        // An offset past the drawn text measures 0 rather than reading beyond it.
        if (first >= drawn.size()) return 0;
        return TextWidth(drawn.substr(first, count), ctx.textPainter, nullptr);
    };
    views.runs = BuildTimedWordRuns(lines, course.sentence.timedWords, measure, placement);
    // Lines that do not fill the view shrink it to those lines while its bottom is kept: bottom
    // 200, line height 20 and 3 lines give height 60 and top 140.
    if (!full) {
        const int bottom = view.top + view.height;
        view.height = static_cast<std::int16_t>(view.lineHeight * shown);
        view.top = static_cast<std::int16_t>(bottom - view.height);
        view.linesPerPage = static_cast<std::uint16_t>(shown + 1);
    }
    // The highlight is put back at the last timed position, so a rebuild keeps the current word
    // lit.
    UpdateTimedWordHighlight(views.runs, ListeningStateOf(ctx).lastTimedPosition, true);
}

}  // namespace

const ListeningGeometry& GeometryOf(const AppContext& ctx) { return ListeningGeometryOf(ctx.profile->id); }

// Twice the outline is added for outlined text. The clamp keeps the result within the byte it is
// stored in, and at least 1, since SetViewFont divides by it.
int ListeningLineHeight(const AppContext& ctx, int size, bool outlined) {
    const FontMetrics& m = ctx.fontMetrics[static_cast<std::size_t>(size)];
    return std::clamp(m.lineHeight + (outlined ? 2 * kTimedOutline : 0), 1, 255);
}

// Either large height, plain or outlined, counts as large. If the two sizes share a height, the
// font is taken as large.
int ListeningViewFont(const AppContext& ctx, const TextLayout& view) {
    const bool large = view.lineHeight == ListeningLineHeight(ctx, kLargeFont, false) ||
                       view.lineHeight == ListeningLineHeight(ctx, kLargeFont, true);
    return large ? kLargeFont : kNormalFont;
}

bool PictureShown(AppContext& ctx) {
    return ctx.listening && ListeningViewsOf(ctx).picture.IsLoaded() &&
           (ListeningStateOf(ctx).display & listening_display::kPicture);
}

bool UsesTimedWords(AppContext& ctx) { return HasSentence(ctx) && HasTimedWords(ListeningViewsOf(ctx).course); }

std::int32_t TextAreaRepaint(AppContext& ctx) {
    return UsesTimedWords(ctx) ? repaint::kListeningTextArea | repaint::kListeningPicture
                               : repaint::kListeningTextArea;
}

void EndWordPicking(AppContext& ctx) {
    ListeningViews& views = ListeningViewsOf(ctx);
    views.spans.lineIndex = -1;
    views.wordMarked = false;
}

// The first use sets the defaults. Each use clamps the large-font flag to 1 and cloze to 5, and a
// stored speed past the table uses its last entry. The views are placed before their fonts, as
// SetViewFont caps their heights.
void ApplyListeningLayout(AppContext& ctx) {
    ModeSettingsBytes& m = ctx.modeSettings;
    if (m[listen_setting::kInitialised] == 0) {
        m[listen_setting::kInitialised] = 1;
        m[listen_setting::kRepeats] = 0;
        m[listen_setting::kSpeed] = 2;
        m[listen_setting::kPause] = 0;
        m[listen_setting::kCloze] = 0;
        m[listen_setting::kUnused] = 0;
    }
    m[listen_setting::kLargeFont] = std::min<std::uint8_t>(m[listen_setting::kLargeFont], 1);
    m[listen_setting::kCloze] = std::min<std::uint8_t>(m[listen_setting::kCloze], 5);
    const std::size_t speed = std::min<std::size_t>(m[listen_setting::kSpeed], kListeningSpeeds.size() - 1);
    ctx.speedPercent = kListeningSpeeds[speed];
    const ListeningGeometry& g = GeometryOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    PlaceView(ctx.mainLayout, g.sentence);
    PlaceView(views.translation, g.translation);
    PlaceView(views.notes, g.notes);
    PlaceView(views.combined, g.combinedUnderPicture);
    const int size = m[listen_setting::kLargeFont] ? kLargeFont : kNormalFont;
    for (TextLayout* view : {&ctx.mainLayout, &views.translation, &views.notes, &views.combined})
        SetViewFont(ctx, *view, size);
}

// Without a sentence, an empty sentence fills the views, which clears them. Timed words force the
// large font for the sentence and translation, while the notes follow only the setting. Cloze
// settings 0 to 5 pass 0 to 50 to HideClozeWords.
void FillListeningViews(AppContext& ctx) {
    ListeningViews& views = ListeningViewsOf(ctx);
    const bool has = HasSentence(ctx);
    const ListenSentence empty;
    const ListenSentence& sentence = has ? views.course.sentence : empty;
    const bool largeSetting = ctx.modeSettings[listen_setting::kLargeFont] != 0;
    const int size = largeSetting || UsesTimedWords(ctx) ? kLargeFont : kNormalFont;
    views.clozeText = HideClozeWords(sentence.text, views.clozeBuffer, ctx.modeSettings[listen_setting::kCloze] * 10);
    {
        TextDrawing drawing = BeginTextDrawing(ctx, size);
        SetViewFont(ctx, ctx.mainLayout, size);
        SetViewFont(ctx, views.translation, size);
        StartView(ctx, ctx.mainLayout, views.clozeText, {});
        if (has) FillText1(ctx, ctx.mainLayout, views.clozeText);
        Finish(ctx.mainLayout);
        StartView(ctx, views.translation, {}, sentence.translation);
        FillText2(views.translation, sentence.translation);
        Finish(views.translation);
    }
    const int notesSize = largeSetting ? kLargeFont : kNormalFont;
    TextDrawing drawing = BeginTextDrawing(ctx, notesSize);
    SetViewFont(ctx, views.notes, notesSize);
    FillNotes(ctx, sentence);
}

// Returns 0, with the runs cleared, when neither timed words nor a picture show. With timed words,
// the view spans timedTop (or the top used with a picture) to timedBottom in an outlined font. The
// runs are built last, since they measure the laid-out lines.
int BuildCombinedView(AppContext& ctx) {
    ListeningViews& views = ListeningViewsOf(ctx);
    const ListeningState& s = ListeningStateOf(ctx);
    EndWordPicking(ctx);
    const bool timed = UsesTimedWords(ctx);
    views.runs = TimedWordRuns{};
    if (!timed && !PictureShown(ctx)) return 0;
    const ListeningGeometry& g = GeometryOf(ctx);
    TextLayout& view = views.combined;
    PlaceView(view, g.combinedUnderPicture);
    if (timed) {
        view.top = PictureShown(ctx) ? g.timedTopWithPicture : g.timedTop;
        view.height = static_cast<std::int16_t>(g.timedBottom - view.top);
    }
    const int size = timed || ctx.modeSettings[listen_setting::kLargeFont] ? kLargeFont : kNormalFont;
    TextDrawing drawing = BeginTextDrawing(ctx, size);
    SetViewFont(ctx, view, size, timed);
    const std::u16string_view translation = HasSentence(ctx) ? views.course.sentence.translation : std::u16string_view{};
    StartView(ctx, view, views.clozeText, translation);
    if (s.display & listening_display::kSentence) {
        FillText1(ctx, view, views.clozeText);
        // The break keeps the translation from starting on the sentence's last line.
        Break(view, false);
    }
    if (s.display & listening_display::kTranslation) FillText2(view, translation);
    Finish(view);
    if (timed) BuildRuns(ctx);
    return 1;
}

}  // namespace vane
