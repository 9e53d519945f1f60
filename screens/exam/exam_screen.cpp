/*
 * Runs the exam screen's lifetime and its current question. InstallExamScreen hooks the handlers
 * into the context; EnterLeaveExam creates or destroys the ExamScreen and sets up the shared main
 * layout; ExamCoursewareChanged loads the exam index when a courseware opens and shows its current
 * paper, or saves and closes it. ShowPaper saves the old paper's answers, reads and lays out the
 * new paper, then has SelectQuestion make the first question in view current. SelectQuestion sets
 * the current question, its blank's word spans and every toolbar button after the first, for
 * commands, keys and taps alike. The state lives in ctx.screenArea through ExamStateOf, and
 * PaperShown returns the screen only while both the index and a paper are loaded.
 */
#include "screens/exam/exam_screen.h"

#include <algorithm>
#include <functional>
#include <new>

#include "audio/playback.h"
#include "core/menu_bar.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "library/open_courseware.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/exam/exam_geometry.h"
#include "screens/exam/exam_state.h"
#include "ui/draw.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"
#include "ui/scroll_bar.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

// Resource pack item loaded into ctx.screenImage on entering; it is released on leaving.
constexpr int kPictureStrip = 7;

// The words of the question's line: the blank, three characters around its
// column (two at column 0), selected; the part of the line before it a word
// of its own. Every span stays inside the line.
WordSpans BlankSpans(const QuestionEntry& question, std::uint8_t lineLength) {
    WordSpans spans;
    spans.lineIndex = static_cast<std::int32_t>(question.line);
    spans.lineLength = lineLength;
    const auto clampLength = [&](int start, int length) {
        return static_cast<std::uint8_t>(std::clamp(lineLength - start, 0, length));
    };
    const int column = question.column;
    // Example: column 5 in a 20-character line gives the words 0..3 and 4..6, with the second
    // selected; column 19 gives a 2-character blank, 18..19; column 0 gives the single word 0..1.
    if (column >= 2) {
        const auto start = static_cast<std::uint8_t>(std::min(column - 1, int{lineLength}));
        spans.words[0] = {0, start};
        spans.words[1] = {start, clampLength(start, 3)};
        spans.wordCount = 2;
        spans.selected = 1;
    } else {
        spans.words[0] = {0, clampLength(0, column == 1 ? 3 : 2)};
        spans.wordCount = 1;
        spans.selected = 0;
    }
    return spans;
}

// The learner's mark is drawn inside its blank, between the brackets: the
// blank's space is measured and drawn as wide as the widest mark, so that
// the proportional font does not run the mark into the closing bracket.
// The text keeps its space, so that word marking and line breaks see a
// separator there.
void WidenAnswerBlanks(AppContext& ctx, const ExamCourse& course) {
    // The painter gets each blank as the address of its character, so each entry points into the
    // course's own text; the list is cleared wherever that text is replaced or released.
    std::vector<const char16_t*>& spaces = ctx.textPainter.widenedSpaces;
    spaces.clear();
    for (const QuestionEntry& question : course.questions) {
        const std::u16string& text = question.BlankInText2() ? course.textTable : course.text1;
        const std::size_t end = question.BlankInText2() ? std::min<std::size_t>(course.paper.explanationIndex, text.size())
                                                        : text.size();
        if (question.blankOffset < end && text[question.blankOffset] == u' ')
            spaces.push_back(text.data() + question.blankOffset);
    }
    // Kept sorted by address; std::less gives a total order even across the two different strings,
    // where plain < does not.
    std::sort(spaces.begin(), spaces.end(), std::less<const char16_t*>{});
}

void SetUpView(AppContext& ctx) {
    const ExamGeometry& g = ExamGeometryOf(ctx.profile->id);
    const FontMetrics& font = ctx.fontMetrics[0];
    TextLayout& layout = ctx.mainLayout;
    // At least 1, so the page-length division below cannot divide by zero; with 18 px rows, the
    // VGA view's 414 px hold 23 lines.
    const int rowHeight = std::max<int>(1, font.cjkLineHeight);
    layout.flags = layout_flags::kInterleaved;
    layout.lineHeight = static_cast<std::uint8_t>(rowHeight);
    layout.lineSpacing = 0;
    layout.cjkWidth = font.cjkWidth;
    layout.latinWidth = font.latinWidth;
    layout.left = g.viewLeft;
    layout.top = g.viewTop;
    layout.width = g.viewWidth;
    layout.height = g.viewHeight;
    layout.linesPerPage = static_cast<std::uint16_t>(g.viewHeight / rowHeight);
    layout.lineCount = 0;
    layout.firstVisibleLine = 0;
    if (ctx.profile->hasScrollBar && g.scrollBarHeight > 0) PlaceScrollBar(ctx, g.scrollBarY, g.scrollBarHeight);
}

int EnterLeaveExam(AppContext& ctx, int enter) {
    if (!enter) {
        // Leaving: the widened blanks and the layout's counts refer to the paper, so they are
        // cleared before the screen holding it is destroyed.
        ctx.textPainter.widenedSpaces.clear();
        if (ctx.examScreen) EmptyPictureCache(*ctx.examScreen);
        ReleaseImage(ctx.screenImage);
        ctx.mainLayout.lineCount = 0;
        ctx.mainLayout.externalRuns = {};
        ctx.examScreen.reset();
        return 0;
    }
    ctx.examScreen.reset(new (std::nothrow) ExamScreen);
    if (!ctx.examScreen) return 1;
    LoadResourceImage(ctx, kPictureStrip, ctx.screenImage);
    SetUpView(ctx);
    ExamScreenState& s = ExamStateOf(ctx);
    s.currentQuestion = kNoQuestion;
    s.spans.lineIndex = -1;
    s.buttons[exam_button::kResults] = 1;
    return 0;
}

// Lays a paper out and makes its first question in view current.
int ShowPaper(AppContext& ctx, std::uint16_t paper) {
    ExamScreen& screen = *ctx.examScreen;
    ExamCourse& course = screen.course;
    if (course.paperLoaded && course.state.currentPaper == paper) return 0;
    // The passage stops and the old paper's answers are saved while it is still the paper shown,
    // before the read replaces it.
    StopPassage(ctx);
    SaveShownPaper(ctx);
    TextLayout& layout = ctx.mainLayout;
    layout.lineCount = 0;
    layout.firstVisibleLine = 0;
    ctx.textPainter.widenedSpaces.clear();
    if (ReadExamPaper(course, paper)) {
        WidenAnswerBlanks(ctx, course);
        TextDrawing drawing = BeginTextDrawing(ctx, 0);
        if (!LayoutExamPaper(course, layout, layout.lineHeight, ctx.textPainter))
            ShowMessage(ctx, MessageText(ctx.settings, msg::kOutOfMemory), kMessageWarning);
    } else {
        // When the paper cannot be read, its number is still recorded as current and the view
        // stays empty.
        course.state.currentPaper = paper;
    }
    StopMarquee(ctx, kMarqueeMeasureAgain);
    ExamScreenState& s = ExamStateOf(ctx);
    // Because kNoQuestion is set first, a paper with no question on its first page keeps no
    // current question.
    s.currentQuestion = kNoQuestion;
    s.spans.lineIndex = -1;
    SelectQuestion(ctx, 0);
    s.resultsShown = 0;
    s.buttons[exam_button::kResults] = 1;
    ctx.repaintFlags = repaint::kAll;
    LoadPicturesInView(ctx);
    return 1;
}

// A courseware that is no exam, or a damaged one: the learner is told, the
// file closes, and the screen stays empty without a current courseware.
void RefuseDamagedExam(AppContext& ctx) {
    ReportOpenFailure(ctx, ctx.currentCourse.Path());
    CloseCourseFile(*ctx.courseFile);
    ctx.currentCourse = CourseRef{};
}

void ExamCoursewareChanged(AppContext& ctx, int opened) {
    StopMarquee(ctx, 0);
    if (!ctx.examScreen) return;
    ExamScreen& screen = *ctx.examScreen;
    ExamScreenState& s = ExamStateOf(ctx);
    if (opened) {
        s.saveFailureShown = 0;
        s.currentQuestion = kNoQuestion;
        s.questionShown = 0;
        s.spans.lineIndex = -1;
        s.buttons = {};
        screen.loaded = LoadExamIndex(screen.course, *ctx.courseFile);
        if (!screen.loaded) {
            RefuseDamagedExam(ctx);
            return;
        }
        ctx.repaintFlags = repaint::kAll;
        // Without papers the screen stays empty and its toolbar unusable.
        if (screen.course.state.paperCount > 0) ShowPaper(ctx, screen.course.state.currentPaper);
        UpdateMenuBarButtons(ctx, 0);
        return;
    }
    // On closing, a loaded exam saves the shown paper's answers and closes, telling the learner
    // once if saving fails; for an exam whose index failed to load, only its file is closed, if it
    // is still open.
    if (screen.loaded) {
        SaveShownPaper(ctx);
        if (!CloseExam(screen.course)) ReportExamSaveFailure(ctx);
    } else if (ctx.courseFile && IsCourseFileOpen(ctx.courseFile.get())) {
        CloseCourseFile(*ctx.courseFile);
    }
    screen.loaded = false;
    ctx.textPainter.widenedSpaces.clear();
    EmptyPictureCache(screen);
    ctx.mainLayout.lineCount = 0;
    ctx.mainLayout.externalRuns = {};
}

}  // namespace

void ExamScreenDeleter::operator()(ExamScreen* screen) const { delete screen; }

// Every helper reads and writes this same record in ctx.screenArea.
ExamScreenState& ExamStateOf(AppContext& ctx) { return ctx.screenArea.As<ExamScreenState>(); }

ExamScreen* PaperShown(AppContext& ctx) {
    ExamScreen* screen = ctx.examScreen.get();
    // Null unless the exam index and a paper are both loaded; most commands and painting test this
    // first.
    return screen && screen->loaded && screen->course.paperLoaded ? screen : nullptr;
}

bool InstallExamScreen(AppContext& ctx) {
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = EnterLeaveExam;
    h.paint = PaintExamScreen;
    h.key = ExamKey;
    h.coursewareChanged = ExamCoursewareChanged;
    h.command = ExamCommand;
    h.menuItems = ExamMenuStates;
    if (ctx.profile->hasStylus) h.pen = ExamPen;
    h.audioEvent = ExamAudioEvent;
    ctx.textViewHooks.lookUpWord = OpenPopupDictionary;
    ctx.usesCoursewareAudio = 1;
    ctx.digitCommandCount = static_cast<std::uint8_t>(exam_button::kCount);
    ctx.scrollBarWanted = ctx.profile->hasScrollBar ? 1 : 0;
    return true;
}

std::vector<std::u16string_view> ExamPaperTitles(AppContext& ctx) {
    std::vector<std::u16string_view> titles;
    // Empty when no exam is loaded; otherwise there is one title per paper, so a row's index is
    // its paper number for OpenExamPaper.
    if (!ctx.examScreen || !ctx.examScreen->loaded) return titles;
    const ExamCourse& course = ctx.examScreen->course;
    for (std::uint16_t paper = 0; paper < course.state.paperCount; ++paper)
        titles.push_back(PaperTitle(course, paper));
    return titles;
}

void OpenExamPaper(AppContext& ctx, int paper) {
    // Out-of-range rows are ignored; choosing the paper already shown does nothing, because
    // ShowPaper returns at once.
    if (!ctx.examScreen || !ctx.examScreen->loaded || paper < 0 ||
        paper >= ctx.examScreen->course.state.paperCount)
        return;
    ShowPaper(ctx, static_cast<std::uint16_t>(paper));
}

bool SelectQuestion(AppContext& ctx, int index) {
    ExamScreenState& s = ExamStateOf(ctx);
    // Every button after the first is reset; the first keeps its state.
    std::fill(s.buttons.begin() + 1, s.buttons.end(), std::uint8_t{0});
    ctx.repaintFlags |= repaint::kExamToolbar;
    s.wordMarking = 0;
    s.passagePending = 0;
    s.questionShown = 0;
    s.spans.lineIndex = -1;
    ExamScreen* screen = PaperShown(ctx);
    if (!screen) return false;
    const ExamCourse& course = screen->course;
    const TextLayout& layout = ctx.mainLayout;
    const std::size_t count = course.questions.size();
    // An index out of range starts the search at question 0, so moving right past the last
    // question goes back to the first one in view.
    const std::size_t from = index >= 0 && static_cast<std::size_t>(index) < count ? static_cast<std::size_t>(index) : 0;
    const std::uint64_t first = layout.firstVisibleLine;
    const std::uint64_t end = first + layout.linesPerPage;
    std::size_t found = from;
    while (found < count && (course.questions[found].line == kNoQuestionLine || course.questions[found].line < first))
        ++found;
    if (found == count || course.questions[found].line >= end) return false;

    const QuestionEntry& question = course.questions[found];
    s.currentQuestion = static_cast<std::int16_t>(found);
    s.questionShown = 1;
    LinePosition position;
    const std::uint8_t lineLength = PositionOfLine(layout, question.line, position) ? position.count : 0;
    s.spans = BlankSpans(question, lineLength);
    const bool choice = question.IsChoice();
    for (std::size_t b = exam_button::kChoiceA; b <= exam_button::kChoiceD; ++b) s.buttons[b] = choice ? 1 : 0;
    s.buttons[exam_button::kTrue] = s.buttons[exam_button::kFalse] = choice ? 0 : 1;
    s.buttons[exam_button::kExplanation] = question.explanations.empty() ? 0 : 1;
    const std::optional<QuestionInfo> info = GetQuestionInfo(course, static_cast<std::uint16_t>(found));
    // The passage button is usable only with course audio and a passage; pending makes its first
    // press start from the passage's start.
    if (ctx.courseAudio && info && info->hasPassage) {
        s.buttons[exam_button::kPassage] = PassageButtonState(ctx);
        s.passagePending = 1;
    }
    return true;
}

std::uint8_t PassageButtonState(const AppContext& ctx) {
    return static_cast<std::uint8_t>(ctx.playbackState == PlaybackState::Playing ? PlaybackState::Playing
                                                                                 : PlaybackState::Stopped);
}

void StopPassage(AppContext& ctx) {
    ControlPlayback(ctx, kPlaybackStop);
    ExamScreenState& s = ExamStateOf(ctx);
    // Only a usable passage button is updated, so a question without a passage keeps it at 0.
    if (s.buttons[exam_button::kPassage]) s.buttons[exam_button::kPassage] = PassageButtonState(ctx);
}

void StopOnQuestionChange(AppContext& ctx, std::int16_t before, bool wasShown) {
    const ExamScreenState& s = ExamStateOf(ctx);
    if (s.questionShown && (!wasShown || s.currentQuestion != before)) StopPassage(ctx);
}

void ReportExamSaveFailure(AppContext& ctx) {
    ExamScreenState& s = ExamStateOf(ctx);
    // Shown once per opened courseware: opening resets saveFailureShown.
    if (s.saveFailureShown) return;
    s.saveFailureShown = 1;
    // The program goes on: the words about exiting after the blank line are left out.
    std::u16string text = MessageText(ctx.settings, msg::kSaveFailed);
    if (const std::size_t blank = text.find(u"\n\n"); blank != std::u16string::npos) text.resize(blank);
    ShowMessage(ctx, text, kMessageWarning);
}

void SaveShownPaper(AppContext& ctx) {
    ExamScreen* screen = PaperShown(ctx);
    if (screen && !SaveExamAnswers(screen->course, ctx.mainLayout)) ReportExamSaveFailure(ctx);
}

}  // namespace vane
