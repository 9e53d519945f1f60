/*
 * Writes an exam body in four parts: a state block, an index area, the papers in order, and then
 * the picture data. Many header and index fields are distances or offsets between named marks.
 * Several of those marks are set only later in the body, so field order and mark names must stay
 * in step. ExamStream collects a paper's layout op bytes and counts the passage markers and
 * picture placements it emits. WritePaper uses those counts as the header defaults. Every count
 * that must fit 8 or 16 bits is checked first and aborts through Fail instead of wrapping.
 */
#include "tools/qelgen/exam_builder.h"

#include <cstdio>
#include <cstdlib>

namespace vane::qelgen {
namespace {

// Prints the message to stderr and aborts, so a plan that cannot be encoded stops the tool instead
// of producing a truncated field.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "qelgen: %s\n", what);
    std::abort();
}

// Name("paper_", 3, "_end") gives "paper_3_end"; with the default empty suffix it gives "paper_3".
std::string Name(const char* prefix, std::size_t index, const char* suffix = "") {
    return prefix + std::to_string(index) + suffix;
}

// Checks the range before narrowing: 65535 passes, 65536 aborts with what as the message.
std::uint16_t U16Count(std::size_t count, const char* what) {
    if (count > 0xFFFF) Fail(what);
    return static_cast<std::uint16_t>(count);
}

// Same check for a single byte: 255 passes, 256 aborts.
std::uint8_t U8Count(std::size_t count, const char* what) {
    if (count > 0xFF) Fail(what);
    return static_cast<std::uint8_t>(count);
}

// Marks the field's position under name and writes it.
void Field16(ByteWriter& out, const std::string& name, std::uint16_t value) {
    out.Mark(name);
    out.U16(value);
}

// The explanation directory: the group count, each group's text count, then
// each text's length, group after group.
void WriteDirectory(ByteWriter& out, const ExamPaperPlan& paper) {
    // A paper with no groups writes nothing, not even a zero count, so "_directory" and "_stream"
    // coincide and the directory-bytes field reads 0.
    if (paper.explanationGroups.empty()) return;
    // Example: groups {{a, b}, {c}} write 2, then 2 and 1, then the lengths of a, b and c.
    out.U8(U8Count(paper.explanationGroups.size(), "at most 255 explanation groups"));
    for (const auto& group : paper.explanationGroups)
        out.U8(U8Count(group.size(), "at most 255 texts in an explanation group"));
    for (const auto& group : paper.explanationGroups)
        for (const std::u16string& text : group)
            out.U8(U8Count(text.size(), "an explanation text of at most 255 characters"));
}

void WritePaper(ByteWriter& out, const ExamPaperPlan& paper, std::size_t index) {
    const std::string p = Name("paper_", index);
    // Counts text 2 plus every explanation text in UTF-16 units, which are the strings written
    // after the question records. Text 1 is left out because it is written separately. Example:
    // text 2 of 10 units and explanations of 3 and 4 give 17.
    std::size_t textUnits = paper.text2.size();
    for (const auto& group : paper.explanationGroups)
        for (const std::u16string& text : group) textUnits += text.size();
    // Checked before any byte is written, so an oversized question list aborts before the header
    // starts.
    const std::uint16_t questions = U16Count(paper.questions.size(), "too many questions");

    out.Mark(p);
    out.U16(paper.firstLine);
    Field16(out, p + "_questions", questions);
    Field16(out, p + "_text_units", U16Count(textUnits, "a text table over 65535 units"));
    out.U16(U16Count(paper.text2.size(), "a text 2 over 65535 units"));
    // Marks the field, then fills it with the distance from "_directory" to "_stream", which is
    // the directory's length, set only once WriteDirectory has run.
    out.Mark(p + "_directory_bytes");
    out.Distance16(p + "_directory", p + "_stream");
    out.U16(0);
    Field16(out, p + "_text1_chars", U16Count(paper.text1.size(), "a text 1 over 65535 characters"));
    out.Mark(p + "_data_bytes");
    // Spans from "_data" to "_text1": the question records, text 2, the explanations, the points,
    // the directory and the stream.
    out.Distance16(p + "_data", p + "_text1");
    // value_or lets a plan announce counts other than what its stream made; otherwise the stream's
    // own counters are used.
    Field16(out, p + "_markers", paper.markerCount.value_or(paper.stream.Markers()));
    Field16(out, p + "_placements", paper.placementCount.value_or(paper.stream.Placements()));

    out.Mark(p + "_answers");
    // One answer byte per question, in question order, ahead of the records.
    for (const ExamQuestionPlan& q : paper.questions) out.U8(q.answer);
    out.Mark(p + "_data");
    for (const ExamQuestionPlan& q : paper.questions) {
        // right is shifted left by 2 within one byte, so it must fit in 6 bits.
        if (q.right > 63) Fail("a right answer above 63");
        // Packs right, choice and blank place into one byte. Example: right 3, a choice question,
        // blank in text 1 gives 3<<2 | 2 | 0 = 14.
        out.U8(static_cast<std::uint8_t>(q.right << 2 | (q.choice ? 2 : 0) | (q.blankInText2 ? 1 : 0)));
        out.U8(q.group);
        // Each question record is 4 bytes: flags, group, then the 16-bit blank offset.
        out.U16(q.blankOffset);
    }
    out.Utf16(paper.text2);
    // The explanation texts follow text 2 back to back, in directory order, so the directory's
    // lengths are what split them apart.
    for (const auto& group : paper.explanationGroups)
        for (const std::u16string& text : group) out.Utf16(text);
    // One points byte per question, after all texts.
    for (const ExamQuestionPlan& q : paper.questions) out.U8(q.points);
    out.Mark(p + "_directory");
    WriteDirectory(out, paper);
    out.Mark(p + "_stream");
    // The op bytes are copied as recorded; nothing here appends op 0, so the plan's stream must
    // call End if it wants one.
    out.Raw(paper.stream.Ops());
    out.Mark(p + "_text1");
    // Text 1 goes last in the paper, through CourseText, and is counted by "_text1_chars" rather
    // than "_text_units".
    out.CourseText(paper.text1);
    // The index's paper_sizes entry measures from "paper_N" to this mark.
    out.Mark(p + "_end");
}

}  // namespace

// Appends the op byte, a run-count byte, then the lengths verbatim. Example: Text1({5, 7}) appends
// 1, 2, 5, 7.
ExamStream& ExamStream::Runs(std::uint8_t op, const std::vector<std::uint8_t>& lengths) {
    ops_.push_back(op);
    ops_.push_back(U8Count(lengths.size(), "at most 255 runs to an op"));
    ops_.insert(ops_.end(), lengths.begin(), lengths.end());
    return *this;
}

ExamStream& ExamStream::Text1(const std::vector<std::uint8_t>& lengths) { return Runs(1, lengths); }
ExamStream& ExamStream::Text2(const std::vector<std::uint8_t>& lengths) { return Runs(2, lengths); }

ExamStream& ExamStream::Picture(unsigned picture) {
    // Pictures 0 to 255 use op 3 with the number itself; 256 to 510 use op 4 with the number minus
    // 255. So 256 becomes 4, 1 and 510 becomes 4, 255, which keeps the operand within a byte.
    if (picture > 510) Fail("a picture number above 510");
    ops_.push_back(picture <= 255 ? 3 : 4);
    ops_.push_back(static_cast<std::uint8_t>(picture <= 255 ? picture : picture - 255));
    // Either picture op counts one placement.
    ++placements_;
    return *this;
}

ExamStream& ExamStream::Passage(unsigned firstValue) {
    if (firstValue > 510) Fail("a passage index above 510");
    // Same split as Picture: 300 becomes op 6 with 45. Either op counts one marker.
    ops_.push_back(firstValue <= 255 ? 5 : 6);
    ops_.push_back(static_cast<std::uint8_t>(firstValue <= 255 ? firstValue : firstValue - 255));
    ++markers_;
    return *this;
}

ExamStream& ExamStream::NoPassage() {
    ops_.push_back(7);
    // NoPassage also counts a marker, so Markers covers ops 5, 6 and 7 alike.
    ++markers_;
    return *this;
}

ExamStream& ExamStream::KeepLinesOpen() { return Raw(8); }
ExamStream& ExamStream::CloseLines() { return Raw(9); }
ExamStream& ExamStream::End() { return Raw(0); }

// Raw leaves the counters untouched, so a picture or passage op pushed this way is not counted in
// the header defaults.
ExamStream& ExamStream::Raw(std::uint8_t byte) {
    ops_.push_back(byte);
    return *this;
}

void WriteExamBody(ByteWriter& out, const ExamPlan& plan) {
    const std::size_t papers = plan.papers.size();
    const std::size_t pictures = plan.pictures.size();
    std::u16string titles;
    // The titles are stored concatenated; each paper's length goes separately under
    // "title_lengths".
    for (const ExamPaperPlan& paper : plan.papers) titles += paper.title;

    out.Mark("exam_state");
    Field16(out, "current_paper", plan.currentPaper);
    Field16(out, "paper_count", U16Count(papers, "too many papers"));
    Field16(out, "picture_count", U16Count(pictures, "too many pictures"));
    Field16(out, "passage_units", U16Count(plan.passages.size(), "too long a passage table"));
    out.Mark("index_size");
    out.Distance16("index", "index_end");
    // Stores bytes rather than units: 10 UTF-16 units give 20.
    Field16(out, "title_bytes", U16Count(2 * titles.size(), "too long titles"));
    out.Mark("first_paper");
    // With no papers the offset points at "papers", which then coincides with the first picture or
    // the end of the body.
    out.Offset32(papers ? "paper_0" : "papers", OffsetFrom::Base);
    out.U32(0);

    out.Mark("index");
    // Each picture gets a 32-bit offset and a 32-bit length, both taken from marks set after all
    // papers.
    for (std::size_t i = 0; i < pictures; ++i) {
        out.Offset32(Name("picture_", i), OffsetFrom::Base);
        out.Distance32(Name("picture_", i), Name("picture_", i, "_end"));
    }
    for (const std::uint16_t value : plan.passages) out.U16(value);
    out.Mark("paper_sizes");
    // Paper sizes are 16-bit distances from each "paper_N" to "paper_N_end".
    for (std::size_t i = 0; i < papers; ++i) out.Distance16(Name("paper_", i), Name("paper_", i, "_end"));
    out.Mark("titles");
    out.Utf16(titles);
    out.Mark("title_lengths");
    for (const ExamPaperPlan& paper : plan.papers) out.U8(U8Count(paper.title.size(), "a title over 255"));
    out.Mark("picture_heights");
    for (const ExamPicturePlan& picture : plan.pictures) out.U8(picture.height);
    // Closes the area whose length "index_size" records.
    out.Mark("index_end");

    out.Mark("papers");
    // Papers come before pictures, so every picture offset points past all the papers.
    for (std::size_t i = 0; i < papers; ++i) WritePaper(out, plan.papers[i], i);
    for (std::size_t i = 0; i < pictures; ++i) {
        out.Mark(Name("picture_", i));
        out.Raw(plan.pictures[i].data);
        out.Mark(Name("picture_", i, "_end"));
    }
}

}  // namespace vane::qelgen
