/*
 * Builds an exam paper plan with one choice question, whose text opens text 1, followed by every
 * marked paragraph appended to both text 1 and text 2. As text is appended, the stream records
 * matching run lengths in the same order. Each odd-indexed paragraph sits behind a short "Note N:"
 * lead on a line that is kept open and then closed after the paragraph. End finishes the stream.
 */
#include "fuzz/marked_paper.h"

#include <cstdint>
#include <string>

#include "fuzz/marked_text.h"

namespace vane::fuzz {

namespace {

// Run lengths count UTF-16 code units and are narrowed to one byte.
std::uint8_t RunLength(const std::u16string& text) { return static_cast<std::uint8_t>(text.size()); }

}  // namespace

qelgen::ExamPaperPlan MarkedPaper() {
    qelgen::ExamPaperPlan paper;
    paper.title = u"第三卷（标点）“引号”";
    const std::u16string question = u"1. Which mark opens a note? ( ) A. （ B. ） C. “ D. ”";
    qelgen::ExamQuestionPlan choice;
    choice.right = 1;
    choice.group = 1;
    // The offset of the space inside "( )". "(" is at index 28 of the question, so blankOffset is
    // 29.
    choice.blankOffset = static_cast<std::uint16_t>(question.find(u"( )") + 1);
    paper.questions = {choice};
    paper.text1 = question;
    paper.stream.Text1({RunLength(question)});
    const auto paragraphs = MarkedParagraphs();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const std::u16string& paragraph = paragraphs[i];
        // Every other paragraph goes on a line kept open behind a few words.
        const std::u16string lead = u"Note " + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u":";
        if (i % 2 == 1) {
            paper.text1 += lead;
            paper.stream.KeepLinesOpen().Text1({RunLength(lead)});
        }
        paper.text1 += paragraph;
        paper.text2 += paragraph;
        paper.stream.Text1({RunLength(paragraph)}).Text2({RunLength(paragraph)});
        if (i % 2 == 1) paper.stream.CloseLines();
    }
    paper.stream.End();
    // The single explanation group is the first and the last paragraph.
    paper.explanationGroups = {{paragraphs.front(), paragraphs.back()}};
    return paper;
}

}  // namespace vane::fuzz
