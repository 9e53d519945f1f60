// Seeds for the exam target: exams from our writer in both layouts and both
// text encodings, with every op code, pictures above 255 and passages,
// papers of Chinese text with every mark the wraps keep off a line's ends,
// and damaged variants of each.
#include <string>

#include "fuzz/marked_paper.h"
#include "fuzz/seed_writer.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/demo_exam.h"
#include "tools/qelgen/exam_builder.h"
#include "tools/qelgen/media.h"

namespace {

using namespace vane::qelgen;

// Every op code: text runs of both texts, lines kept open and closed,
// pictures (one above 255), passages and a marker without one.
ExamPlan EveryOp() {
    // Paper 1 is the current paper, so reopening after close starts on the second paper.
    ExamPlan plan;
    plan.currentPaper = 1;
    // With 260 pictures, indices above 255 exist, including the 259 the stream places. Each
    // picture's second field cycles from 0 to 49.
    for (int i = 0; i < 260; ++i) plan.pictures.push_back({{}, static_cast<std::uint8_t>(i % 50)});
    // Six entries, read in pairs, give the passages 0 to 4 that a marker may name.
    plan.passages = {0, 10, 10, 20, 20, 30};
    for (int p = 0; p < 2; ++p) {
        ExamPaperPlan paper;
        paper.title = p ? u"Two" : u"One";
        paper.firstLine = static_cast<std::uint16_t>(p * 3);
        paper.text1 = u"1. A ( ) B. 2. C ( ) D. True ( ) or false.";
        paper.text2 = u"一二三四五六七八九十";
        paper.explanationGroups = {{u"解释一", u"解释二"}, {u"三"}};
        ExamQuestionPlan first;
        first.blankOffset = 6;
        first.group = 1;
        ExamQuestionPlan second;
        second.blankOffset = 2;
        second.blankInText2 = true;
        second.group = 2;
        ExamQuestionPlan third;
        third.choice = false;
        third.right = 2;
        third.blankOffset = 31;
        third.answer = 1;
        paper.questions = {first, second, third};
        // Covers each op code: both texts, a passage, a picture, lines kept open and then closed,
        // a marker with no passage, picture 259 and passage 4. Passage 4 is the last one the
        // six-entry table allows.
        paper.stream.Passage(0).Text1({11}).Text2({5}).Picture(3).KeepLinesOpen().Text1({5, 6})
            .NoPassage().Text1({4}).CloseLines().Picture(259).Passage(4).Text2({5}).Text1({15}).End();
        plan.papers.push_back(paper);
    }
    return plan;
}

// Type 6 is the exam course. In the embedded layout, the body sits behind a silent MP3 prefix.
Image Build(const ExamPlan& exam, Layout layout, std::uint8_t encoding) {
    CoursewarePlan plan;
    plan.courseType = 6;
    plan.title = u"Exam seed";
    plan.encoding = encoding;
    plan.layout = layout;
    if (layout == Layout::Embedded) plan.prefix = SilentMp3(1);
    return BuildCourseware(plan, [&](ByteWriter& out) { WriteExamBody(out, exam); });
}

// Because write is called before && ok, a failed write never skips later seeds; it only makes the
// result false.
bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    bool ok = true;
    for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
        const std::string suffix = layout == Layout::Plain ? "-plain.qel" : "-embedded.qel";
        ok = write("demo" + suffix, Build(DemoExam(), layout, 3).bytes) && ok;
        // The same demo exam as above, differing only in the encoding byte.
        ok = write("demo-wrapping" + suffix, Build(DemoExam(), layout, 0x83).bytes) && ok;
        ok = write("empty" + suffix, Build({}, layout, 3).bytes) && ok;
        ExamPlan marked;
        marked.papers = {vane::fuzz::MarkedPaper()};
        ok = write("marks" + suffix, Build(marked, layout, 3).bytes) && ok;
        ok = write("marks-wrapping" + suffix, Build(marked, layout, 0x83).bytes) && ok;
        // This every-op image is also the base that each damaged and cut seed copies.
        const Image ops = Build(EveryOp(), layout, 2);
        ok = write("every-op" + suffix, ops.bytes) && ok;

        // Each entry writes value as 16 bits at the named mark the builder recorded, moved delta
        // bytes on from it.
        const struct {
            const char* name;
            const char* mark;
            std::ptrdiff_t delta;
            std::uint16_t value;
        } damage[] = {
            {"index-size", "index_size", 0, 8},
            {"current-paper", "current_paper", 0, 9},
            {"paper-size", "paper_sizes", 0, 0xFFFF},
            {"questions", "paper_0_questions", 0, 900},
            {"text-units", "paper_0_text_units", 0, 3},
            {"text1-chars", "paper_0_text1_chars", 0, 4000},
            {"markers", "paper_0_markers", 0, 0},
            {"placements", "paper_1_placements", 0, 1},
            {"stream-op", "paper_0_stream", 0, 0x0C0C},
            {"stream-picture", "paper_0_stream", 6, 0xFF03},
            {"directory", "paper_0_directory", 0, 0xFFFF},
        };
        for (const auto& d : damage) {
            // Each variant starts from a fresh copy of the every-op image, so each seed carries
            // exactly one damage.
            Image damaged = ops;
            SetU16(damaged, d.mark, d.value, d.delta);
            ok = write(std::string(d.name) + suffix, damaged.bytes) && ok;
        }
        // Truncating where the second paper's first text starts leaves that text and everything
        // after it missing.
        Image cut = ops;
        Truncate(cut, ops.At("paper_1_text1"));
        ok = write("cut" + suffix, cut.bytes) && ok;
    }
    return ok;
}

}  // namespace

// RunSeeder calls WriteSeeds with its sink and gives the program's exit status.
int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
