/*
 * Installs the drill screen's handlers and manages its life. Entering allocates the DrillScreen,
 * loads its picture strip and sets up the main layout. Opening courseware loads the progress, may
 * offer review and shows a list; closing it saves the drill or closes the file. ShowDrillList and
 * ShowNextDrillWord move through the lists, each word rebuilt by BuildDrillWordView. DropWord
 * clears everything that points into the shown word.
 */
#include "screens/drill/drill_screen.h"

#include <algorithm>
#include <new>

#include "audio/playback.h"
#include "core/config_file.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "core/mode_settings.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_state.h"
#include "ui/draw.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

constexpr int kDrillStrip = 5;
constexpr int kRowGap = 2;

// Line height is font 0's CJK line height plus kRowGap, at least 1, so linesPerPage never divides
// by zero. Example: cjkLineHeight 16 gives lineHeight 18, and viewHeight 200 gives 11 lines per
// page.
void SetUpMainLayout(AppContext& ctx) {
    const DrillGeometry& g = DrillGeometryOf(ctx);
    const FontMetrics& m = ctx.fontMetrics[0];
    TextLayout& layout = ctx.mainLayout;
    layout.flags = layout_flags::kInterleaved;
    layout.lineHeight = static_cast<std::uint8_t>(std::max(m.cjkLineHeight + kRowGap, 1));
    layout.lineSpacing = kRowGap;
    layout.cjkWidth = m.cjkWidth;
    layout.latinWidth = m.latinWidth;
    layout.left = g.viewLeft;
    layout.top = g.viewTop;
    layout.width = g.viewWidth;
    layout.height = g.viewHeight;
    layout.linesPerPage = static_cast<std::uint16_t>(g.viewHeight / layout.lineHeight);
    DrillScreen& d = DrillOf(ctx);
    // The layout's runs point into this DrillScreen's arrays, so leaving must detach them before
    // the screen is freed.
    layout.externalRuns = {std::span<TextRun>(d.runs1), std::span<TextRun>(d.runs2)};
    layout.lineCount = 0;
}

// Enters and leaves the screen: the picture strip, the view, the state.
int SetUpDrillScreen(AppContext& ctx, int enter) {
    if (enter) {
        ctx.drillScreen.reset(new (std::nothrow) DrillScreen);
        // A failed allocation returns 2 and leaves no drill screen.
        if (!ctx.drillScreen) return 2;
        LoadResourceImage(ctx, kDrillStrip, ctx.screenImage);
        SetUpMainLayout(ctx);
        std::uint8_t& display = ctx.modeSettings[drill_setting::kQuickDisplay];
        // A stored display mode outside 1 to 3 falls back to both.
        if (display == 0 || display > quick_display::kBoth) display = quick_display::kBoth;
        return 0;
    }
    ReadWriteModeSettings(ctx, 0);
    ReleaseImage(ctx.screenImage);
    // Detached before the DrillScreen the runs point into is destroyed on the next line.
    ctx.mainLayout.externalRuns = {};
    ctx.mainLayout.lineCount = 0;
    ctx.drillScreen = nullptr;
    return 0;
}

void DrillCoursewareChanged(AppContext& ctx, int opened) {
    // Without a drill screen the home screen's handler takes the change.
    if (!HasDrill(ctx)) {
        HomeCoursewareChanged(ctx, opened);
        return;
    }
    EnterLeaveDrill(ctx, opened);
}

// No word is shown: the view's lines, which point into the word, go with it.
void DropWord(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    d.word = DrillWord{};
    d.sections.fill(kNoSection);
    d.spans.lineIndex = -1;
    ReleaseImage(d.picture);
    ctx.mainLayout.lineCount = 0;
}

}  // namespace

// Any list other than learn, review and notes, such as all-words, uses label 3.
std::uint8_t ListLabelIndex(std::uint8_t list) {
    switch (list) {
    case drill_list::kLearn: return 0;
    case drill_list::kReview: return 1;
    case drill_list::kNotes: return 2;
    default: return 3;
    }
}

void DrillScreenDeleter::operator()(DrillScreen* screen) const { delete screen; }

DrillScreen& DrillOf(AppContext& ctx) { return *ctx.drillScreen; }
bool HasDrill(const AppContext& ctx) { return ctx.drillScreen != nullptr; }
const DrillGeometry& DrillGeometryOf(const AppContext& ctx) { return DrillGeometryOf(ctx.profile->id); }

bool WordShown(const DrillScreen& d) { return d.word.loaded; }
// Counters of kQuizCounter and above show a quiz instead of the word.
bool InQuiz(const DrillScreen& d) { return d.word.loaded && d.word.Counter() >= kQuizCounter; }

bool InstallDrillScreen(AppContext& ctx) {
    InstallDefaultHandlers(ctx);
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = SetUpDrillScreen;
    h.paint = PaintDrillScreen;
    h.key = DrillKey;
    h.coursewareChanged = DrillCoursewareChanged;
    h.command = DrillCommand;
    h.menuItems = DrillMenuStates;
    // The pen handler is set only on profiles with a stylus.
    if (ctx.profile->hasStylus) h.pen = DrillPen;
    ctx.textViewHooks.lookUpWord = OpenPopupDictionary;
    ctx.textViewHooks.centredLineFont = GetDrillLineFont;
    ctx.digitCommandCount = 6;
    return true;
}

// Finds the section holding the line. If the headword section was never set, every line gets 0, as
// in a quiz whose question is the explanation.
int GetDrillLineFont(AppContext& ctx, std::int64_t line) {
    if (ctx.screenMode != kDrillScreen || !HasDrill(ctx) || line < 0) return 0;
    const DrillScreen& d = DrillOf(ctx);
    const int section = FindSectionIndex(d.sections, static_cast<std::uint32_t>(line));
    if (d.sections[drill_section::kHeadword] == kNoSection) return 0;
    if (section == static_cast<int>(drill_section::kHeadword)) return 2;
    if (section == static_cast<int>(drill_section::kExplanation)) return 1;
    return 0;
}

// saveWarned is reset only when courseware is opened, so repeated failed saves warn once. The
// message is cut at its first blank line.
void WarnIfNotSaved(AppContext& ctx, bool saved) {
    if (saved || !HasDrill(ctx)) return;
    DrillScreen& d = DrillOf(ctx);
    if (d.saveWarned) return;
    d.saveWarned = true;
    // The program goes on, so the text stops before its words about exiting.
    std::u16string text = MessageText(ctx.settings, msg::kSaveFailed);
    const std::size_t blank = text.find(u"\n\n");
    if (blank != std::u16string::npos) text.resize(blank);
    ShowMessage(ctx, text, kMessageWarning);
}

void EnterLeaveDrill(AppContext& ctx, int opened) {
    DrillScreen& d = DrillOf(ctx);
    StopMarquee(ctx, 0);
    // Any quick session is freed first and look-up is restored, as when leaving the view.
    if (d.quick) {
        FreeQuickSession(d.quick);
        ctx.lookUpState = ctx.dictionaryStatus == static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured)
                              ? command_state::kDisabled
                              : command_state::kEnabled;
    }
    if (opened) {
        d.saveWarned = false;
        DropWord(ctx);
        d.course = DrillCourse{};
        SetReviewIntervals(d.course, kDrillReviewMinutes);
        const DrillLoadResult loaded = LoadDrillProgress(d.course, *ctx.courseFile, DrillProgressLoad::kLoad,
                                                         ctx.host->SystemClock(), ctx.random);
        WarnIfNotSaved(ctx, loaded != DrillLoadResult::kNotSaved);
        ctx.repaintFlags = repaint::kAll;
        // A drill that cannot be read shows empty and is never written.
        if (loaded == DrillLoadResult::kRefused) d.course.courseFile = nullptr;
        if (loaded != DrillLoadResult::kRefused) {
            // The question is asked only when review words exist. An answer of 1 picks review,
            // anything else learn.
            const bool review =
                d.course.reviewCount != 0 &&
                ShowMessage(ctx, MessageText(ctx.settings, drill_msg::kReviewQuestion), kMessageQuestion) == 1;
            ShowDrillList(ctx, review ? drill_list::kReview : drill_list::kLearn);
        }
        ctx.marquee.state = kMarqueeMeasureAgain;
        return;
    }
    DropWord(ctx);
    if (d.course.courseFile) {
        WarnIfNotSaved(ctx, SaveDrillState(d.course));
    } else if (ctx.courseFile) {
        CloseCourseFile(*ctx.courseFile);
    }
    d.course = DrillCourse{};
}

int ShowDrillList(AppContext& ctx, std::uint8_t list) {
    DrillScreen& d = DrillOf(ctx);
    // Showing the list already current does nothing and returns 0; any other list returns 1.
    if (list == d.course.currentList) return 0;
    ctx.repaintFlags |= repaint::kDrillHeader;
    d.label = ListLabelIndex(list);
    if (d.course.courseFile && SelectDrillList(d.course, list)) {
        ShowNextDrillWord(ctx);
    } else {
        // The list shows its end text; the course no longer holds another list.
        d.course.currentList = list;
        DropWord(ctx);
        ctx.pronunciationRange.end = 0;
    }
    return 1;
}

// Playback stops and the speaker hides before the word changes. Returns 0 with no word shown once
// the list is exhausted.
int ShowNextDrillWord(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    ControlPlayback(ctx, kPlaybackStop);
    ctx.pronunciationRange.end = 0;
    d.spans.lineIndex = -1;
    if (!AdvanceDrillWord(d.course, d.word, ctx.random)) {
        DropWord(ctx);
        return 0;
    }
    ctx.repaintFlags |= repaint::kDrillButtonRow;
    BuildDrillWordView(ctx);
    return 1;
}

// The labels text holds two characters per label, so label 3 reads characters 6 and 7. A text too
// short gives an empty view. The view points into storage, which must outlive it.
std::u16string_view ListLabel(AppContext& ctx, std::u16string& storage) {
    storage = MessageText(ctx.settings, drill_msg::kListLabels);
    const std::size_t at = 2u * DrillOf(ctx).label;
    if (at >= storage.size()) return {};
    return std::u16string_view(storage).substr(at, 2);
}

}  // namespace vane
