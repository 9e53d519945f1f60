// Laying an exam paper out by its op codes: text runs of both texts,
// pictures between lines, passage markers and lines kept open.
#include <algorithm>

#include "course/course_file.h"
#include "course/course_header.h"
#include "course/exam/exam_course.h"
#include "ui/text_layout.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

namespace paper_op {
// Each text op is followed by a run count and that many run lengths. Each picture or passage op is
// followed by one index byte. Ops 7 to 9 take no operand.
constexpr std::uint8_t kEnd = 0;
constexpr std::uint8_t kText1 = 1;
constexpr std::uint8_t kText2 = 2;
constexpr std::uint8_t kPicture = 3;
// The "Above255" ops add 255 to their operand byte: op 4 with byte 3 names picture 258, and op 6
// does the same for passages.
constexpr std::uint8_t kPictureAbove255 = 4;
constexpr std::uint8_t kPassage = 5;
constexpr std::uint8_t kPassageAbove255 = 6;
constexpr std::uint8_t kNoPassageMarker = 7;
constexpr std::uint8_t kKeepLinesOpen = 8;
constexpr std::uint8_t kCloseLines = 9;
}  // namespace paper_op

// Papers are always laid out interleaved. Op 8 adds kKeepLineOpen until op 9 or the end of layout
// restores these flags.
constexpr std::uint8_t kPaperFlags = layout_flags::kInterleaved;
constexpr std::uint8_t kPaperFlagsKeepingLinesOpen =
    layout_flags::kInterleaved | layout_flags::kKeepLineOpen;

// Runs the layout stream. An op the paper cannot hold (an unknown code, a
// run longer than its text, a picture or passage that does not exist, more
// markers or placements than the header announces, operands past the end)
// ends it like op 0. False only when the line table could not grow.
class StreamRunner {
public:
    StreamRunner(ExamCourse& exam, TextLayout& layout, int rowHeight)
        : exam_(exam), layout_(layout), rowHeight_(rowHeight) {}

    // Steps until op 0, a refused op, the end of the stream or a failed line-table growth. at_
    // moves past each op code before Step reads that op's operands.
    bool Run() {
        while (ok_ && at_ < exam_.stream.size() && Step(exam_.stream[at_++])) {
        }
        return ok_;
    }

private:
    std::optional<std::uint8_t> Operand() {
        if (at_ >= exam_.stream.size()) return std::nullopt;
        return exam_.stream[at_++];
    }

    // False when the stream ends here.
    bool Step(std::uint8_t op) {
        switch (op) {
        case paper_op::kEnd: return false;
        case paper_op::kText1: return Texts(WhichText::kText1);
        case paper_op::kText2: return Texts(WhichText::kText2);
        case paper_op::kPicture: return Picture(0);
        case paper_op::kPictureAbove255: return Picture(255);
        case paper_op::kPassage: return Passage(0);
        case paper_op::kPassageAbove255: return Passage(255);
        case paper_op::kNoPassageMarker:
            // A marker without a passage still counts against the header's marker count. Questions
            // from its line up to the next marker then read as having no passage.
            if (exam_.markers.size() >= exam_.paper.markerCount) return false;
            exam_.markers.push_back({kNoPassage, layout_.lineCount});
            return true;
        case paper_op::kKeepLinesOpen: layout_.flags = kPaperFlagsKeepingLinesOpen; return true;
        case paper_op::kCloseLines:
            layout_.flags = kPaperFlags;
            // The flags go back to plain before the line is broken, so the break happens without
            // kKeepLineOpen.
            return EndLine();
        default: return false;
        }
    }

    bool EndLine() {
        ok_ = Break(layout_, false);
        return ok_;
    }

    bool Texts(WhichText which) {
        const auto count = Operand();
        // The count byte says how many length bytes follow. With fewer bytes left, the op is
        // refused before any is read, so the loop below cannot read past the stream.
        if (!count || exam_.stream.size() - at_ < *count) return false;
        // Each switch between text 1 and text 2 breaks the line first.
        if (lastText_ && *lastText_ != which && !EndLine()) return false;
        lastText_ = which;
        const TextRun& run = layout_.builtInRuns[static_cast<std::size_t>(which)];
        // Text 2 always wraps at any character. Text 1 does so only for encodings
        // WrapsAtAnyCharacter accepts, and otherwise wraps at words.
        const int mode = which == WhichText::kText2 ? append_mode::kCharWrap
                         : WrapsAtAnyCharacter(exam_.courseFile->header.encoding)
                             ? append_mode::kCharWrapText1
                             : append_mode::kWordWrap;
        for (std::uint8_t i = 0; i < *count; ++i) {
            const std::uint8_t length = exam_.stream[at_++];
            // A length beyond what remains of this text's run refuses the op: with 10 characters
            // left, a length of 12 ends the stream.
            if (length > run.length - run.laidOut) return false;
            ok_ = Append(layout_, length, mode, false);
            if (!ok_) return false;
        }
        return true;
    }

    // A picture takes the lines its height needs, at least one.
    bool Picture(unsigned above) {
        const auto operand = Operand();
        if (!operand) return false;
        const unsigned picture = *operand + above;
        if (picture >= exam_.pictureHeights.size() ||
            exam_.placements.size() >= exam_.paper.placementCount || !EndLine())
            return false;
        const int height = exam_.pictureHeights[picture];
        // Rounds the height up to whole rows: height 50 with rowHeight 16 gives (50+15)/16 = 4
        // lines. A non-positive rowHeight gives one line.
        const int lines = std::max(1, rowHeight_ > 0 ? (height + rowHeight_ - 1) / rowHeight_ : 1);
        exam_.placements.push_back({static_cast<std::uint16_t>(picture), layout_.lineCount,
                                    static_cast<std::uint8_t>(std::min(lines, 255))});
        for (int i = 0; i < lines && ok_; ++i) ok_ = NewLine(layout_);
        return ok_;
    }

    // A passage's first two values are its audio range.
    bool Passage(unsigned above) {
        const auto operand = Operand();
        if (!operand) return false;
        const unsigned passage = *operand + above;
        // The passage's next value must exist too, because it is the end of the audio range. With
        // 5 values, only passages 0 to 3 are accepted.
        if (passage + 1 >= exam_.passages.size() ||
            exam_.markers.size() >= exam_.paper.markerCount || !EndLine())
            return false;
        exam_.markers.push_back({static_cast<std::int16_t>(passage), layout_.lineCount});
        return true;
    }

    ExamCourse& exam_;
    TextLayout& layout_;
    int rowHeight_;
    std::size_t at_ = 0;
    std::optional<WhichText> lastText_;
    bool ok_ = true;
};

// Each question's position is reset first, so a blank whose offset the layout does not hold keeps
// kNoQuestionLine and a null lineText.
void FindBlankLines(ExamCourse& exam, const TextLayout& layout) {
    for (QuestionEntry& question : exam.questions) {
        const WhichText which = question.BlankInText2() ? WhichText::kText2 : WhichText::kText1;
        LinePosition position;
        question.line = kNoQuestionLine;
        question.column = 0;
        question.lineText = nullptr;
        if (!LineOfCharOffset(layout, position, question.blankOffset, which)) continue;
        question.line = position.line;
        question.lineText = position.text;
        // The column is the blank's offset minus the characters of its text laid out before this
        // line, cut to 8 bits.
        question.column = static_cast<std::uint8_t>(
            question.blankOffset - position.charsBefore[static_cast<std::size_t>(which)]);
    }
}

}  // namespace

bool LayoutExamPaper(ExamCourse& exam, TextLayout& layout, int rowHeight, TextPainter& painter) {
    // Markers and placements are cleared even when no paper is loaded, so none from an earlier
    // layout remain.
    exam.markers.clear();
    exam.placements.clear();
    if (!exam.paperLoaded) return true;
    layout.externalRuns = {};
    SetLayoutText(layout, WhichText::kText1, exam.text1);
    // Only the part of the text table before the explanation index is laid out as text 2. The
    // explanation texts after it are not.
    SetLayoutText(layout, WhichText::kText2,
                  std::u16string_view(exam.textTable).substr(0, exam.paper.explanationIndex));
    layout.flags = kPaperFlags;
    Reset(layout, &painter);
    const bool laidOut = StreamRunner(exam, layout, rowHeight).Run();
    // Restores the plain flags in case the stream ended after op 8 without op 9, before Finish
    // runs.
    layout.flags = kPaperFlags;
    Finish(layout);
    FindBlankLines(exam, layout);
    const std::uint32_t firstLine = exam.paper.firstLine;
    if (firstLine != 0 && firstLine < layout.lineCount) ScrollTo(layout, firstLine, firstLine);
    return laidOut;
}

}  // namespace vane
