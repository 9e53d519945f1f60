/*
 * Installs the text screen's handlers for reading and sentence courseware, creates and frees its
 * heap object when the screen is entered and left, and turns a courseware change into a loaded
 * course shown at its chapter. Per-mode state lives in the shared screen area through TextState,
 * while the course lives in the TextScreen owned by ctx.textScreen. LoadedCourse hands out the
 * course only while loaded is set, so chapter calls do nothing without one. The screen must be
 * entered before coursewareChanged runs, because that handler dereferences ctx.textScreen.
 * ReportCourseTrouble follows each step that lays text out.
 */
#include "screens/text/text_screen.h"

#include "core/config_file.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "course/text/text_chapter.h"
#include "keypad/full_screen.h"
#include "library/open_courseware.h"
#include "platform/host.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/text/text_screen_state.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// Resource index of the picture loaded into ctx.screenImage on entry and released on leave.
constexpr int kPictureStrip = 8;

// A courseware that the course data refuses: the learner is told, the file
// closes, and the screen stays empty without a current courseware.
void RefuseDamagedCourse(AppContext& ctx) {
    ReportOpenFailure(ctx, ctx.currentCourse.Path());
    CloseCourseFile(*ctx.courseFile);
    ctx.currentCourse = CourseRef{};
}

// opened 0 means no courseware is open now: the loaded course is closed, and the course's flags
// are reported only after the close.
void TextCoursewareChanged(AppContext& ctx, int opened) {
    StopMarquee(ctx, 0);
    TextScreen& screen = *ctx.textScreen;
    TextScreenState& state = TextState(ctx);
    if (!opened) {
        if (screen.loaded) CloseTextCourse(screen.course, ctx.mainLayout);
        screen.loaded = false;
        ReportCourseTrouble(ctx);
        return;
    }
    // Yields the chapter to show, or nothing when the course data is refused.
    const std::optional<std::uint8_t> chapter = LoadTextCourseState(*ctx.courseFile, screen.course);
    if (!chapter) {
        RefuseDamagedCourse(ctx);
        return;
    }
    screen.loaded = true;
    // Reset per courseware, so a new courseware's save failure is warned about once again.
    state.saveFailureShown = 0;
    const std::uint8_t mode = ctx.modeSettings[text_setting::kDisplayMode];
    // Normal (0) and full screen (1) both select transform 0, while the turned modes shift down by
    // one: kClockwise 2 gives 1 and kAnticlockwise 3 gives 2.
    ctx.textPainter.transformMode = static_cast<std::uint8_t>(
        SelectDisplayTransform(ctx.textPainter, mode == display_mode::kNormal ? 0 : mode - 1));
    // The sentence screen always uses the line cursor and interleaved texts and never stores them.
    // The reading screen keeps its stored flags and saves them when it is left.
    if (state.sentenceAudio)
        ctx.mainLayout.flags = layout_flags::kLineCursor | layout_flags::kInterleaved;
    else
        state.saveModesOnLeave = 1;
    GoToTextChapter(ctx, *chapter);
}

// Writes only for the reading screen, and only when the layout flags or the display mode differ
// from the stored bytes. Setting kInitialised keeps the next CheckTextSettings from overwriting
// the record with defaults.
void SaveModesOnLeave(AppContext& ctx, const TextScreenState& state) {
    ModeSettingsBytes& settings = ctx.modeSettings;
    if (!state.saveModesOnLeave) return;
    if (ctx.mainLayout.flags == settings[text_setting::kLayoutFlags] &&
        state.displayMode == settings[text_setting::kDisplayMode])
        return;
    settings[text_setting::kInitialised] = 1;
    settings[text_setting::kLayoutFlags] = ctx.mainLayout.flags;
    ReadWriteModeSettings(ctx, 0);
}

// enter nonzero builds the screen; returns 1 only when the TextScreen cannot be allocated.
int EnterLeaveTextScreen(AppContext& ctx, int enter) {
    if (!enter) {
        SaveModesOnLeave(ctx, TextState(ctx));
        ReleaseImage(ctx.screenImage);
        if (ctx.modeSettings[text_setting::kDisplayMode] != display_mode::kNormal)
            LeaveFullScreen(ctx);
        // The next screen draws upright, whichever it is.
        ctx.textPainter.transformMode =
            static_cast<std::uint8_t>(SelectDisplayTransform(ctx.textPainter, 0));
        // The painter must drop the turned font before the reset at the next line frees it with
        // the TextScreen.
        DeleteRotatedFont(ctx);
        ctx.textScreen.reset();
        return 0;
    }
    // nothrow turns an allocation failure into the return value 1 instead of an exception.
    ctx.textScreen.reset(new (std::nothrow) TextScreen);
    if (!ctx.textScreen) return 1;
    TextScreenState& state = TextState(ctx);
    state.rememberedFirstLine = -1;
    state.titleChapter = -1;
    ClearMarkedWord(state);
    // No course is loaded yet, so LayoutTextView only places the view and returns before any
    // relayout.
    ApplyDisplaySettings(ctx, false);
    ctx.mainLayout.flags = StoredLayoutFlags(ctx);
    ctx.mainLayout.lineCount = 0;
    LoadResourceImage(ctx, kPictureStrip, ctx.screenImage);
    return 0;
}

// withAudio selects the sentence screen. The pen handler is installed only on profiles with a
// stylus.
bool InitTextScreen(AppContext& ctx, bool withAudio) {
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = EnterLeaveTextScreen;
    h.paint = PaintTextScreen;
    h.key = TextScreenKey;
    h.coursewareChanged = TextCoursewareChanged;
    h.command = TextScreenCommand;
    h.menuItems = TextScreenMenuItems;
    if (ctx.profile->hasStylus) h.pen = TextScreenPen;
    ctx.textViewHooks.lookUpWord = OpenPopupDictionary;
    ctx.scrollBarWanted = ctx.profile->hasScrollBar ? 1 : 0;
    ctx.usesCoursewareAudio = withAudio ? 1 : 0;
    ctx.speedPercent = 0;
    TextState(ctx).sentenceAudio = withAudio ? 1 : 0;
    return true;
}

}  // namespace

void TextScreenDeleter::operator()(TextScreen* screen) const { delete screen; }

// The screen area is read as TextScreenState; this holds only while a text screen is the current
// mode.
TextScreenState& TextState(AppContext& ctx) { return ctx.screenArea.As<TextScreenState>(); }

TextCourse* LoadedCourse(AppContext& ctx) {
    return ctx.textScreen && ctx.textScreen->loaded ? &ctx.textScreen->course : nullptr;
}

bool LargeFont(const AppContext& ctx) { return ctx.modeSettings[text_setting::kLargeFont] != 0; }

bool LongTextShown(AppContext& ctx) {
    const TextCourse* course = LoadedCourse(ctx);
    // course->current is empty while no chapter is open.
    return course && course->current && IsLongTextChapter(course->chapters[*course->current]);
}

void ClearMarkedWord(TextScreenState& state) {
    state.markedWord = WordSpans{};
    state.markedWord.lineIndex = -1;
}

void ReportCourseTrouble(AppContext& ctx) {
    if (!ctx.textScreen) return;
    TextCourse& course = ctx.textScreen->course;
    TextScreenState& state = TextState(ctx);
    // The save failure shows once per courseware. The memory flag is cleared here, so each
    // incomplete layout is reported once.
    if (course.writeFailed && !state.saveFailureShown) {
        state.saveFailureShown = 1;
        ShowMessage(ctx, MessageText(ctx.settings, msg::kSaveFailed), kMessageWarning);
    }
    if (course.layoutIncomplete) {
        course.layoutIncomplete = false;
        ShowMessage(ctx, MessageText(ctx.settings, msg::kOutOfMemory), kMessageWarning);
    }
}

bool InstallReadingScreen(AppContext& ctx) { return InitTextScreen(ctx, false); }

bool InstallSentenceScreen(AppContext& ctx) { return InitTextScreen(ctx, true); }

TextDrawing BeginTextScreenDrawing(AppContext& ctx) {
    TextDrawing drawing = BeginTextDrawing(ctx, LargeFont(ctx) ? 1 : 0);
    TextPainter& painter = ctx.textPainter;
    painter.lineFeed = LongTextShown(ctx);
    const BitmapFont* font = CurrentFont(painter);
    // Takes the width from the selected bitmap font when there is one, and otherwise from the
    // metrics of the small (0) or large (1) font.
    ctx.mainLayout.latinWidth =
        font ? font->widthByte : ctx.fontMetrics[LargeFont(ctx) ? 1 : 0].latinWidth;
    return drawing;
}

// Returns 0 without a loaded course or for a negative chapter; otherwise OpenChapter's result
// decides.
int GoToTextChapter(AppContext& ctx, int chapter) {
    TextCourse* course = LoadedCourse(ctx);
    if (!course || chapter < 0) return 0;
    TextScreenState& state = TextState(ctx);
    ClearMarkedWord(state);
    state.rememberedFirstLine = -1;
    bool opened = false;
    {
        TextDrawing drawing = BeginTextScreenDrawing(ctx);
        // BeginTextScreenDrawing set lineFeed for the chapter being left; it is set again for the
        // target when that index exists.
        if (static_cast<std::size_t>(chapter) < course->chapters.size())
            ctx.textPainter.lineFeed = IsLongTextChapter(course->chapters[chapter]);
        const ScopedWaitCursor wait(*ctx.host);
        opened = OpenChapter(*course, static_cast<std::size_t>(chapter), ctx.mainLayout,
                             &ctx.textPainter);
    }
    // A new chapter changes the title, so the marquee must measure it again.
    StopMarquee(ctx, kMarqueeMeasureAgain);
    ctx.repaintFlags = repaint::kAll;
    ReportCourseTrouble(ctx);
    return opened ? 1 : 0;
}

void RelayoutTextScreen(AppContext& ctx, int fontChanged) {
    // Without a screen object, the confirmed bytes are only stored.
    if (!ctx.textScreen) {
        ReadWriteModeSettings(ctx, 0);
        ctx.repaintFlags = repaint::kAll;
        return;
    }
    {
        const ScopedWaitCursor wait(*ctx.host);
        // Marking the record initialised first stops CheckTextSettings from replacing the
        // confirmed bytes with defaults.
        ctx.modeSettings[text_setting::kInitialised] = 1;
        ApplyDisplaySettings(ctx, fontChanged != 0);
        ReadWriteModeSettings(ctx, 0);
    }
    ctx.repaintFlags = repaint::kAll;
    ReportCourseTrouble(ctx);
}

TextCourse* ShownTextCourse(AppContext& ctx) { return LoadedCourse(ctx); }

void KeepShownPlace(AppContext& ctx) {
    TextCourse* course = LoadedCourse(ctx);
    // An empty layout has no place to read, so a chapter record keeps its earlier position.
    if (!course || !course->current || ctx.mainLayout.lineCount == 0) return;
    course->chapters[*course->current].savedPosition =
        CurrentTextPosition(*course, ctx.mainLayout, false);
}

// The span covers the whole 40-element array, the terminator included.
std::span<char16_t> SavedSearchText(AppContext& ctx) { return TextState(ctx).searchText; }

std::uint8_t& SavedSearchLength(AppContext& ctx) { return TextState(ctx).searchLength; }

}  // namespace vane
