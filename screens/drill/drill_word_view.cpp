// Building the word view: the word as far as its counter shows it, or the
// quiz with its question and choices.
#include <algorithm>

#include "course/course_file.h"
#include "screens/dictionary/voice_library.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_paint_text.h"
#include "screens/drill/drill_state.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr int kNormalFont = 0;
constexpr int kLargeFont = 1;

void AppendRun(TextLayout& layout, std::u16string_view text, WhichText which, int mode) {
    if (text.empty() || !AddRun(layout, text, nullptr, which)) return;
    Append(layout, static_cast<std::uint32_t>(text.size()), mode, false);
    Break(layout, false);
}

void AppendText1(TextLayout& layout, std::u16string_view text, int mode = append_mode::kWordWrap) {
    AppendRun(layout, text, WhichText::kText1, mode);
}

void AppendText2(TextLayout& layout, std::u16string_view text) {
    AppendRun(layout, text, WhichText::kText2, append_mode::kCharWrap);
}

std::uint32_t Lines(const TextLayout& layout) { return layout.lineCount; }

// The question, cut to the rows above the choices, then one choice per slot:
// the right answer in a random slot, the wrong ones in their order in the
// others. A drill too small for three wrong choices offers the ones it has.
void BuildQuiz(AppContext& ctx, DrillScreen& d) {
    TextLayout& layout = ctx.mainLayout;
    const DrillGeometry& g = DrillGeometryOf(ctx);
    const DrillWord& word = d.word;
    const bool headwordChoices = word.Counter() > kQuizCounter;
    const std::int16_t width = layout.width;
    layout.width = g.quizWidth;
    const std::uint32_t maxLines = std::max(1, g.quizQuestionHeight / std::max<int>(layout.lineHeight, 1));
    {
        TextDrawing drawing = BeginTextDrawing(ctx, headwordChoices ? kNormalFont : kLargeFont);
        Reset(layout, &ctx.textPainter);
        if (headwordChoices) {
            d.sections[drill_section::kExplanation] = 0;
            AppendText2(layout, word.explanation);
            Truncate(layout, 0, maxLines, WhichText::kText2);
        } else {
            d.sections[drill_section::kHeadword] = 0;
            AppendText1(layout, word.headword);
            Truncate(layout, 0, maxLines, WhichText::kText1);
        }
    }
    TextDrawing drawing = BeginTextDrawing(ctx, kNormalFont);
    const std::uint8_t wrong = std::min<std::uint8_t>(word.choiceCount, 3);
    d.choiceCount = static_cast<std::uint8_t>(wrong + 1);
    d.rightChoice = static_cast<std::uint8_t>(NextPseudoRandom(ctx.random) % d.choiceCount);
    std::size_t nextWrong = 0;
    for (std::size_t slot = 0; slot < d.choiceCount; ++slot) {
        d.sections[drill_section::kFirstChoice + slot] = Lines(layout);
        std::u16string_view text;
        if (slot == d.rightChoice) {
            d.rightLine = static_cast<std::int32_t>(Lines(layout));
            text = headwordChoices ? std::u16string_view(word.headword) : std::u16string_view(word.explanation);
        } else {
            text = word.choices[nextWrong++];
        }
        // An empty choice still takes its row.
        if (text.empty()) Break(layout, true);
        if (headwordChoices)
            AppendText1(layout, text, append_mode::kCharWrapText1);
        else
            AppendText2(layout, text);
    }
    layout.width = width;
}

// The headword, phonetic and explanation, centred across the word view so
// that no line runs into the scroll marks, then the picture and examples at
// the view's width.
void BuildWord(AppContext& ctx, DrillScreen& d) {
    TextLayout& layout = ctx.mainLayout;
    const DrillGeometry& g = DrillGeometryOf(ctx);
    const DrillWord& word = d.word;
    if (word.Counter() == 0) d.revealed = true;
    const std::int16_t width = layout.width;
    layout.width = static_cast<std::int16_t>(CentredLineWidth(g));
    {
        TextDrawing drawing = BeginTextDrawing(ctx, kLargeFont);
        Reset(layout, &ctx.textPainter);
        d.sections[drill_section::kHeadword] = 0;
        AppendText1(layout, word.headword);
        if (Lines(layout) == 0) Break(layout, true);
    }
    TextDrawing drawing = BeginTextDrawing(ctx, kNormalFont);
    if (!word.phonetic.empty()) {
        d.sections[drill_section::kPhonetic] = Lines(layout);
        const std::size_t lines = DrillPhoneticLines(ctx, g, word.phonetic).size();
        for (std::size_t k = 0; k < lines; ++k) Break(layout, true);
    }
    Break(layout, true);
    d.sections[drill_section::kExplanation] = Lines(layout);
    AppendText2(layout, word.explanation);
    layout.width = width;
    ReleaseImage(d.picture);
    const DrillCourse& course = d.course;
    bool pictured = false;
    if (word.picture < course.pictures.size() && course.courseFile) {
        const CoursePicture& where = course.pictures[word.picture];
        const CourseFile& file = *course.courseFile;
        // The table's entries lie inside the courseware; the decoder reads
        // nothing outside the range it is given.
        if (where.size > 0 &&
            LoadImageFromFile(file.file.get(), d.picture, file.base + where.offset, where.size)) {
            d.sections[drill_section::kPicture] = Lines(layout);
            Break(layout, true);
            ReservePictureLines(layout, d.picture);
            pictured = true;
        }
    }
    if (!word.example1.empty()) {
        d.sections[drill_section::kExamples] = Lines(layout);
        if (!pictured) Break(layout, true);
        AppendText1(layout, word.example1);
        AppendText2(layout, word.translation1);
        if (!word.example2.empty()) {
            Break(layout, true);
            AppendText1(layout, word.example2);
            AppendText2(layout, word.translation2);
        }
    }
    if (!word.notes.empty() && AddRun(layout, word.notes, nullptr, WhichText::kText2)) {
        Break(layout, true);
        AppendTextLines(ctx, layout, word.notes, append_mode::kCharWrap);
        Break(layout, false);
    }
}

}  // namespace

void BuildDrillWordView(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    TextLayout& layout = ctx.mainLayout;
    d.revealed = false;
    d.sections.fill(kNoSection);
    d.rightLine = -1;
    d.choiceCount = 0;
    layout.currentRun = {};
    d.runs1 = {};
    d.runs2 = {};
    const int counter = d.word.Counter();
    if (counter >= kQuizCounter) {
        ReleaseImage(d.picture);
        BuildQuiz(ctx, d);
    } else {
        BuildWord(ctx, d);
    }
    Finish(layout);
    if (counter == 2) {
        const std::uint32_t explanation = d.sections[drill_section::kExplanation];
        ScrollTo(layout, explanation, explanation);
    }
    // The pronunciation would give the answer away where the headword is asked.
    if (counter != 2 && counter <= kQuizCounter) LookUpAndSpeak(ctx, d.word.headword, false);
}

}  // namespace vane
