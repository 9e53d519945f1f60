// Exam courseware over arbitrary bytes, in both layouts, written back into a
// copy: the index, every paper read and laid out by its op codes in the
// player's font, answers set, judged and saved, the exam closed and opened
// again. Markers, placements, explanations or blank lines that reach outside
// what holds them are findings.
#include <cstdint>
#include <memory>
#include <vector>

#include "course/course_file.h"
#include "course/exam/exam_course.h"
#include "fuzz/fuzz_device.h"
#include "platform/gfx/system_font.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tests/course/stored_course.h"
#include "ui/fonts.h"
#include "ui/text_layout.h"
#include "ui/text_painter.h"

namespace {

using namespace vane;
using fuzz::Fail;

// Caps the papers tried per layout at six: the loop below stops at whichever comes first, this or
// the paper count the index gives.
constexpr std::uint16_t kPapersTried = 6;
constexpr int kFontHeight = 16;

// The main layout of the exam screen at VGA, measured by the normal font.
struct PaperView {
    // Builds the font and a layout of up to 2048 (as passed to CreateTextLayout) for a 451 by 414
    // text area at (5, 51). The line height and character widths come from the measured font, so
    // line breaks match what the device would draw.
    PaperView()
        : files(posix::DevicePathMap(posix::DeviceRoots{})),
          host(files),
          engine(gfx::FontEngine::Create()),
          font(engine ? engine->OpenFont(kAppFontFace, kFontHeight) : nullptr) {
        // Without a font or a layout no paper can be laid out, so the whole run stops here instead
        // of every input passing unexamined.
        if (!font || !CreateTextLayout(host, layout, 2048)) Fail("no font or layout to lay papers out");
        painter.measureFont = font.get();
        const FontMetrics metrics = MeasureFontMetrics(font.get(), kFontHeight);
        layout.left = 5;
        layout.top = 51;
        layout.width = 451;
        layout.height = 414;
        layout.lineHeight = metrics.cjkLineHeight;
        // Pages hold as many whole lines as fit in the 414-pixel height; a line height of 18, for
        // example, gives 414 / 18 = 23 lines.
        layout.linesPerPage = static_cast<std::uint16_t>(414 / metrics.cjkLineHeight);
        layout.cjkWidth = metrics.cjkWidth;
        layout.latinWidth = metrics.latinWidth;
    }

    posix::PosixFileSystem files;
    headless::HeadlessHost host;
    std::unique_ptr<gfx::FontEngine> engine;
    std::unique_ptr<gfx::SystemFont> font;
    TextPainter painter;
    TextLayout layout;
};

// Compares pointers, so a view passes only when it points into whole's own buffer. An equal text
// held anywhere else fails. An empty view always passes.
bool Within(std::u16string_view part, const std::u16string& whole) {
    return part.empty() ||
           (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

// Checks one laid-out paper. A marker's passage p is valid only when p + 1 is also an entry of the
// table, so passages are read as entry pairs. With six entries, passage 4 passes (4 + 1 = 5 < 6)
// and passage 5 fails.
void CheckPaper(const ExamCourse& exam, const TextLayout& layout) {
    if (exam.markers.size() > exam.paper.markerCount ||
        exam.placements.size() > exam.paper.placementCount)
        Fail("more markers or placements than the paper announces");
    for (const PassageMarker& marker : exam.markers)
        if (marker.passage != kNoPassage &&
            (marker.passage < 0 || static_cast<std::size_t>(marker.passage) + 1 >= exam.passages.size()))
            Fail("a marker names a passage the table does not hold");
    for (const PicturePlacement& placement : exam.placements)
        if (placement.picture >= exam.pictureHeights.size()) Fail("a placement of a missing picture");
    for (const QuestionEntry& question : exam.questions) {
        if (question.line != kNoQuestionLine && question.line >= layout.lineCount)
            Fail("a blank on a line the layout does not have");
        for (const std::u16string_view text : question.explanations)
            if (!Within(text, exam.textTable)) Fail("an explanation outside the text table");
    }
}

// An input that does not open or load as an exam is skipped, not a finding. The second open reads
// the same shared store after the papers' answers were saved into it, so the reloaded index and
// paper are what saving left behind.
void Exercise(PaperView& view, const std::shared_ptr<testing::StoredCourse>& store, bool embedded) {
    std::unique_ptr<CourseFile> courseFile = testing::OpenStoredCourse(store, embedded);
    ExamCourse exam;
    if (!courseFile || !LoadExamIndex(exam, *courseFile)) return;
    if (exam.state.paperCount > 0 && exam.state.currentPaper >= exam.state.paperCount)
        Fail("a current paper beyond the papers");
    for (std::uint16_t paper = 0; paper < exam.state.paperCount && paper < kPapersTried; ++paper) {
        PaperTitle(exam, paper);
        if (!ReadExamPaper(exam, paper)) continue;
        LayoutExamPaper(exam, view.layout, 24, view.painter);
        CheckPaper(exam, view.layout);
        for (std::uint16_t q = 0; q < exam.questions.size(); ++q) {
            // Gives each question an answer cycling 1 to 4: question 0 gets 1, question 3 gets 4
            // and question 5 gets 2.
            SetAnswer(exam, q, static_cast<std::uint8_t>(1 + q % 4));
            GetQuestionInfo(exam, q);
        }
        ScoreExamPaper(exam);
        SaveExamAnswers(exam, view.layout);
    }
    CloseExam(exam);
    courseFile = testing::OpenStoredCourse(store, embedded);
    // Only the paper the reloaded index names as current is read, laid out and checked again.
    if (courseFile && LoadExamIndex(exam, *courseFile) && ReadExamPaper(exam, exam.state.currentPaper)) {
        LayoutExamPaper(exam, view.layout, 24, view.painter);
        CheckPaper(exam, view.layout);
    }
}

}  // namespace

// The view is built once and reused by every input. Each layout gets its own store over a copy of
// the bytes, so what the plain pass saves never reaches the embedded pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PaperView view;
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const bool embedded : {false, true})
        Exercise(view, std::make_shared<testing::StoredCourse>(bytes), embedded);
    return 0;
}
